// Timed tests ("PT", "PL"). While the test runs each answer is stored as given, with the points
// of its comparison but never marked right. The check command closes the test: every answer of
// the section is judged and recorded again, the key and the result marks are shown on the items
// of the screen on display, and the section is marked closed, scored and timed.
//
// The close runs in one transaction of the student database: a failure on the way leaves the
// test open as it was, with its toolbar back, instead of a section half judged.
#include "correction/Correcao.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/TextUtilities.h"
#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/ControlArray.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"

#include <QWidget>

namespace pel {

using namespace corr;

namespace {

constexpr int kBloqueado = 3; // ModoOperacao of an item the student can no longer change

// The seven placeholders are bound by position from k.resposta(), so the columns here must stay in
// the order of that key: lesson, section, section type, question, block, exercise, answer.
const QString kOndeResposta = QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND "
                                             "CodBloco = ? AND CodExercicio = ? AND CodResposta = ?");

// Opens a separate recordset over the options of one answer, so that the text matcher can move
// through it without moving the shared rsOpcoes, whose current row holds the key while an answer
// is being judged. The caller owns the result.
std::unique_ptr<db::Recordset> opcoesDaResposta(db::Database& livro, const Chave& k)
{
    return livro.OpenDynaset(QStringLiteral("SELECT * FROM Opcoes WHERE ") + kOndeResposta +
                                 QStringLiteral(" ORDER BY CodOpcao"),
                             k.resposta());
}

// Takes the list by value and returns the longer copy, so the answer key passed in can be used
// again. It builds the eight-part keys of the seeks: the answer plus an option code, or the answer
// plus a true or false flag.
QVariantList mais(QVariantList k, const QVariant& v)
{
    k << v;
    return k;
}

// Raises only the first character and leaves the rest as written: "casa" at a sentence start
// becomes "Casa". With inicio false, or with an empty text, the text comes back unchanged.
QString primeiraMaiuscula(const QString& texto, bool inicio)
{
    if (!inicio || texto.isEmpty())
        return texto;
    return texto.left(1).toUpper() + texto.mid(1);
}

// The number a matching target takes for its key: the key's digits, or its letter read through
// the exercise's mask ("B" is 2 in an upper-case mask); 0 for a blank key.
qint16 numeroChaveColunas(const QString& chave, const QString& mascara)
{
    const QString t = trimBlanks(chave);
    if (t.isEmpty())
        return 0;
    // Only a single letter whose case agrees with the mask is converted: "c" under alfaminusc
    // gives 3, by its distance from "a" plus one. A letter of the other case, or under another
    // mask, falls through to valorInteiro like a key written in digits.
    if (t.size() == 1 && t[0].isLetter()) {
        if (mascara == u"alfamaiusc" && t[0] >= u'A' && t[0] <= u'Z')
            return qint16(t[0].unicode() - u'A' + 1);
        if (mascara == u"alfaminusc" && t[0] >= u'a' && t[0] <= u'z')
            return qint16(t[0].unicode() - u'a' + 1);
    }
    return valorInteiro(t);
}

// Reads the flags of the rows that rsExercicios and rsQuestoes stand on, so a caller must have
// placed both on the answer concerned first. Either flag is enough to make the answer free.
bool livre(const ModBD& bd)
{
    return bd.rsExercicios->boolValue(QStringLiteral("IndicaLivre")) ||
           bd.rsQuestoes->boolValue(QStringLiteral("IndicaLivre"));
}

// Whether the lesson holds the screen object and it lies on the screen shown.
bool objetoNaTela(db::Database& livro, const db::Recordset& link, int telaAtual)
{
    auto obj = livro.OpenDynaset(
        QStringLiteral("SELECT CodTela FROM Objetos WHERE NomeObjeto = ? AND IndiceObjeto = ? AND CodTela = ?"),
        {link.value("NomeObjeto"), link.value("IndiceObjeto"), link.value("CodTela")});
    // The count is tested first, so that no field is read from an empty result. Since the query
    // already asks for the link's own CodTela, the comparison tells whether the link points to the
    // screen on display.
    return obj->RecordCount() > 0 && obj->intValue(QStringLiteral("CodTela")) == telaAtual;
}

// The same lookup without the screen test. CompletaResposta uses it to leave out answers whose
// object is gone from the lesson, while answers on screens other than the one shown are still
// judged and recorded.
bool objetoExiste(db::Database& livro, const db::Recordset& link)
{
    auto obj = livro.OpenDynaset(
        QStringLiteral("SELECT CodTela FROM Objetos WHERE NomeObjeto = ? AND IndiceObjeto = ? AND CodTela = ?"),
        {link.value("NomeObjeto"), link.value("IndiceObjeto"), link.value("CodTela")});
    return obj->RecordCount() > 0;
}

} // namespace

// Needs objControleAtual and intIndiceObjeto set as a pair, the array and the element in it. The
// result is null when no array is current or when the array has no such element, so callers test
// it before use.
QWidget* Correcao::atualOuNulo() const
{
    const EstadoCorrecao& s = host_.estado();
    return s.objControleAtual ? s.objControleAtual->element(s.intIndiceObjeto) : nullptr;
}

// The mode held by the item on the screen wins over the one in the shared state, which serves when
// there is no current item, as it can be for an answer on another screen.
QString Correcao::modoAtual() const
{
    if (QWidget* w = atualOuNulo())
        return get(w, "ModoCorrecao").toString();
    return host_.estado().strModoCorrecaoAtual;
}

// ---- Recording one test answer -----------------------------------------------------------------

void Correcao::WriteDatabasePT(const QString& OpcaoCorreta, bool NaoExecCheckPT)
{
    // The transaction belongs to this entry only. During the close, CompletaResposta calls
    // gravaRespostaPT directly, because CompleteSection has already opened one transaction around
    // the whole section.
    gravaEmTransacao([&] { gravaRespostaPT(OpcaoCorreta, NaoExecCheckPT); });
}

