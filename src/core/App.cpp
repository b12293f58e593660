#include "core/App.h"

#include "platform/Profile.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

namespace pel {
AppSettings AppSettings::load()
{
    AppSettings s;
    QString file = qEnvironmentVariable("PELMARIN_SETTINGS");
    if (file.isEmpty())
        file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/pelmarin/pelmarin.conf";
    QSettings stored(file, QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("Settings"));
    s.printUnlockWord = stored.value(QStringLiteral("PrintUnlockWord"), s.printUnlockWord).toString();
    s.lessonDatabasePassword =
        stored.value(QStringLiteral("LessonDatabasePassword"), s.lessonDatabasePassword).toString();
    s.studentDatabasePassword =
        stored.value(QStringLiteral("StudentDatabasePassword"), s.studentDatabasePassword).toString();
    s.supervisorName = stored.value(QStringLiteral("SupervisorName"), s.supervisorName).toString();
    // The markers are Windows paths, written as a Windows user writes them: QSettings would take
    // each single backslash for an escape, so they are read as the line stands. The doubled
    // backslashes of an escaped spelling count as one.
    const auto windowsPath = [&file](const char* key) {
        return readProfileStringHost(QStringLiteral("Settings"), QString::fromLatin1(key), QString(), 1024, file)
            .replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    };
    s.maintenanceWarningMarker = windowsPath("MaintenanceWarningMarker");
    s.maintenanceStopMarker = windowsPath("MaintenanceStopMarker");
    return s;
}

} // namespace pel
