/*
 * Writing a picture loads it through ctlSlider first; a load that raises leaves before the part is
 * shown.
 */
#include "canvas/ctlSliderEQ.h"

namespace pel {

ctlSliderEQ::ctlSliderEQ(QWidget* parent) : ctlSlider(parent, 120, 120, true) {}

void ctlSliderEQ::setPicture(const QString& winPath)
{
    ctlSlider::setPicture(winPath);
    showBackground();
}

void ctlSliderEQ::setLeverPicture(const QString& winPath)
{
    ctlSlider::setLeverPicture(winPath);
    showLeverHolder();
}

} // namespace pel
