/*
 * Translates folders between host paths and Windows paths through the drive table. Towards
 * Windows, the folder and each drive's root are resolved the same way before they are compared, so
 * a symbolic link in either does not hide a match. Towards the host, an Error from existingFolder
 * becomes an empty string.
 */
#include "core/HostFolders.h"

#include "base/Error.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace pel {

namespace {

// The folder as the file system finally names it; the cleaned text for a folder that is missing.
QString resolved(const QString& hostFolder)
{
    const QString canonical = QFileInfo(hostFolder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(hostFolder).absolutePath()) : canonical;
}

} // namespace

std::optional<QString> windowsFolderOf(const QString& hostFolder)
{
    if (hostFolder.isEmpty())
        return std::nullopt;
    const QString folder = resolved(hostFolder);
    std::optional<DriveMapping> best;
    QString bestRoot;
    for (const DriveMapping& d : DriveTable::instance().drives()) {
        const QString root = resolved(d.hostRoot);
        // The added slash ends the match at a folder boundary: root /srv/c holds /srv/c/A but not
        // /srv/cd. Root / already ends in one.
        const bool holds = folder == root || folder.startsWith(root == u"/" ? root : root + u'/');
        // Strictly longer, so of two drives with the same root the first in the table is kept.
        if (holds && root.size() > bestRoot.size()) {
            best = d;
            bestRoot = root;
        }
    }
    if (!best)
        return std::nullopt;
    // Folder /srv/c/A/B under root /srv/c leaves /A/B, then A/B, which becomes A\B after the drive
    // letter.
    QString rest = folder.mid(bestRoot.size());
    while (rest.startsWith(u'/'))
        rest.remove(0, 1);
    return QString(best->letter) + QStringLiteral(":\\") + rest.replace(u'/', u'\\');
}

QString hostFolderOf(const QString& winFolder)
{
    if (winFolder.isEmpty())
        return {};
    try {
        return existingFolder(winFolder);
    } catch (const Error&) {
    }
    return {};
}

QString drivesForMessage()
{
    QStringList names;
    for (const DriveMapping& d : DriveTable::instance().drives())
        names << QStringLiteral("%1: (%2)").arg(d.letter).arg(QDir::toNativeSeparators(d.hostRoot));
    return names.join(QStringLiteral(", "));
}

} // namespace pel
