#pragma once
// The audio section player: plays one of a lesson's audio sections of a kind ("ST", "RT", "SG",
// "CL", "PR", "IE", "LC") through the shared media player, with a seek bar, a six-button play
// bar (previous, play, pause, stop, next, menu) and a top bar (minimise, exit). It steps to the
// previous or next section of the kind and goes on by itself with the next one when a section
// ends. "ST" sections are divided into frames: a strip of frame buttons follows the playing
// position, and a click on a frame jumps there. Leaving by the menu or exit button logs the
// section reached.
//
// The window's work is driven by two timers: a one-shot deferred load (1000 ms) and the 1 ms
// follow timer. Both yield inside their work; every step after a yield first checks that the
// window has not been left (strFormAtivo "FrmMenu").
#include "base/Timer.h"
#include "items/ControlArray.h"
#include "media/JanelaMidia.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace pel {

class App;
class ctlSlider;
class DORVMediaControl;
class FxLabel;
class FxImage;
class VDTTip;
namespace db {
class Recordset;
}

class frmSecoesAudio : public JanelaMidia {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("frmSecoesAudio"); }

    // Builds the window and runs its load; the deferred load follows 1000 ms later.
    frmSecoesAudio();
    ~frmSecoesAudio() override;

    // ---- Controls ----
    FxImage* fxImgFundo;
    FxImage* fxBarraMnz; // the top bar: its picture and hot spots
    std::array<FxImage*, 2> fxImgBtnBMnz{};
    FxImage* FrmBarraAudio;
    // The play bar's buttons and their enabled states.
    std::array<FxImage*, 6>& ImageButtonAudio = botoesBarra_;
    std::array<FxLabel*, 6>& ButtonBarraAudio = estadosBarra_;
    ctlSlider* SliderSecaoAudio;
    FxImage* fxImgUse;
    FxLabel* fxLblUse;
    FxLabel* fxLblAtv;
    FxLabel* fxlblTitulo;
    FxLabel* fxlblPicture;
    FxLabel* fxlblFundoQuadros;
    ControlArray<FxLabel> fxlblQuadro;
    ControlArray<FxImage> fxImgQuadro;
    std::array<QPixmap, 3> ImgLstQuadros;  // 1 normal, 2 highlighted
    VDTTip* HintBarraMnz;
    std::array<QPixmap, 3> BtnsBarMnzUp;  // 1 to 2
    std::array<QPixmap, 3> BtnsBarMnzDw;  // 1 to 2
    Timer tmrSlider;
    QLabel* lblVersaoBeta;

    // ---- Public state ----
    qint16 intCodQuadroAtual = 0; // the current frame of an "ST" section

    // The hint texts of the play bar (0 to 5) and of the top bar (0 to 1).
    std::array<QString, 6> vetHintsBarra;
    std::array<QString, 2> vetHintsBarraMnz;

    // ---- Procedures ----
    void CarregaAudio(bool pblnTocaAudio);
    void MudaQuadros();
    void MontaQuadros();
    void PosicionaQuadros();
    void AbreGruposSecao();
    void AbreGruposQuadro();
    void SelecionaQuadro();
    void VoltaPrimeiroQuadro();
    void MontaTituloSecao();
    void HabilitaBarra(bool valor) { habilitaBarra(valor); }
    void AtualizaBarra();

    // ---- Events ----
    void ImageButtonAudio_Click(int index);
    void ImageButtonAudio_MouseDown(int index, Qt::MouseButton button);
    void ImageButtonAudio_MouseUp(int index, Qt::MouseButton button);
    void FrmBarraAudio_MouseMove();
    void fxBarraMnz_MouseMove();
    void fxImgFundo_MouseMove();
    void fxImgBtnBMnz_Click(int index);
    void fxImgBtnBMnz_MouseDown(int index);
    void fxImgBtnBMnz_MouseUp(int index);
    void Quadro_Click(int n, bool pelaFigura);
    void HintBarra_Popup(QString& texto, int x, int y);
    void HintBarraMnz_Popup(QString& texto, int x, int y);
    void SliderSecaoAudio_SlidePress();
    void SliderSecaoAudio_SlideRelease();
    void SliderSecaoAudio_SlideChange();
    void tmrLoad_Timer();
    void tmrSlider_Timer();

    // ---- For the windows's tests ----
    bool pausado() const { return pausado_; }
    bool primeiroTick() const { return primeiroTick_; }
    bool variasLeituras() const { return variasLeituras_; }
    bool blnNavegacaoAtiva() const { return navegacaoAtiva_; }
    int ultimoBotao() const { return ultimoBotao_; }
    db::Recordset* listaSecoes() const { return rsLista_.get(); }
    db::Recordset* listaQuadros() const { return rsQuadros_.get(); }
    db::Recordset* listaGrupos() const { return rsGrupos_.get(); }
    DORVMediaControl* player() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool saiu() const;
    QString P() const;
    QString pastaSom() const;
    QString NomeAudioPadrao() const;
    void tocaAnuncio(const QString& arquivo);
    void passoQuadros(int estado);
    void proximaSituacao();
    void mudancaSecao();
    void moveRealceMenu(int passo);
    void registraAtividade();
    static bool somTocavel(DORVMediaControl& player);
    void semSom(const QString& arquivo);
    void liberaMenu();
    bool temAnterior();
    bool temProxima();
    void quadroFigura(int n, int figura);
    int valorSlider() const;
    void valorSlider(int valor);
    void maxSlider(int valor);
    QString textoLivro(int numero);

    std::unique_ptr<db::Recordset> rsLista_;   // the sections of the kind in the lesson
    std::unique_ptr<db::Recordset> rsQuadros_; // the frames of the current section
    std::unique_ptr<db::Recordset> rsGrupos_;  // the word groups of the section or the frame
    bool pausado_ = false;
    int ultimoBotao_ = -1;
    bool primeiroTick_ = true;
    bool variasLeituras_ = false;
    bool hover_ = false;
    bool navegacaoAtiva_ = false;
    bool emTick_ = false;
};

// Waits, yielding, while the window's Boolean members blnAudioStopped and blnAudioPaused are
// both False and fewer than `segundos` whole seconds of the time of day have passed. A window
// that goes away ends the wait.
void AguardaAudio(QObject* janela, qint32 segundos);

} // namespace pel
