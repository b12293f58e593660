// Playing one course sound in the exercise player, stopping it when the student does something
// else, switching the audio, and speaking a question's statement with its number.
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"

#include "canvas/ctlSliderEQ.h"
#include "items/ObjetoTexto.h"
#include "widgets/FxControls.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "platform/Paths.h"

#include <QDebug>
#include <QRegularExpression>

namespace pel {

using namespace linhas;

namespace {

// A pass of a wait for a sound: long enough that the wait does not spin, short enough that a
// sound's end is seen at once.
constexpr int kPassoEspera = 10;

} // namespace

// The timers are wired here but stay off until a routine enables them; tmrSliderEQ starts with
// interval 1 and gets 100 when TocaAudio starts the bar's sound.
AudioExercicio::AudioExercicio(QObject* pai, App& app, std::unique_ptr<TelaAudio> tela, const PainelAudio& painel)
    : QObject(pai), app_(app), tela_(std::move(tela)), painel_(painel)
{
    const std::pair<Timer*, int> timers[] = {{&tmrSomEnunciado, 300}, {&tmrAudioFI, 100}, {&tmrSliderEQ, 1}};
    for (const auto& [timer, intervalo] : timers) {
        timer->setEnabled(false);
        timer->setInterval(intervalo);
    }
    connect(&tmrSomEnunciado, &Timer::tick, this, &AudioExercicio::tmrSomEnunciado_Timer);
    connect(&tmrSliderEQ, &Timer::tick, this, &AudioExercicio::tmrSliderEQ_Timer);
    connect(&tmrAudioFI, &Timer::tick, this, &AudioExercicio::tmrAudioFI_Timer);
    connect(&painel_.slider, &ctlSlider::SlidePress, this, &AudioExercicio::SliderEQ_SlidePress);
    connect(&painel_.slider, &ctlSlider::SlideRelease, this, &AudioExercicio::SliderEQ_SlideRelease);
    connect(&painel_.slider, &ctlSlider::SlideChange, this, &AudioExercicio::SliderEQ_SlideChange);
}

AudioExercicio::~AudioExercicio() = default;

App& AudioExercicio::app() const
{
    return app_;
}
// Hands out the screen's own flag by reference, so writing navegacao() = true changes it for the
// screen as well. That write is how InterrompeAudio ends the wait loop of a TocaAudio still on the
// stack.
bool& AudioExercicio::navegacao() const
{
    return tela_->navegacaoAtiva();
}
DORVMediaControl* AudioExercicio::media() const
{
    return app().menu.objMediaControl;
}
// The code reads 2 as playing, 1 as paused and 0 as nothing playing; having no sound device also
// gives 0, so callers need no separate test.
int AudioExercicio::MediaState() const
{
    DORVMediaControl* mc = media();
    return mc ? mc->MediaState() : 0;
}
void AudioExercicio::MediaStop()
{
    if (DORVMediaControl* mc = media())
        mc->MediaStop();
}
int AudioExercicio::posicao() const
{
    DORVMediaControl* mc = media();
    return mc ? mc->MediaPosition() : 0;
}
int AudioExercicio::duracao() const
{
    DORVMediaControl* mc = media();
    if (!mc)
        return 0;
    try {
        return mc->MediaLength();
    } catch (const Error&) {
        return 0; // no file open: nothing to measure
    }
}
// The panel's Tag holds the path of the bar's file. The match is on the whole string, so both
// paths must be built the same way for the bar to follow the sound.
bool AudioExercicio::arquivoDaBarra(const QString& arquivo) const
{
    return blnSliderEQ && arquivo == painel_.painel.Tag();
}
// True makes TocaAudio stop waiting without stopping the sound: the screen is hidden, or it shows
// neither statement nor picture.
bool AudioExercicio::telaSemEscuta() const
{
    return !tela_->visivel() || tela_->semEnunciadoNemFigura();
}

QStringList AudioExercicio::invariantesQuebradas() const
{
    QStringList quebradas;
    const auto marcador = [&](const QStringList& lista, const char* qual) {
        // An entirely empty list counts as broken too, because the files are expected from index 1
        // on and index 0 must exist.
        if (lista.isEmpty() || !lista.first().isEmpty())
            quebradas << QStringLiteral("the %1 play list does not begin with its empty placeholder").arg(QLatin1String(qual));
    };
    marcador(vetAudiosTexto, "texts'");
    marcador(vetAudiosResposta, "answers'");
    if (!listaAtiva_ && blnAudiosTextoTocando)
        quebradas << QStringLiteral("the texts' play list says it plays while no list runs");
    if (!listaAtiva_ && blnAudioRespostaTocando)
        quebradas << QStringLiteral("the answers' play list says it plays while no list runs");
    const int estado = MediaState();
    if (blnAudioPausado && estado != 1)
        quebradas << QStringLiteral("the pause flag is set while no sound is paused");
    // The index also stays set while tmrAudioFI_Timer plays the recording with its timer already
    // off, so this test only means something when no sound is being waited for.
    if (intIndiceTextoFI != 0 && !tmrAudioFI.enabled())
        quebradas << QStringLiteral("a gap text waits for its recording with no timer to play it");
    // The bar in its playing look: play off, pause and stop on, its file loaded. The slider's timer
    // closes it when the sound ends; without it the look stays for good.
    const bool pareceTocar = !tela_->toolbarButtonEnabled(18) && tela_->toolbarButtonEnabled(19) &&
                             tela_->toolbarButtonEnabled(20) && !painel_.painel.Tag().isEmpty();
    if (media() && tela_->ativa() && pareceTocar && estado == 0 && !tmrSliderEQ.enabled())
        quebradas << QStringLiteral("the audio bar says playing while nothing plays");
    return quebradas;
}

// ---------------------------------------------------------------- one sound

void AudioExercicio::TocaAudio(const QString& arquivo)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    // This returns when the sound ends, is paused or interrupted, or when the screen stops
    // listening. Callers can therefore play sounds in sequence with plain calls, but each must
    // check that it still exists afterwards.
    ModGeral& g = app().geral;
    if (tela_->exibindoGabarito() || !somExiste(arquivo))
        return;
    if (!g.blnAudioLigado || navegacao())
        return;
    // Guarded like the player itself, since the control can also be destroyed by an event handled
    // during the waits below.
    QPointer<DORVMediaControl> mc = media();
    if (!mc)
        return;
    doEvents();
    if (!vivo || !mc)
        return;
    mc->MediaStop();
    // Asked a second time because events have run since the first test.
    if (!somExiste(arquivo))
        return;
    mc->setFilename(arquivo);
    if (!vivo || !mc)
        return;
    // Only a warning: the rest still runs, and the wait loop ends at once because the state is not
    // 2.
    if (mc->MediaState() == 0 && duracao() == 0)
        qWarning().noquote() << "sound file not played, it holds no sound:" << arquivo;
    blnAudioTocando = true;
    blnAudioPausado = false;
    const bool exercicios = tela_->ativa();
    if (exercicios) {
        // The range is kept at 1 or more, so a sound of length 0 does not leave the slider with an
        // empty range.
        if (arquivoDaBarra(arquivo))
            painel_.slider.setMaxValue(std::max(1, duracao()));
        tela_->esqueceCliqueBarra();
        if (arquivoDaBarra(arquivo)) {
            TrataBtnEQ(false, 18);
            // Drawn now: the student sees that the sound may be paused or stopped.
            tela_->AtualizaBarraExercicios();
        }
    }
    doEvents();
    if (!vivo || !mc)
        return;
    const bool secaoAudio = g.strFormAtivo == u"frmSecoesAudio";
    if (!tela_->ativa() && !secaoAudio)
        return; // loaded, not started, on any other screen
    // An interruption handled by the doEvents just above sets the flag, and the loaded sound must
    // then not start.
    if (!navegacao())
        mc->MediaPlay();
    if (tela_->ativa()) {
        // Must come before the wait loop, which tests this flag on its first pass; on the exercise
        // screen the screen's own answer replaces whatever was left in it.
        navegacao() = tela_->navegando();
        if (arquivoDaBarra(arquivo)) {
            tmrSliderEQ.setInterval(100);
            tmrSliderEQ.setEnabled(true);
        }
    }
    // The wait always runs the event loop: the engine's state only changes there.
    while (mc && mc->MediaState() == 2 && !navegacao()) {
        if (telaSemEscuta())
            return; // the sound plays on, the caller goes on
        waitMs(kPassoEspera);
        if (!vivo || !mc)
            return;
        // A reference, so each pass sees the form that is active now. A message box, the menu,
        // FrmSSB or the print form cuts the sound, unlike the case above, which lets it play on.
        const QString& f = g.strFormAtivo;
        if (app().mensagem.blnMensagemAberta || f == u"FrmMenu" || f == u"FrmSSB" ||
            f.toUpper() == u"FRMIMPRESSAO") {
            mc->MediaStop();
            return;
        }
    }
    if (!mc || !tela_->ativa() || !arquivoDaBarra(arquivo))
        return;
    // A pause on the bar also ends the loop, as the state is then no longer 2. Returning here
    // keeps the slider where the student paused, instead of treating the sound as finished.
    blnAudioPausado = blnPausadoSlider;
    if (blnAudioPausado)
        return;
    // Position equal to length means the sound played out. With a length of 5000, position 5000
    // puts the slider back to 0, while a stop at 3200 leaves it at 3200.
    if (mc->MediaPosition() == duracao()) {
        // The bar's timer closes the played-out sound first, as its next tick would; play is then
        // offered again, whichever of the two saw the end first.
        if (tmrSliderEQ.enabled()) {
            tmrSliderEQ_Timer();
            if (!vivo || !mc)
                return;
        }
        painel_.slider.setValue(0);
        TrataBtnEQ(false, 20);
        tela_->AtualizaBarraExercicios();
    } else {
        painel_.slider.setValue(mc->MediaPosition());
    }
}

