#pragma once
// Decoded pictures kept by host file: a screen shows the same picture file in many of its
// controls, and a page change shows most of them again. A file whose size or modification time
// changed is decoded afresh; the least recently used pictures go once the kept ones pass a
// size limit.
#include <QImage>
#include <QString>

namespace pel {

// The picture of a host file, the format taken from its content; null when the file is missing
// or is not a picture.
QImage cachedPicture(const QString& hostPath);

// Forgets every kept picture.
void clearPictureCache();

} // namespace pel
