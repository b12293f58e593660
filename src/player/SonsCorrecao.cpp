// The sounds an exercise gets once it is corrected: the sound icons laid over its answered
// objects (and the item controls' own sound), the chosen options' recordings, the exercise text's
// recording, and a click on an icon that plays it.
#include "player/SonsCorrecao.h"

#include "player/AudioExercicio.h"

#include "base/FilterGuard.h"
#include "player/LinhasObjetos.h"
#include "player/frmExercicios.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "correction/Correcao.h"
#include "core/MostraMensagem.h"
#include "items/IconFile.h"
#include "items/ItemControl.h"
#include "items/LateBound.h"
#include "items/RotuloSom.h"
#include "platform/Paths.h"

#include <QDebug>
#include <algorithm>
#include <QEvent>
#include <QSet>
#include <QPointer>
#include <QTimer>

namespace pel {

using namespace linhas;

namespace {

// Decides which of the two routes CarregaSomObjeto takes: a name in this list is handled as an
// ItemControl that holds its own sound, any other name gets a label laid over the object. The
// comparison is exact, case included. A new kind of item control must be added here, or it would
// be given a label.
bool ehControleDeItem(const QString& nome)
{
    static const QStringList itens = {"EnunciadoQuestao", "TxtIlustrQuestao", "EnunciadoBloco",   "TxtIlustrBloco",
                                      "TextoExercicio",   "TxtIlustrExercicio", "ConteudoResposta", "Tracejado",
                                      "TrueFalse",        "MultiplaEscolha",  "OrdenacaoSimples", "OrdenacaoOrigem",
                                      "OrdenacaoDestino"};
    return itens.contains(nome);
}

// The key columns of an exercise, for a query's WHERE.
const QString kChaveExercicio = QStringLiteral(
    "CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?");

// The property that tells a sound label's index to the event filter.
constexpr char kIndiceRotulo[] = "indiceRotuloSom";

// Compares geometry() rectangles, which Qt gives relative to each widget's parent, so the answer
// has meaning for widgets that share a parent. Sharing a single pixel is enough. A null on either
// side gives false, so callers may pass the result of a failed lookup straight in.
bool sobre(const QWidget* caixa, const QWidget* texto)
{
    return caixa && texto && caixa->geometry().intersects(texto->geometry());
}

} // namespace

// The window is the QObject parent, so this object is deleted with it at the latest. Both p and
// audio_ are plain references and are not owned here.
SonsCorrecao::SonsCorrecao(frmExercicios& janela, AudioExercicio& audio)
    : QObject(&janela), p(janela), audio_(audio)
{
}

App& SonsCorrecao::app() const
{
    return p.app_;
}
// Returns a reference, so an assignment such as navegacao() = false writes the flag in the
// window's own estadoCorrecao.
bool& SonsCorrecao::navegacao() const
{
    return p.estadoCorrecao.blnNavegacaoAtiva;
}

// Sound labels are numbered from 1 and intContLblSom is the highest number given out, so it has to
// stay between 0 and the label array's UBound. With a UBound of 3 a count of 3 passes and 4 is
// reported. The max with 0 lets a count of 0 pass when UBound is negative. An empty list means
// that the rule holds.
QStringList SonsCorrecao::invariantesQuebradas() const
{
    QStringList quebradas;
    if (intContLblSom < 0 || intContLblSom > std::max(0, p.objetos.fxlblSom.UBound()))
        quebradas << QStringLiteral("the sound label count names labels that are not loaded");
    return quebradas;
}

// ---------------------------------------------------------------- sound icons

void SonsCorrecao::escreveIcone(QWidget* rotulo, const QString& nome, int indice, const QString& audio, bool refaz)
{
    // The cast gives null for a widget that is not an FxLabel, and that null is passed on as it
    // is. The icon folder is read at each call, so a changed PathIcones takes effect with the next
    // icon written.
    escreveRotuloSom(qobject_cast<FxLabel*>(rotulo), nome, indice, audio, refaz, app().geral.PathIcones);
}

// Rewrites the label an object already has, so that a second correction does not stack another one
// on it. The search covers labels 1 to intContLblSom and stops at the first that belongs to the
// object; if none does, nothing happens. Labels held by a canvas are updated through the canvas
// instead.
void SonsCorrecao::AtualizaIconeSom(const QString& nome, int indice, const QString& audio, bool refaz)
{
    for (int i = 1; i <= intContLblSom; ++i)
        if (FxLabel* r = p.objetos.fxlblSom.at(i); rotuloDoObjeto(r, nome, indice)) {
            escreveIcone(r, nome, indice, audio, refaz);
            return;
        }
}

// Gives one object its sound by one of two routes. An item control stores the file and its redo
// and corrected flags itself; any other object gets an fxlblSom label of its own size, or has its
// present label rewritten. A blank audio is allowed and still sets flags or lays a label. The
// corrigido argument matters for OrdenacaoOrigem alone; the other item branches that set the flag
// set it to true.
void SonsCorrecao::CarregaSomObjeto(const QString& nome, int indice, const QString& audio, bool refaz, bool corrigido)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<SonsCorrecao> vivo(this);
    if (trimBlanks(nome).isEmpty())
        return;
    // Callers run this inside loops over many objects. An Error is logged at the end and goes no
    // further, so one object that fails does not cost the others their icons.
    try {
        // The lookup hands its result over through the shared estadoCorrecao.objControleAtual,
        // read on the next line. That field stays changed after the return, which matters to code
        // that reads the current collection later, such as ColocaIconeDeSom.
        p.ObtemObjetoTela(nome);
        ControlArrayBase* colecao = p.estadoCorrecao.objControleAtual;
        QWidget* objeto = colecao ? colecao->element(indice) : nullptr;
        if (!objeto)
            return;
        const ModGeral& g = app().geral;
        if (ehControleDeItem(nome)) {
            auto* item = qobject_cast<ItemControl*>(objeto);
            if (!item)
                return;
            // Three outcomes leave no new file on the control: a blank name changes nothing, audio
            // switched off disables the control's sound, and an empty path changes nothing.
            // Otherwise the sound is enabled first and the file is set after it.
            auto daAudio = [&] {
                if (trimBlanks(audio).isEmpty())
                    return;
                if (!g.blnAudioLigado) {
                    item->setAudioHabilitado(false);
                    return;
                }
                const QString arquivo = caminhoSom(g.PathSomEx, audio);
                if (arquivo.isEmpty())
                    return;
                item->setAudioHabilitado(true);
                item->setArquivoAudio(arquivo);
            };
            // The question's statement takes its file without going through daAudio, so neither
            // the audio switch nor the control's enabled state plays a part here.
            if (nome == u"EnunciadoQuestao") {
                if (!trimBlanks(audio).isEmpty())
                    item->setArquivoAudio(caminhoSom(g.PathSomEx, audio));
                item->setCorrigido(true);
            } else if (nome == u"TxtIlustrQuestao") {
                // The illustrative text takes the recording only when the current row of
                // rsTextoIlustQuestao has LinkEnuncQuestao set. Without a row, or with the flag
                // off, it is still marked as corrected.
                db::Recordset* texto = app().bd.rsTextoIlustQuestao.get();
                if (temLinha(texto) && texto->boolValue("LinkEnuncQuestao"))
                    item->setArquivoAudio(caminhoSom(g.PathSomEx, audio));
                item->setCorrigido(true);
            } else if (nome == u"ConteudoResposta" || nome == u"Tracejado") {
                daAudio();
                // The redo flag is set here whatever refaz says. The operating mode depends on the
                // control: 2 for one that reports Livre(), 0 for the rest.
                item->setRefazResposta(true);
                item->setModoOperacao(item->Livre() ? 2 : 0);
            } else if (nome == u"TextoExercicio") {
                daAudio();
                item->setCorrigido(true);
            } else if (nome == u"OrdenacaoSimples" || nome == u"OrdenacaoDestino" || nome == u"TrueFalse") {
                daAudio();
                // Unlike the answer boxes above, these controls take the redo flag from the
                // caller, so an answer passed with refaz false is not opened for redoing.
                item->setRefazResposta(refaz);
                item->setModoOperacao(0);
                item->setCorrigido(true);
            } else if (nome == u"MultiplaEscolha") {
                // An option gets the recording only when its ForeColor is 0x8000; the redo and
                // corrected flags below are set for options of any colour.
                if (item->ForeColor() == 0x8000u)
                    daAudio();
                item->setRefazResposta(true);
                item->setModoOperacao(0);
                item->setCorrigido(true);
            } else if (nome == u"OrdenacaoOrigem") {
                item->setCorrigido(corrigido);
            }
            // EnunciadoBloco, TxtIlustrBloco and TxtIlustrExercicio match no branch and arrive
            // here unchanged. The return keeps every item control away from the label code below.
            return;
        }

        auto* alvo = qobject_cast<ExtenderControl*>(objeto);
        if (!alvo)
            return;
        // A canvas that holds the object holds its label too, so that it scrolls with it.
        ScrollBox* caixa = nullptr;
        // Element 0 of ScrollBox1 is asked which canvas holds the object, and its answer is used
        // as an index into the same array. When there is no element 0, or no box at that index,
        // caixa stays null and the label is placed directly on the screen.
        if (ScrollBox* registro = p.objetos.ScrollBox1.at(0))
            caixa = p.objetos.ScrollBox1.at(registro->SpreadCapturado(nome, qint16(indice)));
        // The Tag "Som" says that the object already has its label, so the icon is rewritten
        // instead of a second label being loaded. A canvas looks up its own labels; the others are
        // found by AtualizaIconeSom.
        if (alvo->Tag() == u"Som") {
            if (caixa)
                caixa->AtualizaLabelSom(nome, qint16(indice), audio, refaz);
            else
                AtualizaIconeSom(nome, indice, audio, refaz);
            return;
        }
        // This mark is what turns the next call for the same object into an update. A Tag other
        // than empty or "C" is kept as it is, and ImagemQuestao is not marked.
        if ((alvo->Tag().isEmpty() || alvo->Tag() == u"C") && nome != u"ImagemQuestao")
            alvo->setTag(QStringLiteral("Som"));
        // The count is raised first and the new value becomes the label's index: with two labels
        // present, n is 3, label 3 is loaded and its handlers are bound to 3. The count and the
        // array must move together, as invariantesQuebradas checks.
        const int n = ++intContLblSom;
        FxLabel* rotulo = p.objetos.fxlblSom.Load(n);
        rotulo->setCaption(QString());
        rotulo->setTRANSPARENT(true);
        ligaRotulo(rotulo, n);
        if (caixa) {
            // Placed at the object's place on the screen; the capture makes it the canvas's.
            rotulo->Move(caixa->Left() + alvo->Left() + 15, caixa->Top() + alvo->Top() + 15, alvo->Width(),
                         alvo->Height());
            caixa->CatchMe(QStringLiteral("fxlblSom"), qint16(n));
            caixa->CaptureMe(QStringLiteral("fxlblSom"), qint16(n));
            // Raising works among the children of one parent, so it has to follow the capture that
            // decides which parent the label has.
            rotulo->raise();
            rotulo->show();
            escreveIcone(rotulo, nome, indice, audio, refaz);
            caixa->AtualizaSetas();
            return;
        }
        rotulo->Move(alvo->Left(), alvo->Top(), alvo->Width(), alvo->Height());
        rotulo->raise();
        // The wait below runs pending events, which may close the player or unload this label.
        // Both pointers turn null in that case and are tested before the label is touched again.
        QPointer<FxLabel> rotuloVivo(rotulo);
        doEvents();
        if (!vivo || !rotuloVivo)
            return;
        rotulo->show();
        // A message goes with the icon only for a visible object whose answer may be redone, and
        // the correction mode picks its number: "TF" gives 176 and "DD" gives 177. A mode in
        // neither group leaves msg at 0 and the message as it was. Objects on a canvas have
        // returned before this point.
        if (refaz && objeto->isVisible()) {
            const QString modo = p.estadoCorrecao.strModoCorrecaoAtual;
            int msg = 0;
            if (modo == u"EL" || modo == u"MS" || modo == u"TF")
                msg = 176;
            else if (modo == u"AC" || modo == u"BP" || modo == u"BM" || modo == u"DD" || modo == u"OR")
                msg = 177;
            if (msg)
                p.ColocaMsg(TextoMensagem(app(), msg, CatalogoSistema), false);
        }
        escreveIcone(rotulo, nome, indice, audio, refaz);
    } catch (const Error& e) {
        qWarning().noquote() << "sound icon not set for" << nome << indice << e.what();
    }
}

