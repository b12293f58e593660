// The results of practice tests: counted answer by answer, or by points with the section
// arithmetic. They write the board's test panel only while the board is the active screen;
// otherwise (the correction closing a test under the player) they only compute.
#include "scoreboard/ModSSB.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/frmSSB.h"

namespace pel {

// Gives the board when one exists and the active form's name is the board's own, and null
// otherwise. The methods below take null as the sign to compute without writing any label.
frmSSB* ModSSB::painelAtivo() const
{
    if (!janela || app.geral.strFormAtivo != frmSSB::formAtivo())
        return nullptr;
    return janela;
}

// Counts the student's rows one by one instead of weighing points; the argument is ignored, as the
// section comes from intSecaoAtual and strTipoSecaoAtual. With 10 answers in the book, 6 right and
// 1 wrong, 3 are left unanswered and the panel shows 4 wrong.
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
    // Without an active board the method ends here with intCorretasPT set; blnResultadoTeste and
    // the grade animation are left as they were.
    if (!painel)
        return;
    painel->TotalPT->setCaption(QString::number(total));
    painel->CorrectPT->setCaption(QString::number(certas));
    painel->lblPercCorretasPT->setCaption(TextoPercentualSSB(total, certas));
    painel->WrongPT->setCaption(QString::number(semResposta + erradas));
    blnResultadoTeste = true;
    ColocaAnimacaoSSB(total, certas);
}

// Works with points where CalculaResultadoPT counts answers. The section's recordsets are opened
// before CalculaPontosSecao, and the figures are then read by section code: 0 total, 1 right, 2
// wrong, 3 unanswered.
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
    // Written after the merge above, so that the wrong label includes the unanswered points: 2
    // wrong and 3 open show as 5 in a PT section, but as 2 in a PS one.
    if (painel) {
        painel->WrongPT->setCaption(TextoNumeroSSB(resultado(2, s)));
        painel->lblPercCorretasPT->setCaption(TextoPercentualSSB(resultado(0, s), resultado(1, s)));
    }
    // Cleared after the merge, or the same points would stand both as wrong and as open.
    vetResultadoPT[3][s] = 0;
}

// The test panel of the two editions scored on the board alone: every answer recorded counts,
// right only when it holds a content judged right.
void ModSSB::MostraResultadoPT()
{
    intCorretasPT = 0;
    LigacaoSSB& ligacao = app.ssb;
    if (!blnExerciciosFechados && ligacao.jogador) {
        ligacao.jogador->setMousePointer(11);
        doEvents();
    }
    // A closed row in the student's own database decides the branch: without one the test goes on
    // and the panel is made ready for it, with one the final result is counted and shown.
    const auto fechada = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND Fechado <> 0"),
        {intLicaoAtual, intSecaoAtual});
    frmSSB* painel = painelAtivo();
    const QString nome = app.bd.rsSecoes ? app.bd.rsSecoes->text(QStringLiteral("NomeSecao")) : QString();
    if (fechada->RecordCount() == 0) {
        if (painel)
            painel->HabilitaSSB();
        // Its yields may have seen the board go.
        painel = painelAtivo();
        if (painel) {
            painel->NomePTSSB->setCaption(nome);
            painel->TabelaPT->show();
            painel->TabelaPT->raise();
        }
        AbreRecordsetsRespostas();
        LocalizaTelaPendente();
    } else {
        AbreRespostasSecaoSemFiltro(intSecaoAtual, strTipoSecaoAtual);
        const int total = rsRespostasLivroSecao->RecordCount();
        int certas = 0, erradas = 0;
        db::Recordset& aluno = *rsRespostasAlunoSecao;
        if (aluno.RecordCount() > 0)
            for (aluno.MoveFirst(); !aluno.Eof(); aluno.MoveNext()) {
                // A null answer is wrong here whatever its CertoErrado says; the blank-key rule of
                // CalculaResultadoPT does not apply.
                const bool certa = !aluno.value(QStringLiteral("ConteudoResposta1")).isNull() &&
                                   aluno.boolValue(QStringLiteral("CertoErrado"));
                certa ? ++certas : ++erradas;
            }
        // The student's file may hold more rows than the book's list: 10 in the book with 8 right
        // and 3 wrong would give -1, which is held at 0.
        const int semResposta = std::max(0, total - certas - erradas);
        intCorretasPT = qint16(certas);
        const int s = intSecaoAtual;
        // The section code is used directly as an index, so a code outside the arrays skips the
        // stored figures while the labels are still filled.
        if (s >= 0 && s < int(vetResultadoPT[0].size())) {
            vetResultadoPT[0][s] = total;
            vetResultadoPT[1][s] = certas;
            vetResultadoPT[2][s] = erradas;
            vetResultadoPT[3][s] = semResposta;
            vetResultadoPT[4][s] = total;
        }
        blnResultadoTeste = true;
        ColocaAnimacaoSSB(total, certas);
        // ColocaAnimacaoSSB has run with wrong and unanswered still apart; now they are joined.
        // With 10 answers, 6 right and 1 wrong, column 2 goes from 1 to 4 and column 3 from 3 to
        // 0.
        if (s >= 0 && s < int(vetResultadoPT[0].size())) {
            vetResultadoPT[2][s] = semResposta + erradas;
            vetResultadoPT[3][s] = 0;
        }
        if (painel) {
            painel->TotalPT->setCaption(QString::number(total));
            painel->CorrectPT->setCaption(QString::number(certas));
            painel->WrongPT->setCaption(QString::number(semResposta + erradas));
            painel->lblPercCorretasPT->setCaption(TextoPercentualSSB(total, certas));
            painel->TabelaPT->show();
            painel->TabelaPT->raise();
            for (QWidget* w : std::initializer_list<QWidget*>{painel->PicTempoPT, painel->ImgTempoAluno,
                                                              painel->TotalTempoAluno})
                w->hide();
            painel->ImagemTabelaPT->setPicture(painel->figura(app.geral.PathImagemSistema,
                                                              app.geral.strIdiomaLivro + QStringLiteral("_PT.JPG")));
            painel->NomePTSSB->setCaption(nome);
            painel->PicImagemPT->show();
            if (!blnSemComentarioPT) {
                painel->Animacao->setCaption(TextoMensagem(app, intCodigoMsgAnimacao, CatalogoLivro));
                // The text of message 34 is set like the others but stays hidden.
                painel->Animacao->setVisible(intCodigoMsgAnimacao != 34);
            }
            painel->DesabilitaSSB();
            // Asked again after DesabilitaSSB, because the board may have stopped being the active
            // screen; the buttons are touched only if it still is.
            painel = painelAtivo();
        }
        if (painel) {
            painel->setBotaoHabilitado(4, false);
            painel->mostraDesabilitado(4);
            painel->setBotaoHabilitado(2, true);
        }
    }
    if (painel)
        painel->mostraSobreJogador();
}

} // namespace pel
