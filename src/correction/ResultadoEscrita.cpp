// The result of a typed answer shown to the student: the blink, the marked text with its
// errors coloured, the explanation of the error kinds, and the end of a partly right or a
// finished answer.
#include "correction/Correcao.h"

#include "base/Colors.h"
#include "base/Wait.h"
#include "core/App.h"
#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "items/ConteudoResposta.h"
#include "items/ControlArray.h"
#include "items/TracejadoCorrecao.h"
#include "widgets/Rtf.h"

#include <QFont>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

namespace pel {

using namespace corr;

// The box blinks with the text it shows; the text argument is kept for the callers that name the
// operation late-bound, and is not read, so the correction passes none.
void Correcao::BlinkText(const QVariant&, qint16 nInd, qint16 nTimes)
{
    // The box is held by a guarded pointer and tested again after each wait, because it may be
    // destroyed while the wait runs.
    EstadoCorrecao& s = st();
    QPointer<QWidget> caixa = s.objControleAtual ? s.objControleAtual->element(nInd) : nullptr;
    s.blnPiscando = true;
    // Skipped waits end the blinking before the next round. A round hides and then shows, so the
    // box is left visible however many rounds run.
    for (int i = 0; i < nTimes && caixa && !waitsSkipped(); ++i) {
        call(caixa, "VisibleLacuna", {false});
        host_.TimeInterval(0.2f);
        if (!caixa)
            break;
        call(caixa, "VisibleLacuna", {true});
        host_.TimeInterval(0.2f);
    }
    // Reached by each way out of the loop, so the flag can't stay raised when the box disappears
    // halfway.
    s.blnPiscando = false;
}

// The box comes from IndTab, which the caller must set first; lacuna only selects the entry of
// vetTextosLacunas for a "BM" box and is ignored otherwise.
void Correcao::MostraTextoCorrigido(int lacuna)
{
    EstadoCorrecao& s = st();
    QWidget* caixa = s.objControleAtual ? s.objControleAtual->element(s.IndTab) : nullptr;
    if (!caixa)
        return;
    const bool bm = get(atual(), "ModoCorrecao").toString() == "BM";
    // With several alternatives the marked text of the chosen one is shown, and the colouring at
    // the end of the method follows.
    if (blnVariasAlternativas && !bm) {
        textoCaixa(caixa, strTextoMarcadoEscolhido);
    } else if (bm) {
        // Each box shows its own marked text; it is coloured by the caller.
        textoCaixa(caixa, vetTextosLacunas.value(lacuna).value(1));
        // Leaves before the colouring below; TrataAcertoParcial calls ColoreErrosCorrecao itself
        // right after this for each box.
        return;
    } else {
        // The marked answer and its coloured errors in one edit of the box.
        auto* box = qobject_cast<ConteudoResposta*>(caixa);
        // The single edit is used only when the box is also the one registered at this index in
        // the answer array, which is where ColoreErrosCorrecao would look it up.
        if (box && element(kCR, s.IndTab) == box) {
            // The marked text isn't in the box yet, so its length can't be read from there; the
            // codes are scanned up to the last aligned position instead.
            if (box->setMarkedText(textoMarcado(), letrasComErro(box, s.IndTab, kPosicoesAlinhadas)))
                box->setOverwrite(true);
            return;
        }
        // Another kind of control gets the plain text first, because the colouring below takes its
        // length from the control's Text.
        textoCaixa(caixa, textoMarcado());
    }
    ColoreErrosCorrecao(s.IndTab);
}

const gapcheck::ErrorKinds& Correcao::tiposErro() const
{
    return gapcheck::errorKindsOfScreen(app_.bd.dbMensagens, app_.geral.strIdioma, app_.bd.intTelaAtual);
}

// Returns pairs of a 0-based letter position and its colour, from codes stored from position 1.
// Codes 0, 0, 5, 5 with a colour only for 5 give letters 2 and 3.
QList<std::pair<int, OleColor>> Correcao::letrasComErro(const QWidget* caixa, int indice, int tamanho) const
{
    const gapcheck::ErrorKinds& tipos = tiposErro();
    // A box of an answer over several gaps is coloured from its own codes.
    const std::array<qint16, 801>* codigos = &vetCodigosErro;
    // Entry 0 of vetTextosLacunas is skipped. Entry j starts with the index of its box as text,
    // and its codes sit at j - 1 in vetCodigosErroBM. When no entry names the box, the common
    // codes are used.
    if (get(caixa, "ModoCorrecao").toString() == "BM")
        for (int j = 1; j < vetTextosLacunas.size(); ++j)
            if (vetTextosLacunas[j].value(0) == QString::number(indice) && j - 1 < vetCodigosErroBM.size())
                codigos = &vetCodigosErroBM[j - 1];
    QList<std::pair<int, OleColor>> letras;
    // The codes come in runs (mostly none past the answer's end, up to the last aligned
    // position): a code's colour is looked up once per run.
    std::optional<quint32> cor;
    int anterior = -1;
    for (int c = 1; c <= tamanho && c <= kPosicoesAlinhadas; ++c) {
        // The first position forces a lookup, so the starting value of anterior is never compared
        // on its own.
        if (const int codigo = (*codigos)[c]; c == 1 || codigo != anterior) {
            cor = tipos.cor(codigo);
            anterior = codigo;
        }
        if (cor)
            letras.append({c - 1, *cor});
    }
    return letras;
}

// The marked text must already be in the box, since the number of letters to colour is read from
// it.
void Correcao::ColoreErrosCorrecao(int indice)
{
    QWidget* caixa = element(kCR, indice);
    if (!caixa)
        return;
    const QList<std::pair<int, OleColor>> letras =
        letrasComErro(caixa, indice, int(get(caixa, "Text").toString().size()));
    // Without coloured errors the method leaves here and doesn't touch the overwrite mode.
    if (letras.isEmpty())
        return;
    set(caixa, "Overwrite", true);
    if (auto* box = qobject_cast<ConteudoResposta*>(caixa)) {
        box->colorLetters(letras);
        return;
    }
    // Controls without colorLetters are coloured through their selection, one letter at a time;
    // the length goes back to 0 so that no letter stays selected.
    for (const auto& [inicio, cor] : letras) {
        set(caixa, "SelStart", inicio);
        set(caixa, "SelLength", 1);
        set(caixa, "SelColor", cor);
        set(caixa, "SelLength", 0);
    }
}

// Fills rtfMsgText and rtfMsgRTF, which mostraResultadoEscrita shows later. Of texto only the
// length is used: it limits how many codes are read.
void Correcao::MontaMsgErros(const QString& texto, const QString& mensagem)
{
    const gapcheck::ErrorKinds& tipos = tiposErro();
    // Set before the early return below, so the plain text is rebuilt on each call even when the
    // formatted one is reused.
    rtfMsgText = mensagem;
    // A list and not a set, because the explanation names the kinds in the order in which they
    // first occur in the answer.
    QList<int> codigosVistos;
    const QWidget* caixa = element(kCR, st().IndTab);
    const std::array<qint16, 801>* codigos = &vetCodigosErro;
    if (caixa && get(caixa, "ModoCorrecao").toString() == "BM")
        for (int j = 1; j < vetTextosLacunas.size(); ++j)
            if (vetTextosLacunas[j].value(0) == QString::number(st().IndTab) && j - 1 < vetCodigosErroBM.size())
                codigos = &vetCodigosErroBM[j - 1];
    for (int p = 1; p <= texto.size() && p <= kPosicoesAlinhadas; ++p)
        if ((*codigos)[p] != 0 && !codigosVistos.contains((*codigos)[p]))
            codigosVistos << (*codigos)[p];

    struct Linha {
        QString texto;
        std::optional<quint32> cor;
    };
    QList<Linha> linhas;
    // What the explanation shows, in the font a new document takes: a try again with the same
    // kinds of error shows the explanation already written, which is not put together again.
    QString explicacao = mensagem + QChar(0x1F) + QFont().key();
    for (int codigo : codigosVistos) {
        // A code that the screen's table doesn't hold gets no line.
        if (!tipos.exists(codigo))
            continue;
        const Linha& linha = linhas.emplace_back(Linha{tipos.descricao(codigo), tipos.corDaTabela(codigo)});
        rtfMsgText += QChar(10) + linha.texto;
        // The colour is part of the comparison text, so a kind with the same description but
        // another colour still forces a new document.
        explicacao += QChar(0x1E) + linha.texto + QChar(0x1F) + (linha.cor ? QString::number(*linha.cor) : QString());
    }
    if (explicacao == explicacaoEscrita_)
        return;

    QTextDocument doc;
    QTextCursor cursor(&doc);
    // One edit: each insertion alone would place the cursor again on a freshly laid-out line.
    cursor.beginEditBlock();
    cursor.insertText(mensagem);
    for (const Linha& linha : std::as_const(linhas)) {
        cursor.insertText(QStringLiteral("\n"));
        QTextCharFormat formato;
        // The colour value keeps red in its lowest byte, then green, then blue: 255 becomes
        // QColor(255, 0, 0).
        if (const std::optional<quint32> cor = linha.cor)
            formato.setForeground(QColor(int(*cor & 0xFF), int(*cor >> 8 & 0xFF), int(*cor >> 16 & 0xFF)));
        cursor.insertText(linha.texto, formato);
    }
    cursor.endEditBlock();
    rtfMsgRTF = rtf::write(doc);
    // Stored only after the formatted text is written, so that it describes what rtfMsgRTF holds.
    explicacaoEscrita_ = explicacao;
}

// An empty pstrIndObjs means one box at pintIndice; otherwise it lists box indices separated by
// "/". Both routes lock the box, show its marked text, store the try as "Wrong" and open the box
// again for another try. A sngPercentItem of 30 shows the key instead of the error explanation.
void Correcao::TrataAcertoParcial(qint16 pintIndice, const QString& pstrGabarito, float psngPontos,
                                  const QString& pstrIndObjs)
{
    EstadoCorrecao& s = st();
    QString mensagem;
    if (pstrIndObjs.isEmpty()) {
        descarregaMensagem();
        QPointer<QWidget> caixa = caixaResposta(pintIndice);
        set(caixa, "Locked", true);
        set(caixa, "Enabled", false);
        set(caixa, "SelColor", kAzul);
        host_.TimeInterval(0.1f);
        // Comes before MontaMsgErros, which takes the box's Text: the marked text is then in place
        // and sets how many codes are read.
        MostraTextoCorrigido(0);
        BlinkText({}, pintIndice, 3);
        s.intIndiceObjeto = pintIndice;
        // Runs after the blinking and before the messages, while the box is still locked, so the
        // student can't alter the answer in between.
        WriteDatabase(QStringLiteral("Wrong"), pstrGabarito, false, false, false);
        // At any value but 30 the student sees the kinds of error; at 30 the message carries the
        // chosen alternative after "=> #".
        if (s.sngPercentItem != 30) {
            s.blnMostrouGabarito = false;
            mensagem = mensagemGabarito(139);
            MontaMsgErros(get(caixa, "Text").toString(), mensagem);
            host_.setScrollBoxesEnabled(true);
            host_.setToolbarButtonEnabled(1, false);
            host_.setToolbarButtonEnabled(4, false);
        } else {
            s.blnMostrouGabarito = true;
            mensagem = mensagemGabarito(192) + QChar(10) + QStringLiteral("=> #") +
                       vetAlternativas.value(intAlternativaEscolhida);
            host_.BotoesNavegacao(true);
        }
        // Slot 8 of the box's status takes the points. Slot 1, further down, takes "1" for a try
        // with the error explanation and "0" when the key was shown.
        status(8, pintIndice) = QString::number(psngPontos);
        mostraResultadoEscrita(mensagem);
        // Showing the result processes events, so the form may have changed or the box may be gone
        // by now; in either case there is nothing to reopen.
        if (app_.geral.strFormAtivo != u"FrmExercicios" || !caixa)
            return;
        if (get(caixa, "Enabled").toBool() && !get(caixa, "Locked").toBool())
            call(caixa, "SetFocos");
        status(1, pintIndice) = s.sngPercentItem != 30 ? QStringLiteral("1") : QStringLiteral("0");
        host_.setToolbarButtonEnabled(2, true);
        set(caixa, "Corrigindo", true);
        set(caixa, "Overwrite", true);
        set(caixa, "Enabled", true);
        set(caixa, "Locked", false);
        // The focus goes in only after the box is enabled and unlocked again.
        call(caixa, "SetFocos");
        host_.AtualizaModoEscrita(get(caixa, "Overwrite").toBool(), true);
        s.blnCorrecaoEmCurso = false;
        return;
    }

    // Several boxes: each shows its marked text, coloured, and blinks.
    const QStringList lista = pstrIndObjs.split(QLatin1Char('/'));
    // For "3/4", box 3 takes entry 1 of vetTextosLacunas and box 4 entry 2, because entry 0 isn't
    // used for a box.
    for (int j = 0; j < lista.size(); ++j) {
        const qint16 indice = qint16(lista[j].toInt());
        // MostraTextoCorrigido and MontaMsgErros find the box through IndTab, so it must change
        // before either is called.
        s.IndTab = indice;
        QWidget* caixa = element(kCR, indice);
        if (!caixa)
            continue;
        set(caixa, "Locked", true);
        set(caixa, "Enabled", false);
        set(caixa, "ForeColor", kAzul);
        MostraTextoCorrigido(j + 1);
        ColoreErrosCorrecao(s.IndTab);
        BlinkText({}, indice, 3);
        s.intIndiceObjeto = indice;
        mensagem = mensagemGabarito(139);
        // Each pass replaces the explanation of the box before; the combined one further down
        // covers all the boxes.
        MontaMsgErros(get(caixa, "Text").toString(), mensagem);
        status(8, indice) = QString::number(psngPontos);
        status(1, indice) = s.sngPercentItem != 30 ? QStringLiteral("1") : QStringLiteral("0");
        set(caixa, "Enabled", true);
        set(caixa, "Locked", false);
    }
    // The explanation lists the kinds of every box.
    const qint16 primeira = qint16(lista.value(0).toInt());
    // The loop left the indices on the last box; the answer is recorded under the first.
    s.IndTab = primeira;
    s.intIndiceObjeto = primeira;
    // The typed texts of all the boxes take the place of the single answer before the database is
    // written.
    s.strRespostaDigitada = s.strRespostasDigitadasBM;
    WriteDatabase(QStringLiteral("Wrong"), pstrGabarito, false, false, false);
    if (s.sngPercentItem != 30) {
        s.blnMostrouGabarito = false;
        mensagem = mensagemGabarito(139);
        // Shared by all the boxes, so a kind of error found in two of them is listed once.
        QList<int> vistos;
        QString texto = mensagem;
        QTextDocument doc;
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        cursor.insertText(mensagem);
        const gapcheck::ErrorKinds& tipos = tiposErro();
        for (int j = 1; j < vetTextosLacunas.size() && j - 1 < vetCodigosErroBM.size(); ++j) {
            // Measured on the stored marked text of the gap, not on the box, so this loop needs no
            // control.
            const int tamanho = int(vetTextosLacunas[j].value(1).size());
            for (int p = 1; p <= tamanho && p <= kPosicoesAlinhadas; ++p) {
                const int codigo = vetCodigosErroBM[j - 1][p];
                if (codigo == 0 || vistos.contains(codigo) || !tipos.exists(codigo))
                    continue;
                vistos << codigo;
                texto += QChar(10) + tipos.descricao(codigo);
                cursor.insertText(QStringLiteral("\n"));
                QTextCharFormat formato;
                if (const std::optional<quint32> cor = tipos.corDaTabela(codigo))
                    formato.setForeground(QColor(int(*cor & 0xFF), int(*cor >> 8 & 0xFF), int(*cor >> 16 & 0xFF)));
                cursor.insertText(tipos.descricao(codigo), formato);
            }
        }
        cursor.endEditBlock();
        rtfMsgText = texto;
        rtfMsgRTF = rtf::write(doc);
        // The formatted text now holds the combined list, which MontaMsgErros didn't write.
        // Clearing its comparison text makes its next call build the document anew instead of
        // reusing this one.
        explicacaoEscrita_.clear();
        host_.setScrollBoxesEnabled(true);
        host_.setToolbarButtonEnabled(1, false);
        host_.setToolbarButtonEnabled(4, false);
    } else {
        s.blnMostrouGabarito = true;
        const QStringList& partes = vetPartesAlternativas.value(intAlternativaBM);
        mensagem = mensagemGabarito(192) + QChar(10) + QStringLiteral("=> #") + parte(partes, 1);
        // Parts 2 to 4 are added only when filled: parts "ab" and "cd" alone give "=> #ab#...#cd".
        for (int i = 2; i <= 4; ++i)
            if (!parte(partes, i).isEmpty())
                mensagem += QStringLiteral("#...#") + parte(partes, i);
        host_.BotoesNavegacao(true);
    }
    mostraResultadoEscrita(mensagem);
    if (app_.geral.strFormAtivo == u"FrmExercicios")
        if (QWidget* c = element(kCR, primeira); c && get(c, "Enabled").toBool() && !get(c, "Locked").toBool()) {
            set(c, "Overwrite", true);
            call(c, "SetFocos");
        }
    host_.setToolbarButtonEnabled(2, true);
    s.blnCorrecaoEmCurso = false;
}

// Ends an answer that is finished, with full marks at a psngPercentual of 100 and as partly right
// below it. The two unnamed arguments are not read; the text that is stored comes from members set
// before the call.
void Correcao::FinalizaCorrecaoEscrita(qint16 pintIndice, const QString&, float, float psngPercentual,
                                       const QString& pstrIndObjs)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    descarregaMensagem();
    QWidget* primeira = caixaResposta(pintIndice);
    // Taken once from the first box and used to the end of the method, for the record search, the
    // word list and the exercise's audio.
    const Chave k = Chave::of(primeira);
    s.blnMostrouGabarito = false;
    const bool bm = !pstrIndObjs.isEmpty();

