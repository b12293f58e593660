// The results of practice tests: counted answer by answer, or by points with the section
// arithmetic. They write the board's test panel only while the board is the active screen;
// otherwise (the correction closing a test under the player) they only compute.
#include "scoreboard/ModSSB.h"

#include "core/App.h"
#include "scoreboard/frmSSB.h"

namespace pel {

frmSSB* ModSSB::painelAtivo() const
{
    if (!janela || app.geral.strFormAtivo != frmSSB::formAtivo())
        return nullptr;
    return janela;
}

void ModSSB::CalculaResultadoPT(int)
{
    intCorretasPT = 0;
    AbreRespostasSecao(intSecaoAtual, strTipoSecaoAtual);
    const int total = rsRespostasLivroSecao->RecordCount();
    const bool cronometrado = strTipoSecaoAtual == u"PT" || strTipoSecaoAtual == u"PL";
    int certas = 0, erradas = 0;
    db::Recordset& aluno = *rsRespostasAlunoSecao;
    if (aluno.RecordCount() > 0) {
        for (aluno.MoveFirst(); !aluno.Eof(); aluno.MoveNext()) {
            bool certa = aluno.boolValue(QStringLiteral("CertoErrado"));
            // An item whose key says it stays empty is right when it was left empty.
            if (!certa && cronometrado && aluno.text(QStringLiteral("Gabarito")) == u"0" &&
                aluno.value(QStringLiteral("ConteudoResposta1")).isNull())
                certa = true;
            certa ? ++certas : ++erradas;
        }
    }
    intCorretasPT = qint16(certas);
    const int semResposta = total - certas - erradas;

    frmSSB* painel = painelAtivo();
    if (!painel)
        return;
    painel->TotalPT->setCaption(QString::number(total));
    painel->CorrectPT->setCaption(QString::number(certas));
    painel->lblPercCorretasPT->setCaption(TextoPercentualSSB(total, certas));
    painel->WrongPT->setCaption(QString::number(semResposta + erradas));
    blnResultadoTeste = true;
    ColocaAnimacaoSSB(total, certas);
}

void ModSSB::CalculaPercentualPT()
{
    AbreRespostasSecao(intSecaoAtual, strTipoSecaoAtual);
    blnResultadoTeste = true;
    CalculaPontosSecao(intSecaoAtual);
    const int s = intSecaoAtual;
    frmSSB* painel = painelAtivo();
    if (painel) {
        painel->TotalPT->setCaption(TextoNumeroSSB(resultado(0, s)));
        painel->CorrectPT->setCaption(TextoNumeroSSB(resultado(1, s)));
    }
    // In timed tests what is left unanswered is wrong.
    if (strTipoSecaoAtual != u"PS" && strTipoSecaoAtual != u"PM")
        vetResultadoPT[2][s] += vetResultadoPT[3][s];
    if (painel) {
        painel->WrongPT->setCaption(TextoNumeroSSB(resultado(2, s)));
        painel->lblPercCorretasPT->setCaption(TextoPercentualSSB(resultado(0, s), resultado(1, s)));
    }
    vetResultadoPT[3][s] = 0;
}

} // namespace pel
