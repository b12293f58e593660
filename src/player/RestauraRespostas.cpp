// Stored answers put back on a screen's items when the screen is shown again: the choice
// options, true-or-false and ordering items, typed boxes and gap lines get the student's answer
// and the marks it had. Timed tests ("PT", "PL") show marks only once the section is closed,
// and otherwise the student's current answers, open for change. The restore only reads.
#include "player/RespostasGuardadas.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "items/TracejadoText.h"
#include "player/LeituraJogador.h"
#include "player/ObjetosTela.h"
#include "player/TelasSecao.h"

#include <utility>

namespace pel {

namespace {

// The order matters: callers cut this key by length, so the first 3 fields name a section, 4 a
// question, 5 a block, 6 an exercise and all 7 an answer. The SQL placeholders and the index seeks
// take their values in the same order.
const char* const kCampos[] = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                               "CodResposta"};

// Copies the first n key fields of the row rs stands on, so the key outlasts later seeks on the
// same recordset. n must not exceed 7, the length of kCampos.
QVariantList chaveDe(const db::Recordset& rs, int n)
{
    QVariantList k;
    for (int i = 0; i < n; ++i)
        k << rs.value(QLatin1String(kCampos[i]));
    return k;
}

// The answer key held by an item's own key members.
QVariantList chaveItem(QWidget* w)
{
    QVariantList k;
    for (const char* campo : kCampos)
        k << getMember(w, QLatin1String(campo));
    return k;
}

// Null and empty differ here: a null ConteudoResposta1 means that no answer is stored, while an
// empty string still counts as one. temTexto is for the places that need actual characters.
bool nulo(const db::Recordset& rs, const char* campo) { return rs.value(QLatin1String(campo)).isNull(); }
bool temTexto(const db::Recordset& rs, const char* campo) { return !rs.text(QLatin1String(campo)).isEmpty(); }

// A free gap line's stored answer, the sentence with each gap's text between brackets, back in
// its gaps in the typing colour.
void mostraRespostaLivre(Tracejado& linha, const QString& gravada)
{
    // Texts and gaps are paired by position, not by gap number: from "I [am] here [now]" the list
    // is "am", "now", and these go to the first and second entries of gapNumbers().
    QStringList textos;
    for (const gaptext::Segment& seg : gaptext::parse(gaptext::prepare(gravada)).segments)
        if (seg.kind == gaptext::Segment::Gap)
            textos << seg.text;
    // The loop stops at the shorter list, so surplus texts are dropped and surplus gaps keep what
    // they show.
    const QList<int> lacunas = linha.gapNumbers();
    for (int n = 0; n < lacunas.size() && n < textos.size(); ++n)
        if (GapBox* caixa = linha.box(lacunas[n])) {
            caixa->setText(textos[n]);
            caixa->setAllTextColor(itemcolor::Blue);
        }
}

// Each CR and each LF becomes one space, so "a\r\nb" turns into "a", two spaces, "b". A text
// compared with the result must have been flattened the same way to match.
QString trocaQuebraLinha(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The number of a label under a numbering mask.
int comparaMascara(const QString& primeiro, const QString& segundo, const QString& mascara)
{
    // Only the numeric masks read segundo; the letter masks below read primeiro. With "arabico"
    // and segundo "12" the result is 12, whatever primeiro holds.
    if (mascara == u"arabico" || mascara == u" ")
        return toInteger16(roundHalfEven(val(segundo)));
    // Guards the at(0) calls below, which need at least one character.
    if (primeiro.isEmpty())
        return 0;
    // 'A' is code 65, so "C" gives 67 - 64 = 3. Only the first character counts, and nothing
    // checks that it is a letter.
    if (mascara == u"alfamaiusc")
        return primeiro.at(0).unicode() - 64;
    if (mascara == u"alfaminusc")
        return primeiro.at(0).unicode() - 96;
    // An unknown mask gives 0, which itemComResposta treats as no number when it colours a target.
    return 0;
}

// The student's options of an answer, the key values bound.
std::unique_ptr<db::Recordset> opcoesDaResposta(db::Database& banco, const QVariantList& k)
{
    // The database passed in decides whose options come back: dbAluno gives the student's, dbLivro
    // the lesson's. The seven values are bound in the order of kCampos.
    return banco.OpenDynaset(QStringLiteral("SELECT * FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                                            " AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?"
                                            " AND CodResposta = ?"),
                             k.mid(0, 7));
}

} // namespace

// One run of the restore for one item.
class RestauraResposta {
public:
    // teste picks the rule set for the whole run: true holds marks back until the section is
    // closed, false shows them at once. The three shared objects are held by reference, so
    // everything a run changes stays visible after it.
    RestauraResposta(RespostasGuardadas& p, bool teste) : p_(p), bd_(p.app_.bd), e_(p.estado_), teste_(teste) {}

    // The array's name picks the handler. The handler leaves livre_ and achouResposta_ behind for
    // fechamento, which therefore has to run after it on this same object.
    void executa(ControlArrayBase* colecao, int indice)
    {
        // Action and Aborted are shared state. A wrong choice with a box can leave Aborted set, so
        // each run starts by clearing it.
        e_.Action = QStringLiteral(" ");
        e_.Aborted = false;
        // A null array or a missing element skips the whole restore, the closing step included.
        QWidget* w = colecao ? colecao->element(indice) : nullptr;
        const QString nome = colecao ? colecao->name() : QString();
        if (w) {
            if (nome == u"MultiplaEscolha")
                escolha(w, indice);
            else if (nome == u"TrueFalse" || nome == u"OrdenacaoSimples" || nome == u"OrdenacaoDestino")
                itemComResposta(w, nome, indice);
            else if (nome == u"OrdenacaoOrigem")
                origem(w, indice);
            else if (nome == u"ConteudoResposta")
                caixa(indice);
            else if (nome == u"Tracejado")
                tracejado(colecao, indice);
            // OrdenacaoOrigem is left out: a source is found through its exercise and never goes
            // through buscaRespostaAluno, so it has no student answer of its own to branch on.
            static const QStringList comFecho = {"MultiplaEscolha",  "OrdenacaoSimples", "TrueFalse",
                                                 "OrdenacaoDestino", "ConteudoResposta", "Tracejado"};
            if (comFecho.contains(nome))
                fechamento(nome, indice);
        }
        doEvents();
    }

private:
    // Reads the row rsSecoesAluno stands on. With no current row the section counts as open, so a
    // test shows no marks.
    bool fechado() const { return naLinha(bd_.rsSecoesAluno.get()) && bd_.rsSecoesAluno->boolValue("Fechado"); }

    // Moves the shared rsRespostasAluno to the item's answer; the helpers called later read that
    // current row instead of taking the key. The result is kept because fechamento branches on it.
    bool buscaRespostaAluno(const QVariantList& k)
    {
        achouResposta_ = achaLinha(*bd_.rsRespostasAluno, "PrimaryKey", k.mid(0, 7));
        return achouResposta_;
    }

    // The question's IndicaLivre, else the exercise's.
    bool livreDe(bool questaoAchada, bool exercicioAchado) const
    {
        // A question found with IndicaLivre false does not settle the matter: the exercise is
        // still asked, so either one alone can make the answer free.
        if (questaoAchada && bd_.rsQuestoes->boolValue("IndicaLivre"))
            return true;
        return exercicioAchado && bd_.rsExercicios->boolValue("IndicaLivre");
    }