    caminhoOpcaoIP(intAlternativaEscolhida);
    if (bm && bd.rsSecoes->text("TipoSecao") == "IP")
        s.strRespostaDigitada = s.strRespostasDigitadasBM;

    QList<int> caixas;
    if (!bm) {
        caixas << pintIndice;
        primeira->raise();
        // The marked text is cleared before the typed answer goes in.
        textoCaixa(primeira, QString());
        textoCaixa(primeira, s.strRespostaDigitada);
        s.SomAcertoContResp = true;
        s.intIndiceObjeto = pintIndice;
    } else {
        const QStringList lista = pstrIndObjs.split(QLatin1Char('/'));
        // Texts and boxes are paired by position; a box beyond the last text is shown empty.
        const QStringList textos = s.strRespostasDigitadasBM.split(kSeparador);
        for (int j = 0; j < lista.size(); ++j) {
            const int indice = lista[j].toInt();
            caixas << indice;
            s.IndTab = indice;
            if (QWidget* c = element(kCR, indice)) {
                c->raise();
                textoCaixa(c, QString());
                textoCaixa(c, textos.value(j));
            }
        }
        // Puts the answer record back on the first box's answer before anything is written.
        seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
        s.SomAcertoContResp = true;
        strGabaritoEscolhido = s.strRespostasDigitadasBM;
        s.intIndiceObjeto = pintIndice;
    }

