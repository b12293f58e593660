#pragma once
// The seek bar of the media screens: a bar with a picture lever that the student drags, or moves
// by clicking the bar, mapping the lever's place to a whole-number value (a playback position in
// milliseconds). Every place and size is in twips, in the slider's own coordinates.
//
// Hosts set it up in this order: size and place, Shadow, BarLeft, BarHeight, BarWidth,
// LeverPicture, MinValue, MaxValue, Interval, Value, colours, TRANSPARENT, Enabled. The scale
// (value units per twip of lever travel) is taken when MaxValue is written, from the bar's and
// the lever's widths then; Value may be written only after it.
//
// The bar, lever and shadow are laid out again (the lever put back at the last written Value)
// when the slider is resized or shown, on Refresh and when BarLeft, BarWidth or BarHeight is
// written; not on the repaints that moving the lever itself causes, so that a drag holds.
#include "base/Colors.h"
#include "widgets/ExtenderControl.h"

#include <QPixmap>

class QMouseEvent;

namespace pel {

class ctlSlider : public ExtenderControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "Shadow:rw BackColor:rw ForeColor:rw MinValue:rw Enabled:rw MaxValue:rw Value:rw BarColor:rw "
                "BarLeft:rw BarWidth:rw BarHeight:rw Interval:rw Picture:rw LeverPicture:w TRANSPARENT:w "
                "Refresh:op")
    Q_PROPERTY(bool Shadow READ Shadow WRITE setShadow)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint32 MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(qint32 MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(quint32 BarColor READ BarColor WRITE setBarColor)
    Q_PROPERTY(qint32 BarLeft READ BarLeft WRITE setBarLeft)
    Q_PROPERTY(qint32 BarWidth READ BarWidth WRITE setBarWidth)
    Q_PROPERTY(qint32 BarHeight READ BarHeight WRITE setBarHeight)
    Q_PROPERTY(qint32 Interval READ Interval WRITE setInterval)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString LeverPicture READ LeverPicture WRITE setLeverPicture)
    Q_PROPERTY(bool TRANSPARENT READ TRANSPARENT WRITE setTRANSPARENT)

public:
    explicit ctlSlider(QWidget* parent = nullptr);

    // A part of the slider in twips.
    struct Part {
        double left = 0, top = 0, width = 0, height = 0;
        bool visible = true;
    };

    bool Shadow() const { return shadow_.visible; }
    void setShadow(bool on);
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    qint32 MinValue() const { return minValue_; }
    void setMinValue(qint32 v) { minValue_ = v; }
    bool Enabled() const override { return enabledFlag_; }
    void setEnabledFlag(bool enabled) override;
    qint32 MaxValue() const { return maxValue_; }
    void setMaxValue(qint32 v);
    // The lever's place as a value, kept within MinValue and MaxValue.
    qint32 Value() const;
    // Puts the lever at the value; raises 11 (6 for 0) while there is no scale yet.
    void setValue(qint32 v);
    quint32 BarColor() const { return barColor_; }
    void setBarColor(quint32 color);
    qint32 BarLeft() const { return qint32(bar_.left); }
    void setBarLeft(qint32 twips);
    qint32 BarWidth() const { return qint32(bar_.width); }
    void setBarWidth(qint32 twips);
    qint32 BarHeight() const { return qint32(bar_.height); }
    void setBarHeight(qint32 twips);
    qint32 Interval() const { return interval_; }
    void setInterval(qint32 twips) { interval_ = std::max(1, twips); }
    QString Picture() const { return picture_; }
    // Loads the background picture; a file that cannot be loaded raises (53, 481).
    virtual void setPicture(const QString& winPath);
    QString LeverPicture() const { return leverPicture_; }
    // Loads the lever picture and gives the lever its size; raises as Picture.
    virtual void setLeverPicture(const QString& winPath);
    bool TRANSPARENT() const { return transparent_; }
    void setTRANSPARENT(bool on);

    Q_INVOKABLE void Refresh() override;

    // The parts, for the host's tests and tools.
    const Part& bar() const { return bar_; }
    const Part& lever() const { return lever_; }
    const Part& shadow() const { return shadow_; }
    const Part& background() const { return fundo_; }
    const Part& leverHolder() const { return leverHolder_; }
    bool backImageVisible() const;
    double scale() const { return scale_; }
    bool dragging() const { return dragging_; }
    QWidget* barWidget() const { return barWidget_; }
    QWidget* leverWidget() const { return leverWidget_; }

signals:
    void SlideChange();
    void SlidePress();
    void SlideRelease();
    void SlideMove();

protected:
    // The twin's own sizes and start: its lever-picture holder's size, its Enabled flag, and
    // whether its pictures start hidden until written.
    ctlSlider(QWidget* parent, double holderWidth, double holderHeight, bool eqTwin);

    // Whether the lever answers the mouse now.
    virtual bool leverActive() const { return true; }
    // Whether a drag at exactly the lever's middle already stops at an end.
    virtual bool clampsAtMiddle() const { return false; }

    void showBackground();
    void showLeverHolder();
    void moveLeverTo(double left);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void sizeChanged() override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layoutParts();
    void placeParts();
    void leverMouse(QMouseEvent* event);
    void barMouse(QMouseEvent* event);

    Part bar_, lever_, shadow_, fundo_, leverHolder_;
    quint32 backColor_ = 0x8000000Fu;
    quint32 foreColor_ = 0x00404040u;
    quint32 barColor_ = 0x00000000u;
    qint32 minValue_ = 0, maxValue_ = 0, value_ = 0, interval_ = 0;
    double scale_ = 0;
    bool dragging_ = false;
    bool enabledFlag_ = true;
    bool transparent_ = true;
    QString picture_, leverPicture_;
    QPixmap fundoPixmap_, leverPixmap_;

    QWidget* fundoWidget_ = nullptr;
    QWidget* holderWidget_ = nullptr;
    QWidget* backImage_ = nullptr;
    QWidget* barWidget_ = nullptr;
    QWidget* shadowWidget_ = nullptr;
    QWidget* leverWidget_ = nullptr;
};

} // namespace pel
