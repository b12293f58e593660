/*
 * Detects a second start of a program through a lock file and lets that start ask the running copy
 * to show its window. A start first calls anotherInstanceRunning; on false it owns the lock and
 * may call answerLaterStarts, which clears the old socket and so relies on the lock being held. On
 * true it calls askRunningCopyToShow, which sends one line over the socket and reads one line
 * back.
 */
#include "platform/Instance.h"

#include "base/Wait.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <memory>

namespace pel {

namespace {

const QByteArray kShow("show\n");
const QByteArray kShown("shown\n");
const QByteArray kNoWindow("nowindow\n");

// The socket beside the program's lock.
QString socketPath(const QString& programName)
{
    QString path = instanceLockPath(programName);
    // The lock path ends in ".lock", so "x.lock" becomes "x.socket" in the same folder, and both
    // sides derive the same name.
    path.chop(int(qstrlen(".lock")));
    return path + QStringLiteral(".socket");
}

// The QPointer turns null once the server is destroyed with its application object, so a later
// call sees that it must listen again.
struct Answerer {
    QPointer<QLocalServer> server;
    std::function<bool()> showWindow;
};

QHash<QString, Answerer>& answerers()
{
    static QHash<QString, Answerer> all;
    return all;
}

} // namespace

QString instanceLockPath(const QString& programName)
{
    QString name;
    for (const QChar c : programName) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
            || c == QLatin1Char('-') || c == QLatin1Char('.');
        name += plain ? c : QLatin1Char('_');
    }
    // An empty name becomes "_" and ".app" becomes "_.app", so the file name is neither bare nor
    // hidden.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

bool anotherInstanceRunning(const QString& programName)
{
    // A QLockFile unlocks when destroyed; this static map keeps it locked until the process ends.
    static QHash<QString, std::shared_ptr<QLockFile>> held;
    const QString path = instanceLockPath(programName);
    if (held.contains(path))
        return false;
    auto lock = std::make_shared<QLockFile>(path);
    // Never stale by age: a copy that has run for hours still counts; a dead one's lock is removed.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held.insert(path, lock);
        return false;
    }
    // Only a lock held elsewhere counts as another copy; an error such as a folder without write
    // permission gives false, and the program starts without a lock.
    return lock->error() == QLockFile::LockFailedError;
}

void answerLaterStarts(const QString& programName, std::function<bool()> showWindow)
{
    const QString path = socketPath(programName);
    Answerer& answerer = answerers()[path];
    // Set before the listening check, so a repeated call swaps the callback while the server
    // stays.
    answerer.showWindow = std::move(showWindow);
    if (answerer.server && answerer.server->isListening())
        return;
    auto* server = new QLocalServer(QCoreApplication::instance());
    // A socket left by a copy that died; this copy holds the lock, so none other listens.
    QLocalServer::removeServer(path);
    if (!server->listen(path)) {
        qWarning().noquote() << "start: later starts cannot reach this copy:" << server->errorString();
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, path] {
        while (QLocalSocket* client = server->nextPendingConnection()) {
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client, path] {
                // The request may arrive in pieces; until its newline is there, the next readyRead
                // is awaited.
                if (!client->canReadLine())
                    return;
                if (client->readLine() != kShow) {
                    client->disconnectFromServer();
                    return;
                }
                // Looked up now: a restart inside the process may have given a new one.
                const auto show = answerers().value(path).showWindow;
                client->write(show && show() ? kShown : kNoWindow);
                client->flush();
                client->disconnectFromServer();
            });
        }
    });
    answerer.server = server;
}

RunningCopy askRunningCopyToShow(const QString& programName, int timeoutMs)
{
    QLocalSocket socket;
    QByteArray answer;
    bool over = false;
    // The handlers are connected before connectToServer, since its signals may come during that
    // call.
    QObject::connect(&socket, &QLocalSocket::connected, &socket, [&socket] { socket.write(kShow); });
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&] {
        if (socket.canReadLine())
            answer = socket.readLine();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &socket, [&over] { over = true; });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &socket, [&over] { over = true; });
    socket.connectToServer(socketPath(programName));
    waitUntil([&] { return !answer.isEmpty() || over; }, timeoutMs);
    // The copy hangs up right after answering, so the wait may end on the disconnect with the line
    // still buffered.
    if (answer.isEmpty() && socket.canReadLine())
        answer = socket.readLine();
    if (answer == kShown)
        return RunningCopy::Shown;
    return answer == kNoWindow ? RunningCopy::NoWindow : RunningCopy::NoAnswer;
}

} // namespace pel
