// The forward step of the exercise player: where the walk goes is the section's decision
// (PassosSecao.h: from the last exercise the screen shows, in key order, to the next exercise on
// another screen, else to the first screen of the next question); here the step stops what runs,
// carries the decision out, takes the old screen down and builds the new one with its toolbar.
// The ends of a section are FimSecao.cpp's.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "base/TiposSecao.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/PrimeiraPassagem.h"
#include "player/ReconstrucaoPagina.h"
#include "scoreboard/ModSSB.h"

#include <algorithm>

namespace pel {

using linhas::busca;
using linhas::chave;
using linhas::temLinhas;

namespace {

const QString kAvanca = QStringLiteral("Avanca");

} // namespace

// ---------------------------------------------------------------- the step

void frmExercicios::AvancaPagina_Click()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModSSB& ssb = moduloSSB(app_);
    QPointer<frmExercicios> vivo(this);

    // 1 to 4: what runs stops; the score board up or a word list leave nothing to do.
    audio_->blnAudiosTextoTocando = false;
    estadoCorrecao.blnEnter = false;
    audio_->blnPausadoSlider = false;
    PassoPagina emCurso(passos);
    app_.forms.unload(QStringLiteral("frmPalavrasFI"));
    m.blnPalavrasFIAberta = false;
    if (g.blnSSBAtivo) {
        passos.fimNavegacao();
        return;
    }
    if (!ssb.blnProximaSecaoSSB && bd.intTelaAtual == telas.intUltimaTela())
        AvancaSSB = false;

    // 5: the scroll position of the question's object that carries the slider.
    guardaPosicaoScroll();

    // 6 to 12: the step's start.
    AvancaPagina->hide();
    VoltaPagina->hide();
    passos.setCameFrom(QStringLiteral("avanca"));
    if (bd.rsExerciciosPreenchemObjetos->Eof() && bd.rsRespostasPreenchemObjetos->Eof() &&
        bd.rsOpcoesPreenchemObjetos->Eof()) {
        doEvents();
        if (!vivo)
            return;
    }
    // The question cursor follows the exercise of the screen shown, whatever searches before left
    // the link cursors off their tables: a walk the student refused (No to leaving a test by the
    // board's next section) leaves it in the next section. An information screen leaves the
    // exercise cursor on the exercise of an earlier screen, which must not take the question
    // cursor back there.
    if (passos.telaMostraExercicio(bd.intTelaAtual) && naLinha(*bd.rsExercicios))
        busca(*bd.rsQuestoes, "PrimaryKey", chave(*bd.rsExercicios, 4));
    if (app_.mensagem.blnMensagemAberta)
        app_.forms.unload(QStringLiteral("frmMensagem"));
    salvaBotoes();
    if (bd.intTelaAtual != telas.intUltimaTela())
        DisableButtons();
    apagaCaixaEmEspera();
    doEvents();
    if (!vivo)
        return;
    telas.reiniciaLocalizadores(9999);
    const qint16 telaAnterior = bd.intTelaAtual;
    estadoCorrecao.Action.clear();
    passos.setMudouQuestao(false);
    setMousePointer(11);

    // 13: a branching section follows its own road.
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo == u"IP" || (tipo == u"OT" && ssb.blnProximaSecaoSSB && ultimaTelaSoQuestao())) {
        AvancaPaginaIP();
        return;
    }

    // 14 to 21: where the walk goes, carried out.
    passos.setCameFrom(QString());
    carregaPassoAvanco(passos.passoAvanco(), telaAnterior);
}

// The forward decision carried out: a section's end handed to the score board (and, from its
// next-section command, the step on into the next section), a section entered without a stop,
// the screen kept at a stop, or the screen reached built.
void frmExercicios::carregaPassoAvanco(PassoAvanco passo, qint16 telaAnterior)
{
    QPointer<frmExercicios> vivo(this);
    for (;;) {
        if (passo.mudouQuestao)
            passos.setMudouQuestao(true);
        switch (passo.tipo) {
        case PassoAvanco::FimSecao:
            if (!FimSecao(passo.situacao) || !vivo)
                return;
            passo = passos.aposFimSecao(passo);
            continue;
        case PassoAvanco::NovaSecao:
            tomaSecaoDaQuestao();
            passo = passos.segueQuestao();
            continue;
        case PassoAvanco::UltimaQuestao:
            // Past the book's last question: the screen stays, with nothing more to erase,
            // check or go on to.
            doEvents();
            if (!vivo)
                return;
            setMousePointer(1);
            EnableButtons();
            for (int b : {2, 3, 4})
                setToolbarButtonEnabled(b, false);
            passos.fimNavegacao();
            return;
        case PassoAvanco::SemLinha:
        case PassoAvanco::Nenhuma:
            paraAvanco();
            return;
        case PassoAvanco::Tela:
            reconstroiTela(telaAnterior);
            return;
        }
    }
}