    void modoDoBloco(const QVariantList& k)
    {
        // If the block is missing, the correction mode keeps the value it had before.
        if (!achaLinha(*bd_.rsBlocos, "PrimaryKey", k.mid(0, 5)))
            return;
        const QString tipo = bd_.rsBlocos->text("TipoBloco");
        // "NT" hands the choice to the question: block "NT" in an "MS" question gives "MS", while
        // block "EL" gives "EL". rsQuestoes must already stand on the right question, so escolha
        // seeks it before calling this.
        e_.strModoCorrecaoAtual = tipo == u"NT" ? bd_.rsQuestoes->text("TipoQuestao") : tipo;
    }

    // The callers take 0 as found and then read StatusOpcao or Caminho from rs, so the matching
    // row has to be the current one afterwards.
    int noMatch(db::Recordset& rs, const QString& texto)
    {
        return p_.host_.NoMatch(rs, QStringLiteral("ConteudoOpcao"), texto, false);
    }

    // The answer's key is taken from the current row of rsRespostasAluno, so the call is valid
    // only after buscaRespostaAluno has succeeded and before that recordset moves. The host also
    // reads shared state, which is why callers set e_.Aborted first.
    void cutOption(const QString& texto)
    {
        const db::Recordset& r = *bd_.rsRespostasAluno;
        p_.host_.CutOption(qint16(r.intValue("CodLicao")), qint16(r.intValue("CodSecao")), r.text("TipoSecao"),
                           qint16(r.intValue("CodQuestao")), qint16(r.intValue("CodBloco")),
                           qint16(r.intValue("CodExercicio")), qint16(r.intValue("CodResposta")), texto);
    }

    // The selected look of a choice in an open test: the option inverted, its number blue.
    void selecionada(QWidget* w, int i)
    {
        faz(w, "InvertLabelColor");
        if (FxRText* n = p_.objetos_.NumeroME.at(i)) {
            // Colours are written with blue in the high byte and red in the low one, so 0xFF0000
            // is blue and 0xFF is red.
            setMember(n, QStringLiteral("ForeColor"), 0xFF0000u);
            n->setCursor(w->cursor());
        }
        p_.host_.setToolbarButtonEnabled(2, true);
    }

    // ---- choice options

    void escolha(QWidget* w, int i)
    {
        // The link row for screen, array name and index yields the key of the answer this option
        // belongs to. Without a link nothing is restored.
        db::Recordset& link = *bd_.rsOpcoesPreenchemObjetos;
        const bool achouLink = achaLinha(link, "Index2", {bd_.intTelaAtual, QStringLiteral("MultiplaEscolha"), i});
        QVariantList k;
        bool questao = false;
        if (achouLink) {
            k = chaveDe(link, 7);
            // The question goes first because modoDoBloco may need its TipoQuestao.
            questao = achaLinha(*bd_.rsQuestoes, "PrimaryKey", k.mid(0, 4));
            modoDoBloco(k);
        }
        const bool exercicio = achouLink && achaLinha(*bd_.rsExercicios, "PrimaryKey", k.mid(0, 6));
        livre_ = achouLink && livreDe(questao, exercicio);
        if (!achouLink)
            return;

        db::Recordset& rlink = *bd_.rsRespostasPreenchemObjetos;
        // Sought by answer key, this tells whether the options also fill another object on the
        // screen, which decides between escolhaSimples and escolhaComCaixa.
        const bool temCaixa = achaLinha(rlink, "Index3", k);
        QString nomeLink;
        if (temCaixa) {
            nomeLink = rlink.text("NomeObjeto");
            // The box is disabled before the student's answer is looked up, so this also happens
            // for a question not yet answered: its text comes from the options, not from typing.
            if (QWidget* cx = p_.objetos_.ConteudoResposta.at(rlink.intValue("IndiceObjeto")))
                poe(cx, "Enabled", false);
        }
        if (!buscaRespostaAluno(k))
            return;
        db::Recordset& r = *bd_.rsRespostasAluno;
        auto opcoes = opcoesDaResposta(*bd_.dbAluno, k);
        const QString texto = le(w, "Texto").toString();
        const QString resp1 = r.text("ConteudoResposta1");
        const bool temResp1 = !nulo(r, "ConteudoResposta1");
        const bool fech = fechado();

        // A free answer has no right or wrong: the chosen option gets its selected look and the
        // method ends before any correction mark.
        if (livre_) {
            const bool itemLivre = le(w, "Livre").toBool();
            // In a test the item's line breaks become spaces before the comparison with the stored
            // answer; outside a test the text is compared as it stands.
            if (temResp1 && (teste_ ? trocaQuebraLinha(texto) : texto) == resp1)
                faz(w, "InvertLabelColor");
            if (fech)
                poe(w, "Checked", true);
            if (teste_ || !itemLivre) {
                poe(w, "ModoOperacao", 0);
                poe(w, "Tag", QStringLiteral("C"));
            }
            return;
        }
        // The value put in Corrigido is read back by escolhaSimples and escolhaComCaixa. False
        // there means an open test, where they show only the selection.
        if (teste_)
            poe(w, "Corrigido", fech);
        else {
            poe(w, "Corrigido", true);
            poe(w, "RefazResposta", true);
        }
        poe(w, "Tag", QStringLiteral("C"));
        // An answer linked to an object other than a ConteudoResposta gets no mark from either
        // branch.
        if (!temCaixa)
            escolhaSimples(w, i, *opcoes, texto, temResp1);
        else if (nomeLink == u"ConteudoResposta")
            escolhaComCaixa(w, i, *opcoes, k, texto, temResp1);
    }

    // The stored options' verdict on the item: -1 not among them, else its StatusOpcao.
    int entreAsEscolhidas(db::Recordset& opcoes, const QString& texto)
    {
        // On a match opcoes is left on the found row, which is what the StatusOpcao read below
        // depends on.
        if (noMatch(opcoes, trocaQuebraLinha(texto)) != 0)
            return -1;
        return opcoes.boolValue("StatusOpcao") ? 1 : 0;
    }

    // Marks one option of an answer without a box. The key is compared first and the student's
    // stored options are consulted only for the others, so the key option never reaches the wrong
    // mark.
    void escolhaSimples(QWidget* w, int i, db::Recordset& opcoes, const QString& texto, bool temResp1)
    {
        db::Recordset& r = *bd_.rsRespostasAluno;
        // In an open test only the student's selection comes back; returning here keeps the key
        // from showing.
        if (teste_ && !le(w, "Corrigido").toBool()) {
            if (temResp1 && trocaQuebraLinha(texto) == r.text("ConteudoResposta1"))
                selecionada(w, i);
            return;
        }
        const QString gabarito = r.text("Gabarito");
        const bool certo = r.boolValue("CertoErrado");
        if (!teste_)
            poe(w, "RefazResposta", true);
        // The comparison depends on the mode. In a test the key is taken as stored and only the
        // item's text is flattened. Outside a test both sides are flattened for a right answer and
        // neither for a wrong one.
        bool chave;
        if (certo)
            chave = teste_ ? gabarito == trocaQuebraLinha(texto) : trocaQuebraLinha(gabarito) == trocaQuebraLinha(texto);
        else
            chave = teste_ ? gabarito == trocaQuebraLinha(texto) : gabarito == texto;
        // The key option is marked either way: CheckRight if the student got it, CheckNull if the
        // answer was wrong and the key is only being pointed out.
        if (chave) {
            faz(w, certo ? "CheckRight" : "CheckNull");
            return;
        }
        // Status 1 is a stored option flagged right though it is not the Gabarito text. Status 0
        // is a wrong pick, marked only if an answer is really stored. With -1 the item stays
        // unmarked.
        const int status = entreAsEscolhidas(opcoes, texto);
        if (status == 1) {
            faz(w, "CheckNull");
        } else if (status == 0 && temResp1) {
            if (teste_)
                poe(w, "RefazResposta", certo);
            faz(w, "CheckWrong");
            poe(w, "ResultadoCorrecao", 2);
            poe(w, "ModoOperacao", 0);
        }
    }