// Plays the recording named in the label's Tag. Whatever is playing is stopped first, even if the
// click then turns out to have nothing to play. Clicks are ignored while an erase is under way,
// because the label may be about to go.
void SonsCorrecao::fxlblSom_Click(int indice)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<SonsCorrecao> vivo(this);
    audio_.InterrompeAudio();
    FxLabel* rotulo = p.objetos.fxlblSom.at(indice);
    if (!rotulo || p.borracha.blnApagaResposta() || trimBlanks(rotulo->Tag()).isEmpty())
        return;
    const QStringList partes = rotulo->Tag().split(u'/');
    // Both flags are set before the name is tested, so a label without a recording name changes
    // them too, although nothing is played.
    navegacao() = false;
    audio_.blnAudioExercicio = true;
    const QString nome = trimBlanks(partes.value(0));
    if (nome.isEmpty())
        return;
    const ModGeral& g = app().geral;
    // The plain name is tried first. Outside CD mode, if that file is missing, the name is tried
    // again with the work and book in front: with strObra "X", strLivro "2" and the name "a.mp3"
    // the second try is for "X2a.mp3". If that is missing as well, nothing is played and no error
    // is shown.
    QString arquivo = caminhoSom(g.PathSomEx, nome);
    if (!g.blnModoCD && !somExiste(arquivo))
        arquivo = caminhoSom(g.PathSomEx, g.strObra + g.strLivro + nome);
    if (somExiste(arquivo))
        audio_.TocaAudio(arquivo);
    // The player may have gone while the sound was started, so vivo is tested before anything of
    // the window is used. Focus moves only if the exercise window is still the active form;
    // otherwise it would be pulled away from another one.
    if (vivo && g.strFormAtivo == frmExercicios::formAtivo()) {
        p.focusPlayerCommand1();
        p.SetFocusObj();
    }
}

