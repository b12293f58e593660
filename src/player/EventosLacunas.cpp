// The clicks around the typed answers: a chosen word put into a word-bank box by clicking the box,
// the gap labels over those boxes, the option numbers, the exercise texts, and the double-click
// retry of a corrected answer box or gap line (message 138, then the erase).
#include "player/frmExercicios.h"

#include "base/FilterGuard.h"
#include "player/AudioExercicio.h"

#include "base/Colors.h"
#include "base/TiposSecao.h"
#include "core/App.h"
#include "core/TrataErro.h"
#include "correction/Correcao.h"
#include "items/IconFile.h"

#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <optional>

namespace pel {

namespace {

// A selected line break (two characters, the first a carriage return) shows in the typing colour.
void realcaQuebra(pel::ConteudoResposta* caixa)
{
    if (caixa->SelLength() == 2 && caixa->SelText().startsWith(QChar(13)))
        caixa->setSelColor(kAzul);
}

// Every box's background plain white, events running after each; false once the window went.
bool limpaFundosLacunas(frmExercicios& janela)
{
    // DoEvents can run a handler that deletes the window, so this pointer is tested before the
    // loop reads janela again. Both the bound and the box are fetched afresh on each pass, which
    // lets the events change the boxes as well.
    QPointer<frmExercicios> vivo(&janela);
    for (int i = 1; i <= janela.objetos.ConteudoResposta.UBound(); ++i)
        if (pel::ConteudoResposta* lacuna = janela.objetos.ConteudoResposta.at(i)) {
            lacuna->setBackColor(kBranco);
            janela.DoEvents();
            if (!vivo)
                return false;
        }
    return true;
}

// The presses, releases, clicks and moves of a label that raises no events of its own, handed to
// the window. A click is a left release inside the label after a press on it.
class EventosRotulo : public QObject {
public:
    enum Tipo { Pressiona, Solta, Clique, Move };
    using Tratador = std::function<void(Tipo, int botao)>;

    // The label is the filter's parent, so the filter dies with it and nobody else has to delete
    // it.
    EventosRotulo(QWidget* rotulo, Tratador trata) : QObject(rotulo), trata_(std::move(trata))
    {
        rotulo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return takenOrGone(watched, [&]() -> bool {
            auto* rotulo = static_cast<QWidget*>(watched);
            const auto botao = [](const QMouseEvent* e) {
                // The right button becomes 2, the middle one 4 and anything else 1. Handlers
                // single out the right button by comparing with 2.
                return e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
            };
            switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* e = static_cast<QMouseEvent*>(event);
                // Each press overwrites the flag, so a right press while the left button is held
                // cancels the click: the left release that follows finds it false.
                pressionado_ = e->button() == Qt::LeftButton;
                trata_(Pressiona, botao(e));
                break;
            }
            case QEvent::MouseButtonRelease: {
                auto* e = static_cast<QMouseEvent*>(event);
                // Decided before the handler runs, because the handler may destroy the label. The
                // exchange comes first in the condition, so every release clears the flag, even
                // one outside the label. On a label 40 wide, a release at x = 40 is already
                // outside and makes no click.
                const bool clique = std::exchange(pressionado_, false) && e->button() == Qt::LeftButton
                                    && rotulo->rect().contains(e->position().toPoint());
                // The release handler can delete the label and, with it, this filter. Without this
                // check the click would be reported through a destroyed trata_.
                const QPointer<EventosRotulo> vivo(this);
                trata_(Solta, botao(e));
                if (vivo && clique)
                    trata_(Clique, 1);
                break;
            }
            case QEvent::MouseMove:
                trata_(Move, 0);
                break;
            default:
                break;
            }
            return false;
        });
    }

private:
    Tratador trata_;
    bool pressionado_ = false;
};

} // namespace

