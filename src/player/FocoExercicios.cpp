// The exercise player's focus placement: after every change of the screen's answers the
// focus goes to the item where the student should go on, the first one in tab order that
// still waits for an answer, with the buttons that follow it.
#include "core/App.h"
#include "base/Colors.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

namespace pel {

namespace {

// Start value of the lowest-tab-index search, and the mark that nothing was found. Comparisons are
// strict, so an item whose tab index is 999 or more is not taken by them.
constexpr int kNenhum = 999;

int tabIndex(const QWidget* w)
{
    return le(w, "TabIndex").toInt();
}

} // namespace

// The collections are searched one after another against the same running minimum, melhor, and the
// winner so far is kept in objControleAtual and intIndiceObjeto. A gap line at tab index 7 gives
// way to a TrueFalse item at 4; a later item also at 4 does not replace it, so on a tie the
// collection searched first keeps its place.
void frmExercicios::SetFocusObj()
{
    if (app_.geral.strFormAtivo != formAtivo())
        return;
    EstadoCorrecao& s = estadoCorrecao;
    focusPlayerCommand1();
    CarregarTabIndex();
    bool buscaLacuna = true;
    int melhor = kNenhum;
    // Only records the candidate. The item gets the focus further down, through SetFocos, once
    // every collection has been compared.
    auto torna = [&](ControlArrayBase& colecao, int i, const QWidget* w) {
        s.objControleAtual = &colecao;
        s.intIndiceObjeto = i;
        melhor = tabIndex(w);
    };

    // A gap line in a later try wins; otherwise the lowest tab index among those open.
    int emTentativa = 0;
    // There is no break, so with several such lines the one with the highest index is kept.
    for (int i = 1; i <= objetos.Tracejado.UBound(); ++i)
        if (const QWidget* w = objetos.Tracejado.at(i); w && le(w, "ChanceCorrecao").toInt() > 1)
            emTentativa = i;
    if (emTentativa) {
        // This beats the other gap lines only: melhor becomes the line's own tab index, and an
        // item of a later collection with a lower one still takes its place.
        torna(objetos.Tracejado, emTentativa, objetos.Tracejado.at(emTentativa));
    } else {
        for (int i = 1; i <= objetos.Tracejado.UBound(); ++i)
            if (const QWidget* w = objetos.Tracejado.at(i); w && !leBool(w, "Corrigido") && tabIndex(w) < melhor)
                torna(objetos.Tracejado, i, w);
    }
    for (int i = 1; i <= objetos.TrueFalse.UBound(); ++i)
        if (const QWidget* w = objetos.TrueFalse.at(i); w && !leBool(w, "Corrigido") && tabIndex(w) < melhor)
            torna(objetos.TrueFalse, i, w);

    const bool escrita = s.strModoCorrecaoAtual == u"EL" || s.strModoCorrecaoAtual == u"BM";
    // Unlike torna, this moves the focus at once, provided the window is enabled, and turns off
    // the general gap search below. It overwrites melhor even with a higher value: from 3 to 8,
    // say, after which an OrdenacaoSimples item at 5 can win.
    auto focaLacuna = [&](int i, QWidget* w) {
        buscaLacuna = false;
        if (isEnabled())
            w->setFocus();
        melhor = tabIndex(w);
        s.intIndiceObjeto = i;
    };
    if (escrita) {
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
            QWidget* w = objetos.ConteudoResposta.at(i);
            if (!w)
                continue;
            const QVariant selColor = le(w, "SelColor");
            const bool habilitada = leBool(w, "Enabled");
            // Stopping here leaves buscaLacuna true, so the general search below makes the choice.
            if (leBool(w, "Livre") && habilitada && quint32(selColor.toLongLong()) == kAzul)
                break;
            if (selColor.isNull())
                continue;
            const bool vazia = le(w, "Text").toString().isEmpty();
            // Two cases count: an empty gap that already has a correction status, or a filled,
            // enabled one marked by its selection or background colour. Gaps past 50 share the
            // last status entry: gap 63 reads entry 50.
            const bool tomada = (vazia && !estadoCorrecao.vetStatusCorrecao[1][qMin(i, 50)].isEmpty())
                                || ((quint32(selColor.toLongLong()) == kAzul || leCor(w, "BackColor") == kVerde)
                                    && !vazia && habilitada);
            if (tomada && habilitada && !s.blnCorrigindo()) {
                focaLacuna(i, w);
                break;
            }
        }
    }
    // Runs in every correction mode and regardless of tab index; the first such gap takes the
    // focus even from one chosen just above.
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i)
        if (QWidget* w = objetos.ConteudoResposta.at(i); w && leBool(w, "CopiaResposta")) {
            focaLacuna(i, w);
            break;
        }
    if (buscaLacuna)
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
            const QWidget* w = objetos.ConteudoResposta.at(i);
            if (!w || !leBool(w, "Enabled") || tabIndex(w) >= melhor)
                continue;
            const bool livre = leBool(w, "Livre");
            const quint32 cor = leCor(w, "ForeColor");
            // A gap that is not Livre qualifies whenever no correction is running. A Livre one is
            // judged by its text colour, even during a correction: kAzul, or 0 while not yet
            // corrected.
            if ((!livre && !s.blnCorrigindo()) || (livre && (cor == kAzul || (!leBool(w, "Corrigido") && cor == 0))))
                torna(objetos.ConteudoResposta, i, w);
        }
    for (int i = 1; i <= objetos.OrdenacaoSimples.UBound(); ++i)
        if (const QWidget* w = objetos.OrdenacaoSimples.at(i); w && !leBool(w, "Checked") && tabIndex(w) < melhor)
            torna(objetos.OrdenacaoSimples, i, w);

    // Nothing in this method's own lines clears objControleAtual, so when no item was found it can
    // still hold an earlier choice. Only a Spanish book then skips the SetFocos call.
    if (melhor == kNenhum && app_.geral.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    } else if (!app_.geral.blnSSBAtivo && s.objControleAtual && s.objControleAtual != &objetos.Check
               && s.objControleAtual != &objetos.Check1) {
        // A choice option has no focus of its own: after its correction the current item is one,
        // and the placement goes on with the buttons.
        if (QWidget* atual = s.objControleAtual->element(s.intIndiceObjeto);
            atual && atual->isVisible() && hasMember(atual, QStringLiteral("SetFocos")))
            callMember(atual, QStringLiteral("SetFocos"), {});
    }

    // The check button of a timed test while its section is open.
    const QString tipo = telas.currentSectionKind();
    const db::Recordset* aluno = app_.bd.rsSecoesAluno.get();
    // A PT section qualifies at any time, a PL one only with no screen pending. The cursor must
    // stand on a row before Fechado is read. Button 3 is only switched on here, never off.
    if ((tipo == u"PT" || (tipo == u"PL" && intTelaPendente == 0)) && aluno && !aluno->Eof() && !aluno->NoMatch()
        && aluno->onRow() && !aluno->boolValue(QStringLiteral("Fechado")))
        setToolbarButtonEnabled(3, true);

    // With no break, the last matching gap ends up with the focus.
    if (escrita)
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i)
            if (QWidget* w = objetos.ConteudoResposta.at(i);
                w && leCor(w, "BackColor") == kAzul && leCor(w, "SelColor") == kBranco
                && s.objControleAtual != &objetos.Tracejado)
                w->setFocus();

    const LigacaoSSB& ligacao = app_.ssb;
    // While a button is being pressed, here or on the score board, the toolbar update is skipped,
    // not postponed. The module and its window may both be absent.
    const bool botaoSSB = ligacao.modulo && ligacao.modulo->janela && ligacao.modulo->janela->blnClicando;
    if (!barra.blnBotaoPressionado && !botaoSSB)
        AtualizaBarraExercicios();
}

