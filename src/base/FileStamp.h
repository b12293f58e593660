#pragma once
// What tells that a host file changed: its size and its modification time to the nanosecond.
// Read from the file's own status, not a file-information object, whose times come converted to
// local time, asking for the time zone on every call.
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace pel {

struct FileStamp {
    qint64 size = -1; // -1: no regular file there
    qint64 modifiedNs = -1;

    static FileStamp of(const QString& hostPath)
    {
        struct stat info {};
        if (::stat(QFile::encodeName(hostPath).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            return {};
        return {qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    }
    bool isFile() const { return size >= 0; }
    bool operator==(const FileStamp&) const = default;
};

} // namespace pel
