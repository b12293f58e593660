// The correction of a typed answer that is wrong: the first failure struck out with the key to
// copy, the last one closed with the key put in, the same over several boxes, and the reads
// of recorded answers that the section's end and the key display make.
#include "correction/Correcao.h"

#include "base/Text.h"
#include "core/App.h"
#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "items/ControlArray.h"
#include "items/TracejadoCorrecao.h"

#include <QScopeGuard>

namespace pel {

using namespace corr;

// ---- Wrong typed answers ----------------------------------------------------------------------

void Correcao::TrataErroTotal(qint16 pintIndice, const QString& pstrGabarito)
{
    // Slot 1 of the box's status picks the branch. Empty or "1" counts as no failure yet;
    // erroTotalPrimeira then writes "0" there, so the next wrong answer in the same box goes to
    // erroTotalUltima.
    const QString estado = status(1, pintIndice);
    if (estado.isEmpty() || estado == u"1")
        erroTotalPrimeira(pintIndice, pstrGabarito);
    else
        erroTotalUltima(pintIndice, pstrGabarito);
}

// Builds the message that shows the key: the text of the given number, then one line per accepted
// alternative, or just the chosen one when blnVariasAlternativas is false.
QString Correcao::listaAlternativas(int numero)
{
    QString texto = mensagemGabarito(numero);
    if (blnVariasAlternativas) {
        // Entry 0 is skipped, as the alternatives count from 1. With "a" and "b" in entries 1 and
        // 2 the lines added are "=> #a" and "|=> #b"; only the lines after the first carry the
        // bar.
        for (int i = 1; i < vetAlternativas.size(); ++i)
            texto += QChar(10) + QLatin1String(i == 1 ? "=> #" : "|=> #") + vetAlternativas[i];
    } else {
        // value() gives an empty text when the index is outside the list, so a bad
        // intAlternativaEscolhida leaves a bare "=> #" instead of reading out of bounds.
        texto += QChar(10) + QStringLiteral("=> #") + vetAlternativas.value(intAlternativaEscolhida);
    }
    return texto;
}

// The first failure: the typed text struck out and blinking, the key shown to be copied into
// the emptied box.
void Correcao::erroTotalPrimeira(qint16 pintIndice, const QString& pstrGabarito)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    descarregaMensagem();
    // Held in a QPointer because events run further down, before the box is used again: should the
    // widget be destroyed meanwhile, the pointer turns null and the focus step is skipped.
    QPointer<QWidget> caixa = caixaResposta(pintIndice);
    BlinkText({}, pintIndice, 3);
    call(caixa, "RiscaTexto", {false});
    // Two seeks lead from the box to its answer: screen, control name and index find the linking
    // row, and the key in that row then places the shared rsRespostas cursor. Without a link,
    // rsRespostas is not moved here.
    seek(*bd.rsRespostasPreenchemObjetos, "Index2", {bd.intTelaAtual, get(caixa, "Name"), pintIndice});
    if (!bd.rsRespostasPreenchemObjetos->NoMatch())
        seek(*bd.rsRespostas, "PrimaryKey", Chave::of(*bd.rsRespostasPreenchemObjetos).resposta());
    host_.MudaCorConteudoResposta(pintIndice, false);
    set(caixa, "Locked", false);
    set(caixa, "Enabled", true);
    s.SomAcertoContResp = false;
    WriteDatabase(QStringLiteral("Wrong"), pstrGabarito, false, false, false);

    // This "0" is what sends the next wrong answer to erroTotalUltima, which also tests it before
    // setting Copiou. Slots 2 and 3 keep the typed text and the key, and slot 4 starts empty.
    status(1, pintIndice) = QStringLiteral("0");
    status(2, pintIndice) = s.strRespostaDigitada;
    status(3, pintIndice) = pstrGabarito;
    status(4, pintIndice).clear();
    s.Action = QStringLiteral("Type");
    textoCaixa(caixa, QString());

