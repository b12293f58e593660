// The correction of typed answers: one answer box ("EL"), an answer over several
// boxes ("BM") and the bookkeeping around a gap text's own correction. The typed
// text is compared with every right option of its answer; the nearest one and
// the number of character errors decide, with the box's try state, whether the
// answer is right, partly right (a second try with the errors marked) or wrong
// (the key is shown to be copied).
#include "correction/Correcao.h"

#include "base/Text.h"
#include "core/App.h"
#include "core/frmMensagem.h"
#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/ControlArray.h"
#include "items/TracejadoCorrecao.h"
#include "items/TracejadoText.h"

namespace pel {

using namespace corr;

namespace {

// The typed text as compared: blanks trimmed, then trailing line breaks dropped.
QString textoDigitado(const QString& text)
{
    QString t = trimBlanks(text);
    int fim = int(t.size());
    while (fim > 0 && (t[fim - 1] == QChar(13) || t[fim - 1] == QChar(10)))
        --fim;
    return t.left(fim);
}

// Whether an exercise text belongs to the answer's exercise. A text carries its exercise's key
// only: it has no answer number to read.
bool doExercicio(const QWidget* texto, const Chave& k)
{
    return get(texto, "CodLicao").toInt() == k.L && get(texto, "CodSecao").toInt() == k.S
           && get(texto, "TipoSecao").toString() == k.T && get(texto, "CodQuestao").toInt() == k.Q
           && get(texto, "CodBloco").toInt() == k.B && get(texto, "CodExercicio").toInt() == k.E;
}

} // namespace

QString& Correcao::status(int coluna, int linha)
{
    if (coluna < 1 || coluna > 8 || linha < 1 || linha > 50)
        raise(9, QStringLiteral("status row %1 out of range").arg(linha));
    return host_.estado().vetStatusCorrecao[coluna][linha];
}

void Correcao::descarregaMensagem()
{
    if (app_.mensagem.blnMensagemAberta)
        app_.forms.unload(frmMensagem::formName());
}

QString Correcao::mensagemGabarito(int numero) { return TextoMensagem(app_, numero, CatalogoSistema); }

// The branch of a branching section: the chosen alternative's path, and the question noted.
void Correcao::caminhoOpcaoIP(int codOpcao)
{
    ModBD& bd = app_.bd;
    if (bd.rsSecoes->text("TipoSecao") != "IP")
        return;
    if (temLinha(*bd.rsRespostas)) {
        QVariantList chave = Chave::of(*bd.rsRespostas).resposta();
        chave << codOpcao;
        seek(*bd.rsOpcoes, "PrimaryKey", chave);
        if (!bd.rsOpcoes->NoMatch())
            st().QuestaoDesvio = valorInteiro(bd.rsOpcoes->text("Caminho"));
    }
    const qint16 questao = qint16(bd.rsQuestoes->intValue("CodQuestao"));
    QList<qint16>& vet = st().vetQuestoesIP;
    for (int i = int(vet.size()) - 1; i >= 1; --i)
        if (vet[i] == questao)
            return;
    vet.append(questao);
}

void Correcao::textoCaixa(QWidget* caixa, const QString& texto) { set(caixa, "Text", texto); }

void Correcao::CarregaOrdemConteudoResposta()
{
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ConteudoResposta' "
                       "ORDER BY OrdemTabulacao"),
        {app_.bd.intTelaAtual});
    vetOrdemConteudoResposta = {0};
    if (rs->RecordCount() == 0)
        return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        vetOrdemConteudoResposta << rs->intValue("IndiceObjeto");
}

// Every other box of the screen not yet corrected opens again; the first in tab order is the
// next one (0 when none).
void Correcao::abreProximaCaixa(const QList<int>& fechadas, int& proxima)
{
    proxima = 0;
    CarregaOrdemConteudoResposta();
    for (int i = 1; i < vetOrdemConteudoResposta.size(); ++i) {
        const int indice = vetOrdemConteudoResposta[i];
        if (fechadas.contains(indice))
            continue;
        QWidget* c = element(kCR, indice);
        if (!c || get(c, "Corrigido").toBool())
            continue;
        set(c, "Enabled", true);
        set(c, "Locked", false);
        if (proxima == 0)
            proxima = indice;
    }
}

