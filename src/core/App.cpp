#include "core/App.h"

#include "base/Error.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Shutdown.h"
#include "widgets/PictureFile.h"

#include <QApplication>
#include <QFont>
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

App::App(AppSettings s) : settings(std::move(s))
{
    Q_ASSERT(!liveApp);
    liveApp = this;
    // The course's texts are set one glyph per letter at the letter's own advance, as the text
    // output the course was laid out for set them: the font's optional features (pair kerning,
    // ligatures) stay off where the script does not need them. Lines are as wide as the course's
    // boxes expect, a letter the correction colours is a glyph of its own, and laying text out
    // skips the shaper, most of its cost.
    // A tool that runs the start decisions without windows has no font to set.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QFont font = QApplication::font();
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        QApplication::setFont(font);
    }
    // The picture controls name their files as the rest of the program: through the drives.
    setFileLocator(&existingFile);
    // An ending closes the run's databases, so that the files are left complete and unlocked.
    addShutdownStep(QStringLiteral("databases"), [this] {
        for (const auto& database : {bd.dbAluno, bd.dbLivro, bd.dbMensagens}) {
            try {
                if (database)
                    database->Close();
            } catch (const Error&) {
                // The end goes on; the next open checks the file.
            }
        }
    });
}

App::~App()
{
    removeShutdownStep(QStringLiteral("databases"));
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