    // Like escolhaSimples, but the answer also lives in a box. Each option marks itself, then
    // hands the text to CutOption or puts the result on the box, so the box work is repeated for
    // each option of the answer.
    void escolhaComCaixa(QWidget* w, int i, db::Recordset& opcoes, const QVariantList& k, const QString& texto,
                         bool temResp1)
    {
        p_.ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
        db::Recordset& r = *bd_.rsRespostasAluno;
        if (teste_ && !le(w, "Corrigido").toBool()) {
            if (temResp1 && texto == r.text("ConteudoResposta1"))
                selecionada(w, i);
            return;
        }
        const QString gabarito = r.text("Gabarito");
        const QString resp1 = r.text("ConteudoResposta1");
        const bool ehChave = gabarito == texto;
        const float pontos = float(r.doubleValue("PontosResposta"));
        // Relies on escolha having left rsRespostasPreenchemObjetos on the box's link row. The box
        // may be missing, so cx is tested before each use.
        QWidget* cx = p_.objetos_.ConteudoResposta.at(bd_.rsRespostasPreenchemObjetos->intValue("IndiceObjeto"));
        // A right answer outside mode "MS" ends inside this block. A right answer in "MS" takes
        // the next block, and an answer that is not right falls through to the end.
        if (r.boolValue("CertoErrado") && e_.strModoCorrecaoAtual != u"MS") {
            // Both names are compared in upper case. For the two works tested here, a right answer
            // with zero points goes to the two branches further down instead of the search for an
            // earlier error.
            const bool edicaoComum = ucase(ProjetoDoLivro(bd_)) != u"KANDRILO" &&
                                     ucase(p_.app_.geral.strObra) != u"CH";
            if (pontos != 0 || edicaoComum) {
                bool errouAntes = false;
                // Points above zero need no search. A right answer worth 0 is checked for a stored
                // option under the same key plus false; if there is one, the key option shows
                // CheckNull instead of CheckRight.
                if (pontos == 0) {
                    errouAntes = achaLinha(*bd_.rsOpcoesAluno, "Index1", chaveDe(r, 7) + QVariantList{false});
                }
                if (ehChave)
                    faz(w, errouAntes ? "CheckNull" : "CheckRight");
                // Aborted reaches CutOption through the shared state, so it is set just before the
                // call and cleared straight after, or it would colour the next call.
                e_.Aborted = errouAntes;
                cutOption(resp1);
                e_.Aborted = false;
            } else if (temResp1) {
                if (ehChave)
                    faz(w, "CheckRight");
                e_.Aborted = false;
                cutOption(resp1);
            } else {
                if (ehChave)
                    faz(w, "CheckNull");
                // No student text is stored in this case, so the key is cut in its place, with
                // Aborted telling the host so.
                e_.Aborted = true;
                cutOption(gabarito);
                e_.Aborted = false;
            }
            return;
        }
        if (r.boolValue("CertoErrado")) { // mode "MS"
            if (ehChave) {
                // A copied answer counts as right in the record but shows the weaker CheckNull
                // mark.
                const bool copiou = r.boolValue("Copiou");
                faz(w, copiou ? "CheckNull" : "CheckRight");
                if (!copiou && !teste_)
                    poe(w, "ResultadoCorrecao", 0);
            } else if (entreAsEscolhidas(opcoes, texto) == 0) {
                // In mode "MS" the answer as a whole can be right while this option was still a
                // wrong pick, so it is marked wrong and left open for another try.
                faz(w, "CheckWrong");
                poe(w, "ResultadoCorrecao", 2);
                poe(w, "RefazResposta", true);
                poe(w, "ModoOperacao", 0);
            }
            cutOption(resp1);
            if (cx) {
                // A partly right answer leaves the box open to be done again, with result 1. A
                // fully right one gets result 0 and is closed as corrected.
                if (r.boolValue("AcertoParcial")) {
                    poe(cx, "RefazResposta", true);
                    poe(cx, "ResultadoCorrecao", 1);
                    poe(cx, "ModoOperacao", 0);
                } else {
                    poe(cx, "ResultadoCorrecao", 0);
                    poe(cx, "ModoOperacao", 3);
                    poe(cx, "Corrigido", true);
                }
            }
            p_.ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
            return;
        }
        // Not right.
        const int status = entreAsEscolhidas(opcoes, texto);
        if (status == 1) {
            faz(w, "CheckNull");
            if (!teste_)
                poe(w, "RefazResposta", true);
        } else if (status == 0 && temResp1) {
            faz(w, "CheckWrong");
            poe(w, "ResultadoCorrecao", 2);
            poe(w, "RefazResposta", !teste_);
            poe(w, "ModoOperacao", 0);
        } else if (status < 0 && teste_) {
            // The option is not among the student's stored ones, so the lesson's own options say
            // whether it was a right one that the student missed.
            auto licao = opcoesDaResposta(*bd_.dbLivro, k);
            if (noMatch(*licao, trocaQuebraLinha(texto)) == 0 && licao->boolValue("StatusOpcao"))
                faz(w, "CheckNull");
        }
        // Needs a stored answer and no points. Aborted is then left set on purpose past the
        // return; the next executa clears it.
        if (temResp1 && pontos == 0) {
            e_.Aborted = true;
            // A key with a dash or an ellipsis stands for text in separate pieces. "not only ...
            // but also" goes through CutOption, while "house" is written to the box whole.
            const bool dividida = gabarito.contains(QStringLiteral("—")) || gabarito.contains(QStringLiteral("...")) ||
                                  gabarito.contains(QStringLiteral(". . ."));
            if (!dividida) {
                if (cx) {
                    poe(cx, "Text", gabarito);
                    poe(cx, "ResultadoCorrecao", 2);
                    poe(cx, "RefazResposta", true);
                }
            } else {
                cutOption(gabarito);
                if (cx) {
                    poe(cx, "ResultadoCorrecao", 2);
                    poe(cx, "RefazResposta", true);
                }
                p_.ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
            }
            return; // Aborted stays set
        }
        // Reached when the answer earned some points or none is stored. The box is reopened only
        // if it already carries a result other than 0.
        cutOption(gabarito);
        if (cx && le(cx, "ResultadoCorrecao").toInt() != 0) {
            poe(cx, "ModoOperacao", 0);
            poe(cx, "RefazResposta", true);
        }
    }

    // ---- true-or-false, simple ordering and targets

