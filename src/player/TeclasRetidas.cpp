#include "player/TeclasRetidas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace pel {

TeclasRetidas::TeclasRetidas(QWidget* janela) : janela_(janela)
{
    qApp->installEventFilter(this);
}

TeclasRetidas::~TeclasRetidas()
{
    qApp->removeEventFilter(this);
}

bool TeclasRetidas::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!janela_ || !w || (w != janela_ && !janela_->isAncestorOf(w)))
        return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    if (tipo == QEvent::KeyPress) {
        pressionadas_.push_back(tecla);
        return true;
    }
    const auto par = std::find(pressionadas_.begin(), pressionadas_.end(), tecla);
    if (par == pressionadas_.end())
        return false;
    pressionadas_.erase(par);
    return true;
}

} // namespace pel
