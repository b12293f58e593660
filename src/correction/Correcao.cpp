/*
 * Corrects the answers on the current exercise screen and records the result and points of each.
 * CorrigeRespostas looks for the first uncorrected answer, makes it the current control and hands
 * it to the corrector that its ModoCorrecao names. A corrector reads the key from that control,
 * places the shared recordsets on it, compares, sets the points, writes the record and marks the
 * control. The host's EstadoCorrecao and the recordset cursors are shared by all these steps, so
 * the order of seeks and writes matters. Matching and ordering are judged as whole screens, while
 * a multiple choice can stretch over several checks, counted in intNumChances and intTotChances.
 */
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
#include "platform/Paths.h"

#include <QWidget>

#include <cmath>
#include <optional>

namespace pel {

using namespace corr;

namespace {

// The key text of a matching target's number n in the exercise's numbering mask; no text for a
// mask the program does not know.
std::optional<QString> textoMascara(const QString& mascara, qint16 n)
{
    if (mascara == u"arabico" || mascara == u" ")
        return QString::number(n);
    // Letters count from 1: 3 gives 64 + 3 = 67, "C", and 96 + 3 = 99, "c", under the lower-case
    // mask below. An unfilled target, number 0, gives "@" here, which is not a letter.
    if (mascara == u"alfamaiusc")
        return QString(QChar(char16_t(64 + n)));
    if (mascara == u"alfaminusc")
        return QString(QChar(char16_t(96 + n)));
    return std::nullopt;
}

} // namespace

Correcao::Correcao(App& app, CorrecaoHost& host, QObject* parent) : QObject(parent), app_(app), host_(host) {}

Correcao::~Correcao() = default;

// The state belongs to the host, so a change made through this reference is seen by the host as
// well.
EstadoCorrecao& Correcao::st() { return host_.estado(); }

// The index is not touched here, so callers set intIndiceObjeto too before they use atual. An
// unknown name leaves a null array, which atual reports as an error.
void Correcao::ObtemObjetoTela(const QString& nome) { st().objControleAtual = host_.controlArray(nome); }

// Null stands both for an array that is not on the screen and for a gap in its numbering; the
// loops over arrays test it and go on.
QWidget* Correcao::element(const QString& array, int index) const
{
    const ControlArrayBase* a = host_.controlArray(array);
    return a ? a->element(index) : nullptr;
}

// For callers that cannot go on without the box: a missing one raises error 91 instead of giving
// null.
QWidget* Correcao::caixaResposta(int indice) const
{
    QWidget* caixa = element(kCR, indice);
    if (!caixa)
        raise(91, QStringLiteral("no answer box %1").arg(indice));
    return caixa;
}

// Resolves the current array and index at each call, so the result changes when either does. It
// does not return null: a missing array or element raises error 91, and the correctors use the
// result untested.
QWidget* Correcao::atual() const
{
    const EstadoCorrecao& s = host_.estado();
    QWidget* w = s.objControleAtual ? s.objControleAtual->element(s.intIndiceObjeto) : nullptr;
    if (!w)
        raise(91, QStringLiteral("no current answer control"));
    return w;
}

// An absent array gives 0, so loops that run from 1 to this bound simply do not start.
int Correcao::ubound(const QString& array) const
{
    const ControlArrayBase* a = host_.controlArray(array);
    return a ? a->UBound() : 0;
}

int Correcao::count(const QString& array) const
{
    const ControlArrayBase* a = host_.controlArray(array);
    return a ? a->count() : 0;
}

// ---- The dispatcher -------------------------------------------------------------------------

void Correcao::CorrigeRespostas(bool checagem)
{
    // A choice's or a true-or-false answer's check waits for its sound in a yield, and a Menu
    // click run there unloaded the window under it: the scope keeps its own record.
    const ChecagemEmCurso emCurso(host_.estado().correcoes);
    EstadoCorrecao& s = st();
    // The matching and ordering correctors add to this count item by item to work out their
    // percentage, so it starts from zero at each check.
    s.intItensCorretos = 0;

    // Typed items come before choices: the first uncorrected answer of the screen, array by
    // array, each from element 1 upwards.
    using Teste = bool (*)(const QWidget*);
    const std::pair<const char*, Teste> varredura[] = {
        {"Tracejado",
         [](const QWidget* e) {
             // A tracing item is taken up only when GetEmptyBoxes returns false. The cast is there
             // because the late-bound call takes a non-const widget.
             return !get(e, "Corrigido").toBool() && !get(e, "Livre").toBool() &&
                    !callMember(const_cast<QWidget*>(e), QStringLiteral("GetEmptyBoxes")).toBool();
         }},
        {"ConteudoResposta",
         [](const QWidget* e) {
             // Text made only of blanks is not an answer yet, so such a box is left for a later
             // check.
             return !get(e, "Corrigido").toBool() && !get(e, "Text").toString().trimmed().isEmpty() &&
                    !get(e, "Livre").toBool();
         }},
        {"OrdenacaoDestino",
         [](const QWidget* e) {
             // A target with RightAnsw 0 has no number placed on it and cannot start a check.
             return !get(e, "Corrigido").toBool() && get(e, "RightAnsw").toInt() != 0 && !get(e, "Livre").toBool();
         }},
        {"OrdenacaoSimples",
         [](const QWidget* e) { return !get(e, "Corrigido").toBool() && !get(e, "Livre").toBool(); }},
        {"TrueFalse",
         [](const QWidget* e) {
             // Default holds the value that CorrigeTrueFalse compares with the options; while it
             // is empty the item is unanswered.
             return !get(e, "Default").toString().isEmpty() && !get(e, "Corrigido").toBool() &&
                    !get(e, "Livre").toBool();
         }},
        {"MultiplaEscolha",
         [](const QWidget* e) {
             // The selected option is recognised by its background colour, so code that repaints
             // options also changes what is found here.
             return get(e, "BackColor").toUInt() == kSelecionado && !get(e, "Corrigido").toBool();
         }},
    };
    bool achou = false;
    for (const auto& [nome, teste] : varredura) {
        const QString array = QString::fromLatin1(nome);
        for (int i = 1; i <= ubound(array) && !achou; ++i) {
            const QWidget* e = element(array, i);
            if (e && teste(e)) {
                // Array and index are set together: from here on atual gives this control, and the
                // correctors start from it.
                ObtemObjetoTela(array);
                s.intIndiceObjeto = i;
                achou = true;
            }
        }
        if (achou)
            break;
    }

    if (achou) {
        // The mode is read from the control and not inferred from its array, because one array can
        // hold several modes: a ConteudoResposta box may be BP, DD, BM or EL, for example.
        const QString modo = get(atual(), "ModoCorrecao").toString();
        bool listaAudios = false;
        if (modo == "AC") {
            if (!host_.controlArray("OrdenacaoDestino"))
                return;
            // With as many sources as targets, a single empty target stops the check, and nothing
            // is corrected. With 5 sources and 6 targets the check goes on, because a target can
            // then rightly stay empty. The returns here also skip the message and the focus at the
            // end.
            bool vazio = false;
            for (int j = 1; j <= ubound("OrdenacaoDestino"); ++j)
                if (QWidget* d = element("OrdenacaoDestino", j))
                    vazio = vazio || get(d, "RightAnsw").toInt() == 0;
            if (count("OrdenacaoOrigem") == count("OrdenacaoDestino") && vazio)
                return;
            corrigeColunasTela();
        } else if (modo == "BP" || modo == "DD") {
            CorrigeBancoPalavras();
            listaAudios = true;
        } else if (modo == "BM") {
            CorrigeEscritaBM(checagem);
            listaAudios = true;
        } else if (modo == "EL") {
            CorrigeEscrita();
            // While exercises remain to be checked, the writing mode and button 17 stay on only if
            // this answer is still open. The answer sounds are loaded once none remain, which is
            // why this mode does not use listaAudios.
            if (host_.TemExToCheck()) {
                const bool corrigido = get(atual(), "Corrigido").toBool();
                host_.setModoEscritaVisible(!corrigido);
                host_.setToolbarButtonEnabled(17, !corrigido);
            } else {
                host_.somCorrecao().CarregaVetAudResp();
            }
        } else if (modo == "MS") {
            qint16 nada = 0;
            CorrigeMultiplaEscolha(nada);
            listaAudios = true;
        } else if (modo == "TF") {
            CorrigeTrueFalse();
            host_.setToolbarButtonEnabled(9, true);
            host_.setToolbarButtonEnabled(3, false);
            host_.setToolbarButtonEnabled(2, false);
            host_.setToolbarButtonEnabled(10, host_.EnablePNF());
            host_.setToolbarButtonEnabled(12, true);
            host_.DoEvents();
            host_.AtualizaBarraExercicios();
            listaAudios = true;
        } else if (modo == "OR") {
            // One item without a number is enough to leave the whole ordering unchecked.
            for (int k = 1; k <= ubound("OrdenacaoSimples"); ++k)
                if (QWidget* o = element("OrdenacaoSimples", k); o && get(o, "Answer").toInt() == 0)
                    return;
            corrigeOrdenacaoTela();
        } else {
            // Any other mode ("MC" outside a timed test, "NT", empty) has no corrector: nothing is
            // corrected, and the toolbar that the check or the click took away comes back, the
            // check excepted, with the arrow: no corrector will give them back.
            host_.EnableButtons();
            host_.setToolbarButtonEnabled(3, false);
            host_.AtualizaBarraExercicios();
            host_.setMousePointer(1);
        }

        // The answer sounds are loaded only when no exercise is left to check, so the test comes
        // after the corrector has done its work.
        if (listaAudios && !host_.TemExToCheck())
            host_.somCorrecao().CarregaVetAudResp();
    }

    // This is reached also when no answer was found to correct.
    host_.ExibeMsgCorrecao();
    host_.SetFocusObj();
}

void Correcao::corrigeColunasTela()
{
    EstadoCorrecao& s = st();
    // The sources are closed before the first target is judged; CorrigeColunas itself marks only
    // targets.
    for (int i = 1; i <= ubound("OrdenacaoOrigem"); ++i)
        if (QWidget* o = element("OrdenacaoOrigem", i))
            set(o, "Corrigido", true);
    host_.setScrollBoxesEnabled(false);
    host_.DisableButtons();
    s.correcoes.barraTravada();
    host_.AtualizaBarraExercicios();
    s.Corrigindo = true;

    // The targets' correction lasts until the layout that follows them ends it.
    std::optional<CorrecaoEmCurso> emCurso;
    for (int j = 1; j <= ubound("OrdenacaoDestino"); ++j) {
        if (!element("OrdenacaoDestino", j))
            continue;
        s.intIndiceObjeto = j;
        // Created at the first target that exists and kept until the method returns, so a screen
        // without targets starts no correction.
        if (!emCurso)
            emCurso.emplace(s.correcoes);
        CorrigeColunas();
    }
    // CorrigeColunas resets only the source linked to the target's exercise. With fewer targets
    // than sources some would keep their colours, so all are reset here.
    if (count("OrdenacaoDestino") < count("OrdenacaoOrigem"))
        for (int i = 1; i <= ubound("OrdenacaoOrigem"); ++i)
            if (QWidget* o = element("OrdenacaoOrigem", i))
                call(o, "ResetColor");

    host_.setScrollBoxesEnabled(true);
    host_.Organize_Click();
    // The flag falls only after Organize_Click, so the new layout is still made as part of the
    // correction.
    s.Corrigindo = false;
    host_.EnableButtons();
    // EnableButtons comes first and these four are switched off after it; in the other order it
    // could switch them on again.
    for (int b : {22, 21, 3, 2})
        host_.setToolbarButtonEnabled(b, false);
    host_.DoEvents();
    host_.AtualizaBarraExercicios();
    s.blnNavegacaoAtiva = false;
}

void Correcao::corrigeOrdenacaoTela()
{
    EstadoCorrecao& s = st();
    host_.setToolbarButtonEnabled(3, false);
    host_.setToolbarButtonEnabled(2, false);
    host_.DoEvents();
    host_.AtualizaBarraExercicios();
    // All items are marked before the first is judged, so a scan for uncorrected answers no longer
    // finds any of them while the screen is worked through.
    for (int k = 1; k <= ubound("OrdenacaoSimples"); ++k)
        if (QWidget* o = element("OrdenacaoSimples", k))
            set(o, "Corrigido", true);
    host_.setScrollBoxesEnabled(false);
    s.Corrigindo = true;

    for (int k = 1; k <= ubound("OrdenacaoSimples"); ++k) {
        if (!element("OrdenacaoSimples", k))
            continue;
        // Only the index moves: the array found by CorrigeRespostas stays current through the
        // loop.
        s.intIndiceObjeto = k;
        CorrigeOrdenacaoSimples();
    }

    host_.setScrollBoxesEnabled(true);
    host_.Organize_Click();
    s.Corrigindo = false;
    host_.EnableButtons();
    for (int b : {22, 21, 3, 2})
        host_.setToolbarButtonEnabled(b, false);
    host_.DoEvents();
    host_.AtualizaBarraExercicios();
    s.blnNavegacaoAtiva = false;
}

void Correcao::TocaSomCorrecao(bool blnCerto)
{
    // Navigation is marked inactive even when no sound file is found.
    st().blnNavegacaoAtiva = false;
    const QString arquivo =
        app_.geral.PathSomSistema + QLatin1String(blnCerto ? "Check.mp3" : "Error.mp3");
    bool existe = false;
    try {
        existe = fileExists(arquivo);
    } catch (const Error&) {
        // A sound folder on a drive that is not there plays nothing, like a missing file.
    }
    if (existe)
        host_.somCorrecao().TocaAudio(arquivo);
}

// ---- The branching path -----------------------------------------------------------------------

void Correcao::caminhoIP()
{
    // Records the questions visited in an "IP" section, each once and in order of arrival; in
    // other sections it does nothing.
    if (app_.bd.rsSecoes->text("TipoSecao") != "IP")
        return;
    const qint16 questao = qint16(app_.bd.rsQuestoes->intValue("CodQuestao"));
    QList<qint16>& vet = st().vetQuestoesIP;
    if (vet.size() <= 1)
        return; // only the placeholder: the recorder starts the list
    // The search stops at 1, since element 0 is the placeholder and not a visited question. With 4
    // and 7 after the placeholder, question 7 changes nothing and question 9 is appended.
    for (int i = int(vet.size()) - 1; i >= 1; --i)
        if (vet[i] == questao)
            return;
    vet.append(questao);
}

// ---- True or false ----------------------------------------------------------------------------

void Correcao::CorrigeTrueFalse()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    // The index is put back after DoEvents, because events handled there may make another control
    // current.
    const int salvo = s.intIndiceObjeto;
    if (host_.somCorrecao().mediaPlaying())
        host_.somCorrecao().InterrompeAudio();
    s.Action.clear();
    s.blnNavegacaoAtiva = false;

