// What the exercise player serves to its items, its canvases and the correction through their
// host interfaces.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"
#include "core/App.h"
#include "printing/GravarObjetosImp.h"

namespace pel {

using namespace linhas;

// ---------------------------------------------------------------- host services

QString frmExercicios::strFormAtivo() const
{
    return app_.geral.strFormAtivo;
}
OleColor frmExercicios::screenForeColor() const
{
    // The window's own text colour, not the grey of its disabled look: items are cleared while the
    // window is disabled (a section restarted in place, a test redone from the board).
    return fromQColor(palette().color(QPalette::Active, QPalette::WindowText));
}
void frmExercicios::setNavegacaoAtiva(bool running)
{
    estadoCorrecao.blnNavegacaoAtiva = running;
}

bool frmExercicios::toolbarButtonEnabled(int index) const
{
    // The button's own state: the window is disabled for a while when the score board hands the
    // screen back, and that is no button's state.
    const FxLabel* b = ButtonBarraExercicios.at(index);
    return b && b->isEnabledTo(this);
}
void frmExercicios::clearTeclaCorrecao() {}
void frmExercicios::focusPlayerButton()
{
    focusPlayerCommand1();
}
QString frmExercicios::studentName() const
{
    const auto& rs = app_.bd.rsIdentificacaoAluno;
    return rs && temLinha(rs.get()) ? rs->text("NomeAluno") : QString();
}
int frmExercicios::recordedOptionNumber() const
{
    return 0;
}
void frmExercicios::focusPlayerCommand1()
{
    if (Command1->isEnabled() && isVisible())
        Command1->setFocus();
}
bool frmExercicios::TodasOpVisiveis() const
{
    for (int i = 1; i <= objetos.DragDropOrigem.UBound(); ++i)
        if (const auto* w = objetos.DragDropOrigem.at(i); w && !w->Visible())
            return false;
    return true;
}
qint16 frmExercicios::SpreadCapturado(const QString& nome, int indice) const
{
    return objetos.ScrollBox1[0]->SpreadCapturado(nome, qint16(indice));
}

void frmExercicios::setToolbarButtonEnabled(int button, bool enabled)
{
    if (FxLabel* b = ButtonBarraExercicios.at(button))
        b->setEnabled(enabled);
}

void frmExercicios::GravarObjetosImp(qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp)
{
    pel::GravarObjetosImp(app_, CodPagObj, NomeObjImp, IndiceObjImp);
}

} // namespace pel
