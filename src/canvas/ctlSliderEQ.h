#pragma once
// The statement-audio slider of the exercise player: the twin of ctlSlider, with its own Enabled
// flag (false at first) that the lever's press, drag and release obey, a drag that already stops
// at an end with the mouse at the lever's exact middle, and pictures that show themselves when
// they are written.
#include "canvas/ctlSlider.h"

namespace pel {

class ctlSliderEQ : public ctlSlider {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "Shadow:rw BackColor:rw ForeColor:rw MinValue:rw Enabled:rw MaxValue:rw Value:rw BarColor:rw "
                "BarLeft:rw BarWidth:rw BarHeight:rw Interval:rw Picture:rw LeverPicture:w TRANSPARENT:w "
                "Refresh:op")

public:
    explicit ctlSliderEQ(QWidget* parent = nullptr);

    void setPicture(const QString& winPath) override;
    void setLeverPicture(const QString& winPath) override;

protected:
    bool leverActive() const override { return Enabled(); }
    bool clampsAtMiddle() const override { return true; }
};

} // namespace pel