// Wires a control by the name of its array, and each handler receives the index the control sends.
// The name must match the real class, since the casts are unchecked. Call it once per control: a
// second call would connect the same handlers again and run them twice. The connections end when
// eventosItens is destroyed.
void frmExercicios::ligaEventosLacunas(const QString& nome, QWidget* w)
{
    QObject* ctx = &eventosItens;
    if (nome == u"ConteudoResposta") {
        auto* caixa = static_cast<pel::ConteudoResposta*>(w);
        connect(caixa, &ItemControl::Click, ctx, [this](int i) { ConteudoResposta_Click(i); });
        connect(caixa, &ItemControl::DblClick, ctx, [this](int i) { ConteudoResposta_DblClick(i); });
        connect(caixa, &ItemControl::MouseDown, ctx,
                [this](int i, short b, short s, float x, float y) { ConteudoResposta_MouseDown(i, b, s, x, y); });
        connect(caixa, &ItemControl::MouseUp, ctx,
                [this](int i, short b, short s, float x, float y) { ConteudoResposta_MouseUp(i, b, s, x, y); });
    } else if (nome == u"Tracejado") {
        connect(static_cast<pel::Tracejado*>(w), &ItemControl::DblClick, ctx, [this](int i) { Tracejado_DblClick(i); });
    } else if (nome == u"TextoExercicio") {
        auto* texto = static_cast<pel::ObjetoTexto*>(w);
        connect(texto, &ItemControl::MouseUp, ctx, [this](int i, short, short, float, float) { TextoExercicio_MouseUp(i); });
        connect(texto, &ItemControl::Click, ctx, [this](int i) { TextoExercicio_Click(i); });
    } else if (nome == u"TxtIlustrQuestao") {
        connect(static_cast<pel::ObjetoTexto*>(w), &ItemControl::MouseMove, ctx,
                [this](int i, short, short, float, float) { TxtIlustrQuestao_MouseMove(i); });
    } else if (nome == u"TxtIlustrExercicio") {
        connect(static_cast<pel::ObjetoTexto*>(w), &ItemControl::MouseDown, ctx,
                [this](int i, short, short, float, float) { TxtIlustrExercicio_MouseDown(i); });
    }
}