    const QString mensagem = listaAlternativas(blnVariasAlternativas ? 193 : 192);
    s.TempClickBarra = false;
    host_.DoEvents();
    s.CameFromBox = true;
    host_.LiberaCursor();
    s.DontUpdateCameFrom = true;
    host_.setScrollBoxesEnabled(true);
    s.intIndiceObjeto = pintIndice;
    host_.MostraMensagem(mensagem, 1, 10, 1, false);
    s.blnMostrouGabarito = true;
    host_.EnableButtons();
    for (int b : {9, 2, 3, 14, 11})
        host_.setToolbarButtonEnabled(b, false);

    // Events ran above, so the exercise window may no longer be the active form. In that case
    // nothing more is done to its focus or toolbar.
    if (app_.geral.strFormAtivo != u"FrmExercicios")
        return;
    // The screen can also have changed while the window stayed active. The box then belongs to
    // another screen, so it gets no focus; the answers cursor is left on its last row.
    if (s.TelaAtualNM != bd.intTelaAtual) {
        bd.rsRespostas->MoveLast();
        return;
    }
    if (caixa && get(caixa, "Enabled").toBool() && !get(caixa, "Locked").toBool())
        call(caixa, "SetFocos");
    host_.ExibeMsgCorrecao();
    host_.AtualizaBarraExercicios();
}

// The last failure: the key put into the box, closed with no points and the wrong mark.
void Correcao::erroTotalUltima(qint16 pintIndice, const QString& pstrGabarito)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    descarregaMensagem();
    QWidget* caixa = caixaResposta(pintIndice);
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    // Places both shared cursors on the box's row and on its answer. It is a lambda because the
    // same positioning is needed twice, before the write and again after events have run.
    auto posicionaResposta = [&] {
        seek(rpo, "Index2", {bd.intTelaAtual, get(caixa, "Name"), pintIndice});
        if (!rpo.NoMatch())
            seek(*bd.rsRespostas, "PrimaryKey", Chave::of(rpo).resposta());
    };
    posicionaResposta();
    caminhoOpcaoIP(intAlternativaEscolhida);

    textoCaixa(caixa, QString());
    set(caixa, "BackColor", kBranco);
    textoCaixa(caixa, pstrGabarito);
    set(caixa, "Locked", true);
    set(caixa, "Enabled", false);
    // Zeroed ahead of WriteDatabase, since a closed wrong answer is worth no points. The first
    // failure does not touch PontosResposta.
    s.PontosResposta = 0;
    WriteDatabase(QStringLiteral("Wrong"), pstrGabarito, blnVariasAlternativas, false, false);
    // From here to any return the scope keeps corrigindo() true, unless encerra() is called
    // sooner, so the items ignore input during the sound and the DoEvents below.
    const CorrecaoEmCurso emCurso(s.correcoes);
    db::Recordset& aluno = *bd.rsRespostasAluno;
    // Copiou is set only when the status read is "0", the mark left by a first failure, and only
    // when the student's cursor stands on a row that can be edited.
    if (status(1, s.IndTab) == u"0" && temLinha(aluno)) {
        aluno.Edit();
        aluno.setValue("Copiou", true);
        aluno.Update();
    }

    int proxima = 0;
    // The list holds the boxes just closed, here a single one. proxima starts at 0 and still being
    // 0 afterwards means there is no box to move on to.
    abreProximaCaixa({pintIndice}, proxima);
    // The order matters: the section's points are copied from sngPontosCorretos only after
    // ContaRespostas has run, and the percentage text is then made from that copy.
    s.sngPercentItem = 0;
    host_.ContaRespostas();
    s.sngPtsSecao = s.sngPontosCorretos;
    s.strPercentualSecao = host_.ColocaPercent(s.sngPtsSecao, s.sngPercentItem);

    set(caixa, "ResultadoCorrecao", 2);
    set(caixa, "ModoOperacao", 0);
    set(caixa, "RefazResposta", true);
    marcaCheck(false, pintIndice, 0, 0);
    host_.ZOrderLinhaCheck();
    TocaSomCorrecao(false);
    host_.EnableButtons();
    host_.setToolbarButtonEnabled(2, false);
    host_.setToolbarButtonEnabled(3, false);
    host_.AtualizaBarraExercicios();
    host_.DoEvents();

    // The calls and events above may have moved the shared cursors, so they are placed again
    // before the answer's key is read for the audio.
    posicionaResposta();
    if (temLinha(*bd.rsRespostas)) {
        const Chave r = Chave::of(*bd.rsRespostas);
        host_.somCorrecao().CarregaAudioExercicio(r.L, r.S, r.T, r.Q, r.B, r.E, true);
    }
    s.blnCorrecaoEmCurso = false;
    ObtemObjetoTela(rpo.NoMatch() ? kCR : rpo.text("NomeObjeto"));

    if (app_.geral.strFormAtivo != u"FrmExercicios")
        return;
    // Focus moves on only when a next box was found, the student is not leaving for the menu and
    // the key is not being shown by ExibeGabarito, which sets blnExibindoGabarito before it
    // corrects.
    if (proxima != 0 && !host_.blnSaindoParaMenu() && !s.blnExibindoGabarito)
        if (QWidget* c = element(kCR, proxima)) {
            // lower() puts the mark beneath its sibling widgets, so that it does not cover the box
            // about to receive the focus.
            if (QWidget* marca = element(QStringLiteral("Check"), proxima))
                marca->lower();
            call(c, "SetFocos");
            host_.TrataHighLightLacuna(proxima);
        }
    host_.ExibeMsgCorrecao();
    host_.AtualizaBarraExercicios();
}

