/*
 * Keeps at most one answer box waiting to be stored, along with the screen it was typed on and a
 * single-shot timer. Scheduling restarts the timer; its timeout, or scheduling a different box,
 * passes the waiting box to the callback, and resuming that box cancels the wait.
 */
#include "player/EntradaLacunas.h"

#include "items/ConteudoResposta.h"

#include <QGuiApplication>

#include <utility>

namespace pel {

EntradaLacunas::EntradaLacunas(const qint16& telaAtual, std::function<void(ConteudoResposta&)> grava)
    : telaAtual_(telaAtual), grava_(std::move(grava))
{
    tmrGravaLacuna_.setSingleShot(true);
    tmrGravaLacuna_.setInterval(250);
    QObject::connect(&tmrGravaLacuna_, &QTimer::timeout, [this] { gravaLacunaPendente(); });
}

void EntradaLacunas::agendaGravacaoLacuna(ConteudoResposta* caixa)
{
    // There is one slot, so another box's wait is written before the slot is overwritten.
    if (lacunaPendente_ && lacunaPendente_ != caixa)
        gravaLacunaPendente();
    lacunaPendente_ = caixa;
    // A copy, since telaAtual_ is a reference that follows the screen shown.
    telaLacunaPendente_ = telaAtual_;
    // Restarts the wait: calls at 0, 100 and 200 ms give one write near 450 ms.
    tmrGravaLacuna_.start();
}

void EntradaLacunas::gravaLacunaPendente()
{
    tmrGravaLacuna_.stop();
    // Emptied before the callback runs, so a save scheduled from inside it is kept.
    const QPointer<ConteudoResposta> caixa = std::exchange(lacunaPendente_, nullptr);
    // A box of a screen already left is not written.
    if (caixa && telaAtual_ == telaLacunaPendente_)
        grava_(*caixa);
}

void EntradaLacunas::retomaLacuna(const ConteudoResposta* caixa)
{
    if (lacunaPendente_ != caixa)
        return;
    lacunaPendente_.clear();
    tmrGravaLacuna_.stop();
}

QStringList EntradaLacunas::invariantesQuebradas() const
{
    QStringList q;
    if (lacunaPendente_ && telaLacunaPendente_ != telaAtual_)
        q << QStringLiteral("a box's save waits for screen %1 while screen %2 is shown")
                 .arg(telaLacunaPendente_)
                 .arg(telaAtual_);
    if (lacunaPendente_ && !tmrGravaLacuna_.isActive())
        q << QStringLiteral("a box's save waits with nothing to bring it");
    // Its release in the box ends it: a release that reached another control left every change
    // of the boxes unhandled.
    if (blnAltEnter_ && !(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier))
        q << QStringLiteral("Alt+Enter reads as down in a box with Alt up");
    return q;
}

} // namespace pel
