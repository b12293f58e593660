#pragma once
// What the menu's section opening (AbreTela) and the clock of timed tests (Cronometro) keep
// between their steps and hand to the player, and the places where routines of the player
// that are not in this build plug in.
#include "menu/frmMenu.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>

namespace pel {

class frmExercicios;

struct frmMenu::EstadoAbreTela {
    // The player window AbreTela loaded; null once it has gone.
    QPointer<frmExercicios> player;

    // The clock of a timed test may be started or offered (set by AbreTela and the navigation
    // into a new timed section; Cronometro clears it when a new test's clock was not started).
    bool blnIniciarCronometro = false;
    bool blnTemTempoLimite = false;   // the section has a time limit
    bool blnCronometroAtivo = false;  // the clock runs
    bool blnFechandoSecao = false;    // the player's menu button is leaving the section
    bool blnMsgTempoPT = false;       // the student was told the test time is used up
    bool blnSecaoHF = false;          // the section being opened is of kind "HF"
    QDateTime dteInicioTempo;         // when the clock was started
    // The test or menu name that the score board and printing put into their messages.
    QString strNomeSecaoSemNumero;

    // ---- Hand-over places ----
    // Routines the opening runs that belong to parts of the player not in this build: the
    // erase of a section's answers (the student Secoes recordset stands on the section's row),
    // the statement audio, the clock's display on the score board (CalculaTempoPT), the
    // first unfinished screen (sets the player's intTelaPendente) and the arrangement of
    // ordering and matching columns. Unset: nothing is done.
    std::function<void()> ApagaRespostasSecao;
    std::function<void(qint16 licao, qint16 secao, qint16 questao, const QString& tipo)> TocaAudioEnunciado;
    std::function<void()> CalculaTempoPT;
    std::function<void()> LocalizaTelaPendente;
    std::function<void()> OrganizaColunas;
};

} // namespace pel