// Has to be called once for each newly loaded label, since a second call would connect the
// handlers twice. The index is captured by value in the connections and stored as a property as
// well, because the event filter receives just the object and has no other way to tell the labels
// apart.
void SonsCorrecao::ligaRotulo(FxLabel* rotulo, int n)
{
    QObject::connect(rotulo, &FxLabel::Click, this, [this, n] { fxlblSom_Click(n); });
    QObject::connect(rotulo, &FxLabel::MouseMove, this, [this, n] { fxlblSom_MouseMove(n); });
    rotulo->setProperty(kIndiceRotulo, n);
    rotulo->installEventFilter(this);
}

// Handles the mouse events that the label's Click and MouseMove connections do not cover. The
// press branch runs pending events, during which the label may disappear while its own event is
// still being filtered; the body therefore runs inside takenOrGone, which is given the label.
bool SonsCorrecao::eventFilter(QObject* objeto, QEvent* evento)
{
    return takenOrGone(objeto, [&]() -> bool {
        // An object without the property gives an invalid QVariant, and its events pass through
        // untouched.
        const QVariant n = objeto->property(kIndiceRotulo);
        if (!n.isValid())
            return false;
        const int indice = n.toInt();
        switch (evento->type()) {
        case QEvent::MouseButtonDblClick:
            // After the event: the redo may unload the label.
            QTimer::singleShot(0, this, [this, indice] { fxlblSom_DblClick(indice); });
            // The double click is consumed here, so the label does not handle it as well. Press
            // and release return false below, which leaves the label free to process them and to
            // send its Click.
            return true;
        case QEvent::MouseButtonPress:
            if (ScrollBox* registro = p.objetos.ScrollBox1.at(0)) {
                registro->GaranteCaptura(QStringLiteral("fxlblSom"), qint16(indice));
                doEvents();
                return false;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (ScrollBox* registro = p.objetos.ScrollBox1.at(0))
                registro->CatchObject(QStringLiteral("fxlblSom"), qint16(indice), true);
            return false;
        default:
            return false;
        }
    });
}

// Erases a corrected answer so that the student can do it again, once message 138 has been
// answered with 1. In a BM question one double click covers the redoable answers of the whole
// screen after a single question; in other questions it covers just the object under this label.
void SonsCorrecao::fxlblSom_DblClick(int indice)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<SonsCorrecao> vivo(this);
    FxLabel* rotulo = p.objetos.fxlblSom.at(indice);
    if (!rotulo)
        return;
    App& a = app();
    ModBD& bd = a.bd;
    // The Tag's fields are separated by slashes: 0 is the recording, 2 the redo flag, 3 the
    // object's name and 4 its index. A Tag "a.mp3/x/-1/ConteudoResposta/5" is redoable and leads
    // to erasing ConteudoResposta 5. A field that is not there reads as an empty string, so a
    // short Tag is not redoable.
    auto campos = [](const FxLabel* r) { return r->Tag().split(u'/'); };
    auto refazivel = [&](const FxLabel* r) {
        return r && !trimBlanks(r->Tag()).isEmpty() && campos(r).value(2) == u"-1";
    };
    auto prepara = [&] {
        navegacao() = true;
        if (audio_.MediaState() == 2)
            audio_.InterrompeAudio();
    };
    auto pergunta = [&] {
        // The reply is cleared first so that a 1 left by an earlier message cannot pass for
        // consent. The box waits for the student, so vivo is tested before the reply is read.
        a.mensagem.intRespostaMsg = 0;
        MostraMensagem(a, QStringLiteral("138"), 4, 10, 1, 1);
        return vivo && a.mensagem.intRespostaMsg == 1;
    };
    // Without a current question row the type is empty, and the double click is treated as one on
    // a single object.
    const QString tipoQuestao = temLinha(bd.rsQuestoes.get()) ? bd.rsQuestoes->text("TipoQuestao") : QString();

    if (tipoQuestao == u"BM") {
        // One question for every answer of the screen that may be redone.
        if (campos(rotulo).value(3) != u"ConteudoResposta")
            return;
        bool perguntou = false;
        // An erase that leaves its label flagged must not bring the walk back to it.
        QSet<QString> apagados;
        // An erase can change which labels exist, so after each one the walk starts over and
        // UBound is read afresh. With labels 2 and 3 redoable, 2 is erased, the walk restarts,
        // passes 2 because it is in apagados, erases 3, restarts and ends. Each restart adds a new
        // object to the set, so the walk comes to an end.
        for (int i = 1; vivo && i <= p.objetos.fxlblSom.UBound(); ++i) {
            FxLabel* r = p.objetos.fxlblSom.at(i);
            if (!refazivel(r))
                continue;
            const QStringList c = campos(r);
            const QString objeto = c.value(3) + u'/' + c.value(4);
            if (apagados.contains(objeto))
                continue;
            // Lives until the end of this pass, so it spans the question as well as the erase and
            // the message after it.
            const Borracha::Apagando apagando(p.borracha);
            prepara();
            // The question is put once. Later passes read the reply that is still held in
            // intRespostaMsg, so nothing may clear that field between two passes.
            const bool sim = perguntou ? a.mensagem.intRespostaMsg == 1 : pergunta();
            perguntou = true;
            if (!vivo)
                return;
            if (!sim)
                return;
            // The name and index come from c, a copy of the Tag's fields, so they stay valid even
            // if the erase unloads the label they were read from.
            p.ApagaResposta(bd.intTelaAtual, c.value(3), c.value(4).toInt());
            if (!vivo)
                return;
            p.ExibeMsgCorrecao();
            apagados.insert(objeto);
            i = 0; // the walk starts again
        }
        if (vivo)
            p.SetFocusObj();
        return;
    }

    if (!refazivel(rotulo))
        return;
    const QStringList c = campos(rotulo);
    // Holds until the method returns, including the final refresh of the objects.
    const Borracha::Apagando apagando(p.borracha);
    prepara();
    p.AtualizaTransparenciaColecao(p.objetos.ObjetoVirtual);
    if (pergunta()) {
        p.ApagaResposta(bd.intTelaAtual, c.value(3), c.value(4).toInt());
        if (!vivo)
            return;
        // Button 9 has to be set first, because the next line reads it back: the view mode is
        // turned on only in an "IP" section whose button 9 has just been disabled. The remaining
        // buttons are worked out again because erasing an answer changes what the exercise allows.
        p.setToolbarButtonEnabled(9, p.EnableRTS());
        p.telas.setBlnModoVisualizacao(p.telas.currentSectionKind() == u"IP" && !p.toolbarButtonEnabled(9));
        p.setToolbarButtonEnabled(4, p.EnableNext());
        p.setToolbarButtonEnabled(10, p.EnablePNF());
        p.setToolbarButtonEnabled(14, p.EnablePrint());
        p.ExibeMsgCorrecao();
        p.AtualizaBarraExercicios();
    }
    if (!vivo)
        return;
    // Reached after a refusal too, so the objects are redrawn whether or not anything was erased.
    p.RefreshObjetos();
}

