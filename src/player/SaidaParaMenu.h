#pragma once
// The exercise window's leave for the lesson menu, from the Menu command until the window is
// unloaded or the command ends without it: while one lives, the player is leaving (the correction
// leaves the next box alone, the statement's sounds stop queueing) and the window probe calls the
// window busy. Only its lifetime says so: a leave refused, ended by an error or cut short by the
// window's end leaves nothing behind.
#include "widgets/WindowProbe.h"

#include <QPointer>

namespace pel {

class frmExercicios;

class SaidaParaMenu {
public:
    explicit SaidaParaMenu(frmExercicios& jogador);
    ~SaidaParaMenu();
    SaidaParaMenu(const SaidaParaMenu&) = delete;
    SaidaParaMenu& operator=(const SaidaParaMenu&) = delete;

private:
    QPointer<frmExercicios> jogador_;
    BusyWindowNote ocupada_;
};

} // namespace pel