// The box's check mark, shown and taken into the scroll area that holds the box.
void Correcao::marcaCheck(bool acerto, int indice, float maximo, float pontos)
{
    host_.ColocaCheck(acerto, QStringLiteral("Check"), indice, maximo, pontos, false);
    QWidget* marca = element(QStringLiteral("Check"), indice);
    if (marca)
        set(marca, "Visible", true);
    if (QWidget* area0 = element(QStringLiteral("ScrollBox1"), 0)) {
        // The scroll box members take the collection's name first, then the index.
        const QVariantList marcaDaCaixa = {QStringLiteral("Check"), indice};
        const int area = call(area0, "SpreadCapturado", marcaDaCaixa).toInt();
        if (area != 0)
            if (QWidget* a = element(QStringLiteral("ScrollBox1"), area);
                a && !call(a, "Capturado", marcaDaCaixa).toBool()) {
                call(a, "CatchMe", marcaDaCaixa);
                call(a, "CaptureMe", marcaDaCaixa);
            }
    }
    if (marca)
        marca->raise();
}

// ---- One answer box, or a gap text ------------------------------------------------------------

void Correcao::CorrigeEscrita()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    QWidget* item = atual();
    const int indice = s.intIndiceObjeto;
    const QString nome = get(item, "Name").toString();

    host_.setMousePointer(11);
    s.blnFimEL = false;
    s.blnMostrouGabarito = false;

    const Chave k = Chave::of(item);
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    seek(rpo, "Index9", {k.L, k.S, k.T, k.Q, bd.intTelaAtual, nome, indice});
    const Chave slot = Chave::of(rpo);
    seek(*bd.rsRespostas, "PrimaryKey", slot.resposta());

    intCodLicaoNM = k.L;
    intCodSecaoNM = k.S;
    strTipoSecaoNM = k.T;
    intCodQuestaoNM = k.Q;
    intCodBlocoNM = k.B;
    intCodExercicioNM = k.E;
    intCodRespostaNM = k.R;

    limpaAlinhados();
    const CorrecaoEmCurso emCurso(s.correcoes);

    if (indice != s.IndTab)
        host_.estado().InitStatus();
    if (bd.intTelaAtual != s.TelaAtualNM) {
        s.TelaAtualNM = bd.intTelaAtual;
        host_.estado().InitStatus();
    }
    s.Action.clear();
    blnVariasAlternativas = false;
    s.CameFromBox = false;

    const bool tracejado = nome == "Tracejado";
    const bool livre = !tracejado && get(item, "Livre").toBool();
    // The author's check: a gap that the lesson did not give its mark.
    if (!app_.geral.blnModoCD && bd.rsObjetos && !livre) {
        bd.rsObjetos->FindFirst(QStringLiteral("NomeObjeto = ? AND IndiceObjeto = ?"), {nome, indice});
        if (!bd.rsObjetos->NoMatch() && !bd.rsObjetos->boolValue("Acerto") &&
            (tracejado || get(item, "ModoCorrecao").toString() != "BM")) {
            host_.MsgBox(tracejado ? QStringLiteral("Tracejado(%1) nao possui Check.").arg(indice)
                                   : QStringLiteral("ConteudoResposta(%1) n\u00E3o possui Check.").arg(indice),
                         64, app_.geral.strTituloProjeto);
            s.blnFimEL = true;
            return;
        }
    }

    if (tracejado) {
        corrigeTracejado();
        return;
    }
    if (livre) {
        fimEscrita();
        return;
    }

    // The right options of the answer.
    vetAlternativas = {QString()};
    if (k.T != "FI")
        for (int i = 1; i <= ubound(QStringLiteral("TextoExercicio")); ++i)
            if (QWidget* t = element(QStringLiteral("TextoExercicio"), i); t && doExercicio(t, k))
                set(t, "AudioHabilitado", false);
    db::Recordset& opc = *bd.rsOpcoes;
    QVariantList chaveCerta = slot.resposta();
    chaveCerta << true;
    seek(opc, "Index2", chaveCerta);
    bool variasLinhas = false;
    if (!opc.NoMatch())
        while (!opc.Eof() && Chave::of(opc) == slot && opc.boolValue("StatusOpcao")) {
            vetAlternativas << opc.text("ConteudoOpcao");
            variasLinhas = variasLinhas || opc.text("ConteudoOpcao").contains(QChar(13));
            opc.MoveNext();
        }
    blnVariasAlternativas = vetAlternativas.size() > 2;
    seek(opc, "Index2", chaveCerta);
    s.IndTab = rpo.intValue("IndiceObjeto");

    if (aindaMarcada(item)) {
        mantemTentativa(item);
        return;
    }

    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    if (secaoUmaChance(tipoSecao))
        status(1, s.IndTab) = QStringLiteral("0");

    // A key of several lines is checked only by Enter or the check button: a check by another
    // key would judge an answer still being typed.
    if (status(1, s.IndTab).isEmpty() && variasLinhas && !s.blnEnter && !s.blnCheckClicado) {
        host_.setToolbarButtonEnabled(1, s.blnStatusAnt);
        host_.setToolbarButtonEnabled(4, s.blnStatusPrx);
        s.correcoes.encerra();
        s.blnMsgSemAtalhos = true;
        host_.MostraMensagem(mensagemGabarito(198), 1, 10, 1, false);
        s.blnFimEL = true;
        s.blnEnter = true;
        return;
    }
    s.blnEnter = false;
    host_.DoEvents();

    // An answer without a right option has nothing to be compared with: it is left as it is.
    if (vetAlternativas.size() < 2) {
        fimEscrita();
        return;
    }

    const bool comNome = !opc.NoMatch() && opc.text("ConteudoOpcao").contains(gaptext::NameMarker);
    if (comNome) {
        vetAlternativas[1] = VerificaConteudo(vetAlternativas[1]);
        s.RespGab = vetAlternativas[1];
    } else {
        // The key keeps its quotes as compared: it is what is recorded and shown.
        s.RespGab = vetAlternativas[1] = ChangeToHaspas(vetAlternativas[1]);
        strGabaritoEscolhido = vetAlternativas[1];
    }
    s.SomAcertoContResp = true;

    s.strRespostaDigitada = textoDigitado(get(item, "Text").toString());

    if (status(1, s.IndTab).isEmpty()) {
        s.PontosResposta = get(item, "PontuacaoMaxima").toFloat();
        host_.ContaRespostas();
    }

    // The alternative the typed text comes closest to; a later one with as few errors wins.
    int melhor = 1000;
    QString chave;
    std::array<qint16, 801> codigosGuardados{};
    int posicoesGuardadas = 0;
    for (int i = 1; i < vetAlternativas.size(); ++i) {
        s.RespGab = vetAlternativas[i] = ChangeToHaspas(vetAlternativas[i]);
        strGabaritoEscolhido = vetAlternativas[i];
        s.TamRespAlu = int(s.strRespostaDigitada.size());
        s.TamRespGab = int(s.RespGab.size());
        const int e = ErrorsHandler(qint16(s.IndTab), qint16(s.TamRespAlu), qint16(s.TamRespGab), 0);
        if (e == 0) {
            chave = vetAlternativas[i];
            intAlternativaEscolhida = qint16(i);
            melhor = 0;
            break;
        }
        if (melhor >= e) {
            chave = vetAlternativas[i];
            strTextoMarcadoEscolhido.clear();
            strTextoMarcadoAparado.clear();
            if (blnVariasAlternativas) {
                strTextoMarcadoEscolhido = textoMarcado();
                codigosGuardados = vetCodigosErro;
                posicoesGuardadas = posicoesUsadas_;
                strTextoMarcadoAparado = trimBlanks(strTextoMarcadoEscolhido);
                if (strTextoMarcadoAparado.isEmpty())
                    strTextoMarcadoAparado = s.strRespostaDigitada;
            }
            intAlternativaEscolhida = qint16(i);
            melhor = e;
        }
    }
    if (blnVariasAlternativas) {
        strGabaritoEscolhido = chave;
        vetCodigosErro = codigosGuardados;
        // The codes kept reach as far as their own analysis did.
        posicoesUsadas_ = std::max(posicoesUsadas_, posicoesGuardadas);
    } else {
        strTextoMarcadoAparado.clear();
    }
    const int E = melhor;
    s.RespGab = chave;
    if (comNome)
        s.RespGab = chave = vetAlternativas[1];
    s.lngJanelaEstavaDesabilitada = host_.EnableWindow(true);
    strGabaritoEscolhido = vetAlternativas[intAlternativaEscolhida];
    const float maximo = get(item, "PontuacaoMaxima").toFloat();
    const int L = int(s.RespGab.size());
    const float P = L > 0 ? maximo / float(L) : 0.f;
    seek(*bd.rsRespostas, "PrimaryKey",
         {intCodLicaoNM, intCodSecaoNM, strTipoSecaoNM, intCodQuestaoNM, intCodBlocoNM, intCodExercicioNM,
          intCodRespostaNM});

    // Within 30 % of the key's length, by exact division.
    const bool perto = E * 100 <= L * 30;
    const int tamanhoEscolhido = int(strGabaritoEscolhido.size());
    const QString estado = status(1, s.IndTab);
    if (estado.isEmpty()) {
        if (E == 0) {
            s.blnLacunaTodaCorrigida = true;
            s.sngPercentItem = 100;
            FinalizaCorrecaoEscrita(qint16(s.IndTab), strGabaritoEscolhido, s.PontosResposta, s.sngPercentItem, {});
            const Chave q = Chave::questao(*bd.rsQuestoes);
            host_.SelecionaMsgEstimulo(q.L, q.S, q.T, q.Q);
        } else if (tipoSecao == "WP") {
            s.blnLacunaTodaCorrigida = false;
            s.blnLacunaComTexto = false;
            s.PontosResposta = 0;
            status(1, s.IndTab) = QStringLiteral("0");
            TrataErroTotal(qint16(s.IndTab), strGabaritoEscolhido);
        } else if (E < tamanhoEscolhido && perto) {
            s.blnLacunaTodaCorrigida = false;
            s.blnLacunaComTexto = true;
            s.PontosResposta = P * float(L - E);
            s.sngPercentItem = float(L - E) * 100 / float(L);
            TrataAcertoParcial(qint16(s.IndTab), strGabaritoEscolhido, s.PontosResposta, {});
        } else {
            s.blnLacunaTodaCorrigida = false;
            s.blnLacunaComTexto = E < tamanhoEscolhido;
            if (!s.blnLacunaComTexto)
                strTextoMarcadoEscolhido.clear();
            s.PontosResposta = s.PontosResposta * 30 / 100;
            s.sngPercentItem = 30;
            set(item, "CopiaResposta", true);
            TrataErroTotal(qint16(s.IndTab), strGabaritoEscolhido);
        }
    } else if (estado == u"1") {
        s.blnLacunaTodaCorrigida = true;
        s.blnLacunaComTexto = false;
        if (E == 0) {
            FinalizaCorrecaoEscrita(qint16(s.IndTab), strGabaritoEscolhido, s.PontosResposta, s.sngPercentItem, {});
        } else if (perto) {
            s.PontosResposta = maximo * 30 / 100;
            s.sngPercentItem = 30;
            set(item, "CopiaResposta", true);
            TrataAcertoParcial(qint16(s.IndTab), strGabaritoEscolhido, s.PontosResposta, {});
        } else {
            s.PontosResposta = 0;
            s.sngPercentItem = 0;
            TrataErroTotal(qint16(s.IndTab), strGabaritoEscolhido);
        }
    } else if (estado == u"0") {
        s.blnLacunaTodaCorrigida = true;
        s.blnLacunaComTexto = false;
        set(item, "CopiaResposta", false);
        set(item, "Corrigindo", false);
        if (E == 0) {
            if (secaoUmaChance(tipoSecao))
                s.sngPercentItem = 100;
            FinalizaCorrecaoEscrita(qint16(s.IndTab), strGabaritoEscolhido, s.PontosResposta, s.sngPercentItem, {});
        } else {
            s.PontosResposta = 0;
            strGabaritoEscolhido = vetAlternativas[intAlternativaEscolhida];
            s.sngPercentItem = 0;
            TrataErroTotal(qint16(s.IndTab), strGabaritoEscolhido);
        }
    }
    fimEscrita();
}