// Finds the key, compares the recorded content with it and stores the points. NaoExecCheckPT true
// is the running test: the points are kept but CertoErrado stays false and the key is not written.
// False is the close, which writes the verdict and the key and then marks the item. rsRespostas
// must stand on the answer.
void Correcao::gravaRespostaPT(const QString& OpcaoCorreta, bool NaoExecCheckPT)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const db::Recordset& resp = *bd.rsRespostas;
    const Chave k = Chave::of(resp);

    // The student's row comes back with its changes still pending. Both ways out of this method
    // have to end them, with UpdateAndStay or CancelUpdate; a new early return must do the same.
    db::Recordset& aluno = gravaNiveisAluno(OpcaoCorreta);

    // The key: the right option the recorded content matches, else the answer's first right one.
    auto opcoes = opcoesDaResposta(*bd.dbLivro, k);
    db::Recordset& opc = *bd.rsOpcoes;
    // Besides telling whether there is a right option, this leaves rsOpcoes standing on it. The
    // key text and the option code used further down are read from that row.
    auto primeiraCerta = [&] {
        seek(opc, "Index2", mais(k.resposta(), true));
        return !opc.NoMatch();
    };
    const QVariant conteudo = aluno.value(QStringLiteral("ConteudoResposta1"));
    bool temChave = false;
    // An answer may have several right options. If "carro" and "auto" are both right and the
    // student gave "auto", the key becomes "auto" and not the first one. Null content, content
    // that matches no option and content that matches a wrong option fall back to the first right
    // option. The null test comes first, so the matcher is not run without a text.
    if (conteudo.isNull() ||
        host_.NoMatch(*opcoes, QStringLiteral("ConteudoOpcao"), conteudo.toString(),
                      aluno.boolValue(QStringLiteral("InicioFrase"))) != 0 ||
        !opcoes->boolValue(QStringLiteral("StatusOpcao"))) {
        temChave = primeiraCerta();
    } else {
        seek(opc, "PrimaryKey", mais(k.resposta(), opcoes->value(QStringLiteral("CodOpcao"))));
        temChave = !opc.NoMatch();
    }
    if (!temChave) {
        // An answer without a right option is not judged: its row keeps what it was made with,
        // a new one written as it was made.
        if (blnRespostaExistente)
            aluno.CancelUpdate();
        else
            aluno.UpdateAndStay();
        return;
    }

    const QString modo = modoAtual();
    const QString textoChave = opc.text(QStringLiteral("ConteudoOpcao"));
    // Either level may declare the matching type: a block of type AC counts even when its question
    // has another type.
    const bool colunas = bd.rsQuestoes->text(QStringLiteral("TipoQuestao")) == u"AC" ||
                         bd.rsBlocos->text(QStringLiteral("TipoBloco")) == u"AC";
    // A matching target whose key is to stay empty, left empty.
    if ((trimBlanks(textoChave).isEmpty() || trimBlanks(textoChave) == u"0") && (colunas || modo == u"AC") &&
        trimBlanks(aluno.text(QStringLiteral("ConteudoResposta1"))).isEmpty())
        aluno.setValue(QStringLiteral("ConteudoResposta1"), textoChave);

    QString gabarito;
    const QString modoGravacao = s.strModoCorrecaoAtual;
    // In BP and DD the key takes a capital at a sentence start, because the comparison below is
    // case-sensitive: with InicioFrase set, the key "casa" is compared as "Casa".
    if (modoGravacao != u"BP" && modoGravacao != u"DD") {
        gabarito = TiraQuebrasLinha(textoChave, 0);
    } else {
        gabarito = primeiraMaiuscula(textoChave, aluno.boolValue(QStringLiteral("InicioFrase")));
        // The word the box held when the row was made is the answer.
        const QString palavra = aluno.text(QStringLiteral("Gabarito"));
        // A blank Gabarito means there is no word to take over, and ConteudoResposta1 then stays
        // as recorded.
        if (!trimBlanks(palavra).isEmpty())
            aluno.setValue(QStringLiteral("ConteudoResposta1"), TiraQuebrasLinha(palavra, 0));
    }

    const QVariant dado = aluno.value(QStringLiteral("ConteudoResposta1"));
    // The matcher above only picks the key; the verdict is this exact, case-sensitive comparison.
    // A null is not right even against an empty key, which is why a matching target rightly left
    // empty had the key text copied into its content above.
    const bool certo = !dado.isNull() && dado.toString() == gabarito;
    if (certo) {
        // While the test runs, the full points are the only sign of a right answer in the row.
        // Gabarito is left alone here, since the BP and DD branch above reads the student's word
        // from it; the close replaces it with the key.
        if (NaoExecCheckPT) {
            aluno.setValue(QStringLiteral("CertoErrado"), false);
        } else {
            aluno.setValue(QStringLiteral("Gabarito"), gabarito);
            aluno.setValue(QStringLiteral("CertoErrado"), true);
        }
        aluno.setValue(QStringLiteral("PontosResposta"), resp.doubleValue(QStringLiteral("MaxPontosResposta")));
        GravaOpcaoEscolhida(qint16(opc.intValue(QStringLiteral("CodOpcao"))));
    } else {
        if (!NaoExecCheckPT)
            aluno.setValue(QStringLiteral("Gabarito"), gabarito);
        aluno.setValue(QStringLiteral("CertoErrado"), false);
        aluno.setValue(QStringLiteral("PontosResposta"), 0);
        if (dado.isNull()) {
            // An empty target whose number went to another target is stored as "0" instead of
            // null. For example, with key 3 and another row of the block holding "3", this row
            // gets "0", so marcaDestinoPT sees a target with content and, with as many sources as
            // targets, marks it wrong instead of empty.
            if (colunas && OpcaoJaRespondida(valorInteiro(textoChave))) {
                GravaOpcaoDigitada(QStringLiteral(" "));
                aluno.setValue(QStringLiteral("ConteudoResposta1"), QStringLiteral("0"));
            }
        } else if (host_.NoMatch(*opcoes, QStringLiteral("ConteudoOpcao"), dado.toString(), false) != 0) {
            GravaOpcaoDigitada(QString());
        } else {
            // Passes on the option's own text from the lesson, which may differ from what the
            // student gave where the matcher accepts a variant.
            GravaOpcaoDigitada(opcoes->text(QStringLiteral("ConteudoOpcao")));
        }
    }
    // The marks belong to the close alone. They are drawn before the row is updated but after the
    // verdict, points and key have been set, because MarcaResultadoPT works from those fields.
    if (!NaoExecCheckPT)
        MarcaResultadoPT();
    aluno.UpdateAndStay();
}

