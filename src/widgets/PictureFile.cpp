/*
 * Loads pictures by name through one replaceable locator shared by the whole program. The locator
 * turns a name into a host path, and the picture cache supplies the image.
 */
#include "widgets/PictureFile.h"

#include "base/Error.h"
#include "base/PictureCache.h"

#include <QFileInfo>

namespace pel {

namespace {

QString plainHostFile(const QString& name)
{
    return QFileInfo(name).isFile() ? name : QString();
}

FileLocator& installed()
{
    static FileLocator locate = &plainHostFile;
    return locate;
}

} // namespace

void setFileLocator(FileLocator locate)
{
    // An empty locator brings back the default, so installed() can always be called.
    installed() = locate ? locate : &plainHostFile;
}

QString locateFile(const QString& name)
{
    return installed()(name);
}

QPixmap loadPictureFile(const QString& name)
{
    return loadPictureFile(name, installed());
}

QPixmap loadPictureFile(const QString& name, FileLocator locate)
{
    if (name.isEmpty())
        return {};
    const QString host = locate(name);
    // Two separate errors: 53 when no file is found, 481 when the file found gives no image.
    if (host.isEmpty())
        raise(53, name);
    const QImage image = cachedPicture(host);
    if (image.isNull())
        raise(481, QStringLiteral("Invalid picture: %1").arg(name));
    return QPixmap::fromImage(image);
}

QPixmap loadPictureOrNone(const QString& name)
{
    if (name.trimmed().isEmpty())
        return {};
    // Only Error becomes a null picture; other exceptions pass through.
    try {
        return loadPictureFile(name);
    } catch (const Error&) {
        return {};
    }
}

} // namespace pel
