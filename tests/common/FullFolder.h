#pragma once
// A folder that takes no more writes: a small tmpfs of its own mounted over it, then filled to
// its last byte or made read-only. Mounting needs the right to (root): usable() is false
// without it, and the test skips. What the folder held is hidden while the tmpfs lies over it.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace pel::test {

class FullFolder {
public:
    enum class Kind { Full, ReadOnly };

    explicit FullFolder(const QString& folder) : at_(QFile::encodeName(folder))
    {
        mounted_ = ::mount("tmpfs", at_.constData(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted_)
            error_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~FullFolder()
    {
        if (mounted_)
            ::umount2(at_.constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool usable() const { return mounted_; }
    QString error() const { return error_; }

    // From now on no write there succeeds: every byte taken, or the folder read-only.
    bool close(Kind kind)
    {
        if (kind == Kind::ReadOnly)
            return ::mount("tmpfs", at_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
        const int fd = ::open((at_ + "/.filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        static const char block[4096] = {};
        for (size_t size = sizeof block; size > 0; size /= 2)
            while (::write(fd, block, size) == ssize_t(size)) {
            }
        ::close(fd);
        return errno == ENOSPC;
    }

private:
    QByteArray at_;
    bool mounted_ = false;
    QString error_;
};

} // namespace pel::test
