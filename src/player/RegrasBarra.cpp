// The exercise player's toolbar enabling rules: each rule tells whether its button may be
// pressed, EnableButtons applies them all, and the bulk switches turn groups of buttons off and
// on. EnablePNF also keeps the student's Secoes row of the section up to date (closed flag, print
// permission, test time), as it is the rule that knows whether an unfinished screen remains.
#include "base/Error.h"
#include "base/Colors.h"
#include "base/TiposSecao.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"

#include <cmath>

namespace pel {

namespace {

// Runs f on the loaded elements 1 up of a collection until it answers true; up to the highest
// index, as a screen may hold only some of its items' numbers.
template <class F>
bool algum(const ControlArrayBase& colecao, F&& f)
{
    // The null test lets gaps pass: with 1, 2 and 5 loaded, 3 and 4 are skipped and 5 is still
    // asked. With nothing loaded the answer is false, so a rule that refuses its button on a hit
    // then leaves it enabled.
    for (int i = 1; i <= colecao.UBound(); ++i)
        if (const QWidget* w = colecao.element(i); w && f(w, i))
            return true;
    return false;
}

} // namespace

// The order lesson, section, type must match the indexes it is sought with: PrimaryKey of the
// student's sections and Index2 of the answers. Some rules also read the type back from it as
// element 2.
static QVariantList chaveSecao(const db::Recordset& secoes)
{
    return {secoes.value(QStringLiteral("CodLicao")), secoes.value(QStringLiteral("CodSecao")),
            secoes.value(QStringLiteral("TipoSecao"))};
}

// ---------------------------------------------------------------- EnableButtons

void frmExercicios::EnableButtons()
{
    estadoCorrecao.correcoes.barraDevolvida();
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    db::Recordset& aluno = *bd.rsSecoesAluno;
    // An empty table is told apart before any seek, and the outcome is kept in vazia and achou.
    // The tests below look at these two first, so a field is read from the student's row just when
    // there is one.
    const bool vazia = secoesAlunoVazia(aluno);
    bool achou = false;
    if (!vazia) {
        aluno.setIndex(QStringLiteral("PrimaryKey"));
        aluno.Seek(QStringLiteral("="), chaveSecao(*bd.rsSecoes));
        achou = !aluno.NoMatch();
    }
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));

    // Buttons 21 and 22 end equal on both paths. Without a student's row, or in an ehProva section
    // not yet closed, they are enabled without looking at the boxes; otherwise one enabled answer
    // box decides through EnableCarEsp.
    if (g.strIdiomaLivro == u"ESP") {
        if (vazia || !achou
            || (ehProva(aluno.text(QStringLiteral("TipoSecao"))) && !aluno.boolValue(QStringLiteral("Fechado")))) {
            setToolbarButtonEnabled(21, true);
            setToolbarButtonEnabled(22, true);
        } else {
            setToolbarButtonEnabled(21, EnableCarEsp());
            setToolbarButtonEnabled(22, toolbarButtonEnabled(21));
        }
    }
    setToolbarButtonEnabled(0, VerificaVFI());
    setToolbarButtonEnabled(1, EnablePrevious());
    // The shared recordset still serves here because refazErroDaSecao, which EnablePrevious may
    // have run just above, seeks with the same key. In an ehProva section button 2 keeps its state
    // and button 3 is set further down by EnableCheckPTPL.
    if (!ehProva(tipo)) {
        const bool aberta = vazia || (achou && !aluno.boolValue(QStringLiteral("Fechado")));
        setToolbarButtonEnabled(2, aberta);
        setToolbarButtonEnabled(3, aberta);
    }
    setToolbarButtonEnabled(4, EnableNext());
    const bool som = EnableSom();
    setToolbarButtonEnabled(5, som);
    // Without sound, buttons 6 and 7 keep the state they had. CarregaVetAudTxt goes before
    // EnableAudTx, which judges by the size of vetAudiosTexto. Button 7 goes off here when
    // TemExToCheck answers true or on the first pass of an IP section; otherwise CarregaVetAudResp
    // is called instead.
    if (som) {
        CarregaVetAudTxt();
        setToolbarButtonEnabled(6, EnableAudTx());
        if (TemExToCheck())
            setToolbarButtonEnabled(7, false);
        else if (tipo != u"IP" || !abertura_.blnPrimeiraPassagem)
            CarregaVetAudResp();
        else
            setToolbarButtonEnabled(7, false);
    }
    setToolbarButtonEnabled(8, true);
    setToolbarButtonEnabled(9, EnableRTS());
    if (ehProva(tipo))
        setToolbarButtonEnabled(3, EnableCheckPTPL());
    setToolbarButtonEnabled(11, EnableVTS());
    // This rule may write Fechado and PodeImprimir into the student's row, and EnablePrint below
    // reads both. Run after it, EnablePrint sees the new values; run before, it would answer from
    // the old ones.
    setToolbarButtonEnabled(10, EnablePNF());
    setToolbarButtonEnabled(12, true);
    setToolbarButtonEnabled(13, true);
    // EnablePrint asks the toolbar for the state of button 9, so button 9 has to be set by now.
    setToolbarButtonEnabled(14, EnablePrint());
    setToolbarButtonEnabled(15, true);
    setToolbarButtonEnabled(16, true);
}

