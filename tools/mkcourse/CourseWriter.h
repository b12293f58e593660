#pragma once
// Small file helpers of the sample course generator.
#include <QByteArray>
#include <QString>

namespace pel::mkcourse {

// Writes a file under the course tree, making its folders; stops the generator on failure.
void writeFile(const QString& hostPath, const QByteArray& bytes);
// Lines joined with CRLF and encoded in Windows-1252, as the installer wrote its files.
QByteArray windowsText(const QStringList& lines);
void makeFolder(const QString& hostPath);

} // namespace pel::mkcourse
