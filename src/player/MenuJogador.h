#pragma once
// What the exercise player asks of the lesson menu: the sweep that unloads a hidden left-over
// player still holding a built screen, its windows and items switched on again when the
// player gives the screen back, the progress icons and selection refreshed on the way back, the
// chosen item moved along when the score board leads the player into the next section, the
// clock of a timed test started and the print window opened in the menu's place.
// The menu window implements it; the player finds it in the window registry as "frmMenu".
#include <QPoint>
#include <QString>

namespace pel {

class frmImpressao;

class MenuJogador {
public:
    virtual ~MenuJogador() = default;
    // Starts the menu's sweep of a left-over player (tmrUnloadFrm(0)).
    virtual void IniciaDescargaExercicios() = 0;
    // The menu window and its columns' items and buttons on (true) or off.
    virtual void HabilitaJanelasMenu(bool habilita) = 0;
    // The progress icons of a section and of a lesson drawn again from the student's rows.
    virtual void AtualizaIconeSecao(int pintCodLicao, int pintCodSecao) = 0;
    virtual void AtualizaIconeLicao(int pintCodLicao) = 0;
    // The two-digit slot of a section's item in column 3 ("01" when column 3 does not list it),
    // and whether it lists it.
    virtual QString PegaPosicaoSecao(int pintCodSecao) = 0;
    virtual bool SecaoNaTerceiraColuna(int pintCodSecao) const = 0;
    // A column's item drawn bold (chosen) or plain.
    virtual void FormataItem(int pintColuna, int pintPosicao, bool pblnNegrito) = 0;
    // The caption of a column's item as shown, its line breaks included; empty outside the column.
    virtual QString LegendaItem(int pintColuna, int pintPosicao) const = 0;
    // Columns 2 and 3 emptied, and the movie folded back to no column open.
    virtual void LimpaSubMenu() = 0;
    virtual void RecolheSegundaColuna() = 0;
    // The menu window's pointer: 0 default, 1 arrow, 11 hourglass.
    virtual void setMousePointerMenu(int pointer) = 0;
    // Puts the columns on the current exercise section ("EX"; nomeSecao names a test's or a
    // workbook's section) as the resume does, opening the items on the way.
    virtual void PosicionaMenu(const QString& tipo, const QString& nomeSecao) = 0;
    // Starts the clock of a timed test once the player is up.
    virtual void Cronometro() = 0;
    // The section column built again (pblnSoFI: the vocabulary section's items only).
    virtual void CriaSecoes(bool pblnSoFI) = 0;
    // The print window loaded over the menu (the menu's print button).
    virtual frmImpressao* AbreImpressao() = 0;
    // Where the menu window stands, for the print window to take its place.
    virtual QPoint posicaoJanela() const = 0;
    // The items of column 3 hidden (a practice test printed from the board).
    virtual void OcultaItensColuna03() = 0;
    // Hides the menu window.
    virtual void Hide() = 0;
};

} // namespace pel
