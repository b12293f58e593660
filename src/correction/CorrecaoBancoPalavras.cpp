// The correction of the word-bank screens: the words dragged or typed into their gaps, and the
// drag errors shown and the words already used.
#include "correction/Correcao.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/TextUtilities.h"
#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/ControlArray.h"
#include "items/LateBound.h"

#include <cmath>
#include <QWidget>

namespace pel {

using namespace corr;

namespace {

constexpr quint32 kEsperaPalavra = 0xC0FFC0; // an empty gap waiting for a word
// The text colour of the bank's words once every gap of the screen is corrected.
constexpr quint32 kPalavraEncerrada = 0x808000;

} // namespace

// Judges one word in the current gap. intNumChances steers it: it goes up by one per word, a value
// above 3 makes a wrong word final, and 0 at the end means the gap is finished. A wrong word that
// leaves the count at 1 to 3 empties the gap and keeps the count for the next call. The order of
// locking, judging, recording and freeing matters, because the recorder reads the current control
// and the lesson cursors as they stand.
void Correcao::CorrigeBancoPalavras()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const QString CR = QStringLiteral("ConteudoResposta");
    const QString DD = QStringLiteral("DragDropOrigem");

    QWidget* lacuna = atual();
    const QString modo = get(lacuna, "ModoCorrecao").toString();
    const bool banco = modo == "BP";
    // A BP gap with no text is left before any state changes, so it costs no try.
    if (banco && s.TextoResposta.isEmpty())
        return;

    s.blnCorrecaoEmCurso = true;
    const CorrecaoEmCurso emCurso(s.correcoes);
    const int indice = s.intIndiceObjeto;
    const qint16 telaEntrada = bd.intTelaAtual;
    const QString tipoLacuna = get(lacuna, "TipoSecao").toString();
    const bool teste = tipoLacuna == "PT" || tipoLacuna == "PL";
    // With no bank word selected there is no control to hide or recolour, and the text comes from
    // TextoResposta instead; hence the null checks on palavra below.
    QWidget* palavra = s.intDDSelecionado > 0 ? element(DD, s.intDDSelecionado) : nullptr;
    const QString textoPalavra = palavra ? get(palavra, "Texto").toString() : s.TextoResposta;

    if (!teste) {
        host_.DisableButtons();
        s.correcoes.barraTravada();
        host_.AtualizaBarraExercicios();
        // The bank is locked while the word is judged.
        for (int i = 1; i <= ubound(DD); ++i)
            if (QWidget* w = element(DD, i); w && get(w, "Visible").toBool())
                set(w, "Corrigido", true);
        if (tipoLacuna == "DD" && palavra)
            set(palavra, "Visible", false);
    }

    // Counted before judging, so 1 means the first try in everything that follows.
    intNumChances += 1;

    const bool inicio = get(lacuna, "InicioFrase").toBool();
    // MaxLength is set to the word's own length before the text is written, so that the gap's
    // earlier limit does not apply to it.
    call(lacuna, "ZOrder", {0});
    set(lacuna, "BackColor", kBranco);
    set(lacuna, "MaxLength", int(textoPalavra.size()));
    set(lacuna, "Text", inicioFrase(textoPalavra, inicio));
    host_.DoEvents();

    // Timed tests keep the word uncorrected until the section closes.
    if (teste)
        return;

    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    // A section with one chance starts at 4, which sends a wrong word straight to the closing
    // branch. The scoring of a right word has to allow for this value.
    if (secaoUmaChance(tipoSecao)) {
        intNumChances = 4;
    } else if (intNumChances == 1) {
        // On the first try the other gaps are put in mode 3; fimBancoPalavras gives them mode 0 or
        // 1 again when this gap is finished.
        s.Action.clear();
        for (int i = 1; i <= ubound(CR); ++i)
            if (QWidget* c = element(CR, i); c && i != indice)
                set(c, "ModoOperacao", 3);
    }

