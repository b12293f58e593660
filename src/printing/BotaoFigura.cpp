/*
 * Turns the mouse and tip events of a picture laid over a drawn button into picture changes, a
 * click callback and a hint. A false result leaves the event to the caller.
 */
#include "printing/BotaoFigura.h"

#include "widgets/FxControls.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace pel {

bool TrataEventoBotao(const BotaoFigura& botao, QEvent* event, const std::function<void()>& clique)
{
    // Only the mouse cases use it: the button also gets tooltips, paints, ...
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (botao.habilitado && mouse->button() == Qt::LeftButton)
            botao.figura->setPicture(botao.pressionado);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton && botao.figura->rect().contains(mouse->position().toPoint())) {
            if (botao.habilitado)
                botao.figura->setPicture(botao.sobre);
            // Runs whether or not habilitado is set; only the change of picture depends on it, so
            // the callback has to cover the disabled case.
            clique();
        }
        return true;
    case QEvent::ToolTip:
        if (botao.habilitado)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), botao.dica, botao.figura);
        return true;
    default:
        return false;
    }
}

} // namespace pel
