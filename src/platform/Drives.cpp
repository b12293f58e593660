/*
 * Keeps the process-wide table that turns drive letters into host folders, and answers questions
 * about drive types and the Windows and system folders from it. The table fills itself on first
 * use: reload() settles the two folders, then takes drives from the first source that supplies
 * them. Text entries go through parseDriveEntry(), and every source ends in setDrives(), which
 * also resets the current drive and folders. Lookups turn the letter to upper case first, so
 * callers may pass either case.
 */
#include "platform/Drives.h"

#include "platform/Profile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace pel {
namespace {

// Read only by reload(), so a change in the environment counts from the next reload on.
const char* const kDrivesVariable = "PELMARIN_DRIVES";
const char* const kWindowsVariable = "PELMARIN_WINDOWS_DIR";
const char* const kSystemVariable = "PELMARIN_SYSTEM_DIR";

std::optional<DriveType> typeByName(const QString& name)
{
    static const QHash<QString, DriveType> types = {
        {QStringLiteral("fixed"), DriveFixed},         {QStringLiteral("cdrom"), DriveCdRom},
        {QStringLiteral("removable"), DriveRemovable}, {QStringLiteral("remote"), DriveRemote},
        {QStringLiteral("ramdisk"), DriveRamDisk},
    };
    const auto it = types.constFind(name.trimmed().toLower());
    if (it == types.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<QChar> driveLetter(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() != 1)
        return std::nullopt;
    const QChar c = t.at(0).toUpper();
    if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
        return std::nullopt;
    return c;
}

QString drivesIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/pelmarin/drives.ini");
}

// Empty stands for a missing file, a missing key and a blank value alike, so callers go on to
// their next source on empty.
QString iniValue(const QString& ini, const QString& section, const QString& key)
{
    if (!QFileInfo(ini).isFile())
        return {};
    return readProfileStringHost(section, key, QString(), 4096, ini).trimmed();
}

// Turns "\040" into a blank: the digits 040 are octal for 32. Bytes are gathered first and read as
// UTF-8 only at the end, because one letter may be spread over several escapes: "\303\251" gives
// the two bytes of "é". A backslash without three octal digits after it is kept as it stands.
QString decodeMountField(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = false;
            const int code = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

} // namespace

std::optional<DriveMapping> parseDriveEntry(QChar letter, const QString& value)
{
    QString path = value.trimmed();
    DriveType type = DriveFixed;
    // The last colon splits off the type, so "/srv/a:b:fixed" is the folder "/srv/a:b", while
    // "/srv/a:b" is refused because "b" is no type.
    const qsizetype colon = path.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const auto named = typeByName(path.mid(colon + 1));
        if (!named)
            return std::nullopt;
        type = *named;
        path = path.left(colon).trimmed();
    }
    if (path.isEmpty())
        return std::nullopt;
    // A relative folder is fixed against the program's working directory now, so a later change of
    // that directory does not move the drive.
    return DriveMapping{letter.toUpper(), QDir::cleanPath(QFileInfo(path).absoluteFilePath()), type};
}

QStringList discMountPoints(const QByteArray& mountTable)
{
    QStringList points;
    for (const QByteArray& line : mountTable.split('\n')) {
        // Splitting at blanks must come before decoding: a blank inside a mount point is still
        // written as an escape here and cannot break the field.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const QByteArray type = fields.at(2);
        if (type == "iso9660" || type == "udf")
            points << decodeMountField(fields.at(1));
    }
    return points;
}

DriveTable& DriveTable::instance()
{
    static DriveTable table;
    return table;
}

DriveTable::DriveTable() { reload(); }

void DriveTable::setDrives(const QList<DriveMapping>& drives)
{
    drives_.clear();
    for (const DriveMapping& d : drives) {
        // A later entry for the same letter replaces the earlier one: "D=/a;D=/b" leaves only /b.
        drives_.removeIf([&](const DriveMapping& m) { return m.letter == d.letter; });
        drives_ << d;
    }
    std::sort(drives_.begin(), drives_.end(),
              [](const DriveMapping& a, const DriveMapping& b) { return a.letter < b.letter; });
    // Everything tied to the old drives is dropped, so a caller that wants a folder made on use
    // must say so after this call.
    createOnUse_.clear();
    current_ = QLatin1Char('C');
    folders_.clear();
}

void DriveTable::configure(const QString& table)
{
    QList<DriveMapping> drives;
    for (const QString& entry : table.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty())
            continue;
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        // The first "=" ends the letter, so a folder name may hold more of them: "C=/srv/a=b" maps
        // C: to "/srv/a=b".
        const auto letter = eq > 0 ? driveLetter(entry.left(eq)) : std::nullopt;
        const auto mapping = letter ? parseDriveEntry(*letter, entry.mid(eq + 1)) : std::nullopt;
        if (!mapping) {
            qWarning().noquote() << "drive table: entry skipped:" << entry.trimmed();
            continue;
        }
        drives << *mapping;
    }
    setDrives(drives);
}