// A box given back for another try shows the student's text with the wrong letters marked "#".
// While a mark is left the letters have not been fixed: the marks are the program's, not the
// student's, and judging them would spend the try on a text the student never typed. A box the
// student leaves is judged as it stands: that closes it with the key and its points, and left
// open it would take a copy later that the points zeroed on leaving no longer match.
bool Correcao::aindaMarcada(const QWidget* caixa)
{
    return !forcandoGabarito_ && !status(1, st().IndTab).isEmpty() &&
           get(caixa, "Text").toString().contains(QLatin1Char('#'));
}

// The try is not judged: the box stays open with its text, and the toolbar as the correction
// that gave it back left it (a close first try keeps the student on the box; once the key has
// been shown the way on is open).
void Correcao::mantemTentativa(QWidget* caixa)
{
    EstadoCorrecao& s = st();
    if (status(1, s.IndTab) == u"1") {
        host_.setToolbarButtonEnabled(1, false);
        host_.setToolbarButtonEnabled(4, false);
    } else {
        host_.BotoesNavegacao(true);
    }
    host_.setToolbarButtonEnabled(2, true);
    host_.setToolbarButtonEnabled(3, true);
    host_.AtualizaBarraExercicios();
    fimEscrita();
    if (app_.geral.strFormAtivo == u"FrmExercicios" && get(caixa, "Enabled").toBool() && !get(caixa, "Locked").toBool())
        call(caixa, "SetFocos");
}