// Tells whether some answer of the same block, in whichever exercise, already holds this number.
// The comparison is between texts, so 3 is found as "3" but not as "03". rsRespostasAluno must
// stand on the student's row, which supplies the block's key.
bool Correcao::OpcaoJaRespondida(int pintValor)
{
    ModBD& bd = app_.bd;
    const db::Recordset& aluno = *bd.rsRespostasAluno;
    // The other answers as last updated; the answer's own pending edit is not among them.
    auto bloco = bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT ConteudoResposta1 FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                       "AND CodQuestao = ? AND CodBloco = ? ORDER BY CodExercicio, CodResposta"),
        {aluno.value("CodLicao"), aluno.value("CodSecao"), aluno.value("TipoSecao"), aluno.value("CodQuestao"),
         aluno.value("CodBloco")});
    const QString valor = QString::number(pintValor);
    for (; !bloco->Eof(); bloco->MoveNext())
        if (bloco->text(QStringLiteral("ConteudoResposta1")) == valor)
            return true;
    return false;
}

// ---- Showing a judged test answer ---------------------------------------------------------------

void Correcao::MarcaResultadoPT()
{
    // Draws the verdict stored in rsRespostasAluno on the answer's item. It first finds the link
    // from the answer to a screen object, then leaves quietly when that object is on another
    // screen, when the answer is free or when there is no current item. CompletaResposta has made
    // the item current and put the key on it before this runs, so the branches below only change
    // what the verdict requires.
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const db::Recordset& resp = *bd.rsRespostas;
    const db::Recordset& aluno = *bd.rsRespostasAluno;
    const Chave k = Chave::of(resp);

    // livre(), further down, reads the exercise's flag from this row, so the seek must come before
    // it.
    seek(*bd.rsExercicios, "PrimaryKey", k.exercicio());
    if (bd.rsExercicios->NoMatch())
        return;
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    db::Recordset& opo = *bd.rsOpcoesPreenchemObjetos;
    const QString modoGravacao = s.strModoCorrecaoAtual;
    const bool escolha = modoGravacao == u"MC" || modoGravacao == u"MS";
    // The answer's own box is the default link, and a choice prefers the object of one of its
    // options. A choice can have both, so caixaPropria remembers the box separately: it is needed
    // later to turn that box red after a wrong option.
    db::Recordset* link = &rpo;
    seek(rpo, "Index3", k.resposta());
    const bool caixaPropria = !rpo.NoMatch();
    if (escolha) {
        seek(opo, "Index3", k.resposta());
        if (!opo.NoMatch())
            link = &opo;
    }
    // For a choice without option objects, link still points to the answer's own box, so this one
    // test covers both tables.
    if (link->NoMatch())
        return;
    if (!objetoNaTela(*bd.dbLivro, *link, bd.intTelaAtual) || livre(bd))
        return;

    QWidget* item = atualOuNulo();
    if (!item)
        return;
    const QString modo = get(item, "ModoCorrecao").toString();
    // Index 0 stands for no box of its own. The control arrays are walked from 1 in this code.
    const int idx = caixaPropria ? rpo.intValue(QStringLiteral("IndiceObjeto")) : 0;
    const QString nomeLink = link->text(QStringLiteral("NomeObjeto"));
    const QVariant dado = aluno.value(QStringLiteral("ConteudoResposta1"));
    const bool certo = aluno.boolValue(QStringLiteral("CertoErrado"));
    const float maximo = float(resp.doubleValue(QStringLiteral("MaxPontosResposta")));
    const float pontos = float(aluno.doubleValue(QStringLiteral("PontosResposta")));
    auto caixa = [&]() { return element(QStringLiteral("ConteudoResposta"), idx); };
    // The close sets the boxes' texts; the box's change handler records only while the
    // student types.
    auto texto = [&](QWidget* w, const QString& t) {
        s.Action.clear();
        set(w, "Text", t);
    };

    if (modo == u"AC") {
        QWidget* destino = element(QStringLiteral("OrdenacaoDestino"), idx);
        if (!destino)
            return;
        marcaDestinoPT(destino);
        set(destino, "Corrigido", true);
        set(destino, "RefazResposta", false);
        // All the sources of the screen are set as corrected along with each target judged, since
        // a target's answer row does not say which source object it belongs to. Repeating this for
        // the next target changes nothing.
        for (int i = 1; i <= ubound(QStringLiteral("OrdenacaoOrigem")); ++i)
            if (QWidget* origem = element(QStringLiteral("OrdenacaoOrigem"), i))
                set(origem, "Corrigido", true);
    } else if (modo == u"TF") {
        if (QWidget* tf = element(QStringLiteral("TrueFalse"), idx)) {
            marcaCaixaLetraPT(tf, certo, dado);
            set(tf, "Corrigido", true);
        }
    } else if (modo == u"EL") {
        s.Action.clear();
        QWidget* box = nomeLink == u"ConteudoResposta" ? caixa() : nullptr;
        if (!box)
            return;
        // The key goes into the box whatever the verdict, so the mark tells the outcomes apart: a
        // right or wrong check beside it, or for a null answer only the green key, with no check,
        // in a blocked box.
        texto(box, aluno.text(QStringLiteral("Gabarito")));
        if (certo) {
            set(box, "ResultadoCorrecao", 0);
            host_.ColocaCheck(true, QStringLiteral("Check"), idx, maximo, pontos, false);
        } else if (dado.isNull()) {
            set(box, "SelStart", 0);
            set(box, "SelLength", 99);
            set(box, "ForeColor", kVerde);
            set(box, "SelStart", 0);
            set(box, "RefazResposta", false);
            set(box, "ModoOperacao", kBloqueado);
        } else {
            set(box, "ResultadoCorrecao", 2);
            host_.ColocaCheck(false, QStringLiteral("Check"), idx, maximo, pontos, false);
        }
    } else if (modo == u"OR") {
        if (QWidget* o = element(QStringLiteral("OrdenacaoSimples"), idx)) {
            marcaCaixaLetraPT(o, certo, dado);
            set(o, "Checked", true);
        }
    } else if (modo == u"MS" || modo == u"MC") {
        // With nothing chosen there is no option to mark, and the right option stays as
        // mostraChaveFechamento showed it.
        if (dado.isNull() || trimBlanks(dado.toString()).isEmpty())
            return;
        // The option the student recorded, of the kind the result needs, and its screen object.
        db::Recordset& opcAluno = *bd.rsOpcoesAluno;
        seek(opcAluno, "Index1", mais(k.resposta(), certo));
        if (opcAluno.NoMatch())
            return;
        // Goes from the option's code to its object on the screen: the link row gives the index of
        // the MultiplaEscolha element. If any step finds nothing, the choice is left without a
        // right or wrong mark.
        seek(opo, "Index7", mais(k.resposta(), opcAluno.value(QStringLiteral("CodOpcao"))));
        if (opo.NoMatch())
            return;
        QWidget* opcao = element(QStringLiteral("MultiplaEscolha"), opo.intValue(QStringLiteral("IndiceObjeto")));
        if (!opcao)
            return;
        if (certo) {
            call(opcao, "CheckRight");
        } else {
            call(opcao, "CheckWrong");
            set(opcao, "ResultadoCorrecao", 2);
            // The answer's own box, when it has one, in red.
            if (QWidget* box = caixaPropria ? caixa() : nullptr) {
                set(box, "SelStart", 0);
                set(box, "SelLength", 99);
                set(box, "ForeColor", kVermelho);
                set(box, "SelLength", 0);
            }
        }
    } else if (modo == u"BP" || modo == u"DD") {
        QWidget* box = caixa();
        if (!box)
            return;
        // An unanswered box keeps the key in green and is blocked without a check, so it can be
        // told from a wrong answer, which gets red text and a wrong check.
        if (dado.isNull()) {
            set(box, "ForeColor", kVerde);
            set(box, "ModoOperacao", kBloqueado);
            return;
        }
        if (nomeLink != u"ConteudoResposta" || (!certo && trimBlanks(dado.toString()).isEmpty()))
            return;
        // The red text is the key, not the student's word. It is read from rsOpcoes, which
        // gravaRespostaPT left on the key option; a seek on that table added before this point
        // would put another text in the box.
        if (!certo) {
            set(box, "ForeColor", kVermelho);
            set(box, "Enabled", false);
            texto(box, primeiraMaiuscula(bd.rsOpcoes->text(QStringLiteral("ConteudoOpcao")),
                                         get(box, "InicioFrase").toBool()));
        } else {
            set(box, "ForeColor", kVerde);
            set(box, "Enabled", false);
        }
        host_.ColocaCheck(certo, QStringLiteral("Check"), idx, 0, 0, false);
        set(box, "ModoOperacao", kBloqueado);
        if (QWidget* marca = element(QStringLiteral("Check"), idx))
            marca->setVisible(true);
    }
}

