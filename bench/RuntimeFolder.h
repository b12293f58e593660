#pragma once
// A runtime folder of the benchmark process's own, made before anything of the program runs: the
// program's single-copy lock lives there, and a copy of the program running elsewhere on the
// machine must not stop a benchmark's session. Children the process starts share it.
#include <QFile>
#include <QTemporaryDir>

namespace pel::bench {

inline void runtimeProprio()
{
    static QTemporaryDir pasta;
    if (!pasta.isValid())
        return;
    QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", pasta.path().toLocal8Bit());
}

} // namespace pel::bench
