#pragma once
// The print window opened over the menu on the section the player shows, by the toolbar's print
// command and by the score board's print: the player it replaces goes.
#include <functional>

class QWidget;

namespace pel {

class App;
class MenuJogador;

// At the menu's place (a workbook printed from the board stays centred), with the section's rows
// chosen and the menu's icons of them refreshed; the player (jogador) is closed to input while
// the print window comes up, then unloaded (descarrega), and the menu hidden under the print
// window. Nothing happens without a menu or a section.
void MostraImpressaoSecao(App& app, MenuJogador* menu, QWidget& jogador, const std::function<void()>& descarrega,
                          bool doPlacar = false);

} // namespace pel