void frmExercicios::tmrColocaFoco_Timer()
{
    // Switched off first, so that the timer fires once per request and one started during
    // SetFocusObj is not cancelled.
    tmrColocaFoco.setEnabled(false);
    SetFocusObj();
}

// Gives the focus back to the last item that had it, without searching for a new one. Index 0
// means none is remembered, as the items count from 1.
void frmExercicios::RestauraFocoObjeto()
{
    if (m.intIndiceUltimoFoco == 0 || !m.objUltimoFoco)
        return;
    QWidget* item = m.objUltimoFoco->element(m.intIndiceUltimoFoco);
    if (!item)
        return;
    const bool linha = m.objUltimoFoco->name().toUpper() == u"TRACEJADO";
    // Set even on a corrected line, whereas SetFocos below is called only while the line is
    // uncorrected.
    if (linha)
        setMember(item, QStringLiteral("Focos"), true);
    // An answer gap needs only to be enabled; its Corrigido state is not consulted, unlike that of
    // the other collections.
    if (m.objUltimoFoco == &objetos.ConteudoResposta) {
        if (item->isEnabled())
            item->setFocus();
    } else if (!leBool(item, "Corrigido")) {
        if (linha)
            callMember(item, QStringLiteral("SetFocos"), {});
        else
            item->setFocus();
    }
}

} // namespace pel