// ---------------------------------------------------------------- navigation rules

// blnRefazErro from the student's section row; False without one.
static bool refazErroDaSecao(App& app)
{
    db::Recordset& aluno = *app.bd.rsSecoesAluno;
    if (secoesAlunoVazia(aluno))
        return false;
    aluno.setIndex(QStringLiteral("PrimaryKey"));
    aluno.Seek(QStringLiteral("="), chaveSecao(*app.bd.rsSecoes));
    // NoMatch is tested first, so that the flag is not read when the seek found no row.
    return !aluno.NoMatch() && aluno.boolValue(QStringLiteral("RefazErro"));
}

// In redo mode ProcuraTelaErrada decides, called with true here and with false by EnablePrevious.
// Otherwise the way forward is open, except on the last screen of an ehProva section in mode MC or
// MS, when AvancaSSB is set and an answer box is still enabled.
bool frmExercicios::EnableNext()
{
    // The flag in telas is refreshed from the student's row at each call, so asking this rule also
    // changes state that AtualizaBotaoPNF reads later.
    telas.setBlnRefazErro(refazErroDaSecao(app_));
    if (telas.blnRefazErro())
        return telas.ProcuraTelaErrada(true, false);
    const QString tipo = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    if (tipo == u"IP")
        return true;
    if ((modo == u"MC" || modo == u"MS") && ehProva(tipo) && telas.intUltimaTela() == app_.bd.intTelaAtual && AvancaSSB
        && algum(objetos.ConteudoResposta, [](const QWidget* w, int) { return w->isEnabled(); }))
        return false;
    return true;
}