    QWidget* item = atual();
    const Chave k = Chave::of(item);
    auto opcoes = consultaOpcoes(*bd.dbLivro, k);
    seek(*bd.rsExercicios, "PrimaryKey", k.exercicio());
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());

    caminhoIP();

    // The host's NoMatch gives 0 when the answer is found among the options. The branch for a
    // right answer then reads Caminho and ConteudoOpcao from opcoes, so it depends on the row
    // where this call leaves the cursor.
    const bool certo = host_.NoMatch(*opcoes, QStringLiteral("ConteudoOpcao"), get(item, "Default").toString(),
                                     false) == 0;
    if (!certo) {
        s.PontosResposta = 0;
        QVariantList chave = k.resposta();
        chave << true;
        // This seek uses the shared options and not the query above, because it needs the right
        // option and the query's cursor was moved by the comparison.
        seek(*bd.rsOpcoes, "Index2", chave);
        // An answer without a right option still closes as wrong: an empty key, no branch.
        const bool temCerta = !bd.rsOpcoes->NoMatch();
        s.QuestaoDesvio = temCerta ? valorInteiro(bd.rsOpcoes->text("Caminho")) : qint16(0);
        host_.ColocaPercent(s.sngPontosCorretos, 0);
        WriteDatabase(QStringLiteral("Wrong"), temCerta ? bd.rsOpcoes->text("ConteudoOpcao") : QString(), false,
                      false, false);
        set(item, "ResultadoCorrecao", 2);
        set(item, "ModoOperacao", 0);
    } else {
        s.QuestaoDesvio = valorInteiro(opcoes->text("Caminho"));
        const float maximo = float(bd.rsRespostas->doubleValue("MaxPontosResposta"));
        // The points of the answer are set before the write, and the screen's total grows after
        // it; the other correctors in these files keep the same order.
        s.PontosResposta = maximo;
        WriteDatabase(QStringLiteral("Right"), opcoes->text("ConteudoOpcao"), false, false, false);
        set(item, "ResultadoCorrecao", 0);
        set(item, "ModoOperacao", 0);
        s.sngPontosCorretos += maximo;
        host_.ColocaPercent(s.sngPontosCorretos, 100);
    }
    TocaSomCorrecao(certo);

    host_.setScrollBoxesEnabled(true);
    host_.DoEvents();

    // The item is made current again, so that the sound icon goes to the answer just corrected.
    s.intIndiceObjeto = salvo;
    ObtemObjetoTela(QStringLiteral("TrueFalse"));
    host_.somCorrecao().ColocaIconeDeSom(true, k.L, k.S, k.T, k.Q, k.B, k.E, k.R, s.intIndiceObjeto,
                                         QStringLiteral("TrueFalse"), true);
}

