#pragma once
// The sound of the exercise player: the one way a course sound is played (TocaAudio), the
// interruption every other click makes, the statement of a question with its spoken number,
// the audio bar of the toolbar (buttons 18 to 20 and its slider) and the text and answer play
// lists. The sound icons of corrected objects are SonsCorrecao's, which plays through this.
//
// Every sound plays through the menu's shared media control; without one (no sound device)
// nothing plays. Each wait for a sound runs the event loop, so a click, a page change or a
// message box acts while the sound plays and ends the wait through the shared flags.
//
// It owns the screen's sound state: the play lists, the flags of what plays or is paused, the
// audio bar's state and its three timers. What it needs of the screen it asks through TelaAudio.
#include "base/Timer.h"
#include "core/CaminhoSom.h" // caminhoSom, somExiste: the player's sounds are found by them
#include "items/SomItens.h"
#include "player/TelaAudio.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

namespace pel {

class App;
class DORVMediaControl;

class AudioExercicio : public QObject, public SomItens {
public:
    AudioExercicio(QObject* pai, App& app, std::unique_ptr<TelaAudio> tela, const PainelAudio& painel);
    ~AudioExercicio() override;

    // ---- Playing one sound, stopping it (AudioExercicio.cpp) ----
    void TocaAudio(const QString& arquivo) override;
    void InterrompeAudio() override;
    void AlternaAudio();
    void MediaStop() override;
    int MediaState() const override;

    // The recording of the gap section's text that was clicked (intIndiceTextoFI), its gaps
    // inverted while it plays and restored after, unless the screen changed meanwhile.
    void tmrAudioFI_Timer();

    // ---- The statement of a question ----
    void tmrSomEnunciado_Timer();
    void TocaAudioEnunciado(qint16 licao, qint16 secao, qint16 questao, const QString& tipo);
    bool TocaNumeroQuestao(qint16 licao, qint16 secao, const QString& tipo, qint16 questao, bool semNumero);
    // The spoken number's file of a question in the book's language.
    QString arquivoNumero(qint16 questao) const;
    // How many questions the section has.
    int QTDQuestoes(qint16 licao, const QString& tipo, qint16 secao) const;

    // ---- The audio bar (BarraAudio.cpp) ----
    void TrataBtnEQ(bool status, int botao);
    // The bar off: its three buttons and the slider disabled, the slider redrawn, its timer stopped.
    void MontaSliderEQDisable() override;
    void stopSliderTimer() override { tmrSliderEQ.setEnabled(false); }
    void disableSliderEQ() override;
    // Button 18: plays the bar's sound from the slider's place.
    void TocaBarra();
    // What the toolbar does for buttons 18, 19 and 20; false for any other button.
    bool ComandoBarraAudio(int botao);
    void PausaContinuaAudio();
    void TocaAudioSlider(const QString& nome);
    void tmrSliderEQ_Timer();
    void SliderEQ_SlidePress();
    void SliderEQ_SlideRelease();
    void SliderEQ_SlideChange();
    void VerificaLimiteTela();
    // The floating panel moved by (dx, dy) twips while the student drags it: by its grip the
    // slider follows it and stays in the player's area.
    void arrastaPainel(int dx, int dy, bool pelaAlca = true);
    // The panel's buttons 1 to 3 that are enabled (as the toolbar's 18 to 20) in their normal
    // look, the one under the pointer (1 to 3; 0 for none, the pointer on the panel, whose grip
    // then shows it can be taken; -1 for none, the pointer on the window) in its mouse-over look.
    void aparenciaPainel(int sobre);
    // Whether panel button i (1 to 3) is enabled: the toolbar's button it stands for is.
    bool botaoPainelHabilitado(int i) const;

    // ---- Play lists (ListasAudio.cpp) ----
    void CarregaVetAudTxt();
    void TocaAudiosTexto();
    void CarregaVetAudResp();
    void TocaAudiosResposta();

    // ---- State the audio routines share ----
    bool blnAudioTocando = false;       // a sound started by TocaAudio or by play is under way
    bool blnPausadoSlider = false;      // the pause was made on the bar: its range and value are kept
    qint32 lngValorSlider = 0;          // the kept value
    bool blnTocandoEnunciado = false;   // a statement sequence found its number or statement
    bool blnEnunciadoInterrompido = false;
    int intNumerosInterrompidos = 0;    // spoken numbers stopped by an interruption
    qint16 intQuestaoInterrompida = 0;
    qint16 intTelaEnunciado = 0;        // the screen where the statement started
    bool blnCliqueObjetoVirtual = false;
    bool blnArrastandoPainel = false;
    bool blnVoltaPlacar = false;        // the score board sent the student to a screen
    bool blnBarraOcupada = false;       // the toolbar's previous or next command runs
    int intIndiceTextoFI = 0;           // the gap section's text whose recording tmrAudioFI plays
    bool blnAudioPausado = false;       // the sound playing is paused (bar, panel or list)
    bool blnAudiosTextoTocando = false; // the texts' play list (button 6) plays
    bool blnAudioRespostaTocando = false; // the answers' play list (button 7) plays
    bool blnAudioExercicio = false;     // a sound icon was clicked: the statement keeps quiet
    bool blnSliderEQ = false;           // the screen's statement shows the bar's slider
    bool blnPosicaoSliderGuardada = false; // the texts' list keeps the slider's place on a stop
    qint32 lngMaxSlider = 0;            // the slider's range at the pause
    // The play lists of buttons 6 (texts and pictures) and 7 (answers and options); entry 0 is
    // a placeholder, the files follow from 1.
    QStringList vetAudiosTexto{QString()};
    QStringList vetAudiosResposta{QString()};

    // The statement's start after a screen is built, the gap text's recording after its click,
    // and the slider following the bar's sound.
    Timer tmrSomEnunciado, tmrAudioFI, tmrSliderEQ;

    // Where the sounds go; null without a sound device.
    DORVMediaControl* media() const;

    // The statements of the sound's rules that do not hold now, each a short sentence; empty when
    // all hold. Meant for a window standing still after a student command.
    QStringList invariantesQuebradas() const;

private:
    App& app() const;
    bool& navegacao() const;
    // Whether the wait may go on: the player lives and its sound is the one playing.
    bool telaSemEscuta() const;
    bool arquivoDaBarra(const QString& arquivo) const;
    int posicao() const;
    int duracao() const;
    // Loads the bar's file again, at the slider's place (a pause on the bar played on).
    void recarregaNoSlider(DORVMediaControl& mc);
    bool comecaLista(QStringList& lista, int botao);
    void tocaLista(const QStringList& (AudioExercicio::*lista)() const, bool& tocando, bool texto);
    const QStringList& listaTexto() const;
    const QStringList& listaResposta() const;

    App& app_;
    std::unique_ptr<TelaAudio> tela_;
    PainelAudio painel_;
    bool listaAtiva_ = false;    // a play list runs
    bool reiniciaLista_ = false; // a second press asks the running list to start again
};

} // namespace pel