void Correcao::fimEscrita()
{
    EstadoCorrecao& s = st();
    if (app_.geral.strFormAtivo != u"FrmExercicios") {
        host_.LiberaCursor();
        s.blnFimEL = true;
        host_.DoEvents();
        return;
    }
    host_.setMousePointer(1);
    host_.LiberaCursor();
    s.correcoes.encerra();
    s.blnFimEL = true;
}

// A gap text corrects its gaps itself; this adds the bookkeeping around it.
void Correcao::corrigeTracejado()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    descarregaMensagem();
    QWidget* item = atual();
    if (QWidget* texto = s.objControleAtual->element(bd.rsRespostasPreenchemObjetos->intValue("IndiceObjeto"));
        texto && get(texto, "ChanceCorrecao").toInt() == 1) {
        set(item, "PontuacaoMaxima", bd.rsRespostas->doubleValue("MaxPontosResposta"));
        host_.ContaRespostas();
    }
    call(item, "CheckMultipla");
    s.CorrigiuTrac = true;
    host_.DoEvents();
    if (app_.geral.blnAudioLigado && s.SomAcertoTrac && s.CorrigiuTrac)
        s.CorrigiuTrac = false;
    s.strRespostaDigitada.clear();
    if (bd.rsSecoes->text("TipoSecao") == "IP") {
        const qint16 questao = qint16(bd.rsQuestoes->intValue("CodQuestao"));
        QList<qint16>& vet = s.vetQuestoesIP;
        bool ja = false;
        for (int i = int(vet.size()) - 1; i >= 1 && !ja; --i)
            ja = vet[i] == questao;
        if (!ja)
            vet.append(questao);
    }
    s.SomAcertoContResp = false;
    host_.LiberaCursor();
    s.blnFimEL = true;
    s.correcoes.encerra();
}

