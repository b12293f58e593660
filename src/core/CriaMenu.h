#pragma once
// The menu's reopening of the book's identification row, the message catalogues and
// the encouragement messages, run when the menu is built and after a restore.
namespace pel {

class App;

// Reopens rsIdentificacao (not in supervisor mode), the three catalogues in the current
// languages, reads strProjeto ("VELM" when the book has no Projeto column) and, outside
// supervisor mode, the encouragement messages and their count. A failure opening the
// catalogues goes to the caller; any later failure shows a plain box and ends the program.
void CriaMenu(App& app);

} // namespace pel