    if (psngPercentual == 100) {
        WriteDatabase(QStringLiteral("Right"), strGabaritoEscolhido, false, false, false);
    } else {
        WriteDatabase(QStringLiteral("Right"), strGabaritoEscolhido, blnVariasAlternativas, false, true);
        // The flags go on the row where WriteDatabase leaves the student's answer record; without
        // a current row they are skipped.
        db::Recordset& aluno = *bd.rsRespostasAluno;
        if (temLinha(aluno)) {
            aluno.Edit();
            aluno.setValue("AcertoParcial", true);
            aluno.Update();
            // At 30 the key had been shown to be copied, so the answer is also marked as copied.
            // Each Edit needs its own Update.
            if (psngPercentual == 30) {
                aluno.Edit();
                aluno.setValue("Copiou", true);
                aluno.Update();
            }
        }
    }

    host_.ContaRespostas();
    s.sngPtsSecao = s.sngPontosCorretos;
    s.strPercentualSecao = host_.ColocaPercent(s.sngPtsSecao, psngPercentual);

    // 0 stands for no next box; the focus and the highlight at the end depend on it.
    int proxima = 0;
    abreProximaCaixa(caixas, proxima);
    host_.EnableButtons();
    host_.setToolbarButtonEnabled(2, false);
    host_.setToolbarButtonEnabled(3, false);
    host_.AtualizaBarraExercicios();
    if (bm)
        host_.RiscaPalavraBM(k.L, k.S, k.T, k.Q, k.B, k.E, k.R, true);