    void itemComResposta(QWidget* w, const QString& nome, int i)
    {
        db::Recordset& link = *bd_.rsRespostasPreenchemObjetos;
        const bool achouLink = achaLinha(link, "Index2", {bd_.intTelaAtual, nome, i});
        QVariantList k;
        // Outside a test the question is not sought: the row rsQuestoes already stands on is used.
        // A test seeks it from the item's own key below.
        bool questao = naLinha(bd_.rsQuestoes.get());
        bool exercicio = false;
        if (achouLink) {
            k = chaveDe(link, 7);
            if (teste_)
                questao = achaLinha(*bd_.rsQuestoes, "PrimaryKey", k.mid(0, 4));
            exercicio = achaLinha(*bd_.rsExercicios, "PrimaryKey", k.mid(0, 6));
        }
        livre_ = achouLink && livreDe(questao, exercicio);
        if (!achouLink)
            return;
        const bool destino = nome == u"OrdenacaoDestino";
        const bool simples = nome == u"OrdenacaoSimples";
        const bool tf = nome == u"TrueFalse";
        // An item without a stored answer depends on the screen. On a complete screen a target
        // gets CheckNull; on an incomplete one a simple ordering item is cleared for input. A
        // true-or-false item is left alone.
        if (!buscaRespostaAluno(k)) {
            const bool completa = p_.telas_.TelaCompleta(bd_.intTelaAtual);
            if (destino && completa)
                faz(w, "CheckNull");
            else if (simples && !completa) {
                faz(w, "Clear");
                poe(w, "ModoOperacao", 2);
            }
            return;
        }
        db::Recordset& r = *bd_.rsRespostasAluno;
        const bool fech = fechado();
        // Corrected means not free and, in a test, also closed. Free answers never reach this
        // state.
        const bool corrigivel = teste_ ? (!livre_ && fech) : !livre_;
        if (corrigivel) {
            poe(w, "Corrigido", true);
            // Remembered for origem, which resets the unused sources of this same question. The
            // targets therefore have to be restored before the sources.
            p_.intCodQuestaoCorrigida_ = r.intValue("CodQuestao");
        } else if (livre_ && fech && simples) {
            poe(w, "Checked", true);
        }

        const QString resp1 = r.text("ConteudoResposta1");
        const bool temResp1 = !nulo(r, "ConteudoResposta1");
        const QString gabarito = r.text("Gabarito");
        bool temExAluno = false;
        QString mascara;
        // For an answer that is not free, Default takes the key first; the branch for wrong
        // answers further down replaces it with the student's own answer.
        if (tf) {
            const QString mostrado = livre_ ? resp1 : gabarito;
            if (!nulo(r, livre_ ? "ConteudoResposta1" : "Gabarito"))
                poe(w, "Default", mostrado);
        } else {
            // The numbering mask is kept with the student's exercise. Without that row RightAnsw
            // is not set, since the label could not be turned into a number.
            temExAluno = achaLinha(*bd_.rsExerciciosAluno, "PrimaryKey", k.mid(0, 6));
            mascara = temExAluno ? bd_.rsExerciciosAluno->text("Mascara") : QString();
            if (livre_) {
                // A free answer shows its own label as the number: "C" under "alfamaiusc" gives 3.
                // While open it looks selected; once closed it takes the example look.
                if (!fech && temExAluno) {
                    poe(w, "RightAnsw", comparaMascara(resp1, resp1, mascara));
                    faz(w, "InvertLabelColor");
                } else if (fech && temResp1 && temExAluno) {
                    poe(w, "RightAnsw", comparaMascara(resp1, resp1, mascara));
                    faz(w, "CheckExample");
                    faz(w, "ResetColor");
                }
            } else if (temExAluno && (!teste_ || fech)) {
                // This is the key's number, so an open test skips it.
                poe(w, "RightAnsw", comparaMascara(gabarito, gabarito, mascara));
            }
        }

        const bool certo = r.boolValue("CertoErrado");
        if (certo) {
            // A right answer in an open test gets no mark here, because the mark would give the
            // result away.
            if (!teste_ || fech) {
                faz(w, "CheckRight");
                poe(w, "ResultadoCorrecao", 0);
                poe(w, "ModoOperacao", 0);
            }
        } else if (!temResp1) {
            if (!teste_) {
                faz(w, "CheckNull");
            } else if (!destino) {
                faz(w, "CheckNull");
            } else if (p_.objetos_.contadores().intQtdOrdenacaoOrigem != p_.objetos_.contadores().intQtdOrdenacaoDestino && temExAluno) {
                // With unequal numbers of sources and targets, an empty target can be an error.
                // origemMalColocada may mark it wrong, and Label3V is read afterwards to see
                // whether CheckNull is still needed.
                if (fech) {
                    origemMalColocada(w, r);
                    if (!le(w, "Label3V").toBool())
                        faz(w, "CheckNull");
                } else {
                    faz(w, "CheckNull");
                }
            }
        } else if (!livre_) {
            if (destino) {
                if (temExAluno) {
                    // The second value counts only under the numeric masks. For exercise 4
                    // answered "2", RightAnsw is 4 outside a test or once closed, and 2 in an open
                    // test. The letter masks use the student's label in both cases.
                    const QString segundo =
                        (!teste_ || fech) ? bd_.rsExerciciosAluno->text("CodExercicio") : resp1;
                    poe(w, "RightAnsw", comparaMascara(resp1, segundo, mascara));
                }
            } else {
                poe(w, "Default", resp1);
            }
            // Outside a test a wrong item can be redone. A closed test shows the result without a
            // redo, and an open one sets no result at all.
            if (!teste_) {
                poe(w, "RefazResposta", true);
                poe(w, "ResultadoCorrecao", 2);
                poe(w, "ModoOperacao", 0);
            } else {
                poe(w, "RefazResposta", false);
                if (fech) {
                    poe(w, "ResultadoCorrecao", 2);
                    poe(w, "ModoOperacao", 0);
                } else {
                    poe(w, "ModoOperacao", 1);
                    // A RightAnsw of 0 means that no number could be worked out, so there is no
                    // label to colour.
                    if (destino && le(w, "RightAnsw").toInt() != 0)
                        poe(w, "LabelColor", 0xFF0000u);
                }
            }
        }
    }

    // A closed test's empty target whose own source was placed in another target.
    void origemMalColocada(QWidget* w, const db::Recordset& r)
    {
        // A separate recordset is opened for the scan because r is the shared rsRespostasAluno,
        // whose position the caller still needs.
        auto outra = bd_.dbAluno->OpenTable(QStringLiteral("Respostas"));
        const QVariantList bloco = chaveDe(r, 5);
        const QString gabarito = r.text("Gabarito");
        // The seek lands on the first answer of the block and the loop walks on in index order;
        // the break on a change of question or block ends the scan before other blocks' answers
        // are read.
        if (!achaLinha(*outra, "Index1", bloco))
            return;
        for (; !outra->Eof(); outra->MoveNext()) {
            if (outra->intValue("CodQuestao") != r.intValue("CodQuestao") ||
                outra->intValue("CodBloco") != r.intValue("CodBloco"))
                break;
            // The word this target should have held was the answer given at another target, so the
            // empty one counts as wrong.
            if (outra->text("ConteudoResposta1") == gabarito) {
                faz(w, "CheckWrong");
                break;
            }
        }
    }

