#pragma once
// What the three media windows (word list, audio sections, videos) hold alike: the six-button
// play bar (previous, play, pause, stop, next, menu), each button a picture over its region of a
// bar picture whose hot spots are the buttons, with its enabled state kept in an invisible
// caption; the bar's pictures and tip; the deferred load timer; and the shared media player the
// word list and the audio sections play through (the video window plays in a player of its own).
// Each window shows the bar's buttons and states under names of its own.
#include "base/Timer.h"
#include "media/BarraMidia.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace pel {

class App;
class DORVMediaControl;

class JanelaMidia : public QWidget {
    Q_OBJECT

public:
    ~JanelaMidia() override;

    // ---- The play bar ----
    VDTTip* HintBarra = nullptr;
    std::array<QPixmap, 8> UpButton;   // 1 to 6 pointer over; 7 the stop button's while paused
    std::array<QPixmap, 7> DownButton; // 1 to 6 pressed
    std::array<QPixmap, 7> DisabPic;   // 1 to 6 disabled
    Timer tmrLoad;

    bool botaoHabilitado(int index) const;

protected:
    // A window of its own, without the desktop's frame: it draws its own bar, whose menu button
    // leads back.
    JanelaMidia();

    // The bar's buttons over `barra` (whose hot spots are their regions), made in `pai`, with
    // the bar's tip; their events go to the window.
    template <class Janela>
    void montaBarra(Janela* janela, QWidget* pai, FxImage* barra, const QString& nome, const QString& nomeEstado,
                    void (Janela::*click)(int), void (Janela::*down)(int, Qt::MouseButton),
                    void (Janela::*up)(int, Qt::MouseButton))
    {
        barra_ = barra;
        HintBarra = new VDTTip(this);
        HintBarra->attach(barra);
        montaBotoesBarra(janela, pai, nome, nomeEstado, botoesBarra_, estadosBarra_, barra, HintBarra, click, down, up);
    }

    void habilita(int index, bool valor);
    void habilitaBarra(bool valor);
    // An enabled button at rest shows no picture of its own and lies under the bar, whose own
    // picture shows through; a disabled one shows its disabled picture above the bar.
    void pintaBotao(int index, int ponteiro);
    // The enabled buttons' pointer-over pictures go (the pause button keeps its pressed picture
    // while paused).
    void escondeBotoesBarra(bool pausado);
    // The pointer over the bar: the enabled button under it shows its pointer-over picture; over
    // a disabled button or off the buttons, the others' go. Whether it is over an enabled button.
    bool realcaBotaoBarra(bool pausado, int ponteiro);
    // A button's pressed and released pictures; while paused the pause button's are reversed.
    void pressionaBotao(int index, bool pausado);
    void soltaBotao(int index, bool pausado);
    // The buttons' pictures: previous, play, pause and stop's from `pastaBarra`, next and menu's
    // from `pastaBotoes`.
    void carregaFigurasBarra(const QString& pastaBarra, const QString& pastaBotoes);
    // The pause button: paused, the sound goes on with its follow timer; playing, it pauses and
    // play stays off.
    void alternaPausa(DORVMediaControl& player, bool& pausado, Timer& acompanha);

    // The menu's shared player; the window's own when the menu has none (a machine without a
    // sound device).
    DORVMediaControl& mc() const;
    // Plays the player's file and waits, yielding, until it has played, the window or the player
    // has gone, or `interrompido` says so, which also stops the sound.
    void tocaAteOFim(DORVMediaControl& player, const std::function<bool()>& interrompido = {});
    // Minimised, the window takes the program's title for the task bar; restored, it drops it and
    // is centred again.
    void Form_Resize();
    QString textoSistema(int numero);
    // Asks the student whether to quit the program. False when not (the window is enabled again)
    // or when the window went while the question was up.
    bool confirmaSaida();
    // Back to the menu: the menu is the active screen (what waits in the window sees it and
    // ends), shows, and the window unloads.
    void voltaAoMenu();

    App& app_;
    std::array<FxImage*, kBotoesBarraMidia> botoesBarra_{};
    std::array<FxLabel*, kBotoesBarraMidia> estadosBarra_{};

private:
    FxImage* barra_ = nullptr;
    mutable QPointer<DORVMediaControl> proprio_;
};

} // namespace pel