// The first screen refuses before anything is sought, so unlike EnableNext this rule does not
// always move the student's recordset. Past that and redo mode, an IP section is held back while
// an object on the screen is still pending.
bool frmExercicios::EnablePrevious()
{
    if (telas.intPrimeiraTela() == app_.bd.intTelaAtual)
        return false;
    telas.setBlnRefazErro(refazErroDaSecao(app_));
    if (telas.blnRefazErro())
        return telas.ProcuraTelaErrada(false, false);
    const QString tipo = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    // Outside IP this line is the final answer. One enabled answer box is enough to refuse in mode
    // MC, and in other modes the button is allowed.
    if (tipo != u"IP")
        return !(modo == u"MC" && algum(objetos.ConteudoResposta, [](const QWidget* w, int) { return w->isEnabled(); }));
    if (abertura_.blnRetomandoAtividade)
        return true;

    const TabelaStatusCorrecao& status = estadoCorrecao.vetStatusCorrecao;
    // Row 1 of the status table is read for boxes 1 to 50. A higher number, such as 51, gives an
    // empty text, which never equals "1", so the table is not read out of range.
    auto statusLacuna = [&](int i) { return i >= 1 && i <= 50 ? status[1][size_t(i)] : QString(); };
    // In the modes EL and BM a box is pending while its colour is 0, whatever its status, or while
    // it is blue with status "1". A blue box with another status does not hold the student back,
    // and blnErroTotal lifts the whole test.
    if ((modo == u"EL" || modo == u"BM") && !m.blnErroTotal
        && algum(objetos.ConteudoResposta, [&](const QWidget* w, int i) {
               const quint32 cor = leCor(w, "ForeColor");
               return cor == 0 || (statusLacuna(i) == u"1" && cor == kAzul);
           }))
        return false;
    // With no mode set but drag origins on the screen, a filled Tag in a box is what counts as
    // pending.
    if (modo.isEmpty() && objetos.contadores().intQtdDragDropOrigem > 0
        && algum(objetos.ConteudoResposta, [](const QWidget* w, int) { return !leTexto(w, "Tag").isEmpty(); }))
        return false;
    if (algum(objetos.TrueFalse, [](const QWidget* w, int) { return !leBool(w, "Corrigido"); }))
        return false;
    // A destination whose RightAnsw reads as 0 expects nothing and does not block; a text that is
    // no number also reads as 0.
    if (algum(objetos.OrdenacaoDestino,
              [](const QWidget* w, int) { return !leBool(w, "Corrigido") && le(w, "RightAnsw").toInt() != 0; }))
        return false;
    // An uncorrected object blocks while its ChanceCorrecao is exactly 2; with 1, for example, it
    // lets the student pass. As with the boxes above, blnErroTotal lifts the test.
    if (!m.blnErroTotal && algum(objetos.Tracejado, [](const QWidget* w, int) {
            return !leBool(w, "Corrigido") && le(w, "ChanceCorrecao").toInt() == 2;
        }))
        return false;
    if (algum(objetos.OrdenacaoSimples, [](const QWidget* w, int) { return !leBool(w, "Checked"); }))
        return false;
    return true;
}

// Answers true when nothing on the screen is pending. It shares much of its logic with
// EnablePrevious but does not look at the first screen, redo mode, blnRetomandoAtividade or
// blnErroTotal, so a change to the pending tests there has to be weighed here too.
bool frmExercicios::EnableMenu()
{
    const QString tipo = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    const TabelaStatusCorrecao& status = estadoCorrecao.vetStatusCorrecao;
    auto statusLacuna = [&](int i) { return i >= 1 && i <= 50 ? status[1][size_t(i)] : QString(); };
    const bool escrita = modo == u"EL" || modo == u"BM";
    // ForeColor 0 makes a box pending on its own, while blue is read from SelColor and counts with
    // status "1" alone.
    auto corPendente = [&](const QWidget* w, int i) {
        return leCor(w, "ForeColor") == 0 || (leCor(w, "SelColor") == kAzul && statusLacuna(i) == u"1");
    };
    auto tracejadoPendente = [](const QWidget* w, int) {
        return !leBool(w, "Corrigido") && le(w, "ChanceCorrecao").toInt() == 2;
    };
    // Outside IP the written modes check the boxes and the Tracejado objects, and the other modes
    // refuse in MC alone. The tests of the remaining object kinds further down apply to IP
    // sections.
    if (tipo != u"IP") {
        if (!escrita)
            return !(modo == u"MC" && algum(objetos.ConteudoResposta, [](const QWidget* w, int) { return w->isEnabled(); }));
        return !(algum(objetos.ConteudoResposta, corPendente) || algum(objetos.Tracejado, tracejadoPendente));
    }
    // A drag screen is known by its mode, DD or BP, or, when no mode is set, by having at least
    // one drag origin.
    const bool arrasto = modo == u"DD" || modo == u"BP" || (modo.isEmpty() && objetos.contadores().intQtdDragDropOrigem >= 1);
    // One walk serves both kinds of screen. The written modes and the drag modes exclude each
    // other, so a box is judged by its colour or by its Tag and not by both; in any other mode no
    // box counts.
    if (algum(objetos.ConteudoResposta, [&](const QWidget* w, int i) {
            if (escrita)
                return corPendente(w, i);
            return arrasto && !leTexto(w, "Tag").isEmpty();
        }))
        return false;
    if (algum(objetos.TrueFalse, [](const QWidget* w, int) { return !leBool(w, "Corrigido"); }))
        return false;
    if (algum(objetos.OrdenacaoDestino,
              [](const QWidget* w, int) { return !leBool(w, "Corrigido") && le(w, "RightAnsw").toInt() != 0; }))
        return false;
    if (algum(objetos.Tracejado, tracejadoPendente))
        return false;
    if (algum(objetos.OrdenacaoSimples, [](const QWidget* w, int) { return !leBool(w, "Corrigido"); }))
        return false;
    return true;
}

