#pragma once
// Pointer pictures in the old icon (.ico) and cursor (.cur) file formats:
// written with a PNG picture inside (as the later versions of the format
// allow), read back whether the picture inside is PNG or a bitmap.
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace pel {

// The bytes of a one-picture icon file, or of a cursor file with the given hot spot.
QByteArray iconFileBytes(const QImage& picture);
QByteArray cursorFileBytes(const QImage& picture, QPoint hotSpot);

// The first picture of an icon or cursor file with its hot spot (the centre for an icon);
// nullopt when the bytes are not such a file.
struct PointerPicture {
    QImage picture;
    QPoint hotSpot;
};
std::optional<PointerPicture> readPointerFile(const QByteArray& bytes);

// The pointer for an icon or cursor given as a Windows path; the plain arrow when the file is
// missing, unreadable or not an icon. Pointers are kept once loaded.
QCursor pointerFromFile(const QString& winPath);

} // namespace pel