void frmExercicios::ligaRotulo(const QString& nome, QWidget* w)
{
    if (nome != u"NumeroME" && nome != u"fxLblLacuna")
        return;
    if (w->findChild<EventosRotulo*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The index is read once and captured, so the Index property must be set before this call; a
    // later change of it would not reach the handlers.
    const int indice = w->property("Index").toInt();
    // The filters belong to the labels, not to the window, so they hold a guarded pointer and drop
    // what arrives after the window is gone.
    QPointer<frmExercicios> janela(this);
    if (nome == u"NumeroME") {
        // Without tracking, Qt sends moves only while a button is held, and NumeroME_MouseMove
        // would miss the plain hover it exists for.
        w->setMouseTracking(true);
        new EventosRotulo(w, [janela, indice](EventosRotulo::Tipo tipo, int) {
            if (!janela)
                return;
            if (tipo == EventosRotulo::Clique)
                janela->NumeroME_Click(indice);
            else if (tipo == EventosRotulo::Move)
                janela->NumeroME_MouseMove(indice);
        });
    } else {
        new EventosRotulo(w, [janela, indice](EventosRotulo::Tipo tipo, int botao) {
            if (!janela)
                return;
            if (tipo == EventosRotulo::Pressiona)
                janela->fxLblLacuna_MouseDown(indice, botao);
            else if (tipo == EventosRotulo::Solta)
                janela->fxLblLacuna_MouseUp(indice, botao);
        });
    }
}

// ---------------------------------------------------------------- answer boxes

void frmExercicios::ConteudoResposta_Click(int Index)
{
    // A click first stops the audio, then settles a box already corrected, and only then places
    // the word numbered intDDSelecionado. Several calls on the way can run events, so the window
    // and the box are tested again before they are used further.
    EstadoCorrecao& s = estadoCorrecao;
    barra.blnFocoPorBotao = false;
    QPointer<frmExercicios> vivo(this);
    audio_->InterrompeAudio();
    if (!vivo || borracha.blnApagaResposta())
        return;
    pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(Index);
    if (!caixa)
        return;
    // Separate from the window's pointer because the box alone can be destroyed while the window
    // lives on.
    QPointer<pel::ConteudoResposta> viva(caixa);
    const bool prova = ehProva(telas.currentSectionKind());
    // A corrected box goes on only while this window is the active one. Outside tests a chosen DD
    // word is handed to DevolveDragDrop before the focus moves.
    if (caixa->Corrigido()) {
        if (app_.geral.strFormAtivo != formAtivo())
            return;
        if (!prova && s.strModoCorrecaoAtual == u"DD")
            DevolveDragDrop();
        if (Command1 && Command1->isEnabled() && isVisible())
            focoCommand1();
        SetFocusObj();
        if (!vivo || !viva)
            return;
    }
    if (entrada.direitoNoRotuloLacuna() || s.blnCorrigindo())
        return;
    if (audio().MediaState() == 2)
        MediaStop();
    const QString modo = caixa->ModoCorrecao();
    // Only BP and DD boxes in operation mode 1 take a word. The right press that
    // ConteudoResposta_MouseDown noted on a BP box also stops here, and the chosen word stays
    // chosen for a later click.
    if ((modo != u"BP" && modo != u"DD") || caixa->ModoOperacao() != 1 || entrada.direitoNaCaixaBP())
        return;

    // Zero means no word is chosen. A number whose word no longer exists skips the placing but is
    // still cleared further down.
    const int escolhida = s.intDDSelecionado;
    if (pel::DragDropOrigem* palavra = escolhida != 0 ? objetos.DragDropOrigem.at(escolhida) : nullptr) {
        // In a test a box answered before gives its word back to the bank.
        if (prova && !caixa->Text().isEmpty())
            for (int i = 1; i <= objetos.contadores().intQtdDragDropOrigem; ++i)
                if (pel::DragDropOrigem* anterior = objetos.DragDropOrigem.at(i);
                    anterior && anterior->Texto() == caixa->Text()) {
                    // Only the first word with that text comes back: if words 2 and 5 are equal,
                    // word 2 reappears and 5 is left as it is.
                    anterior->setCorrigido(false);
                    anterior->setVisibleFlag(true);
                    break;
                }
        QString texto = palavra->Texto();
        // At the start of a sentence "casa" is written as "Casa". The empty test protects the
        // access to the first character.
        if (caixa->InicioFrase() && !texto.isEmpty())
            texto[0] = texto[0].toUpper();
        ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
        s.intIndiceObjeto = Index;
        // Outside tests the placing corrects the box once: its change starts no correction.
        std::optional<CorrecaoEmCurso> colocacao;
        // The optional lets a test go without this guard. Outside tests it stays in force to the
        // end of the block, past the explicit correction below.
        if (!prova)
            colocacao.emplace(s.correcoes);
        caixa->setText(QString());
        caixa->setSelColor(kAzul);
        // The limit follows the word about to be written, 4 for "casa", and is set before the text
        // goes in.
        caixa->setMaxLength(int(texto.size()));
        // The recolouring passes the box's next change by: the placing's own change is raised
        // here when the box did not raise it.
        const int mudancas = entrada.mudancasLacuna();
        caixa->setText(texto);
        // If the counter was 7 before the text was set and is still 7, the box raised no change
        // and it is raised here; if it is 8, the handler has already run and a second call would
        // repeat its work.
        if (vivo && viva && mudancas == entrada.mudancasLacuna())
            ConteudoResposta_Change(Index);
        if (!vivo || !viva)
            return;
        caixa->setSelLength(0);
        caixa->setSelStart(0);
        const CorrecaoEmCurso emCurso(s.correcoes);
        if (!prova)
            ExecutaComTrataErro(app_, [&] { clsCorrecao->CorrigeRespostas(); });
        if (!vivo)
            return;
        s.correcoes.encerra();
    }
    if (escolhida != 0) {
        // The word is looked up again instead of reusing the earlier pointer, since the placing
        // may have run events. Clearing the number afterwards keeps the next click from placing
        // the same word again.
        if (pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(escolhida))
            palavra->ResetColor();
        s.intDDSelecionado = 0;
    }
    // Must follow the clearing above, which would otherwise wipe out a choice made in this call.
    escolhePalavraAdiada();
    if (!vivo)
        return;
    clickPendingToolbarButton();
}

void frmExercicios::ConteudoResposta_MouseDown(int Index, short Button, short, float, float)
{
    pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(Index);
    if (!caixa)
        return;
    // Written on every press, so a left press, or a right press on a box of another mode, clears
    // what an earlier right press left for ConteudoResposta_Click.
    entrada.setDireitoNaCaixaBP(Button == 2 && caixa->ModoCorrecao() == u"BP");
    if (!caixa->Locked())
        caixa->setSelColor(kAzul);
}

void frmExercicios::ConteudoResposta_MouseUp(int Index, short Button, short, float, float)
{
    pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(Index);
    if (!caixa)
        return;
    realcaQuebra(caixa);
    const QString modo = caixa->ModoCorrecao();
    if (Button == 2 || (modo != u"BP" && modo != u"DD") || estadoCorrecao.intDDSelecionado != 0)
        return;
    // Reached only with no word chosen. It comes last because the window may be gone on return, so
    // the result needs no test.
    limpaFundosLacunas(*this);
}

void frmExercicios::ConteudoResposta_DblClick(int Index)
{
    pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(Index);
    if (!caixa)
        return;
    if (!caixa->Corrigido())
        realcaQuebra(caixa);
    else
        refazCaixa(Index);
}

void frmExercicios::colocaFocoLacunas(bool coloca)
{
    // The window's flag is the negative of the argument, while the boxes receive it as it is.
    // refazCaixa calls this with false before erasing and with true afterwards.
    estadoCorrecao.blnNaoColocaFoco = !coloca;
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i)
        if (pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i))
            lacuna->setColocaFoco(coloca);
}