// True as soon as one object holds an entry that could still be erased. The collections are asked
// in turn and the first hit ends the search, so the later ones may not be looked at.
bool frmExercicios::EnableEraser()
{
    if (algum(objetos.Tracejado, [](const QWidget* w, int) {
            if (leBool(w, "Corrigido"))
                return false;
            const QString certa = leTexto(w, "RightAnsw");
            // RightAnsw is passed through the object's own StripBrackets, and if just blanks
            // remain the object does not count. callMember takes a non-const widget, hence the
            // cast.
            const QString sem = callMember(const_cast<QWidget*>(w), QStringLiteral("StripBrackets"), {certa}).toString();
            return !trimBlanks(sem).isEmpty();
        }))
        return true;
    // This stands last in each condition below, so GravaRespostaSemCorrecao is called just for an
    // object that already shows an uncorrected, non-blank or marked entry. Its result then decides
    // whether that object counts.
    auto aceita = [this](const char* nome, int i) { return GravaRespostaSemCorrecao(QLatin1String(nome), i, false, false); };
    if (algum(objetos.ConteudoResposta, [&](const QWidget* w, int i) {
            return !leBool(w, "Locked") && !trimBlanks(leTexto(w, "Text")).isEmpty() && aceita("ConteudoResposta", i);
        }))
        return true;
    if (algum(objetos.TrueFalse, [&](const QWidget* w, int i) {
            return !leBool(w, "Corrigido") && !trimBlanks(leTexto(w, "Default")).isEmpty() && aceita("TrueFalse", i);
        }))
        return true;
    // A chosen option is recognised by its blue background, so changing that colour elsewhere
    // would change this rule as well.
    if (algum(objetos.MultiplaEscolha, [&](const QWidget* w, int i) {
            return !leBool(w, "Checked") && leCor(w, "BackColor") == kAzul && aceita("MultiplaEscolha", i);
        }))
        return true;
    return algum(objetos.OrdenacaoDestino, [&](const QWidget* w, int i) {
        return !leBool(w, "Corrigido") && !trimBlanks(leTexto(w, "Texto")).isEmpty() && aceita("OrdenacaoDestino", i);
    });
}

// ---------------------------------------------------------------- section rules

bool frmExercicios::EsperaNovaTentativa() const
{
    // The walk stops at 50 because that is as far as the status table is read in this class. Box
    // 51 can therefore never make the section wait.
    for (int i = 1; i <= objetos.ConteudoResposta.UBound() && i <= 50; ++i) {
        // Its status, not its lock: the box is closed a moment whenever the screen's answers are
        // gone over again (the sound switched), while the try it waits for stays the same.
        const pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(i);
        if (caixa && !caixa->Corrigido() && estadoCorrecao.vetStatusCorrecao[1][size_t(i)] == u"1")
            return true;
    }
    return false;
}