    const Chave k = Chave::of(lacuna);
    const QString nome = get(lacuna, "Name").toString();
    // Both cursors are left on this gap's rows: the maximum score is read from rsRespostas, and
    // WriteDatabase records from the cursors.
    seek(*bd.rsRespostasPreenchemObjetos, "Index2", {bd.intTelaAtual, nome, indice});
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());

    // The first option of the answer with the gap's text decides; a not-right option with that
    // text makes the word wrong even when a later right one has it too.
    db::Recordset& opc = *bd.rsOpcoes;
    // Read back from the gap, so the comparison uses what the gap really holds. The option texts
    // go through the same inicioFrase, which keeps both sides in the same form at the start of a
    // sentence.
    const QString escrito = get(lacuna, "Text").toString();
    bool certo = false;
    QString textoCerto, opcaoCerta;
    percorre(opc, "Index1", k, [&] {
        const QString t = inicioFrase(opc.text("ConteudoOpcao"), inicio);
        if (escrito != t)
            return true;
        // Returning false stops the walk with rsOpcoes still on the matching option, whose path is
        // read below. When no option matches, certo stays false and the word counts as wrong.
        certo = opc.boolValue("StatusOpcao");
        textoCerto = t;
        opcaoCerta = opc.text("ConteudoOpcao");
        return false;
    });

    blnDDMuitasOrigens = count(DD) >= 6;

    if (certo) {
        caminhoIP();
        if (opc.text("TipoSecao") == "IP" && valorInteiro(opc.text("Caminho")) != 0)
            s.QuestaoDesvio = valorInteiro(opc.text("Caminho"));

        const float maximo = float(bd.rsRespostas->doubleValue("MaxPontosResposta"));
        // Outside points mode an answer is worth 1. In points mode with a maximum of 2, a first
        // try is worth 2, a second or third 0.7 * 2 = 1.4, and a fourth 0.3 * 2 = 0.6, before the
        // recorded row is consulted.
        const float g = s.blnModoPontos ? maximo : 1.f;
        float percentual = 100;
        // The 4 forced on a one-chance section is no real fourth try: it goes back to 1, which
        // gives the full point here and result 0 on the gap below.
        if (intNumChances == 4 && secaoUmaChance(tipoSecao) && !s.blnModoPontos) {
            intNumChances = 1;
            s.PontosResposta = 1;
        } else if (intNumChances == 1) {
            s.PontosResposta = g;
        } else if (intNumChances <= 3) {
            s.PontosResposta = 0.7f * g;
            percentual = 70;
        } else {
            s.PontosResposta = 0.3f * g;
            percentual = 30;
        }

        // WriteDatabase works on the current control, so the gap is made current and its row
        // sought again just before recording.
        ObtemObjetoTela(CR);
        s.intIndiceObjeto = indice;
        seek(*bd.rsRespostasPreenchemObjetos, "Index2", {bd.intTelaAtual, nome, indice});
        // The option is recorded as the lesson stores it; the gap itself shows textoCerto, the
        // form adapted to the start of a sentence.
        s.TextoResposta = opcaoCerta;
        WriteDatabase(QStringLiteral("Right"), s.TextoResposta, false, false, false);

        db::Recordset& respAluno = *bd.rsRespostasAluno;
        const float gravados = temLinha(respAluno) ? float(respAluno.doubleValue("PontosResposta")) : 0.f;
        // A dragged word is recorded with points of its own (80 % once the gap took a wrong
        // word): the running total counts what the row holds, as the section's recount does.
        if (s.blnModoPontos && temLinha(respAluno) && gravados != s.PontosResposta) {
            // With a maximum of 10 and 8 points in the row, 8 goes into the total and the
            // percentage becomes 80. This has to come after WriteDatabase, which leaves
            // rsRespostasAluno on the row, and before the total is added up.
            s.PontosResposta = gravados;
            if (maximo > 0)
                percentual = std::round(100 * gravados / maximo);
        }
        s.sngPontosCorretos += s.PontosResposta;
        host_.ColocaPercent(s.sngPontosCorretos, percentual);

        s.intIndiceObjeto = indice;
        s.Action.clear();
        if (banco && palavra)
            set(palavra, "Visible", false);
        set(lacuna, "Text", textoCerto);
        set(lacuna, "ResultadoCorrecao", intNumChances == 1 ? 0 : 1);
        set(lacuna, "ModoOperacao", 1);

        // In a one-chance section the recorded points also take the place of the answer's maximum,
        // so the two figures passed are equal.
        host_.ColocaCheck(true, QStringLiteral("Check"), indice, secaoUmaChance(tipoSecao) ? gravados : maximo,
                          gravados, false);
        if (QWidget* marca = element(QStringLiteral("Check"), indice))
            set(marca, "Visible", true);

        TocaSomCorrecao(true);
        host_.somCorrecao().CarregaAudioExercicio(k.L, k.S, k.T, k.Q, k.B, k.E, true);
        // Cleared only now, because ResultadoCorrecao above still needed the number of tries.
        intNumChances = 0;
    } else {
        s.TextoResposta = escrito;
        if (tipoLacuna == "IP")
            caminhoIP();
        // A DD gap closes on the second wrong word, or on the first when the bank is small. A BP
        // gap keeps its own count and closes on the fourth.
        if (modo == "DD" && (intNumChances == 2 || !blnDDMuitasOrigens))
            intNumChances = 4;

        // Moves rsOpcoes from the option that was compared to the answer's right one, by adding
        // the status to the answer's key.
        auto posicionaCerta = [&] {
            QVariantList chave = k.resposta();
            chave << true;
            seek(opc, "Index2", chave);
            // An answer without a right option closes with an empty key.
            return !opc.NoMatch();
        };
        // MostraErroArraste takes its index by reference, so it gets a copy and indice stays
        // constant.
        qint16 g = qint16(indice);
        if (intNumChances > 3) {
            if (banco) {
                set(lacuna, "Corrigido", true);
                set(lacuna, "ModoOperacao", 3);
            }
            const bool temCerta = posicionaCerta();
            const QString gabarito = temCerta ? opc.text("ConteudoOpcao") : QString();
            s.TextoResposta = get(lacuna, "Text").toString();
            // Only the first missed gap with a path sets the detour: once QuestaoDesvioErroDD is
            // filled, later misses leave both values alone.
            if (tipoSecao == "IP" && temCerta) {
                const qint16 caminho = valorInteiro(opc.text("Caminho"));
                if (caminho != 0 && s.QuestaoDesvioErroDD == 0) {
                    s.QuestaoDesvioErroDD = caminho;
                    s.QuestaoDesvio = caminho;
                }
            }
            // TextoResposta was filled beforehand because this call empties a BP gap, and the
            // wrong word would be lost to the recorder.
            MostraErroArraste(g);
            if (!banco)
                host_.MoveWrongAnswer(0);
            host_.ColocaPercent(s.sngPontosCorretos, 0);
            // The wrong word is recorded before EscreveOpcaoCorreta puts the right option, the one
            // under rsOpcoes, into the gap.
            WriteDatabase(QStringLiteral("Wrong"), gabarito, false, false, false);
            EscreveOpcaoCorreta(CR, indice);
            set(lacuna, "ResultadoCorrecao", 2);
            set(lacuna, "ModoOperacao", 1);
            if (banco) {
                // The key's word leaves the bank along with the gap. Being hidden, it is passed
                // over by the loop that frees the bank, so it stays marked Corrigido.
                const QString minuscula = gabarito.toLower();
                for (int i = 1; i <= ubound(DD); ++i)
                    if (QWidget* w = element(DD, i); w && get(w, "Texto").toString() == minuscula) {
                        set(w, "Corrigido", true);
                        set(w, "Visible", false);
                        // Only one bank word is taken, so a second copy of it remains for another
                        // gap.
                        break;
                    }
                host_.ColocaPercent(s.sngPontosCorretos, 0);
            }
            host_.ColocaCheck(false, QStringLiteral("Check"), indice, 0, 0, false);
            if (QWidget* marca = element(QStringLiteral("Check"), indice))
                set(marca, "Visible", true);
            host_.somCorrecao().CarregaAudioExercicio(k.L, k.S, k.T, k.Q, k.B, k.E, true);
            TocaSomCorrecao(false);
            host_.ColocaPercent(s.sngPontosCorretos, 0);
            intNumChances = 0;
        } else {
            // The key goes to the recorder even though the student has a try left; it is not shown
            // on the screen.
            const bool temCerta = posicionaCerta();
            const QString gabarito = temCerta ? opc.text("ConteudoOpcao") : QString();
            s.TextoResposta = get(lacuna, "Text").toString();
            MostraErroArraste(g);
            if (!banco)
                host_.MoveWrongAnswer(0);
            WriteDatabase(QStringLiteral("Wrong"), gabarito, false, false, false);
            if (!banco && intNumChances == 1 && blnDDMuitasOrigens) {
                s.CameFromBox = true;
                host_.LiberaCursor();
                host_.MostraMensagem(TextoMensagem(app_, 197, CatalogoSistema), 0, 10, 1, false);
            }
            s.Action = QStringLiteral("Type");
            set(lacuna, "Text", QString());
            if (banco) {
                set(lacuna, "BackColor", kEsperaPalavra);
                host_.DoEvents();
                if (palavra)
                    call(palavra, "InvertLabelColor");
            }
        }
    }

    // The bank is free again.
    for (int i = 1; i <= ubound(DD); ++i)
        if (QWidget* w = element(DD, i); w && (!banco || get(w, "Visible").toBool()))
            set(w, "Corrigido", false);

    // fimBancoPalavras runs only for a finished gap. If it returns false the screen has changed,
    // and the steps below, meant for the old one, are skipped.
    if (intNumChances == 0 && !fimBancoPalavras(lacuna, palavra, telaEntrada, banco))
        return;
    // A try left: the toolbar taken for the judging comes back, as after a typed answer's first
    // wrong try, so that the student is not held on the screen until another word.
    const bool outraTentativa = intNumChances != 0;
    if (outraTentativa)
        host_.EnableButtons();
    // Comes after EnableButtons in both outcomes, so that these two buttons end up disabled.
    host_.setToolbarButtonEnabled(2, false);
    host_.setToolbarButtonEnabled(3, false);
    if (outraTentativa)
        host_.AtualizaBarraExercicios();
    s.correcoes.encerra();
    host_.DoEvents();
    host_.focoCommand1();
}