// A stop keeps the screen.
void frmExercicios::paraAvanco()
{
    setMousePointer(1);
    passos.fimNavegacao();
}

// A screen without exercises leads into the next section without a stop: its row becomes current.
void frmExercicios::tomaSecaoDaQuestao()
{
    ModBD& bd = app_.bd;
    ModMenu& menu = app_.menu;
    const QVariantList secao = chave(*bd.rsQuestoes, 3);
    busca(*bd.rsSecoes, "PrimaryKey", secao);
    telas.setIntLicaoAtual(qint16(secao[0].toInt()));
    telas.setIntSecaoAtual(qint16(secao[1].toInt()));
    telas.setStrTipoSecaoAtual(secao[2].toString());
    menu.CodLicaoAtual = telas.intLicaoAtual();
    menu.CodSecaoAtual = telas.intSecaoAtual();
    const QString tipo = telas.strTipoSecaoAtual();
    if (bd.rsSecoes->boolValue(QStringLiteral("MenuLicao")) || tipo == u"PL" || tipo == u"PM") {
        menu.SecaoAtualePL = true;
        ++menu.IndexLicaoAtual;
    }
    passos.setMudouSecao(true);
    intLicaoTitulo = intSecaoTitulo = 0;
    estadoCorrecao.sngPontosCorretos = 0;
    if (tipo == u"PM" || tipo == u"PL" || tipo == u"WP")
        telas.setIntUltimaTela(telas.UltimaTelaSecao());
    telas.MapeiaTelasQuestoes(secao[0], secao[1], secao[2]);
    moduloSSB(app_).blnSecaoHF = tipo == u"HF";
    tomaPrimeiraPassagem(abertura_, tipo, busca(*bd.rsSecoesAluno, "PrimaryKey", secao));
    AvancaSSB = false;
    GoToSSB = false;
}

// Whether the section's last screen shows only its question's statement, text and picture.
bool frmExercicios::ultimaTelaSoQuestao()
{
    const auto links = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM QuestoesPreenchemObjetos WHERE CodTela = ?"
                       " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao"),
        {telas.intUltimaTela()});
    if (!temLinhas(*links))
        return false;
    const QVariantList q = chave(*links, 4);
    return BuscaPreenchemObjetos(app_, q[0].toInt(), q[1].toInt(), q[2].toString(), q[3].toInt(), telas.intUltimaTela());
}

// ---------------------------------------------------------------- toolbar states of the step

int frmExercicios::ultimoBotaoSalvo() const
{
    const int figuras = ImageButtonExercicios.count();
    return std::min(int(botoesSalvos_.size()) - 1, figuras - (app_.geral.strIdiomaLivro == u"ING" ? 3 : 1));
}

void frmExercicios::salvaBotoes()
{
    for (int i = 0; i <= ultimoBotaoSalvo(); ++i)
        botoesSalvos_[size_t(i)] = toolbarButtonEnabled(i);
}

void frmExercicios::restauraBotoes()
{
    for (int i = 0; i <= ultimoBotaoSalvo(); ++i)
        setToolbarButtonEnabled(i, botoesSalvos_[size_t(i)]);
}

// ---------------------------------------------------------------- the rebuild

void frmExercicios::desmontaTela(qint16 tela)
{
    ModBD& bd = app_.bd;
    bd.intTelaAtual = tela;
    const ConsultaObjetos anterior = consultaTodosObjetos(tela);
    AbreObjetos(anterior.sql, anterior.params);
    objetos.ScrollBox1[0]->SpreadReleaseControls(tela);
    descarregaTela(QStringLiteral("AvancaPagina"));
}

