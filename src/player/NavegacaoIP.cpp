// The road of a branching section ("IP") on the exercise player (its rows are read in
// scoreboard/CaminhoIP.h): each student walks a path of their own. Where a step on that path
// goes (the question branched to, its screen, whether it is only to be looked at, or the path's
// end) is the section's decision (PassosSecao.h); the screen built there, the toolbar and the
// path's end (the score board, then the next section) live here.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/MenuJogador.h"
#include "scoreboard/CaminhoIP.h"
#include "scoreboard/ModSSB.h"

#include <optional>

namespace pel {

using linhas::busca;
using linhas::chave;
using linhas::temLinhas;

namespace {

const QString kVolta = QStringLiteral("volta");

} // namespace

using namespace caminhoip;

// ---------------------------------------------------------------- the jump

bool frmExercicios::GoToTelaDesvio(const PassoIP& passo)
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    const qint16 telaAnterior = bd.intTelaAtual;
    const bool volta = passos.CameFrom() == kVolta;

    if (passo.mudouQuestao)
        passos.setMudouQuestao(true);
    if (passo.tipo == PassoIP::Tela) {
        reconstroiTela(telaAnterior);
        if (!vivo)
            return false;
        ContaRespostas();
        return true;
    }
    if (passo.questao != 0) {
        // A path that names a question the section does not have, or one without a screen:
        // the road ends here as it ends on no path.
        qWarning("branching section: the path names question %d, which has no screen", int(passo.questao));
        estadoCorrecao.QuestaoDesvio = 0;
    }

    // The path has ended: first the score board, then, from its next-section command, the
    // next section of the lesson.
    if (!AvancaSSB) {
        chegadaFimSecao(SituacaoFim::S4);
        if (vivo)
            passos.fimNavegacao();
        return false;
    }
    const QVariantList antiga = chave(*bd.rsSecoes, 3);
    if (auto* menu = menuJogador())
        menu->AtualizaIconeSecao(antiga[0].toInt(), antiga[1].toInt());
    doEvents();
    if (!vivo || !novaSecaoCorrente(SituacaoFim::S4))
        return false;
    telas.setBlnModoVisualizacao(passos.fimDoCaminho());
    ContaRespostas();
    ColocaPercent(0, 0);
    if (passos.telaDaQuestaoIP(volta) == 0) {
        setMousePointer(1);
        passos.fimNavegacao();
        return false;
    }
    reconstroiTela(telaAnterior);
    return !vivo.isNull();
}

// ---------------------------------------------------------------- the forward step

void frmExercicios::AvancaPaginaIP()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);
    struct EmPassoIP {
        QPointer<frmExercicios> w;
        ~EmPassoIP()
        {
            if (w)
                w->passos.setPassoIP(false);
        }
    } emPasso{vivo};
    passos.setPassoIP(true);

    QList<qint16>& ip = estadoCorrecao.vetQuestoesIP;
    if (ip.isEmpty())
        ip = {0};
    const auto acrescenta = [&ip](qint16 q) {
        if (q != 0 && !ip.mid(1).contains(q))
            ip << q;
    };

    // Working out the branch.
    const PassoIP passoIP = passos.passoAvancoIP(estadoCorrecao.QuestaoDesvio);
    qint16& desvio = estadoCorrecao.QuestaoDesvio;
    acrescenta(passoIP.passada);
    desvio = passoIP.questao;
    if (passoIP.visualizacao)
        telas.setBlnModoVisualizacao(*passoIP.visualizacao);
    estadoCorrecao.QuestaoDesvioErroDD = 0;
    const bool reconstruida = GoToTelaDesvio(passoIP);
    if (!vivo)
        return;
    passos.setCameFrom(QString());
    AvancaSSB = false;
    if (!reconstruida) {
        // The score board took the screen over, or the lesson ended: the screen stays.
        passos.fimNavegacao();
        return;
    }

    // Refreshing the toolbar and the state of the screen reached.
    passos.retomaNavegacao();
    const QVariantList nova = chave(*bd.rsQuestoes, 4);
    const qint16 questaoNova = qint16(nova[3].toInt());
    busca(*bd.rsQuestoesPreenchemObjetos, "Index4", nova + QVariantList{bd.intTelaAtual});
    const bool telaSoQuestao = BuscaPreenchemObjetos(app_, nova[0].toInt(), nova[1].toInt(), nova[2].toString(),
                                                     questaoNova, bd.intTelaAtual);
    EnableButtons();
    setToolbarButtonEnabled(3, false);
    if (telaSoQuestao) {
        if (g.strIdiomaLivro == u"ESP") {
            setToolbarButtonEnabled(21, false);
            setToolbarButtonEnabled(22, false);
        }
        setToolbarButtonEnabled(2, false);
        acrescenta(questaoNova);
        // The branch of an information screen is its first option's path.
        if (busca(*bd.rsOpcoes, "Index3", nova))
            desvio = numeroCaminho(bd.rsOpcoes->value(QStringLiteral("Caminho")));
    } else {
        if (nova[2].toString() == u"IP")
            acrescenta(questaoNova);
        setToolbarButtonEnabled(2, EnableEraser());
        db::Recordset& aluno = *bd.rsSecoesAluno;
        const bool temLinha = busca(aluno, "PrimaryKey", chave(*bd.rsSecoes, 3));
        if (temLinha && aluno.boolValue(QStringLiteral("Fechado"))) {
            setToolbarButtonEnabled(10, false);
            if (g.strIdiomaLivro == u"ESP") {
                setToolbarButtonEnabled(21, false);
                setToolbarButtonEnabled(22, false);
            }
        }
        if (bd.rsSecoes->text(QStringLiteral("TipoSecao")) != u"IP")
            telas.setBlnModoVisualizacao(false);
        else if (!temLinha)
            telas.setBlnModoVisualizacao(true);
    }
    setToolbarButtonEnabled(1, bd.intTelaAtual != telas.intPrimeiraTela() && EnablePrevious());
    setToolbarButtonEnabled(4, VerifyAnswers());
    setMousePointer(1);
    AtualizaBarraExercicios();
    app_.menu.CodLicaoAtual = qint16(nova[0].toInt());
    app_.menu.CodSecaoAtual = qint16(nova[1].toInt());
    app_.menu.TipoSecaoAtual = nova[2].toString();
    // An information screen plays its statement whatever the view mode: the timer's handler
    // decides.
    if (telaSoQuestao && !telas.TelaCompleta(bd.intTelaAtual)) {
        audio_->tmrSomEnunciado.setInterval(10);
        audio_->tmrSomEnunciado.setEnabled(true);
    }
    passos.fimNavegacao();
}

