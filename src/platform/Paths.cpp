#include "platform/Paths.h"

#include "base/Error.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pel {
namespace {

const QChar kSep = QLatin1Char('\\');

// A Windows path taken apart: its drive and the folders and name below the drive's root.
struct WinPath {
    QChar drive;
    QStringList parts;
};

QString driveText(QChar letter) { return QString(letter) + QLatin1Char(':'); }

QString winText(const WinPath& p) { return driveText(p.drive) + kSep + p.parts.join(kSep); }

void checkCharacters(const QString& text, bool wildcards, const QString& whole)
{
    for (const QChar c : text) {
        const bool bad = c.unicode() < 0x20 || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|') || c == QLatin1Char('"') || c == QLatin1Char(':')
            || (!wildcards && (c == QLatin1Char('*') || c == QLatin1Char('?')));
        if (bad)
            raise(52, whole);
    }
}

// Splits off "X:" and gives the rest with "/" turned into "\"; 52 for a misplaced colon.
QString splitDrive(const QString& text, QChar* drive)
{
    QString t = text;
    t.replace(QLatin1Char('/'), kSep);
    if (t.isEmpty())
        raise(52, text);
    if (t.size() >= 2 && t.at(1) == QLatin1Char(':')) {
        const QChar c = t.at(0).toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            raise(52, text);
        *drive = c;
        return t.mid(2);
    }
    if (t.startsWith(QStringLiteral("\\\\")))
        raise(52, text); // network names have no host counterpart
    *drive = DriveTable::instance().currentDrive();
    return t;
}

WinPath build(QChar drive, const QString& rest)
{
    WinPath p{drive, {}};
    if (!rest.startsWith(kSep))
        p.parts = DriveTable::instance().currentFolderParts(drive);
    for (const QString& piece : rest.split(kSep, Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            if (!p.parts.isEmpty())
                p.parts.removeLast();
            continue;
        }
        p.parts << piece;
    }
    return p;
}

WinPath parse(const QString& text)
{
    QChar drive;
    const QString rest = splitDrive(text, &drive);
    checkCharacters(rest, false, text);
    return build(drive, rest);
}

// The host root of a ready drive; 71 otherwise. The default C: folder is made on first use.
QString readyRoot(QChar letter)
{
    const auto& table = DriveTable::instance();
    const auto mapping = table.mapping(letter);
    if (!mapping)
        raise(71, driveText(letter));
    const QString root = mapping->hostRoot;
    if (!QFileInfo(root).isDir()) {
        if (!table.createsOnUse(letter) || !QDir().mkpath(root))
            raise(71, driveText(letter));
    }
    if (mapping->type == DriveCdRom && QDir(root).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        raise(71, driveText(letter));
    return root;
}

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// A folder's entries by their case-folded names, each the first in sorted order of its spellings.
struct Listing {
    timespec changed{};
    QHash<QString, QString> entries;
};

Listing list(const QString& folder, const timespec& changed)
{
    Listing l{changed, {}};
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& e : names) {
        QString& kept = l.entries[e.toCaseFolded()];
        if (kept.isEmpty() || e < kept)
            kept = e;
    }
    return l;
}

bool statOf(const QString& path, struct stat* st) { return ::stat(QFile::encodeName(path).constData(), st) == 0; }

// The entry of a host folder whose name equals name case-insensitively; the first in sorted
// order when several do; empty when none. The caller gives the folder's own status (zero when it
// is missing) and gets the entry's (zero when none): each folder on a path is looked at once.
//
// Listings are kept while their folder's change time stays the same, as every path of a screen
// is resolved again and again: a build listed the same folders hundreds of times. A change time
// counts in whole seconds on some file systems, so an entry not found, or found but gone, is
// looked for in a new listing.
QString findEntry(const QString& folder, const struct stat& folderStatus, const QString& name, struct stat* entryStatus)
{
    static QMutex guard;
    static QHash<QString, Listing> listings;
    *entryStatus = {};
    if (folderStatus.st_mode == 0)
        return {};
    const QString key = name.toCaseFolded();
    QMutexLocker lock(&guard);
    auto kept = listings.find(folder);
    if (kept != listings.end() && kept->changed.tv_sec == folderStatus.st_mtim.tv_sec &&
        kept->changed.tv_nsec == folderStatus.st_mtim.tv_nsec) {
        const QString found = kept->entries.value(key);
        if (!found.isEmpty() && statOf(join(folder, found), entryStatus))
            return found;
        *entryStatus = {};
    }
    if (listings.size() >= 256)
        listings.clear();
    kept = listings.insert(folder, list(folder, folderStatus.st_mtim));
    const QString found = kept->entries.value(key);
    if (!found.isEmpty() && !statOf(join(folder, found), entryStatus))
        *entryStatus = {};
    return found;
}

// The host folder holding the given folder parts, and its status; 71 for a drive that is not
// ready, 76 for a missing folder on the way.
QString hostFolder(QChar drive, const QStringList& parts, const QString& whole, struct stat* status)
{
    QString host = readyRoot(drive);
    if (!statOf(host, status))
        *status = {};
    for (const QString& part : parts) {
        struct stat entry {};
        const QString name = findEntry(host, *status, part, &entry);
        if (name.isEmpty() || !S_ISDIR(entry.st_mode))
            raise(76, whole);
        host = join(host, name);
        *status = entry;
    }
    return host;
}

// The host path of a Windows path; status, when given, gets the status of what it names (zero
// when nothing is there).
QString resolve(const WinPath& p, struct stat* status = nullptr)
{
    struct stat ignored {};
    struct stat& last = status ? *status : ignored;
    if (p.parts.isEmpty()) {
        const QString root = readyRoot(p.drive);
        if (status && !statOf(root, status))
            *status = {};
        return root;
    }
    const QString whole = winText(p);
    struct stat folderStatus {};
    const QString folder = hostFolder(p.drive, p.parts.mid(0, p.parts.size() - 1), whole, &folderStatus);
    const QString entry = findEntry(folder, folderStatus, p.parts.last(), &last);
    return join(folder, entry.isEmpty() ? p.parts.last() : entry);
}

// The resolved host path, or empty when a folder on the way is missing.
QString resolveOrEmpty(const QString& winPath, struct stat* status = nullptr)
{
    const WinPath p = parse(winPath);
    try {
        return resolve(p, status);
    } catch (const Error& e) {
        if (e.number() == 76)
            return {};
        throw;
    }
}

[[noreturn]] void raiseErrno(int error, const QString& detail)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        raise(61, detail);
    case EACCES:
    case EPERM:
    case EROFS:
        raise(70, detail);
    case EIO:
        raise(57, detail);
    case ENOENT:
    case ENOTDIR:
        raise(76, detail);
    default:
        raise(75, detail);
    }
}

