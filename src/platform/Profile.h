#pragma once
// Profile (INI) files with the semantics of the old profile calls: sections and keys are
// case-insensitive and the first match wins; a value is trimmed of the blanks around it and
// loses one pair of surrounding double quotes; lines starting with ";" and lines before the
// first section are not keys. Text is Windows-1252 unless the file is valid UTF-8.
//
// A file named without drive or folder ("KELUPri2.ini") lies in the Windows folder, as the old
// calls had it. None of these calls throws: a file that cannot be reached reads as missing and
// fails to write.
#include <QList>
#include <QPair>
#include <QString>

namespace pel {

// What the old call put in a buffer of bufferSize characters: at most bufferSize-1 characters of
// the value, or of the default (less its trailing blanks) when the file, section or key is missing.
QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          int bufferSize, const QString& winFile);
// Sets key=value: changes only that key's line, or adds the key at the end of its section, or the
// section at the end of the file; every other byte stays, line ends and encoding included.
// A missing file is created (Windows-1252, CRLF). Text the file's encoding cannot hold is never
// written as "?": a new or plain ASCII file takes it as UTF-8 (and is read so from then on), and a
// Windows-1252 file with other non-ASCII text refuses it. False when refused or when the file
// cannot be written; the file is then unchanged, and why (when given) holds the system's reason
// for a file that could not be read or written (a full disk, a read-only folder).
bool writeProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& winFile, QString* why = nullptr);
// Sets several keys of one section in one write of the file, in the order given: all of them,
// or none when one is refused or the file cannot be written. What belongs together (a
// calibration's offsets and factors) is never found in part.
bool writeProfileStrings(const QString& section, const QList<QPair<QString, QString>>& values, const QString& winFile,
                         QString* why = nullptr);

// The same on a host path, for tools and for the platform's own settings.
QString readProfileStringHost(const QString& section, const QString& key,
                              const QString& defaultValue, int bufferSize, const QString& hostFile);
bool writeProfileStringHost(const QString& section, const QString& key, const QString& value,
                            const QString& hostFile);
bool writeProfileStringsHost(const QString& section, const QList<QPair<QString, QString>>& values,
                             const QString& hostFile, QString* why = nullptr);

} // namespace pel
