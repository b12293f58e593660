#pragma once
// A small drive tree in a temporary folder, installed as the drive table:
//   C: fixed    KELU/DADOS/, KELU/readme.txt, WINDOWS/SYSTEM/ (por.qev, ingles.QEV, d3d8.dll)
//   D: CD-ROM   IDIOMA.QEV, Setup/Setup.exe, SOM/LIVRO/
//   E: CD-ROM   empty folder (no disc)
//   F: fixed    folder missing
#include "common/TempDir.h"
#include "base/Error.h"
#include "platform/Drives.h"

#include <gtest/gtest.h>

namespace pel::test {

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.write("c/KELU/readme.txt", "hello");
        tmp.mkdir("c/KELU/DADOS");
        tmp.write("c/WINDOWS/SYSTEM/por.qev", "");
        tmp.write("c/WINDOWS/SYSTEM/ingles.QEV", "");
        tmp.write("c/WINDOWS/SYSTEM/d3d8.dll", "x");
        tmp.write("d/IDIOMA.QEV", "");
        tmp.write("d/Setup/Setup.exe", "");
        tmp.mkdir("d/SOM/LIVRO");
        tmp.mkdir("e");
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom;E=%3:cdrom;F=%4")
                                             .arg(host("c"), host("d"), host("e"), host("f")));
    }

    // The host path under the temporary folder.
    QString host(const QString& relative) const { return tmp.file(relative); }

    TempDir tmp;
};

// Runs a statement and gives the old error number it threw, 0 when it threw none.
template <typename F>
int errorOf(F&& f)
{
    try {
        f();
    } catch (const pel::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace pel::test