// With audio on, the pointer is set to 99, and only if it differs, since this runs at every mouse
// movement. With audio off it becomes 1, except in a "WP" section, where the label keeps the
// pointer it has.
void SonsCorrecao::fxlblSom_MouseMove(int indice)
{
    FxLabel* rotulo = p.objetos.fxlblSom.at(indice);
    if (!rotulo)
        return;
    if (app().geral.blnAudioLigado) {
        if (rotulo->MousePointer() != 99)
            rotulo->setMousePointer(99);
    } else if (p.telas.currentSectionKind() != u"WP") {
        rotulo->setMousePointer(1);
    }
}

// ---------------------------------------------------------------- after a correction

int SonsCorrecao::NumAudiosOP(int tela, int exercicio)
{
    // Counts answers with a recording, not options. Callers use the result to decide whether the
    // exercise text may speak: below 2 there is no more than one recording to choose from.
    ModBD& bd = app().bd;
    auto links = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE CodTela = ? AND (NomeObjeto = 'ConteudoResposta' "
                       "OR NomeObjeto = 'Tracejado') AND CodExercicio = ? ORDER BY IndiceObjeto"),
        {tela, exercicio});
    int quantos = 0;
    int anterior = 0;
    for (; !links->Eof(); links->MoveNext()) {
        const int resposta = links->intValue("CodResposta");
        // An answer can fill several objects on the screen. Neighbouring rows of the same answer
        // are folded into one, so CodResposta values 1, 1, 2 lead to two option queries.
        if (resposta == anterior)
            continue;
        anterior = resposta;
        auto opcao = bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE %1 AND CodResposta = ? AND StatusOpcao <> 0 ORDER BY CodOpcao")
                .arg(kChaveExercicio),
            chave(*links, 7));
        // Only the first option row, in CodOpcao order, is looked at. An answer whose first such
        // option has a blank recording is not counted, even if a later option has one.
        if (temLinhas(*opcao) && !trimBlanks(opcao->text("AudioOpcao")).isEmpty())
            ++quantos;
    }
    return quantos;
}

// Works backwards from a text box on the current screen: its link row gives the six key columns of
// the exercise, and the exercise gives AudioTexto. If a row is missing or the recording is blank,
// the box is left as it was. The file is set without enabling the box's audio.
void SonsCorrecao::AudioTextoExercicio(int indice)
{
    ModBD& bd = app().bd;
    auto link = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM ExerciciosPreenchemObjetos WHERE CodTela = ? AND NomeObjeto = 'TextoExercicio' "
                       "AND IndiceObjeto = ?"),
        {bd.intTelaAtual, indice});
    if (!temLinhas(*link))
        return;
    auto ex = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT AudioTexto FROM Exercicios WHERE ") + kChaveExercicio,
                                      chave(*link, 6));
    if (!temLinhas(*ex) || trimBlanks(ex->text("AudioTexto")).isEmpty())
        return;
    if (ObjetoTexto* texto = p.objetos.TextoExercicio.at(indice))
        texto->setArquivoAudio(caminhoSom(app().geral.PathSomEx, ex->text("AudioTexto")));
}

