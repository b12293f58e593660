#pragma once
// Windows path texts on the host. The program builds and compares texts such as "C:\KELU\DADOS\",
// "D:IDIOMA.QEV" or "SOM\LIVRO\"; they become host paths only here, when a file is touched.
//
// Each part of a path is matched case-insensitively against the host folder (when two host
// entries differ only by case, the first in sorted order wins); "\" and "/" both separate;
// "D:NAME" starts at the current folder of D:, "NAME" and "SOM\NAME" at the current folder of
// the current drive; "." is ignored and ".." never climbs above a drive's root.
//
// Failures throw pel::Error with the old numbers: 52 bad file name, 53 file not found,
// 57 device I/O error, 58 file already exists, 61 disk full, 70 permission denied,
// 71 drive not ready (an unmapped letter, a fixed drive whose folder is missing, a CD-ROM drive
// without a disc), 75 path/file access error, 76 path not found.
#include <QString>
#include <QStringList>

namespace pel {

// Attribute bits of the directory search and of setFileAttributes.
enum FileAttribute {
    AttrNormal = 0,
    AttrReadOnly = 1,
    AttrHidden = 2,   // host names starting with "."
    AttrSystem = 4,
    AttrVolume = 8,   // accepted, never matches
    AttrDirectory = 16,
    AttrArchive = 32,
};

// The host path of a Windows path. A missing last part keeps the given case, so that a file can
// be created under that name; a missing folder on the way throws 76.
QString toHostPath(const QString& winPath);

// A file (not a folder) exists. False for a missing file or folder on the way; throws 52 for a
// bad name and 71 for a drive that is not ready.
bool fileExists(const QString& winPath);
// The host path of an existing file, empty where fileExists is false; throws as fileExists.
QString existingFile(const QString& winPath);
// Like fileExists, for a folder; a drive's root exists when the drive is ready.
bool folderExists(const QString& winPath);
// The host path of an existing folder, empty where folderExists is false; throws as folderExists.
QString existingFolder(const QString& winPath);

// The old directory search: the first name (without folder) matching the pattern, "" when none.
// Names come sorted, case-insensitively. Wildcards only in the last part: "*" any run, "?" one
// character or none at the end of a name part. A pattern ending in "\" lists the whole folder.
// Without AttrDirectory only files come back; without AttrHidden no hidden names.
// A pattern on an unmapped or unready drive, or a malformed pattern (":IDIOMA.QEV"), throws 52;
// a missing folder gives "".
QString Dir(const QString& pattern, int attributes = 0);
// Continues the previous search: the next name, "" when there are no more.
QString Dir();
// Every name the search would return, in order; throws like Dir.
QStringList findFiles(const QString& pattern, int attributes = 0);
// DOS wildcard match of one name against one pattern, case-insensitive.
bool matchesPattern(const QString& name, const QString& pattern);

// Makes the drive of the text ("D", "D:" or "D:\...": the first letter counts) current; 71 when
// it is not mapped or not ready. An empty text changes nothing.
void changeDrive(const QString& drive);
// Makes the folder the current folder of its drive (the current drive stays); 76 when missing.
void changeFolder(const QString& winPath);
// "C:\" or "C:\KELU" (no trailing backslash except at a root), of the current drive when empty.
QString currentFolder(const QString& drive = {});
// The current drive as "C:".
QString currentDrive();

// 75 when the name exists already, 76 when the parent folder is missing.
void makeFolder(const QString& winPath);
// 53 when the file is missing (or is a folder).
void removeFile(const QString& winPath);
// Copies a file, replacing the target; the target is only replaced once the copy is complete.
// 53 when the source is missing, 76 when the target's folder is missing.
void copyFile(const QString& from, const QString& to);
// The target's name when a file name is that of a copy copyFile() did not finish (killed while
// it wrote): the target's name with a suffix of its own; empty for any other name.
QString halfMadeCopyTarget(const QString& name);
// Renames or moves a file or folder; 53 when the source is missing, 58 when the target exists.
void renameFile(const QString& from, const QString& to);
// The size of a file in bytes; 53 when missing.
qint64 fileLength(const QString& winPath);
// Sets a file's attributes; on the host only AttrReadOnly has an effect (the write permission).
void setFileAttributes(const QString& winPath, int attributes);

} // namespace pel
