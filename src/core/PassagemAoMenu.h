#pragma once
// The hand-over of a run from the start windows to the lesson menu, once the student's database
// is open. The start windows sit below the menu and cannot name it: the menu implements this, and
// App holds the implementation the composition root gives it.
namespace pel {

class App;

class PassagemAoMenu {
public:
    virtual ~PassagemAoMenu() = default;
    // Loads the menu, makes the resume offer while its columns are built, unloads the
    // identification box, then opens the resumed exercise screen or shows the menu for a
    // choice, and unloads the opening window. A menu that cannot load ends the program.
    virtual void EntregaAoMenu(App& app) = 0;
};

} // namespace pel
