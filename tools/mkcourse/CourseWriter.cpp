/*
 * Writes the generator's files and folders and encodes text for Windows. A folder or file that
 * fails ends the whole program with exit code 1, so callers have no result to check.
 */
#include "CourseWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace pel::mkcourse {

void makeFolder(const QString& hostPath)
{
    if (!QDir().mkpath(hostPath)) {
        std::fprintf(stderr, "mkcourse: cannot create %s\n", qPrintable(hostPath));
        std::exit(1);
    }
}

void writeFile(const QString& hostPath, const QByteArray& bytes)
{
    makeFolder(QFileInfo(hostPath).absolutePath());
    QFile file(hostPath);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "mkcourse: cannot write %s\n", qPrintable(hostPath));
        std::exit(1);
    }
}

QByteArray windowsText(const QStringList& lines)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes;
    // The last line also gets its CRLF; an empty list gives no bytes.
    for (const QString& line : lines)
        bytes += encoder.encode(line) + "\r\n";
    return bytes;
}

} // namespace pel::mkcourse