// Spreads a single recording over the rest of the exercise: to each text box that the object given
// by nome and indice overlaps, and then to each answer box that has no audio yet. A blank nome
// makes the text boxes themselves the collection that indice refers to.
void SonsCorrecao::CarregaAudioTextoExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                                const QString& audio, bool corrigido, int indice, const QString& nome)
{
    ModBD& bd = app().bd;
    const QVariantList e = {L, S, T, Q, B, E};
    auto textos = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT IndiceObjeto FROM ExerciciosPreenchemObjetos WHERE %1 AND NomeObjeto = 'TextoExercicio'")
            .arg(kChaveExercicio),
        e);
    const bool fi = T == u"FI";
    ControlArrayBase* caixas = p.objetos.colecao(trimBlanks(nome).isEmpty() ? QStringLiteral("TextoExercicio") : nome);
    for (; !textos->Eof(); textos->MoveNext()) {
        const int i = textos->intValue("IndiceObjeto");
        ObjetoTexto* texto = p.objetos.TextoExercicio.at(i);
        // A text box whose audio is already enabled keeps its recording, except in an "FI"
        // section, where it is replaced.
        if (!texto || (texto->AudioHabilitado() && !fi))
            continue;
        const bool emCima = sobre(caixas ? caixas->element(indice) : nullptr, texto);
        // Setting a sound can run events, and the student may have moved to another form
        // meanwhile. The return also skips the answer boxes below.
        if (app().geral.strFormAtivo != frmExercicios::formAtivo())
            return;
        if (emCima)
            CarregaSomObjeto(QStringLiteral("TextoExercicio"), i, audio, false, corrigido);
    }
    auto respostas = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT IndiceObjeto FROM RespostasPreenchemObjetos WHERE %1 AND NomeObjeto = 'ConteudoResposta'")
            .arg(kChaveExercicio),
        e);
    for (; !respostas->Eof(); respostas->MoveNext()) {
        const int i = respostas->intValue("IndiceObjeto");
        // The current collection and index in estadoCorrecao are moved along with the walk and
        // stay on the last answer box visited.
        p.ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
        p.estadoCorrecao.intIndiceObjeto = i;
        if (ItemControl* caixa = p.objetos.ConteudoResposta.at(i); caixa && !caixa->AudioHabilitado())
            CarregaSomObjeto(QStringLiteral("ConteudoResposta"), i, audio, false, corrigido);
    }
}

// Lets the exercise text speak the recording of a right option when the answer box lies over that
// text. It reads intAudiosOp, which CarregaAudioExercicio counts before it asks for the text
// icons; calling this earlier would judge by an old count.
void SonsCorrecao::CarregaObjAudioMult(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E)
{
    navegacao() = false;
    ModBD& bd = app().bd;
    db::Database& livro = *bd.dbLivro;
    const QVariantList e = {L, S, T, Q, B, E};
    auto texto = livro.OpenDynaset(
        QStringLiteral("SELECT IndiceObjeto FROM ExerciciosPreenchemObjetos WHERE %1 AND NomeObjeto = 'TextoExercicio'")
            .arg(kChaveExercicio),
        e);
    if (!temLinhas(*texto))
        return; // an exercise without a text has nothing to speak
    // If the exercise fills several text boxes, only the first row's box is compared and given the
    // sound.
    const int indiceTexto = texto->intValue("IndiceObjeto");
    const QString sql = QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE %1 AND NomeObjeto = ? ORDER BY CodResposta")
                            .arg(kChaveExercicio);
    // ConteudoResposta boxes are preferred. Tracejado ones are looked for only if there are none,
    // and nomeCaixa follows, so that the overlap test below uses the matching collection.
    QString nomeCaixa = QStringLiteral("ConteudoResposta");
    auto links = livro.OpenDynaset(sql, e + QVariantList{nomeCaixa});
    if (!temLinhas(*links)) {
        nomeCaixa = QStringLiteral("Tracejado");
        links = livro.OpenDynaset(sql, e + QVariantList{nomeCaixa});
    }
    // Counts the exercise's answer links of every object name, not just those of the boxes
    // selected above, so one more linked object of another kind already makes unica false.
    auto contagem = livro.OpenDynaset(QStringLiteral("SELECT COUNT(*) AS Quantas FROM RespostasPreenchemObjetos WHERE ") +
                                          kChaveExercicio,
                                      e);
    const bool unica = contagem->intValue("Quantas") == 1;
    ControlArrayBase* caixas = p.objetos.colecao(nomeCaixa);
    for (; !links->Eof(); links->MoveNext()) {
        const QVariantList r = chave(*links, 7);
        auto resposta = bd.dbAluno->OpenDynaset(QStringLiteral("SELECT CodResposta FROM Respostas WHERE %1 AND CodResposta = ?")
                                                    .arg(kChaveExercicio),
                                                r);
        // An answer the student has no record for is passed over, so its recording is not given
        // away.
        if (!temLinhas(*resposta))
            continue;
        const bool emCima = sobre(caixas ? caixas->element(links->intValue("IndiceObjeto")) : nullptr,
                                  p.objetos.TextoExercicio.at(indiceTexto));
        auto certas = livro.OpenDynaset(
            QStringLiteral("SELECT COUNT(*) AS Quantas FROM Opcoes WHERE %1 AND CodResposta = ? AND StatusOpcao <> 0")
                .arg(kChaveExercicio),
            r);
        const bool variasCertas = certas->intValue("Quantas") > 1;
        const int audiosOp = intAudiosOp;
        // Overlap is needed in both cases. Exactly one speaking answer is enough with it; any
        // other count needs a single linked answer with several right options. With audiosOp 0,
        // one link and two right options the text is given a sound; with one right option it is
        // not.
        if (!((audiosOp == 1 && emCima) || (audiosOp != 1 && unica && emCima && variasCertas)))
            continue;
        auto opcao = bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE %1 AND CodResposta = ? AND StatusOpcao <> 0 ORDER BY CodOpcao")
                .arg(kChaveExercicio),
            r);
        if (temLinhas(*opcao) && !trimBlanks(opcao->text("AudioOpcao")).isEmpty())
            CarregaSomObjeto(QStringLiteral("TextoExercicio"), indiceTexto, trimBlanks(opcao->text("AudioOpcao")), false,
                             false);
    }
}

} // namespace pel

