// The back step of the exercise player: one screen back inside the section, in the lesson's own
// order. Where it goes is the section's decision (PassosSecao.h): the screen of the nearest
// earlier exercise of the question that lies on another screen, else the screen of the previous
// question's last exercise, with that question's statement objects from their own screen. It
// never leaves the section, asks nothing and writes nothing.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/ReconstrucaoPagina.h"

namespace pel {

using linhas::busca;
using linhas::chave;
using linhas::temLinhas;

namespace {

const QString kVolta = QStringLiteral("Volta");

} // namespace

// ---------------------------------------------------------------- what both page steps share

// The scroll position of the question's object that carries the slider, kept for the next screen.
void frmExercicios::guardaPosicaoScroll()
{
    ModBD& bd = app_.bd;
    if (objetos.contadores().intQtdScrollBox == 0 || !objetos.ScrollBox1.exists(1))
        return;
    ScrollBox* caixa = objetos.ScrollBox1.at(1);
    const QVariantList questao = chave(*bd.rsQuestoes, 4);
    const auto guarda = [&](const QString& objeto, int indice) {
        caixa->strObjScroll = objeto;
        caixa->intIndiceObj = qint16(indice);
        m.strPosicaoScroll = caixa->GuardaPosicao();
    };
    if (bd.rsQuestoes->boolValue(QStringLiteral("IndicaSlider")))
        guarda(QStringLiteral("EnunciadoQuestao"), 1);
    if (temLinhas(*bd.rsTextoIlustQuestao) && busca(*bd.rsTextoIlustQuestao, "Index4", questao + QVariantList{true}))
        guarda(QStringLiteral("TxtIlustrQuestao"), bd.rsTextoIlustQuestao->intValue(QStringLiteral("CodObjeto")));
    if (temLinhas(*bd.rsImagensQuestoes) && busca(*bd.rsImagensQuestoes, "Index2", questao + QVariantList{true}))
        guarda(QStringLiteral("ImagemQuestao"), bd.rsImagensQuestoes->intValue(QStringLiteral("CodImagem")));
}

// A matching question shown: each of its sources has its placed mark.
void frmExercicios::origemNaoCorrigida()
{
    QList<bool>& marcas = m.vetOrigemCorrigida;
    const int n = objetos.contadores().intQtdOrdenacaoOrigem;
    while (marcas.size() < n + 1)
        marcas << false;
}

// The toolbar for the screen a page step reached: the erase, check and first-unfinished buttons
// by the student's row of the section, the pointer back, the scroll boxes' stacking.
void frmExercicios::botoesTelaNova()
{
    ModBD& bd = app_.bd;
    estadoCorrecao.blnLacunaTodaCorrigida = true;
    EnableButtons();
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo != u"PT" && tipo != u"PL") {
        db::Recordset& aluno = *bd.rsSecoesAluno;
        if (aluno.Eof() || !aluno.NoMatch()) {
            setToolbarButtonEnabled(2, EnableEraser());
            if (naLinha(aluno) && aluno.boolValue(QStringLiteral("Fechado")))
                setToolbarButtonEnabled(10, false);
        }
        setToolbarButtonEnabled(3, false);
    }
    setMousePointer(1);
    for (int i = 1; i <= objetos.ScrollBox1.UBound(); ++i)
        if (objetos.ScrollBox1.exists(i))
            objetos.ScrollBox1.at(i)->OrdenaZ();
}

// Ordering and matching items laid out again in their answered order; false when the window
// went meanwhile.
bool frmExercicios::colunasTelaNova(const QString& tipoQuestao)
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return false;
    const QString tipoBloco = bd.rsBlocos->Eof() ? QString() : bd.rsBlocos->text(QStringLiteral("TipoBloco"));
    if (tipoQuestao == u"OR" || tipoQuestao == u"AC" || tipoBloco == u"OR" || tipoBloco == u"AC") {
        OrganizaColunas();
        doEvents();
        if (!vivo)
            return false;
        setToolbarButtonEnabled(2, EnableEraser());
    }
    AtualizaBarraExercicios();
    return true;
}

// The statement's audio starts by its timer on a screen still to be done, unless the student
// paused the audio bar.
void frmExercicios::enunciadoTelaNova()
{
    if (!telas.TelaCompleta(app_.bd.intTelaAtual) && !GoToSSB && app_.geral.blnAudioLigado && !telas.blnModoVisualizacao() &&
        m.blnTocaEnunciado && (frmSliderEQ->isHidden() || !audio_->blnAudioPausado)) {
        audio_->tmrSomEnunciado.setInterval(10);
        audio_->tmrSomEnunciado.setEnabled(true);
    }
}