// A true-or-false or ordering box of a closed test, shown as a corrected screen is restored: the
// close has put the key in the box, so an empty answer keeps it without a mark, and a wrong one
// gets the student's own letter or number back before the wrong mark, which shows it beside the key.
void Correcao::marcaCaixaLetraPT(QWidget* item, bool certo, const QVariant& dado)
{
    if (certo) {
        call(item, "CheckRight");
    } else if (dado.isNull() || trimBlanks(dado.toString()).isEmpty()) {
        call(item, "CheckNull");
    } else {
        st().Action.clear(); // the box's change handler records only while the student types
        set(item, "Default", dado.toString());
        call(item, "CheckWrong");
    }
}

// A matching target of a timed test: right, wrong, or empty as it should be.
void Correcao::marcaDestinoPT(QWidget* destino)
{
    ModBD& bd = app_.bd;
    const db::Recordset& aluno = *bd.rsRespostasAluno;
    const bool comConteudo = !aluno.value(QStringLiteral("ConteudoResposta1")).isNull();
    // A right target needs no look at the others. The rest of the method tells wrong from empty.
    if (aluno.boolValue(QStringLiteral("CertoErrado"))) {
        call(destino, "CheckRight");
        return;
    }
    const int destinos = host_.quantidadeDestinos();
    // With as many sources as targets, the stored content alone decides: something recorded is
    // wrong, null is empty.
    if (host_.quantidadeOrigens() == destinos) {
        if (comConteudo) {
            call(destino, "CheckWrong");
        } else {
            call(destino, "CheckNull");
            call(destino, "ResetColor");
        }
        return;
    }
    // More or fewer sources than targets: this target's number given to another target is wrong
    // here too.
    const QString gabarito = aluno.text(QStringLiteral("Gabarito"));
    auto bloco = bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT ConteudoResposta1 FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                       "AND CodQuestao = ? AND CodBloco = ? ORDER BY CodExercicio, CodResposta"),
        {aluno.value("CodLicao"), aluno.value("CodSecao"), aluno.value("TipoSecao"), aluno.value("CodQuestao"),
         aluno.value("CodBloco")});
    bool dadoAOutro = false;
    for (; !bloco->Eof(); bloco->MoveNext())
        if (bloco->text(QStringLiteral("ConteudoResposta1")) == gabarito) {
            dadoAOutro = true;
            break;
        }
    // Wrong here even when this target itself was left empty, since its number was used elsewhere
    // on the block.
    if (dadoAOutro) {
        call(destino, "CheckWrong");
    } else {
        // Nobody used this target's number. The mark is given only if some target on the screen
        // carries that number in RightAnsw, set earlier by mostraChaveFechamento. With key 4 and
        // no row holding "4", the target carrying 4 is found, and this one is marked wrong if it
        // has content, empty if not.
        const int numero = valorInteiro(gabarito);
        for (int i = 1; i <= destinos; ++i) {
            QWidget* outro = element(QStringLiteral("OrdenacaoDestino"), i);
            if (outro && get(outro, "RightAnsw").toInt() == numero) {
                call(destino, comConteudo ? "CheckWrong" : "CheckNull");
                break;
            }
        }
    }
    // Runs last so that it can take back a wrong mark given just above. The branches that returned
    // earlier do not pass through it.
    if (!get(destino, "Label3V").toBool()) {
        call(destino, "CheckNull");
        call(destino, "ResetColor");
    }
}