// ---- Ordering ---------------------------------------------------------------------------------

void Correcao::CorrigeOrdenacaoSimples()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    s.Action.clear();

    QWidget* item = atual();
    const Chave k = Chave::of(item);
    seek(*bd.rsExercicios, "PrimaryKey", k.exercicio());
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
    auto opcoes = consultaOpcoes(*bd.dbLivro, k);

    // An example is left as it is: no record, no points and no sound. The item was already marked
    // corrected by corrigeOrdenacaoTela, so it is not taken up again.
    if (bd.rsExercicios->boolValue("IndicaExemplo"))
        return;

    // A text comparison in the database: an option stored as "03" is not the number 3.
    opcoes->FindFirst(QStringLiteral("ConteudoOpcao = ?"), {QString::number(get(item, "Answer").toInt())});
    if (opcoes->NoMatch()) {
        s.PontosResposta = 0;
        // After a failed search the cursor has no useful row, so the first option supplies the
        // text that is recorded as the key.
        opcoes->MoveFirst();
        WriteDatabase(QStringLiteral("Wrong"), opcoes->text("ConteudoOpcao"), false, false, false);
        QVariantList chave = k.resposta();
        chave << true;
        seek(*bd.rsOpcoes, "Index2", chave);
        // Without a right option the item keeps the key number it was given.
        if (!bd.rsOpcoes->NoMatch())
            set(item, "RightAnsw", bd.rsOpcoes->text("ConteudoOpcao"));
        set(item, "ResultadoCorrecao", 2);
        set(item, "ModoOperacao", 0);
        TocaSomCorrecao(false);
    } else {
        const float maximo = float(bd.rsRespostas->doubleValue("MaxPontosResposta"));
        s.PontosResposta = maximo;
        const QString texto = opcoes->text("ConteudoOpcao");
        WriteDatabase(QStringLiteral("Right"), texto, false, false, false);
        set(item, "RightAnsw", texto);
        set(item, "ResultadoCorrecao", 0);
        TocaSomCorrecao(true);
        s.sngPontosCorretos += maximo;
        s.intItensCorretos += 1;
        // The percentage is the share of right items, not of points, and one element is left out
        // of the count. With 5 elements and 3 right answers it is 100 * 3 / 4 = 75.
        const int itens = count("OrdenacaoSimples") - 1;
        host_.ColocaPercent(s.sngPontosCorretos, float(100.0 * s.intItensCorretos / itens));
    }
    // Runs for right and wrong items alike.
    call(item, "ResetColor");
}

