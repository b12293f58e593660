/*
 * Turns each key or button release on the watched window into a pending command, and checks the
 * window's promises once the event loop has settled. The event filter stores the command as text,
 * the dispatcher's signal before it blocks starts a single-shot timer, and the timeout runs the
 * check through the window's callbacks. A check given up early leaves the command pending, so the
 * next idle moment starts the timer again. The mode set and the records kept are shared by the
 * whole process.
 */
#include "player/VigiaInvariantes.h"

#include "widgets/GuardedApplication.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

#include <optional>
#include <utility>

namespace pel {

namespace {

// A pending timer of the command's own (a focus placed, a put-off click, a check after Enter)
// fires within this: until then the window may show a state in between.
constexpr int kQuietudeMs = 300;
// Beyond this many, broken promises are still logged but no longer kept.
constexpr int kMaxRegistradas = 200;

std::optional<VigiaInvariantes::Modo> modoDefinido;
QStringList quebras;

// Anything but a key release is cast to a mouse event, so the caller must pass only these two
// kinds. The click's position is relative to the widget that received it.
QString descreve(const QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        return QStringLiteral("the key %1").arg(QKeySequence(k->key()).toString());
    }
    const auto* m = static_cast<const QMouseEvent*>(e);
    return QStringLiteral("a click at %1,%2").arg(m->position().x()).arg(m->position().y());
}

} // namespace

// A mode set by defineModo wins over the environment; an unknown value there, such as "LOG", falls
// through to the build's default.
VigiaInvariantes::Modo VigiaInvariantes::modo()
{
    if (modoDefinido)
        return *modoDefinido;
    const QByteArray v = qgetenv("PELMARIN_INVARIANTS");
    if (v == "log")
        return Modo::Registra;
    if (v == "stop")
        return Modo::Interrompe;
    if (v == "off")
        return Modo::Desligado;
#ifdef NDEBUG
    return Modo::Desligado;
#else
    return Modo::Interrompe;
#endif
}

void VigiaInvariantes::defineModo(Modo modo)
{
    modoDefinido = modo;
}

QStringList VigiaInvariantes::registradas()
{
    return quebras;
}

void VigiaInvariantes::esqueceRegistradas()
{
    quebras.clear();
}

VigiaInvariantes::VigiaInvariantes(Observado observado, QObject* parent)
    : QObject(parent), observado_(std::move(observado))
{
    quietude_.setSingleShot(true);
    quietude_.setInterval(kQuietudeMs);
    connect(&quietude_, &QTimer::timeout, this, &VigiaInvariantes::confere);
    if (auto* despachante = QAbstractEventDispatcher::instance())
        connect(despachante, &QAbstractEventDispatcher::aboutToBlock, this, &VigiaInvariantes::loopEmEspera);
    qApp->installEventFilter(this);
}

VigiaInvariantes::~VigiaInvariantes()
{
    qApp->removeEventFilter(this);
}

bool VigiaInvariantes::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyRelease || t == QEvent::MouseButtonRelease) {
        const auto* w = qobject_cast<const QWidget*>(watched);
        if (w && observado_.janela && w->window() == observado_.janela)
            comando_ = descreve(event);
    }
    return false;
}

void VigiaInvariantes::loopEmEspera()
{
    // An active timer is left running: restarting it at every idle moment could put the check off
    // again and again.
    if (!comando_.isEmpty() && GuardedApplication::deliveriesUnderWay() == 0 && !quietude_.isActive())
        quietude_.start();
}

void VigiaInvariantes::confere()
{
    // Only this timer's event on the stack, in the program's own loop: a handler waiting in a
    // loop of its own (a sound, a box) is not at rest, whatever its flags say.
    if (GuardedApplication::deliveriesUnderWay() > 1 || QThread::currentThread()->loopLevel() > 1)
        return;
    if (!observado_.livre())
        return;
    // Cleared only past the returns above, so that one command is checked once.
    const QString comando = std::exchange(comando_, QString());
    const QStringList quebradas = observado_.quebradas();
    if (quebradas.isEmpty())
        return;
    const QString lugar = observado_.lugar();
    for (const QString& q : quebradas) {
        const QString registro = QStringLiteral("after %1 on %2: %3").arg(comando, lugar, q);
        qCritical("broken promise of the player %s", qPrintable(registro));
        if (quebras.size() < kMaxRegistradas)
            quebras << registro;
    }
    // Stopping after the loop lets every broken promise reach the log first.
    if (modo() == Modo::Interrompe)
        qFatal("the player broke its own promises (above)");
}

} // namespace pel