// ---- Closing the test ---------------------------------------------------------------------------

void Correcao::GuardaPosicaoAtual()
{
    // Must run before the walk over the section, which moves rsQuestoes and rsRespostas.
    // CompleteSection seeks these saved codes afterwards to bring the tables back to the student's
    // place.
    ModBD& bd = app_.bd;
    const db::Recordset& qu = *bd.rsQuestoes;
    intLicaoGuardada = qint16(qu.intValue(QStringLiteral("CodLicao")));
    intSecaoGuardada = qint16(qu.intValue(QStringLiteral("CodSecao")));
    strTipoSecaoGuardada = qu.text(QStringLiteral("TipoSecao"));
    intQuestaoGuardada = qint16(qu.intValue(QStringLiteral("CodQuestao")));
    // The answers table may stand at its end or on no row; its fields are read only when there is
    // a row to read.
    if (!bd.rsRespostas->Eof() && bd.rsRespostas->onRow()) {
        intBlocoGuardado = qint16(bd.rsRespostas->intValue(QStringLiteral("CodBloco")));
        intExercicioGuardado = qint16(bd.rsRespostas->intValue(QStringLiteral("CodExercicio")));
    }
    host_.limpaOrigemComando();
}

// Stops the clock and saves the student's place, then in one transaction makes sure of the section
// row, judges the answers, sets the closed flag, restores the tables, settles the right to print
// and scores. The walk has to come before the score, and the refusal message waits until the
// transaction is over.
void Correcao::CompleteSection()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModSSB& ssb = moduloSSB(app_);
    const bool espanhol = g.strIdiomaLivro == u"ESP";

    // The clock stops first, whatever the close meets later.
    host_.relogioTeste().setTimerPTEnabled(false);
    host_.setToolbarButtonEnabled(2, false);
    if (espanhol) {
        host_.setToolbarButtonEnabled(21, false);
        host_.setToolbarButtonEnabled(22, false);
    }
    host_.AtualizaBarraExercicios();
    GuardaPosicaoAtual();
    const QVariantList secao = {bd.rsSecoes->value("CodLicao"), bd.rsSecoes->value("CodSecao"),
                                bd.rsSecoes->value("TipoSecao")};

    bool impressaoRecusada = false;
    gravaEmTransacao([&] {
        // The student's section row first: a test closed with no answer still gets one to close.
        db::Recordset& secaoAluno = *bd.rsSecoesAluno;
        seek(secaoAluno, "PrimaryKey", secao);
        if (secaoAluno.NoMatch()) {
            secaoAluno.AddNew();
            for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "NomeSecao", "MaxPontosSecao", "Mascara",
                                  "Tabela"})
                secaoAluno.setValue(QString::fromLatin1(c), bd.rsSecoes->value(QString::fromLatin1(c)));
            // Takes the place of the maximum just copied from the lesson's section, so the
            // student's row starts with the value VerificaPontosSecao works out.
            secaoAluno.setValue(QStringLiteral("MaxPontosSecao"), VerificaPontosSecao());
            secaoAluno.Update();
        }

        percorreQuestoesTeste();

        // The row is sought again because the walk comes between and Edit acts on whichever row is
        // current. A missing row raises an error inside the transaction, so the judged answers are
        // not kept without a closed section.
        seek(secaoAluno, "PrimaryKey", secao);
        if (secaoAluno.NoMatch())
            raise(3021, QStringLiteral("the student's row of the test went during its close"));
        secaoAluno.Edit();
        secaoAluno.setValue(QStringLiteral("Fechado"), true);
        secaoAluno.Update();

        host_.ColocaMsg(QString(), false);
        // The walk ends on the last question of the section. These seeks return question, exercise
        // and section to what the student was looking at.
        seek(*bd.rsQuestoes, "PrimaryKey",
             {intLicaoGuardada, intSecaoGuardada, strTipoSecaoGuardada, intQuestaoGuardada});
        seek(*bd.rsExercicios, "PrimaryKey",
             {intLicaoGuardada, intSecaoGuardada, strTipoSecaoGuardada, intQuestaoGuardada, intBlocoGuardado,
              intExercicioGuardado});
        seek(*bd.rsSecoes, "PrimaryKey", secao);

        // The buttons switched off one by one follow EnableButtons, so that whatever it turned on
        // among them is turned off again. A closed test has nothing left to erase or check.
        if (!ssb.blnExerciciosFechados) {
            host_.EnableButtons();
            if (espanhol) {
                host_.setToolbarButtonEnabled(21, false);
                host_.setToolbarButtonEnabled(22, false);
            }
            host_.setToolbarButtonEnabled(2, false);
            host_.setToolbarButtonEnabled(3, false);
            host_.AtualizaBarraExercicios();
        }
        host_.setTocaEnunciadoAuto(false);

        const ModMenu& menu = app_.menu;
        // A section free throughout has no judged answers, so printing is allowed at once. For the
        // others the scoreboard module decides, and its refusal is only noted here, to be shown
        // after the transaction.
        if (host_.posicaoAluno().SecaoSoLivre(menu.CodLicaoAtual, menu.CodSecaoAtual, menu.TipoSecaoAtual)) {
            db::Recordset& rs = *bd.rsSecoesAluno;
            seek(rs, "Index1", {secao[0], secao[1]});
            if (!rs.NoMatch()) {
                rs.Edit();
                rs.setValue(QStringLiteral("PodeImprimir"), true);
                rs.Update();
            }
        } else {
            impressaoRecusada = ssb.VerificaPodeImprimir();
        }
        // Scoring stays inside the transaction, so that the closed flag and the section's points
        // are kept or lost together.
        pontuaTesteFechado();
    });
    // The refusal waits on the student: the close is kept before it shows, so that a program
    // ended meanwhile finds the test closed.
    if (impressaoRecusada)
        ssb.AvisaImpressaoRecusada();
}

