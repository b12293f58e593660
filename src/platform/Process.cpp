/*
 * Turns a Windows program path into an executable host file and runs it, either detached or waited
 * for. Both ways of starting resolve the program first and give up when nothing executable is
 * found. Path errors thrown on the way are caught here and become empty texts, which callers see
 * as a failure value.
 */
#include "platform/Process.h"

#include "base/Error.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace pel {
namespace {

bool isProgramFile(const QString& host)
{
    const QFileInfo info(host);
    // Folders often carry the execute permission too, hence the isFile() test.
    return info.isFile() && info.isExecutable();
}

// The host folder of the current folder, or empty when it cannot be reached.
QString hostWorkingFolder(const QString& winFolder)
{
    try {
        const QString host = toHostPath(winFolder.isEmpty() ? currentFolder() : winFolder);
        return QFileInfo(host).isDir() ? host : QString();
    } catch (const Error&) {
        return {};
    }
}

} // namespace

QString hostProgram(const QString& winProgram)
{
    QString host;
    try {
        host = toHostPath(winProgram);
    } catch (const Error&) {
        return {};
    }
    const QFileInfo given(host);
    if (given.fileName().endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        // "KELU.EXE" gives "KELU", which a host file "kelu" matches; it is preferred to a host
        // file that keeps the ending.
        const QString base = given.fileName().chopped(4);
        const QDir folder = given.dir();
        QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : candidates) {
            if (name.compare(base, Qt::CaseInsensitive) == 0 && isProgramFile(folder.filePath(name)))
                return folder.filePath(name);
        }
    }
    return isProgramFile(host) ? host : QString();
}

bool startDetached(const QString& winProgram, const QStringList& args, const QString& winWorkingFolder)
{
    const QString program = hostProgram(winProgram);
    if (program.isEmpty())
        return false;
    QString folder = hostWorkingFolder(winWorkingFolder);
    // A folder asked for but not reachable fails the start; an unreachable current folder leaves
    // the text empty, and the program inherits this process's directory.
    if (folder.isEmpty() && !winWorkingFolder.isEmpty())
        return false;
    return QProcess::startDetached(program, args, folder);
}

int runAndWait(const QString& winProgram, const QStringList& args)
{
    const QString program = hostProgram(winProgram);
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(hostWorkingFolder({}));
    process.start(program, args);
    if (!process.waitForStarted(-1))
        return -1;
    if (QCoreApplication::instance()) {
        // The old call blocked: the windows still paint, but take no input meanwhile.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        // A program that has already ended sends no further finished signal, so entering the loop
        // then would wait forever.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        process.waitForFinished(-1);
    }
    // After a crash the exit code means nothing, so it is not passed on.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

} // namespace pel