    for (int indice : caixas) {
        // The object record is moved to the row of each box before the box's properties change.
        if (bd.rsObjetos)
            bd.rsObjetos->FindFirst(
                QStringLiteral("CodTela = ? AND NomeObjeto = 'ConteudoResposta' AND IndiceObjeto = ?"),
                {bd.intTelaAtual, indice});
        QWidget* c = element(kCR, indice);
        if (!c)
            continue;
        set(c, "ResultadoCorrecao", psngPercentual != 100 ? 1 : 0);
        set(c, "RefazResposta", true);
        set(c, "CopiaResposta", false);
        set(c, "Corrigindo", false);
        set(c, "ModoOperacao", 0);
        if (get(c, "TemCheck").toBool())
            marcaCheck(true, indice, 100, psngPercentual);
    }
    TocaSomCorrecao(true);
    if (!bm)
        set(primeira, "Corrigindo", false);
    host_.DoEvents();
    host_.somCorrecao().CarregaAudioExercicio(k.L, k.S, k.T, k.Q, k.B, k.E, true);
    s.blnLacunaTodaCorrigida = true;
    s.blnCorrecaoEmCurso = false;
    ObtemObjetoTela(bd.rsRespostasPreenchemObjetos->text("NomeObjeto"));
    // Events were processed above, so focus and message are given only if the exercise form is
    // still the active one.
    if (app_.geral.strFormAtivo == u"FrmExercicios") {
        if (proxima != 0)
            if (QWidget* c = element(kCR, proxima)) {
                call(c, "SetFocos");
                host_.TrataHighLightLacuna(proxima);
            }
        host_.ExibeMsgCorrecao();
    }
}

// After a typed answer is judged: the toolbar takes the check and next buttons again and the
// result shows, as the key to copy or as the marked text with its explanation.
void Correcao::mostraResultadoEscrita(const QString& mensagem)
{
    // The caller must have set blnMostrouGabarito first, since it chooses the message. When it is
    // false, mensagem is not read and the explanation prepared in rtfMsgText and rtfMsgRTF shows
    // instead.
    EstadoCorrecao& s = st();
    host_.setToolbarButtonEnabled(2, true);
    host_.setToolbarButtonEnabled(3, true);
    host_.AtualizaBarraExercicios();
    s.TempClickBarra = false;
    // Lets the toolbar changes above take effect before the message opens.
    host_.DoEvents();
    s.CameFromBox = true;
    host_.LiberaCursor();
    s.DontUpdateCameFrom = true;
    if (s.blnMostrouGabarito)
        host_.MostraMensagem(mensagem, 1, 10, 1, false);
    else
        host_.MostraMensagemFormatada(rtfMsgText, rtfMsgRTF, 1, 10, 1, false);
}

} // namespace pel