// Every answer of the section, question by question, through CompletaResposta; then the word
// bank or the columns of the screen brought up to date.
void Correcao::percorreQuestoesTeste()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    db::Recordset& qu = *bd.rsQuestoes;
    db::Recordset& resp = *bd.rsRespostas;
    const QVariantList secao = {bd.rsSecoes->value("CodLicao"), bd.rsSecoes->value("CodSecao"),
                                bd.rsSecoes->value("TipoSecao")};
    // The index runs on into the next section's questions, so the walk must stop at the first row
    // with another section key. onRow comes first, since without a row there are no fields to
    // compare.
    auto daSecao = [&](const db::Recordset& rs) {
        return rs.onRow() && QVariantList{rs.value("CodLicao"), rs.value("CodSecao"), rs.value("TipoSecao")} == secao;
    };

    seek(qu, "Index1", secao);
    if (qu.NoMatch())
        return;
    while (!qu.Eof() && daSecao(qu)) {
        const QByteArray marca = qu.Bookmark();
        host_.setToolbarButtonEnabled(1, false);
        host_.setToolbarButtonEnabled(4, false);
        const Chave questao = Chave::questao(qu);
        seek(resp, "Index1", {questao.L, questao.S, questao.T, questao.Q});
        if (!resp.NoMatch()) {
            for (; !resp.Eof() && Chave::questao(resp) == questao; resp.MoveNext()) {
                const Chave k = Chave::of(resp);
                seek(*bd.rsRespostasPreenchemObjetos, "Index3", k.resposta());
                // Leaves rsOpcoes on the first right option, from which CompletaResposta shows the
                // key.
                seek(*bd.rsOpcoes, "Index2", mais(k.resposta(), true));
                // The option link is sought only when the answer has no box of its own. Otherwise
                // that table may still stand on an earlier answer, and CompletaResposta therefore
                // checks the key of the link row before using it.
                if (bd.rsRespostasPreenchemObjetos->NoMatch())
                    seek(*bd.rsOpcoesPreenchemObjetos, "Index3", k.resposta());
                seek(*bd.rsBlocos, "PrimaryKey", {k.L, k.S, k.T, k.Q, k.B});
                s.strModoCorrecaoAtual = bd.rsBlocos->text(QStringLiteral("TipoBloco"));
                // A block of type NT takes the type of its question: an NT block inside an EL
                // question is corrected as EL.
                if (s.strModoCorrecaoAtual == u"NT")
                    s.strModoCorrecaoAtual = qu.text(QStringLiteral("TipoQuestao"));
                const QByteArray marcaResposta = resp.Bookmark();
                CompletaResposta();
                // The recorder seeks the answers table; the walk goes on from this answer.
                resp.setIndex(QStringLiteral("Index1"));
                resp.setBookmark(marcaResposta);
            }
        }
        atualizaPalavrasColunas();
        // atualizaPalavrasColunas seeks rsQuestoes by its primary key, which changes both index
        // and row. The index is set back before the bookmark, so that MoveNext goes on in the
        // order of the walk.
        qu.setIndex(QStringLiteral("Index1"));
        qu.setBookmark(marca);
        qu.MoveNext();
    }
}

// Works from the current item of the screen, not from the question the walk has reached, and
// leaves rsQuestoes on that item's question. The caller has to restore its own place afterwards.
void Correcao::atualizaPalavrasColunas()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    QWidget* item = atualOuNulo();
    if (!item)
        return;
    seek(*bd.rsQuestoes, "PrimaryKey",
         {get(item, "CodLicao"), get(item, "CodSecao"), get(item, "TipoSecao"), get(item, "CodQuestao")});
    s.strModoCorrecaoAtual = get(item, "ModoCorrecao").toString();
    if (s.strModoCorrecaoAtual == u"BP" || s.strModoCorrecaoAtual == u"DD") {
        QWidget* primeira = element(QStringLiteral("ConteudoResposta"), 1);
        // The mode is taken from the first answer box and serves for the whole word bank. Words
        // already used are hidden and the others shown, which settles the bank after
        // mostraChaveFechamento made all its words visible.
        const QString modoCaixas = primeira ? get(primeira, "ModoCorrecao").toString() : QString();
        for (int i = 1; i <= ubound(QStringLiteral("DragDropOrigem")); ++i)
            if (QWidget* palavra = element(QStringLiteral("DragDropOrigem"), i))
                palavra->setVisible(!JaFoiUsado(get(palavra, "Texto").toString(), modoCaixas));
    } else if (s.strModoCorrecaoAtual == u"AC") {
        host_.OrganizaColunas();
        host_.setToolbarButtonEnabled(2, host_.EnableEraser());
    }
}

// The section's points and time, or for the two editions scored on the board alone, the board's
// result.
void Correcao::pontuaTesteFechado()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModSSB& ssb = moduloSSB(app_);
    const db::Recordset& secao = *bd.rsSecoes;
    // The scoreboard module calculates for the section named in its own fields, so they are filled
    // in before any of its calculations is called.
    ssb.intLicaoAtual = qint16(secao.intValue(QStringLiteral("CodLicao")));
    ssb.intSecaoAtual = qint16(secao.intValue(QStringLiteral("CodSecao")));
    ssb.strTipoSecaoAtual = secao.text(QStringLiteral("TipoSecao"));
    ssb.blnTabelaPT = secao.boolValue(QStringLiteral("Tabela"));
    ssb.blnTesteFechado = true;
    ssb.blnTesteRecemFechado = true;

    // These editions leave here: the board shows the result, and neither PontosSecao nor TempoPT
    // is written by this method.
    if (g.strObra.toUpper() == u"CH" || g.strProjeto == u"Kandrilo") {
        ssb.blnSemComentarioPT = true;
        ssb.MostraResultadoPT();
        return;
    }
    double pontos = 0;
    // A test with a table is scored by its number of right answers, the others by the module's
    // result. For the latter, a section with MenuLicao set is read at column 1, not at its own
    // section number.
    if (ssb.blnTabelaPT) {
        ssb.CalculaResultadoPT(ssb.intSecaoAtual);
        pontos = ssb.intCorretasPT;
    } else {
        ssb.CalculaPercentualPT();
        pontos = ssb.resultado(1, secao.boolValue(QStringLiteral("MenuLicao")) ? 1 : ssb.intSecaoAtual);
    }
    db::Recordset& aluno = *bd.rsSecoesAluno;
    seek(aluno, "PrimaryKey", {secao.value("CodLicao"), secao.value("CodSecao"), secao.value("TipoSecao")});
    // Edit relies on the seek having found the row. CompleteSection creates it when it is missing,
    // so this method must not be called before that step.
    aluno.Edit();
    aluno.setValue(QStringLiteral("PontosSecao"), pontos);
    aluno.Update();
    const QString tempo = host_.relogioTeste().tempoTesteAluno();
    // The time is stored only when the student's clock was in use and has something to show;
    // otherwise TempoPT stays as it was. The clock's timer is stopped after the reading.
    if (host_.relogioTeste().cronometroTeste() && !tempo.isEmpty()) {
        aluno.Edit();
        aluno.setValue(QStringLiteral("TempoPT"), tempo);
        aluno.Update();
    }
    host_.relogioTeste().setTimerTempoPTEnabled(false);
}

