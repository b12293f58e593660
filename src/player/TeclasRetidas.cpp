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
    if (retidas_.empty())
        return;
    // Handed on from the event loop, after the handler that made the correction has returned; one
    // key at a time, each to the focus of its moment, as a key that corrects an item moves it on.
    auto teclas = std::make_shared<std::vector<std::unique_ptr<QKeyEvent>>>(std::move(retidas_));
    QPointer<QWidget> janela = janela_;
    QMetaObject::invokeMethod(
        qApp,
        [teclas, janela] {
            for (auto& tecla : *teclas) {
                QWidget* foco = QApplication::focusWidget();
                if (!janela || !foco || (foco != janela && !janela->isAncestorOf(foco)))
                    return;
                QApplication::sendEvent(foco, tecla.get());
            }
        },
        Qt::QueuedConnection);
}

bool TeclasRetidas::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!janela_ || !w || (w != janela_ && !janela_->isAncestorOf(w)))
        return false;
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (tipo == QEvent::KeyPress) {
        pressionadas_.push_back(tecla->key());
    } else {
        const auto par = std::find(pressionadas_.begin(), pressionadas_.end(), tecla->key());
        if (par == pressionadas_.end())
            return false;
        pressionadas_.erase(par);
    }
    retidas_.emplace_back(static_cast<QKeyEvent*>(tecla->clone()));
    return true;
}

} // namespace pel
