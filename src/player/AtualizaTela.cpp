// The exercise player's view refresh: shows a built screen with its numbers, order, stored
// answers and examples, then its audio lists, activity log and correction message.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "core/RegistroAtividade.h"

namespace pel {

using namespace linhas;

// ---------------------------------------------------------------- view refresh

namespace {

// Lets the waiting events run; whether the player is still there after them.
bool segue(const QPointer<frmExercicios>& vivo)
{
    // Running the event loop here can run any handler, even one that destroys the player; the
    // QPointer then turns null. After false the caller must return at once without touching a
    // member.
    doEvents();
    return !vivo.isNull();
}

} // namespace

// Takes temSecaoAluno from preparaVisao, so it runs after it. In a section of kind FI with
// blnPrimeiraPassagem set, a later screen is locked while temSecaoAluno is false and open once it
// is true; for kind IP the view mode can still lock it.
bool frmExercicios::telaBloqueada(bool temSecaoAluno) const
{
    // A section's first screen is never locked.
    if (passos.naPrimeiraTela())
        return false;
    // A branching or gap section not started yet shows every other screen locked. The first
    // passage outlives a section left without an answer, so it counts only in a section of its
    // kind that holds no answer.
    const QString tipo = telas.currentSectionKind();
    const bool primeiraPassagem =
        abertura_.blnPrimeiraPassagem && (tipo == u"IP" || tipo == u"FI") && !temSecaoAluno;
    // So does a branching question the student did not come to by answering: the view mode is
    // worked out afresh at each step of a branching section, and only there.
    return primeiraPassagem || (telas.blnModoVisualizacao() && tipo == u"IP");
}

// The slot number k links the two arrays: vetSombras[k] names the control whose shadow is
// Sombra.at(k). The callers raise the control after this call, so that the shadow ends behind it
// and not over it.
void frmExercicios::mostraSombraDaLinha()
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    if (!rs.boolValue("Sombra"))
        return;
    const QString nome = rs.text("NomeObjeto");
    const QString indice = QString::number(rs.intValue("IndiceObjeto"));
    for (int k = 1; k <= kMaxSombras; ++k) {
        const EntradaSombra& e = objetos.vetSombras[k];
        // The slot keeps the index as text, so row index 3 is compared as "3". The search ends at
        // the first match even when that slot has no shadow object.
        if (e.NomeObjeto == nome && e.IndiceObjeto == indice) {
            if (FxShape* sombra = objetos.Sombra.at(k)) {
                sombra->show();
                sombra->raise();
            }
            return;
        }
    }
    // A shadowed row without its slot has no shadow to show.
}

// Number labels share the index of their control, so intIndiceObjeto must already be that of w.
// The cast in mostraNumero holds only for collections of FxRText; a label without caption stays as
// it is.
void frmExercicios::margensENumeros(const QString& origem, QWidget* w)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    const QString nome = w->objectName();
    const int i = estadoCorrecao.intIndiceObjeto;
    auto mostraNumero = [&](const QString& rotulo) {
        if (FxRText* n = static_cast<FxRText*>(objetos.colecao(rotulo)->element(i)); n && !n->Caption().isEmpty()) {
            n->show();
            n->raise();
        }
    };
    if (ehTexto(nome))
        poe(w, "RightMargin", le(w, "Width"));
    if (nome == u"EnunciadoQuestao") {
        if (!rs.boolValue("ObjetoVirtual"))
            mostraNumero(QStringLiteral("NumeroQuestao"));
    } else if (nome == u"TextoExercicio") {
        mostraNumero(QStringLiteral("NumeroExercicio"));
    } else if (nome == u"EnunciadoBloco") {
        mostraNumero(QStringLiteral("NumeroBloco"));
    } else if (nome == u"DragDropOrigem") {
        mostraNumero(QStringLiteral("NumeroDD"));
    } else if (nome == u"OrdenacaoOrigem") {
        mostraNumero(QStringLiteral("NumeroOrdOrigem"));
    } else if (nome == u"OrdenacaoSimples") {
        mostraNumero(QStringLiteral("NumeroOrdSimples"));
    } else if (nome == u"TrueFalse") {
        mostraNumero(QStringLiteral("NumeroTrueFalse"));
    } else if (nome == u"MultiplaEscolha") {
        // On Avanca and Volta the option is raised first and its number after it; the other way
        // round the option would cover the number.
        if (FxRText* n = objetos.NumeroME.at(i); n && !n->Caption().isEmpty()) {
            if (origem == u"Avanca" || origem == u"Volta")
                w->raise();
            n->raise();
            n->repaint();
            n->show();
        }
    } else if (nome == u"ConteudoResposta") {
        const QString texto = le(w, "Text").toString();
        // A gap with text is limited to the length it already has: " casa " gives 6 on FormLoad,
        // where the outer blanks count, and 4 otherwise. A gap that is empty or all blanks takes
        // the row's QtdCaracteres.
        if (!trimBlanks(texto).isEmpty())
            poe(w, "MaxLength", origem == u"FormLoad" ? texto.size() : trimBlanks(texto).size());
        else
            poe(w, "MaxLength", rs.intValue("QtdCaracteres"));
    }
}

