#pragma once
// The sound of the exercise player: the one way a course sound is played (TocaAudio), the
// interruption every other click makes, the statement of a question with its spoken number,
// the audio bar of the toolbar (buttons 18 to 20 and its slider), the text and answer play
// lists, the sound icons of answered objects and the sounds given after a correction.
//
// Every sound plays through the menu's shared media control; without one (no sound device)
// nothing plays. Each wait for a sound runs the event loop, so a click, a page change or a
// message box acts while the sound plays and ends the wait through the shared flags.
#include "core/CaminhoSom.h" // caminhoSom, somExiste: the player's sounds are found by them

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pel {

class App;
class DORVMediaControl;
class FxLabel;
class frmExercicios;

class AudioExercicio : public QObject {
public:
    explicit AudioExercicio(frmExercicios& player);

    // ---- Playing one sound, stopping it (AudioExercicio.cpp) ----
    void TocaAudio(const QString& arquivo);
    void InterrompeAudio();
    void AlternaAudio();
    void MediaStop();
    int MediaState() const;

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

    // ---- Play lists and sound icons (ListasAudio.cpp) ----
    void CarregaVetAudTxt();
    void TocaAudiosTexto();
    void CarregaVetAudResp();
    void TocaAudiosResposta();
    void CarregaSomObjeto(const QString& nome, int indice, const QString& audio, bool refaz, bool corrigido);
    void AtualizaIconeSom(const QString& nome, int indice, const QString& audio, bool refaz);
    void fxlblSom_Click(int indice);
    void fxlblSom_MouseMove(int indice);
    // A double click offers to redo the answer under the label (in a "BM" question, every answer
    // of the screen that may be redone, after one question).
    void fxlblSom_DblClick(int indice);

    // ---- Sounds after a correction (SonsCorrecao.cpp) ----
    void CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E);
    int NumAudiosOP(int tela, int exercicio);
    void AudioTextoExercicio(int indice);
    void ColocaIconeDeSom(bool corrigido, qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                          qint16 R, int indice, const QString& nome, bool resposta);
    void CarregaAudioTextoExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                    const QString& audio, bool corrigido, int indice, const QString& nome);
    void CarregaObjAudioMult(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E);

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
    int intAudiosOp = 0;                // answers of the exercise whose chosen option has a sound

    // Where the sounds go; null without a sound device.
    DORVMediaControl* media() const;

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
    // Rewrites a sound label's Tag and pointer.
    void escreveIcone(QWidget* rotulo, const QString& nome, int indice, const QString& audio, bool refaz);
    // The new sound label's click, pointer, double click and the canvas's hold of it.
    void ligaRotulo(FxLabel* rotulo, int n);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    frmExercicios& p;
    bool listaAtiva_ = false;    // a play list runs
    bool reiniciaLista_ = false; // a second press asks the running list to start again
};

} // namespace pel