void AudioExercicio::tmrAudioFI_Timer()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    const qint16 tela = app().bd.intTelaAtual;
    // Switched off before playing, because the wait inside TocaAudio runs the event loop and a
    // further tick would enter this handler again.
    tmrAudioFI.setEnabled(false);
    const int indice = intIndiceTextoFI;
    if (indice == 0)
        return;
    tela_->SelecionaLacunasFI(indice, true);
    if (!vivo)
        return;
    if (const ObjetoTexto* texto = tela_->textoExercicio(indice))
        TocaAudio(texto->ArquivoAudio());
    if (!vivo)
        return;
    // After a page change the same index could name another text, so the gaps are restored only on
    // the screen where they were inverted.
    if (app().bd.intTelaAtual == tela)
        tela_->SelecionaLacunasFI(indice, false);
    intIndiceTextoFI = 0;
}

void AudioExercicio::InterrompeAudio()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    // Done before the state test, so these buttons come back even when no sound is playing.
    if (blnVoltaPlacar) {
        for (int b : {13, 12, 8})
            tela_->setToolbarButtonEnabled(b, true);
        tela_->setToolbarButtonEnabled(10, tela_->EnablePNF());
        tela_->AtualizaBarraExercicios();
    }
    DORVMediaControl* mc = media();
    const int estado = mc ? mc->MediaState() : 0;
    // A paused sound is left alone unless navigation is already under way: state 1 with the flag
    // clear returns here and keeps the pause.
    if (!(estado == 2 || (estado == 1 && navegacao())))
        return;
    // Set before any event runs, so that the TocaAudio waiting further up the stack leaves its
    // loop rather than carrying on.
    navegacao() = true;
    blnAudioTocando = false;
    mc->MediaStop();
    if (blnPosicaoSliderGuardada)
        lngValorSlider = 1;
    // NUM_QST is the folder arquivoNumero builds its paths with, so this counts only spoken
    // numbers. TocaAudioEnunciado uses up one count per call and stays silent for it.
    if (mc->Filename().contains(QLatin1String("NUM_QST")))
        ++intNumerosInterrompidos;
    if (blnTocandoEnunciado) {
        blnTocandoEnunciado = false;
        blnEnunciadoInterrompido = true;
        doEvents();
        if (!vivo)
            return;
        // Read after the pending events, so it is the question current at that point. The texts of
        // this question are then skipped by the loop in TocaAudioEnunciado.
        intQuestaoInterrompida = qint16(app().bd.rsQuestoes->intValue(QStringLiteral("CodQuestao")));
    }
    doEvents();
    if (!vivo)
        return;
    TrataBtnEQ(false, 20);
    painel_.slider.setEnabledFlag(false);
    tela_->MontaSliderEQ();
    if (blnSliderEQ) {
        painel_.slider.setValue(0);
        tmrSliderEQ.setEnabled(false);
    }
    blnAudioPausado = false;
    blnPausadoSlider = false;
    blnBarraOcupada = false;
}