void frmExercicios::restauraRespostas(bool temSecaoAluno)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    // Stored answers go in before PreencheExemplo, so what an example shows is set last. Without a
    // student row for the section nothing is loaded, but examples are still filled.
    if (temSecaoAluno) {
        const QString tipo = app_.bd.rsSecoes->text("TipoSecao");
        if (tipo == u"PT" || tipo == u"PL")
            CarregaRespostaAluno(estadoCorrecao.objControleAtual, estadoCorrecao.intIndiceObjeto);
        else
            CarregaRespostaObjeto(estadoCorrecao.objControleAtual, estadoCorrecao.intIndiceObjeto);
    }
    aparencia.PreencheExemplo();
    // The calls above share objControleAtual and intIndiceObjeto and may leave them on another
    // control; both are set back to the current row, because mostraLinhas fetches its control
    // again through them.
    ObtemObjetoTela(rs.text("NomeObjeto"));
    estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
}

void frmExercicios::visibilidade(const QString& origem, QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    if (w->objectName() != u"DragDropOrigem") {
        poe(w, "Visible", !rs.boolValue("ObjetoVirtual"));
        return;
    }
    const QString tipoQuestao = bd.rsQuestoes->text("TipoQuestao");
    bool banco = false;
    // On FormLoad the word's own kind decides. Otherwise the block does, and a block of type NT
    // leaves it to the question: NT with BP is a bank word, NT with DD is shown even when the row
    // is virtual, NT with another type is untouched. Other blocks fall back to the row's
    // ObjetoVirtual.
    if (origem == u"FormLoad") {
        banco = le(w, "ModoCorrecao").toString() == u"BP";
    } else {
        const QString tipoBloco = bd.rsBlocos->text("TipoBloco");
        if (tipoBloco == u"BP" || (tipoBloco == u"NT" && tipoQuestao == u"BP")) {
            banco = true;
        } else if (tipoBloco == u"NT") {
            if (tipoQuestao == u"DD")
                poe(w, "Visible", true);
            return; // other question types leave the word as it is
        }
    }
    // A bank word is hidden once the correction reports it used, so clsCorrecao must exist by
    // then.
    if (banco)
        poe(w, "Visible", !clsCorrecao->JaFoiUsado(le(w, "Texto").toString(), tipoQuestao));
    else
        poe(w, "Visible", !rs.boolValue("ObjetoVirtual"));
}

void frmExercicios::ordem(QWidget* w)
{
    const QString nome = w->objectName();
    if (nome == u"Check" || nome == u"Check1") {
        if (le(w, "Caption").toString().isEmpty())
            w->lower();
        else
            w->raise();
        w->repaint();
        return;
    }
    mostraSombraDaLinha();
    w->raise();
}

void frmExercicios::botaoSomKandrilo()
{
    if (app_.geral.strProjeto == u"Kandrilo" && !app_.geral.blnAudioLigado)
        paraFrente(ImageButtonExercicios.at(5));
}