// ---- Multiple choice --------------------------------------------------------------------------

void Correcao::CorrigeMultiplaEscolha(qint16&)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const QString ME = QStringLiteral("MultiplaEscolha");
    const QString CR = QStringLiteral("ConteudoResposta");

    const CorrecaoEmCurso emCurso(s.correcoes);
    s.blnCopiaMS = false;
    s.Aborted = false;
    s.blnCorrecaoEmCurso = true;
    const int salvo = s.intIndiceObjeto;
    // The counters outlive the call. When they are equal and not zero, the last try was used up
    // and the student was asked for the copy, so this check judges the copy and not a choice. A
    // total of 0 means that no question is under way.
    const bool esgotadas = intNumChances == intTotChances && intTotChances != 0;
    // The follow-up boxes must not take the focus during the correction. fimMultiplaEscolha undoes
    // this, so each return below goes through it; a new exit must do the same.
    s.blnNaoColocaFoco = true;
    for (int i = 1; i <= ubound(CR); ++i)
        if (QWidget* c = element(CR, i))
            set(c, "ColocaFoco", false);

    if (esgotadas) {
        // The check of the right option the student copied into the follow-up gap.
        VerificaCopiaOpcao();
        fimMultiplaEscolha(salvo, true);
        return;
    }

    intNumChances += 1;
    QWidget* clicado = atual();
    const Chave k = Chave::of(clicado);
    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    db::Recordset& ope = *bd.rsOpcoesPreenchemObjetos;

    // Done on the first try only. Index4 gives the links of this question on this screen, and the
    // walk looks for the one whose control index is that of the clicked option. When it is found,
    // the answer, follow-up link and exercise are placed from it, and the points below are read
    // from those rows.
    if (intNumChances == 1) {
        // The clicked option's link on this screen leads to its answer, exercise and follow-up link.
        const Chave questao = Chave::questao(*bd.rsQuestoes);
        seek(ope, "Index4", {k.L, k.S, k.T, k.Q, bd.intTelaAtual});
        bool achou = false;
        if (!ope.NoMatch()) {
            while (!ope.Eof() && ope.intValue("CodLicao") == questao.L && ope.intValue("CodSecao") == questao.S &&
                   ope.text("TipoSecao") == questao.T && ope.intValue("CodQuestao") == questao.Q &&
                   ope.intValue("CodTela") == bd.intTelaAtual) {
                if (ope.intValue("IndiceObjeto") == salvo) {
                    achou = true;
                    break;
                }
                ope.MoveNext();
            }
        }
        if (achou) {
            seek(*bd.rsRespostas, "PrimaryKey", Chave::of(ope).resposta());
            if (!bd.rsRespostas->NoMatch()) {
                const Chave r = Chave::of(*bd.rsRespostas);
                seek(*bd.rsRespostasPreenchemObjetos, "Index3", r.resposta());
                seek(*bd.rsExercicios, "PrimaryKey", r.exercicio());
            }
        }
    }

    // Full points of the answer.
    float g = 0;
    // A one-try section counts 1 point. Elsewhere the answer's own maximum is used, and a missing
    // or zero maximum falls back to that of the exercise.
    if (secaoUmaChance(tipoSecao))
        g = 1;
    else if (temLinha(*bd.rsRespostas) && bd.rsRespostas->doubleValue("MaxPontosResposta") != 0)
        g = float(bd.rsRespostas->doubleValue("MaxPontosResposta"));
    else if (temLinha(*bd.rsExercicios))
        g = float(bd.rsExercicios->doubleValue("MaxPontosExercicio"));

    bool temSelecionada = false;
    int opcoesDaResposta = 0;
    // One walk over the answer's option links does two jobs: it notes whether an option is
    // selected and still uncorrected, and it counts the options.
    percorre(ope, "Index3", k, [&] {
        if (QWidget* o = element(ME, ope.intValue("IndiceObjeto")))
            if (get(o, "BackColor").toUInt() == kSelecionado && !get(o, "Corrigido").toBool())
                temSelecionada = true;
        if (!host_.numberLabelCaption(salvo).isEmpty())
            host_.setNumberLabelColor(salvo, 0);
        ++opcoesDaResposta;
        return true;
    });
    // The last remaining option needs no try, so 4 options allow 3. Wrong tries 1 and 2 then take
    // the branch with tries left, and a wrong third one takes the last branch.
    intTotChances = qint16(opcoesDaResposta - 1);
    // The counter jumps to the total, so that a wrong choice in a one-try section goes straight to
    // the last-try branch.
    if (secaoUmaChance(tipoSecao))
        intNumChances = intTotChances;

    // Hold the screen while the question is corrected.
    for (int i = 1; i <= ubound(ME); ++i)
        if (QWidget* o = element(ME, i)) {
            set(o, "ModoOperacao", 3);
            host_.setNumberLabelEnabled(i, false);
        }
    s.blnNaoAtualizaBackColor = true;
    // Free boxes stay open for typing while the others are held.
    for (int i = 1; i <= ubound(CR); ++i)
        if (QWidget* c = element(CR, i))
            set(c, "ModoOperacao", get(c, "Livre").toBool() ? 2 : 3);
    s.blnNaoAtualizaBackColor = false;

    ObtemObjetoTela(ME);
    s.intIndiceObjeto = salvo;
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());

    // Without a selected option there is nothing to judge, so no record is written.
    if (!temSelecionada) {
        fimMultiplaEscolha(salvo, false);
        return;
    }

    // The chosen option.
    seek(*bd.rsRespostasPreenchemObjetos, "Index3", k.resposta());
    const bool temSeguinte = !bd.rsRespostasPreenchemObjetos->NoMatch();
    QWidget* escolhido = nullptr;
    int indiceEscolhido = 0;
    // Stops at the first selected option that has a row in the options table. From then on
    // rsOpcoes stands on the chosen option, and the judgement below reads it there.
    percorre(ope, "Index3", k, [&] {
        const int indice = ope.intValue("IndiceObjeto");
        QWidget* o = element(ME, indice);
        if (!o || get(o, "BackColor").toUInt() != kSelecionado)
            return true;
        s.intIndiceObjeto = indice;
        caminhoIP();
        s.strRespostaDigitada = TiraQuebrasLinha(get(o, "Texto").toString(), 0);
        QVariantList chave = k.resposta();
        chave << ope.intValue("CodOpcao");
        seek(*bd.rsOpcoes, "PrimaryKey", chave);
        if (bd.rsOpcoes->NoMatch())
            return true;
        escolhido = o;
        indiceEscolhido = indice;
        return false;
    });
    if (!escolhido) {
        fimMultiplaEscolha(salvo, false);
        return;
    }

    db::Recordset& opc = *bd.rsOpcoes;
    // A nonzero Caminho sets the next question of the path, whether the choice is right or wrong.
    if (opc.text("TipoSecao") == "IP" && valorInteiro(opc.text("Caminho")) != 0)
        s.QuestaoDesvio = valorInteiro(opc.text("Caminho"));

    auto paraCadaOpcaoDaResposta = [&](auto&& visita) {
        percorre(ope, "Index3", k, [&] {
            if (QWidget* o = element(ME, ope.intValue("IndiceObjeto")))
                visita(o);
            return true;
        });
    };
    // Moves the options cursor from the chosen option to the right one, so anything needed from
    // the chosen row must be read before the call.
    auto opcaoCerta = [&] {
        QVariantList chave = k.resposta();
        chave << true;
        seek(opc, "Index2", chave);
        return opc.NoMatch() ? QString() : opc.text("ConteudoOpcao");
    };
    // Taken from the control because the options cursor no longer stands on the chosen option when
    // the student's record is written.
    const QString textoEscolhido = get(escolhido, "Texto").toString();
    db::Recordset& respAluno = *bd.rsRespostasAluno;

    if (opc.boolValue("StatusOpcao")) {
        // The counter was raised to the total for a one-try section; back at 1 it earns the full
        // factor. With 4 options it would otherwise be 3 and earn 0.3.
        if (secaoUmaChance(tipoSecao))
            intNumChances = 1;
        static constexpr float fator[] = {1.0f, 0.7f, 0.3f};
        static constexpr float percentual[] = {100, 70, 30};
        // Points fall with each try: for a full value of 10 the second try gives 7 and shows 70 %.
        // Outside points mode the bare factor is added, here 0.7. A right answer after the third
        // try adds nothing.
        if (intNumChances >= 1 && intNumChances <= 3) {
            const int n = intNumChances - 1;
            s.PontosResposta = s.blnModoPontos ? fator[n] * g : fator[n];
            s.sngPontosCorretos += s.PontosResposta;
            host_.ColocaPercent(s.sngPontosCorretos, percentual[n]);
        }
        const int grupo = get(escolhido, "Group").toInt();
        const int grupoResposta = get(escolhido, "RespostaGroup").toInt();
        // Options that share either the group or the answer group of the chosen one are held, so
        // an answered question takes no further clicks.
        for (int i = 1; i <= ubound(ME); ++i)
            if (QWidget* o = element(ME, i);
                o && (get(o, "Group").toInt() == grupo || get(o, "RespostaGroup").toInt() == grupoResposta)) {
                set(o, "ModoOperacao", 3);
                host_.setNumberLabelEnabled(i, false);
            }
        WriteDatabase(QStringLiteral("Right"), opc.text("ConteudoOpcao"), false, false, false);
        call(escolhido, "CheckRight");
        host_.DoEvents();
        TocaSomCorrecao(true);
        // The right choice fills the follow-up box for the student; the object comes from the link
        // placed above.
        if (temSeguinte)
            EscreveOpcaoCorreta(bd.rsRespostasPreenchemObjetos->text("NomeObjeto"),
                                bd.rsRespostasPreenchemObjetos->intValue("IndiceObjeto"));
        // The tag makes fimMultiplaEscolha close these options instead of opening them again.
        paraCadaOpcaoDaResposta([](QWidget* o) { set(o, "Tag", QStringLiteral("C")); });
        marcaExercicioCorrigido(k);
        // The stimulus message belongs to a right first try, so the test must come before the
        // counter is cleared.
        if (tipoSecao == "IP" && intNumChances == 1) {
            const Chave q = Chave::questao(*bd.rsQuestoes);
            host_.SelecionaMsgEstimulo(q.L, q.S, q.T, q.Q);
            host_.ExibeMsgEstimulo();
        }
        intNumChances = 0;
        host_.BotoesNavegacao(true);
    } else if (intNumChances < intTotChances) {
        // The counter stays above 0 in this branch, so fimMultiplaEscolha lets go of the focus
        // hold but does not close the question. The next click continues with the same total.
        const QString certa = opcaoCerta();
        s.PontosResposta = 0;
        s.intIndiceObjeto = indiceEscolhido;
        call(escolhido, "CheckWrong");
        set(escolhido, "ResultadoCorrecao", 2);
        set(escolhido, "ModoOperacao", 3);
        set(escolhido, "Tag", QStringLiteral("C"));
        host_.ColocaPercent(s.sngPontosCorretos, 0);
        host_.setToolbarButtonEnabled(14, false);
        host_.setToolbarButtonEnabled(9, false);
        WriteDatabase(QStringLiteral("Wrong"), certa, false, false, false);
        ObtemObjetoTela(ME);
        if (temLinha(respAluno)) {
            respAluno.Edit();
            respAluno.setValue("ConteudoResposta2", textoEscolhido);
            respAluno.Update();
        }
        // The other options of the answer can be clicked again. The wrong one stays held, as do
        // those already tagged from earlier tries.
        paraCadaOpcaoDaResposta([&](QWidget* o) {
            const QString tag = get(o, "Tag").toString();
            if (o != escolhido && tag != "Som" && tag != "C") {
                set(o, "ModoOperacao", 1);
                set(o, "Corrigido", false);
            }
        });
        TocaSomCorrecao(false);
    } else {
        // Outside one-try sections the counter still equals the total after this call, and that is
        // how the next check is known to be the check of the copy.
        if (temSeguinte) {
            // The student is to copy the right option into the follow-up gap.
            PedeCopiaOpcao();
        } else {
            const QString certa = opcaoCerta();
            // With no follow-up box the question ends here, and zero makes fimMultiplaEscolha
            // close it.
            intNumChances = 0;
            set(escolhido, "Tag", QStringLiteral("C"));
            set(escolhido, "ResultadoCorrecao", 2);
            host_.DisableClick(indiceEscolhido);
            TocaSomCorrecao(false);
            set(escolhido, "RefazResposta", true);
            WriteDatabase(QStringLiteral("Wrong"), certa, false, false, false);
            // The options go back to use, except those tagged "C" or "Som"; the chosen one was
            // tagged just above and so stays closed.
            for (int i = 1; i <= ubound(ME); ++i) {
                QWidget* o = element(ME, i);
                if (!o)
                    continue;
                const QString tag = get(o, "Tag").toString();
                if (tag != "C" && tag != "Som") {
                    set(o, "Corrigido", false);
                    host_.setNumberLabelEnabled(i, true);
                } else {
                    set(o, "ModoOperacao", 0);
                }
            }
            if (temLinha(respAluno)) {
                respAluno.Edit();
                respAluno.setValue("ConteudoResposta1", textoEscolhido);
                // With no follow-up link, the answer is recorded as copied when the screen has at
                // most one ConteudoResposta element.
                respAluno.setValue("Copiou", count(CR) <= 1);
                respAluno.setValue("PontosResposta", 0);
                respAluno.Update();
            }
        }
        if (temLinha(respAluno)) {
            respAluno.Edit();
            respAluno.setValue("ConteudoResposta2", textoEscolhido);
            respAluno.Update();
        }
    }
    fimMultiplaEscolha(salvo, false);
}

