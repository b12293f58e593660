#include "platform/Instance.h"

#include <QDir>
#include <QHash>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>

namespace pel {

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
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QLatin1Char('_'));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

bool anotherInstanceRunning(const QString& programName)
{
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
    return lock->error() == QLockFile::LockFailedError;
}

} // namespace pel