void frmExercicios::reconstroiTela(qint16 telaAnterior)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);

    // 1 and 2: the old screen goes.
    desmontaTela(telaAnterior);
    bd.intTelaAtual = telas.intTelaDestino();

    // 3: a new question brings its statement, text and picture from their own screen.
    if (passos.MudouQuestao()) {
        m.strPosicaoScroll.clear();
        reiniciaSliderQuestao();
        InitVar();
        telas.setNExerc(0);
        objetos.contadores().intQtdSombra = 0;
        bool porLink = false;
        const int telaQuestao = telaDoEnunciado(porLink);
        if (telaQuestao != 0) {
            abreEnunciado(telaQuestao);
            if (temLinhas(*bd.rsObjetos)) {
                // The statement's screen lends its colour while its objects are built.
                const qint16 destinoAtual = bd.intTelaAtual;
                bd.intTelaAtual = qint16(telaQuestao);
                aplicaCorTela();
                bd.intTelaAtual = destinoAtual;
                bd.rsObjetos->MoveFirst();
                CarregarObjetos();
                if (!vivo)
                    return;
            }
            OrdenarSombras(telaQuestao, QStringLiteral("AvancaPagina"));
            VisibleOn(QStringLiteral("Questao"));
            if (!vivo)
                return;
            RefreshObjetos();
        }
    }

    // 4 and 5: the screen's own objects, the scroll boxes last.
    aplicaCorTela();
    const ConsultaObjetos todos = consultaTodosObjetos(bd.intTelaAtual);
    AbreObjetos(todos.sql, todos.params);
    if (temLinhas(*bd.rsObjetos)) {
        InitVarTela();
        if (!passos.MudouQuestao())
            OrdenarSombras(telaAnterior, QStringLiteral("VoltaPagina"));
        // The question's statement, text and picture came from their own screen (above) or
        // stay from the screen before: the page rebuild leaves them out, and keeps the scroll
        // position saved for them.
        if (!reconstroiPagina(*this, bd, bd.intTelaAtual))
            return;
        AbreObjetos(todos.sql, todos.params);
        if (passos.MudouSecao())
            ContaRespostas();
        VisibleOn(QStringLiteral("Avanca"));
        if (!vivo)
            return;
        if (objetos.fxlblSom.count() > 1 && objetos.ScrollBox1.count() > 1)
            ZOrderLinhaCheck();
        PosicionaExercicio(kAvanca);
    }

    // 6: a question-only screen of a new section starts its path.
    const QVariantList questao = chave(*bd.rsQuestoes, 4);
    busca(*bd.rsQuestoesPreenchemObjetos, "Index4", questao + QVariantList{bd.intTelaAtual});
    if (passos.MudouSecao() && BuscaPreenchemObjetos(app_, questao[0].toInt(), questao[1].toInt(), questao[2].toString(),
                                            questao[3].toInt(), bd.intTelaAtual)) {
        estadoCorrecao.TempClickBarra = false;
        doEvents();
        if (!vivo)
            return;
        const bool achou = busca(*bd.rsOpcoes, "Index3", questao);
        QList<qint16>& ip = estadoCorrecao.vetQuestoesIP;
        const qint16 cod = qint16(questao[3].toInt());
        if (!ip.mid(1).contains(cod))
            ip << cod;
        if (achou)
            estadoCorrecao.QuestaoDesvio = qint16(bd.rsOpcoes->intValue(QStringLiteral("Caminho")));
    }

    // 7 and 8: the toolbar for the new screen.
    botoesTelaNova();
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));

    // 9 and 10: a new section; a test asks its opening questions first (along a branch, only
    // whether to run its clock).
    if (passos.MudouSecao() && ehTeste(tipo) && passos.passoIP()) {
        EntraTesteIP();
        if (!vivo)
            return;
    } else if (passos.MudouSecao() && ehTeste(tipo)) {
        if (!EntraSecaoTeste() || !vivo) {
            // The opening box cancelled: the test is the section the student stays in, and the
            // screen built its first.
            if (vivo) {
                telas.setIntPrimeiraTela(bd.intTelaAtual);
                passos.fimNavegacao();
            }
            return;
        }
    }
    if (passos.MudouSecao()) {
        passos.setMudouSecao(false);
        telas.setIntPrimeiraTela(bd.intTelaAtual);
        setToolbarButtonEnabled(4, EnableNext());
    }

    // 11 to 14: the first and last screens, the inverted marks, the matching columns.
    if (bd.intTelaAtual == telas.intPrimeiraTela()) {
        setToolbarButtonEnabled(1, false);
        setToolbarButtonEnabled(11, false);
    }
    if (bd.intTelaAtual == telas.intUltimaTela())
        AvancaSSB = false;
    setToolbarButtonEnabled(4, EnableNext());
    const QString tipoQuestao = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
    if (g.strIdiomaLivro == u"ESP" && (tipoQuestao == u"AC" || tipoQuestao == u"OR")) {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    if (tipoQuestao == u"AC")
        origemNaoCorrigida();
    if (!colunasTelaNova(tipoQuestao))
        return;

    // 15 and 16: the statement audio, the focus.
    enunciadoTelaNova();
    doEvents();
    if (!vivo)
        return;
    SetFocusObj();

    // 17 and 18.
    fimPassoPagina();
}

} // namespace pel