// ---- An answer over several boxes ------------------------------------------------------------

bool Correcao::ListaLacunasResposta(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R)
{
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT IndiceObjeto FROM RespostasPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ? AND "
                       "TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"),
        {L, S, T, Q, B, E, R});
    strLacunasResposta.clear();
    bool cheias = true;
    if (rs->RecordCount() == 0)
        return true;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString indice = trimBlanks(rs->text("IndiceObjeto"));
        strLacunasResposta += strLacunasResposta.isEmpty() ? indice : QStringLiteral("/") + indice;
        // A box that holds only blanks has no answer yet.
        QWidget* c = element(kCR, indice.toInt());
        if (!c || trimBlanks(get(c, "Text").toString()).isEmpty())
            cheias = false;
    }
    return cheias;
}

void Correcao::CorrigeEscritaBM(bool comPartesVazias)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    intAlternativaBM = 0;
    host_.setMousePointer(11);

    const int indice = s.intIndiceObjeto;
    const Chave q = Chave::questao(*bd.rsQuestoes);
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    seek(rpo, "Index9", {q.L, q.S, q.T, q.Q, bd.intTelaAtual, kCR, indice});
    s.IndTab = indice;
    const Chave slot = Chave::of(rpo);
    seek(*bd.rsRespostas, "PrimaryKey", slot.resposta());

    if (bd.intTelaAtual != s.TelaAtualNM) {
        s.TelaAtualNM = bd.intTelaAtual;
        host_.estado().InitStatus();
    }
    const bool cheias = ListaLacunasResposta(slot.L, slot.S, slot.T, slot.Q, slot.B, slot.E, slot.R);
    if (!cheias && !comPartesVazias && status(1, s.IndTab) != u"0") {
        // A box of the answer is still empty: nothing is judged yet.
        s.correcoes.encerra();
        host_.setMousePointer(1);
        return;
    }

    vetLacunas = strLacunasResposta.split(QLatin1Char('/'));
    vetTextosLacunas = {QStringList()};
    vetCodigosErroBM.clear();
    limpaAlinhados();
    const CorrecaoEmCurso emCurso(s.correcoes);
    s.strRespostasDigitadasBM.clear();
    s.Action.clear();
    s.CameFromBox = false;

    // The right options, each split into one part per box.
    db::Recordset& opc = *bd.rsOpcoes;
    QVariantList chaveCerta = slot.resposta();
    chaveCerta << true;
    seek(opc, "Index2", chaveCerta);
    vetPartesAlternativas = {QStringList()};
    if (!opc.NoMatch())
        while (!opc.Eof() && Chave::of(opc) == slot && opc.boolValue("StatusOpcao")) {
            vetPartesAlternativas << (QStringList{trimBlanks(opc.text("CodOpcao"))} +
                                      opc.text("ConteudoOpcao").split(kSeparador));
            opc.MoveNext();
        }
    blnVariasAlternativas = vetPartesAlternativas.size() > 2;
    s.blnEnter = false;
    host_.DoEvents();

    // The boxes' texts, and the first try's points.
    QStringList digitados;
    QList<int> caixas;
    for (int j = 0; j < vetLacunas.size(); ++j) {
        const int i = vetLacunas[j].toInt();
        caixas << i;
        QWidget* c = element(kCR, i);
        const QString t = c ? textoDigitado(get(c, "Text").toString()) : QString();
        digitados << t;
        s.strRespostasDigitadasBM = j == 0 ? t : s.strRespostasDigitadasBM + kSeparador + t;
        if (status(1, i).isEmpty() && c) {
            s.PontosResposta = get(c, "PontuacaoMaxima").toFloat();
            host_.ContaRespostas();
        }
    }
    s.SomAcertoContResp = true;

    // The option whose parts the boxes come closest to, all boxes taken together; a later
    // option with as few errors wins. Each box keeps its marked text and codes against it.
    int melhor = -1;
    QList<QString> marcados;
    QList<std::array<qint16, 801>> codigos;
    const int nLinhas = int(vetPartesAlternativas.size()) - 1;
    for (int r = 1; r <= nLinhas; ++r) {
        int total = 0;
        QList<QString> marcadosR;
        QList<std::array<qint16, 801>> codigosR;
        for (int j = 0; j < caixas.size(); ++j) {
            s.intLacunaBM = j;
            intAlternativaBM = qint16(r);
            s.strRespostaDigitada = digitados[j];
            s.RespGab = ChangeToHaspas(parte(vetPartesAlternativas[r], j + 1));
            s.TamRespAlu = int(s.strRespostaDigitada.size());
            s.TamRespGab = int(s.RespGab.size());
            total += ErrorsHandler(qint16(caixas[j]), qint16(s.TamRespAlu), qint16(s.TamRespGab), 0);
            marcadosR << textoMarcado();
            codigosR << vetCodigosErro;
        }
        if (melhor < 0 || total <= melhor) {
            melhor = total;
            intAlternativaEscolhida = qint16(r);
            marcados = marcadosR;
            codigos = codigosR;
        }
        if (total == 0)
            break;
    }
    if (melhor < 0) {
        // No right option: nothing to compare with.
        s.correcoes.encerra();
        host_.setMousePointer(1);
        return;
    }
    intAlternativaBM = intAlternativaEscolhida;
    const QStringList& escolhida = vetPartesAlternativas[intAlternativaBM];
    QString K, R;
    QString B;
    for (int j = 0; j < caixas.size(); ++j) {
        const QString p = parte(escolhida, j + 1);
        K = j == 0 ? p : K + kSeparador + p;
        R += p;
        B = j == 0 ? QString::number(caixas[j]) : B + QStringLiteral("/") + QString::number(caixas[j]);
        vetTextosLacunas << QStringList{QString::number(caixas[j]), marcados[j]};
    }
    vetCodigosErroBM = codigos;
    strGabaritoEscolhido = parte(escolhida, int(caixas.size()));
    strTextoMarcadoEscolhido.clear();
    strTextoMarcadoAparado.clear();
    s.RespGab = R;
    s.strRespostaDigitada = s.strRespostasDigitadasBM;

    // The outcome, by the try state of the first box.
    const int E = melhor;
    const int primeira = caixas.value(0);
    s.IndTab = primeira;
    s.lngJanelaEstavaDesabilitada = host_.EnableWindow(true);
    QWidget* caixa1 = element(kCR, primeira);
    const float maximo = caixa1 ? get(caixa1, "PontuacaoMaxima").toFloat() : 0.f;
    const int L = int(R.size());
    const float P = L > 0 ? maximo / float(L) : 0.f;
    seek(*bd.rsRespostas, "PrimaryKey", slot.resposta());
    const bool perto = E * 100 <= L * 30;
    auto copiaTodas = [&] {
        for (int i : caixas)
            if (QWidget* c = element(kCR, i))
                set(c, "CopiaResposta", true);
    };
    const QString estado = status(1, primeira);
    if (estado.isEmpty()) {
        s.blnLacunaTodaCorrigida = E == 0;
        if (E == 0) {
            s.blnLacunaComTexto = false;
            s.sngPercentItem = 100;
            FinalizaCorrecaoEscrita(qint16(primeira), strGabaritoEscolhido, s.PontosResposta, 100, B);
            const Chave qq = Chave::questao(*bd.rsQuestoes);
            host_.SelecionaMsgEstimulo(qq.L, qq.S, qq.T, qq.Q);
        } else if (bd.rsSecoes->text("TipoSecao") == "WP") {
            s.blnLacunaComTexto = false;
            s.PontosResposta = 0;
            status(1, primeira) = QStringLiteral("0");
            TrataErroTotalBM(qint16(primeira), K, B);
        } else if (E < L && perto) {
            s.blnLacunaComTexto = true;
            s.PontosResposta = P * float(L - E);
            s.sngPercentItem = float(L - E) * 100 / float(L);
            TrataAcertoParcial(qint16(primeira), K, s.PontosResposta, B);
        } else {
            s.blnLacunaComTexto = E < L;
            s.PontosResposta = s.PontosResposta * 30 / 100;
            s.sngPercentItem = 30;
            TrataErroTotalBM(qint16(primeira), K, B);
            if (E >= L)
                copiaTodas();
        }
    } else if (estado == u"1") {
        s.blnLacunaTodaCorrigida = true;
        s.blnLacunaComTexto = false;
        if (E == 0) {
            FinalizaCorrecaoEscrita(qint16(primeira), K, s.PontosResposta, s.sngPercentItem, B);
        } else if (E < L) {
            s.PontosResposta = maximo * 30 / 100;
            s.sngPercentItem = 30;
            TrataAcertoParcial(qint16(primeira), K, s.PontosResposta, B);
            copiaTodas();
        } else {
            s.PontosResposta = 0;
            s.sngPercentItem = 0;
            TrataErroTotalBM(qint16(primeira), K, B);
        }
    } else if (estado == u"0") {
        s.blnLacunaTodaCorrigida = true;
        s.blnLacunaComTexto = false;
        if (E == 0) {
            FinalizaCorrecaoEscrita(qint16(primeira), strGabaritoEscolhido, s.PontosResposta, s.sngPercentItem, B);
        } else {
            s.PontosResposta = 0;
            s.sngPercentItem = 0;
            TrataErroTotalBM(qint16(primeira), K, B);
        }
    }

    host_.DoEvents();
    if (app_.geral.strFormAtivo != u"FrmExercicios") {
        host_.LiberaCursor();
    } else {
        host_.DoEvents();
        host_.setMousePointer(1);
        host_.LiberaCursor();
        s.correcoes.encerra();
    }
    host_.DoEvents();
}

} // namespace pel
