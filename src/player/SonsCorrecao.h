#pragma once
// The sound icons of the screen's corrected objects: the labels laid over answered objects that
// play their recording when clicked and offer the answer's redo on a double click, the item
// controls' own sound, and the sounds an exercise gets once it is corrected.
//
// Its sounds play through the player's sound (AudioExercicio); the redo and the messages it
// offers are the window's, which it works on.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QEvent;
class QWidget;

namespace pel {

class App;
class AudioExercicio;
class FxLabel;
class frmExercicios;

class SonsCorrecao : public QObject {
public:
    SonsCorrecao(frmExercicios& janela, AudioExercicio& audio);

    // ---- Sound icons ----
    void CarregaSomObjeto(const QString& nome, int indice, const QString& audio, bool refaz, bool corrigido);
    void AtualizaIconeSom(const QString& nome, int indice, const QString& audio, bool refaz);
    void fxlblSom_Click(int indice);
    void fxlblSom_MouseMove(int indice);
    // A double click offers to redo the answer under the label (in a "BM" question, every answer
    // of the screen that may be redone, after one question).
    void fxlblSom_DblClick(int indice);

    // ---- Sounds after a correction ----
    void CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E);
    int NumAudiosOP(int tela, int exercicio);
    void AudioTextoExercicio(int indice);
    void ColocaIconeDeSom(bool corrigido, qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                          qint16 R, int indice, const QString& nome, bool resposta);
    void CarregaAudioTextoExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                    const QString& audio, bool corrigido, int indice, const QString& nome);
    void CarregaObjAudioMult(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E);
    // An answered control kept but no longer listened to (the window's LimpaObjeto on the screen
    // shown), and the right or wrong sound of a judged answer.
    void LimpaObjetoMantido(const QString& nome, int indice);
    void TocaAudioCheck(bool pblnAcerto);

    int intContLblSom = 0; // the sound labels loaded on the screen (fxlblSom 1 to this)
    int intAudiosOp = 0;   // answers of the exercise whose chosen option has a sound

    // The statements of the icons' rules that do not hold now; empty when all hold.
    QStringList invariantesQuebradas() const;

private:
    App& app() const;
    bool& navegacao() const;
    // Rewrites a sound label's Tag and pointer.
    void escreveIcone(QWidget* rotulo, const QString& nome, int indice, const QString& audio, bool refaz);
    // The new sound label's click, pointer, double click and the canvas's hold of it.
    void ligaRotulo(FxLabel* rotulo, int n);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    frmExercicios& p;
    AudioExercicio& audio_;
};

} // namespace pel