// Handles one wrong answer spread over several boxes, whose indexes come as a list split by "/".
// Each box takes its own branch by its status, while the steps that concern the whole answer, such
// as the database write and the message, wait for the last box in the list.
void Correcao::TrataErroTotalBM(qint16 pintIndice, const QString& pstrGabarito, const QString& pstrIndObjs)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    descarregaMensagem();
    QWidget* primeira = caixaResposta(pintIndice);
    // The key is copied from the first box once and serves the whole answer, so later seeks do not
    // depend on where the shared cursors stand after events.
    const Chave k = Chave::of(primeira);
    const QStringList& escolhida = vetPartesAlternativas.value(intAlternativaBM);
    // Joins parts 1 to 4 of the chosen row, leaving out empty ones after the first: "has", "" and
    // "gone" give "has___gone".
    QString K = parte(escolhida, 1);
    for (int i = 2; i <= 4; ++i)
        if (!parte(escolhida, i).isEmpty())
            K += kSeparador + parte(escolhida, i);

    // "3/4/5" becomes the boxes 3, 4 and 5, and the position in this list, not the box index, says
    // which part of the key a box receives.
    const QStringList lista = pstrIndObjs.split(QLatin1Char('/'));
    QList<int> caixas;
    for (const QString& t : lista)
        caixas << t.toInt();
    for (int j = 0; j < lista.size(); ++j) {
        const qint16 indice = qint16(caixas[j]);
        s.IndTab = indice;
        // Looked up afresh on every turn, because the first-failure branch lets events run before
        // the next box is reached. An index with no control is passed over.
        QWidget* caixa = element(kCR, indice);
        if (!caixa)
            continue;
        const bool ultima = j == lista.size() - 1;
        // Only an empty status counts as a first failure here. Unlike in TrataErroTotal, a "1"
        // goes to the closing branch, though without the mark and the Copiou step, which ask for
        // "0".
        const QString estado = status(1, indice);
        if (!estado.isEmpty()) {
            // Last failure of the box: the key's part in it, closed as wrong.
            intAlternativaEscolhida = intAlternativaBM;
            caminhoOpcaoIP(intAlternativaEscolhida);
            textoCaixa(caixa, QString());
            set(caixa, "BackColor", kBranco);
            // Part numbers start at 1 and j at 0: with the list "3/4", box 4 is at j = 1 and gets
            // part 2. parte() gives an empty text past the end of the row.
            textoCaixa(caixa, parte(escolhida, j + 1));
            set(caixa, "RefazResposta", true);
            set(caixa, "ModoOperacao", 0);
            set(caixa, "ResultadoCorrecao", 2);
            set(caixa, "CopiaResposta", false);
            s.PontosResposta = 0;
            if (estado == u"0") {
                CarregaOrdemConteudoResposta();
                // Only a box that has TemCheck gets the mark and the sound, so the boxes of one
                // answer need not each show and play their own.
                if (get(caixa, "TemCheck").toBool()) {
                    marcaCheck(false, indice, 0, 0);
                    TocaSomCorrecao(false);
                }
                db::Recordset& aluno = *bd.rsRespostasAluno;
                // The boxes share one answer key, so each pass finds the same student row. The
                // NoMatch test keeps Edit from running without a row.
                seek(aluno, "PrimaryKey", k.resposta());
                if (!aluno.NoMatch()) {
                    aluno.Edit();
                    aluno.setValue("Copiou", true);
                    aluno.Update();
                }
            }
            // The answer is recorded and counted once, after the last box has been filled, with K
            // holding the whole key rather than this box's part.
            if (ultima) {
                host_.RiscaPalavraBM(k.L, k.S, k.T, k.Q, k.B, k.E, k.R, true);
                s.intIndiceObjeto = pintIndice;
                WriteDatabase(QStringLiteral("Wrong"), K,
                              bd.rsQuestoes->text("TipoSecao") != "WP" && blnVariasAlternativas, false, false);
                // This scope lasts until the end of the block, so leaving by the break below ends
                // it too.
                const CorrecaoEmCurso emCurso(s.correcoes);
                host_.ZOrderLinhaCheck();
                int proxima = 0;
                abreProximaCaixa(caixas, proxima);
                s.sngPercentItem = 0;
                host_.ContaRespostas();
                s.sngPtsSecao = s.sngPontosCorretos;
                s.strPercentualSecao = host_.ColocaPercent(s.sngPtsSecao, s.sngPercentItem);
                host_.EnableButtons();
                host_.setToolbarButtonEnabled(2, false);
                host_.setToolbarButtonEnabled(3, false);
                host_.AtualizaBarraExercicios();
                seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
                host_.somCorrecao().CarregaAudioExercicio(k.L, k.S, k.T, k.Q, k.B, k.E, true);
                s.blnCorrecaoEmCurso = false;
                if (app_.geral.strFormAtivo != u"FrmExercicios")
                    break;
                if (proxima != 0 && !host_.blnSaindoParaMenu() && !s.blnExibindoGabarito)
                    if (QWidget* c = element(kCR, proxima); c && !get(c, "Corrigido").toBool()) {
                        // Button 3 depends on what the next box already holds: text made only of
                        // blanks is trimmed to nothing and leaves it disabled.
                        host_.setToolbarButtonEnabled(3, !trimBlanks(get(c, "Text").toString()).isEmpty());
                        call(c, "SetFocos");
                        host_.TrataHighLightLacuna(proxima);
                    }
            }
        } else {
            // First failure of the box: struck out, blinking, emptied for the copy.
            set(caixa, "ForeColor", 0);
            call(caixa, "RiscaTexto", {true});
            BlinkText({}, indice, 3);
            host_.MudaCorConteudoResposta(indice, false);
            set(caixa, "Locked", false);
            set(caixa, "Enabled", true);
            s.SomAcertoContResp = false;
            s.Action = QStringLiteral("Type");
            status(1, indice) = QStringLiteral("0");
            // The text must be read before textoCaixa empties the box a few lines down, or the
            // status would keep an empty answer.
            status(2, indice) = get(caixa, "Text").toString();
            status(3, indice) = K;
            status(4, indice).clear();
            // The flag covers just the emptying of the last box and is dropped right after, so
            // later text changes do not find it set.
            s.blnNaoAtualizaBackColor = ultima;
            textoCaixa(caixa, QString());
            s.blnNaoAtualizaBackColor = false;
            if (ultima) {
                QString mensagem = mensagemGabarito(blnVariasAlternativas ? 193 : 192);
                // Rows count from 1 and the gaps of a row are joined by dots: "has" and "gone" in
                // row 1 show as "=> #has...gone". Empty parts add no dots.
                for (int r = 1; r < vetPartesAlternativas.size(); ++r) {
                    QString alternativa = trimBlanks(parte(vetPartesAlternativas[r], 1));
                    for (int i = 2; i <= 4; ++i)
                        if (const QString p = trimBlanks(parte(vetPartesAlternativas[r], i)); !p.isEmpty())
                            alternativa += QStringLiteral("...") + p;
                    mensagem += QChar(10) + QLatin1String(r == 1 ? "=> #" : "|=> #") + alternativa;
                }
                s.intIndiceObjeto = pintIndice;
                // WriteDatabase takes no typed text as an argument, so the combined text of the
                // boxes is put in the shared state before the call.
                s.strRespostaDigitada = s.strRespostasDigitadasBM;
                WriteDatabase(QStringLiteral("Wrong"), K, false, false, false);
                host_.MostraMensagem(mensagem, 1, 10, 1, false);
                s.blnMostrouGabarito = true;
                host_.EnableButtons();
                host_.setToolbarButtonEnabled(2, false);
                host_.setToolbarButtonEnabled(3, false);
                if (app_.geral.strFormAtivo != u"FrmExercicios")
                    break;
                // The break also skips the steps that close this turn, leaving only the toolbar
                // update after the loop.
                if (s.TelaAtualNM != bd.intTelaAtual) {
                    bd.rsRespostas->MoveLast();
                    break;
                }
                if (QWidget* c = element(kCR, pintIndice);
                    c && get(c, "Enabled").toBool() && !get(c, "Locked").toBool())
                    call(c, "SetFocos");
            }
            s.TempClickBarra = false;
            host_.DoEvents();
            s.CameFromBox = true;
            host_.LiberaCursor();
            s.DontUpdateCameFrom = true;
            host_.setScrollBoxesEnabled(true);
            s.intIndiceObjeto = pintIndice;
        }
    }
    host_.AtualizaBarraExercicios();
}

