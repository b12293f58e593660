/*
 * Shows a short caption over an optional picture and reports clicks and mouse moves on it. The
 * caption is a child label that receives the mouse itself, so an event filter turns its events
 * into the control's Click and MouseMove signals.
 */
#include "canvas/ctlModoEscrita.h"

#include "base/FilterGuard.h"
#include "items/ItemControl.h"
#include "platform/Paths.h"
#include "widgets/PictureFile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace pel {

ctlModoEscrita::ctlModoEscrita(QWidget* parent) : ExtenderControl(parent)
{
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    label_->setFont(font);
    placeInTwips(label_, -60, 150, 1530, 225);
    // Without tracking, Qt would send moves only while a button is held, and hovering would go
    // unreported.
    label_->setMouseTracking(true);
    label_->installEventFilter(this);
    Move(0, 0, 1500, 480);
    HighLight(false);
}

void ctlModoEscrita::HighLight(bool pblnOn)
{
    highlighted_ = pblnOn;
    // Colours are written blue-green-red, so 0x000000FF is red.
    setWidgetColors(label_, pblnOn ? 0x00FFFFFFu : 0x00000000u, 0x000000FFu, pblnOn);
}

QString ctlModoEscrita::Caption() const
{
    return label_->text();
}

void ctlModoEscrita::setCaption(const QString& caption)
{
    label_->setText(caption);
}

void ctlModoEscrita::setImagemFundo(const QString& winPath)
{
    // If loading raises, the new name is already stored while the former picture stays.
    imagemFundo_ = winPath;
    picture_ = loadPictureFile(winPath, &existingFile);
    update();
}

void ctlModoEscrita::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter(this).drawPixmap(0, 0, picture_);
}

bool ctlModoEscrita::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (watched != label_)
            return ExtenderControl::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = true;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A click needs both a press on the label and a release inside it; dragging off before
            // letting go cancels it.
            if (pressed_ && label_->rect().contains(e->position().toPoint()))
                emit Click();
            pressed_ = false;
            return true;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPointF p = twipsOf(e);
            emit MouseMove(mouseButtonOf(e->buttons()), shiftStateOf(e->modifiers()), float(p.x()), float(p.y()));
            return true;
        }
        default:
            return ExtenderControl::eventFilter(watched, event);
        }
    });
}

} // namespace pel
