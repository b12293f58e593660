#pragma once
// A button drawn with one picture per look, read from a folder as a base name
// with "_NM" (normal), "_MM" (mouse over), "_MC" (pressed) and "_DS"
// (disabled). A look without its own picture shows the normal one; without
// a normal picture the button is a plain text button showing its caption,
// so a missing file never stops the program.
#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include <array>

namespace pel {

// The picture of the file name in folder, the name compared without regard to case as the course's
// file names were; null when there is none or it is no picture. Decoded once and kept by file.
QImage pictureIgnoringCase(const QString& folder, const QString& name);

class PictureButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool ShowsText READ showsText)

public:
    enum Look { Normal, MouseOver, Pressed, Disabled };
    Q_ENUM(Look)

    // "_NM", "_MM", "_MC" or "_DS".
    static QString suffix(Look look);

    explicit PictureButton(QWidget* parent = nullptr);

    // Loads folder/baseName + suffix + extension for every look, the file name
    // matched without regard to case. A missing or unreadable file leaves that
    // look empty. The button takes the normal picture's size. Returns whether
    // the normal picture was found.
    Q_INVOKABLE bool loadPictures(const QString& folder, const QString& baseName,
                                  const QString& extension = QStringLiteral(".JPG"));

    void setPicture(Look look, const QPixmap& picture);
    QPixmap picture(Look look) const { return pictures_[look]; }

    // The look for the button's state now, and the picture it draws for it
    // (null while it is a text button).
    Look look() const;
    QPixmap shownPixmap() const;
    bool showsText() const { return pictures_[Normal].isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setHovered(bool hovered);

    std::array<QPixmap, 4> pictures_;
    bool hovered_ = false;
};

} // namespace pel