// The steps depend on their order: preparaVisao settles temSecaoAluno and the correction mode, the
// lock is worked out once from the former, and the later steps take these as arguments. A step
// that returns false has met a closed player, so nothing of this object may be used after it.
void frmExercicios::VisibleOn(const QString& origem)
{
    // Each step that yields tells whether the player is still there: the refresh stops quietly
    // when a yield closed it. The score board rebuilds the player while it is itself the active
    // screen, so the refresh goes on under another active screen; only its last steps (audio,
    // log, message) wait for the player to be the one shown.
    const bool questao = origem == u"Questao";
    QString atividade;
    bool temSecaoAluno = false;
    if (!preparaVisao(atividade, temSecaoAluno))
        return;
    const bool bloqueada = telaBloqueada(temSecaoAluno);
    if (!mostraLinhas(origem, temSecaoAluno))
        return;
    ordenaQuestao();
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    if (!ajustaItensTela(origem == u"FormLoad", modo, bloqueada))
        return;
    const QString tipoSecao = app_.bd.rsSecoes->text("TipoSecao");
    const bool prova = tipoSecao == u"PT" || tipoSecao == u"PL";
    if (!ajustaLacunas(modo, prova))
        return;
    if (!selecionaEMarca(questao, modo, bloqueada, atividade))
        return;
    audiosERegistro(questao, prova, bloqueada);
}

// 1. Preparation: the activity text, the correction mode, the scroll boxes' content and the
// student's section row.
bool frmExercicios::preparaVisao(QString& atividade, bool& temSecaoAluno)
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    atividade = ColocaAtv();
    if (temLinha(bd.rsBlocos.get()) && temLinha(bd.rsQuestoes.get()))
        estadoCorrecao.strModoCorrecaoAtual = modoCorrecao(bd);
    if (!segue(vivo))
        return false;
    audio_->blnAudioExercicio = false;
    entrada.setLacunaRealcada(0);
    audio_->blnAudiosTextoTocando = false;
    audio_->blnAudioRespostaTocando = false;
    db::Recordset& rs = *bd.rsObjetos;
    // A walk that stopped at the end is rewound, while an empty selection, where Eof and Bof are
    // both true, is left alone. A cursor part of the way is not moved, so mostraLinhas starts at
    // that row.
    if (rs.Eof() && !rs.Bof())
        rs.MoveFirst();
    if (estadoCorrecao.sngPontosCorretos != 0)
        ColocaPercent(estadoCorrecao.sngPontosCorretos, 0);
    for (int i = 1; i <= objetos.ScrollBox1.UBound(); ++i)
        if (ScrollBox* caixa = objetos.ScrollBox1.at(i)) {
            caixa->LeConteudo(bd.intTelaAtual);
            caixa->ReCaptureControls();
        }
    // The student's tables are opened before rsSecoesAluno is searched below. The first three key
    // fields of the lesson section serve as the key of the student's row.
    AbreTabelasAluno(app_);
    respostasGuardadas.esqueceQuestaoCorrigida();
    temSecaoAluno = false;
    if (temLinhas(bd.rsSecoesAluno.get()))
        temSecaoAluno = busca(*bd.rsSecoesAluno, "PrimaryKey", chave(*bd.rsSecoes, 3));
    return true;
}