    // ---- ordering sources

    void origem(QWidget* w, int i)
    {
        // Sources are linked through the exercise, so the key has six fields and there is no
        // answer number.
        db::Recordset& link = *bd_.rsExerciciosPreenchemObjetos;
        if (!achaLinha(link, "Index3", {bd_.intTelaAtual, QStringLiteral("OrdenacaoOrigem"), i}))
            return;
        const QVariantList k = chaveDe(link, 6);
        // Outside a test the exercise is sought; in a test the row rsExercicios already stands on
        // is used.
        bool exercicio = naLinha(bd_.rsExercicios.get());
        if (!teste_)
            exercicio = achaLinha(*bd_.rsExercicios, "PrimaryKey", k);
        livre_ = livreDe(naLinha(bd_.rsQuestoes.get()), exercicio);
        // A source is used when some answer of its block stores its exercise number as text. The
        // source of exercise 3 looks for ConteudoResposta1 = "3", hence the conversion to a
        // string.
        auto usadas = bd_.dbAluno->OpenDynaset(
            QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                           " AND CodQuestao = ? AND CodBloco = ? AND ConteudoResposta1 = ?"),
            k.mid(0, 5) + QVariantList{k.at(5).toString()});
        // An unused source changes only if its question is the last one itemComResposta treated as
        // corrected; otherwise it stays free to be placed.
        if (usadas->Eof()) {
            if (link.intValue("CodQuestao") == p_.intCodQuestaoCorrigida_) {
                poe(w, "Corrigido", true);
                faz(w, "ResetColor");
            }
            return;
        }
        // A used source shows the example look if free, the corrected state outside a test or once
        // closed, and the selected look while the test is open.
        if (livre_) {
            faz(w, "CheckExample");
        } else if (!teste_ || fechado()) {
            poe(w, "Corrigido", true);
            faz(w, "ResetColor");
        } else {
            faz(w, "SelectItem");
            p_.host_.setToolbarButtonEnabled(2, true);
        }
    }

    // ---- typed boxes and dropped words

    QString chaveCapitalizada(QWidget* cx, const QString& gabarito) const
    {
        // For a box that starts a sentence only the first letter is raised: "the house" becomes
        // "The house".
        if (!le(cx, "InicioFrase").toBool() || gabarito.isEmpty())
            return gabarito;
        return ucase(gabarito.left(1)) + gabarito.mid(1);
    }

    // Passes the stored points beside the given maximum; ColocaCheck compares the two to pick the
    // letter.
    void marcaCerta(int indice, float maximo, const db::Recordset& r)
    {
        p_.ColocaCheck(true, QStringLiteral("Check"), indice, maximo, float(r.doubleValue("PontosResposta")),
                       r.boolValue("AcertoParcial"));
    }
    void marcaErrada(int indice, const db::Recordset& r)
    {
        p_.ColocaCheck(false, QStringLiteral("Check"), indice, 0, 0, r.boolValue("AcertoParcial"));
    }

    void caixa(int indice)
    {
        QWidget* cx = p_.objetos_.ConteudoResposta.at(indice);
        // The mode comes from the box itself, not from its block, and is stored in the shared
        // state because palavraArrastada, caixaDigitada and fechamento read it there.
        e_.strModoCorrecaoAtual = le(cx, "ModoCorrecao").toString();
        p_.ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
        // bancoOrdinario finds its box again through this index, so it must be set before
        // palavraArrastada runs.
        e_.intIndiceObjeto = indice;
        const QString modo = e_.strModoCorrecaoAtual;
        if (modo == u"BP" || modo == u"DD")
            palavraArrastada(cx, indice);
        else if (modo == u"EL" || modo == u"BM")
            caixaDigitada(cx, indice);
        else
            livre_ = false;
    }

    void caixaDigitada(QWidget* cx, int indice)
    {
        // Restores a typed box in mode "EL" or "BM". Free answers finish early with text and
        // colour only; the others get the text first and then the result, by way of CertoErrado,
        // the kind of run and the closing of the section.
        livre_ = le(cx, "Livre").toBool();
        // The box carries its own key members, so no link table is needed here.
        const QVariantList k = chaveItem(cx);
        const bool temLicao = achaLinha(*bd_.rsRespostas, "PrimaryKey", k);
        if (!buscaRespostaAluno(k)) {
            // An unanswered free box can be typed in until the section is closed.
            if (livre_)
                poe(cx, "Enabled", !fechado());
            return;
        }
        db::Recordset& r = *bd_.rsRespostasAluno;
        const bool temResp1 = !nulo(r, "ConteudoResposta1");
        if (livre_) {
            if (temResp1)
                poe(cx, "Text", r.text("ConteudoResposta1"));
            // The student's section is sought by the current section's three key fields. If there
            // is no such row, the box is treated as open and stays blue.
            const bool achouSecao = achaLinha(*bd_.rsSecoesAluno, "PrimaryKey", chaveDe(*bd_.rsSecoes, 3));
            if (!teste_ || !achouSecao || !bd_.rsSecoesAluno->boolValue("Fechado")) {
                poe(cx, "ForeColor", 0xFF0000u);
            } else {
                poe(cx, "Corrigido", true);
                poe(cx, "ForeColor", 0u);
                // A closed box with an answer stays enabled but locked, so it can be read and not
                // changed. One without an answer is disabled.
                if (temResp1) {
                    poe(cx, "Enabled", true);
                    poe(cx, "Locked", true);
                } else {
                    poe(cx, "Enabled", false);
                }
            }
            return;
        }
        achaLinha(*bd_.rsOpcoesAluno, "Index1", chaveDe(r, 7) + QVariantList{true});
        poe(cx, "Enabled", false);
        const bool fech = fechado();
        // In mode "EL" the key appears once correction is allowed; an open test gives back what
        // the student typed.
        if (e_.strModoCorrecaoAtual == u"EL") {
            if (!teste_ || fech)
                poe(cx, "Text", r.text("Gabarito"));
            else if (temResp1)
                poe(cx, "Text", r.text("ConteudoResposta1"));
        } else {
            // In mode "BM" the used word is struck off by answer key, and the box gets only its
            // own piece of the key, since one key may cover several gaps.
            p_.host_.RiscaPalavraBM(
                qint16(k[0].toInt()), qint16(k[1].toInt()), k[2].toString(), qint16(k[3].toInt()),
                qint16(k[4].toInt()), qint16(k[5].toInt()), qint16(k[6].toInt()), true);
            poe(cx, "Text", montaGabaritoLacunas(r.text("Gabarito"), indice, k));
        }
        const bool temCheck = le(cx, "TemCheck").toBool();
        if (r.boolValue("CertoErrado")) {
            poe(cx, "RefazResposta", !teste_);
            poe(cx, "ResultadoCorrecao", r.boolValue("AcertoParcial") ? 1 : 0);
            if (temCheck)
                marcaCerta(indice, temLicao ? float(bd_.rsRespostas->doubleValue("MaxPontosResposta")) : 0, r);
            poe(cx, "ModoOperacao", 0);
        } else if (!teste_) {
            poe(cx, "ResultadoCorrecao", 2);
            poe(cx, "RefazResposta", true);
            if (temResp1 && temCheck)
                marcaErrada(indice, r);
            poe(cx, "ModoOperacao", 0);
        } else if (!fech) {
            // An answer stored as not right in an open test gets neither a result nor a mark, only
            // the blue of text that can still be changed.
            poe(cx, "RefazResposta", false);
            poe(cx, "ForeColor", 0xFF0000u);
            poe(cx, "ModoOperacao", 2);
        } else {
            poe(cx, "ResultadoCorrecao", 2);
            poe(cx, "RefazResposta", false);
            // Green is the colour for the key in a closed box. It turns red below when the student
            // did answer and the box has a mark to show.
            poe(cx, "ForeColor", 0x8000u);
            if (temResp1 && temCheck) {
                marcaErrada(indice, r);
                poe(cx, "ForeColor", 0xFFu);
            }
            poe(cx, "ModoOperacao", 0);
        }
    }

