// The events of the items answered by a letter, a number or a click: a true-or-false box, an
// ordering number, the clickable regions that play media. Outside tests a typed letter is
// corrected at once; in tests, examples and free exercises the value is recorded uncorrected.
#include "player/frmExercicios.h"

#include "player/AudioExercicio.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/TrataErro.h"
#include "correction/Correcao.h"
#include "player/LinhasObjetos.h"
#include "player/TeclasRetidas.h"

#include <QPointer>

namespace pel {

using namespace linhas;

namespace {

bool tipoTeste(const QString& tipo) { return tipo == u"PT" || tipo == u"PL"; }

} // namespace

void frmExercicios::ligaEventosItem(const QString& nome, QWidget* w)
{
    ligaEventosEscolha(nome, w);
    QObject* ctx = &eventosItens;
    const int indice = w->property("Index").toInt();
    if (nome == u"TrueFalse") {
        auto* tf = static_cast<pel::TrueFalse*>(w);
        connect(tf, &pel::TrueFalse::GotFocus, ctx, [this](int i) { TrueFalse_GotFocus(i); });
        connect(tf, &pel::TrueFalse::LostFocus, ctx, [this](int i) { TrueFalse_LostFocus(i); });
        connect(tf, &pel::TrueFalse::KeyDown, ctx, [this](int i, short& k, short& s) { TrueFalse_KeyDown(i, k, s); });
        // A value typed is recorded or corrected inside the box's own event: a failure there is
        // reported to the student, not let out through the box, which would end the program.
        connect(tf, &pel::TrueFalse::Change, ctx,
                [this](int i) { ExecutaComTrataErro(app_, [&] { TrueFalse_Change(i); }); });
        connect(tf, &pel::TrueFalse::DblClick, ctx, [this](int i) { TrueFalse_DblClick(i); });
    } else if (nome == u"OrdenacaoSimples") {
        auto* os = static_cast<pel::OrdenacaoSimples*>(w);
        connect(os, &pel::OrdenacaoSimples::KeyDown, ctx,
                [this](int i, short& k, short& s) { OrdenacaoSimples_KeyDown(i, k, s); });
        connect(os, &pel::OrdenacaoSimples::Change, ctx,
                [this](int i) { ExecutaComTrataErro(app_, [&] { OrdenacaoSimples_Change(i); }); });
        connect(os, &pel::OrdenacaoSimples::DblClick, ctx, [this](int i) { OrdenacaoSimples_DblClick(i); });
    } else if (nome == u"OrdenacaoDestino") {
        connect(static_cast<pel::OrdenacaoDestino*>(w), &pel::OrdenacaoDestino::DblClick, ctx,
                [this](int i) { OrdenacaoDestino_DblClick(i); });
    } else if (nome == u"MultiplaEscolha") {
        connect(static_cast<pel::MultiplaEscolha*>(w), &pel::MultiplaEscolha::DblClick, ctx,
                [this](int i) { MultiplaEscolha_DblClick(i); });
    } else if (nome == u"ObjetoVirtual") {
        auto* regiao = static_cast<FxLabel*>(w);
        connect(regiao, &FxLabel::MouseMove, ctx, [this, indice] { ObjetoVirtual_MouseMove(indice); });
        connect(regiao, &FxLabel::Click, ctx, [this, indice] { ObjetoVirtual_Click(indice); });
    }
}

// ---------------------------------------------------------------- true or false

void frmExercicios::TrueFalse_GotFocus(int Index)
{
    pel::TrueFalse* tf = objetos.TrueFalse.at(Index);
    if (!tf || tf->Corrigido())
        return;
    apagaCaixaEmEspera();
    tf->setFundoCaixa(qint64(0xC0FFC0));
}

void frmExercicios::apagaCaixaEmEspera()
{
    // A box taken down meanwhile (a step or the menu pressed while its correction still ran)
    // stays in the array as an empty place.
    for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
        if (pel::ConteudoResposta* cx = objetos.ConteudoResposta.at(i); cx && le(cx, "BackColor").toUInt() == 0xC0FFC0u)
            poe(cx, "BackColor", 0xFFFFFFu);
}

void frmExercicios::TrueFalse_LostFocus(int Index)
{
    pel::TrueFalse* tf = objetos.TrueFalse.at(Index);
    if (!tf || tf->Corrigido())
        return;
    ObtemObjetoTela(QStringLiteral("TrueFalse"));
    estadoCorrecao.intIndiceObjeto = Index;
    tf->setFundoCaixa(qint64(0xFFFFFF));
    // A failure to record is the student's answer lost: it is reported, not swallowed.
    ExecutaComTrataErro(app_, [&] {
        if (!tf->Default().trimmed().isEmpty()) {
            GravaRespostaSemCorrecao(QStringLiteral("TrueFalse"), Index, true, true);
            doEvents();
        } else {
            borracha.EraseFromBDAluno(&objetos.TrueFalse, Index, 0);
        }
    });
}

void frmExercicios::TrueFalse_KeyDown(int, short&, short&)
{
    estadoCorrecao.Action = QStringLiteral("Type");
}

void frmExercicios::TrueFalse_Change(int Index)
{
    if (estadoCorrecao.Action != u"Type")
        return;
    pel::TrueFalse* tf = objetos.TrueFalse.at(Index);
    if (!tf)
        return;
    tf->setFundoCaixa(qint64(0xFFFFFF));
    ModBD& bd = app_.bd;
    if (busca(*bd.rsRespostasPreenchemObjetos, "Index2", {bd.intTelaAtual, QStringLiteral("TrueFalse"), Index}))
        busca(*bd.rsBlocos, "PrimaryKey", chave(*bd.rsRespostasPreenchemObjetos, 5));
    QPointer<frmExercicios> vivo(this);
    if (GravaRespostaSemCorrecao(QStringLiteral("TrueFalse"), Index, false, true)) {
        // A test's or free item's letter is recorded as given, without a mark: the correction
        // would mark it, and show a test's right and wrong answers before the test is checked.
        if (VerifyAnswers())
            setToolbarButtonEnabled(2, false);
        if (!tf->Default().trimmed().isEmpty())
            ExecutaComTrataErro(app_, [&] { GravaRespostaSemCorrecao(QStringLiteral("TrueFalse"), Index, true, true); });
    } else if (VerifyAnswers()) {
        setToolbarButtonEnabled(12, true);
        setToolbarButtonEnabled(10, true);
        setToolbarButtonEnabled(2, false);
    } else {
        setToolbarButtonEnabled(12, false);
        setToolbarButtonEnabled(10, false);
        // A letter typed before the mark and sound are over stays without effect: it was meant
        // for this item, not for the one the correction then moves the focus to.
        {
            TeclasRetidas retidas(this);
            // The toolbar waits for the correction under way, as it does for a typed answer's: a
            // press meanwhile (Next, Menu) is kept for afterwards instead of taking the screen or
            // the window down under the correction, which goes on with them after its sound and
            const CorrecaoEmCurso segura(estadoCorrecao.correcoes);
            clsCorrecao->CorrigeRespostas();
        }
        if (vivo) {
            HabilitaApagaVerifica();
            // In a branching section the way back waits for the screen's items: the letter
            // corrected may be the last one it waited for.
            if (telas.currentSectionKind() == u"IP")
                setToolbarButtonEnabled(1, EnablePrevious());
            if (app_.geral.strFormAtivo == formAtivo())
                AtualizaBarraExercicios();
            clickPendingToolbarButton();
            return;
        }
    }
    if (vivo && app_.geral.strFormAtivo == formAtivo())
        AtualizaBarraExercicios();
}

// ---------------------------------------------------------------- ordering numbers

void frmExercicios::OrdenacaoSimples_KeyDown(int, short& KeyCode, short&)
{
    estadoCorrecao.Action = QStringLiteral("Type");
    if (KeyCode == 13 && toolbarButtonEnabled(3)) {
        PassoPagina conferencia(passos);
        ButtonBarraExercicios_Click(3);
    }
}

void frmExercicios::OrdenacaoSimples_Change(int Index)
{
    if (estadoCorrecao.Action != u"Type" || !objetos.OrdenacaoSimples.at(Index))
        return;
    MediaStop();
    ModBD& bd = app_.bd;
    if (busca(*bd.rsRespostasPreenchemObjetos, "Index2",
              {bd.intTelaAtual, QStringLiteral("OrdenacaoSimples"), Index}))
        busca(*bd.rsBlocos, "PrimaryKey", chave(*bd.rsRespostasPreenchemObjetos, 5));
    if (GravaRespostaSemCorrecao(QStringLiteral("OrdenacaoSimples"), Index, true, true)) {
        setToolbarButtonEnabled(3, false);
        setToolbarButtonEnabled(2, !VerifyAnswers());
    } else if (VerifyAnswers()) {
        setToolbarButtonEnabled(12, true);
        setToolbarButtonEnabled(10, true);
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
    } else {
        setToolbarButtonEnabled(12, false);
        setToolbarButtonEnabled(10, false);
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, !tipoTeste(telas.currentSectionKind()));
        bool algumNumero = false, algumVazio = false;
        for (int i = 1; i <= objetos.contadores().intQtdOrdenacaoSimples; ++i) {
            if (pel::OrdenacaoSimples* o = objetos.OrdenacaoSimples.at(i)) {
                const bool vazio = o->Default().trimmed().isEmpty();
                algumNumero = algumNumero || !vazio;
                algumVazio = algumVazio || vazio;
            }
        }
        if (algumNumero)
            setToolbarButtonEnabled(2, true);
        if (algumVazio)
            setToolbarButtonEnabled(3, false);
    }
    if (app_.geral.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    const bool borracha = toolbarButtonEnabled(2);
    setToolbarButtonEnabled(12, !borracha);
    setToolbarButtonEnabled(10, !borracha);
    AtualizaBarraExercicios();
}

// ---------------------------------------------------------------- clickable regions

void frmExercicios::ObjetoVirtual_MouseMove(int Index)
{
    FxLabel* regiao = objetos.ObjetoVirtual.at(Index);
    if (!regiao)
        return;
    if (!regiao->Tag().isEmpty() && app_.geral.blnAudioLigado)
        regiao->setCursor(Qt::PointingHandCursor);
    else
        regiao->unsetCursor();
}

void frmExercicios::TocaObjetoVirtual(int Index)
{
    FxLabel* regiao = objetos.ObjetoVirtual.at(Index);
    if (!regiao)
        return;
    const QString arquivo = caminhoSom(app_.geral.PathSomEx, regiao->Tag());
    if (!somExiste(arquivo))
        return;
    // The click is the student's own request: the interruption it made of the sound before
    // must not keep this one from starting.
    estadoCorrecao.blnNavegacaoAtiva = false;
    if (!TemExToCheck() && Command1 && Command1->isVisible() && Command1->isEnabled())
        focoCommand1();
    audio_->TocaAudio(arquivo);
}

void frmExercicios::ObjetoVirtual_Click(int Index)
{
    QPointer<frmExercicios> vivo(this);
    if (audio_->blnAudiosTextoTocando || audio_->blnAudioRespostaTocando) {
        ButtonBarraExercicios_Click(20);
        if (!vivo)
            return;
        audio().disableSliderEQ();
        audio_->blnArrastandoPainel = false;
    }
    audio_->blnAudioRespostaTocando = false;
    // A play list that runs ends at this click.
    audio_->blnCliqueObjetoVirtual = true;
    if (audio().MediaState() == 2)
        audio_->InterrompeAudio();
    TocaObjetoVirtual(Index);
    if (!vivo)
        return;
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    if (Command1 && Command1->isEnabled() && isVisible() && (modo == u"EL" || modo == u"OR" || modo == u"TF") &&
        !TemExToCheck())
        focoCommand1();
}

} // namespace pel