// 2. The rows: each control shown with its numbers, stored answers, visibility and order; the
// scroll boxes last.
bool frmExercicios::mostraLinhas(const QString& origem, bool temSecaoAluno)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const bool formLoad = origem == u"FormLoad";
    const bool navegacao = origem == u"Avanca" || origem == u"Volta";
    const bool questao = origem == u"Questao";
    QPointer<frmExercicios> vivo(this);
    // The first list is skipped for every origin, the second only on Avanca and Volta. ScrollBox1
    // waits for the second pass below except on Questao, which has no such pass and handles it in
    // this loop.
    static const QStringList semControle = {"Form", "Mensagem", "FrmMontador"};
    static const QStringList nivelQuestao = {"ImagemQuestao", "TxtIlustrQuestao", "EnunciadoQuestao"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.text("NomeObjeto");
        if (semControle.contains(nome) || (!questao && nome == u"ScrollBox1") ||
            (navegacao && nivelQuestao.contains(nome)))
            continue;
        ObtemObjetoTela(nome);
        estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
        QWidget* w = elementoAtual();
        if (!w)
            continue; // a row whose control the builder skipped
        // A Questao refresh restores no stored answers and fills no examples: it only sets
        // numbers, visibility, shadow and stacking, and leaves visibility alone where
        // QtdObjetosScroll is not 0.
        if (questao) {
            if (nome == u"EnunciadoQuestao" || nome == u"TxtIlustrQuestao")
                margensENumeros(origem, w);
            if (QtdObjetosScroll(nome, bd.intTelaAtual, 1, estadoCorrecao.intIndiceObjeto) == 0)
                visibilidade(origem, w);
            mostraSombraDaLinha();
            w->raise();
            if (!segue(vivo))
                return false;
            botaoSomKandrilo();
            continue;
        }
        margensENumeros(origem, w);
        restauraRespostas(temSecaoAluno);
        w = elementoAtual();
        if (!w)
            continue;
        visibilidade(origem, w);
        if (!segue(vivo))
            return false;
        ordem(w);
        if (!segue(vivo))
            return false;
        if (formLoad)
            botaoSomKandrilo();
    }
    // Runs after the loop because each row raised there has changed the stacking order.
    if (formLoad)
        OrdenaZObjetosTela();
    // A rebuild that changes no object leaves the selection empty, and an empty one has no first row.
    if (!questao && !(rs.Eof() && rs.Bof())) {
        // The scroll boxes last, over what they hold.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.text("NomeObjeto") != u"ScrollBox1")
                continue;
            ObtemObjetoTela(QStringLiteral("ScrollBox1"));
            estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
            QWidget* w = elementoAtual();
            if (!w)
                continue;
            mostraSombraDaLinha();
            visibilidade(origem, w);
            w->raise();
            if (!segue(vivo))
                return false;
            if (navegacao)
                botaoSomKandrilo();
        }
    }
    return true;
}

// 3. Frames and question numbers.
void frmExercicios::ordenaQuestao()
{
    for (int i = 1; i <= objetos.EnunciadoQuestao.UBound(); ++i)
        OrdenaLinhasObjeto(QStringLiteral("EnunciadoQuestao"), i);
    // A loop of its own: the numbers are raised once every statement has been ordered, so no later
    // statement can end above an earlier number.
    for (int i = 1; i <= objetos.EnunciadoQuestao.UBound(); ++i)
        if (FxRText* n = objetos.NumeroQuestao.at(i); n && n->Visible())
            n->raise();
    for (int i = 1; i <= objetos.contadores().intQtdTxtIlustrQuestao; ++i)
        OrdenaLinhasObjeto(QStringLiteral("TxtIlustrQuestao"), i);
    for (int i = 1; i <= objetos.contadores().intQtdImagemQuestao; ++i)
        OrdenaLinhasObjeto(QStringLiteral("ImagemQuestao"), i);
}

