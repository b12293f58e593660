/*
 * Application-wide event filters that keep a window's keystrokes from its widgets while a filter
 * object lives. The base class installs the filter and picks out the window's key events; one
 * subclass discards them, the other stores copies and posts them back from its destructor.
 */
#include "player/TeclasRetidas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace pel {

TeclasDaJanela::TeclasDaJanela(QWidget* janela) : janela_(janela)
{
    qApp->installEventFilter(this);
}

TeclasDaJanela::~TeclasDaJanela()
{
    qApp->removeEventFilter(this);
}

const QKeyEvent* TeclasDaJanela::teclaDaJanela(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return nullptr;
    auto* w = qobject_cast<QWidget*>(watched);
    // isAncestorOf stops at window boundaries, so keys typed into a separate dialog pass through.
    if (!janela_ || !w || (w != janela_ && !janela_->isAncestorOf(w)))
        return nullptr;
    return static_cast<const QKeyEvent*>(event);
}

bool TeclasRetidas::eventFilter(QObject* watched, QEvent* event)
{
    const QKeyEvent* k = teclaDaJanela(watched, event);
    if (!k)
        return false;
    if (k->type() == QEvent::KeyPress) {
        pressionadas_.push_back(k->key());
        return true;
    }
    const auto par = std::find(pressionadas_.begin(), pressionadas_.end(), k->key());
    if (par == pressionadas_.end())
        return false;
    // One release removes one entry: after two held presses of a key, its first release leaves one
    // still listed.
    pressionadas_.erase(par);
    return true;
}

TeclasAdiadas::~TeclasAdiadas()
{
    // Posted to the window as the window system hands keys over: each reaches the focus of then.
    QWindow* destino = janela_ && janela_->isVisible() ? janela_->windowHandle() : nullptr;
    // Posting takes ownership, hence release(), and delays delivery until the base destructor has
    // removed this filter, which would otherwise catch the keys again. Without a destination the
    // copies are freed with the vector.
    for (std::unique_ptr<QKeyEvent>& tecla : adiadas_)
        if (destino)
            QCoreApplication::postEvent(destino, tecla.release());
}

bool TeclasAdiadas::eventFilter(QObject* watched, QEvent* event)
{
    const QKeyEvent* k = teclaDaJanela(watched, event);
    if (!k)
        return false;
    // Copied because Qt's event does not outlive its delivery.
    if (k->key() < Qt::Key_F1 || k->key() > Qt::Key_F35)
        adiadas_.push_back(std::make_unique<QKeyEvent>(k->type(), k->key(), k->modifiers(), k->text(),
                                                       k->isAutoRepeat(), k->count()));
    return true;
}

} // namespace pel
