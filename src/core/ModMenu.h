#pragma once
// The state of the lesson menu that other windows read and write: the current position
// (lesson, section, their names, the highlighted item of each column), the menu item table,
// the book's practice-test row, what the menu's load learnt of the book, and the values the
// menu leaves for the windows it opens. The menu window keeps them up to date.
#include "database/Database.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

namespace pel {

class DORVMediaControl;

// One row of the menu item table.
struct ItemMenu {
    QString texto;      // the caption as placed (before any line break is put in)
    QString coluna;     // "01", "02" or "03"
    QString posicao;    // the slot in its column, two digits
    QString licaoSecao; // lesson "/" section of a test item; empty otherwise
};

struct ModMenu {
    // Slots of the three columns.
    static constexpr int kSlotsColuna01 = 26;
    static constexpr int kSlotsColuna02 = 9;
    static constexpr int kSlotsColuna03 = 12;
    // Rows 1 to this many; row 0 is never used. Every slot of the three columns, plus the empty
    // row between column 2 and column 3.
    static constexpr int kLinhasItensMenu = kSlotsColuna01 + kSlotsColuna02 + 1 + kSlotsColuna03;

    ModMenu() : vetItensMenu(kLinhasItensMenu + 1) {}

    QString NomeSecaoAtual; // name of the current section, as the menu shows it
    QString TipoSecaoAtual; // its kind ("EX", "PT", "IP", ...)
    // The message database's MenuPT, left by a seek on the book (strObra, strLivro):
    // NoMatch tells a book without practice tests, Plural picks the plural wording.
    std::unique_ptr<db::Recordset> rsMenuPT;

    // The current position.
    qint16 CodLicaoAtual = 0;
    qint16 CodSecaoAtual = 0;
    QString NomeLicaoAtual;
    // The list the current choice came from: "Licoes", "Secoes", "Situações", "CLoze", "Print",
    // "Videos", "SSB".
    QString MenuAtual;
    // Highlighted slot of each column, two digits ("01" at start; column 2 empty while nothing
    // is chosen there). They are glued into the movie's target names.
    QString strPosicao01Clicada = QStringLiteral("01");
    QString strPosicao02Clicada;
    QString strPosicao03Clicada = QStringLiteral("01");
    QString strLicaoSecaoPTPL;   // lesson "/" section of the clicked test item
    QString strTexto;            // caption of the item being built or clicked, without line breaks
    qint16 intNumeroItem = 0;    // number that ends the last chosen caption, or a test item's lesson
    QStringList varSplit;        // the "/"-separated parts of a test item's lesson and section or Tag
    QString TipoSituacaoAtual;   // "PL" after a practice test of column 1 was chosen, "" after a lesson
    qint16 intColuna = 0;        // the column being filled
    qint16 intPosicao01 = 0;     // first free row of vetItensMenu after column 1
    qint16 intPosicao03 = 0;     // next slot of column 3; 0 while column 3 is empty or closed
    qint32 IndexLicaoAtual = 0;
    qint32 IndexSecaoAtual = 0;
    qint32 CodPaginaAtual = 0;
    QTime dteTempoGasto{0, 0};   // time spent in the timed test being worked on
    bool MaisDeUmaSit = false;   // the chosen lesson has several situations
    bool MaisDeUmVideo = false;  // the chosen lesson has several videos
    bool SecaoAtualePL = false;  // the current section is a listening test ("PL" or "PM")
    QString strSecaoAudioMenu;   // Tag of the chosen column-2 item

    // The menu item table, rows 1 to kLinhasItensMenu.
    QList<ItemMenu> vetItensMenu;

    // What the menu's load learnt and bound.
    QPointer<DORVMediaControl> objMediaControl; // the shared player; unset without a sound device
    bool blnLivroTemAudio = false;              // some content row of the book names a sound
    bool blnLivroTemFI = false;                 // the book has an "FI" section
    bool blnTemSinalMascara = false;            // the lesson database's Exercicios has SinalMascara

    // What the column clicks leave for the section opening and for the audio-section, video and
    // word-list windows.
    qint16 intLicaoMenu = 0;
    qint16 intSecaoMenu = 0;
    qint16 intLicaoSecaoAudio = 0;
    qint16 intCodSecaoAudio = 0;
    QString strTipoSecaoAudio;
    QString strArquivoSomSecao;
    qint16 intCodSecaoAudioMenu = 0; // the last audio section listed in column 3
    qint16 intPrimeiroVideo = 0;     // first and last video listed in column 3
    qint16 intUltimoVideo = 0;
    qint16 intOcorrenciaVideo = 0;   // the video to show
    qint16 intTelaPalavras = 0;     // the word screen shown
    qint16 intCodSecaoPalavras = 0; // the word section shown, with its kind
    QString strTipoSecaoPalavras;
    std::unique_ptr<db::Recordset> rsVideo;
    std::unique_ptr<db::Recordset> rsPalavras;
    // Set by the player and printing while the menu is refreshed on their way back or out:
    // the column-3 builder then keeps the items' looks.
    bool blnVoltouDoExercicio = false;
    bool blnImpressaoDoExercicio = false;
};

} // namespace pel
