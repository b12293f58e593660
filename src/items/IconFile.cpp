/*
 * Writes one-picture icon and cursor files, reads them back, and turns such a file on disk into a
 * mouse pointer. Both kinds share one layout, a 22-byte head followed by the picture, so a single
 * writer serves both. pointerFromFile resolves the path, looks for a pointer kept under the
 * resolved name, and only then opens and decodes the file. A failure gives the arrow and stores
 * nothing, so the next call tries again.
 */
#include "items/IconFile.h"

#include "base/Error.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QtEndian>

namespace pel {

namespace {

QByteArray pointerFileBytes(const QImage& picture, quint16 type, QPoint fields)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");

    // Six bytes of file header and sixteen for the single directory entry; bytes not written below
    // stay zero.
    QByteArray out(22, '\0');
    auto put16 = [&out](int at, quint16 v) { qToLittleEndian(v, out.data() + at); };
    auto put32 = [&out](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
    put16(2, type);
    put16(4, 1);
    // One byte ends at 255, so a side of 256 or more is stored as 0, while 48 is stored as 48.
    out[6] = char(picture.width() >= 256 ? 0 : picture.width());
    out[7] = char(picture.height() >= 256 ? 0 : picture.height());
    put16(10, quint16(fields.x()));
    put16(12, quint16(fields.y()));
    put32(14, quint32(png.size()));
    put32(18, 22);
    return out + png;
}

} // namespace

QByteArray iconFileBytes(const QImage& picture)
{
    // An icon keeps its planes (1) and bits per pixel (32) where a cursor keeps its hot spot.
    return pointerFileBytes(picture, 1, QPoint(1, 32));
}

QByteArray cursorFileBytes(const QImage& picture, QPoint hotSpot)
{
    return pointerFileBytes(picture, 2, hotSpot);
}

std::optional<PointerPicture> readPointerFile(const QByteArray& bytes)
{
    if (bytes.size() < 22)
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const quint16 type = qFromLittleEndian<quint16>(data + 2);
    if (qFromLittleEndian<quint16>(data) != 0 || (type != 1 && type != 2)
        || qFromLittleEndian<quint16>(data + 4) == 0)
        return std::nullopt;
    const quint32 size = qFromLittleEndian<quint32>(data + 14);
    const quint32 offset = qFromLittleEndian<quint32>(data + 18);
    // Testing the offset first keeps the unsigned subtraction from wrapping: with 100 bytes and
    // offset 22, a size up to 78 passes.
    if (offset >= quint32(bytes.size()) || size > quint32(bytes.size()) - offset)
        return std::nullopt;

    QImage picture;
    const QByteArray inner = bytes.mid(offset, size);
    if (inner.startsWith("\x89PNG")) {
        picture = QImage::fromData(inner, "PNG");
    } else {
        // A bitmap inside: the icon reader of Qt reads it once the file says "icon".
        QByteArray asIcon = bytes;
        // Writing through data() detaches the copy, so the caller's bytes keep their own type.
        qToLittleEndian<quint16>(1, asIcon.data() + 2);
        picture = QImage::fromData(asIcon, "ICO");
    }
    if (picture.isNull())
        return std::nullopt;
    const QPoint hotSpot = type == 2 ? QPoint(qFromLittleEndian<quint16>(data + 10), qFromLittleEndian<quint16>(data + 12))
                                     : QPoint(picture.width() / 2, picture.height() / 2);
    return PointerPicture{picture, hotSpot};
}

QCursor pointerFromFile(const QString& winPath)
{
    // Nothing removes an entry, so a file replaced on disk keeps its first pointer until the
    // program ends.
    static QHash<QString, QCursor> loaded;
    QString host;
    try {
        // One resolution of the path gives both whether the file is there and where.
        host = winPath.isEmpty() ? QString() : existingFile(winPath);
        if (host.isEmpty())
            return Qt::ArrowCursor;
    } catch (const Error&) {
        return Qt::ArrowCursor;
    }
    const auto known = loaded.constFind(host);
    if (known != loaded.constEnd())
        return known.value();
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return Qt::ArrowCursor;
    const auto pointer = readPointerFile(file.readAll());
    if (!pointer)
        return Qt::ArrowCursor;
    const QCursor cursor(QPixmap::fromImage(pointer->picture), pointer->hotSpot.x(), pointer->hotSpot.y());
    loaded.insert(host, cursor);
    return cursor;
}

} // namespace pel
