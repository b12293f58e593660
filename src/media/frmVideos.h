#pragma once
// The video window: plays the videos of the menu's list (a lesson's videos, or the book's
// trailers) in a media player control of its own, with a seek bar and a six-button bar
// (previous, play, pause, stop, next, menu) drawn on the window's background, whose hot spots
// are the buttons. At the end of a video it goes on with the next one of the list. Shown modal;
// leaving by the menu button logs the video reached.
//
// The list is the menu's rsVideo, positioned on the video chosen; the window moves it.
#include "base/Timer.h"
#include "media/JanelaMidia.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

namespace pel {

class App;
class ctlSlider;
class DORVMediaControl;
class FxLabel;
class FxImage;
class VDTTip;

class frmVideos : public JanelaMidia {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("frmVideos"); }

    // Builds the window and runs its load; the deferred start follows 1000 ms later.
    frmVideos();
    ~frmVideos() override;

    // ---- Controls ----
    FxImage* fxImgFundo;
    DORVMediaControl* MediaControl;
    FxLabel* fxlblTitulo;
    // The play bar's buttons and their enabled states.
    std::array<FxImage*, 6>& ImageButtonVideo = botoesBarra_;
    std::array<FxLabel*, 6>& ButtonBarraVideo = estadosBarra_;
    ctlSlider* SliderVideo;
    Timer tmrSlider;

    std::array<QString, 6> vetHintsBarra;

    // ---- Procedures ----
    void CarregaVideoAtual();
    void MontaTituloVideo();
    void HabilitaBarraVideo(bool valor) { habilitaBarra(valor); }
    void AtualizaBarraVideo();
    void TiraMouseMove();

    // ---- Events ----
    void ImageButtonVideo_Click(int index);
    void ImageButtonVideo_MouseDown(int index, Qt::MouseButton button);
    void ImageButtonVideo_MouseUp(int index, Qt::MouseButton button);
    void fxImgFundo_MouseMove();
    void HintBarra_Popup(QString& texto, int x, int y);
    void SliderVideo_SlidePress();
    void SliderVideo_SlideChange();
    void tmrLoad_Timer();
    void tmrSlider_Timer();

    // ---- For the window's tests ----
    bool pausado() const { return pausado_; }
    bool tocando() const { return tocando_; }
    int ultimoBotao() const { return ultimoBotao_; }
    int ultimaRegiao() const { return ultimaRegiao_; }
    QString tipo() const { return tipo_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    bool temAnterior();
    bool temProxima();
    void moveRealceMenu(int passo);
    void valorSlider(int valor);
    void executaComando(int index);
    void fimComando(const QPointer<frmVideos>& self);
    QString V() const;

    QString tipo_;
    bool pausado_ = false;
    bool tocando_ = false;
    int ultimoBotao_ = 0;
    int ultimaRegiao_ = -1;
    bool emTick_ = false;
    bool descarregado_ = false;
    // The commands under way (one loading a video yields to other input) and the menu button
    // pressed meanwhile, which waits for them.
    int comandos_ = 0;
    bool menuPedido_ = false;
};

} // namespace pel
