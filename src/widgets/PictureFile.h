#pragma once
// Picture files named as the program names them. Which host file a name stands for is the
// business of the program's path layer, which it installs once at start-up; until then a name
// is a host path.
#include <QPixmap>
#include <QString>

namespace pel {

// The host path of the existing file a name stands for, empty when there is none. It may raise
// the path layer's errors (a bad name, a drive that is not ready).
using FileLocator = QString (*)(const QString& name);

void setFileLocator(FileLocator locate);
// The host file of a name through the installed locator.
QString locateFile(const QString& name);

// As the old picture loader read a file: an empty name gives no picture; a missing file raises
// 53, a file that is not a picture 481.
QPixmap loadPictureFile(const QString& name);
QPixmap loadPictureFile(const QString& name, FileLocator locate);

// A null picture where the name is blank, the file is missing or cannot be read, so that a
// window goes on without it.
QPixmap loadPictureOrNone(const QString& name);

} // namespace pel
