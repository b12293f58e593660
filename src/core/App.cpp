#include "core/App.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

namespace pel {
namespace {
App* liveApp = nullptr;
}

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
    s.maintenanceWarningMarker = stored.value(QStringLiteral("MaintenanceWarningMarker")).toString();
    s.maintenanceStopMarker = stored.value(QStringLiteral("MaintenanceStopMarker")).toString();
    return s;
}

App::App(AppSettings s) : settings(std::move(s))
{
    Q_ASSERT(!liveApp);
    liveApp = this;
}

App::~App()
{
    if (liveApp == this)
        liveApp = nullptr;
}

App& App::current()
{
    Q_ASSERT(liveApp);
    return *liveApp;
}

bool App::exists() { return liveApp != nullptr; }

} // namespace pel