namespace pel {

using namespace linhas;

// Chooses the recording for one object. With resposta false the exercise text is served, and the
// object nome gets the text's recording as well; with resposta true the answer's own recording
// comes first and the text's is the fallback. While corrigido is false a blank replaces the
// recording, so the objects are prepared without giving the sound away.
void SonsCorrecao::ColocaIconeDeSom(bool corrigido, qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B,
                                      qint16 E, qint16 R, int indice, const QString& nome, bool resposta)
{
    ModBD& bd = app().bd;
    db::Database& livro = *bd.dbLivro;
    const QVariantList e = {L, S, T, Q, B, E};
    const QVariantList r = e + QVariantList{R};
    auto exercicio = livro.OpenDynaset(QStringLiteral("SELECT * FROM Exercicios WHERE ") + kChaveExercicio, e);
    const bool temExercicio = temLinhas(*exercicio);
    // Works on whatever collection objControleAtual holds on entry, before the calls below change
    // it, so indice must belong to that collection. Free items, texts and "PT" or "PL" sections
    // are left out.
    if (nome != u"TextoExercicio" && T != u"PT" && T != u"PL" && p.clsCorrecao) {
        ControlArrayBase* atual = p.estadoCorrecao.objControleAtual;
        auto* item = atual ? qobject_cast<ItemControl*>(atual->element(indice)) : nullptr;
        if (item && !item->Livre())
            p.clsCorrecao->TemErro(L, S, T, Q, B, E, R);
    }
    auto textos = livro.OpenDynaset(
        QStringLiteral("SELECT IndiceObjeto FROM ExerciciosPreenchemObjetos WHERE %1 AND NomeObjeto = 'TextoExercicio'")
            .arg(kChaveExercicio),
        e);
    const QString somTexto = temLinhas(*textos) && temExercicio ? trimBlanks(exercicio->text("AudioTexto")) : QString();
    // A single blank counts as no recording in CarregaSomObjeto, yet the call still sets an item
    // control's flags or lays a label.
    const QString vazio = QStringLiteral(" ");
    if (!resposta) {
        if (!somTexto.isEmpty()) {
            for (; !textos->Eof(); textos->MoveNext())
                CarregaSomObjeto(QStringLiteral("TextoExercicio"), textos->intValue("IndiceObjeto"),
                                 corrigido ? somTexto : vazio, false, corrigido);
        } else {
            // An exercise text without a recording of its own may still borrow one from a right
            // option.
            CarregaObjAudioMult(L, S, T, Q, B, E);
        }
        if (!somTexto.isEmpty())
            CarregaSomObjeto(nome, indice, corrigido ? somTexto : vazio, true, false);
        return;
    }
    QString som;
    // The source depends on the object. A MultiplaEscolha looks up the option it shows on the
    // current screen and uses it only if StatusOpcao is not 0; a TrueFalse takes the answer's
    // recording from the lesson database; other objects take the first right option in CodOpcao
    // order from the student's database.
    if (nome == u"MultiplaEscolha") {
        auto link = livro.OpenDynaset(QStringLiteral("SELECT CodOpcao FROM OpcoesPreenchemObjetos WHERE CodTela = ? AND "
                                                     "NomeObjeto = ? AND IndiceObjeto = ?"),
                                      {bd.intTelaAtual, nome, indice});
        if (temLinhas(*link)) {
            auto opcao = bd.dbAluno->OpenDynaset(
                QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE %1 AND CodResposta = ? AND CodOpcao = ? AND "
                               "StatusOpcao <> 0")
                    .arg(kChaveExercicio),
                r + QVariantList{link->value("CodOpcao")});
            if (temLinhas(*opcao))
                som = trimBlanks(opcao->text("AudioOpcao"));
        }
    } else if (nome == u"TrueFalse") {
        auto resp = livro.OpenDynaset(QStringLiteral("SELECT AudioResposta FROM Respostas WHERE %1 AND CodResposta = ?")
                                          .arg(kChaveExercicio),
                                      r);
        if (temLinhas(*resp))
            som = trimBlanks(resp->text("AudioResposta"));
    } else {
        auto opcao = bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE %1 AND CodResposta = ? AND StatusOpcao <> 0 ORDER BY CodOpcao")
                .arg(kChaveExercicio),
            r);
        if (temLinhas(*opcao))
            som = trimBlanks(opcao->text("AudioOpcao"));
    }
    if (!som.isEmpty()) {
        if (corrigido) {
            CarregaSomObjeto(nome, indice, som, true, false);
            // With two or more speaking answers the text could not stand for any one of them, so
            // the recording is passed on to it only when there are fewer than two.
            if (temExercicio && NumAudiosOP(bd.intTelaAtual, E) < 2)
                CarregaAudioTextoExercicio(L, S, T, Q, B, E, som, corrigido, indice, nome);
        } else {
            CarregaSomObjeto(nome, indice, vazio, true, false);
        }
    } else if (!somTexto.isEmpty()) {
        CarregaSomObjeto(nome, indice, corrigido ? somTexto : vazio, true, false);
    } else if (nome == u"ConteudoResposta") {
        // With no recording anywhere, an answer box still has to be opened for redoing, which
        // CarregaSomObjeto would otherwise have done.
        if (ItemControl* caixa = p.objetos.ConteudoResposta.at(indice))
            caixa->setRefazResposta(true);
    }
}

