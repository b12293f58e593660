// What the gap text's correction asks of the player: the answer is recorded through the player's
// correction object, the messages go through the real message box, and the marks are the Check1
// elements beside the gap lines. Its shared values it reaches itself in the correction's state.
#include "player/frmExercicios.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"

namespace pel {

QString frmExercicios::CameFrom() const { return passos.CameFrom(); }
void frmExercicios::setCameFrom(const QString& value) { passos.setCameFrom(value); }

void frmExercicios::WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                                  bool pblnAcertoParcial)
{
    // A window loaded over the score board has no correction object.
    if (!clsCorrecao)
        pel::raise(91);
    clsCorrecao->WriteDatabase(Correcao, OpcaoCorreta, ReplaceGab, false, pblnAcertoParcial);
}

void frmExercicios::ColocaCheck(bool pblnAcerto, int index, float maxPontos, float pontosObtidos,
                                bool pblnAcertoParcial)
{
    ColocaCheck(pblnAcerto, QStringLiteral("Check1"), index, maxPontos, pontosObtidos, pblnAcertoParcial);
}

void frmExercicios::setCheckVisible(int index, bool visible)
{
    if (ObjCheck* marca = objetos.Check1.at(index))
        marca->setVisible(visible);
}

void frmExercicios::setToolbarPictureEnabled(int picture, bool enabled)
{
    if (FxImage* figura = ImageButtonExercicios.at(picture))
        figura->setEnabled(enabled);
}

bool frmExercicios::temScrollBox() const
{
    return objetos.ScrollBox1.count() > 1;
}

void frmExercicios::RecarregaScrollDoCheck(int index)
{
    const qint16 caixa = objetos.ScrollBox1[0]->SpreadCapturado(QStringLiteral("Check1"), qint16(index));
    if (caixa == 0)
        return;
    if (pel::ScrollBox* s = objetos.ScrollBox1.at(caixa)) {
        s->LeConteudo(app_.bd.intTelaAtual);
        s->ReCaptureControls();
    }
}

void frmExercicios::MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal,
                                   const QString& rtf)
{
    pel::MostraMensagem(app_, texto, tipoCaixa, tamanhoFonte, catalogo, modal, rtf);
}

} // namespace pel