// A box waiting for its next try refuses before any table is asked. After that, one stored answer
// is enough in ordinary sections, while an ehProva section must have its student's row closed.
bool frmExercicios::EnableRTS()
{
    if (EsperaNovaTentativa())
        return false;
    ModBD& bd = app_.bd;
    const QVariantList secao = chaveSecao(*bd.rsSecoes);
    if (!ehProva(secao[2].toString())) {
        db::Recordset& respostas = *bd.rsRespostasAluno;
        respostas.setIndex(QStringLiteral("Index2"));
        // The key holds no question, so the seek matches on any answer of the section.
        respostas.Seek(QStringLiteral("="), secao);
        return !respostas.NoMatch();
    }
    db::Recordset& aluno = *bd.rsSecoesAluno;
    if (secoesAlunoVazia(aluno))
        return false;
    aluno.setIndex(QStringLiteral("PrimaryKey"));
    aluno.Seek(QStringLiteral("="), secao);
    return !aluno.NoMatch() && aluno.boolValue(QStringLiteral("Fechado"));
}

// Button 14 follows button 9, except in a test closed below its pass mark: the student was just
// told that it cannot be printed, and the print window would offer nothing to print.
bool frmExercicios::EnablePrint()
{
    if (!toolbarButtonEnabled(9))
        return false;
    ModBD& bd = app_.bd;
    const QVariantList secao = chaveSecao(*bd.rsSecoes);
    // These three cases allow printing without a seek: no restriction in force, a type that
    // ehTeste rejects, or no student's rows at all.
    if (app_.geral.blnImprimeSemRestricao || !ehTeste(secao[2].toString()) || secoesAlunoVazia(*bd.rsSecoesAluno))
        return true;
    // The seek runs on a clone, so the shared recordset stays on the row that EnablePNF and other
    // code work with.
    auto aluno = bd.rsSecoesAluno->Clone();
    aluno->setIndex(QStringLiteral("PrimaryKey"));
    aluno->Seek(QStringLiteral("="), secao);
    // A section without a row, or one not yet closed, is not refused here; button 9 has already
    // had its say above.
    if (aluno->NoMatch() || !aluno->boolValue(QStringLiteral("Fechado")))
        return true;
    // A Null permission is no refusal, as the print window reads it.
    const QVariant pode = aluno->value(QStringLiteral("PodeImprimir"));
    return pode.isNull() || pode.toBool();
}

// True when the section has at least one stored answer and the student's Index2 holds no entry for
// this lesson and section with the value true. The type is not part of that second key.
bool frmExercicios::EnableCheckPTPL()
{
    ModBD& bd = app_.bd;
    const QVariantList secao = chaveSecao(*bd.rsSecoes);
    // Copies, so that the shared recordsets stay where they are.
    auto respostas = bd.rsRespostasAluno->Clone();
    respostas->setIndex(QStringLiteral("Index2"));
    respostas->Seek(QStringLiteral("="), secao);
    if (respostas->NoMatch())
        return false;
    auto secoes = bd.rsSecoesAluno->Clone();
    secoes->setIndex(QStringLiteral("Index2"));
    secoes->Seek(QStringLiteral("="), {secao[0], secao[1], true});
    return secoes->NoMatch();
}