    // The piece of a key over several gaps that belongs to this box.
    QString montaGabaritoLacunas(const QString& gabarito, int indice, const QVariantList& k)
    {
        // The box's rank among the answer's linked boxes picks the piece. With boxes 4, 5 and 6
        // and the key "am___is___are", box 5 has rank 1 and gets "is".
        auto links = bd_.dbLivro->OpenDynaset(
            QStringLiteral("SELECT IndiceObjeto FROM RespostasPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ?"
                           " AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?"
                           " AND CodResposta = ? ORDER BY IndiceObjeto"),
            k);
        int posicao = 0;
        for (; !links->Eof(); links->MoveNext(), ++posicao)
            if (links->intValue("IndiceObjeto") == indice)
                break;
        // A key without "___" is one piece, so the first box gets it whole. A rank past the last
        // piece gives an empty string instead of reading out of range.
        const QStringList partes = gabarito.split(QStringLiteral("___"));
        return posicao < partes.size() ? partes.at(posicao) : QString();
    }

    // The flag is up only while the host moves the word, so code reached from there can tell a
    // restore from a real move. It has to come down again, as invariantesQuebradas reports it when
    // left set.
    void moveErrada(int loop)
    {
        p_.blnCarregandoResposta_ = true;
        p_.host_.MoveWrongAnswer(loop);
        p_.blnCarregandoResposta_ = false;
    }

    // Counts back from the end of the array: with 6 labels, 1 shows label 5 and 2 shows label 4.
    // Index 0 and below are skipped.
    void mostraLabelDD(int deslocamento)
    {
        const int i = p_.objetos_.LabelDD.count() - deslocamento;
        if (QWidget* l = i > 0 ? p_.objetos_.LabelDD.at(i) : nullptr)
            l->setVisible(true);
    }

    // Restores a dropped word. There are three cases: wrong with no first word stored, wrong with
    // one or two words to replay, and right or undecided. The word bank is set last because
    // bancoOrdinario looks at the texts in the boxes.
    void palavraArrastada(QWidget* cx, int indice)
    {
        livre_ = le(cx, "Livre").toBool();
        const QVariantList k = chaveItem(cx);
        if (!buscaRespostaAluno(k))
            return;
        db::Recordset& r = *bd_.rsRespostasAluno;
        achaLinha(*bd_.rsOpcoesAluno, "Index1", k);
        const bool fech = fechado();
        const QString gabarito = r.text("Gabarito");
        const bool dd = e_.strModoCorrecaoAtual == u"DD";
        Correcao* c = p_.correcao_.get();
        // MaxLength is fitted to the new text before the text goes in, so a limit left by a
        // shorter word cannot cut it.
        auto poeTexto = [&](const QString& t) {
            poe(cx, "MaxLength", int(t.size()));
            poe(cx, "Text", t);
        };
        // A null CertoErrado means undecided and must not count as wrong; it goes to the last
        // case, together with the right answers.
        const QVariant certoErrado = r.value("CertoErrado");
        const bool falso = !certoErrado.isNull() && !r.boolValue("CertoErrado");
        // There is no word of the student's to replay, so the box takes the key directly and the
        // wrong-word steps are skipped.
        if (falso && nulo(r, "ConteudoResposta1")) {
            if (QWidget* chk = p_.objetos_.Check.at(indice))
                chk->raise();
            poe(cx, "MaxLength", int(gabarito.size()));
            poe(cx, "Text", chaveCapitalizada(cx, gabarito));
            if (!teste_) {
                bancoOrdinario();
                return;
            }
            if (!fech) {
                poe(cx, "SelColor", 0xFF0000u);
                p_.host_.setToolbarButtonEnabled(2, true);
            } else {
                poe(cx, "ResultadoCorrecao", 0);
                poe(cx, "RefazResposta", false);
            }
            poe(cx, "ModoOperacao", 1);
            bancoTeste(fech);
            return;
        }
        if (falso) {
            if (temTexto(r, "ConteudoResposta1")) {
                // CheckNumberDD says which stored word, first or second, is being replayed, so it
                // is set before MoveWrongAnswer. The correction object may not exist, hence the
                // test.
                if (c)
                    setMember(c, QStringLiteral("CheckNumberDD"), 1);
                QString t = r.text("ConteudoResposta1");
                if (teste_ && fech) {
                    poe(cx, "Corrigido", true);
                    t = gabarito;
                }
                poeTexto(t);
                if (dd)
                    moveErrada(0);
            }
            if (temTexto(r, "ConteudoResposta2")) {
                if (c)
                    setMember(c, QStringLiteral("CheckNumberDD"), 2);
                poeTexto(r.text("ConteudoResposta2"));
                if (dd)
                    moveErrada(-1);
            }
            // One wrong word shows only the last label, two show the last two. With 6 labels that
            // is label 5, or labels 4 and 5.
            if (!c || getMember(c, QStringLiteral("CheckNumberDD")).toInt() != 1)
                mostraLabelDD(2);
            mostraLabelDD(1);
            if (!teste_) {
                // Outside a test the replayed words were only passing through: the box ends up
                // holding the key, beside the wrong mark.
                marcaErrada(indice, r);
                poe(cx, "MaxLength", int(gabarito.size()));
                poe(cx, "Text", chaveCapitalizada(cx, gabarito));
                bancoOrdinario();
                return;
            }
            if (fech) {
                marcaErrada(indice, r);
                poe(cx, "ResultadoCorrecao", 2);
            } else {
                poe(cx, "SelColor", 0xFF0000u);
            }
            poe(cx, "ModoOperacao", 1);
            poe(cx, "RefazResposta", false);
            bancoTeste(fech);
            return;
        }
        // Right, or not decided.
        const QString resp1 = r.text("ConteudoResposta1");
        // The answer ended right but its first word differs from the key, for example "horse"
        // against "house", so the first try is replayed as a wrong word before the key goes in.
        // Blanks at the ends do not count as a difference.
        if (!resp1.isEmpty() && trimBlanks(gabarito) != trimBlanks(resp1)) {
            if (c)
                setMember(c, QStringLiteral("CheckNumberDD"), 1);
            poeTexto(resp1);
            if (dd)
                moveErrada(0);
            mostraLabelDD(1);
        }
        poe(cx, "MaxLength", int(gabarito.size()));
        poe(cx, "Text", chaveCapitalizada(cx, gabarito));
        if (!teste_) {
            // In "PS" and "PM" sections the points obtained are passed as the maximum too, so
            // ColocaCheck can lower the mark only for a partly right answer.
            const QString tipo = bd_.rsSecoes->text("TipoSecao");
            const float maximo = (tipo == u"PS" || tipo == u"PM") ? float(r.doubleValue("PontosResposta"))
                                                                  : le(cx, "PontuacaoMaxima").toFloat();
            marcaCerta(indice, maximo, r);
            bancoOrdinario();
            return;
        }
        const bool temLicao = achaLinha(*bd_.rsRespostas, "PrimaryKey", k);
        marcaCerta(indice, temLicao ? float(bd_.rsRespostas->doubleValue("MaxPontosResposta")) : 0, r);
        poe(cx, "ResultadoCorrecao", 0);
        poe(cx, "RefazResposta", false);
        poe(cx, "ModoOperacao", 3);
    }

