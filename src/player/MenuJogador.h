#pragma once
// What the exercise player asks of the lesson menu: the sweep that unloads a hidden left-over
// player still holding a built screen, and its windows and items switched on again when the
// player gives the screen back. The menu window implements it; the player finds it in the
// window registry as "frmMenu".
namespace pel {

class MenuJogador {
public:
    virtual ~MenuJogador() = default;
    // Starts the menu's sweep of a left-over player (tmrUnloadFrm(0)).
    virtual void IniciaDescargaExercicios() = 0;
    // The menu window and its columns' items and buttons on (true) or off.
    virtual void HabilitaJanelasMenu(bool habilita) = 0;
    // Draws an item of a column (1 to 3) at a position plain or bold.
    virtual void FormataItem(int pintColuna, int pintPosicao, bool pblnNegrito) = 0;
};

} // namespace pel
