// The user's settings file as the README documents it.
#include "common/TempDir.h"
#include "core/App.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct SettingsFile {
    explicit SettingsFile(const QString& path) : saved_(qgetenv("PELMARIN_SETTINGS"))
    {
        qputenv("PELMARIN_SETTINGS", path.toLocal8Bit());
    }
    ~SettingsFile()
    {
        if (saved_.isNull())
            qunsetenv("PELMARIN_SETTINGS");
        else
            qputenv("PELMARIN_SETTINGS", saved_);
    }
    QByteArray saved_;
};

} // namespace

// The maintenance markers are Windows paths: written with single backslashes, as the README
// shows them, or with the doubled ones of an escaped spelling, both name the school's file.
TEST(AppSettings, MaintenanceMarkersReadAsWindowsPaths)
{
    test::TempDir tmp;
    tmp.write("c/REDE/AVISO.TXT", {});
    tmp.write("c/REDE/PARAR.TXT", {});
    DriveTable::instance().configure("C=" + tmp.file("c"));
    const struct {
        const char* name;
        QByteArray lines;
    } spellings[] = {
        {"single", "[Settings]\r\nMaintenanceWarningMarker=C:\\REDE\\AVISO.TXT\r\n"
                   "MaintenanceStopMarker = C:\\REDE\\PARAR.TXT\r\n"},
        {"doubled", "[Settings]\nMaintenanceWarningMarker=C:\\\\REDE\\\\AVISO.TXT\n"
                    "MaintenanceStopMarker=\"C:\\\\REDE\\\\PARAR.TXT\"\n"},
    };
    for (const auto& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        SettingsFile settings(tmp.write("pelmarin.conf", spelling.lines));
        const AppSettings s = AppSettings::load();
        EXPECT_EQ(s.maintenanceWarningMarker, QStringLiteral("C:\\REDE\\AVISO.TXT"));
        EXPECT_EQ(s.maintenanceStopMarker, QStringLiteral("C:\\REDE\\PARAR.TXT"));
        EXPECT_TRUE(fileExists(s.maintenanceWarningMarker));
        EXPECT_TRUE(fileExists(s.maintenanceStopMarker));
    }
    // Unset, they are not looked for.
    SettingsFile settings(tmp.write("pelmarin.conf", "[Settings]\nSupervisorName=X\n"));
    EXPECT_TRUE(AppSettings::load().maintenanceWarningMarker.isEmpty());
    DriveTable::instance().reload();
}