// More than a question: each call repeats the search for the pending screen and may rewrite the
// student's row. Calling it just to learn the state of the button still has these effects.
bool frmExercicios::EnablePNF()
{
    ModBD& bd = app_.bd;
    LocalizaTelaPendente();
    db::Recordset& aluno = *bd.rsSecoesAluno;
    // There is no seek here. The row written is the one the shared recordset stands on, so the
    // caller must have placed it on the current section first, as EnableNext does when the table
    // is not empty.
    if (naLinha(aluno)) {
        const QString tipo = aluno.text(QStringLiteral("TipoSecao"));
        const bool impressao = tipo == u"PS" || tipo == u"PM";
        if (!ehProva(tipo)) {
            // A pending screen number of 0 means that the search found no unfinished screen, and
            // the section is then closed below.
            const bool pendente = intTelaPendente != 0;
            // The recount writes the section's points into this same row: it runs before the
            // row is opened for the closing, so that neither write undoes the other.
            if (!pendente && impressao && !fxlblPerc->isVisible())
                ContaRespostas();
            aluno.Edit();
            if (pendente) {
                aluno.setValue(QStringLiteral("Fechado"), false);
                // A reopened PS or PM section loses its print permission. The time is stored when
                // there is one, so an empty time leaves the earlier TempoPT in place.
                if (impressao) {
                    aluno.setValue(QStringLiteral("PodeImprimir"), false);
                    if (!relogio.tempoTesteAluno().isEmpty())
                        aluno.setValue(QStringLiteral("TempoPT"), relogio.tempoTesteAluno());
                }
            } else {
                aluno.setValue(QStringLiteral("Fechado"), true);
                if (impressao) {
                    // Nothing to count gives no print permission.
                    const float total = pontuacao.sngTotalRespostas();
                    // Testing total first avoids a division by zero. 7 points of 12 give 58.33,
                    // floored to 58, and no permission; 2 of 3 give 66.67, floored to 66, and
                    // permission is granted.
                    const bool pode = total > 0
                                      && std::floor(double(estadoCorrecao.sngPontosCorretos / total) * 100.0) >= 60.0;
                    aluno.setValue(QStringLiteral("PodeImprimir"), pode);
                }
            }
            aluno.Update();
        }
    }
    // The button makes sense when there is another screen to go to. Pending 0, or pending 12 while
    // 12 is shown, gives false, and so does a box still waiting for its next try.
    return intTelaPendente != 0 && intTelaPendente != bd.intTelaAtual && !EsperaNovaTentativa();
}

bool frmExercicios::EnableVTS()
{
    return app_.bd.intTelaAtual != telas.intPrimeiraTela();
}

// ---------------------------------------------------------------- audio and word-list rules

bool frmExercicios::EnableSom()
{
    ModBD& bd = app_.bd;
    if (!app_.geral.blnPlacaSom)
        return false;
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    // Types other than PM and PL need just the sound card. For these two the lesson must have an
    // LC row and the section itself at least one audio.
    if (tipo != u"PM" && tipo != u"PL")
        return true;
    const int licao = bd.rsSecoes->intValue(QStringLiteral("CodLicao"));
    db::Recordset& audios = *bd.rsSecoesAudios;
    audios.setIndex(QStringLiteral("Index1"));
    audios.Seek(QStringLiteral("="), {licao, QStringLiteral("LC")});
    // The indexed seek is tested first, since SecaoTemAudio may run as many as eight queries.
    return !audios.NoMatch() && SecaoTemAudio(licao, bd.rsSecoes->intValue(QStringLiteral("CodSecao")));
}

// A list with a single entry is not enough: vetAudiosTexto must hold two or more. The list has to
// be loaded beforehand, as EnableButtons does with CarregaVetAudTxt.
bool frmExercicios::EnableAudTx()
{
    return app_.geral.blnPlacaSom && EnableSom() && audio_->vetAudiosTexto.size() > 1;
}

bool frmExercicios::EnableCarEsp()
{
    return algum(objetos.ConteudoResposta, [](const QWidget* w, int) { return w->isEnabled(); });
}