void AudioExercicio::AlternaAudio()
{
    ModGeral& g = app().geral;
    if (!g.blnPlacaSom)
        return;
    MediaStop();
    // The stop ends a pause too: a pause flag left set would keep Play from starting the sound
    // once it is switched back on.
    blnAudioPausado = false;
    g.blnAudioLigado = !g.blnAudioLigado;
    if (g.blnAudioLigado) {
        // The play lists are built again on switching on; the answers' list only when TemExToCheck
        // reports nothing.
        CarregaVetAudTxt();
        if (!tela_->TemExToCheck())
            CarregaVetAudResp();
    } else {
        MediaStop();
        // Buttons 6 and 7 start the two play lists and 18 to 20 are the audio bar, so nothing on
        // the toolbar can start a sound while the audio is off.
        for (int b : {6, 7, 18, 19, 20})
            tela_->setToolbarButtonEnabled(b, false);
        painel_.slider.setEnabledFlag(false);
        tela_->MontaSliderEQ();
        // An "FI" text stays clickable with the audio off: the click highlights its gaps.
        if (tela_->posicaoAluno().currentSectionKind() == u"FI")
            for (int i = 1; i <= tela_->quantidadeTextos(); ++i)
                if (ObjetoTexto* texto = tela_->textoExercicio(i))
                    texto->setAudioHabilitado(true);
    }
    doEvents();
}