// The retry of a corrected box marked for redo. A box of a word-bank question ("BM") takes the
// focus back at once; the others have the screen refreshed first.
void frmExercicios::refazCaixa(int Index)
{
    // The caller has already checked that the box exists. Its mode and the screen number are
    // copied before the question is asked, because the box may not outlive the answer.
    pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(Index);
    if (!caixa->RefazResposta() || app_.mensagem.blnMensagemAberta)
        return;
    EstadoCorrecao& s = estadoCorrecao;
    const bool bancoPalavras = telas.TipoQuestao() == u"BM";
    const int tela = app_.bd.intTelaAtual;
    const QString modo = caixa->ModoCorrecao();
    QPointer<frmExercicios> vivo(this);
    // Covers both the question and the erasing. The word-bank path ends it early, before the focus
    // returns; the other path holds it until the method returns.
    Borracha::Apagando apagando(borracha);
    const bool sim = confirmaRefazer(!bancoPalavras);
    if (!vivo)
        return;
    // Finds the box by index again, as the erasing or the refresh may have replaced or removed it.
    const auto focaCaixa = [&] {
        if (pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(Index)) {
            lacuna->SetFocos();
            TrataHighLightLacuna(Index);
        }
    };
    if (bancoPalavras) {
        if (sim) {
            colocaFocoLacunas(false);
            ApagaResposta(tela, QStringLiteral("ConteudoResposta"), Index);
            if (!vivo)
                return;
            estadosRefazer(false, false);
            AtualizaBarraExercicios();
            apagando.termina();
            colocaFocoLacunas(true);
            focaCaixa();
        }
        return;
    }
    if (sim) {
        colocaFocoLacunas(false);
        if (!ehProva(telas.currentSectionKind()) && modo == u"DD")
            DevolveDragDrop();
        // Raised only around the erasing. If the window went meanwhile, the flag went with it,
        // hence the return before it is lowered.
        s.blnNaoAtualizaBackColor = true;
        ApagaResposta(tela, QStringLiteral("ConteudoResposta"), Index);
        if (!vivo)
            return;
        s.blnNaoAtualizaBackColor = false;
        // A gap section's texts play their sound again once one of its answers is open.
        if (telas.currentSectionKind() == u"FI")
            for (int i = 1; i <= objetos.contadores().intQtdTextoExercicio; ++i)
                if (pel::ObjetoTexto* texto = objetos.TextoExercicio.at(i))
                    texto->setAudioHabilitado(true);
        // A word still chosen from before would be placed by the next click on the reopened box.
        s.intDDSelecionado = 0;
        estadosRefazer(true, true);
        AtualizaBarraExercicios();
        audio().MontaSliderEQDisable();
        if (!vivo)
            return;
    }
    RefreshObjetos();
    // Index only has meaning on the screen where the retry began; on another screen it would name
    // a different box.
    if (vivo && app_.bd.intTelaAtual == tela) {
        colocaFocoLacunas(true);
        if (sim && (modo == u"BM" || modo == u"EL"))
            focaCaixa();
    }
}