// Copies host file from to host file to through a temporary file beside the target, which
// replaces the target only when the copy is complete.
void copyHostFile(const QString& from, const QString& to, const QString& detail)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        raiseErrno(errno, detail);
    struct stat st {};
    ::fstat(in, &st);
    QByteArray temp = QFile::encodeName(to) + ".pelcopy-XXXXXX";
    const int out = ::mkostemp(temp.data(), O_CLOEXEC);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        raiseErrno(error, detail);
    }
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            done += w;
        }
        if (error)
            break;
    }
    ::close(in);
    if (!error)
        ::fchmod(out, st.st_mode & 07777);
    if (::close(out) != 0 && !error)
        error = errno;
    if (!error && ::rename(temp.constData(), QFile::encodeName(to).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.constData());
        raiseErrno(error, detail);
    }
}

bool isHidden(const QString& name) { return name.startsWith(QLatin1Char('.')); }

bool lessCaseInsensitive(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

bool matchFrom(const QString& n, qsizetype i, const QString& p, qsizetype j, bool nameHasDot)
{
    while (j < p.size()) {
        const QChar pc = p.at(j);
        if (pc == QLatin1Char('*')) {
            while (j < p.size() && p.at(j) == QLatin1Char('*'))
                ++j;
            if (j == p.size())
                return true;
            for (qsizetype k = i; k <= n.size(); ++k) {
                if (matchFrom(n, k, p, j, nameHasDot))
                    return true;
            }
            return false;
        }
        if (pc == QLatin1Char('?')) {
            // One character, or none at the end of a name part.
            if (i < n.size() && n.at(i) != QLatin1Char('.'))
                ++i;
            ++j;
            continue;
        }
        if (pc == QLatin1Char('.')) {
            if (i < n.size() && n.at(i) == QLatin1Char('.')) {
                ++i;
                ++j;
                continue;
            }
            // A name without extension ends in an implied dot: "*.*" and "*." match "README".
            if (i == n.size() && !nameHasDot) {
                ++j;
                continue;
            }
            return false;
        }
        if (i >= n.size() || n.at(i).toCaseFolded() != pc.toCaseFolded())
            return false;
        ++i;
        ++j;
    }
    return i == n.size();
}

struct DirSearch {
    QStringList names;
    qsizetype next = 0;
};

DirSearch& dirSearch()
{
    static DirSearch search;
    return search;
}

QChar letterOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return DriveTable::instance().currentDrive();
    const QChar c = t.at(0).toUpper();
    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        raise(52, text);
    return c;
}

} // namespace

QString toHostPath(const QString& winPath) { return resolve(parse(winPath)); }

bool fileExists(const QString& winPath)
{
    return !existingFile(winPath).isEmpty();
}

QString existingFile(const QString& winPath)
{
    struct stat status {};
    const QString host = resolveOrEmpty(winPath, &status);
    return !host.isEmpty() && S_ISREG(status.st_mode) ? host : QString();
}

bool folderExists(const QString& winPath)
{
    return !existingFolder(winPath).isEmpty();
}

QString existingFolder(const QString& winPath)
{
    struct stat status {};
    const QString host = resolveOrEmpty(winPath, &status);
    return !host.isEmpty() && S_ISDIR(status.st_mode) ? host : QString();
}

bool matchesPattern(const QString& name, const QString& pattern)
{
    return matchFrom(name, 0, pattern, 0, name.contains(QLatin1Char('.')));
}