// The gap is finished: the screen opens again, and a screen whose gaps are all corrected shows
// its bank as finished. False when the student left the screen meanwhile.
bool Correcao::fimBancoPalavras(QWidget* lacuna, QWidget* palavra, qint16 telaEntrada, bool banco)
{
    // Read at the start, while the gap's screen is sure to be the current one.
    const Chave k = Chave::of(lacuna);
    EstadoCorrecao& s = st();
    const QString CR = QStringLiteral("ConteudoResposta");
    const QString DD = QStringLiteral("DragDropOrigem");
    if (banco)
        set(lacuna, "Enabled", false);
    s.blnCorrecaoEmCurso = false;
    host_.EnableButtons();
    host_.setToolbarButtonEnabled(2, false);
    host_.setToolbarButtonEnabled(3, false);
    // Stays true only if no gap is found uncorrected; the same pass takes the gaps out of the mode
    // 3 set on the first try.
    bool todas = true;
    for (int i = 1; i <= ubound(CR); ++i)
        if (QWidget* c = element(CR, i)) {
            const bool corrigido = get(c, "Corrigido").toBool();
            set(c, "ModoOperacao", corrigido ? 0 : 1);
            todas = todas && corrigido;
        }
    host_.AtualizaBarraExercicios();
    host_.DoEvents();
    // The caller has just cleared Corrigido on the bank, so the finished bank is marked again
    // here.
    if (todas)
        for (int i = 1; i <= ubound(DD); ++i)
            if (QWidget* w = element(DD, i)) {
                set(w, "BackColor", kBranco);
                set(w, "ForeColor", kPalavraEncerrada);
                set(w, "Corrigido", true);
                host_.DoEvents();
            }
    host_.RefreshObjetos();
    host_.LiberaCursor();
    // Events were processed above and may have changed the screen. The gap and the word belong to
    // the screen of entry, so they are not touched after a change.
    if (app_.bd.intTelaAtual != telaEntrada)
        return false;

    // With TextoResposta empty, another call on a BP gap returns at once instead of judging the
    // same word twice.
    if (palavra && get(lacuna, "Text").toString() == get(palavra, "Texto").toString())
        s.TextoResposta.clear();
    host_.somCorrecao().CarregaAudioExercicio(k.L, k.S, k.T, k.Q, k.B, k.E, true);
    if (banco)
        host_.SelecionaObjResposta();
    if (palavra)
        call(palavra, "ResetColor");
    // Without a selection, the next correction takes its word from TextoResposta until another
    // bank word is picked.
    s.intDDSelecionado = 0;
    host_.RefreshObjetos();
    return true;
}

