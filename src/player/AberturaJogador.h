#pragma once
// What the lesson menu asks of the exercise player when it opens a section in it: the player
// built, loaded and put over the menu, taken down again when the opening fails, the clock of a
// timed test offered or started once the player is up, and a few readings of the open player.
// The menu needs nothing else of the player window.
#include <QString>

namespace pel {

class App;
class MenuJogador;
struct AberturaSecao;

// Loads the player on the current screen, puts it over the menu (the window implementing
// MenuJogador), hides the menu and starts the clock or the statement audio. False when the menu
// or the player went meanwhile.
bool AbreJogador(App& app, AberturaSecao& abertura, MenuJogador& menu, bool blnTocaEnunciado);
// Unloads the player, if one is open.
void DescarregaJogador(App& app);
// The clock of a timed test once the player is up: offered, started, or carried on from the time
// already spent (the menu's Cronometro). Does nothing without an open player.
void Cronometro(App& app, MenuJogador& menu);

// The first screen of the section the open player works on; 0 without one.
int primeiraTelaJogador(App& app);
// Whether the open player has an exercise with an answer still to be checked.
bool jogadorTemExercicioACorrigir(App& app);
// The active-window name (ModGeral::strFormAtivo) that says the player is in front.
QString formAtivoJogador();

// Test name T: the score board's and printing's name of a test section, quoted when the boxes
// speak another language than the book.
QString nomeTeste(App& app, const QString& tipo);

} // namespace pel