// The common exit of CorrigeMultiplaEscolha. It gives the focus back to the boxes in any case, and
// closes the question only when the counter is 0. salvo is the index that was current on entry;
// copia tells whether it belongs to a follow-up box or to an option.
void Correcao::fimMultiplaEscolha(int salvo, bool copia)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const QString ME = QStringLiteral("MultiplaEscolha");
    const QString CR = QStringLiteral("ConteudoResposta");

    s.blnNaoColocaFoco = false;
    for (int i = 1; i <= ubound(CR); ++i)
        if (QWidget* c = element(CR, i))
            set(c, "ColocaFoco", true);

    if (intNumChances == 0) {
        intTotChances = 0;
        // The tags set by the branches decide here: a tagged option is closed for good, an
        // untagged one can be clicked again.
        for (int i = 1; i <= ubound(ME); ++i) {
            QWidget* o = element(ME, i);
            if (!o)
                continue;
            const QString tag = get(o, "Tag").toString();
            if (tag != "C" && tag != "Som") {
                set(o, "ModoOperacao", 1);
                set(o, "Corrigido", false);
                host_.setNumberLabelEnabled(i, true);
            } else {
                set(o, "Corrigido", true);
                set(o, "RefazResposta", true);
                set(o, "ModoOperacao", 0);
            }
        }
        for (int i = 1; i <= ubound(CR); ++i) {
            QWidget* c = element(CR, i);
            if (!c)
                continue;
            // The order of the tests matters: a free box stays open even if corrected, a corrected
            // one is closed whatever its mode, and only the rest depend on ModoCorrecao. "MS"
            // boxes are held, since their turn comes with the copy.
            const QString modo = get(c, "ModoCorrecao").toString();
            if (get(c, "Livre").toBool())
                set(c, "ModoOperacao", 2);
            else if (get(c, "Corrigido").toBool())
                set(c, "ModoOperacao", 0);
            else if (modo == "MS")
                set(c, "ModoOperacao", 3);
            else if (modo == "BP" || modo == "DD")
                set(c, "ModoOperacao", 1);
            else if (modo == "BM" || modo == "EL")
                set(c, "ModoOperacao", 2);
        }
        s.OldPreenchido = false;
        host_.EnableButtons();

        // salvo means nothing without its array: after a copy it indexes a follow-up box,
        // otherwise an option. The wrong array would give another control or raise error 91 in
        // atual.
        ObtemObjetoTela(copia ? CR : ME);
        s.intIndiceObjeto = salvo;
        QWidget* salvoEl = atual();
        const Chave k = Chave::of(salvoEl);
        seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
        s.blnCorrecaoEmCurso = false;

        // When the path is being restarted, the student's last question offers no next one.
        if (s.blnReiniciaCaminhoIP)
            host_.setToolbarButtonEnabled(
                4, host_.posicaoAluno().UltimaQuestao() == bd.rsQuestoes->intValue("CodQuestao") ? false : host_.EnableNext());
        else {
            host_.setToolbarButtonEnabled(4, host_.EnableNext());
            host_.setToolbarButtonEnabled(9, host_.EnableRTS());
        }
        // These settings follow EnableButtons above, which could otherwise override them.
        host_.setToolbarButtonEnabled(22, false);
        host_.setToolbarButtonEnabled(21, false);
        host_.setToolbarButtonEnabled(2, host_.EnableEraser());
        host_.setToolbarButtonEnabled(3, false);

        s.strModoCorrecaoAtual = get(salvoEl, "ModoCorrecao").toString();
        seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
        host_.AtualizaBarraExercicios();

        // The focus goes to the first box that can be typed in. ColocaFoco was restored at the
        // start of this method, before the call.
        for (int i = 1; i <= ubound(CR); ++i)
            if (QWidget* c = element(CR, i); c && get(c, "Enabled").toBool() && !get(c, "Locked").toBool()) {
                call(c, "SetFocus");
                break;
            }
        s.correcoes.encerra();
        host_.setMousePointer(1);

        if (temLinha(*bd.rsRespostas)) {
            const Chave r = Chave::of(*bd.rsRespostas);
            host_.somCorrecao().CarregaAudioExercicio(r.L, r.S, r.T, r.Q, r.B, r.E, true);
        }
        s.blnFimEL = true;
    }
    // Needed for the exits that leave the question open, which skip the block above.
    s.correcoes.encerra();
    host_.setMousePointer(1);
}