// ---------------------------------------------------------------- gap lines

void frmExercicios::Tracejado_DblClick(int Index)
{
    pel::Tracejado* linha = objetos.Tracejado.at(Index);
    if (!linha || !linha->Corrigido() || !linha->RefazResposta() || app_.mensagem.blnMensagemAberta)
        return;
    QPointer<frmExercicios> vivo(this);
    const Borracha::Apagando apagando(borracha);
    if (perguntaRefazer(QStringLiteral("Tracejado"), Index, true, true)) {
        setToolbarButtonEnabled(18, false);
        AtualizaBarraExercicios();
        RefreshObjetos();
        // The refresh may have replaced the line or closed the window, so the line is looked up
        // anew and the focus is skipped when either is gone.
        if (pel::Tracejado* aberta = vivo ? objetos.Tracejado.at(Index) : nullptr)
            aberta->SetFocos();
    }
}

// ---------------------------------------------------------------- gap labels

void frmExercicios::fxLblLacuna_MouseDown(int Index, int Button)
{
    FxLabel* rotulo = objetos.fxLblLacuna.at(Index);
    if (!rotulo)
        return;
    if (objetos.contadores().intQtdScrollBox > 0)
        if (ScrollBox* caixa = objetos.ScrollBox1.at(0))
            caixa->GaranteCaptura(QStringLiteral("fxLblLacuna"), qint16(Index));
    // Kept for ConteudoResposta_Click, which places nothing while it is set; the next press with
    // another button clears it.
    entrada.setDireitoNoRotuloLacuna(Button == 2);
    if (entrada.direitoNoRotuloLacuna())
        return;
    EstadoCorrecao& s = estadoCorrecao;
    const QString modo = s.strModoCorrecaoAtual;
    pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(Index);
    if ((modo != u"BP" && modo != u"DD") || s.intDDSelecionado == 0 || !lacuna || !lacuna->Text().isEmpty()
        || !rotulo->Caption().isEmpty())
        return;
    // The previously highlighted box is raised and whitened before setLacunaRealcada overwrites
    // its number, which would otherwise leave it coloured.
    if (pel::ConteudoResposta* realcada = objetos.ConteudoResposta.at(entrada.intLacunaRealcada())) {
        realcada->raise();
        realcada->setBackColor(kBranco);
    }
    entrada.setLacunaRealcada(Index);
    s.intIndiceObjeto = Index;
    DoEvents();
}

void frmExercicios::fxLblLacuna_MouseUp(int Index, int Button)
{
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    if (Button == 2 || (modo != u"BP" && modo != u"DD") || estadoCorrecao.intDDSelecionado != 0)
        return;
    // Whitening all the boxes first leaves a single one green: a click on gap 3 after gap 1 turns
    // 1 white and then 3 green.
    if (!limpaFundosLacunas(*this))
        return;
    if (pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(Index))
        lacuna->setBackColor(kVerdeClaro);
}

// ---------------------------------------------------------------- option numbers

void frmExercicios::NumeroME_Click(int Index)
{
    pel::MultiplaEscolha* opcao = objetos.MultiplaEscolha.at(Index);
    if (!opcao)
        return;
    QPointer<frmExercicios> vivo(this);
    opcao->ClicaME();
    if (!vivo || ehProva(telas.currentSectionKind()))
        return;
    if (FxRText* numero = objetos.NumeroME.at(Index))
        numero->unsetCursor();
}

