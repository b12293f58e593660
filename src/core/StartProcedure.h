#pragma once
// The start decisions of the student program: edition from the program's name,
// install folder, disc drive and message language from the edition's INI file,
// disc or local mode, and the start window's error handling. No windows here:
// the start window supplies them through StartHooks, tools supply their own.
#include <QString>
#include <QList>
#include <QStringList>
#include <functional>

namespace pel {

class App;

// One row of the edition table: which program names select it and where its setting lies.
struct Edition {
    QStringList programNames;
    QString iniFile;     // in the system folder
    QString installKey;  // install folder
    QString languageKey; // message language
    QString titlePrefix; // followed by the major version
};

inline constexpr auto kSecaoInstalacao = "InstalacaoVersao5";

// The edition of a program name (upper case, compared exactly), or nullptr for any other name.
const Edition* editionFor(const QString& strNomeExe);

QStringList LeParametros(const QString& commandLine);
// Splits the command line into vetParametros and sets the print-unlock switch when the
// first word is the unlock word (exact, case-sensitive).
void readCommandLine(App& app);
QString LeIdiomaMensagens(const App& app);
QString PrimeiroDriveCD();
QString GetSysDir();
bool FontesPequenas();
// The system drive's root followed by "KELU", created when missing; with a trailing backslash.
QString fallbackDataFolder();
// The information text of the screen test in a message language, empty for any other value.
QString smallFontsText(const QString& idioma);

struct StartStep {
    QString name;
    std::function<void()> run;
};

// What the start window's load needs from its surroundings.
class StartHooks {
public:
    virtual ~StartHooks() = default;
    virtual bool anotherCopyRunning() = 0;
    // Starts the installer found under the current folder; the caller then ends the program.
    virtual void startInstaller(const QString& winPath) = 0;
    // The start chain: screen test, loading bar, preparation, opening window, step by step.
    virtual QList<StartStep> startChain() = 0;
};

void LeCaminhoInstalacao(App& app, StartHooks& hooks);

// The start window's load with its error handler: errors 52, 68 and 76 (as a rule a
// drive that is empty or not ready) switch to local mode and run the start chain once
// more. Any other error, and any error in that second run, ends the program without a
// message.
void runStartWindowLoad(App& app, StartHooks& hooks);

// Makes the platform's current drive and folder the ones the host process started in,
// when that folder lies on a mapped drive (the original started in its own folder).
void adoptHostWorkingFolder();

} // namespace pel