// The step ends: a free exercise or question reached is not one a gap text finishes.
void frmExercicios::fimPassoPagina()
{
    ModBD& bd = app_.bd;
    db::Recordset& ex = *bd.rsExercicios;
    if ((!ex.Eof() && ex.boolValue(QStringLiteral("IndicaLivre"))) ||
        (!bd.rsQuestoes->Eof() && bd.rsQuestoes->boolValue(QStringLiteral("IndicaLivre"))))
        estadoCorrecao.blnFimEL = false;
    passos.fimNavegacao();
}

void frmExercicios::tomaQuestaoAtual()
{
    const db::Recordset& qu = *app_.bd.rsQuestoes;
    telas.setIntLicaoAtual(qint16(qu.intValue(QStringLiteral("CodLicao"))));
    telas.setIntSecaoAtual(qint16(qu.intValue(QStringLiteral("CodSecao"))));
    telas.setStrTipoSecaoAtual(qu.text(QStringLiteral("TipoSecao")));
    telas.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
}

// A new question's audio bar: hidden, without a file, off.
void frmExercicios::reiniciaSliderQuestao()
{
    frmSliderEQ->hide();
    frmSliderEQ->setTag(QString());
    SliderEQ->setEnabledFlag(false);
    MontaSliderEQ();
    audio_->blnSliderEQ = false;
    audio_->blnPausadoSlider = false;
}

// The screen of the rsQuestoes question's statement objects: that of its own link (porLink),
// else of its illustrative text; 0 for none.
int frmExercicios::telaDoEnunciado(bool& porLink)
{
    ModBD& bd = app_.bd;
    const QVariantList questao = chave(*bd.rsQuestoes, 4);
    porLink = busca(*bd.rsQuestoesPreenchemObjetos, "Index1", questao);
    if (porLink)
        return bd.rsQuestoesPreenchemObjetos->intValue(QStringLiteral("CodTela"));
    if (busca(*bd.rsTextoIlustQuestao, "Index1", questao))
        return bd.rsTextoIlustQuestao->intValue(QStringLiteral("CodTela"));
    return 0;
}

// The question's statement, text and picture on that screen, with the screen's colour row.
void frmExercicios::abreEnunciado(int tela)
{
    AbreObjetos(QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND ((NomeObjeto = 'EnunciadoQuestao')"
                               " OR (NomeObjeto = 'TxtIlustrQuestao') OR (NomeObjeto = 'ImagemQuestao')"
                               " OR (NomeObjeto = 'FrmMontador')) Order by OrdemTela DESC"),
                {tela});
}

// ---------------------------------------------------------------- the step

void frmExercicios::VoltaPagina_Click()
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);

    // Prologue: what runs stops, the scroll position is kept, the finders start afresh.
    audio_->blnPausadoSlider = false;
    estadoCorrecao.blnEnter = false;
    PassoPagina emCurso(passos);
    app_.forms.unload(QStringLiteral("frmPalavrasFI"));
    m.blnPalavrasFIAberta = false;
    AvancaPagina->hide();
    VoltaPagina->hide();
    guardaPosicaoScroll();
    passos.setCameFrom(QStringLiteral("volta"));
    db::Recordset& ex = *bd.rsExercicios;
    db::Recordset& qu = *bd.rsQuestoes;
    // The question cursor follows the exercise the screen shows; an information screen leaves
    // the exercise cursor on an earlier screen's exercise, which must not take it back there.
    if (!(bd.rsExerciciosPreenchemObjetos->Eof() && bd.rsRespostasPreenchemObjetos->Eof() &&
          bd.rsOpcoesPreenchemObjetos->Eof()) &&
        passos.telaMostraExercicio(bd.intTelaAtual) && naLinha(ex))
        busca(qu, "PrimaryKey", chave(ex, 4));
    if (app_.mensagem.blnMensagemAberta)
        app_.forms.unload(QStringLiteral("frmMensagem"));
    apagaCaixaEmEspera();
    telas.reiniciaLocalizadores(-1);
    const qint16 telaAnterior = bd.intTelaAtual;
    passos.setMudouQuestao(false);
    estadoCorrecao.Action.clear();
    DisableButtons();
    AtualizaBarraExercicios();
    doEvents();
    if (!vivo)
        return;
    setMousePointer(11);

    // A branching section goes back along the student's path.
    if (bd.rsSecoes->text(QStringLiteral("TipoSecao")) == u"IP") {
        // A step that found no way back keeps the screen with its toolbar.
        if (!VoltaPaginaIP() && vivo)
            paraVolta(false);
        return;
    }

    passos.setCameFrom(QString());
    const PassoVolta passo = passos.passoVolta();
    passos.setMudouQuestao(passo.mudouQuestao);
    switch (passo.tipo) {
    case PassoVolta::Tela:
        break;
    case PassoVolta::PrimeiraTela:
        paraVolta(true);
        return;
    case PassoVolta::SemTelaAnterior:
        paraVolta(false);
        return;
    }
    reconstroiTelaVolta(telaAnterior);
}

