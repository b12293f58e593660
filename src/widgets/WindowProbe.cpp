#include "widgets/WindowProbe.h"

#include "base/InputPause.h"
#include "widgets/FxControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QList>
#include <QLocalSocket>
#include <QStringList>
#include <QWidget>

#include <map>

namespace pel {

namespace {

int inputHeld = 0;
bool listening = false;

// The windows a BusyWindowNote marks, once per note; a window gone drops out by itself.
QList<QPointer<QWidget>>& busyWindows()
{
    static QList<QPointer<QWidget>> all;
    return all;
}

bool busy(const QWidget* window)
{
    for (const QPointer<QWidget>& w : busyWindows())
        if (w == window)
            return true;
    return false;
}

std::map<QString, std::function<QJsonValue()>>& readers()
{
    static std::map<QString, std::function<QJsonValue()>> all;
    return all;
}

// A press's widget as the driver reads it: class and name, the names of its parents up to its
// window, and the window's class.
QJsonObject pressTarget(const QWidget* w)
{
    QStringList path;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty())
            path << p->objectName();
    const QWidget* window = w->window();
    return {{"class", QString::fromLatin1(w->metaObject()->className()).section(u':', -1)},
            {"name", w->objectName()},
            {"parents", path.join(u'/')},
            {"window", QString::fromLatin1(window->metaObject()->className()).section(u':', -1)}};
}

// Counts the presses that reach an enabled widget: a disabled window sees them in the
// application's filter but never acts on them. A click on a disabled control of an enabled
// window (a grey toolbar button whose picture is switched off) is counted apart: Qt drops it
// there, and it never was a click on an enabled control.
class InputCounter : public QObject {
public:
    using QObject::QObject;
    qint64 count = 0;
    QJsonObject last;
    qint64 refused = 0;
    QJsonObject lastRefused;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress) {
            if (!receiver->isWidgetType())
                return false;
            auto* widget = static_cast<QWidget*>(receiver);
            if (widget->isEnabled()) {
                ++count;
                last = pressTarget(widget);
            } else if (type != QEvent::KeyPress && widget->window()->isEnabled()) {
                ++refused;
                lastRefused = pressTarget(widget);
            }
        }
        return false;
    }
};

QJsonObject placeOf(const QRect& r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"w", r.width()}, {"h", r.height()}};
}

void add(QJsonObject& to, const QJsonObject& from)
{
    for (auto it = from.begin(); it != from.end(); ++it)
        to.insert(it.key(), it.value());
}

QString className(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

// Whether a modal window or an open popup shuts the window out: input goes only to the topmost
// popup, else to the active modal window and the windows it owns.
bool shutOut(const QWidget* window)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return window != popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return window != modal && !modal->isAncestorOf(window);
    return false;
}

bool takesClicks(const QWidget* w)
{
    // A drawing over others (the menu's over its movie) lets every click through to what lies beneath.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    if (w->focusPolicy() & Qt::ClickFocus || qobject_cast<const QAbstractButton*>(w))
        return true;
    if (const auto* image = qobject_cast<const FxImage*>(w); image && !image->hotSpots().isEmpty())
        return true;
    for (const QObject* child : w->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow()
            && static_cast<const QWidget*>(child)->isVisible())
            return false;
    return true;
}

