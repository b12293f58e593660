#include "player/SelecaoOrigem.h"

#include <QGuiApplication>

namespace pel {

QStringList SelecaoOrigem::invariantesQuebradas() const
{
    QStringList q;
    // The release that ends the hold reaches the word; one that went elsewhere left it held, and
    // a held word takes every key the window gets.
    if (arrastoIniciado_ && QGuiApplication::mouseButtons() == Qt::NoButton)
        q << QStringLiteral("a bank word reads as held with no mouse button down");
    if (palavraAdiada_ != 0)
        q << QStringLiteral("bank word %1 waits for a judging that is over").arg(palavraAdiada_);
    return q;
}

} // namespace pel
