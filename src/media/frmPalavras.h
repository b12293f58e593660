#pragma once
// The word list player: one screen of a lesson's word section, its word boxes laid over a
// picture, each word with its own recording. Opening a screen plays its introductory sound, then
// speaks the words in their sequence, painting the word being spoken in the section's "playing"
// colours. The student clicks a word to hear it alone, pauses and resumes, stops, replays the
// screen, steps to the previous or next screen, goes back to the menu, minimises or quits.
// Words of a vocabulary list ("VF") show their explanation while the pointer rests on them.
//
// Every sound goes through the shared media player; the waits poll it while yielding, so the
// buttons and word clicks run nested inside a wait. The flags below, the active-window name and
// the screen shown keep a nested handler and the wait it interrupts consistent.
#include "base/Timer.h"
#include "media/JanelaMidia.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <memory>

class QLabel;

namespace pel {

class App;
class CtlFtHint;
class CtlFtHintRtf;
class DORVMediaControl;
class FxImage;
class FxLabel;
class RichLabel;
class VDTTip;
namespace db {
class Recordset;
}

class frmPalavras : public JanelaMidia {
    Q_OBJECT
    // Read by AguardaAudio: a stop or a pause ends the gap between two words.
    Q_PROPERTY(bool blnAudioStopped MEMBER blnAudioStopped)
    Q_PROPERTY(bool blnAudioPaused MEMBER blnAudioPaused)
    Q_PROPERTY(bool blnPlayAll MEMBER blnPlayAll)

public:
    static QString formName() { return QStringLiteral("frmPalavras"); }

    // Builds the window and runs its load; the first screen is built and played on the next turn
    // of the event loop.
    frmPalavras();
    ~frmPalavras() override;

    // ---- Controls ----
    FxImage* fxImgTlaPal;  // the title picture: minimise and quit hot spots
    std::array<FxImage*, 2> fxImgBtnBMnz{};
    FxImage* FrmBarraAudio;
    // The play bar's buttons and their enabled states.
    std::array<FxImage*, 6>& ImageButtonAudio = botoesBarra_;
    std::array<FxLabel*, 6>& ButtonBarraAudio = estadosBarra_;
    FxImage* fxImgFundo;
    FxImage* fxImgUse;
    FxLabel* fxLblUse;
    VDTTip* HintBarraMnz;
    std::array<QPixmap, 3> UpBtnsBarMnz;   // 1 to 2
    std::array<QPixmap, 3> DownBtnsBarMnz; // 1 to 2
    QLabel* lblVersaoBeta;
    // The word boxes of the screen shown, their sound icons and explanation hints, by index.
    std::map<int, RichLabel*> Palavra;
    std::map<int, FxLabel*> fxlblSom;
    std::map<int, CtlFtHint*> CtlFtHint1;
    std::map<int, CtlFtHintRtf*> CtlFtHintRtf1;

    // ---- Public state ----
    bool blnAudioStopped = false; // the student stopped, or one word is played alone
    bool blnAudioPaused = false;
    bool blnPlayAll = false;      // the whole screen is being played
    std::array<QString, 6> vetHintBarra;
    std::array<QString, 2> vetHintTitulo;

    // ---- Procedures ----
    // Paints a word box "Normal" or "Execução" (playing) in the word section's colours.
    void FormatarPalavra(qint16 pintIndice, const QString& pstrEstilo);
    // Enables previous and next by whether words lie before or after the screen shown.
    void VerificaSequencia();

    // ---- Events ----
    void ImageButtonAudio_Click(int index);
    void ImageButtonAudio_MouseDown(int index, Qt::MouseButton button);
    void ImageButtonAudio_MouseUp(int index, Qt::MouseButton button);
    void FrmBarraAudio_MouseMove();
    void fxImgTlaPal_MouseMove();
    void fxImgFundo_MouseMove();
    void fxImgBtnBMnz_Click(int index);
    void fxImgBtnBMnz_MouseDown(int index);
    void fxImgBtnBMnz_MouseUp(int index);
    // A click on a word's sound icon or a press on its box: the word alone.
    void Palavra_Click(int index);
    void HintBarra_Popup(QString& texto, int x, int y);
    void HintBarraMnz_Popup(QString& texto, int x, int y);
    void tmrLoad_Timer();

    // ---- For the window's tests ----
    int palavraTocada() const { return intPalavraTocada_; }
    QString arquivoPalavra() const { return strArquivoPalavra_; }
    DORVMediaControl* player() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cores {
        quint32 letraNormal = 0, fundoNormal = 0xFFFFFF, letraExecucao = 0, fundoExecucao = 0xFFFFFF;
    };

    void Form_Load();
    void CarregaTelaPalavras();
    void MontaPalavras(int indice, int tela);
    void PosicionaPalavra(const QString& nome, int indice, int tela);
    void TocaTodasPalavras();
    void TocaPalavra(int pintIndice);
    void AtualizaBotoesPalavras();

    bool ativa() const;
    void descarregaPalavras();
    void abreTelaAtual();
    // The list could not show its first screen: the window goes and the menu is given back.
    void devolveMenu();
    void icones(bool habilitados);
    void trocaTela(bool seguinte);
    int telaAtual() const;

    std::unique_ptr<db::Recordset> rsPalavrasTela_; // the words of the screen shown, in order
    std::unique_ptr<db::Recordset> objetos_;
    std::unique_ptr<db::Recordset> formatacao_;
    Cores cores_;
    int intPrimeiraPalavra_ = 0;
    int intUltimaPalavra_ = 0;
    int intPalavraTocada_ = 0;
    QString strArquivoPalavra_;
    bool blnRetomando_ = false;
    bool blnPrimeiraPalavra_ = true;
    bool blnDestaque_ = false;
    // Counts the plays of the screen: a play started from within another's wait (a resume, the
    // next screen, play again) takes the screen over, and the interrupted one then ends quietly.
    int execucoes_ = 0;
    QString strPathTela_;
};

} // namespace pel
