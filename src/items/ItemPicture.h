#pragma once
// An item's picture. It is drawn as it is, enabled or not: a locked item, or a screen held by a
// box over it, keeps its picture's colours, as every other picture of the screen does (a plain
// label would draw its picture greyed while disabled).
#include <QLabel>

namespace pel {

class ItemPicture : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pel
