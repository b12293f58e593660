#include "Snapshot.h"

#include "base/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace pel::dbdump {

namespace {

// A holder writing all the time gets this many tries before the copy gives up.
constexpr int kAttempts = 20;

std::optional<QByteArray> readAll(const QString& hostPath)
{
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// What a write by the holder changes: the file's time and size.
QPair<qint64, qint64> stamp(const QString& hostPath)
{
    const QFileInfo info(hostPath);
    return {info.lastModified().toMSecsSinceEpoch(), info.size()};
}

bool write(const QString& hostPath, const QByteArray& bytes)
{
    QFile f(hostPath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

bool isEngineFile(const QString& hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3", 16);
}

QString takeSnapshot(const QString& hostPath, const QString& folder)
{
    const QString name = QFileInfo(hostPath).fileName();
    const QString journal = hostPath + QStringLiteral("-journal");
    const QString copy = QDir(folder).filePath(name);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A journal missing before and after reads as nullopt both times.
        const std::optional<QByteArray> journalBefore = readAll(journal);
        const auto stampBefore = stamp(hostPath);
        const std::optional<QByteArray> bytes = readAll(hostPath);
        if (!bytes)
            pel::raise(3024, name);
        const std::optional<QByteArray> journalAfter = readAll(journal);
        if (journalBefore != journalAfter || stamp(hostPath) != stampBefore)
            continue;
        QFile::remove(copy + QStringLiteral("-journal"));
        if (!write(copy, *bytes) || (journalAfter && !write(copy + QStringLiteral("-journal"), *journalAfter)))
            pel::raise(3024, name);
        return copy;
    }
    pel::raise(3356, name);
}

} // namespace pel::dbdump
