#include "player/FocoDesligado.h"

#include <QWidget>

#include <utility>

namespace pel {

void FocoDesligado::guardaFocoDesligado(QWidget* antes, QWidget* agora)
{
    if (!agora && antes && !janela_.isEnabled() && janela_.isAncestorOf(antes))
        foco_ = antes;
}

// Without this, the window system's activation after the box would put the focus on the screen's
// first control, which a gap line takes for the student's move, back to the waiting gap with
// message 206, whose box closing does the same again. A window switched off and on without a box
// stays as it is.
void FocoDesligado::devolveFocoDesligado()
{
    const QPointer<QWidget> foco = std::exchange(foco_, nullptr);
    if (!foco || !mensagemAberta_ || janela_.focusWidget() || !foco->isVisible() || !foco->isEnabled())
        return;
    foco->setFocus(Qt::OtherFocusReason);
}

QStringList FocoDesligado::invariantesQuebradas() const
{
    QStringList q;
    if (foco_ && janela_.isEnabled())
        q << QStringLiteral("a control kept for the window's switch-off outlives it");
    return q;
}

} // namespace pel