// Shows the wrong word struck through for a pause, then removes the stroke. A BP gap is also
// emptied for the next word, so callers must read its text first; other gaps keep theirs. An index
// without an answer box raises error 91.
void Correcao::MostraErroArraste(qint16& pintIndice)
{
    QWidget* g = caixaResposta(pintIndice);
    set(g, "Visible", false);
    call(g, "RiscaTexto", {true});
    set(g, "ForeColor", 0);
    set(g, "Visible", true);
    // Lets the struck word be painted before the pause begins.
    host_.DoEvents();
    host_.Pausa(1000);
    call(g, "RiscaTexto", {false});
    set(g, "ForeColor", kSelecionado);
    host_.DoEvents();
    if (get(g, "ModoCorrecao").toString() == "BP") {
        st().Action = QStringLiteral("Type");
        set(g, "Text", QString());
        set(g, "BackColor", kEsperaPalavra);
    }
}

// Tells whether a word already serves as a key among the student's recorded answers to the
// question under rsQuestoes. Outside BM the word itself is looked for; in BM it is traced through
// its associated words to the options of an answer.
bool Correcao::JaFoiUsado(const QString& pstrTexto, const QString& pstrTipoCorrecao)
{
    ModBD& bd = app_.bd;
    const Chave q = Chave::questao(*bd.rsQuestoes);
    // The filter stops at the question, so keys from all its blocks and exercises count.
    auto chaves = bd.dbAluno->OpenDynaset(QStringLiteral("SELECT Gabarito FROM Respostas WHERE CodLicao = ? AND "
                                                         "CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?"),
                                          {q.L, q.S, q.T, q.Q});
    if (chaves->RecordCount() == 0)
        return false;

    if (pstrTipoCorrecao != "BM") {
        if (host_.NoMatch(*chaves, QStringLiteral("Gabarito"), pstrTexto, false) == 0)
            return true;
        // The second search covers a key written with a capital: "casa" is also looked for as
        // "Casa".
        const QString proprio = pstrTexto.left(1).toUpper() + pstrTexto.mid(1).toLower();
        return host_.NoMatch(*chaves, QStringLiteral("Gabarito"), proprio, false) == 0;
    }

    // Several gaps: the word is used when it is a right associated word of an answer whose
    // option is already a key.
    const db::Recordset& ope = *bd.rsOpcoesPreenchemObjetos;
    // The block comes from the row under rsOpcoesPreenchemObjetos, so the caller must have left
    // that cursor on the gap concerned.
    auto associadas = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM PalavrasAssociadas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                       "CodQuestao = ? AND CodBloco = ? AND ConteudoOpcao = ? AND StatusOpcao <> 0"),
        {ope.intValue("CodLicao"), ope.intValue("CodSecao"), ope.text("TipoSecao"), ope.intValue("CodQuestao"),
         ope.intValue("CodBloco"), pstrTexto});
    if (associadas->RecordCount() == 0)
        return false;
    // Only the first associated row is followed; its key selects the options to compare.
    associadas->MoveFirst();
    auto opcoes = consultaOpcoes(*bd.dbLivro, Chave::of(*associadas));
    if (opcoes->RecordCount() == 0)
        return false;
    for (opcoes->MoveFirst(); !opcoes->Eof(); opcoes->MoveNext()) {
        // The whole option text is compared with the recorded keys, not the single word, and one
        // match is enough.
        chaves->FindFirst(QStringLiteral("Gabarito = ?"), {opcoes->text("ConteudoOpcao")});
        if (!chaves->NoMatch())
            return true;
    }
    return false;
}

} // namespace pel