// ---------------------------------------------------------------- the statement

QString AudioExercicio::arquivoNumero(qint16 questao) const
{
    // The number is padded to at least two digits: question 7 gives M07.MP3 and question 12 gives
    // M12.MP3, while 123 keeps its three digits.
    const ModGeral& g = app().geral;
    return g.PathSomSistema + QStringLiteral("NUM_QST\\") + g.strIdiomaLivro + QStringLiteral("\\M") +
           QStringLiteral("%1").arg(questao, 2, 10, QLatin1Char('0')) + QStringLiteral(".MP3");
}

int AudioExercicio::QTDQuestoes(qint16 licao, const QString& tipo, qint16 secao) const
{
    auto rs = app().bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT COUNT(*) AS Quantas FROM Questoes WHERE CodLicao = ? AND TipoSecao = ? AND CodSecao = ?"),
        {licao, tipo, secao});
    // No row counts as 0, which TocaNumeroQuestao treats like a section with a single question.
    return temLinhas(*rs) ? rs->intValue(QStringLiteral("Quantas")) : 0;
}

// Returns true only when the number was handed to TocaAudio. A section with one question or none
// has no number spoken, nor has a question whose number file is missing.
bool AudioExercicio::TocaNumeroQuestao(qint16 licao, qint16 secao, const QString& tipo, qint16 questao, bool semNumero)
{
    if (QTDQuestoes(licao, tipo, secao) <= 1)
        return false;
    const QString arquivo = arquivoNumero(questao);
    if (!somExiste(arquivo))
        return false;
    // Set even when semNumero keeps the number silent, so that an interruption still counts as one
    // of the statement.
    blnTocandoEnunciado = true;
    if (semNumero)
        return false;
    // The player may be gone when this returns, so no member is touched after it and the caller
    // does the checking.
    TocaAudio(arquivo);
    return true;
}

void AudioExercicio::tmrSomEnunciado_Timer()
{
    tmrSomEnunciado.setEnabled(false);
    // Cleared so that a statement started by the timer is not swallowed by an interruption counted
    // earlier.
    intNumerosInterrompidos = 0;
    db::Recordset& q = *app().bd.rsQuestoes;
    if (!temLinha(&q))
        return;
    TocaAudioEnunciado(qint16(q.intValue("CodLicao")), qint16(q.intValue("CodSecao")),
                         qint16(q.intValue("CodQuestao")), q.text("TipoSecao"));
}

