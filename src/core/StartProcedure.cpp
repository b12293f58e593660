#include "core/StartProcedure.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/Languages.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Screen.h"
#include "platform/Shutdown.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace pel {
namespace {

const QList<Edition>& editions()
{
    static const QList<Edition> table = {
        {{"BREVANOS"}, "keluesc.ini", "Local", "Idioma", "KELU VAREDE - vs. "},
        {{"ALUNO", "PELMARIN"}, "kelu.ini", "Localc", "IdiomaInst", "KELU VELM - vs. "},
        {{"VELMESC"}, "velmesc.ini", "Local", "Idioma", "KELU VELM VAREDE - vs. "},
    };
    return table;
}

QString editionIniPath(const Edition& edition) { return GetSysDir() + "\\" + edition.iniFile; }

QString readEditionValue(const Edition* edition, const QString& key, int bufferSize)
{
    if (!edition)
        return {};
    return readProfileString(kSecaoInstalacao, key, QString(), bufferSize, editionIniPath(*edition));
}

// A drive text is a letter and a colon; anything else in "DriveCD" names no drive.
bool isDriveText(const QString& text)
{
    return text.size() == 2 && text[0].isLetter() && text[0].unicode() < 128 && text[1] == u':';
}

// The disc marker: "IDIOMA.QEV" in the drive's current folder (a disc's root).
bool discMarkerPresent(const QString& drive)
{
    if (!isDriveText(drive)) {
        qWarning().noquote() << "start: the disc drive" << drive << "is not a drive; local mode";
        return false;
    }
    return !Dir(drive + "IDIOMA.QEV").isEmpty();
}

bool isDriveNotReady(int number) { return number == 52 || number == 68 || number == 76; }

void runChain(StartHooks& hooks)
{
    for (const StartStep& step : hooks.startChain())
        step.run();
}

} // namespace

const Edition* editionFor(const QString& strNomeExe)
{
    for (const Edition& edition : editions())
        if (edition.programNames.contains(strNomeExe))
            return &edition;
    return nullptr;
}

QStringList LeParametros(const QString& commandLine)
{
    // Splitting an empty command line gives no element at all, as the old Split did.
    if (commandLine.isEmpty())
        return {};
    return commandLine.split(u' ', Qt::KeepEmptyParts);
}

void readCommandLine(App& app)
{
    ModGeral& g = app.geral;
    g.vetParametros = LeParametros(app.settings.commandLine);
    if (!g.vetParametros.isEmpty() && g.vetParametros.first() == app.settings.printUnlockWord)
        g.blnImprimeSemRestricao = true;
}

QString LeIdiomaMensagens(const App& app)
{
    const Edition* edition = editionFor(app.geral.strNomeExe);
    return edition ? readEditionValue(edition, edition->languageKey, 255) : QString();
}

QString PrimeiroDriveCD()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (driveType(QString(QChar(letter)) + ":\\") == DriveCdRom)
            return QString(QChar(letter));
    return {};
}

QString GetSysDir() { return systemFolder(); }

bool FontesPequenas() { return screenLogicalDpiX() == 96; }

QString fallbackDataFolder()
{
    const QString folder = GetSysDir().left(3) + "KELU";
    if (!folderExists(folder))
        makeFolder(folder);
    return folder + "\\";
}

QString smallFontsText(const QString& idioma)
{
    // What the student sets on this system: the program's logical dots per inch, which the
    // desktop's text scaling also changes.
    return textIn(idioma,
                  "Altere a configuração de ''QT_FONT_DPI'' do seu ambiente para ''96'' (escala do texto em 100%) "
                  "e execute o KELU novamente.",
                  "Change the ''QT_FONT_DPI'' configuration of your environment to ''96'' (text scaling at 100%) and "
                  "run KELU again.",
                  "Altera la configuración de ''QT_FONT_DPI'' de tu entorno para ''96'' (escala del texto al 100%) y "
                  "ejecuta el KELU nuevamente.");
}