// Tells whether at least one option tied to the box's answer is already corrected. It goes from
// the box to its answer key and from there to the option rows with that key; a missing link at
// either step gives false.
bool Correcao::OpcoesCorrigidas(qint16& IndiceConteudo)
{
    ModBD& bd = app_.bd;
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    seek(rpo, "Index2", {bd.intTelaAtual, kCR, IndiceConteudo});
    if (rpo.NoMatch())
        return false;
    const Chave k = Chave::of(rpo);
    db::Recordset& ope = *bd.rsOpcoesPreenchemObjetos;
    seek(ope, "Index3", k.resposta());
    if (ope.NoMatch())
        return false;
    // Rows with the same key are adjacent under Index3, so the walk can stop at the first row with
    // another key. It moves the shared options cursor.
    for (; !ope.Eof() && Chave::of(ope) == k; ope.MoveNext())
        if (QWidget* o = element(QStringLiteral("MultiplaEscolha"), ope.intValue("IndiceObjeto"));
            o && get(o, "Corrigido").toBool())
            return true;
    return false;
}

// ---- Whether a recorded answer holds an error ---------------------------------------------------

bool Correcao::TemErro(qint16 pintCLicao, qint16 pintCSecao, const QString& pstrTpSecao, qint16 pintCQuestao,
                       qint16 pintCBloco, qint16 pintCExercicio, qint16 pintCResposta)
{
    ModBD& bd = app_.bd;
    // Wrong, or right only in part; a value not recorded does not count.
    auto erro = [](const QVariant& certoErrado, const QVariant& acertoParcial) {
        // Right with no partial flag gives false, right but partial gives true, wrong gives true,
        // and two nulls give false. The isNull tests are needed because a null would otherwise
        // read as false, which here means wrong.
        return (!certoErrado.isNull() && !certoErrado.toBool()) || (!acertoParcial.isNull() && acertoParcial.toBool());
    };
    // A nonzero answer number asks about that one answer, which must be found both in the lesson's
    // answers and among the student's; otherwise there is no error to report. Zero asks about the
    // whole exercise.
    if (pintCResposta != 0) {
        const QVariantList chave{pintCLicao, pintCSecao,     pstrTpSecao,  pintCQuestao,
                                 pintCBloco, pintCExercicio, pintCResposta};
        seek(*bd.rsRespostas, "PrimaryKey", chave);
        if (bd.rsRespostas->NoMatch())
            return false;
        db::Recordset& aluno = *bd.rsRespostasAluno;
        seek(aluno, "PrimaryKey", chave);
        if (aluno.NoMatch())
            return false;
        return erro(aluno.value("CertoErrado"), aluno.value("AcertoParcial"));
    }

    // A whole exercise; on an ordering screen the exercise is the number its answer's key holds.
    const EstadoCorrecao& s = host_.estado();
    // Without a current control array the item is null, and the query falls back to the ordinary
    // search by CodExercicio.
    QWidget* item = s.objControleAtual ? s.objControleAtual->element(s.intIndiceObjeto) : nullptr;
    const bool ordenacao = item && get(item, "ModoCorrecao").toString() == "OR";
    // This query opens its own recordset, so the shared answer cursors stay put. Gabarito is
    // compared as text, so exercise 3 is passed as "3" on an ordering screen and as a number
    // elsewhere.
    auto rs = bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT CertoErrado, AcertoParcial FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND "
                       "TipoSecao = ? AND CodQuestao = ? AND ") +
            (ordenacao ? QStringLiteral("Gabarito = ?") : QStringLiteral("CodExercicio = ?")),
        {pintCLicao, pintCSecao, pstrTpSecao, pintCQuestao,
         ordenacao ? QVariant(QString::number(pintCExercicio)) : QVariant(pintCExercicio)});
    if (rs->RecordCount() == 0)
        return false;
    rs->MoveFirst();
    return erro(rs->value("CertoErrado"), rs->value("AcertoParcial"));
}