// Speaks the question's number, its statement and then the linked illustrative texts, provided the
// question or its block is tied to the current screen. Each sound is waited for, so the screen,
// the flags and the player's life are tested again between them.
void AudioExercicio::TocaAudioEnunciado(qint16 L, qint16 S, qint16 Q, const QString& T)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    ModBD& bd = app().bd;
    ModGeral& g = app().geral;
    blnTocandoEnunciado = false;
    const qint16 questaoAtual = qint16(bd.rsQuestoes->intValue("CodQuestao"));
    // TocaAudio returns at once while this flag is set, so one left by an earlier interruption
    // would silence the whole statement.
    navegacao() = false;
    tela_->liberaBarraECursor();

    const qint16 tela = bd.intTelaAtual;
    bool bloco = false;
    QString seguintes; // the follow-up query of the screen's linked texts
    db::Recordset& links = *bd.rsQuestoesPreenchemObjetos;
    // A link of the question itself comes first; the block's link is looked up only without one.
    // With neither, seguintes stays empty and nothing is played.
    if (!busca(links, "Index1", {L, S, T, Q})) {
        db::Recordset& blocos = *bd.rsBlocosPreenchemObjetos;
        if (busca(blocos, "Index2", {L, S, T, Q, bd.rsBlocos->value("CodBloco")})) {
            if (blocos.intValue("CodTela") != tela)
                return;
            bloco = true;
            seguintes = QStringLiteral("SELECT CodTela, NomeObjeto, IndiceObjeto, PlayOrder FROM Objetos WHERE CodTela = ? "
                                       "AND (NomeObjeto = 'ImagemBloco' OR NomeObjeto = 'TxtIlustrBloco') ORDER BY PlayOrder");
        }
    } else {
        // For this section type the screen must be the one listed for the question, indexed by its
        // number, so other screens of the same question do not repeat the statement. A number
        // outside the list plays nothing.
        if (T == u"IP") {
            const QList<qint16>& primeiras = tela_->primeirasTelasQuestao();
            if (questaoAtual < 0 || questaoAtual >= primeiras.size() || primeiras[questaoAtual] != tela)
                return;
        } else if (links.intValue("CodTela") != tela) {
            return;
        }
        seguintes = QStringLiteral("SELECT CodTela, NomeObjeto, IndiceObjeto, PlayOrder FROM Objetos WHERE CodTela = ? "
                                   "AND (NomeObjeto = 'ImagemQuestao' OR NomeObjeto = 'TxtIlustrQuestao') ORDER BY PlayOrder");
    }
    const bool semNumero = BuscaPreenchemObjetos(app(), L, S, T, questaoAtual, tela);
    // One interrupted number cancels one call: a count of 1 drops to 0 and this call returns
    // silently, while the next one plays.
    if (intNumerosInterrompidos != 0) {
        --intNumerosInterrompidos;
        return;
    }

    bool numeroTocado = false;
    auto comeca = [&](const QString& arquivo) {
        blnTocandoEnunciado = true;
        // Cleared before the number is spoken, so that finding it set afterwards means the
        // interruption happened during the number, and the statement is then not started.
        blnEnunciadoInterrompido = false;
        intTelaEnunciado = tela;
        if (blnAudioExercicio)
            return;
        numeroTocado = TocaNumeroQuestao(L, S, T, questaoAtual, semNumero);
        if (!vivo || bd.intTelaAtual != tela || blnEnunciadoInterrompido)
            return;
        TocaAudio(arquivo);
    };
    if (bloco) {
        const QString arquivo = caminhoSom(g.PathSomEx, trimBlanks(bd.rsBlocos->text("AudioEnunciado")));
        if (somExiste(arquivo))
            comeca(arquivo);
    } else if (!seguintes.isEmpty()) {
        const QString arquivo = caminhoSom(g.PathSomEx, trimBlanks(bd.rsQuestoes->text("AudioEnunciado")));
        if (somExiste(arquivo))
            comeca(arquivo);
    }
    // The player's life is tested first, because the tests after it go through members that may no
    // longer exist.
    if (!vivo || tela_->saindoParaMenu() || g.strFormAtivo == u"FrmMenu" || g.strFormAtivo == u"FrmSSB" ||
        seguintes.isEmpty())
        return;

    auto objetos = bd.dbLivro->OpenDynaset(seguintes, {tela});
    for (; !objetos->Eof(); objetos->MoveNext()) {
        const QString nome = objetos->text("NomeObjeto");
        // Picture rows are passed over; only illustrative texts of the question go on to have
        // their recording looked up.
        if (nome != u"TxtIlustrQuestao")
            continue;
        const qint16 questao = qint16(bd.rsQuestoes->intValue("CodQuestao"));
        auto texto = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT AudioTextoIlustrativo, LinkEnuncQuestao FROM TextoIlustQuestao WHERE CodLicao = ? "
                           "AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodTela = ? AND CodObjeto = ? "
                           "AND NomeObjeto = ?"),
            {L, S, T, questao, objetos->value("CodTela"), objetos->value("IndiceObjeto"), nome});
        if (!temLinhas(*texto) || !texto->boolValue("LinkEnuncQuestao"))
            continue;
        const QString arquivo = caminhoSom(g.PathSomEx, trimBlanks(texto->text("AudioTextoIlustrativo")));
        // Without semNumero, the statement must have started on this screen: comeca stores the
        // screen, and a page change during the sound makes the two differ.
        if (!somExiste(arquivo) || !(semNumero || intTelaEnunciado == bd.intTelaAtual))
            continue;
        // After an interruption in question 3, the remaining texts of question 3 stay silent; once
        // the current question is another, the stored number is cleared and its texts may play.
        if (blnEnunciadoInterrompido) {
            if (questao == intQuestaoInterrompida)
                continue;
            intQuestaoInterrompida = 0;
        }
        if (blnAudioExercicio)
            continue;
        // The number is spoken here when the statement has not already brought it, for instance
        // because it has no recording. Once spoken, it is not repeated before the following texts.
        if (!numeroTocado)
            numeroTocado = TocaNumeroQuestao(L, S, T, questao, semNumero);
        if (!vivo)
            return;
        TocaAudio(arquivo);
        if (!vivo)
            return;
    }
}

} // namespace pel