// Opens Palavras afresh at each call and puts it in bd.rsPalavras, replacing the recordset held
// there. Code that uses it afterwards finds Index7 set and the position left by this seek.
bool frmExercicios::VerificaVFI()
{
    ModBD& bd = app_.bd;
    bd.rsPalavras = bd.dbLivro->OpenTable(QStringLiteral("Palavras"));
    bd.rsPalavras->setIndex(QStringLiteral("Index7"));
    // The lesson comes from rsLicoes and not from rsSecoes, so that recordset too must stand on
    // the current lesson.
    bd.rsPalavras->Seek(QStringLiteral("="),
                        {bd.rsLicoes->value(QStringLiteral("CodLicao")), QStringLiteral("VF"), bd.intTelaAtual});
    return !bd.rsPalavras->NoMatch();
}

bool frmExercicios::SecaoTemAudio(int licao, int secao)
{
    // Tables with two audio fields appear twice, once for each field. To have another audio field
    // considered, add its pair here.
    static const std::pair<const char*, const char*> campos[] = {
        {"Questoes", "AudioEnunciado"},  {"TextoIlustQuestao", "AudioTextoIlustrativo"},
        {"Blocos", "AudioEnunciado"},    {"Blocos", "AudioTextoIlustrativo"},
        {"Exercicios", "AudioTexto"},    {"Exercicios", "AudioTextoIlustrativo"},
        {"Respostas", "AudioResposta"},  {"Opcoes", "AudioOpcao"},
    };
    for (const auto& [tabela, campo] : campos) {
        // The names are fixed here; only the lesson and section are values.
        const QString sql = QStringLiteral("SELECT CodLicao FROM %1 WHERE CodLicao = ? AND CodSecao = ? AND %2 IS NOT NULL"
                                           " AND TRIM(%2) <> '' LIMIT 1")
                                .arg(QLatin1String(tabela), QLatin1String(campo));
        // A NULL or blank field is already dropped by the query, so one row means one real entry.
        // The first hit ends the loop and spares the remaining queries.
        if (!app_.bd.dbLivro->OpenDynaset(sql, {licao, secao})->Eof())
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- bulk switches

void frmExercicios::DisableButtons()
{
    if (app_.geral.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    // The bound leaves out the last two positions: with a count of 23, i runs from 0 to 20. Button
    // 8 is skipped and keeps its state.
    for (int i = 0; i <= ButtonBarraExercicios.count() - 3; ++i)
        if (i != 8)
            setToolbarButtonEnabled(i, false);
    SliderEQ->setEnabledFlag(false);
}

// Switching on asks the rules of buttons 1, 4 and 10, so they may still end disabled. Switching
// off needs no rule and leaves button 8 as it is.
void frmExercicios::BotoesNavegacao(bool pblnStat)
{
    if (pblnStat) {
        // EnableNext before EnablePNF matters: on the first screen EnablePrevious returns without
        // a seek, and it is EnableNext that then puts the student's recordset on the row EnablePNF
        // writes to.
        setToolbarButtonEnabled(1, EnablePrevious());
        setToolbarButtonEnabled(4, EnableNext());
        setToolbarButtonEnabled(10, EnablePNF());
        setToolbarButtonEnabled(8, true);
    } else {
        for (int i : {1, 4, 10})
            setToolbarButtonEnabled(i, false);
    }
    for (int i : {12, 13, 15, 16})
        setToolbarButtonEnabled(i, pblnStat);
    // doEvents lets waiting events run, and one of them may destroy this form. The guarded pointer
    // then turns null and the toolbar of a dead object is not touched.
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (vivo)
        AtualizaBarraExercicios();
}

void frmExercicios::SincronizaBotoes()
{
    // True just for a button that exists and has no picture. A missing one gives false, so it is
    // switched off like one with a picture.
    auto semFigura = [this](int i) {
        const FxImage* f = ImageButtonExercicios.at(i);
        return f && f->pixmap().isNull();
    };
    for (int i : {12, 8, 21, 22, 2, 3, 13, 4})
        setToolbarButtonEnabled(i, semFigura(i));
    // Button 1 follows its own picture and then ends disabled; button 10 follows button 12's.
    setToolbarButtonEnabled(1, semFigura(1));
    setToolbarButtonEnabled(1, false);
    setToolbarButtonEnabled(10, semFigura(12));
}

// Sets the look of button 10's picture and returns whether a pending screen other than the shown
// one exists. Unlike EnablePNF it does not write to the student's row and does not ask whether a
// box awaits another try.
bool frmExercicios::HabilitaBotaoPNF(int&)
{
    LocalizaTelaPendente();
    FxImage* figura = ImageButtonExercicios.at(10);
    if (intTelaPendente != 0 && intTelaPendente != app_.bd.intTelaAtual) {
        aparenciaHabilitada(figura);
        return true;
    }
    aparenciaFigura(figura, barra.DisabPic.figura(11), 1);
    return false;
}

void frmExercicios::AtualizaBotaoPNF()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    // In redo mode the search is skipped, so intTelaPendente keeps the value it had.
    if (!telas.blnRefazErro())
        LocalizaTelaPendente();
    if (bd.rsSecoes->text(QStringLiteral("TipoSecao")) == u"IP" && intTelaPendente != 0) {
        db::Recordset& q = *bd.rsQuestoes;
        // Note the negation: the pending question counts as being on the shown screen when
        // BuscaPreenchemObjetos answers false.
        const bool naTela =
            !BuscaPreenchemObjetos(app_, q.intValue(QStringLiteral("CodLicao")), q.intValue(QStringLiteral("CodSecao")),
                                   q.text(QStringLiteral("TipoSecao")), q.intValue(QStringLiteral("CodQuestao")),
                                   bd.intTelaAtual);
        // The result replaces blnPrimeiraPassagem, and the next test uses it at once: while it is
        // true, button 10 is not switched on.
        abertura_.blnPrimeiraPassagem = passos.AtivaVisualizacaoIP(intQuestaoPendente, naTela);
    }
    // This step can just switch the button on. Switching it off is left to the closed-section test
    // at the end.
    if (intTelaPendente != 0 && intTelaPendente != bd.intTelaAtual && !abertura_.blnPrimeiraPassagem)
        setToolbarButtonEnabled(10, true);
    // The menu, the print window and an active score board keep their place as active screen; in
    // other cases this form takes it.
    if (g.strFormAtivo != u"FrmMenu" && g.strFormAtivo != u"frmImpressao" && !g.blnSSBAtivo)
        g.strFormAtivo = formAtivo();
    // With another screen active the method stops here, so the closed flag is not consulted and
    // button 10 stays as set above.
    if (g.strFormAtivo != formAtivo())
        return;
    db::Recordset& aluno = *bd.rsSecoesAluno;
    // A closed section overrides the enabling above, and the picture is set along with the state.
    if (naLinha(aluno) && aluno.boolValue(QStringLiteral("Fechado"))) {
        setToolbarButtonEnabled(10, false);
        aparenciaFigura(ImageButtonExercicios.at(10), barra.DisabPic.figura(11), 1);
    }
}

// The score board's search for the section's first unfinished screen, run on the player's section.
void frmExercicios::LocalizaTelaPendente()
{
    // The run's module, so that a branching section's search walks its option paths.
    ModSSB& ssb = moduloSSB(app_);
    // The search takes its section from the module's own fields, so they are filled before the
    // call and keep these values afterwards. The results are copied back to the form, where the
    // rules read them until the next search.
    ssb.intLicaoAtual = telas.intLicaoAtual();
    ssb.intSecaoAtual = telas.intSecaoAtual();
    ssb.strTipoSecaoAtual = telas.strTipoSecaoAtual();
    ssb.LocalizaTelaPendente();
    intTelaPendente = ssb.intTelaPendente;
    intQuestaoPendente = ssb.intQuestaoPendente;
}

} // namespace pel