    // The word bank stays usable while a box of the screen is empty; then the box's marks.
    void bancoOrdinario()
    {
        // All the sources are first marked corrected, which shuts the bank; the next loop opens it
        // again if it finds an empty box.
        for (int i = 1; i <= p_.objetos_.DragDropOrigem.UBound(); ++i)
            if (QWidget* d = p_.objetos_.DragDropOrigem.at(i))
                poe(d, "Corrigido", true);
        for (int i = 1; i <= p_.objetos_.ConteudoResposta.UBound(); ++i) {
            QWidget* b = p_.objetos_.ConteudoResposta.at(i);
            // One empty box is enough, so the search stops there. The restored box must already
            // have its text, or it would count as empty itself.
            if (b && le(b, "Text").toString().isEmpty()) {
                for (int j = 1; j <= p_.objetos_.DragDropOrigem.UBound(); ++j)
                    if (QWidget* d = p_.objetos_.DragDropOrigem.at(j))
                        poe(d, "Corrigido", false);
                break;
            }
        }
        db::Recordset& r = *bd_.rsRespostasAluno;
        // Works on the box whose index caixa stored, and on the answer palavraArrastada found.
        QWidget* cx = p_.objetos_.ConteudoResposta.at(e_.intIndiceObjeto);
        // The partial flag is tested first because such an answer may also be stored as right. The
        // results are 1 for partly right, 0 for right and 2 for wrong.
        const int resultado = r.boolValue("AcertoParcial") ? 1 : r.boolValue("CertoErrado") ? 0 : 2;
        poe(cx, "ResultadoCorrecao", resultado);
        poe(cx, "RefazResposta", true);
        poe(cx, "ModoOperacao", 0);
    }

    // In a test the bank does not depend on empty boxes: all of it is open until the section
    // closes, then all of it is shut.
    void bancoTeste(bool fech)
    {
        for (int i = 1; i <= p_.objetos_.DragDropOrigem.UBound(); ++i)
            if (QWidget* d = p_.objetos_.DragDropOrigem.at(i))
                poe(d, "Corrigido", fech);
    }

    // ---- gap lines

    void tracejado(ControlArrayBase* colecao, int indice)
    {
        // Either the question or its block may carry the type, so the line is skipped only when
        // neither is "EL" or "BM".
        const QString tq = bd_.rsQuestoes->text("TipoQuestao");
        const QString tb = bd_.rsBlocos->text("TipoBloco");
        if (tq != u"EL" && tq != u"BM" && tb != u"EL" && tb != u"BM") {
            livre_ = false;
            doEvents();
            return;
        }
        db::Recordset& link = *bd_.rsRespostasPreenchemObjetos;
        if (!achaLinha(link, "Index2", {bd_.intTelaAtual, QStringLiteral("Tracejado"), indice})) {
            // A gap line without its link: nothing to restore.
            livre_ = false;
            doEvents();
            return;
        }
        const QVariantList k = chaveDe(link, 7);
        const bool exercicio = achaLinha(*bd_.rsExercicios, "PrimaryKey", k.mid(0, 6));
        livre_ = livreDe(naLinha(bd_.rsQuestoes.get()), exercicio);
        const bool temLicao = achaLinha(*bd_.rsRespostas, "PrimaryKey", k);
        if (buscaRespostaAluno(k)) {
            db::Recordset& r = *bd_.rsRespostasAluno;
            const int gi = link.intValue("IndiceObjeto");
            QWidget* g = colecao->element(gi);
            if (g && livre_) {
                // A free line is never corrected: what the student typed comes back, still open,
                // shown and not typed (the line's change handler records typing only).
                if (auto* linha = qobject_cast<Tracejado*>(g); linha && temTexto(r, "ConteudoResposta1")) {
                    // Action is emptied while the gaps are filled and then put back, so the change
                    // handler does not take the restored text for typing.
                    const QString acao = std::exchange(e_.Action, QString());
                    mostraRespostaLivre(*linha, r.text("ConteudoResposta1"));
                    e_.Action = acao;
                }
            } else if (g) {
                poe(g, "Corrigido", true);
                // Acerto on the screen object's current row decides whether the line also gets a
                // result and a mark; the text is written in either case.
                const bool acerto = naLinha(bd_.rsObjetos.get()) && bd_.rsObjetos->boolValue("Acerto");
                const QVariant certoErrado = r.value("CertoErrado");
                const bool parcial = r.boolValue("AcertoParcial");
                // As with dropped words, a null CertoErrado is not wrong and goes to the branch
                // for right answers.
                if (!certoErrado.isNull() && !r.boolValue("CertoErrado")) {
                    int resultado;
                    // With no stored answer the line is written by WriteOption and gets result 1.
                    // With a wrong one it is written by WriteOptionW and gets result 2.
                    if (nulo(r, "ConteudoResposta1")) {
                        faz(g, "WriteOption", {parcial ? QStringLiteral("True") : QStringLiteral("False")});
                        resultado = 1;
                    } else {
                        faz(g, "WriteOptionW");
                        resultado = 2;
                    }
                    if (acerto) {
                        poe(g, "ResultadoCorrecao", resultado);
                        poe(g, "RefazResposta", true);
                        poe(g, "ModoOperacao", 0);
                        p_.ColocaCheck(false, QStringLiteral("Check1"), gi, 0, 0, parcial);
                    }
                } else {
                    faz(g, "WriteOption", {parcial ? QStringLiteral("True") : QStringLiteral("False")});
                    if (acerto) {
                        poe(g, "ResultadoCorrecao", parcial ? 1 : 0);
                        poe(g, "RefazResposta", true);
                        poe(g, "ModoOperacao", 0);
                        p_.ColocaCheck(true, QStringLiteral("Check1"), gi,
                                       temLicao ? float(bd_.rsRespostas->doubleValue("MaxPontosResposta")) : 0,
                                       float(r.doubleValue("PontosResposta")), parcial);
                    }
                }
                achaLinha(*bd_.rsExerciciosAluno, "PrimaryKey", chaveDe(r, 6));
            }
        }
        doEvents();
    }

    // ---- closing step: the branch target of branching sections

    void visitada()
    {
        // Records the question once in the list of visited ones. Slot 0 is a filler and the
        // questions start at 1: [0, 5] becomes [0, 5, 7] after question 7, and a second visit to 7
        // changes nothing.
        const qint16 q = qint16(bd_.rsQuestoes->intValue("CodQuestao"));
        QList<qint16>& v = e_.vetQuestoesIP;
        if (v.isEmpty())
            v.append(0);
        for (int j = int(v.size()) - 1; j >= 1; --j)
            if (v.at(j) == q)
                return;
        v.append(q);
    }

