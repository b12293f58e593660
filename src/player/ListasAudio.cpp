// The exercise player's play lists (button 6: the screen's texts and pictures; button 7: the
// answers and options).
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"

#include "canvas/ctlSliderEQ.h"
#include "widgets/FxControls.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"


namespace pel {

using namespace linhas;

namespace {

// The first row's value of a field, Null as "", and whether there was a row.
bool primeiro(db::Database& banco, const QString& sql, const QVariantList& params, const char* campo, QString& valor)
{
    auto rs = banco.OpenDynaset(sql, params);
    // With no row, valor is left as the caller passed it. The list builders pass a fresh empty
    // string, so a missing row adds no entry.
    if (!temLinhas(*rs))
        return false;
    valor = rs->text(QLatin1String(campo));
    return true;
}

// Blank names are dropped here, so every entry added through this function names something to
// play. The value is stored untrimmed.
void acrescenta(QStringList& lista, const QString& valor)
{
    if (!trimBlanks(valor).isEmpty())
        lista << valor;
}

// The %1 takes a condition on NomeObjeto; the screen number stays a bound parameter. Objects with
// PlayOrder 0 are left out, and equal PlayOrder values are settled by OrdemTela, then name, then
// index, which keeps the playing order stable.
const QString kObjetosComOrdem = QStringLiteral(
    "SELECT CodTela, NomeObjeto, IndiceObjeto FROM Objetos WHERE CodTela = ? AND PlayOrder <> 0 AND (%1) "
    "ORDER BY PlayOrder, OrdemTela, NomeObjeto, IndiceObjeto");

// The first option the student chose in an answer.
const QString kOpcaoEscolhida = QStringLiteral(
    "SELECT AudioOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? "
    "AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ? AND StatusOpcao <> 0 ORDER BY CodOpcao");

} // namespace

// Empties a play list; false, with its button disabled, while no sound can play.
bool AudioExercicio::comecaLista(QStringList& lista, int botao)
{
    const ModGeral& g = app().geral;
    // Entry 0 is an empty placeholder: files start at index 1, and a list of size 1 has nothing to
    // play. tocaLista and the size() > 1 tests both count on it. The list is reset before the
    // sound check, so a refusal leaves no files from the previous screen.
    lista = {QString()};
    if (!g.blnPlacaSom || !g.blnAudioLigado) {
        tela_->setToolbarButtonEnabled(botao, false);
        return false;
    }
    navegacao() = false;
    return true;
}

// ---------------------------------------------------------------- button 6

void AudioExercicio::CarregaVetAudTxt()
{
    ModBD& bd = app().bd;
    QStringList& lista = vetAudiosTexto;
    if (!comecaLista(lista, 6))
        return;
    db::Database& livro = *bd.dbLivro;
    // CodLicao, CodSecao, TipoSecao and CodQuestao, in the order the placeholders of the question
    // queries expect.
    const QVariantList q = chave(*bd.rsQuestoes, 4);
    const int questao = bd.rsQuestoes->intValue("CodQuestao");
    const QList<qint16>& primeiras = tela_->primeirasTelasQuestao();
    // The question number indexes the table of first screens directly; a number outside it gives
    // screen 0 instead of reading past the end.
    const int primeiraTela = questao >= 0 && questao < primeiras.size() ? primeiras[questao] : 0;

    // The question's own texts and pictures are read from the question's first screen, not the
    // current one. If the question starts on screen 12 and the student is on 14, the rows of 12
    // are used. They go into the list ahead of the current screen's objects.
    auto questaoObjs = livro.OpenDynaset(
        kObjetosComOrdem.arg(QStringLiteral("NomeObjeto = 'TxtIlustrQuestao' OR NomeObjeto = 'ImagemQuestao'")),
        {primeiraTela});
    for (; !questaoObjs->Eof(); questaoObjs->MoveNext()) {
        const QString nome = questaoObjs->text("NomeObjeto");
        QString valor;
        if (nome == u"TxtIlustrQuestao")
            primeiro(livro,
                     QStringLiteral("SELECT AudioTextoIlustrativo FROM TextoIlustQuestao WHERE CodLicao = ? AND "
                                    "CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND NomeObjeto = ? AND CodObjeto = ?"),
                     q + QVariantList{nome, questaoObjs->value("IndiceObjeto")}, "AudioTextoIlustrativo", valor);
        else
            primeiro(livro,
                     QStringLiteral("SELECT AudioImagem FROM ImagensQuestoes WHERE CodLicao = ? AND CodSecao = ? AND "
                                    "TipoSecao = ? AND CodQuestao = ? AND CodImagem = ?"),
                     q + QVariantList{questaoObjs->value("IndiceObjeto")}, "AudioImagem", valor);
        acrescenta(lista, valor);
    }

    auto telaObjs = livro.OpenDynaset(
        kObjetosComOrdem.arg(QStringLiteral("NomeObjeto = 'EnunciadoBloco' OR NomeObjeto = 'TxtIlustrBloco' OR "
                                            "NomeObjeto = 'ImagemBloco' OR NomeObjeto = 'TxtIlustrExercicio'")),
        {bd.intTelaAtual});
    for (; !telaObjs->Eof(); telaObjs->MoveNext()) {
        const QString nome = telaObjs->text("NomeObjeto");
        // Ordered as the link queries bind them: CodTela, NomeObjeto, IndiceObjeto. The picture
        // query below reuses only the first and the last.
        const QVariantList objeto = {telaObjs->value("CodTela"), nome, telaObjs->value("IndiceObjeto")};
        QString valor;
        if (nome == u"EnunciadoBloco" || nome == u"TxtIlustrBloco") {
            // A column name can't be a bound parameter, so it is put into the SQL text from these
            // two fixed choices. The alias Audio lets one call read either column.
            const QString campo = nome == u"EnunciadoBloco" ? QStringLiteral("AudioEnunciado")
                                                             : QStringLiteral("AudioTextoIlustrativo");
            primeiro(livro,
                     QStringLiteral("SELECT b.%1 AS Audio FROM BlocosPreenchemObjetos l JOIN Blocos b ON "
                                    "b.CodLicao = l.CodLicao AND b.CodSecao = l.CodSecao AND b.TipoSecao = l.TipoSecao "
                                    "AND b.CodQuestao = l.CodQuestao AND b.CodBloco = l.CodBloco WHERE l.CodTela = ? "
                                    "AND l.NomeObjeto = ? AND l.IndiceObjeto = ?")
                         .arg(campo),
                     objeto, "Audio", valor);
        } else if (nome == u"ImagemBloco") {
            // The block's picture of that index on this screen.
            primeiro(livro, QStringLiteral("SELECT AudioImagem FROM ImagensBlocos WHERE CodTela = ? AND CodImagem = ?"),
                     {objeto[0], objeto[2]}, "AudioImagem", valor);
        } else {
            // The query's filter leaves only TxtIlustrExercicio for this branch. The link row
            // leads from the screen object to its exercise, whose row holds the recording.
            primeiro(livro,
                     QStringLiteral("SELECT e.AudioTextoIlustrativo FROM ExerciciosPreenchemObjetos l JOIN Exercicios e "
                                    "ON e.CodLicao = l.CodLicao AND e.CodSecao = l.CodSecao AND e.TipoSecao = l.TipoSecao "
                                    "AND e.CodQuestao = l.CodQuestao AND e.CodBloco = l.CodBloco AND e.CodExercicio = "
                                    "l.CodExercicio WHERE l.CodTela = ? AND l.NomeObjeto = ? AND l.IndiceObjeto = ?"),
                     objeto, "AudioTextoIlustrativo", valor);
        }
        acrescenta(lista, valor);
    }
    // The placeholder alone gives size 1, so the button is enabled only from the first real file
    // on.
    tela_->setToolbarButtonEnabled(6, lista.size() > 1);
}

// Plays a list through the audio bar, one file after the other. A second press while it plays
// starts the list again from its first file in the same run, so that no wait nests in another.
void AudioExercicio::tocaLista(const QStringList& (AudioExercicio::*lista)() const, bool& tocando, bool texto)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    // One flag covers both lists. A call made during a run only leaves a request and returns at
    // once; the run already under way sees it in its wait loop and starts over.
    if (listaAtiva_) {
        reiniciaLista_ = true;
        return;
    }
    listaAtiva_ = true;
    // Kept to notice a change of screen during a wait: the remaining files belong to the screen
    // the run started on.
    const qint16 tela = app().bd.intTelaAtual;
    blnPosicaoSliderGuardada = texto;
    if (texto) {
        tmrSliderEQ.setEnabled(false);
        blnPausadoSlider = false;
    }
    navegacao() = false;
    blnCliqueObjetoVirtual = false;
    // The last index, not the number of files: a list of placeholder, a and b has size 3, so
    // ultimo is 2 and the loop plays 1 and 2.
    int ultimo = int((this->*lista)().size()) - 1;
    for (int i = 1; i <= ultimo; ++i) {
        if (texto)
            blnCliqueObjetoVirtual = false;
        // The list is read again for each file because it may have been refilled or emptied during
        // the last wait. Without the size test, ultimo could point past the end of a shorter list.
        if ((this->*lista)().size() - 1 < i || app().bd.intTelaAtual != tela)
            break;
        TocaAudioSlider((this->*lista)()[i]);
        // vivo must be tested first, since the other conditions read members of an object that the
        // wait may have destroyed. The loop ends on a click on a virtual object, a restart
        // request, or MediaState() returning 0.
        while (vivo && !blnCliqueObjetoVirtual && !reiniciaLista_ && MediaState() != 0) {
            tocando = true;
            waitMs(10);
        }
        // Nothing may be touched after this, not even tocando, which refers to a member of the
        // destroyed object.
        if (!vivo)
            return;
        // Handled before the stop test below, and navegacao() is cleared, so that the restart is
        // not taken for the end of the list. ultimo is taken afresh because the list may have
        // changed size.
        if (reiniciaLista_) {
            reiniciaLista_ = false;
            navegacao() = false;
            ultimo = int((this->*lista)().size()) - 1;
            // continue still runs the loop's ++i, so play resumes at index 1, the first file.
            i = 0;
            continue;
        }
        if (navegacao() || blnCliqueObjetoVirtual || (texto && !tocando))
            break;
        if (!texto)
            MontaSliderEQDisable();
    }
    // Cleared before the early return below; left set, every later press would only ask for a
    // restart of a run that no longer exists.
    listaAtiva_ = false;
    reiniciaLista_ = false;
    if (!vivo || !tela_->ativa())
        return;
    painel_.painel.hide();
    painel_.slider.setEnabledFlag(false);
    if (texto)
        tela_->MontaSliderEQ();
    blnArrastandoPainel = false;
    tela_->ergueObjetosVirtuais(false);
    if (texto) {
        QString indica;
        ModBD& bd = app().bd;
        // The bar stays claimed only if the question has an illustrative text row whose
        // IndicaSlider is not 0. With no row the && stops at primeiro and the result is false.
        blnSliderEQ = primeiro(*bd.dbLivro,
                                 QStringLiteral("SELECT IndicaSlider FROM TextoIlustQuestao WHERE CodLicao = ? AND "
                                                "CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?"),
                                 chave(*bd.rsQuestoes, 4), "IndicaSlider", indica) &&
                         indica.toInt() != 0;
    } else {
        blnSliderEQ = false;
    }
    tocando = false;
    // navegacao() is false throughout a run and becomes true here. Found true between two files,
    // it ends the list early.
    navegacao() = true;
    blnCliqueObjetoVirtual = false;
}

