#pragma once
// One question to the program's window probe, answered from the test process's own event loop:
// the probe's answer, or an empty object when none came in time.
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QString>
#include <QTest>

namespace pel::test {

inline QJsonObject askProbe(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(2000))
        return {};
    socket.write("state\n");
    socket.flush();
    if (!QTest::qWaitFor([&] { return socket.canReadLine(); }, 5000))
        return {};
    return QJsonDocument::fromJson(socket.readLine()).object();
}

} // namespace pel::test
