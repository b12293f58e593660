#pragma once
// The drive table: which host folder stands for each Windows drive letter, and of which type
// the drive is; also the current drive and the current folder of every drive.
//
// Where the table comes from, first found wins:
//   1. the environment variable PELMARIN_DRIVES, entries separated by ";":
//        C=/srv/kelu/c;D=/media/cdrom:cdrom
//      each entry is LETTER=HOSTFOLDER, optionally followed by ":TYPE" where TYPE is one of
//      fixed, cdrom, removable, remote, ramdisk (fixed when omitted; a host folder whose name
//      holds a ":" needs the type written out); an entry with any other type is skipped;
//   2. the file drives.ini in the user's configuration folder ($XDG_CONFIG_HOME/pelmarin/drives.ini):
//        [Drives]
//        C=/srv/kelu/c
//        D=/media/cdrom:cdrom
//        [Folders]
//        WindowsFolder=C:\WINDOWS
//        SystemFolder=C:\WINDOWS\SYSTEM
//      with the same LETTER=HOSTFOLDER[:TYPE] values; the [Folders] keys are optional;
//   3. defaults: C: is the folder pelmarin/c under the user's data folder (created when first
//      used), and every mounted ISO 9660 or UDF volume is a CD-ROM drive, from D: on.
//
// The Windows folder is C:\WINDOWS unless PELMARIN_WINDOWS_DIR or WindowsFolder says otherwise;
// the system folder is the Windows folder's SYSTEM folder unless PELMARIN_SYSTEM_DIR or
// SystemFolder says otherwise. Both are Windows path texts.
//
// A drive whose host folder is missing is "not ready" when a path on it is used; a CD-ROM drive
// whose folder is missing or empty has no disc. The folder of a CD-ROM drive is never created.
#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pel {

enum DriveType {
    DriveUnknown = 0,
    DriveNoRootDir = 1,
    DriveRemovable = 2,
    DriveFixed = 3,
    DriveRemote = 4,
    DriveCdRom = 5,
    DriveRamDisk = 6
};

struct DriveMapping {
    QChar letter;     // upper case
    QString hostRoot; // absolute host folder
    DriveType type;
};

class DriveTable {
public:
    static DriveTable& instance();

    // Replaces the drives by the entries of table (the PELMARIN_DRIVES format); the current
    // drive becomes C: and every drive's current folder its root. Malformed entries are skipped.
    void configure(const QString& table);
    // Loads again from the environment, drives.ini or the defaults.
    void reload();

    std::optional<DriveMapping> mapping(QChar letter) const;
    QList<DriveMapping> drives() const; // sorted by letter

    // The current drive as its upper-case letter.
    QChar currentDrive() const { return current_; }
    void setCurrentDrive(QChar letter);
    // The folders below the root of the current folder of a drive (empty at the root).
    QStringList currentFolderParts(QChar letter) const;
    void setCurrentFolderParts(QChar letter, const QStringList& parts);

    QString windowsFolder() const { return windowsFolder_; }
    QString systemFolder() const { return systemFolder_; }

    // True when the drive's host folder is made on first use (the default C: drive).
    bool createsOnUse(QChar letter) const;

private:
    DriveTable();
    void setDrives(const QList<DriveMapping>& drives);

    QList<DriveMapping> drives_;
    QList<QChar> createOnUse_;
    QChar current_ = QLatin1Char('C');
    QHash<QChar, QStringList> folders_;
    QString windowsFolder_;
    QString systemFolder_;
};

// Parses one LETTER=HOSTFOLDER[:TYPE] drive entry's value (HOSTFOLDER[:TYPE]); nullopt for a bad type.
std::optional<DriveMapping> parseDriveEntry(QChar letter, const QString& value);
// The mount points of ISO 9660 and UDF volumes in a mount table (the text of /proc/self/mounts),
// in the table's order, with the table's octal escapes (\040 for a blank) decoded.
QStringList discMountPoints(const QByteArray& mountTable);

// The Windows folder and system folder as Windows path texts.
QString windowsFolder();
QString systemFolder();
// "D:\" -> the mapped type; DriveNoRootDir for an unmapped letter or a text that names no drive;
// an empty text asks for the current drive.
DriveType driveType(const QString& root);

} // namespace pel