// Passed to tocaLista as a member pointer, so each step reads the list as it stands at that
// moment.
const QStringList& AudioExercicio::listaTexto() const
{
    return vetAudiosTexto;
}
const QStringList& AudioExercicio::listaResposta() const
{
    return vetAudiosResposta;
}

void AudioExercicio::TocaAudiosTexto()
{
    // A press is let through during an active run, where tocaLista turns it into a restart. If the
    // flag is set with no run active, the press is ignored.
    if (blnAudiosTextoTocando && !listaAtiva_)
        return;
    tocaLista(&AudioExercicio::listaTexto, blnAudiosTextoTocando, true);
}

// ---------------------------------------------------------------- button 7

void AudioExercicio::CarregaVetAudResp()
{
    ModBD& bd = app().bd;
    QStringList& lista = vetAudiosResposta;
    if (!comecaLista(lista, 7))
        return;
    db::Database& livro = *bd.dbLivro;
    db::Database& aluno = *bd.dbAluno;
    // Excludes the six names that CarregaVetAudTxt handles, so no object is in both lists. Names
    // matching no branch below are skipped.
    auto objetos = livro.OpenDynaset(
        kObjetosComOrdem.arg(QStringLiteral(
            "NomeObjeto <> 'TxtIlustrQuestao' AND NomeObjeto <> 'ImagemQuestao' AND NomeObjeto <> 'EnunciadoBloco' AND "
            "NomeObjeto <> 'TxtIlustrBloco' AND NomeObjeto <> 'ImagemBloco' AND NomeObjeto <> 'TxtIlustrExercicio'")),
        {bd.intTelaAtual});
    // Takes the whole link row because the callers cut keys of different lengths from it: six
    // columns for an exercise, seven for an answer.
    auto link = [&](const char* tabela, const db::Recordset& o) {
        return livro.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?")
                                     .arg(QLatin1String(tabela)),
                                 {o.value("CodTela"), o.value("NomeObjeto"), o.value("IndiceObjeto")});
    };
    for (; !objetos->Eof(); objetos->MoveNext()) {
        const QString nome = objetos->text("NomeObjeto");
        QString valor;
        if (nome == u"TextoExercicio" || nome == u"OrdenacaoOrigem" || nome == u"ImagemExercicio") {
            auto l = link("ExerciciosPreenchemObjetos", *objetos);
            if (!temLinhas(*l))
                continue;
            // The key down to CodExercicio; it serves both the exercise query and the search for
            // the student's chosen options.
            const QVariantList e = chave(*l, 6);
            if (nome == u"ImagemExercicio") {
                primeiro(livro,
                         QStringLiteral("SELECT AudioImagem FROM ImagensExercicios WHERE CodTela = ? AND NomeObjeto = ? "
                                        "AND CodImagem = ?"),
                         {objetos->value("CodTela"), nome, objetos->value("IndiceObjeto")}, "AudioImagem", valor);
                acrescenta(lista, valor);
                continue;
            }
            // OrdenacaoOrigem is the only other name that gets this far, pictures having left the
            // branch above. campo is both the column selected and the name it is read back by.
            const char* campo = nome == u"TextoExercicio" ? "AudioTexto" : "AudioTextoIlustrativo";
            primeiro(livro,
                     QStringLiteral("SELECT %1 FROM Exercicios WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                                    "AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?")
                         .arg(QLatin1String(campo)),
                     e, campo, valor);
            if (nome == u"TextoExercicio" && trimBlanks(valor).isEmpty()) {
                // A text without its own recording speaks every option chosen in its exercise.
                auto opcoes = aluno.OpenDynaset(
                    QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                                   "AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND StatusOpcao <> 0 "
                                   "ORDER BY CodResposta, CodOpcao"),
                    e);
                for (; !opcoes->Eof(); opcoes->MoveNext())
                    acrescenta(lista, opcoes->text("AudioOpcao"));
                // The options were added one by one in the loop, so the common acrescenta at the
                // end is skipped.
                continue;
            }
        } else if (nome == u"OrdenacaoDestino" || nome == u"OrdenacaoSimples" || nome == u"TrueFalse") {
            auto l = link("RespostasPreenchemObjetos", *objetos);
            if (!temLinhas(*l))
                continue;
            primeiro(livro,
                     QStringLiteral("SELECT AudioResposta FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND "
                                    "TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND "
                                    "CodResposta = ?"),
                     chave(*l, 7), "AudioResposta", valor);
        } else if (nome == u"MultiplaEscolha" || nome == u"Tracejado" || nome == u"ConteudoResposta") {
            auto l = link(nome == u"MultiplaEscolha" ? "OpcoesPreenchemObjetos" : "RespostasPreenchemObjetos", *objetos);
            if (!temLinhas(*l))
                continue;
            // Read from the student's database, as the choice is recorded there. The key stops at
            // CodResposta, so with several options chosen the lowest CodOpcao is spoken; with none
            // chosen, valor stays empty and nothing is added.
            primeiro(aluno, kOpcaoEscolhida, chave(*l, 7), "AudioOpcao", valor);
        } else {
            continue;
        }
        acrescenta(lista, valor);
    }

    bool habilitado = lista.size() > 1;
    const QString tipo = tela_->posicaoAluno().currentSectionKind();
    // In "PL" and "PT" sections having files is not enough: the student's section row must exist
    // and its Fechado must not be 0. Other kinds depend on the list alone.
    if (tipo == u"PL" || tipo == u"PT") {
        QString fechado;
        const bool temSecao = primeiro(aluno,
                                       QStringLiteral("SELECT Fechado FROM Secoes WHERE CodLicao = ? AND CodSecao = ? "
                                                      "AND TipoSecao = ?"),
                                       chave(*bd.rsSecoes, 3), "Fechado", fechado);
        habilitado = habilitado && temSecao && fechado.toInt() != 0;
    }
    tela_->setToolbarButtonEnabled(7, habilitado);
}

void AudioExercicio::TocaAudiosResposta()
{
    // The same guard as for the texts, on the answers' own flag, which reiniciaTela also clears.
    if (blnAudioRespostaTocando && !listaAtiva_)
        return;
    tocaLista(&AudioExercicio::listaResposta, blnAudioRespostaTocando, false);
}

} // namespace pel
