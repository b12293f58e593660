/*
 * Wraps one text label in an item and sizes the item round it. A new text runs relayout, which
 * measures the label, places it and moves the item's far edges to the label's. Colours are kept in
 * two fields and pushed to the label together by applyColors.
 */
#include "items/MovLabel.h"

#include "items/ItemFont.h"

#include <QLabel>
#include <QMouseEvent>

namespace pel {

MovLabel::MovLabel(QWidget* parent) : ItemControl(parent), label1_(new QLabel(this))
{
    font_ = new ItemFont(itemFont(12, true), this);
    takeTextLabel(label1_, [this] { relayout(); });
    setMouseTracking(true);

    // Its drawn size until the player gives it a text.
    Move(0, 0, 3735, 3075);
    placeTwips(label1_, l1_);
    applyColors();
}

QString MovLabel::Texto() const
{
    return label1_->text();
}

void MovLabel::setTexto(const QString& text)
{
    label1_->setText(text);
    relayout();
}

void MovLabel::relayout()
{
    l1_.setSize(labelSizeTwips(label1_));
    placeTwips(label1_, l1_);
    // The item ends at the label's right and bottom edges, so the 15-twip offset gives a margin at
    // left and top only: a label of 600 by 240 makes an item of 615 by 255.
    Move(Left(), Top(), l1_.left() + l1_.width(), l1_.top() + l1_.height());
}

void MovLabel::applyColors()
{
    setWidgetColors(label1_, labelFore_, labelBack_, true);
}

void MovLabel::setForeColor(quint32 color)
{
    labelFore_ = color;
    applyColors();
}

void MovLabel::setBackColor(quint32 color)
{
    setSurfaceColor(color);
    labelBack_ = color;
    applyColors();
}

void MovLabel::mouseOn(QWidget* element, QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton && !authorMode_)
            follow_ = false;
        raiseMouse(element, event);
        break;
    case QEvent::MouseMove:
        raiseMouse(element, event);
        break;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton && !authorMode_)
            follow_ = false;
        raiseMouse(element, event);
        // A release outside the element, after a press inside it, is no click.
        if (event->button() == Qt::LeftButton && element->rect().contains(event->position().toPoint()))
            emit Click(Index());
        break;
    default:
        break;
    }
}

} // namespace pel
