#pragma once
// The one state of an open section, shared by the lesson menu's opening (AbreTela), a resume,
// the clock of timed tests (Cronometro) and the exercise player. App holds it; each field has
// this one home.
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace pel {

struct AberturaSecao {
    // ---- What the opening decides before the player loads, and a resume hands over ----
    QString strTipoSecaoMenu;           // kind of the section being opened, as the opening and a resume leave it
    bool blnRetomandoAtividade = false; // a resume runs until the player has built the logged screen
    bool blnRetomarExercicio = false;   // the accepted activity is an exercise screen, opened by AbreTela
    qint16 intQuestaoRetomada = 0;      // the logged question
    bool blnEscolheuRefazErro = false;  // redo only the wrong exercises
    bool blnPrimeiraPassagem = false;   // a branching or "FI" section without a recorded answer yet
    bool blnSecaoHF = false;            // the section being opened is of kind "HF"
    QString MenuAtual;                  // written by a resume: "Licoes" or "Secoes"

    // ---- The clock of a timed test ----
    // The clock may be started or offered (set by AbreTela and the navigation into a new timed
    // section; Cronometro clears it when a new test's clock was not started).
    bool blnIniciarCronometro = false;
    bool blnTemTempoLimite = false;  // the section has a time limit
    bool blnCronometroAtivo = false; // the clock runs
    bool blnMsgTempoPT = false;      // the student was told the test time is used up
    QDateTime dteInicioTempo;        // when the clock was started
    // The test or menu name that the score board and printing put into their messages.
    QString strNomeSecaoSemNumero;

    // The menu's opening (AbreTela) runs: the player it has shown may still get the opening's
    // instruction or clock box, after the statement has been read.
    bool blnAbrindoSecao = false;

    // ---- While the section is open ----
    bool blnFechandoSecao = false; // the player's menu button is leaving the section
    // A function key or Enter of the player is being processed, or the player window is being
    // placed: the typed-answer events and the opening both read it.
    bool blnProcessandoTecla = false;
};

} // namespace pel
