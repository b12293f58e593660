#pragma once
// What the exercise player asks of the lesson menu: the sweep that unloads a hidden left-over
// player still holding a built screen. The menu window implements it; the player finds it
// in the window registry as "frmMenu".
namespace pel {

class MenuJogador {
public:
    virtual ~MenuJogador() = default;
    // Starts the menu's sweep of a left-over player (tmrUnloadFrm(0)).
    virtual void IniciaDescargaExercicios() = 0;
};

} // namespace pel