// Runs after a correction and sets the sounds of one whole exercise. It first finds the objects
// linked to the exercise, then checks that each linked answer has a record from the student. A
// complete exercise is stored as corrected and gets its recordings; an incomplete one gets icons
// without a recording. Many steps here can wait for events, so vivo or ativo() is tested between
// them.
void SonsCorrecao::CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<SonsCorrecao> vivo(this);
    ModBD& bd = app().bd;
    ModGeral& g = app().geral;
    navegacao() = false;
    db::Database& livro = *bd.dbLivro;
    const QVariantList e = {L, S, T, Q, B, E};
    const QString modo = p.estadoCorrecao.strModoCorrecaoAtual;
    auto abre = [&](const char* tabela, const char* nome) {
        return livro.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE %2 AND NomeObjeto = '%3' ORDER BY CodResposta, "
                                                "IndiceObjeto")
                                     .arg(QLatin1String(tabela), kChaveExercicio, QLatin1String(nome)),
                                 e);
    };
    // Looks for answer boxes, then dotted ones, then, in mode "MS" alone, multiple choice options.
    // The first kind with rows is used and the later ones are not mixed in.
    auto links = abre("RespostasPreenchemObjetos", "ConteudoResposta");
    const bool primeiraVazia = !temLinhas(*links);
    if (primeiraVazia)
        links = abre("RespostasPreenchemObjetos", "Tracejado");
    if (!temLinhas(*links) && modo == u"MS")
        links = abre("OpcoesPreenchemObjetos", "MultiplaEscolha");
    if (!temLinhas(*links))
        return; // nothing of the exercise lies on the screen
    // In this case the option query further down also filters by the row's CodOpcao, so each
    // object gets its own option's recording and not that of the first right option.
    const bool porOpcao = modo == u"MS" && primeiraVazia;
    auto respostaAluno = [&](const db::Recordset& l) {
        return bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Respostas WHERE %1 AND CodResposta = ?")
                                           .arg(kChaveExercicio),
                                       chave(l, 7));
    };
    // A partly right answer counts as wrong here: with CertoErrado and AcertoParcial both true the
    // result is true, and the answer may be redone.
    auto errada = [](const db::Recordset& r) { return !r.boolValue("CertoErrado") || r.boolValue("AcertoParcial"); };
    bool completo = true;
    for (links->MoveFirst(); !links->Eof(); links->MoveNext())
        if (!temLinhas(*respostaAluno(*links))) {
            completo = false;
            break;
        }
    auto ativo = [&] { return vivo && g.strFormAtivo == frmExercicios::formAtivo(); };
    // Shares the one links cursor with the loops of this method, so each walk has to begin with
    // MoveFirst and this must not be called from inside another walk over links.
    auto paraCadaRespondida = [&](const std::function<void(const db::Recordset&, const db::Recordset&)>& faz) {
        for (links->MoveFirst(); !links->Eof(); links->MoveNext()) {
            auto r = respostaAluno(*links);
            if (temLinhas(*r))
                faz(*links, *r);
        }
    };
    auto exercicio = livro.OpenDynaset(QStringLiteral("SELECT * FROM Exercicios WHERE ") + kChaveExercicio, e);
    // Kept as a QVariant because null and blank lead to different paths: a null AudioTexto turns
    // to the recording of the exercise's image, a blank one does not. The trimmed somTexto serves
    // the tests for a usable recording.
    const QVariant audioTexto = temLinhas(*exercicio) ? exercicio->value("AudioTexto") : QVariant();
    const QString somTexto = trimBlanks(audioTexto.toString());

    if (completo) {
        if (T == u"IP" && modo != u"MS") {
            ControlArrayBase* atual = p.estadoCorrecao.objControleAtual;
            auto* item = atual ? qobject_cast<ItemControl*>(atual->element(p.estadoCorrecao.intIndiceObjeto)) : nullptr;
            // The encouragement needs a current item whose correction result is 0 and an answer
            // worth more than 0 points. The message is selected in any case but shown only if no
            // other is open.
            if (item && item->ResultadoCorrecao() == 0 && temLinha(bd.rsRespostas.get()) &&
                bd.rsRespostas->value("MaxPontosResposta").toDouble() > 0) {
                p.SelecionaMsgEstimulo(L, S, T, Q);
                if (!app().mensagem.blnMensagemAberta)
                    p.ExibeMsgEstimulo();
                doEvents();
                if (!vivo)
                    return;
            }
        } else if (T == u"FI") {
            // Marks the exercise's first matching text box as corrected. The "FI" loop near the
            // end of the method handles only boxes not yet corrected, so this one is left out
            // there.
            for (int i = 1; i <= p.objetos.contadores().intQtdTextoExercicio; ++i)
                if (ObjetoTexto* t = p.objetos.TextoExercicio.at(i); t && t->CodExercicio() == E && t->CodBloco() == B &&
                                                              t->CodQuestao() == Q) {
                    t->setCorrigido(true);
                    break;
                }
        }
        // Bound as a yes/no value, so that it is stored as every other writer stores true.
        bd.dbAluno->Execute(QStringLiteral("UPDATE Exercicios SET Corrigido = ? WHERE ") + kChaveExercicio,
                            QVariantList{true} + e);
        if (T == u"WP") {
            paraCadaRespondida([&](const db::Recordset& l, const db::Recordset&) {
                ColocaIconeDeSom(true, L, S, T, Q, B, E, qint16(l.intValue("CodResposta")), l.intValue("IndiceObjeto"),
                                 l.text("NomeObjeto"), true);
            });
        } else {
            if (audioTexto.isNull()) {
                auto figura = livro.OpenDynaset(QStringLiteral("SELECT * FROM ImagensExercicios WHERE %1 AND CodTela = ?")
                                                    .arg(kChaveExercicio),
                                                e + QVariantList{bd.intTelaAtual});
                if (temLinhas(*figura) && !trimBlanks(figura->text("AudioImagem")).isEmpty()) {
                    if (!ativo())
                        return;
                    CarregaSomObjeto(figura->text("NomeObjeto"), figura->intValue("CodImagem"),
                                     figura->text("AudioImagem"), false, false);
                }
            } else if (!somTexto.isEmpty()) {
                if (!ativo())
                    return;
                if (g.blnAudioLigado)
                    paraCadaRespondida([&](const db::Recordset& l, const db::Recordset& r) {
                        // With resposta false this call serves the text's recording, so each wrong
                        // or partly right answer offers the sound of the text.
                        if (errada(r))
                            ColocaIconeDeSom(true, L, S, T, Q, B, E, qint16(l.intValue("CodResposta")),
                                             l.intValue("IndiceObjeto"), l.text("NomeObjeto"), false);
                    });
            }
            if (!ativo())
                return;
            links->MoveFirst();
            // Has to be set before the text icons are asked for near the end of this branch, since
            // that call can lead to CarregaObjAudioMult, which decides by this count.
            intAudiosOp = NumAudiosOP(bd.intTelaAtual, links->intValue("CodExercicio"));
            QStringList sons;
            int respostaAnterior = -1;
            QString nomeLembrado;
            int indiceLembrado = 0;
            for (links->MoveFirst(); !links->Eof(); links->MoveNext()) {
                const QVariantList r = chave(*links, 7);
                auto opcao = porOpcao
                                 ? bd.dbAluno->OpenDynaset(QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE %1 AND "
                                                                          "CodResposta = ? AND CodOpcao = ? AND StatusOpcao <> 0")
                                                               .arg(kChaveExercicio),
                                                           r + QVariantList{links->value("CodOpcao")})
                                 : bd.dbAluno->OpenDynaset(QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE %1 AND "
                                                                          "CodResposta = ? AND StatusOpcao <> 0 ORDER BY CodOpcao")
                                                               .arg(kChaveExercicio),
                                                           r);
                if (!temLinhas(*opcao))
                    continue;
                auto resp = respostaAluno(*links);
                const bool existe = temLinhas(*resp);
                const QString nome = links->text("NomeObjeto");
                const int indice = links->intValue("IndiceObjeto");
                const QVariant audioOpcao = opcao->value("AudioOpcao");
                // A null recording is not the same as a blank one. Here the object gets the text's
                // recording, possibly empty, only if its answer is wrong, and not if the text has
                // a recording outside mode "MS", because the wrong answers were then handled
                // above.
                if (audioOpcao.isNull()) {
                    if (modo != u"MS" && !somTexto.isEmpty()) {
                        if (!ativo())
                            return;
                    } else if (existe && errada(*resp)) {
                        CarregaSomObjeto(nome, indice, audioTexto.toString(), true, false);
                    }
                } else if (!trimBlanks(audioOpcao.toString()).isEmpty()) {
                    const int codResposta = links->intValue("CodResposta");
                    // The rows are ordered by CodResposta, so comparing with the previous row is
                    // enough to list each speaking answer once. Rows 1, 1, 2 that all have
                    // recordings give two entries in sons.
                    if (codResposta != respostaAnterior)
                        sons << audioOpcao.toString();
                    respostaAnterior = codResposta;
                    if (!ativo())
                        return;
                    if (existe) {
                        const bool refaz = errada(*resp);
                        CarregaSomObjeto(nome, indice, audioOpcao.toString(), refaz, false);
                        // The message is emptied only after a fully right answer with nothing left
                        // to check; otherwise it would disappear while there is still something to
                        // do.
                        if (!refaz && !p.TemExToCheck())
                            p.ColocaMsg(QString(), false);
                    }
                    nomeLembrado = nome;
                    // A blank but not null option recording falls back on the text's, provided
                    // that no answer of the exercise speaks.
                    indiceLembrado = indice;
                } else if (!somTexto.isEmpty() && intAudiosOp == 0 && existe) {
                    CarregaSomObjeto(nome, indice, audioTexto.toString(), errada(*resp), false);
                }
            }
            // Exactly one recording can also stand for the text, so it is spread from the last
            // object that had it. With none, or with two and more, each answered object chooses
            // its own sound instead.
            if (sons.size() == 1) {
                CarregaAudioTextoExercicio(L, S, T, Q, B, E, sons.first(), true, indiceLembrado, nomeLembrado);
            } else {
                paraCadaRespondida([&](const db::Recordset& l, const db::Recordset&) {
                    ColocaIconeDeSom(true, L, S, T, Q, B, E, qint16(l.intValue("CodResposta")),
                                     l.intValue("IndiceObjeto"), l.text("NomeObjeto"), true);
                });
            }
            if (NumAudiosOP(bd.intTelaAtual, E) < 2 && T != u"FI")
                for (int i = 1; i <= p.objetos.contadores().intQtdTextoExercicio; ++i)
                    if (ObjetoTexto* t = p.objetos.TextoExercicio.at(i);
                        t && g.blnAudioLigado && t->CodExercicio() == E && t->CodBloco() == B && t->CodQuestao() == Q) {
                        // Makes the text boxes the current collection before the call below. The
                        // answer code is passed as 0 because the path for resposta false does not
                        // use it for a TextoExercicio.
                        p.ObtemObjetoTela(QStringLiteral("TextoExercicio"));
                        ColocaIconeDeSom(true, L, S, T, Q, B, E, 0, i, QStringLiteral("TextoExercicio"), false);
                    }
        }
        if (!vivo)
            return;
        // Focus stays where it is while a navigation is active or while there is still an exercise
        // to check.
        if (!navegacao() && !p.TemExToCheck())
            p.focusPlayerCommand1();
    } else {
        // Some answers have no record yet, so those that do are passed with corrigido false: their
        // objects are opened for redoing, and a blank takes the place of the recording.
        if (g.blnAudioLigado)
            paraCadaRespondida([&](const db::Recordset& l, const db::Recordset&) {
                ColocaIconeDeSom(false, L, S, T, Q, B, E, qint16(l.intValue("CodResposta")), l.intValue("IndiceObjeto"),
                                 l.text("NomeObjeto"), true);
            });
        p.setToolbarButtonEnabled(1, p.EnablePrevious());
        p.setToolbarButtonEnabled(4, p.EnableNext());
    }
    if (!vivo)
        return;
    // Text boxes of exercises not yet corrected get their text's recording back, whatever the
    // steps above did to the boxes.
    if (T == u"FI")
        for (int i = 1; i <= p.objetos.contadores().intQtdTextoExercicio; ++i)
            if (ObjetoTexto* t = p.objetos.TextoExercicio.at(i); t && !t->Corrigido())
                AudioTextoExercicio(i);
    // The list of answer recordings is loaded only once nothing on the screen is left to check,
    // and only for a window that is visible.
    if (!p.TemExToCheck() && p.isVisible()) {
        p.focusPlayerCommand1();
        audio_.CarregaVetAudResp();
    }
    p.setToolbarButtonEnabled(1, p.EnablePrevious());
    p.setToolbarButtonEnabled(4, p.EnableNext());
}