// ---- Matching columns -------------------------------------------------------------------------

void Correcao::CorrigeColunas()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const QString OD = QStringLiteral("OrdenacaoDestino");
    const QString OO = QStringLiteral("OrdenacaoOrigem");

    QWidget* alvo = atual();
    const Chave k = Chave::of(alvo);
    seek(*bd.rsExercicios, "PrimaryKey", k.exercicio());
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
    // An example leaves before the path, the record and the score are touched.
    if (bd.rsExercicios->boolValue("IndicaExemplo"))
        return;

    caminhoIP();

    db::Recordset& opc = *bd.rsOpcoes;
    // The text of the answer's first option is copied at once, because it is recorded as the key
    // when the target is wrong, even if the query below has no matching row.
    seek(opc, "Index1", k.resposta());
    const bool temPrimeira = !opc.NoMatch();
    const QString primeira = temPrimeira ? opc.text("ConteudoOpcao") : QString();
    auto opcoes = consultaOpcoes(*bd.dbLivro, k);
    if (temPrimeira && opc.text("TipoSecao") == "IP" && valorInteiro(opc.text("Caminho")) != 0)
        s.QuestaoDesvio = valorInteiro(opc.text("Caminho"));

    // The number is read through the mask of the exercise just positioned.
    const qint16 n = qint16(get(alvo, "RightAnsw").toInt());
    // Under a mask the program does not know no key text can match: the target is judged wrong.
    const std::optional<QString> texto = textoMascara(bd.rsExercicios->text("Mascara"), n);
    // The number becomes text before the search because options hold the key as shown: under
    // "alfamaiusc" a target numbered 2 looks for the option "B".
    bool achou = false;
    if (texto) {
        opcoes->FindFirst(QStringLiteral("ConteudoOpcao = ?"), {*texto});
        achou = !opcoes->NoMatch();
    }

    const bool colunasIguais = count(OO) == count(OD);
    const bool semOpcao = opcoes->RecordCount() == 0;
    if (achou) {
        const float maximo = float(bd.rsRespostas->doubleValue("MaxPontosResposta"));
        s.PontosResposta = maximo;
        WriteDatabase(QStringLiteral("Right"), opcoes->text("ConteudoOpcao"), false, false, false);
        set(alvo, "ResultadoCorrecao", 0);
        set(alvo, "ModoOperacao", 0);
        TocaSomCorrecao(true);
        s.sngPontosCorretos += maximo;
        s.intItensCorretos += 1;
        // The count less one is the base, as for ordering: 2 right targets among 5 elements give
        // 50.
        host_.ColocaPercent(s.sngPontosCorretos, float(100.0 * s.intItensCorretos / (count(OD) - 1)));
    } else {
        // With equal columns a failed match is recorded as wrong. With unequal ones there are two
        // exceptions: a target without options, and a target whose exercise has no source and on
        // which nothing was placed. A number placed on such an extra target still counts as wrong.
        bool grava = true;
        if (!colunasIguais) {
            if (semOpcao) {
                grava = false;
            } else {
                opcoes->MoveFirst();
                // The exercise is looked up by the key of the target's first option; no match
                // means that no source belongs to this target.
                seek(*bd.rsExerciciosPreenchemObjetos, "Index2", Chave::of(*opcoes).exercicio());
                if (bd.rsExerciciosPreenchemObjetos->NoMatch() && n <= 0) {
                    // An extra target left empty is accepted without a mark.
                    call(alvo, "ResetColor");
                    set(alvo, "Corrigido", true);
                    grava = false;
                }
            }
        }
        if (grava) {
            s.PontosResposta = 0;
            // An answer without options still closes as wrong, with an empty key.
            WriteDatabase(QStringLiteral("Wrong"), primeira, false, false, false);
            set(alvo, "ResultadoCorrecao", 2);
            set(alvo, "ModoOperacao", 0);
            TocaSomCorrecao(false);
        }
    }

    // The source the target's exercise fills goes back to its colours.
    const Chave r = temLinha(*bd.rsRespostas) ? Chave::of(*bd.rsRespostas) : k;
    seek(*bd.rsExerciciosPreenchemObjetos, "Index2", r.exercicio());
    if (!bd.rsExerciciosPreenchemObjetos->NoMatch())
        if (QWidget* origem = element(OO, bd.rsExerciciosPreenchemObjetos->intValue("IndiceObjeto")))
            call(origem, "ResetColor");

    // A target without options among unequal columns ends the matter for the others too: the
    // targets not yet marked corrected are cleared and closed, this one included.
    if (!colunasIguais && semOpcao)
        for (int j = 1; j <= ubound(OD); ++j)
            if (QWidget* d = element(OD, j); d && !get(d, "Corrigido").toBool()) {
                call(d, "CheckNull");
                set(d, "ForeColor", 0);
                set(d, "Corrigido", true);
            }
}

// ---- Word bank and drag and drop ----------------------------------------------------------------

void Correcao::marcaExercicioCorrigido(const corr::Chave& k)
{
    // Marks the exercise as corrected in the student's record. Without a record for the exercise
    // nothing is written and none is created. It is used after a right choice and after a wrong
    // copy.
    db::Recordset& exAluno = *app_.bd.rsExerciciosAluno;
    seek(exAluno, "PrimaryKey", k.exercicio());
    if (exAluno.NoMatch())
        return;
    exAluno.Edit();
    exAluno.setValue("Corrigido", true);
    exAluno.Update();
}

} // namespace pel
