#pragma once
// The one object that holds the student program's module state for a run.
// Tests create one afresh; App::current() is the live one. Every folder takes it, so it names the
// state of the folders above this one (printing, the score board) and the hand-over to the menu
// only by declaration: the composition root (app/App.cpp) makes them with App.
#include "core/AberturaSecao.h"
#include "core/FormRegistry.h"
#include "core/Help.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModGeral.h"
#include "core/ModMenu.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/PassagemAoMenu.h"
#include "core/RegistroAtividade.h"
#include "core/StudentDatabaseFormat.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace pel {

struct ModImpressao;
struct LigacaoSSB;

struct AppSettings {
    // The program's file name as the edition test sees it; empty means the real one.
    QString programName;
    // The command line after the program name, as one text (the old program saw it so).
    QString commandLine;
    // The word that lifts the print rule for test sections; a setting whose default
    // is the word the original recognised.
    QString printUnlockWord = QStringLiteral("Abrir_Tdxo_QWNR8");
    // The password the lesson databases are opened with.
    QString lessonDatabasePassword = QString::fromLatin1(kLessonDatabasePasswordDefault);
    // The password of the student databases, their template and the save files.
    QString studentDatabasePassword = QString::fromLatin1(kStudentDatabasePasswordDefault);
    // The name that, typed in the identification box, opens the supervisor's file choice.
    // Compared in upper case; never logged or shown.
    QString supervisorName = QStringLiteral("KOLBRANDEX");
    // The two maintenance markers of local installations (Windows paths on a share the
    // school configures); empty: not looked for. The first warns, the second stops.
    QString maintenanceWarningMarker;
    QString maintenanceStopMarker;

    // The settings of this user: pelmarin.conf in the user's configuration folder
    // (section [Settings]), or the file named by PELMARIN_SETTINGS; defaults where absent.
    static AppSettings load();
};

class App {
public:
    explicit App(AppSettings settings = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& current();
    static bool exists();

    AppSettings settings;
    ModGeral geral;
    ModBD bd;
    ModMsg msg;
    ModMensagem mensagem;
    ModMenu menu;
    ModAjuda ajuda;
    AberturaSecao abertura;  // the open section: the menu's opening, a resume, the clock and the player
    ModAtividade atividade;  // the activity log

private:
    std::unique_ptr<ModImpressao> impressao_;
    std::unique_ptr<LigacaoSSB> ssb_;

public:
    ModImpressao& impressao; // workbook printing
    LigacaoSSB& ssb;         // the score board's module and the player and menu it drives
    // The lesson menu's side of the start windows' hand-over.
    std::unique_ptr<PassagemAoMenu> passagemAoMenu;
    // Last, so that the windows still loaded go before the state they use.
    FormRegistry forms;
};

} // namespace pel
