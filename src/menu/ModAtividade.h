#pragma once
// The resume offer of the activity log (core/RegistroAtividade.h): the menu goes back to the
// last exercise screen, audio section or video worked in.
#include "core/RegistroAtividade.h"

#include <QString>

namespace pel {

class App;

// The resume offer, run by the identification step right after it has loaded the menu and
// before the menu shows: names the logged activity in system message 126 and, on Yes,
// positions the menu on it and makes ready or opens it again. An exercise screen sets
// blnRetomarExercicio (the caller opens it with the menu's AbreTela); an audio section opens
// its window at the first frame; a video shows the menu and plays it (modal). Leaves the
// answer in intRespostaMsg: 0 nothing was offered, 1 Yes, 2 No.
void RetomaAtividade(App& app);

// Puts the menu's three columns on the activity of a kind ("EX" for the current section,
// "ST", "CL", "PR", "LC", "VD", "VT", "VL"): opens the items on the way by their clicks and
// marks the last one. nomeSecao is the audio section's title, for "LC" only.
void PosicionaMenu(App& app, const QString& tipo, const QString& nomeSecao);

} // namespace pel