void DriveTable::reload()
{
    const QString ini = drivesIniPath();

    windowsFolder_ = qEnvironmentVariable(kWindowsVariable).trimmed();
    if (windowsFolder_.isEmpty())
        windowsFolder_ = iniValue(ini, QStringLiteral("Folders"), QStringLiteral("WindowsFolder"));
    if (windowsFolder_.isEmpty())
        windowsFolder_ = QStringLiteral("C:\\WINDOWS");
    // Trailing backslashes go, but the three characters of a root such as "C:\" stay whole.
    while (windowsFolder_.size() > 3 && windowsFolder_.endsWith(QLatin1Char('\\')))
        windowsFolder_.chop(1);
    systemFolder_ = qEnvironmentVariable(kSystemVariable).trimmed();
    if (systemFolder_.isEmpty())
        systemFolder_ = iniValue(ini, QStringLiteral("Folders"), QStringLiteral("SystemFolder"));
    // Built from the Windows folder settled above; the test keeps "C:\" from giving a doubled
    // backslash.
    if (systemFolder_.isEmpty())
        systemFolder_ = windowsFolder_ + (windowsFolder_.endsWith(QLatin1Char('\\')) ? "" : "\\")
            + QStringLiteral("SYSTEM");

    const QString fromEnvironment = qEnvironmentVariable(kDrivesVariable);
    // Once the variable holds text, drives.ini and the defaults are not consulted for drives, even
    // if all its entries are skipped.
    if (!fromEnvironment.trimmed().isEmpty()) {
        configure(fromEnvironment);
        return;
    }

    QList<DriveMapping> drives;
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar letter = QLatin1Char(c);
        const QString value = iniValue(ini, QStringLiteral("Drives"), QString(letter));
        if (value.isEmpty())
            continue;
        if (const auto mapping = parseDriveEntry(letter, value))
            drives << *mapping;
        else
            qWarning().noquote() << "drives.ini: entry skipped:" << letter << value;
    }
    // A file whose entries are all missing or skipped leads on to the defaults.
    if (!drives.isEmpty()) {
        setDrives(drives);
        return;
    }

    drives << DriveMapping{QLatin1Char('C'),
                           QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               + QStringLiteral("/pelmarin/c"),
                           DriveFixed};
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (mounts.open(QIODevice::ReadOnly)) {
        char next = 'D';
        for (const QString& point : discMountPoints(mounts.readAll())) {
            // D: to Z: hold 23 discs; further ones get no letter.
            if (next > 'Z')
                break;
            drives << DriveMapping{QLatin1Char(next++), point, DriveCdRom};
        }
    }
    setDrives(drives);
    // Must follow setDrives(), which empties this list.
    createOnUse_ << QLatin1Char('C');
}

std::optional<DriveMapping> DriveTable::mapping(QChar letter) const
{
    const QChar upper = letter.toUpper();
    for (const DriveMapping& d : drives_) {
        if (d.letter == upper)
            return d;
    }
    return std::nullopt;
}

QList<DriveMapping> DriveTable::drives() const { return drives_; }

void DriveTable::setCurrentDrive(QChar letter) { current_ = letter.toUpper(); }

QStringList DriveTable::currentFolderParts(QChar letter) const
{
    return folders_.value(letter.toUpper());
}

void DriveTable::setCurrentFolderParts(QChar letter, const QStringList& parts)
{
    folders_.insert(letter.toUpper(), parts);
}

bool DriveTable::createsOnUse(QChar letter) const { return createOnUse_.contains(letter.toUpper()); }

QString windowsFolder() { return DriveTable::instance().windowsFolder(); }

QString systemFolder() { return DriveTable::instance().systemFolder(); }

// Only the first two characters count: "D", "d:" and "D:\X" all ask for D:, while "DX" or "\\host"
// names no drive.
DriveType driveType(const QString& root)
{
    const QString t = root.trimmed();
    QChar letter = DriveTable::instance().currentDrive();
    if (!t.isEmpty()) {
        const auto given = driveLetter(t.left(1));
        if (!given || (t.size() > 1 && t.at(1) != QLatin1Char(':')))
            return DriveNoRootDir;
        letter = *given;
    }
    const auto mapping = DriveTable::instance().mapping(letter);
    return mapping ? mapping->type : DriveNoRootDir;
}

} // namespace pel