// ---- Completing one answer ----------------------------------------------------------------------

void Correcao::CompletaResposta()
{
    // Completes the answer rsRespostas stands on: shows the key on its item if that is on the
    // screen, then records and judges it. It depends on percorreQuestoesTeste having sought the
    // links, the right option and the block, and having set strModoCorrecaoAtual.
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const Chave k = Chave::of(*bd.rsRespostas);
    s.PontosResposta = 0;
    // The items' change handlers record only while the student types: the keys put on them
    // here are never taken for the student's answers.
    s.Action.clear();

    seek(*bd.rsExercicios, "PrimaryKey", k.exercicio());
    // Examples are shown already solved and get no row in the student's answers.
    if (bd.rsExercicios->NoMatch() || bd.rsExercicios->boolValue(QStringLiteral("IndicaExemplo")))
        return;
    const db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    const db::Recordset& opo = *bd.rsOpcoesPreenchemObjetos;
    // A seek that was skipped or failed can leave a table on another answer's link, so the row
    // counts only if its key equals this answer's. The answer's own box has precedence over an
    // option's object.
    const bool temPropria = rpo.onRow() && !rpo.NoMatch() && Chave::of(rpo) == k;
    const bool temOpcao = !temPropria && opo.onRow() && !opo.NoMatch() && Chave::of(opo) == k;
    if (!temPropria && !temOpcao)
        return;
    const db::Recordset& link = temPropria ? rpo : opo;
    if (!objetoExiste(*bd.dbLivro, link))
        return;

    const bool eLivre = livre(bd);
    // Only the display depends on the screen. An answer elsewhere skips this block but is still
    // recorded and judged below.
    if (link.intValue(QStringLiteral("CodTela")) == bd.intTelaAtual) {
        ObtemObjetoTela(link.text(QStringLiteral("NomeObjeto")));
        s.intIndiceObjeto = link.intValue(QStringLiteral("IndiceObjeto"));
        if (QWidget* item = atualOuNulo()) {
            set(item, "ModoCorrecao", s.strModoCorrecaoAtual);
            const bool temCerta = bd.rsOpcoes->onRow() && !bd.rsOpcoes->NoMatch() && Chave::of(*bd.rsOpcoes) == k;
            // The key goes on the item before the judging, because the marks drawn by
            // MarcaResultadoPT build on it: targets are looked up by RightAnsw, and an empty
            // letter box keeps the key placed here.
            mostraChaveFechamento(link.text(QStringLiteral("NomeObjeto")),
                                  temPropria ? rpo.intValue(QStringLiteral("IndiceObjeto")) : 0, eLivre, temCerta);
        }
    }

    // Free answers are stored with a fixed text in the place of the key and without a verdict. The
    // others go through the same judging as a running test, this time with the verdict and marks.
    if (eLivre)
        GravaRespostaCompletada(QStringLiteral("LIVRE"));
    else
        gravaRespostaPT(s.PontosResposta == 0 ? QStringLiteral(" ") : QString(), false);
}

