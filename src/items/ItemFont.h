#pragma once
// The font object of an item's text. Callers change it member by member
// (Name, Size, Bold, ...), and the item whose text it belongs to follows at
// once, as with the old shared font object.
#include <QFont>
#include <QObject>

namespace pel {

class ItemFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(double Size READ size WRITE setSize)
    Q_PROPERTY(bool Bold READ bold WRITE setBold)
    Q_PROPERTY(bool Italic READ italic WRITE setItalic)
    Q_PROPERTY(bool Underline READ underline WRITE setUnderline)
    Q_PROPERTY(bool Strikethrough READ strikethrough WRITE setStrikethrough)

public:
    explicit ItemFont(const QFont& font, QObject* parent = nullptr);

    QString name() const { return font_.family(); }
    double size() const { return font_.pointSizeF(); }
    bool bold() const { return font_.bold(); }
    bool italic() const { return font_.italic(); }
    bool underline() const { return font_.underline(); }
    bool strikethrough() const { return font_.strikeOut(); }

    void setName(const QString& name);
    void setSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikethrough(bool on);

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

    // The whole-number part of the size, which the marks are placed by.
    int wholeSize() const { return int(size()); }

signals:
    void changed();

private:
    template <class Edit>
    void change(Edit edit)
    {
        QFont f = font_;
        edit(f);
        setFont(f);
    }

    QFont font_;
};

// The old default item fonts: Arial in the given points, bold or not.
QFont itemFont(double points, bool bold);

} // namespace pel
