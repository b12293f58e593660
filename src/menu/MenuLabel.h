#pragma once
// One item label of the menu's columns: a caption on its column's colour, broken into lines
// where the caption holds a carriage return. Its effect setting gives the look: 0 flat (a
// cleared slot, which melts into the movie's column panel of the same colour), 99 a placed
// item with a soft frame, 20 the hover look with a stronger frame.
#include "base/Colors.h"

#include <QString>
#include <QWidget>

namespace pel {

class MenuLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(int Index READ Index)

public:
    MenuLabel(int index, QWidget* parent);

    int Index() const { return index_; }
    // The caption as set: its line breaks are carriage returns (character 13).
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor color);
    int Effect() const { return effect_; }
    void setEffect(int effect);
    int EffectSpeed() const { return effectSpeed_; }
    void setEffectSpeed(int speed) { effectSpeed_ = speed; }
    int FontSize() const { return fontSize_; }
    void setFontSize(int points);
    bool FontBold() const { return bold_; }
    void setFontBold(bool bold);

signals:
    void clicked(int index);
    void mouseMoved(int index, const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int index_;
    QString caption_;
    QString tag_;
    OleColor backColor_ = 0xFFFFFF;
    int effect_ = 0;
    int effectSpeed_ = 0;
    int fontSize_ = 10;
    bool bold_ = false;
};

} // namespace pel