// 4. Items, locked view and the words in use.
bool frmExercicios::ajustaItensTela(bool formLoad, const QString& modo, bool bloqueada)
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    const ContadoresTela& c = objetos.contadores();
    // Word i uses livre[i]; slot 0 is idle, hence one more than the count. Only mode BP clears
    // marks, so in the other modes that reach the last line of the word loop the lock alone
    // decides.
    QList<bool> livre(c.intQtdDragDropOrigem + 1, true); // word-use marks, from 1
    if (modo == u"BP") {
        for (int f = 1; f <= c.intQtdConteudoResposta; ++f) {
            pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(f);
            if (!lacuna)
                continue;
            // The first word equal to the gap's text, case aside, counts as the one in use. Gap
            // "Casa" with words "livro", "casa", "casa" clears livre[2] and stops, so word 3 stays
            // free.
            for (int i = 1; i <= c.intQtdDragDropOrigem; ++i)
                if (pel::DragDropOrigem* d = objetos.DragDropOrigem.at(i);
                    d && d->Texto().compare(lacuna->Text(), Qt::CaseInsensitive) == 0) {
                    livre[i] = false;
                    break;
                }
            if (bloqueada && !lacuna->Corrigido())
                lacuna->setEnabled(false);
        }
    }
    for (int i = 1; i <= c.intQtdTracejado; ++i)
        if (pel::Tracejado* t = objetos.Tracejado.at(i)) {
            t->raise();
            if (bloqueada) {
                t->setEnabled(false);
                poe(t, "Corrigido", true);
            }
        }
    for (int i = 1; i <= c.intQtdDragDropOrigem; ++i) {
        pel::DragDropOrigem* d = objetos.DragDropOrigem.at(i);
        if (!d)
            continue;
        if (d->TipoSecao() == u"PT" || d->TipoSecao() == u"PL")
            break; // a timed test keeps its words as they are
        if (modo == u"BM") {
            poe(d, "Corrigido", true);
            d->show();
            continue;
        }
        if (modo == u"DD")
            d->raise();
        poe(d, "Corrigido", bloqueada || !livre[i]);
    }
    for (int i = 1; i <= c.intQtdTextoExercicio; ++i)
        if (FxRText* n = objetos.NumeroExercicio.at(i))
            n->repaint();
    numerosDeItens([](FxRText* n) { n->repaint(); });
    if (c.intQtdTrueFalse > 0)
        for (int i = 1; i <= objetos.fxlblSom.UBound(); ++i)
            paraFrente(objetos.fxlblSom.at(i));
    for (int i = 1; i <= estadoCorrecao.intQtdMultiplaEscolha; ++i)
        if (pel::MultiplaEscolha* me = objetos.MultiplaEscolha.at(i)) {
            // Hiding and showing again forces a fresh paint. An option not visible is passed over,
            // or show() would reveal it.
            if (me->isVisible()) {
                me->hide();
                me->show();
            }
            if (bloqueada)
                poe(me, "Checked", true);
        }
    // The property that closes an item differs by type: Checked for MultiplaEscolha and
    // OrdenacaoSimples, Corrigido for TrueFalse and OrdenacaoOrigem.
    if (bloqueada) {
        for (int i = 1; i <= c.intQtdOrdenacaoSimples; ++i)
            if (QWidget* w = objetos.OrdenacaoSimples.at(i))
                poe(w, "Checked", true);
        for (int i = 1; i <= c.intQtdTrueFalse; ++i)
            if (QWidget* w = objetos.TrueFalse.at(i))
                poe(w, "Corrigido", true);
        for (int i = 1; i <= c.intQtdOrdenacaoOrigem; ++i)
            if (QWidget* w = objetos.OrdenacaoOrigem.at(i))
                poe(w, "Corrigido", true);
    }
    for (int i = 1; i <= objetos.Check1.UBound(); ++i)
        if (ObjCheck* k = objetos.Check1.at(i); k && !k->Caption().isEmpty())
            k->raise();
    if (c.intQtdDragDropOrigem > 0) {
        for (int i = 1; i <= objetos.LabelDD.UBound(); ++i)
            paraFrente(objetos.LabelDD.at(i));
        // Every word is done once each gap that takes a mark has its mark.
        bool todas = false;
        // todas starts false, so a screen without such gaps keeps its words as they are. With
        // three gaps, captions on 1 and 2 set it true, and an empty caption or missing mark on 3
        // sets it false and ends the walk.
        auto linhas = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT IndiceObjeto FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ConteudoResposta'"
                           " AND Acerto <> 0"),
            {bd.intTelaAtual});
        for (; !linhas->Eof(); linhas->MoveNext()) {
            const ObjCheck* k = objetos.Check.at(linhas->intValue("IndiceObjeto"));
            if (!k || k->Caption().isEmpty()) {
                todas = false;
                break;
            }
            todas = true;
        }
        if (todas)
            for (int i = 1; i <= c.intQtdDragDropOrigem; ++i)
                if (QWidget* d = objetos.DragDropOrigem.at(i))
                    poe(d, "Corrigido", true);
    }
    if (c.intQtdTracejado > 0)
        for (int i = 1; i <= objetos.fxlblSom.UBound(); ++i)
            if (FxLabel* l = objetos.fxlblSom.at(i)) {
                l->raise();
                l->repaint();
            }
    if (c.intQtdScrollBox > 0)
        if (ScrollBox* caixa = objetos.ScrollBox1.at(1))
            poe(caixa, "strPropScroll", m.strPosicaoScroll);
    if (!segue(vivo))
        return false;
    if (m.blnRefreshPendente) {
        // The flag is cleared before the call, so a request is served once even if the call leads
        // back here, and a request made during it is kept for later.
        m.blnRefreshPendente = false;
        RefreshObjetos();
    }
    // On a locked screen every gap is disabled, corrected or not. On an open one the first gap
    // with text triggers RefreshObjetos and the loop ends, since that call takes no gap and one is
    // enough.
    for (int f = 1; f <= c.intQtdConteudoResposta; ++f) {
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(f);
        if (!lacuna)
            continue;
        if (bloqueada) {
            lacuna->setEnabled(false);
        } else if (!lacuna->Text().isEmpty()) {
            RefreshObjetos();
            break;
        }
    }
    for (int i = 1; i <= c.intQtdTextoExercicio; ++i)
        if (objetos.ScrollBox1.count() > 1 && objetos.ScrollBox1[0]->SpreadCapturado(QStringLiteral("TextoExercicio"), qint16(i)) != 0)
            if (QWidget* t = objetos.TextoExercicio.at(i))
                t->lower();
    if (formLoad)
        AtualizaBarraExercicios();
    // The list only grows: with 4 words an empty one becomes 5 long, slot 0 idle, and one of 11
    // stays 11. Positions are noted late in this step, and a missing word keeps its earlier entry.
    m.vetPosicaoDD.resize(std::max<qsizetype>(m.vetPosicaoDD.size(), c.intQtdDragDropOrigem + 1));
    for (int i = 1; i <= c.intQtdDragDropOrigem; ++i)
        if (pel::DragDropOrigem* d = objetos.DragDropOrigem.at(i))
            m.vetPosicaoDD[i] = {int(d->Left()), int(d->Top())};
    botaoSomKandrilo();
    return true;
}