void SonsCorrecao::LimpaObjetoMantido(const QString& nome, int indice)
{
    p.LimpaObjeto(app().bd.intTelaAtual, nome, indice, QString(), false);
}

// The file name is added straight to PathSomSistema, so that folder has to end with its separator.
// The navigation flag is cleared even if no file is found and nothing plays.
void SonsCorrecao::TocaAudioCheck(bool pblnAcerto)
{
    navegacao() = false;
    const QString arquivo = app().geral.PathSomSistema + QLatin1String(pblnAcerto ? "Check.mp3" : "Error.mp3");
    bool existe = false;
    try {
        existe = fileExists(arquivo);
    } catch (const Error&) {
        // A sound folder on a drive that is not there plays nothing, like a missing file.
    }
    if (existe)
        audio_.TocaAudio(arquivo);
}

// ---------------------------------------------------------------- the player's members

void frmExercicios::AudioTextoExercicio(int indice)
{
    sons_->AudioTextoExercicio(indice);
}
void frmExercicios::TrataObjetosAudio()
{
    // Without a correction object there are no sounds to set, and the call does nothing.
    if (!clsCorrecao)
        return;
    // A screen is shown, or the audio switched, whatever a row of the lesson lacks.
    try {
        clsCorrecao->TrataObjetosAudio();
    } catch (const Error& e) {
        qWarning().noquote() << "sound icons of the screen not set:" << e.what();
    }
}

} // namespace pel