QByteArray state(const InputCounter& counter)
{
    QJsonArray windows;
    QJsonArray targets;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
        // A minimised window is left to the driver, which sees whether the desktop unmapped it: without
        // a window manager it stays on the screen and takes clicks.
        const bool occupied = busy(window);
        const bool usable = window->isVisible() && window->isEnabled() && !occupied && !shutOut(window);
        const auto id = qint64(window->internalWinId());
        QJsonObject w{{"id", id},
                      {"class", className(window)},
                      {"name", window->objectName()},
                      {"title", window->windowTitle()},
                      {"visible", window->isVisible()},
                      {"enabled", window->isEnabled()},
                      {"minimized", window->isMinimized()},
                      {"busy", occupied},
                      {"usable", usable}};
        add(w, placeOf(frame));
        windows.append(w);
        if (!usable)
            continue;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isWindow() || !child->isVisible() || !child->isEnabled() || !takesClicks(child))
                continue;
            const QRect seen = child->visibleRegion().boundingRect();
            if (seen.width() < 3 || seen.height() < 3)
                continue;
            const QRect place = QRect(child->mapToGlobal(seen.topLeft()), seen.size()).intersected(frame);
            if (place.width() < 3 || place.height() < 3)
                continue;
            QJsonObject t{{"window", id}, {"class", className(child)}, {"name", child->objectName()}};
            if (const auto* label = qobject_cast<const FxLabel*>(child)) {
                t.insert("text", label->Caption());
                // What a menu entry leads to (a lesson's exercises, sound or video section).
                if (!label->Tag().isEmpty())
                    t.insert("tag", label->Tag());
            }
            add(t, placeOf(place));
            targets.append(t);
            // A picture's hot spots are its buttons: each is a target of its own.
            if (const auto* image = qobject_cast<const FxImage*>(child); image && !image->hotSpots().isEmpty()) {
                const QSize picture = image->pixmap().isNull() ? image->size() : image->pixmap().size();
                for (const HotSpotMap::Area& area : image->hotSpots().areas()) {
                    QRect r = area.rect;
                    if (image->Stretch() && picture.width() > 0 && picture.height() > 0)
                        r = QRect(r.x() * image->width() / picture.width(), r.y() * image->height() / picture.height(),
                                  r.width() * image->width() / picture.width(),
                                  r.height() * image->height() / picture.height());
                    const QRect spot = QRect(image->mapToGlobal(r.topLeft()), r.size()).intersected(place);
                    if (spot.width() < 3 || spot.height() < 3)
                        continue;
                    QJsonObject s{{"window", id}, {"class", className(child)}, {"name", child->objectName() + u'#' + area.id}};
                    add(s, placeOf(spot));
                    targets.append(s);
                }
            }
        }
    }
    QJsonObject all{{"windows", windows},
                    {"targets", targets},
                    {"input", counter.count},
                    {"held", inputHeld > 0 || inputPaused()},
                    {"pressed", counter.last},
                    {"refused", counter.refused},
                    {"refusedAt", counter.lastRefused}};
    for (const auto& [name, reader] : readers())
        all.insert(name, reader());
    return QJsonDocument(all).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

void startWindowProbe()
{
    const QString path = qEnvironmentVariable("PELMARIN_PROBE");
    if (path.isEmpty())
        return;
    auto* counter = new InputCounter(qApp);
    qApp->installEventFilter(counter);
    auto* server = new QLocalServer(qApp);
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qWarning().noquote() << "probe: cannot listen on" << path << ":" << server->errorString();
        return;
    }
    listening = true;
    QObject::connect(server, &QLocalServer::newConnection, server, [server, counter] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client, counter] {
                if (!client->canReadLine())
                    return;
                if (client->readLine().trimmed() == "state") {
                    client->write(state(*counter));
                    // The filter installed last sees an event first: put back ahead of the
                    // program's own (a window that takes its keys first), the count sees them.
                    qApp->removeEventFilter(counter);
                    qApp->installEventFilter(counter);
                }
                client->flush();
                client->disconnectFromServer();
            });
        }
    });
}

bool windowProbeListens()
{
    return listening;
}

void addProbeReader(const QString& name, std::function<QJsonValue()> reader)
{
    readers()[name] = std::move(reader);
}

InputHeldNote::InputHeldNote()
{
    ++inputHeld;
}

InputHeldNote::~InputHeldNote()
{
    --inputHeld;
}

BusyWindowNote::BusyWindowNote(QWidget* window) : window_(window)
{
    busyWindows().append(window_);
}

BusyWindowNote::~BusyWindowNote()
{
    QList<QPointer<QWidget>>& all = busyWindows();
    all.removeOne(window_);
    all.removeAll(QPointer<QWidget>());
}

} // namespace pel
