/*
 * Plays the menu's list of videos one after another, with the current row of rsVideo deciding
 * which one is loaded. The constructor builds the controls and loads the first video, then a timer
 * that fires once readies the bar and starts playback. From there a follow timer copies the
 * player's position to the seek bar and moves to the next row when a video ends. Button clicks and
 * timer ticks share a count of commands under way, so a request to leave waits until that count is
 * back at zero.
 */
#include "media/frmVideos.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSlider.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/WindowUtilities.h"
#include "database/Database.h"
#include "media/BarraMidia.h"
#include "media/MenuMidias.h"
#include "core/RegistroAtividade.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>

namespace pel {

namespace {

// The seek bar's colour while it is disabled; the follow timer sets it back to 0 when it enables
// the bar.
constexpr quint32 kCinza = 0x808080;
// Twips, indexed by button. The gap after button 3 holds the seek bar: 2250 + 765 = 3015, the bar
// runs from 3030 to 4580, and button 4 starts at 4590. A change here must keep to the background's
// hot spots.
constexpr std::array<int, 6> kEsquerdaBotao = {345, 765, 1485, 2250, 4590, 5010};
constexpr std::array<int, 6> kLarguraBotao = {420, 780, 855, 765, 435, 435};
constexpr int kTopoBarra = 5100;
constexpr int kAlturaBarra = 465;

template <class F>
void ignoraErro(F&& passo)
{
    // The pel:: is needed: the bare name would find this one-argument template first.
    pel::ignoraErro("frmVideos:", passo);
}

} // namespace

frmVideos::frmVideos()
{
    setObjectName(formName());
    resize(twipsToPixels(QSize(5790, 6255)));

    fxImgFundo = figuraMidia(this, QStringLiteral("fxImgFundo"));
    fxImgFundo->setBackColor(0x00483830);
    fxImgFundo->setTRANSPARENT(false);
    fxImgFundo->Move(0, 0, 5790, 6255);

    MediaControl = new DORVMediaControl(fxImgFundo);
    MediaControl->setObjectName(QStringLiteral("MediaControl"));
    MediaControl->setGeometry(twipsToPixels(QRect(255, 1380, 5280, 3600)));
    MediaControl->hide();

    fxlblTitulo = legendaMidia(fxImgFundo, QStringLiteral("fxlblTitulo"));
    fxlblTitulo->Move(270, 600, 5265, 735);
    fxlblTitulo->setAlignment(Qt::AlignCenter);
    fxlblTitulo->setForeColor(0xFFFFFF);
    fxlblTitulo->setFontSize(11);
    fxlblTitulo->setFontBold(true);
    fxlblTitulo->hide();

    // The bar is drawn on the background, whose hot spots are its buttons.
    montaBarra(this, fxImgFundo, fxImgFundo, QStringLiteral("ImageButtonVideo"), QStringLiteral("ButtonBarraVideo"),
               &frmVideos::ImageButtonVideo_Click, &frmVideos::ImageButtonVideo_MouseDown,
               &frmVideos::ImageButtonVideo_MouseUp);
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        ImageButtonVideo[i]->Move(kEsquerdaBotao[i], kTopoBarra, kLarguraBotao[i], kAlturaBarra);
    SliderVideo = new ctlSlider(fxImgFundo);
    SliderVideo->setObjectName(QStringLiteral("SliderVideo"));
    SliderVideo->Move(3030, kTopoBarra, 1550, kAlturaBarra);
    SliderVideo->hide();

    auto* lblVersaoBeta = new QLabel(this);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    lblVersaoBeta->hide();

    preparaTimers(tmrLoad, tmrSlider);

    connect(&tmrLoad, &Timer::tick, this, &frmVideos::tmrLoad_Timer);
    connect(&tmrSlider, &Timer::tick, this, &frmVideos::tmrSlider_Timer);
    connect(fxImgFundo, &FxImage::MouseMove, this, [this] { fxImgFundo_MouseMove(); });
    ligaDica(this, HintBarra, &frmVideos::HintBarra_Popup);
    connect(SliderVideo, &ctlSlider::SlidePress, this, [this] { SliderVideo_SlidePress(); });
    connect(SliderVideo, &ctlSlider::SlideChange, this, [this] { SliderVideo_SlideChange(); });

    try {
        // Runs after the signals are connected. An Error is only logged, so construction still
        // completes, but if it comes before tmrLoad is enabled the deferred start does not happen.
        Form_Load();
    } catch (const Error& e) {
        qWarning().noquote() << "frmVideos: load:" << e.number() << e.text();
    }
}

frmVideos::~frmVideos()
{
    tmrSlider.setEnabled(false);
}

QString frmVideos::V() const
{
    return app_.geral.PathTlaVid;
}

void frmVideos::valorSlider(int valor)
{
    ignoraErro([&] { SliderVideo->setValue(valor); });
}

bool frmVideos::temAnterior()
{
    return temVizinha(app_.menu.rsVideo.get(), false);
}

bool frmVideos::temProxima()
{
    return temVizinha(app_.menu.rsVideo.get(), true);
}

// Moves the highlight of the menu's third column by one item, never above item 1.
void frmVideos::moveRealceMenu(int passo)
{
    ModMenu& m = app_.menu;
    const int atual = m.strPosicao03Clicada.toInt();
    const int novo = std::max(1, atual + passo);
    MenuMidias* menu = menuMidias(app_);
    // The old item is put back before the new one is lit, so at the top, where both are item 1, it
    // ends up lit. The position is stored as two digits: "09" plus one gives "10", and "01" minus
    // one stays "01".
    if (menu)
        menu->FormataItem(3, atual, false);
    m.strPosicao03Clicada = QStringLiteral("%1").arg(novo, 2, 10, QLatin1Char('0'));
    if (menu)
        menu->FormataItem(3, novo, true);
}

// ---- Load ----

void frmVideos::Form_Load()
{
    CentralizaForm(this, 0);
    app_.geral.strFormAtivo = formName();
    fxImgFundo->setPictureFile(V() + QStringLiteral("IMG_FDO\\TLA_VID.JPG"));
    fxImgFundo->setHotSpotFile(V() + QStringLiteral("IMG_FDO\\TLA_VID.HSP"));

    CarregaVideoAtual();

    carregaDicasBarra(app_, vetHintsBarra);
    carregaFigurasBarra(V() + QStringLiteral("Bot_Bar\\"), V() + QStringLiteral("Bot_Bar\\"));
    for (FxImage* b : ImageButtonVideo)
        b->raise();

    // The bar is first painted fully disabled, and ImageButtonVideo_Click ignores disabled
    // buttons, so clicks have no effect until tmrLoad fires.
    HabilitaBarraVideo(false);
    AtualizaBarraVideo();

    tmrLoad.setEnabled(true);
    MostraVersaoBeta(this);
    if (MenuMidias* menu = menuMidias(app_))
        menu->IniciaLimpezaVideos();
}

// Loads the list's current row without playing it; starting is up to the caller. The old video is
// hidden and its engine ended before the row is tested, so an empty list leaves no earlier video
// running.
void frmVideos::CarregaVideoAtual()
{
    db::Recordset* rs = app_.menu.rsVideo.get();
    MediaControl->hide();
    MediaControl->TerminateEngine();
    if (!rs || rs->Eof() || rs->Bof())
        return;
    const QString arquivo = app_.geral.PathVideoLivro + rs->text(QStringLiteral("ArqVideo"));
    MediaControl->setFilename(arquivo);
    // Kept for the title and for the callers' test on whether the menu's highlight moves too.
    tipo_ = rs->text(QStringLiteral("Tipo"));
    try {
        SliderVideo->setMaxValue(MediaControl->MediaLength());
    } catch (const Error&) {
        // Every video of the list is expected to load: a missing one only leaves its length unknown.
        qWarning().noquote() << "frmVideos: the video" << arquivo << "cannot be played";
    }
}

void frmVideos::tmrLoad_Timer()
{
    try {
        HabilitaBarraVideo(true);
        // Switched off before the steps that may fail, so the start is not tried again on a later
        // tick.
        tmrLoad.setEnabled(false);

        ctlSlider* s = SliderVideo;
        s->setWidth(1550);
        s->setLeft(3030);
        preparaSlider(s, 200, 1150, V() + QStringLiteral("BOT_BAR\\Sld_Pon.JPG"), "frmVideos:");

        // Everything was enabled above; now previous and next are cut down to what the list
        // offers. This must precede MontaTituloVideo, which reads both buttons.
        habilita(0, temAnterior());
        habilita(4, temProxima());
        habilita(5, true);

        MontaTituloVideo();
        ignoraErro([&] { s->setMaxValue(MediaControl->MediaLength()); });
        ignoraErro([&] { s->setPicture(V() + QStringLiteral("BOT_BAR\\Sld_Fdo.JPG")); });
        s->show();
        habilita(1, false);
        AtualizaBarraVideo();

        MediaControl->MediaPlay();
        // Set only once MediaPlay has returned, so a failed start leaves the window marked as not
        // playing.
        tocando_ = true;
        MediaControl->show();
        tmrSlider.setEnabled(true);
    } catch (const Error& e) {
        qWarning().noquote() << "frmVideos: deferred start:" << e.number() << e.text();
    }
}

void frmVideos::MontaTituloVideo()
{
    db::Recordset* rs = app_.menu.rsVideo.get();
    if (!rs || rs->Eof() || rs->Bof())
        return;
    QString titulo;
    // An enabled previous or next button means the list has several videos, so the number is
    // shown: code 3 gives "Video 3". A lone video is called by its kind instead.
    if (botaoHabilitado(0) || botaoHabilitado(4))
        titulo = QStringLiteral("Video ") + rs->text(QStringLiteral("CodVideo"));
    else
        titulo = tipo_ == u"VT" ? QStringLiteral("Trailer") : QStringLiteral("Video");
    const QString nome = rs->text(QStringLiteral("Titulo"));
    if (!nome.trimmed().isEmpty())
        titulo += QLatin1Char('\r') + nome;
    fxlblTitulo->setCaption(titulo);
    if (!titulo.trimmed().isEmpty())
        fxlblTitulo->show();
}

// ---- Follow timer ----

void frmVideos::tmrSlider_Timer()
{
    // Steps below can let events run, and a tick arriving then must not start a second pass.
    if (emTick_)
        return;
    emTick_ = true;
    const QPointer<frmVideos> self(this);
    // The tick counts as a command, so a menu click during it is put off until fimComando at the
    // end.
    ++comandos_;
    try {
        // The body is a lambda so that each of its early returns still reaches the clean-up after
        // it.
        [&] {
            valorSlider(MediaControl->MediaPosition());
            const int estado = MediaControl->MediaState();
            if (estado != 2) {
                // State 2 counts as playing and 0 as stopped or played out. In another state, such
                // as a pause, following ends until a command or the seek bar enables the timer
                // again.
                if (estado != 0) {
                    tmrSlider.setEnabled(false);
                    return;
                }
                // No next video: the bar is reset and the stop command is run as if pressed,
                // unless stop was itself the last command.
                if (!botaoHabilitado(4)) {
                    SliderVideo->setEnabledFlag(false);
                    SliderVideo->setBarColor(kCinza);
                    valorSlider(0);
                    if (ultimoBotao_ != 3) {
                        ImageButtonVideo_Click(3);
                        if (!self)
                            return;
                        // The stop run from here recorded itself as button 3; it is cleared so
                        // that it does not pass for the user's own.
                        ultimoBotao_ = 0;
                    }
                    tmrSlider.setEnabled(false);
                    return;
                }
                // A stop pressed by the user also gives state 0, but it must not lead on to the
                // next video.
                if (ultimoBotao_ == 3) {
                    ultimoBotao_ = 0;
                    valorSlider(MediaControl->MediaPosition());
                    tmrSlider.setEnabled(false);
                    return;
                }
            }
            SliderVideo->setEnabledFlag(true);
            SliderVideo->setBarColor(0);
            // The position runs ahead of what the speaker has played: the video has ended once
            // the player says it has played out, not when the bar reaches its end.
            if (SliderVideo->Value() < MediaControl->MediaLength() || estado == 2)
                return;
            // The video has ended: the next one of the list.
            db::Recordset* rs = app_.menu.rsVideo.get();
            rs->MoveNext();
            if (rs->Eof()) {
                // Back onto the last video, so that the list keeps a current row.
                rs->MovePrevious();
                return;
            }
            habilita(0, true);
            // Worked out after the move and before MontaTituloVideo, which depends on it.
            habilita(4, temProxima());
            MontaTituloVideo();
            CarregaVideoAtual();
            if (tipo_ == u"VL")
                moveRealceMenu(+1);
            if (tocando_) {
                // Enabled first, because a click on a disabled button is ignored. This nested
                // command takes the count from 1 to 2 and back, so a waiting menu request still
                // holds until the tick ends.
                habilita(1, true);
                ImageButtonVideo_Click(1);
            }
        }();
    } catch (const Error& e) {
        qWarning().noquote() << "frmVideos: follow timer:" << e.number() << e.text();
        // Without this a lasting failure would be logged again at every tick.
        if (self)
            tmrSlider.setEnabled(false);
    }
    if (self)
        emTick_ = false;
    fimComando(self);
}

// ---- Commands ----

void frmVideos::ImageButtonVideo_Click(int index)
{
    if (!botaoHabilitado(index))
        return;
    if (index == 5 && comandos_ > 0) {
        // The window goes once the command under way is done, never from under it.
        menuPedido_ = true;
        return;
    }
    const QPointer<frmVideos> self(this);
    ++comandos_;
    executaComando(index);
    fimComando(self);
}

void frmVideos::fimComando(const QPointer<frmVideos>& self)
{
    // The command just run may have removed the window, so no member is touched before this test.
    if (!self)
        return;
    // Only the outermost command brings the count to 0. A menu click during a tick finds the count
    // at 1 and is noted; when the tick ends the count is 0 and the click is repeated, now passing
    // the test in ImageButtonVideo_Click.
    if (--comandos_ == 0 && menuPedido_) {
        menuPedido_ = false;
        ImageButtonVideo_Click(5);
    }
}

void frmVideos::executaComando(int index)
{
    // Recorded before the command runs; the follow timer uses it to tell a pressed stop from a
    // video that ended.
    ultimoBotao_ = index;
    db::Recordset* rs = app_.menu.rsVideo.get();
    try {
        switch (index) {
        case 0:
        case 4: {
            pausado_ = false;
            tmrSlider.setEnabled(false);
            const int estado = MediaControl->MediaState();
            // A video in state 1 or 2 is stopped but tocando_ is kept, so the new one starts by
            // itself. From any other state the new one is only loaded.
            if (estado == 2 || estado == 1)
                MediaControl->MediaStop();
            else
                tocando_ = false;
            if (index == 0) {
                rs->MovePrevious();
                habilita(0, temAnterior());
                // Having just moved back, there must be a next one; no look at the list is needed.
                // The branch below does the same for previous.
                habilita(4, true);
            } else {
                habilita(0, true);
                rs->MoveNext();
                habilita(4, temProxima());
            }
            MontaTituloVideo();
            CarregaVideoAtual();
            // tipo_ already belongs to the new video here, as CarregaVideoAtual has just read it.
            if (tipo_ == u"VL")
                moveRealceMenu(index == 0 ? -1 : +1);
            AtualizaBarraVideo();
            if (tocando_) {
                habilita(1, true);
                ImageButtonVideo_Click(1);
            }
            return;
        }
        case 1:
            habilita(1, false);
            habilita(2, true);
            habilita(3, true);
            AtualizaBarraVideo();
            MediaControl->show();
            MediaControl->MediaPlay();
            tocando_ = true;
            tmrSlider.setEnabled(true);
            return;
        case 2:
            alternaPausa(*MediaControl, pausado_, tmrSlider);
            AtualizaBarraVideo();
            return;
        case 3:
            pausado_ = false;
            tocando_ = false;
            tmrSlider.setEnabled(false);
            valorSlider(0);
            habilita(1, true);
            habilita(2, false);
            habilita(3, false);
            AtualizaBarraVideo();
            SliderVideo->setEnabledFlag(false);
            SliderVideo->setBarColor(kCinza);
            MediaControl->MediaStop();
            MediaControl->hide();
            MediaControl->TerminateEngine();
            // The engine has been ended, so the file is named again to leave play something to
            // start from.
            if (rs && !rs->Eof() && !rs->Bof())
                MediaControl->setFilename(app_.geral.PathVideoLivro + rs->text(QStringLiteral("ArqVideo")));
            return;
        case 5: {
            MediaControl->MediaStop();
            pausado_ = false;
            // Logs the row the list has reached, which need not be the video the window was opened
            // on.
            if (rs && !rs->Eof() && !rs->Bof()) {
                QString nome;
                RegistraAtividade(app_, qint16(rs->intValue(QStringLiteral("CodLicao"))),
                                  rs->text(QStringLiteral("Tipo")), qint16(rs->intValue(QStringLiteral("CodVideo"))),
                                  QString(), nome, 0, 0, app_.menu.intUltimoVideo, 0);
            }
            app_.geral.strFormAtivo = QStringLiteral("frmMenu");
            // The menu window is enabled again before this one goes, so that it can take input
            // once this one is gone.
            if (QWidget* menu = janelaMenu(app_))
                menu->setEnabled(true);
            Form_Unload();
            app_.forms.unload(formName());
            return;
        }
        }
    } catch (const Error& e) {
        qWarning().noquote() << "frmVideos: command" << index << e.number() << e.text();
    }
}

// ---- Seek bar ----

void frmVideos::SliderVideo_SlidePress()
{
    // pausado_ is left alone, so SliderVideo_SlideChange can tell this pause from the user's own
    // and resumes only if the user had not paused.
    MediaControl->MediaPause();
}

void frmVideos::SliderVideo_SlideChange()
{
    MediaControl->setMediaPosition(SliderVideo->Value());
    if (!pausado_)
        MediaControl->MediaPlay();
    // A tick during the drag may have found the player paused and switched the timer off.
    tmrSlider.setEnabled(true);
}

// ---- Unload ----

void frmVideos::closeEvent(QCloseEvent* event)
{
    // The window has no control box: it is left by its menu button only.
    event->ignore();
}

void frmVideos::Form_Unload()
{
    // Makes a second call harmless, so the engine is ended and the menu's clean-up started once.
    if (descarregado_)
        return;
    descarregado_ = true;
    // The timers stop before the engine ends, so no later tick asks it for a position.
    tmrLoad.setEnabled(false);
    tmrSlider.setEnabled(false);
    MediaControl->TerminateEngine();
    if (MenuMidias* menu = menuMidias(app_))
        menu->IniciaLimpezaVideos();
}

} // namespace pel