// ---- The key shown when the student leaves ------------------------------------------------------

bool Correcao::ExibeGabarito(qint16 IndiceConteudo)
{
    EstadoCorrecao& s = st();
    // Cleared on entry and left true once the key has been shown. The closing branches for wrong
    // answers read it to leave the focus where it is.
    s.blnExibindoGabarito = false;
    QWidget* e = s.objControleAtual ? s.objControleAtual->element(IndiceConteudo) : nullptr;
    bool feito = false;
    if (e && get(e, "Name").toString() == "Tracejado") {
        // With fewer than two chances used, the key is not shown and the caller gets false.
        if (get(e, "ChanceCorrecao").toInt() < 2) {
            host_.DoEvents();
            return false;
        }
        set(e, "ChanceCorrecao", 3);
        textoDoPrograma_ = call(e, "GetEmptyBoxes").toBool();
        // The guard drops the flag on every way out, exceptions included, so a later answer by the
        // student is not taken for text the program supplied.
        const auto fim = qScopeGuard([this] { textoDoPrograma_ = false; });
        if (textoDoPrograma_)
            call(e, "PreencheAleatorio");
        s.PontosResposta = 0;
        s.blnExibindoGabarito = true;
        s.intIndiceObjeto = IndiceConteudo;
        CorrigeRespostas();
        feito = true;
    } else if (e && get(e, "Name").toString() == kCR) {
        if (get(e, "ModoCorrecao").toString() == "MS") {
            qint16 indice = IndiceConteudo;
            // In this mode the box is filled and corrected only if it is still open and one of its
            // options was already corrected; otherwise the result stays false.
            if (get(e, "Enabled").toBool() && !get(e, "Corrigido").toBool() && OpcoesCorrigidas(indice)) {
                s.blnExibindoGabarito = true;
                if (get(e, "Text").toString().isEmpty())
                    call(e, "PreencheAleatorio");
                CorrigeRespostas();
                feito = true;
            }
        } else if (!get(e, "Corrigido").toBool() && IndiceConteudo >= 1 && IndiceConteudo <= 50 &&
                   !status(1, IndiceConteudo).isEmpty()) {
            // Slots exist for boxes 1 to 50, hence the range test before status() is read. Forcing
            // "0" makes a wrong text that reaches TrataErroTotal take the closing branch, which
            // puts the key in, even if the status was "1".
            status(1, IndiceConteudo) = QStringLiteral("0");
            s.PontosResposta = 0;
            s.blnExibindoGabarito = true;
            const QString texto = get(e, "Text").toString();
            // Must be decided before PreencheAleatorio runs, since the box may no longer be empty
            // afterwards. A text containing "#" is treated like an empty one.
            textoDoPrograma_ = texto.isEmpty() || texto.contains(QLatin1Char('#'));
            if (texto.isEmpty())
                call(e, "PreencheAleatorio");
            forcandoGabarito_ = true;
            const auto fim = qScopeGuard([this] { forcandoGabarito_ = textoDoPrograma_ = false; });
            CorrigeRespostas();
            feito = true;
        } else {
            s.blnExibindoGabarito = false;
        }
    }
    host_.DoEvents();
    return feito;
}

} // namespace pel
