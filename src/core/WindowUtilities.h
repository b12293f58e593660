#pragma once
// Window utilities shared by the screens: centring a window, confining the mouse pointer to
// the exercise window or its toolbar, and the beta label.
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace pel {

class App;

// What the pointer confinement asks of the exercise player, in twips from the player's top: where
// its toolbar's row begins, under the exercise area, and where its highest toolbar button begins
// (the column of buttons beside the exercise area belongs to the toolbar too). The player window
// implements it.
class AreaBarraExercicios {
public:
    virtual ~AreaBarraExercicios() = default;
    virtual int topoBarraExercicios() const = 0;
    virtual int topoBotoesBarra() const = 0;
};

// Centres the window on the screen; a size flag other than 0 first makes it 12000 by 9000
// twips.
void CentralizaForm(QWidget* janela, int tamanho);
// A window minimised shows the program's title on the task bar (letting it be drawn there); one
// restored shows no title and stands centred.
void TituloAoRedimensionar(App& app, QWidget* janela);
// The top-left corner, in twips, that centres a window of that size on a screen of that size.
QPoint PosicaoCentralizada(QSize janelaTwips, QSize telaTwips);

// Confines the pointer: to the exercise window ("FrmExercicios") above its toolbar, to the
// toolbar ("FrmBarraExercicios"), or to the rectangle given in pixels (any other name).
void LimitaCursor(int top, int left, int right, int bottom, const QString& area);
// Frees the pointer over the whole screen.
void LiberaCursor();

// Shows the window's label lblVersaoBeta when the program is a beta version.
void MostraVersaoBeta(QWidget* janela);

} // namespace pel
