#pragma once
// What the exercise player asks of the lesson menu: the sweep that unloads a hidden left-over
// player still holding a built screen, its windows and items switched on again when the
// player gives the screen back, the progress icons and selection refreshed on the way back, and
// the chosen item moved along when the score board leads the player into the next section.
// The menu window implements it; the player finds it in the window registry as "frmMenu".
#include <QString>

namespace pel {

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
};

} // namespace pel