QStringList findFiles(const QString& pattern, int attributes)
{
    QChar drive;
    const QString rest = splitDrive(pattern, &drive);
    const qsizetype sep = rest.lastIndexOf(kSep);
    QString folderText = rest.left(sep + 1);
    QString name = rest.mid(sep + 1);
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        folderText += name;
        name.clear();
    }
    if (name.isEmpty())
        name = QStringLiteral("*");
    checkCharacters(folderText, false, pattern);
    checkCharacters(name, true, pattern);
    const WinPath folder = build(drive, folderText);

    QString host;
    try {
        struct stat status {};
        host = hostFolder(folder.drive, folder.parts, pattern, &status);
    } catch (const Error& e) {
        if (e.number() == 76)
            return {};
        raise(52, pattern); // the old search reported a drive that is not ready as a bad name
    }

    QStringList found;
    const QFileInfoList entries = QDir(host).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& info : entries) {
        if (!info.exists())
            continue; // a dangling link
        if (info.isDir() && !(attributes & AttrDirectory))
            continue;
        if (isHidden(info.fileName()) && !(attributes & AttrHidden))
            continue;
        if (matchesPattern(info.fileName(), name))
            found << info.fileName();
    }
    std::sort(found.begin(), found.end(), lessCaseInsensitive);
    return found;
}

QString Dir(const QString& pattern, int attributes)
{
    if (pattern.isEmpty())
        return Dir();
    DirSearch& search = dirSearch();
    search = {};
    search.names = findFiles(pattern, attributes);
    return Dir();
}

QString Dir()
{
    DirSearch& search = dirSearch();
    if (search.next >= search.names.size())
        return {};
    return search.names.at(search.next++);
}

void changeDrive(const QString& drive)
{
    const QString t = drive.trimmed();
    if (t.isEmpty())
        return;
    const QChar c = t.at(0).toUpper();
    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        raise(71, drive);
    readyRoot(c);
    DriveTable::instance().setCurrentDrive(c);
}

void changeFolder(const QString& winPath)
{
    const WinPath p = parse(winPath);
    if (!QFileInfo(resolve(p)).isDir())
        raise(76, winPath);
    DriveTable::instance().setCurrentFolderParts(p.drive, p.parts);
}

QString currentFolder(const QString& drive)
{
    const QChar letter = letterOf(drive);
    return driveText(letter) + kSep + DriveTable::instance().currentFolderParts(letter).join(kSep);
}

QString currentDrive() { return driveText(DriveTable::instance().currentDrive()); }

void makeFolder(const QString& winPath)
{
    const WinPath p = parse(winPath);
    const QString host = resolve(p);
    if (p.parts.isEmpty() || QFileInfo::exists(host))
        raise(75, winPath);
    if (::mkdir(QFile::encodeName(host).constData(), 0777) != 0)
        raiseErrno(errno, winPath);
}

void removeFile(const QString& winPath)
{
    const QString host = toHostPath(winPath);
    if (!QFileInfo(host).isFile())
        raise(53, winPath);
    if (::unlink(QFile::encodeName(host).constData()) != 0)
        raiseErrno(errno, winPath);
}

void copyFile(const QString& from, const QString& to)
{
    const QString source = toHostPath(from);
    if (!QFileInfo(source).isFile())
        raise(53, from);
    const QString target = toHostPath(to);
    if (QFileInfo(target).isDir())
        raise(75, to);
    copyHostFile(source, target, to);
}

void renameFile(const QString& from, const QString& to)
{
    const QString source = toHostPath(from);
    if (!QFileInfo::exists(source))
        raise(53, from);
    const WinPath targetPath = parse(to);
    if (targetPath.parts.isEmpty())
        raise(75, to);
    QString target = resolve(targetPath);
    if (target == source) {
        // Only the letter case changes.
        target = join(QFileInfo(source).path(), targetPath.parts.last());
    } else if (QFileInfo::exists(target)) {
        raise(58, to);
    }
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return;
    const int error = errno;
    if (error != EXDEV || !QFileInfo(source).isFile())
        raiseErrno(error, to);
    // Another host file system: copy, then remove the original once the copy is complete.
    copyHostFile(source, target, to);
    if (::unlink(QFile::encodeName(source).constData()) != 0)
        raiseErrno(errno, from);
}

qint64 fileLength(const QString& winPath)
{
    const QFileInfo info(toHostPath(winPath));
    if (!info.isFile())
        raise(53, winPath);
    return info.size();
}

void setFileAttributes(const QString& winPath, int attributes)
{
    const QString host = toHostPath(winPath);
    struct stat st {};
    if (::stat(QFile::encodeName(host).constData(), &st) != 0)
        raise(53, winPath);
    mode_t mode = st.st_mode & 07777;
    if (attributes & AttrReadOnly)
        mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (::chmod(QFile::encodeName(host).constData(), mode) != 0)
        raiseErrno(errno, winPath);
}

QString halfMadeCopyTarget(const QString& name)
{
    static const QRegularExpression copy(QStringLiteral(R"(^(.+)\.pelcopy-[A-Za-z0-9]{6}$)"));
    const QRegularExpressionMatch match = copy.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace pel