// 5. Gap labels and the erase button.
bool frmExercicios::ajustaLacunas(const QString& modo, bool prova)
{
    QPointer<frmExercicios> vivo(this);
    const ContadoresTela& c = objetos.contadores();
    // Corrected gaps do not count, nor do gaps holding only blanks, so the erase button is offered
    // only when there is an open answer to erase.
    auto lacunaComTexto = [&] {
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i)
            if (pel::ConteudoResposta* l = objetos.ConteudoResposta.at(i);
                l && !l->Corrigido() && !trimBlanks(l->Text()).isEmpty())
                return true;
        return false;
    };
    if (modo == u"BP" || modo == u"DD") {
        for (int u = 1; u <= objetos.fxLblLacuna.UBound(); ++u) {
            FxLabel* rotulo = objetos.fxLblLacuna.at(u);
            if (!rotulo)
                continue;
            rotulo->setCaption(QString());
            const pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(u);
            const quint32 cor = lacuna ? lacuna->SelColor().toUInt() : 0;
            if (cor != 0x000000FFu && cor != 0x00008000u) {
                rotulo->raise();
                rotulo->show();
            } else {
                rotulo->hide();
            }
        }
        for (int i = 1; i <= c.intQtdDragDropOrigem; ++i) {
            pel::DragDropOrigem* d = objetos.DragDropOrigem.at(i);
            if (!d)
                continue;
            // Words are recoloured up to the first one still open, which gets ResetColor and ends
            // the loop. With words 1 and 2 done and 3 open, word 4 is not touched.
            if (!d->Corrigido()) {
                d->ResetColor();
                break;
            }
            d->setForeColor(0x00808000u);
            d->setBackColor(0x00FFFFFFu);
        }
        if (!segue(vivo))
            return false;
        // Outside a test the erase button ends off in modes BP and DD. In a test it is worked out
        // again only while a key is being handled; otherwise it keeps its state.
        if (!prova) {
            setToolbarButtonEnabled(2, false);
        } else if (blnProcessandoTecla()) {
            setToolbarButtonEnabled(2, false);
            setToolbarButtonEnabled(2, lacunaComTexto());
        }
    } else if (modo == u"EL") {
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(2, lacunaComTexto());
    }
    return true;
}