void frmExercicios::NumeroME_MouseMove(int Index)
{
    // Blue doubles as the mark of a number already handled: the first move paints it and selects
    // the option, and later moves return early.
    FxRText* numero = objetos.NumeroME.at(Index);
    pel::MultiplaEscolha* opcao = objetos.MultiplaEscolha.at(Index);
    if (!numero || !opcao)
        return;
    // An option's Checked is its Corrigido.
    if (numero->ForeColor() == kAzul || opcao->Corrigido()) {
        if (opcao->Corrigido())
            numero->unsetCursor();
        return;
    }
    numero->setForeColor(kAzul);
    opcao->SelecionaME();
    const QString icone = opcao->MouseIcon();
    if (icone.isEmpty())
        numero->unsetCursor();
    else
        numero->setCursor(pointerFromFile(icone));
}

// ---------------------------------------------------------------- exercise texts

void frmExercicios::TxtIlustrExercicio_MouseDown(int Index)
{
    pel::ObjetoTexto* texto = objetos.TxtIlustrExercicio.at(Index);
    if (!texto || texto->TipoSecao() == u"FI" || !texto->AudioHabilitado())
        return;
    QPointer<frmExercicios> vivo(this);
    audio_->InterrompeAudio();
    if (vivo && (audio_->blnAudioRespostaTocando || audio_->blnAudiosTextoTocando))
        ButtonBarraExercicios_Click(20);
    if (!vivo)
        return;
    audio().stopSliderTimer();
    audio().disableSliderEQ();
    estadoCorrecao.blnNavegacaoAtiva = false;
    audio().MontaSliderEQDisable();
    if (!vivo)
        return;
    // Looked up again because the calls above can run events that remove the text.
    if (pel::ObjetoTexto* ainda = objetos.TxtIlustrExercicio.at(Index))
        audio_->TocaAudio(ainda->ArquivoAudio());
    if (!vivo || !TemExToCheck())
        return;
    // The first gap open for an answer carries the highlight; each gap's own enabled state counts.
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
        if (!lacuna)
            continue;
        const QString modo = lacuna->ModoCorrecao();
        // BP and DD gaps never qualify, and MS ones only with CopiaResposta. With gap 1 in BP, gap
        // 2 in MS without it and gap 3 in EL and enabled, the highlight goes to 3.
        const bool aberta = (modo != u"BP" && modo != u"DD" && modo != u"MS") || (modo == u"MS" && lacuna->CopiaResposta());
        if (aberta && lacuna->Enabled()) {
            TrataHighLightLacuna(i);
            return;
        }
    }
}

void frmExercicios::TextoExercicio_Click(int)
{
    if (!ehProva(telas.currentSectionKind()) && estadoCorrecao.strModoCorrecaoAtual == u"DD")
        DevolveDragDrop();
    if (Command1 && Command1->isEnabled() && isVisible() && !TemExToCheck())
        focoCommand1();
}

// A text of a gap section speaks when clicked: the sound playing stops, the text's gaps are
// inverted at once, and the timer plays the recording a moment after the click is over.
void frmExercicios::TextoExercicio_MouseUp(int Index)
{
    pel::ObjetoTexto* texto = objetos.TextoExercicio.at(Index);
    if (!texto || texto->TipoSecao() != u"FI" || !texto->AudioHabilitado())
        return;
    QPointer<frmExercicios> vivo(this);
    audio_->InterrompeAudio();
    if (!vivo)
        return;
    frmSliderEQ->hide();
    estadoCorrecao.blnNavegacaoAtiva = false;
    // Stored before the timer is enabled, so the index is in place when it fires.
    audio_->intIndiceTextoFI = Index;
    SelecionaLacunasFI(Index, true);
    if (vivo)
        audio_->tmrAudioFI.setEnabled(true);
}

void frmExercicios::TxtIlustrQuestao_MouseMove(int Index)
{
    pel::ObjetoTexto* texto = objetos.TxtIlustrQuestao.at(Index);
    if (!texto)
        return;
    // Set on a change only: the text looks for its file each time it is set.
    const bool habilitado = !texto->ArquivoAudio().isEmpty() && app_.geral.blnAudioLigado;
    // A text with a recording is enabled only while blnAudioLigado holds, so switching the sound
    // off takes effect at the next move over it.
    if (texto->AudioHabilitado() != habilitado)
        texto->setAudioHabilitado(habilitado);
}

} // namespace pel