// The stops keep the screen: on the section's first screen nothing before it can be erased or
// checked from here either.
void frmExercicios::paraVolta(bool primeiraTela)
{
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return;
    setMousePointer(1);
    EnableButtons();
    setToolbarButtonEnabled(1, false);
    if (primeiraTela) {
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
    }
    AtualizaBarraExercicios();
    passos.fimNavegacao();
}

// ---------------------------------------------------------------- the rebuild

void frmExercicios::reconstroiTelaVolta(qint16 telaAnterior)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);

    // 1 and 2: the old screen goes.
    desmontaTela(telaAnterior);
    PosicionaExercicio(kVolta);

    // 3: a new question: the audio bar back to its start, the question's statement, text and
    // picture from their own screen.
    if (passos.MudouQuestao()) {
        reiniciaSliderQuestao();
        audio_->blnPosicaoSliderGuardada = false;
        audio_->lngMaxSlider = 0;
        BuscaTelaVolta();
        objetos.contadores().intQtdSombra = 0;
        bool doEnunciado = false;
        const int telaQuestao = telaDoEnunciado(doEnunciado);
        if (telaQuestao != 0) {
            abreEnunciado(telaQuestao);
            bd.intTelaAtual = qint16(telaQuestao);
            aplicaCorTela();
            if (temLinhas(*bd.rsObjetos)) {
                InitVar();
                bd.rsObjetos->MoveFirst();
                CarregarObjetos();
                if (!vivo)
                    return;
            }
            OrdenarSombras(telaQuestao, doEnunciado ? QStringLiteral("VoltaPagina") : QStringLiteral("AvancaPagina"));
            VisibleOn(QStringLiteral("Questao"));
            if (!vivo)
                return;
            RefreshObjetos();
        }
    }

    // 4 and 5: the screen's own objects, the scroll boxes last.
    if (telas.intTelaDestino() != 0)
        bd.intTelaAtual = telas.intTelaDestino();
    aplicaCorTela();
    const ConsultaObjetos todos = consultaTodosObjetos(bd.intTelaAtual);
    AbreObjetos(todos.sql, todos.params);
    if (temLinhas(*bd.rsObjetos)) {
        InitVarTela();
        if (!passos.MudouQuestao())
            OrdenarSombras(telaAnterior, QStringLiteral("VoltaPagina"));
        // The page rebuild leaves the question's statement, text and picture as they stand.
        if (!reconstroiPagina(*this, bd, bd.intTelaAtual))
            return;
        AbreObjetos(todos.sql, todos.params);
        VisibleOn(kVolta);
        if (!vivo)
            return;
        if (!telas.TelaCompleta(bd.intTelaAtual) && objetos.fxlblSom.count() > 1)
            ZOrderLinhaCheck();
        PosicionaExercicio(kVolta);
    }

    // 6 to 8: the toolbar for the screen reached.
    doEvents();
    if (!vivo)
        return;
    busca(*bd.rsQuestoesPreenchemObjetos, "Index4", chave(*bd.rsQuestoes, 4) + QVariantList{bd.intTelaAtual});
    botoesTelaNova();
    if (bd.intTelaAtual == telas.intPrimeiraTela())
        setToolbarButtonEnabled(1, false);
    const QString tipoQuestao = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
    if (g.strIdiomaLivro == u"ESP" && (tipoQuestao == u"OR" || tipoQuestao == u"AC")) {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    SetFocusObj();

    // 10 and 11: the next matching source, the empty gaps open to a click, the columns.
    if (tipoQuestao == u"AC") {
        origemNaoCorrigida();
    } else if (tipoQuestao == u"BP" || tipoQuestao == u"DD") {
        for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
            if (objetos.ConteudoResposta.exists(i) && objetos.ConteudoResposta.at(i)->Text().isEmpty())
                poe(objetos.ConteudoResposta.at(i), "ModoOperacao", 1);
    }
    if (!colunasTelaNova(tipoQuestao))
        return;

    // 12 to 14: the statement audio, a free exercise reached.
    enunciadoTelaNova();
    doEvents();
    if (!vivo)
        return;
    fimPassoPagina();
}

} // namespace pel