// ---------------------------------------------------------------- the back step

bool frmExercicios::VoltaPaginaIP()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);
    passos.retomaNavegacao();
    passos.setCameFrom(kVolta);
    const PassoIP passoIP = passos.passoVoltaIP();
    qint16& desvio = estadoCorrecao.QuestaoDesvio;
    desvio = passoIP.questao;
    if (passoIP.tipo == PassoIP::Nenhum) {
        // Nothing leads here: going back never leaves the section nor opens the score board.
        passos.setCameFrom(QString());
        passos.fimNavegacao();
        return false;
    }
    telas.setBlnModoVisualizacao(*passoIP.visualizacao);
    const bool reconstruida = GoToTelaDesvio(passoIP);
    if (!vivo)
        return false;
    passos.setCameFrom(QString());
    if (!reconstruida) {
        passos.fimNavegacao();
        return false;
    }
    passos.retomaNavegacao();
    PosicionaExercicio(QStringLiteral("Volta"));
    const QVariantList nova = chave(*bd.rsQuestoes, 4);
    busca(*bd.rsQuestoesPreenchemObjetos, "Index4", nova + QVariantList{bd.intTelaAtual});
    const bool soQuestao = BuscaPreenchemObjetos(app_, nova[0].toInt(), nova[1].toInt(), nova[2].toString(),
                                                 nova[3].toInt(), bd.intTelaAtual);
    EnableButtons();
    setToolbarButtonEnabled(2, false);
    if (soQuestao) {
        setToolbarButtonEnabled(8, false);
        if (g.strIdiomaLivro == u"ESP") {
            setToolbarButtonEnabled(21, false);
            setToolbarButtonEnabled(22, false);
        }
        // The next step forward follows the information screen's first option.
        if (busca(*bd.rsOpcoes, "Index3", nova))
            desvio = numeroCaminho(bd.rsOpcoes->value(QStringLiteral("Caminho")));
    } else {
        setToolbarButtonEnabled(3, false);
        db::Recordset& aluno = *bd.rsSecoesAluno;
        const bool fechado = busca(aluno, "PrimaryKey", chave(*bd.rsSecoes, 3)) &&
                             aluno.boolValue(QStringLiteral("Fechado"));
        if (g.strIdiomaLivro == u"ESP") {
            setToolbarButtonEnabled(21, !fechado);
            setToolbarButtonEnabled(22, !fechado);
        }
    }
    if (bd.intTelaAtual == telas.intPrimeiraTela())
        setToolbarButtonEnabled(1, false);
    AtualizaBarraExercicios();
    setMousePointer(1);
    passos.fimNavegacao();
    return true;
}

// ---------------------------------------------------------------- entering a test by a branch

// A test section entered along a branch: an open test asks for its time limit, or names itself
// (message 78); a closed one says nothing.
void frmExercicios::EntraTesteIP()
{
    ModBD& bd = app_.bd;
    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const QString tipo = secao[2].toString();
    const auto fechadas = bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND Fechado = ?"),
        secao + QVariantList{true});
    if (temLinhas(*fechadas))
        return;
    abertura_.strNomeSecaoSemNumero = tipo == u"PT" || tipo == u"PS"
                                          ? TextoMensagem(app_, 72, CatalogoLivro)
                                          : TiraDigitos(bd.rsSecoes->text(QStringLiteral("NomeSecao")));
    if (temTempoLimite()) {
        perguntaTempoLimite();
        return;
    }
    abertura_.blnCronometroAtivo = false;
    relogio.setTimerPTEnabled(false); // an earlier test's ticks end with its clock
    estadoCorrecao.objControleAtual = nullptr;
    QString texto = TextoMensagem(app_, 78, CatalogoLivro);
    texto.replace(QLatin1Char('@'), abertura_.strNomeSecaoSemNumero);
    MostraMensagem(texto, 1, 10, CatalogoLivro, true);
}

} // namespace pel