    void desvio(qint16 q) { e_.QuestaoDesvio = q; }

    // Caminho is stored as text, so "12" becomes question 12. A result of 0 stands for no branch.
    static qint16 caminho(const db::Recordset& rs) { return toInteger16(roundHalfEven(val(rs.text("Caminho")))); }

    // Sets the question to branch to, in "IP" sections only. It relies on livre_, achouResposta_
    // and the recordset positions left by the item's handler.
    void fechamento(const QString& nome, int indice)
    {
        const bool ip = bd_.rsSecoes->text("TipoSecao") == u"IP";
        if (!achouResposta_) {
            // Without a stored answer only a free item can still branch; its path then comes from
            // the lesson's options, since the student has none.
            if (!livre_ || !ip)
                return;
            visitada();
            // Choice options are linked through their own table, the other items through the
            // answers' table.
            db::Recordset* link = nome == u"MultiplaEscolha" ? bd_.rsOpcoesPreenchemObjetos.get()
                                                              : bd_.rsRespostasPreenchemObjetos.get();
            if (!achaLinha(*link, "Index2", {bd_.intTelaAtual, nome, indice}))
                return;
            if (!achaLinha(*bd_.rsOpcoes, "Index1", chaveDe(*link, 7)))
                return;
            desvio(caminho(*bd_.rsOpcoes));
            return;
        }
        if (!ip)
            return;
        visitada();
        db::Recordset& r = *bd_.rsRespostasAluno;
        const QVariantList k = chaveDe(r, 7);
        if (r.boolValue("CertoErrado")) {
            auto opcoes = opcoesDaResposta(*bd_.dbAluno, k);
            // A right answer follows the stored option that matches the key. If none matches, or
            // it has no path, the branch is cleared.
            if (noMatch(*opcoes, trocaQuebraLinha(r.text("Gabarito"))) != 0 || caminho(*opcoes) == 0)
                desvio(0);
            else
                desvio(caminho(*opcoes));
            return;
        }
        // A free answer has no chosen option to compare, so the path is that of the option row
        // found under its key, and no row clears the branch.
        if (livre_) {
            if (!achaLinha(*bd_.rsOpcoes, "Index1", k)) {
                desvio(0);
                return;
            }
            desvio(caminho(*bd_.rsOpcoes));
            return;
        }
        auto opcoes = opcoesDaResposta(*bd_.dbAluno, k);
        // A wrong answer follows the option the student chose. In mode "MS" a stored second answer
        // takes the place of the first, and if it matches no option the branch stays as it was.
        if (e_.strModoCorrecaoAtual == u"MS" && !nulo(r, "ConteudoResposta2")) {
            if (noMatch(*opcoes, r.text("ConteudoResposta2")) != 0)
                return;
        } else {
            bool achou = !nulo(r, "ConteudoResposta1") && noMatch(*opcoes, r.text("ConteudoResposta1")) == 0;
            if (!achou) {
                // If the first answer matches nothing, the first option flagged right supplies the
                // path. With none of those either, QuestaoDesvio keeps its value.
                opcoes->FindFirst(QStringLiteral("StatusOpcao <> 0"));
                if (opcoes->NoMatch())
                    return;
            }
        }
        desvio(caminho(*opcoes));
    }

    // Besides giving access to the screen's parts, it holds what has to last from one item to the
    // next, such as intCodQuestaoCorrigida_.
    RespostasGuardadas& p_;
    ModBD& bd_;
    EstadoCorrecao& e_;
    // Fixed for the run: true makes marks wait for fechado(), false shows them straight away and
    // mostly leaves wrong items open to be redone.
    const bool teste_;
    bool livre_ = false;         // blnRespostaLivre
    bool achouResposta_ = false; // the item's own seek of the student answer found it
};

// The object owns none of these. correcao is taken as a reference to the owning pointer, so a
// correction object created or replaced later is seen here, and it may be null when an answer is
// restored.
RespostasGuardadas::RespostasGuardadas(App& app, EstadoCorrecao& estado, ObjetosTela& objetos, TelasSecao& telas,
                                       const std::unique_ptr<Correcao>& correcao, CorrecaoHost& host)
    : app_(app), estado_(estado), objetos_(objetos), telas_(telas), correcao_(correcao), host_(host)
{
}

void RespostasGuardadas::ObtemObjetoTela(const QString& nome)
{
    // Changes the shared current control, which later steps read from estado_ and do not receive
    // as an argument.
    estado_.objControleAtual = objetos_.colecaoDeObjeto(nome);
}

void RespostasGuardadas::CarregaRespostaObjeto(ControlArrayBase* colecao, int indice)
{
    // A fresh RestauraResposta for each item starts with livre_ and achouResposta_ false, so one
    // item's outcome cannot leak into the next.
    RestauraResposta(*this, false).executa(colecao, indice);
}

void RespostasGuardadas::CarregaRespostaAluno(ControlArrayBase* colecao, int indice)
{
    // The same run under the test rules: marks depend on the section being closed.
    RestauraResposta(*this, true).executa(colecao, indice);
}

// Puts a letter on the item's mark: "C" for wrong, "A" for right with full points, "B" for right
// with other points or only partly right. 2 points of 2 give "A", 1 of 2 gives "B". Without a mark
// at that index nothing happens.
void RespostasGuardadas::ColocaCheck(bool pblnAcerto, const QString& pobjCheck, int pintIndiceObj, float psngMaxPontos,
                                float psngPontosObtidos, bool pblnAcertoParcial)
{
    // Any name other than "Check1", the gap lines' marks, falls back to the Check array.
    ControlArray<pel::ObjCheck>& marcas = pobjCheck == u"Check1" ? objetos_.Check1 : objetos_.Check;
    ObjCheck* marca = marcas.at(pintIndiceObj);
    if (!marca)
        return;
    QFont f = marca->font();
    f.setBold(true);
    marca->setFont(f);
    QString caption = QStringLiteral("C");
    if (pblnAcerto) {
        float maximo = psngMaxPontos;
        // In an "FI" section a missing maximum counts as 1, so 1 point gives "A" and 0 points give
        // "B". In other sections a maximum of 0 stays, and 0 points then equal it and give "A".
        if (maximo == 0 && app_.bd.rsSecoes && naLinha(app_.bd.rsSecoes.get()) &&
            app_.bd.rsSecoes->text("TipoSecao") == u"FI")
            maximo = 1;
        // The exact float comparison works because both values are stored numbers narrowed in the
        // same way, not results of arithmetic.
        caption = (psngPontosObtidos != maximo || pblnAcertoParcial) ? QStringLiteral("B") : QStringLiteral("A");
    }
    marca->setCaption(caption);
    marca->Refresh();
    doEvents();
}

QStringList RespostasGuardadas::invariantesQuebradas() const
{
    // The flag is true only inside moveErrada, so this check makes sense only between restores. An
    // empty list means the rule holds.
    if (blnCarregandoResposta_)
        return {QStringLiteral("a restored answer's wrong word reads as being moved with no restore running")};
    return {};
}

} // namespace pel