// The key shown on the answer's item by its correction mode, the item locked.
void Correcao::mostraChaveFechamento(const QString& nomeObjeto, int i, bool eLivre, bool temCerta)
{
    // The caller has checked that there is a current item, and its mode is read here without
    // another test. i is the index of the answer's own box, or 0 when the link is an option's
    // object. Without a right option, certa is empty and the item shows an empty key.
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const Chave k = Chave::of(*bd.rsRespostas);
    const QString certa = temCerta ? bd.rsOpcoes->text(QStringLiteral("ConteudoOpcao")) : QString();
    const QString modo = get(atualOuNulo(), "ModoCorrecao").toString();
    auto texto = [&](QWidget* w, const QString& t) {
        s.Action.clear();
        set(w, "Text", t);
    };

    if (modo == u"AC") {
        if (QWidget* destino = element(QStringLiteral("OrdenacaoDestino"), i)) {
            if (!eLivre) {
                set(destino, "RightAnsw", numeroChaveColunas(certa, bd.rsExercicios->text(QStringLiteral("Mascara"))));
                call(destino, "CheckNull");
            } else {
                call(destino, "CheckExample");
            }
        }
        // The source column is linked to the exercise, not to the answer, so its object is found
        // through another table.
        db::Recordset& epo = *bd.rsExerciciosPreenchemObjetos;
        seek(epo, "Index2", k.exercicio());
        if (!epo.NoMatch())
            if (QWidget* origem = element(QStringLiteral("OrdenacaoOrigem"), epo.intValue(QStringLiteral("IndiceObjeto")))) {
                call(origem, "ResetColor");
                set(origem, "Corrigido", true);
            }
    } else if (modo == u"TF") {
        if (QWidget* tf = element(QStringLiteral("TrueFalse"), i)) {
            set(tf, "Default", certa);
            if (!eLivre)
                call(tf, "CheckNull");
        }
    } else if (modo == u"EL" || modo == u"BM") {
        if (nomeObjeto == u"ConteudoResposta") {
            QWidget* box = element(QStringLiteral("ConteudoResposta"), i);
            if (!box)
                return;
            // In a free gap the student's text stays on view: black, enabled and locked, with no
            // key written over it. Otherwise the key replaces the text in green and the box is
            // disabled.
            if (eLivre) {
                set(box, "ForeColor", kPreto);
                set(box, "Enabled", true);
                set(box, "Locked", true);
            } else {
                set(box, "ForeColor", kVerde);
                texto(box, certa);
                set(box, "Enabled", false);
                set(box, "Corrigido", true);
            }
        } else if (QWidget* trac = element(QStringLiteral("Tracejado"), i)) {
            call(trac, "WriteOption");
            // Puts rsOpcoes back on the right option, in case writing the option on the item moved
            // it.
            seek(*bd.rsOpcoes, "Index2", mais(k.resposta(), true));
        }
    } else if (modo == u"OR") {
        if (QWidget* o = element(QStringLiteral("OrdenacaoSimples"), i)) {
            set(o, "RightAnsw", valorInteiro(certa));
            if (!eLivre)
                call(o, "CheckNull");
        }
    } else if (modo == u"MS" || modo == u"MC") {
        db::Recordset& opo = *bd.rsOpcoesPreenchemObjetos;
        bool achou = false;
        if (temCerta) {
            seek(opo, "Index7", mais(k.resposta(), bd.rsOpcoes->value(QStringLiteral("CodOpcao"))));
            achou = !opo.NoMatch();
        }
        for (int j = 1; j <= ubound(QStringLiteral("MultiplaEscolha")); ++j)
            if (QWidget* opcao = element(QStringLiteral("MultiplaEscolha"), j))
                set(opcao, "Checked", true);
        // The right option is highlighted for a judged choice. For a free one there is no key to
        // point out, so the option the student recorded is looked up instead and its object gets
        // the option audio.
        if (achou) {
            if (!eLivre) {
                if (QWidget* opcao = element(QStringLiteral("MultiplaEscolha"), opo.intValue(QStringLiteral("IndiceObjeto"))))
                    call(opcao, "CheckNull");
            } else {
                db::Recordset& opcAluno = *bd.rsOpcoesAluno;
                seek(opcAluno, "Index1", mais(k.resposta(), false));
                if (!opcAluno.NoMatch()) {
                    seek(opo, "Index7", mais(k.resposta(), opcAluno.value(QStringLiteral("CodOpcao"))));
                    if (!opo.NoMatch())
                        ColocaAudioOpcao(k.L, k.S, k.T, k.Q, k.B, k.E, k.R, QStringLiteral("MultiplaEscolha"),
                                         qint16(opo.intValue(QStringLiteral("IndiceObjeto"))));
                }
            }
        }
        if (nomeObjeto == u"ConteudoResposta")
            if (QWidget* box = element(QStringLiteral("ConteudoResposta"), i); box && !get(box, "Livre").toBool()) {
                set(box, "ForeColor", kVerde);
                set(box, "Enabled", false);
                texto(box, certa);
                set(box, "Corrigido", true);
            }
    } else if (modo == u"BP" || modo == u"DD") {
        if (nomeObjeto != u"ConteudoResposta")
            return;
        QWidget* box = element(QStringLiteral("ConteudoResposta"), i);
        if (!box)
            return;
        texto(box, primeiraMaiuscula(certa, get(box, "InicioFrase").toBool()));
        if (get(box, "Livre").toBool()) {
            set(box, "ForeColor", kAzul);
        } else {
            set(box, "ForeColor", kVerde);
            // All the words come back into view here, used ones included, and are blocked in a
            // neutral colour. atualizaPalavrasColunas hides the used ones once the question's
            // answers are done.
            for (int j = 1; j <= ubound(QStringLiteral("DragDropOrigem")); ++j)
                if (QWidget* palavra = element(QStringLiteral("DragDropOrigem"), j)) {
                    palavra->setVisible(true);
                    set(palavra, "Corrigido", true);
                    set(palavra, "ModoOperacao", kBloqueado);
                    set(palavra, "ForeColor", kAzulEsverdeado);
                    set(palavra, "BackColor", kBranco);
                }
        }
        set(box, "Enabled", false);
    }
}

// A free answer of a closed test: recorded with the key text given, never judged.
void Correcao::GravaRespostaCompletada(const QString& gabarito)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const Chave k = Chave::of(*bd.rsRespostas);

    db::Recordset& aluno = gravaNiveisAluno(gabarito);
    const QString modo = s.strModoCorrecaoAtual;
    // Outside the choices there is no option to identify, so an empty option text is passed on.
    if (modo != u"MS" && modo != u"MC") {
        GravaOpcaoDigitada(QString());
    } else if (aluno.value(QStringLiteral("ConteudoResposta1")).isNull()) {
        db::Recordset& opc = *bd.rsOpcoes;
        QString texto;
        // A choice left unanswered takes the text of the first option flagged as not right, or an
        // empty text when there is none. The table is sought only if it stands on a row.
        if (opc.onRow() && !opc.Eof()) {
            seek(opc, "Index2", mais(k.resposta(), false));
            if (!opc.NoMatch())
                texto = opc.text(QStringLiteral("ConteudoOpcao"));
        }
        GravaOpcaoDigitada(texto);
    } else {
        auto opcoes = opcoesDaResposta(*bd.dbLivro, k);
        // The recorded content is matched against the answer's options, and the text of the option
        // found is passed on. When none matches, no option text is recorded for the answer.
        if (host_.NoMatch(*opcoes, QStringLiteral("ConteudoOpcao"), aluno.text(QStringLiteral("ConteudoResposta1")),
                          false) == 0) {
            seek(*bd.rsOpcoes, "PrimaryKey", mais(k.resposta(), opcoes->value(QStringLiteral("CodOpcao"))));
            if (!bd.rsOpcoes->NoMatch())
                GravaOpcaoDigitada(bd.rsOpcoes->text(QStringLiteral("ConteudoOpcao")));
        }
    }
    // CertoErrado false does not mean a wrong answer here, since free answers are not judged; the
    // text in Gabarito tells the two apart.
    aluno.setValue(QStringLiteral("CertoErrado"), false);
    aluno.setValue(QStringLiteral("PontosResposta"), s.PontosResposta);
    aluno.setValue(QStringLiteral("Gabarito"), gabarito);
    aluno.UpdateAndStay();
}

} // namespace pel