void LeCaminhoInstalacao(App& app, StartHooks& hooks)
{
    ModGeral& g = app.geral;
    const Edition* edition = editionFor(g.strNomeExe);
    QString value = edition ? readEditionValue(edition, edition->installKey, 255) : QString();
    if (!value.isEmpty()) {
        value = value.left(value.indexOf(QChar(0)) < 0 ? value.size() : value.indexOf(QChar(0)));
        if (value.endsWith(u'\\'))
            value.chop(1);
        g.PathInstalacao = value;
        g.PathDados = value + "\\DADOS\\";
        try {
            if (!folderExists(value))
                qWarning().noquote() << "start: the install folder" << value << "does not exist";
        } catch (const Error& e) {
            qWarning().noquote() << "start: the install folder" << value << "cannot be reached:" << e.text();
        }
        return;
    }
    // The current folder's text followed at once by the installer's name: it names the
    // installer when the program runs from a drive's root, such as the disc.
    const QString installer = currentFolder() + "Setup\\Setup.exe";
    if (fileExists(installer)) {
        hooks.startInstaller(installer);
        endProgram();
    }
    g.PathInstalacao.clear();
    g.PathDados.clear();
}

void runStartWindowLoad(App& app, StartHooks& hooks)
{
    ModGeral& g = app.geral;
    try {
        // The program's name first: a copy that cannot start says why in its edition's language.
        g.strNomeExe = (app.settings.programName.isEmpty()
                            ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                            : app.settings.programName)
                           .toUpper();
        if (hooks.anotherCopyRunning())
            endProgram();
        g.blnModoCD = true;
        LeCaminhoInstalacao(app, hooks);

        const Edition* edition = editionFor(g.strNomeExe);
        const QString driveCD = readEditionValue(edition, "DriveCD", 10).left(2);
        if (edition)
            g.strTituloJanela = edition->titlePrefix + QString::number(PELMARIN_VERSION_MAJOR);

        if (!driveCD.isEmpty()) {
            g.PathConteudo = driveCD;
            if (discMarkerPresent(g.PathConteudo)) {
                changeDrive(g.PathConteudo);
            } else {
                g.blnModoCD = false;
                if (g.PathDados.isEmpty())
                    g.PathDados = fallbackDataFolder();
            }
        } else {
            g.PathConteudo = PrimeiroDriveCD() + ":";
            if (discMarkerPresent(g.PathConteudo)) {
                changeDrive(g.PathConteudo);
            } else {
                g.blnModoCD = false;
                g.PathDados = fallbackDataFolder();
            }
        }
        runChain(hooks);
    } catch (const Error& e) {
        if (!isDriveNotReady(e.number())) {
            qWarning().noquote() << "start: error" << e.number() << "(" + e.text() + "); the program ends";
            endProgram();
        }
        qWarning().noquote() << "start: error" << e.number() << "(" + e.text() + "); going on in local mode";
        // The handler is busy now: an error in the second run cannot come back to it, and
        // going on past a step that failed would open the windows on a half-made start.
        try {
            g.blnModoCD = false;
            if (g.PathDados.isEmpty())
                g.PathDados = fallbackDataFolder();
            runChain(hooks);
        } catch (const Error& again) {
            qWarning().noquote() << "start: error" << again.number() << "(" + again.text()
                                 << "); the program ends";
            endProgram();
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "start: unexpected failure (" << e.what() << "); the program ends";
        endProgram();
    }
}

void adoptHostWorkingFolder()
{
    // The process knows its folder only by its real path, while a drive may be mapped through
    // a symbolic link (a course under a linked home or work folder): compare real paths too.
    const QString real = QDir::current().canonicalPath();
    const QString cwd = real.isEmpty() ? QDir::currentPath() : real;
    for (const DriveMapping& drive : DriveTable::instance().drives()) {
        for (const QString& root : {QDir(drive.hostRoot).absolutePath(), QDir(drive.hostRoot).canonicalPath()}) {
            if (root.isEmpty())
                continue;
            const QString prefix = root.endsWith(u'/') ? root : root + u'/';
            if (cwd != root && !cwd.startsWith(prefix))
                continue;
            const QString drv = QString(drive.letter) + ":";
            QString rest = cwd == root ? QString() : cwd.mid(prefix.size() - 1);
            rest.replace(u'/', u'\\');
            try {
                changeDrive(drv);
                changeFolder(drv + (rest.isEmpty() ? QStringLiteral("\\") : rest));
            } catch (const Error& e) {
                qWarning().noquote() << "start: cannot use" << cwd << "as the current folder:" << e.text();
            }
            return;
        }
    }
}

} // namespace pel
