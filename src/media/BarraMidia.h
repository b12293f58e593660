#pragma once
// What the media windows (word list, audio sections, videos) build alike: their pictures and
// captions, the six-button play bar (previous, play, pause, stop, next, menu) with its pictures and
// tips, the title bar's minimise and quit buttons, the step through their list and the steps whose
// failure they pass over.
#include "base/Error.h"
#include "base/Timer.h"
#include "widgets/FxControls.h"
#include "widgets/VDTTip.h"

#include <QCloseEvent>
#include <QDebug>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>

namespace pel {

class App;
class ctlSlider;
class DORVMediaControl;
namespace db {
class Recordset;
}

// A picture of a media window: shown at its own size on nothing, the pointer handled by the
// window.
FxImage* figuraMidia(QWidget* pai, const QString& nome);
void comoFiguraMidia(FxImage* figura);
// A caption of a media window: "&" rule, line breaks and word wrap, on nothing, in the window's
// 9-point font, the pointer handled by the window.
FxLabel* legendaMidia(QWidget* pai, const QString& nome);
void comoLegendaMidia(FxLabel* legenda);

// Runs a step whose failure the window passes over (a picture that cannot be loaded).
template <class F>
void ignoraErro(const char* janela, F&& passo)
{
    try {
        passo();
    } catch (const Error& e) {
        qInfo().noquote() << janela << e.number() << e.text();
    }
}

// The shared media player of the menu; without one (a machine without a sound device) the
// window's own, made in `proprio` on first use.
DORVMediaControl& playerDaJanela(App& app, QWidget* janela, QPointer<DORVMediaControl>& proprio);
// Whether a file given by its Windows path is there; a bad path or a drive not ready is not.
bool arquivoExiste(const QString& winPath);
// The tip over a bar of hot spots: above the pointer, near the button's left edge, with the text
// of the hot spot under the pointer. Nothing changes away from the hot spots or right of x 600.
void dicaSobreBarra(VDTTip* dica, FxImage* barra, const QString* textos, int quantos, QString& texto, int x, int y);

// Whether a list has a row after (or before) its current one; the list stays put.
bool temVizinha(db::Recordset* rs, bool seguinte);

// The play bar's buttons in their order, as their pictures are named.
inline constexpr int kBotoesBarraMidia = 6;
extern const std::array<QString, kBotoesBarraMidia> kNomesBotoesBarra;

// A button's pointer-over (_MM), pressed (_MC) and disabled (_DS) pictures from a base name.
void carregaFigurasBotao(const QString& base, QPixmap& up, QPixmap& down, QPixmap& desabilitado);
// The tips of the six buttons.
void carregaDicasBarra(App& app, std::array<QString, kBotoesBarraMidia>& dicas);

// A seek bar as the deferred load readies it: a thin black bar of `largura` twips from
// `esquerda` within it, the lever's picture, values from 1, at 0 and off until the sound plays.
void preparaSlider(ctlSlider* s, int esquerda, int largura, const QString& alavanca, const char* janela);

// The two timers of a media window: the deferred load (1000 ms) and the follow timer (1 ms), both
// off until the window starts them.
void preparaTimers(Timer& carga, Timer& acompanha);

// A tip's pop-up handled by the window, which sets the text and the offsets.
template <class Janela>
void ligaDica(Janela* janela, VDTTip* dica, void (Janela::*popup)(QString&, int, int))
{
    QObject::connect(
        dica, &VDTTip::Popup, janela,
        [janela, popup](const QString&, int, int, QString& texto, int x, int y) { (janela->*popup)(texto, x, y); },
        Qt::DirectConnection);
}

// The six buttons of a play bar: each a picture over its region of the bar, with its state kept
// in an invisible caption, its events passed to the window and the pointer's moves over it and off it
// to the bar.
template <class Janela>
void montaBotoesBarra(Janela* janela, QWidget* pai, const QString& nome, const QString& nomeEstado,
                      std::array<FxImage*, kBotoesBarraMidia>& botoes,
                      std::array<FxLabel*, kBotoesBarraMidia>& estados, FxImage* barra, VDTTip* dica,
                      void (Janela::*click)(int), void (Janela::*down)(int, Qt::MouseButton),
                      void (Janela::*up)(int, Qt::MouseButton))
{
    for (int i = 0; i < kBotoesBarraMidia; ++i) {
        FxImage* b = figuraMidia(pai, nome);
        b->setIndex(i);
        botoes[i] = b;
        estados[i] = legendaMidia(janela, nomeEstado);
        estados[i]->setIndex(i);
        estados[i]->hide();
        dica->attach(b);
        QObject::connect(b, &FxImage::Click, janela, [janela, click, i] { (janela->*click)(i); });
        QObject::connect(b, &FxImage::MouseDown, janela,
                         [janela, down, i](Qt::MouseButton bt, const QPoint&) { (janela->*down)(i, bt); });
        QObject::connect(b, &FxImage::MouseUp, janela,
                         [janela, up, i](Qt::MouseButton bt, const QPoint&) { (janela->*up)(i, bt); });
        relayPointer(b, barra);
    }
    // A click on a button's region of the bar while its picture is not up (the pointer came there
    // while a box held the window, or without a move the window saw) is the button's own.
    const auto regiao = [barra] {
        const int k = barra->HotSpotIndex();
        return k >= 0 && k < kBotoesBarraMidia ? k : -1;
    };
    QObject::connect(barra, &FxImage::MouseDown, janela, [janela, down, regiao](Qt::MouseButton bt, const QPoint&) {
        if (const int k = regiao(); k >= 0)
            (janela->*down)(k, bt);
    });
    QObject::connect(barra, &FxImage::MouseUp, janela, [janela, up, regiao](Qt::MouseButton bt, const QPoint&) {
        if (const int k = regiao(); k >= 0)
            (janela->*up)(k, bt);
    });
    QObject::connect(barra, &FxImage::Click, janela, [janela, click, regiao] {
        if (const int k = regiao(); k >= 0)
            (janela->*click)(k);
    });
}

// The title bar's two buttons (minimise, quit): pictures over its hot spots, hidden until the
// pointer comes over them.
void criaBotoesTitulo(QWidget* pai, std::array<FxImage*, 2>& botoes);
// Their tip, over the title picture and the buttons.
VDTTip* dicaTitulo(QWidget* janela, FxImage* titulo, const std::array<FxImage*, 2>& botoes);
// Their pointer-over and pressed pictures (1 minimise, 2 quit) and their tips.
void carregaFigurasTitulo(const QString& pasta, std::array<QPixmap, 3>& up, std::array<QPixmap, 3>& down);
void carregaDicasTitulo(App& app, std::array<QString, 2>& dicas);
// A title button shown with a picture, above the title.
void mostraBotaoTitulo(FxImage* botao, const QPixmap& figura);
// The title buttons gone, with the plain pointer.
void escondeBotoesTitulo(const std::array<FxImage*, 2>& botoes);

// The title buttons' events passed to the window, and the pointer's moves over them to the title.
template <class Janela>
void ligaBotoesTitulo(Janela* janela, const std::array<FxImage*, 2>& botoes, FxImage* titulo, void (Janela::*click)(int),
                      void (Janela::*down)(int), void (Janela::*up)(int))
{
    for (int i = 0; i < 2; ++i) {
        FxImage* b = botoes[i];
        QObject::connect(b, &FxImage::Click, janela, [janela, click, i] { (janela->*click)(i); });
        QObject::connect(b, &FxImage::MouseDown, janela,
                         [janela, down, i](Qt::MouseButton, const QPoint&) { (janela->*down)(i); });
        QObject::connect(b, &FxImage::MouseUp, janela,
                         [janela, up, i](Qt::MouseButton, const QPoint&) { (janela->*up)(i); });
        relayPointer(b, titulo);
    }
}

// The desktop's close of a media window without a control box (Alt+F4): the window goes back to
// the menu as its bar's menu button (5) does, never by a plain hide that would leave the program
// with no window on screen. While a box is up or the button is off it waits.
template <class Janela>
void fechaPeloMenu(Janela* janela, QCloseEvent* event)
{
    event->ignore();
    if (!janela->isVisible() || !janela->isEnabled() || !janela->botaoHabilitado(5))
        return;
    QMetaObject::invokeMethod(janela, [self = QPointer<Janela>(janela)] {
        if (self)
            self->ImageButtonAudio_Click(5);
    }, Qt::QueuedConnection);
}

} // namespace pel
