/*
 * Builds test files from code below a self-removing folder and hands back host paths, with two
 * free helpers that make a PNG's bytes and read a file back.
 */
#include "common/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace pel::test {

TempDir::TempDir() { dir_.setAutoRemove(true); }

QString TempDir::file(const QString& relative) const { return dir_.filePath(relative); }

QString TempDir::write(const QString& relative, const QByteArray& bytes) const
{
    const QString target = file(relative);
    // QFile::open creates no folders, so a nested path such as c/REDE/AVISO.TXT needs its parents
    // made first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write test file %s", qPrintable(target));
    f.write(bytes);
    return target;
}

QString TempDir::mkdir(const QString& relative) const
{
    const QString target = file(relative);
    QDir().mkpath(target);
    return target;
}

QByteArray pngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray fileBytes(const QString& hostPath)
{
    QFile f(hostPath);
    // An unreadable file and an empty one look the same to the caller.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace pel::test
