#pragma once
// A temporary folder for one test, removed with it; files are made by code.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

namespace pel::test {

class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Host path of a file or folder under the temporary folder.
    QString file(const QString& relative) const;
    // Writes bytes to a file under the folder, creating its folders; returns its host path.
    QString write(const QString& relative, const QByteArray& bytes) const;
    QString mkdir(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// A PNG file's bytes: one colour, that size in pixels.
QByteArray pngBytes(int width, int height, QColor color);

// A file's bytes, none when it cannot be read.
QByteArray fileBytes(const QString& hostPath);

} // namespace pel::test