// 6. Selection, virtual objects and marks.
bool frmExercicios::selecionaEMarca(bool questao, const QString& modo, bool bloqueada, const QString& atividade)
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    if (!segue(vivo))
        return false;
    // A locked screen takes no answer, so no answer object is selected on it.
    if (!bloqueada)
        SelecionaObjResposta();
    if (!questao)
        objetosVirtuais.CarregaObjVirtuaisQuestao(
            qint16(bd.rsQuestoes->intValue("CodLicao")), qint16(bd.rsQuestoes->intValue("CodSecao")),
            bd.rsQuestoes->text("TipoSecao"), qint16(bd.rsQuestoes->intValue("CodQuestao")));
    ProximaOrigemNaoCorrigida();
    ColocaChecksTela();
    if (!segue(vivo))
        return false;
    if (!questao)
        TrataObjetosAudio();
    if (!telas.TelaCompleta(bd.intTelaAtual) || modo == u"MS")
        ZOrderLinhaCheck();
    estadoCorrecao.blnExibindoGabarito = false;
    // With activity text "A", question 3 and last question 10 the label reads "A - 3/10"; the text
    // was taken in preparaVisao, before the first yield.
    fxLblAtv->setCaption(atividade + QStringLiteral(" - ") + bd.rsQuestoes->text("CodQuestao") + QStringLiteral("/") +
                         QString::number(telas.intUltimaQuestao()));
    return true;
}

// 7. Audio lists, activity log and message: only while the player is the screen shown.
void frmExercicios::audiosERegistro(bool questao, bool prova, bool bloqueada)
{
    ModGeral& g = app_.geral;
    // Without the player in front the audio lists, the log and the message are all skipped;
    // SSBAvancando() lets the step run even under another active screen.
    if (g.strFormAtivo != formAtivo() && !SSBAvancando())
        return;
    imgFundo_->lower();
    if (!prova && g.blnAudioLigado)
        CarregaVetAudTxt();
    else
        setToolbarButtonEnabled(6, false);
    // Button 7 is switched off without audio, in a test, or while TemExToCheck() is true. On a
    // Questao refresh with audio on it is left as it stands.
    if (!g.blnAudioLigado) {
        setToolbarButtonEnabled(7, false);
    } else if (!questao) {
        if (!prova && !TemExToCheck())
            CarregaVetAudResp();
        else
            setToolbarButtonEnabled(7, false);
    }
    if (m.blnPalavrasFIAberta)
        FechaPalavrasFI();
    // A locked screen is not logged here, so this refresh leaves the resume point where it was.
    if (!bloqueada)
        RegistraAtividade();
    ExibeMsgCorrecao();
    SliderEQ->show();
    SliderEQ->raise();
    audio().MontaSliderEQDisable();
}

// The screen shown becomes the student's last activity, for a resume at the next start.
void frmExercicios::RegistraAtividade()
{
    ModBD& bd = app_.bd;
    QString nomeSecao = bd.rsSecoes->text("NomeSecao");
    if (nomeSecao.isEmpty())
        nomeSecao = QStringLiteral(" ");
    // The qualification is required: a plain call would find this member, which hides the free
    // function of the same name. The keys are narrowed to qint16, so they must not exceed 32767.
    pel::RegistraAtividade(app_, qint16(bd.rsSecoes->intValue("CodLicao")), QStringLiteral("EX"),
                           qint16(bd.rsSecoes->intValue("CodSecao")), bd.rsSecoes->text("TipoSecao"), nomeSecao,
                           qint16(bd.rsQuestoes->intValue("CodQuestao")), bd.intTelaAtual, 0, 0);
}

} // namespace pel
