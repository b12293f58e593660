/*
 * Plays the sounds of a lesson's audio sections, with a play bar, a seek bar and, for type "ST", a
 * strip of frames that follows the sound. The constructor runs Form_Load, which arms tmrLoad; its
 * tick opens rsLista_ and calls CarregaAudio, and tmrSlider then follows the player and steps to
 * the next row when a sound ends. Buttons and ticks share that list's current row, ultimoBotao_,
 * pausado_ and navegacaoAtiva_. Much of the work yields to the event loop, so after a yield the
 * code tests a QPointer to the window, and often saiu(), before going on.
 */
#include "media/frmSecoesAudio.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSlider.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModMsg.h"
#include "core/PlainBox.h"
#include "core/WindowUtilities.h"
#include "database/Database.h"
#include "media/BarraMidia.h"
#include "media/MenuMidias.h"
#include "core/RegistroAtividade.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "widgets/PictureFile.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QTime>
#include <QWindowStateChangeEvent>

namespace pel {

namespace {

// The value of strFormAtivo that saiu() and tocaAnuncio take as the sign that the menu is the
// active screen.
const QString kFrmMenu = QStringLiteral("FrmMenu");
// Colour of the seek bar while it is disabled; the follow timer sets it to 0 when it enables the
// bar.
constexpr quint32 kCinza = 0x808080;
// The seek bar runs this far ahead of the player.
constexpr int kAvanco = 82;

// Places of the play bar's buttons, in twips.
constexpr std::array<int, 6> kEsquerdaBotao = {3585, 4245, 4920, 5685, 7995, 8625};
constexpr std::array<int, 6> kLarguraBotao = {585, 750, 840, 750, 585, 585};
// With a height of 585 the bar ends at 8965, inside the 9000 of the background.
constexpr int kTopoBarra = 8380;

// Runs a step whose failure the window passes over (a picture that cannot be loaded).
template <class F>
void ignoraErro(F&& passo)
{
    pel::ignoraErro("frmSecoesAudio:", passo);
}


} // namespace

frmSecoesAudio::frmSecoesAudio()
    : fxlblQuadro(QStringLiteral("fxlblQuadro"), this), fxImgQuadro(QStringLiteral("fxImgQuadro"), this)
{
    // The title picture holds the window's own minimise and quit buttons.
    setObjectName(formName());
    setMouseTracking(true);

    fxImgFundo = figuraMidia(this, QStringLiteral("fxImgFundo"));
    fxImgFundo->setStretch(true);
    fxImgFundo->setBackColor(0x00EEE4DD);
    fxImgFundo->setTRANSPARENT(false);
    fxImgFundo->Move(0, 0, 12000, 9000);

    fxImgUse = figuraMidia(this, QStringLiteral("fxImgUse"));
    fxImgUse->Move(1800, 420, 8370, 525);
    fxLblUse = legendaMidia(this, QStringLiteral("fxLblUse"));
    fxLblUse->Move(2730, 570, 6525, 255);
    fxLblAtv = legendaMidia(this, QStringLiteral("fxLblAtv"));
    fxLblAtv->Move(3900, 120, 4185, 235);
    fxLblAtv->setAlignment(Qt::AlignCenter);
    fxLblAtv->setFontSize(9);
    fxLblAtv->setFontBold(true);
    fxLblAtv->hide();
    fxlblTitulo = legendaMidia(this, QStringLiteral("fxlblTitulo"));
    fxlblTitulo->Move(1350, 2730, 9285, 1305);
    fxlblTitulo->setAlignment(Qt::AlignCenter);
    fxlblTitulo->setFontSize(20);
    fxlblTitulo->setFontBold(true);
    fxlblTitulo->hide();

    // The frame strip.
    fxlblFundoQuadros = legendaMidia(this, QStringLiteral("fxlblFundoQuadros"));
    fxlblFundoQuadros->setTRANSPARENT(false);
    fxlblFundoQuadros->hide();
    fxlblPicture = legendaMidia(this, QStringLiteral("fxlblPicture"));
    fxlblPicture->Move(3960, 5160, 4185, 555);
    fxlblPicture->setAlignment(Qt::AlignCenter);
    fxlblPicture->hide();
    comoFiguraMidia(fxImgQuadro[0]);
    comoLegendaMidia(fxlblQuadro[0]);
    fxImgQuadro[0]->Move(0, 5900, 1440, 960);
    // The caption sits 60 twips inside its frame on each side: 1440 - 120 = 1320 wide and 960 -
    // 120 = 840 high. Form_Load applies the same margin to the real picture's size.
    fxlblQuadro[0]->Move(60, 5960, 1320, 840);
    fxlblQuadro[0]->setAlignment(Qt::AlignCenter);
    fxlblQuadro[0]->setFontSize(9);
    fxlblQuadro[0]->setFontBold(true);

    // The top bar.
    fxBarraMnz = figuraMidia(this, QStringLiteral("fxBarraMnz"));
    fxBarraMnz->Move(0, 0, 12000, 465);
    criaBotoesTitulo(this, fxImgBtnBMnz);

    // The play bar.
    FrmBarraAudio = figuraMidia(this, QStringLiteral("FrmBarraAudio"));
    FrmBarraAudio->Move(0, kTopoBarra, 12000, 585);
    montaBarra(this, this, FrmBarraAudio, QStringLiteral("ImageButtonAudio"), QStringLiteral("ButtonBarraAudio"),
               &frmSecoesAudio::ImageButtonAudio_Click, &frmSecoesAudio::ImageButtonAudio_MouseDown,
               &frmSecoesAudio::ImageButtonAudio_MouseUp);
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        ImageButtonAudio[i]->Move(kEsquerdaBotao[i], kTopoBarra, kLarguraBotao[i], 585);
    // The lesson and section line lies on the top bar.
    fxLblAtv->setForeColor(0xFFFFFF);
    // The label was created before the top bar, and Qt stacks later siblings above earlier ones,
    // so without this the bar would cover it.
    fxLblAtv->raise();
    SliderSecaoAudio = new ctlSlider(this);
    SliderSecaoAudio->setObjectName(QStringLiteral("SliderSecaoAudio"));
    // Stays hidden until tmrLoad_Timer has placed it and given it its pictures.
    SliderSecaoAudio->hide();

    HintBarraMnz = dicaTitulo(this, fxBarraMnz, fxImgBtnBMnz);

    lblVersaoBeta = new QLabel(this);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    lblVersaoBeta->hide();

    preparaTimers(tmrLoad, tmrSlider);

    // Events.
    connect(&tmrLoad, &Timer::tick, this, &frmSecoesAudio::tmrLoad_Timer);
    connect(&tmrSlider, &Timer::tick, this, &frmSecoesAudio::tmrSlider_Timer);
    connect(fxImgFundo, &FxImage::MouseMove, this, [this] { fxImgFundo_MouseMove(); });
    connect(FrmBarraAudio, &FxImage::MouseMove, this, [this] { FrmBarraAudio_MouseMove(); });
    connect(fxBarraMnz, &FxImage::MouseMove, this, [this] { fxBarraMnz_MouseMove(); });
    ligaBotoesTitulo(this, fxImgBtnBMnz, fxBarraMnz, &frmSecoesAudio::fxImgBtnBMnz_Click,
                     &frmSecoesAudio::fxImgBtnBMnz_MouseDown, &frmSecoesAudio::fxImgBtnBMnz_MouseUp);
    ligaDica(this, HintBarra, &frmSecoesAudio::HintBarra_Popup);
    ligaDica(this, HintBarraMnz, &frmSecoesAudio::HintBarraMnz_Popup);
    connect(SliderSecaoAudio, &ctlSlider::SlidePress, this, [this] { SliderSecaoAudio_SlidePress(); });
    connect(SliderSecaoAudio, &ctlSlider::SlideRelease, this, [this] { SliderSecaoAudio_SlideRelease(); });
    connect(SliderSecaoAudio, &ctlSlider::SlideChange, this, [this] { SliderSecaoAudio_SlideChange(); });

    // Form_Load arms tmrLoad as its last step, so a load that throws is logged here and leaves the
    // deferred part unstarted.
    try {
        Form_Load();
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: load:" << e.number() << e.text();
    }
}

frmSecoesAudio::~frmSecoesAudio()
{
    tmrSlider.setEnabled(false);
}

// ---- Helpers ----

DORVMediaControl* frmSecoesAudio::player() const
{
    return &mc();
}

bool frmSecoesAudio::saiu() const
{
    // Separate from the QPointer tests: those catch a destroyed window, this one a window that may
    // still exist while the menu is the active screen.
    return app_.geral.strFormAtivo == kFrmMenu;
}

QString frmSecoesAudio::P() const
{
    return app_.geral.PathImagemSistema + QStringLiteral("TLA_AUD\\");
}

QString frmSecoesAudio::textoLivro(int numero)
{
    return TextoMensagem(app_, numero, CatalogoLivro);
}

int frmSecoesAudio::valorSlider() const
{
    return SliderSecaoAudio->Value();
}

void frmSecoesAudio::valorSlider(int valor)
{
    // An error raised by the control is passed over, so that a lever that cannot be set does not
    // break off the tick or command that moves it.
    ignoraErro([&] { SliderSecaoAudio->setValue(valor); });
}

void frmSecoesAudio::maxSlider(int valor)
{
    SliderSecaoAudio->setMaxValue(valor);
}

// Whether the section list has a row before, or after, its current one; the list stays put.
bool frmSecoesAudio::temAnterior()
{
    return temVizinha(rsLista_.get(), false);
}

bool frmSecoesAudio::temProxima()
{
    return temVizinha(rsLista_.get(), true);
}

// Maps the section type to its sound folder. A type outside the list gives an empty string, and
// CarregaAudio then hands the player the bare file name.
QString frmSecoesAudio::pastaSom() const
{
    const ModGeral& g = app_.geral;
    const QString& tipo = app_.menu.strTipoSecaoAudio;
    if (tipo == u"ST")
        return g.PathSomSt;
    if (tipo == u"RT")
        return g.PathSomRt;
    if (tipo == u"SG")
        return g.PathSomSg;
    if (tipo == u"CL")
        return g.PathSomCl;
    if (tipo == u"PR")
        return g.PathSomPr;
    if (tipo == u"IE")
        return g.PathSomIe;
    if (tipo == u"LC")
        return g.PathSomLc;
    return {};
}

QString frmSecoesAudio::NomeAudioPadrao() const
{
    // Any book language other than "ING" takes the second name of each pair. Types such as "CL"
    // and "LC" give an empty name, which tmrLoad_Timer takes as no announcement.
    const bool ingles = app_.geral.strIdiomaLivro == u"ING";
    const QString& tipo = app_.menu.strTipoSecaoAudio;
    if (tipo == u"ST" || tipo == u"PR")
        return ingles ? QStringLiteral("TEXT.MP3") : QStringLiteral("TEXTO.MP3");
    if (tipo == u"RT")
        return ingles ? QStringLiteral("READING.MP3") : QStringLiteral("LECTURA.MP3");
    if (tipo == u"SG")
        return ingles ? QStringLiteral("SONG.MP3") : QStringLiteral("CANCION.MP3");
    if (tipo == u"IE")
        return ingles ? QStringLiteral("MENTARY.MP3") : QStringLiteral("MENTARIO.MP3");
    return {};
}

// The announcement through the shared audio entry point's rules: it plays only while this
// window is the active screen and no navigation runs, and the wait ends when it has played,
// when a message box opens or when another screen takes over.
void frmSecoesAudio::tocaAnuncio(const QString& arquivo)
{
    const ModGeral& g = app_.geral;
    // navegacaoAtiva_ is raised by the stop command, so an announcement is not started after a
    // stop.
    if (!g.blnAudioLigado || navegacaoAtiva_ || !arquivoExiste(arquivo))
        return;
    const QPointer<frmSecoesAudio> self(this);
    DORVMediaControl& player = mc();
    player.MediaStop();
    player.setFilename(arquivo);
    if (!self)
        return;
    const auto ativa = [this] {
        const QString& f = app_.geral.strFormAtivo;
        return f == u"FrmExercicios" || f == u"frmSecoesAudio";
    };
    // Checked after the file is set, so a change of screen up to that point leaves the
    // announcement loaded but not played.
    if (!ativa())
        return;
    tocaAteOFim(player, [this] {
        // The names are compared exactly except for the last one, which matches in any letter
        // case.
        const QString& f = app_.geral.strFormAtivo;
        return app_.mensagem.blnMensagemAberta || f == kFrmMenu || f == u"FrmSSB" || f.compare(u"FrmImpressao", Qt::CaseInsensitive) == 0;
    });
}

// ---- Load ----

void frmSecoesAudio::Form_Load()
{
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;

    // The instruction line of the book and the activity.
    const auto consulta = app_.bd.dbMensagens->OpenDynaset(
        QStringLiteral("SELECT MsgAtvObra.CodObra, MsgAtvObra.CodAtividade, MsgAtv.Mensagem "
                       "FROM MsgAtv INNER JOIN MsgAtvObra ON "
                       "(MsgAtv.CodIdiomaInst = MsgAtvObra.CodIdiomaInst) AND "
                       "(MsgAtv.CodMensagem = MsgAtvObra.CodMensagem) "
                       "WHERE MsgAtvObra.CodObra = ? AND MsgAtvObra.CodAtividade = ? AND MsgAtvObra.CodIdiomaInst = ?"),
        {g.strObra, m.strTipoSecaoAudio, g.strIdioma});

    CentralizaForm(this, 1);
    g.blnAudioLigado = g.blnPlacaSom;
    navegacaoAtiva_ = false;
    pausado_ = false;
    // Set before the deferred load: saiu() and the active-screen test in tocaAnuncio both read it.
    g.strFormAtivo = QStringLiteral("frmSecoesAudio");
    // No button has index -1, so tests such as `ultimoBotao_ != 3` start out as if no command had
    // been given.
    ultimoBotao_ = -1;
    // While this is set ImageButtonAudio_Click ignores every button; liberaMenu clears it.
    primeiroTick_ = true;
    FrmBarraAudio->setTop(kTopoBarra);

    ignoraErro([&] {
        fxImgFundo->setPictureFile(P() + QStringLiteral("TLA_FDO\\IMG_FDO\\") +
                                   app_.bd.rsSecoesAudios->text(QStringLiteral("ImagemSecaoAudio")));
    });
    mc().setFilename(m.strArquivoSomSecao);
    // Reading the length can fail for a file the player cannot open; the slider then keeps its
    // former maximum, and CarregaAudio sets it again later.
    ignoraErro([&] { maxSlider(mc().MediaLength()); });

    FrmBarraAudio->setPictureFile(P() + QStringLiteral("TLA_FDO\\BAR_FDO\\Bar_Fdo.JPG"));
    FrmBarraAudio->setHotSpotFile(P() + QStringLiteral("TLA_FDO\\BAR_FDO\\Bar_Fdo.HSP"));
    fxBarraMnz->setPictureFile(P() + QStringLiteral("BAR_MNZ\\Bar_Mnz.JPG"));
    fxBarraMnz->setHotSpotFile(P() + QStringLiteral("BAR_MNZ\\Bar_Mnz.HSP"));
    fxImgUse->setPictureFile(P() + QStringLiteral("Use_Bok.bmp"));
    // With no message for this book and activity the line is left blank.
    fxLblUse->setCaption(consulta->Eof() ? QString() : consulta->text(QStringLiteral("Mensagem")));
    consulta->Close();

    // Hints and the bars' pictures.
    carregaDicasBarra(app_, vetHintsBarra);
    carregaDicasTitulo(app_, vetHintsBarraMnz);
    const QString barFdo = P() + QStringLiteral("\\Bot_Bar\\Bar_Fdo\\");
    carregaFigurasBarra(barFdo, P() + QStringLiteral("\\Bot_Bar\\"));
    UpButton[7] = loadPictureOrNone(barFdo + QStringLiteral("Stp_MM1.jpg"));
    carregaFigurasTitulo(P(), BtnsBarMnzUp, BtnsBarMnzDw);
    ImgLstQuadros[1] = loadPictureOrNone(P() + QStringLiteral("TLA_FDO\\IMG_FDO\\Qdo_Nm.BMP"));
    ImgLstQuadros[2] = loadPictureOrNone(P() + QStringLiteral("TLA_FDO\\IMG_FDO\\Qdo_Hl.BMP"));
    if (!ImgLstQuadros[1].isNull()) {
        // The frame takes the size of the loaded picture and the caption follows with its 60-twip
        // margin. A picture that did not load leaves the constructor's sizes in force.
        const QSize t = pixelsToTwips(ImgLstQuadros[1].size());
        fxImgQuadro[0]->Move(fxImgQuadro[0]->Left(), fxImgQuadro[0]->Top(), t.width(), t.height());
        fxlblQuadro[0]->Move(60, fxImgQuadro[0]->Top() + 60, t.width() - 120, t.height() - 120);
    }
    for (FxImage* b : ImageButtonAudio) {
        b->setTop(FrmBarraAudio->Top());
        b->raise();
    }

    HabilitaBarra(false);
    AtualizaBarra();
    // Minimise and quit stay off for "ST" until tmrLoad_Timer has built the frames, and it enables
    // them again there.
    if (m.strTipoSecaoAudio == u"ST")
        for (FxImage* b : fxImgBtnBMnz)
            b->setEnabled(false);

    MostraVersaoBeta(this);
    // The announcement, the pause and the list wait or yield, so they run from a timer tick, once
    // the constructor has returned.
    tmrLoad.setEnabled(true);
}

void frmSecoesAudio::tmrLoad_Timer()
{
    const QPointer<frmSecoesAudio> self(this);
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;
    try {
        // Makes the timer fire once. The work below yields for seconds, and a second tick would
        // start the same load nested inside the first.
        tmrLoad.setEnabled(false);
        variasLeituras_ = false;
        if (!saiu()) {
            ctlSlider* s = SliderSecaoAudio;
            // The seek bar runs from 6420 to 7980 and so ends just before button 4, which starts
            // at 7995.
            s->Move(6420, FrmBarraAudio->Top(), 1560, FrmBarraAudio->Height());
            preparaSlider(s, 260, 1130, P() + QStringLiteral("TLA_FDO\\BAR_FDO\\Sld_Pon.JPG"), "frmSecoesAudio:");

            const QString anuncio = NomeAudioPadrao();
            if (!trimBlanks(anuncio).isEmpty() && arquivoExiste(g.PathSomSistema + anuncio))
                tocaAnuncio(g.PathSomSistema + anuncio);
            if (!self)
                return;

            if (QWidget* menu = janelaMenu(app_))
                menu->setEnabled(true);
            pauseMs(1000);
            if (!self)
                return;

            // Kept in the menu's state because registraAtividade logs the lesson from there.
            m.intLicaoSecaoAudio = qint16(app_.bd.rsLicoes->intValue(QStringLiteral("CodLicao")));
            rsLista_ = app_.bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT * FROM SecoesAudios WHERE CodLicao = ? AND TipoSecaoAudio = ? ORDER BY CodSecaoAudio"),
                {m.intLicaoSecaoAudio, m.strTipoSecaoAudio});
            if (m.strTipoSecaoAudio == u"RT" && !rsLista_->Eof()) {
                // The last row is visited before the count is read, as DAO-style dynasets need for
                // a full count. From two readings up the follow timer pauses between them.
                rsLista_->MoveLast();
                variasLeituras_ = rsLista_->RecordCount() > 1;
                rsLista_->MoveFirst();
            }
            // Makes the chosen section the current row; the title, the neighbour tests and
            // CarregaAudio all work from it.
            rsLista_->FindFirst(QStringLiteral("CodSecaoAudio = ?"), {m.intCodSecaoAudio});
            MontaTituloSecao();

            habilita(0, temAnterior());
            habilita(4, temProxima());
            // The menu button stays off until liberaMenu, which runs on the first full tick or
            // when the sound cannot be played.
            habilita(5, false);

            ignoraErro([&] { s->setPicture(P() + QStringLiteral("TLA_FDO\\BAR_FDO\\Sld_Fdo.JPG")); });
            s->show();

            if (m.strTipoSecaoAudio == u"ST") {
                // The frames come before CarregaAudio, which reads a frame's caption to resume a
                // position and the current frame row once the sound plays.
                MontaQuadros();
                if (!self)
                    return;
                AbreGruposQuadro();
                for (FxImage* b : fxImgBtnBMnz)
                    b->setEnabled(true);
                if (saiu())
                    return;
                if (rsQuadros_ && !rsQuadros_->Eof())
                    SelecionaQuadro();
            }
            CarregaAudio(true);
            if (!self)
                return;
        }
        // Lowered only after CarregaAudio, which needs the flag to go back to the position where
        // the activity was left.
        if (MenuMidias* menu = menuMidias(app_))
            menu->setRetomandoAtividade(false);
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: deferred load:" << e.number() << e.text();
    }
}

// ---- Playing ----

void frmSecoesAudio::CarregaAudio(bool pblnTocaAudio)
{
    // Loads the current row's sound, plays it if asked, and starts the follow timer only when the
    // player reports that it is playing. The repeated tests cover the yields and calls in between,
    // during which the student may leave.
    const QPointer<frmSecoesAudio> self(this);
    const bool st = app_.menu.strTipoSecaoAudio == u"ST";
    try {
        const QString pasta = pastaSom();
        const QVariant som = rsLista_ ? rsLista_->value(QStringLiteral("SomSecaoAudio")) : QVariant();
        // A row without a sound name leaves nothing to follow, so the timer is stopped and the
        // buttons keep their state.
        if (som.isNull() || trimBlanks(som.toString()).isEmpty()) {
            tmrSlider.setEnabled(false);
            return;
        }
        DORVMediaControl& player = mc();
        player.setFilename(pasta + som.toString());
        if (!self)
            return;
        // Tested before play, because a file without a length would give the follow timer no end
        // to wait for.
        if (!somTocavel(player)) {
            semSom(pasta + som.toString());
            return;
        }
        maxSlider(player.MediaLength());
        doEvents();
        if (!self)
            return;
        MenuMidias* menu = menuMidias(app_);
        // When an activity is resumed, the Tag of the current frame's caption holds the position
        // to start from. The frame must exist, since the number comes from earlier state.
        if (st && menu && menu->RetomandoAtividade() && fxlblQuadro.exists(intCodQuadroAtual))
            player.setMediaPosition(toLong32(val(fxlblQuadro[intCodQuadroAtual]->Tag())));
        if (saiu())
            return;
        // A stop clicked during the yield above raises navegacaoAtiva_, and the sound is then
        // loaded but not started.
        if (pblnTocaAudio && !navegacaoAtiva_) {
            habilita(1, false);
            habilita(2, true);
            habilita(3, true);
            player.MediaPlay();
        }
        if (saiu())
            return;
        // State 2 is the playing state. If the sound was not started, the timer stays as it was
        // and no tick moves to another section.
        if (player.MediaState() == 2) {
            if (st && rsQuadros_ && !rsQuadros_->Eof())
                intCodQuadroAtual = qint16(rsQuadros_->intValue(QStringLiteral("CodQuadro")));
            tmrSlider.setEnabled(true);
        }
        if (saiu())
            return;
        AtualizaBarra();
    } catch (const Error& e) {
        // The engine's catastrophic failure stops the section; anything else ends the load quietly.
        if (quint32(e.number()) == 0x8000FFFFu && self)
            ImageButtonAudio_Click(3);
    }
}

// A file that is missing or that the engine cannot read opens nothing, or opens with no length.
bool frmSecoesAudio::somTocavel(DORVMediaControl& player)
{
    try {
        return player.MediaLength() > 0;
    } catch (const Error&) {
        return false;
    }
}

// The section's sound cannot be played: nothing follows it, so no tick would ever free the bar. The
// bar shows nothing playing and the student can still step to another section or go back to the menu.
void frmSecoesAudio::semSom(const QString& arquivo)
{
    qWarning().noquote() << "frmSecoesAudio: the sound" << arquivo << "cannot be played";
    tmrSlider.setEnabled(false);
    pausado_ = false;
    habilita(1, false);
    habilita(2, false);
    habilita(3, false);
    ignoraErro([&] {
        SliderSecaoAudio->setEnabledFlag(false);
        SliderSecaoAudio->setBarColor(kCinza);
    });
    if (saiu())
        return;
    AtualizaBarra();
    // Only the first sound needs this; after one good tick primeiroTick_ is already down and the
    // menu button is enabled.
    if (primeiroTick_)
        liberaMenu();
}

// What the first tick of the follow timer does: the play bar takes clicks, and the menu button is enabled.
void frmSecoesAudio::liberaMenu()
{
    habilita(5, true);
    ImageButtonAudio[5]->clearPicture();
    ImageButtonAudio[5]->setMousePointer(20);
    ImageButtonAudio[5]->repaint();
    primeiroTick_ = false;
}

void frmSecoesAudio::tmrSlider_Timer()
{
    // A tick yields inside its work; a tick that falls due meanwhile is dropped, not nested.
    if (emTick_)
        return;
    emTick_ = true;
    const QPointer<frmSecoesAudio> self(this);
    const bool st = app_.menu.strTipoSecaoAudio == u"ST";
    try {
        // The work sits in a lambda so that its many early returns leave only the lambda and still
        // reach the line that lowers emTick_.
        [&] {
            if (saiu()) {
                tmrSlider.setEnabled(false);
                return;
            }
            DORVMediaControl& player = mc();
            const int posicao = player.MediaPosition();
            // A position of 1000 puts the lever at 1082. Position 0 leaves the lever where it was,
            // because the end test further down reads its last value.
            if (posicao != 0)
                valorSlider(posicao + kAvanco);
            const int estado = player.MediaState();
            if (estado != 2) {
                // Neither playing (2) nor stopped (0), as when paused: the ticks end here, and the
                // command that resumes the sound starts the timer again.
                if (estado != 0) {
                    tmrSlider.setEnabled(false);
                    return;
                }
                // Button 4 is enabled exactly when the code has found a next row, so its state
                // serves here as the test for the last section.
                if (!botaoHabilitado(4)) {
                    // The last section of the kind has ended.
                    SliderSecaoAudio->setEnabledFlag(false);
                    SliderSecaoAudio->setBarColor(kCinza);
                    valorSlider(0);
                    if (st)
                        VoltaPrimeiroQuadro();
                    if (ultimoBotao_ != 3) {
                        // Goes through the stop command, so the buttons end up as after a click.
                        // That command leaves ultimoBotao_ at 3 and raises navegacaoAtiva_, and
                        // both are put back below so that this end does not count as the student's
                        // stop.
                        ImageButtonAudio_Click(3);
                        if (!self)
                            return;
                        ultimoBotao_ = 0;
                    }
                    tmrSlider.setEnabled(false);
                    variasLeituras_ = false;
                    navegacaoAtiva_ = false;
                    return;
                }
                // Here a next section exists but the sound ended because the student stopped it,
                // so the list must not advance. The mark is cleared and the ticks end.
                if (ultimoBotao_ == 3) {
                    ultimoBotao_ = 0;
                    valorSlider(player.MediaPosition());
                    SliderSecaoAudio->setEnabledFlag(false);
                    SliderSecaoAudio->setBarColor(kCinza);
                    doEvents();
                    if (self)
                        tmrSlider.setEnabled(false);
                    return;
                }
            } else if (st) {
                MudaQuadros();
                if (!self)
                    return;
                doEvents();
                if (!self || saiu())
                    return;
            }
            // The state is read again, because the yield above may have changed it. Any state but
            // 0 lets the student drag the lever.
            if (player.MediaState() != 0) {
                SliderSecaoAudio->setEnabledFlag(true);
                SliderSecaoAudio->setBarColor(0);
            }
            if (!st) {
                // With a length of 5000: state 0 and the lever at 5000 is an end, and so is state
                // 0 with the lever at 4800 unless stop was the last command. State 2 with the
                // lever at 5000 is not. "ST" does not take this path; passoQuadros steps it below.
                const int valor = valorSlider();
                const int duracao = player.MediaLength();
                // The position runs ahead of what the speaker has played: a section whose bar has
                // reached its end still sounds until the player says it has played out.
                const bool terminou = player.MediaState() == 0 && (valor >= duracao || (ultimoBotao_ != 3 && valor != 0));
                if (terminou) {
                    rsLista_->MoveNext();
                    // Going past the last row leaves no current one, so the list steps back and
                    // stays on the section that has ended.
                    if (rsLista_->Eof()) {
                        rsLista_->MovePrevious();
                    } else {
                        // Having moved forward, the list now has a previous row for certain; only
                        // the next one has to be looked up.
                        habilita(0, true);
                        habilita(4, temProxima());
                        moveRealceMenu(+1);
                        MontaTituloSecao();
                        // Several readings are set apart by two seconds. The window can be left
                        // during the pause, hence the test after it.
                        if (app_.menu.strTipoSecaoAudio == u"RT" && variasLeituras_)
                            pauseMs(2000);
                        if (!self || saiu())
                            return;
                        // The bar starts the next section at 0: a lever left at the end would
                        // read as that section's end before it has started.
                        valorSlider(0);
                        CarregaAudio(true);
                        if (!self)
                            return;
                    }
                }
            }
            if (st && rsQuadros_ && !rsQuadros_->Eof()) {
                passoQuadros(player.MediaState());
                if (!self)
                    return;
            }
            // Reached only when the tick ran to its end without leaving early; from here on clicks
            // on the bar are accepted.
            if (primeiroTick_ && !saiu())
                liberaMenu();
        }();
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: follow timer:" << e.number() << e.text();
        if (self)
            tmrSlider.setEnabled(false);
        showPlainBox(QStringLiteral("ERRO NO CADASTRO"), app_.geral.strTituloProjeto);
    }
    // The flag is a member, so it is lowered only while the window still exists.
    if (self)
        emTick_ = false;
}

// ---- Commands ----

void frmSecoesAudio::ImageButtonAudio_Click(int index)
{
    // Also guards the calls made from code: the stop that the quit button or the end of the last
    // section asks for does nothing while button 3 is disabled.
    if (primeiroTick_ || !botaoHabilitado(index))
        return;
    const QPointer<frmSecoesAudio> self(this);
    ModMenu& m = app_.menu;
    const bool st = m.strTipoSecaoAudio == u"ST";
    try {
        // Recorded before the yield below, since the follow timer uses it to tell a stop by the
        // student from a sound that has run out.
        ultimoBotao_ = index;
        // No tick may see the list and the player half changed. Branches that go on playing start
        // the timer again, directly or through CarregaAudio.
        tmrSlider.setEnabled(false);
        doEvents();
        if (!self)
            return;
        DORVMediaControl& player = mc();
        switch (index) {
        case 0:
        case 4: {
            pausado_ = false;
            player.MediaStop();
            // A lever left at its old place would count as the end of the newly loaded sound on
            // the next tick.
            valorSlider(0);
            doEvents();
            if (!self)
                return;
            if (index == 0) {
                // The list moves first, because the neighbour test looks from the current row.
                // From row 2 of 3, previous lands on row 1: button 0 goes off and button 4 on.
                rsLista_->MovePrevious();
                habilita(0, temAnterior());
                habilita(4, true);
            } else {
                habilita(0, true);
                rsLista_->MoveNext();
                habilita(4, temProxima());
            }
            mudancaSecao();
            if (!self)
                return;
            moveRealceMenu(index == 0 ? -1 : +1);
            doEvents();
            if (!self)
                return;
            CarregaAudio(true);
            return;
        }
        case 1:
            habilita(1, false);
            habilita(2, true);
            habilita(3, true);
            // Lowers the flag that stop raised; otherwise CarregaAudio would load the next section
            // without playing it.
            navegacaoAtiva_ = false;
            player.MediaPlay();
            tmrSlider.setEnabled(true);
            break;
        case 2:
            alternaPausa(player, pausado_, tmrSlider);
            break;
        case 3:
            pausado_ = false;
            // Raised before the yield, so that a CarregaAudio further up the stack does not start
            // the sound once this command is done.
            navegacaoAtiva_ = true;
            doEvents();
            if (!self)
                return;
            if (st)
                VoltaPrimeiroQuadro();
            valorSlider(0);
            habilita(1, true);
            habilita(2, false);
            habilita(3, false);
            player.MediaStop();
            SliderSecaoAudio->setBarColor(kCinza);
            SliderSecaoAudio->setEnabledFlag(false);
            // Drawn before the yield: a click taken in it (exit and its question) sees the bar as
            // the sound now is.
            AtualizaBarra();
            doEvents();
            if (!self)
                return;
            break;
        case 5:
            player.MediaStop();
            player.setFilename(QString());
            if (!self)
                return;
            // A list standing before its first or after its last row has no value to read. The
            // code has to be stored before registraAtividade, which logs it.
            if (rsLista_ && !rsLista_->Eof() && !rsLista_->Bof())
                m.intCodSecaoAudio = qint16(rsLista_->intValue(QStringLiteral("CodSecaoAudio")));
            registraAtividade();
            navegacaoAtiva_ = false;
            tmrLoad.setEnabled(false);
            voltaAoMenu();
            // Returns instead of breaking, so the bar is not redrawn after the menu has been
            // called back.
            return;
        }
        AtualizaBarra();
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: command" << index << e.number() << e.text();
    }
}

// The previous and next commands land on another section.
void frmSecoesAudio::mudancaSecao()
{
    // The caller has already moved rsLista_. The title and frames are rebuilt from its new row,
    // and the menu's section code is brought into step with it.
    MontaTituloSecao();
    if (app_.menu.strTipoSecaoAudio == u"ST") {
        MontaQuadros();
        AbreGruposQuadro();
        if (rsQuadros_ && !rsQuadros_->Eof())
            SelecionaQuadro();
    }
    app_.menu.intCodSecaoAudio = qint16(rsLista_->intValue(QStringLiteral("CodSecaoAudio")));
    AtualizaBarra();
}

// Moves the highlight of the menu's third column by one item.
void frmSecoesAudio::moveRealceMenu(int passo)
{
    ModMenu& m = app_.menu;
    MenuMidias* menu = menuMidias(app_);
    // The position is kept as two-digit text: "09" plus 1 becomes "10", and "03" minus 1 becomes
    // "02". The old item loses its highlight before the new one gets it, and the position changes
    // even when there is no menu window.
    const int atual = m.strPosicao03Clicada.toInt();
    if (menu)
        menu->FormataItem(3, atual, false);
    m.strPosicao03Clicada = QStringLiteral("%1").arg(atual + passo, 2, 10, QLatin1Char('0'));
    if (menu)
        menu->FormataItem(3, atual + passo, true);
}

void frmSecoesAudio::registraAtividade()
{
    const ModMenu& m = app_.menu;
    const QString& tipo = m.strTipoSecaoAudio;
    // What is logged depends on the type: "ST" passes the menu's section number and the current
    // frame, "CL" and "PR" the number only, and "LC" leaves both at 0.
    qint16 quantidade = 0;
    qint16 quadro = 0;
    if (tipo == u"ST") {
        quantidade = m.intCodSecaoAudioMenu;
        quadro = intCodQuadroAtual;
    } else if (tipo == u"CL" || tipo == u"PR") {
        quantidade = m.intCodSecaoAudioMenu;
    } else if (tipo != u"LC") {
        return; // "RT", "SG", "IE": not logged
    }
    QString nome;
    RegistraAtividade(app_, m.intLicaoSecaoAudio, tipo, m.intCodSecaoAudio, QString(), nome, 0, 0, quantidade, quadro);
}

void frmSecoesAudio::fxImgBtnBMnz_Click(int index)
{
    const QPointer<frmSecoesAudio> self(this);
    try {
        if (index == 0) {
            showMinimized();
            return;
        }
        // The section is stopped before the question is asked, so no sound runs on behind it. If
        // the student stays, play has to be pressed again.
        ImageButtonAudio_Click(3);
        if (!self || !confirmaSaida())
            return;
        FechaAjuda(this);
        mc().MediaStop();
        // Stored before the logging below, which reads the section code from the menu's state.
        if (rsLista_ && !rsLista_->Eof() && !rsLista_->Bof())
            app_.menu.intCodSecaoAudio = qint16(rsLista_->intValue(QStringLiteral("CodSecaoAudio")));
        registraAtividade();
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: exit:" << e.number() << e.text();
        // An error on the way out keeps the program running; endProgram is reached only after a
        // confirmed exit without errors.
        return;
    }
    endProgram();
}

// ---- Seek bar ----

void frmSecoesAudio::SliderSecaoAudio_SlidePress()
{
    // Pausing also keeps the follow timer from pulling the lever away: its next tick finds neither
    // state 2 nor 0 and stops the timer, which SlideChange starts again.
    mc().MediaPause();
}

void frmSecoesAudio::SliderSecaoAudio_SlideRelease()
{
    mc().setMediaPosition(valorSlider());
    doEvents();
}

void frmSecoesAudio::SliderSecaoAudio_SlideChange()
{
    const QPointer<frmSecoesAudio> self(this);
    try {
        // The position goes to the player before MudaQuadros, so that the frames are chosen for
        // the new place.
        mc().setMediaPosition(valorSlider());
        doEvents();
        if (!self)
            return;
        if (app_.menu.strTipoSecaoAudio == u"ST")
            MudaQuadros();
        if (!self)
            return;
        // A paused section takes the new position but stays silent until the student resumes it.
        if (!pausado_)
            mc().MediaPlay();
        tmrSlider.setEnabled(true);
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: seek:" << e.number() << e.text();
    }
}

// ---- Title ----

void frmSecoesAudio::MontaTituloSecao()
{
    const ModMenu& m = app_.menu;
    // Builds texts such as "56 3 - 125 2", where 56 and 125 stand for the book's messages, 3 for
    // the lesson and 2 for the section code. "ST" adds the code only when MaisDeUmaSit is set,
    // whereas "STS", "CLS" and "PRS" add it regardless.
    QString linha = textoLivro(56) + QLatin1Char(' ') + app_.bd.rsSecoesAudios->text(QStringLiteral("CodLicao")) +
                    QStringLiteral(" - ");
    const QString codigo = rsLista_ ? rsLista_->text(QStringLiteral("CodSecaoAudio")) : QString();
    const QString& item = m.strSecaoAudioMenu;
    if (item == u"ST") {
        linha += textoLivro(125);
        if (m.MaisDeUmaSit)
            linha += QLatin1Char(' ') + codigo;
    } else if (item == u"STS") {
        linha += textoLivro(125) + QLatin1Char(' ') + codigo;
    } else if (item == u"CL") {
        linha += textoLivro(126);
    } else if (item == u"CLS") {
        linha += textoLivro(126) + QLatin1Char(' ') + codigo;
    } else if (item == u"PR") {
        linha += textoLivro(127);
    } else if (item == u"PRS") {
        linha += textoLivro(127) + QLatin1Char(' ') + codigo;
    } else if (item == u"SG") {
        fxlblTitulo->setTop(1300);
    } else if (item == u"LC") {
        linha += trimBlanks(rsLista_ ? rsLista_->text(QStringLiteral("TituloSecaoAudio")) : QString());
        fxlblTitulo->setTop(1200);
    }
    fxLblAtv->setCaption(linha);
    // These two types get the caption but are not made to show it, and the big title is left as it
    // was.
    if (item == u"RT" || item == u"IE")
        return;
    fxLblAtv->show();
    // The title of an "LC" section is already part of the line above, so the separate title is not
    // filled.
    if (item == u"LC")
        return;
    QString titulo = rsLista_ ? rsLista_->text(QStringLiteral("TituloSecaoAudio")) : QString();
    // A QLabel-style caption takes a single & as a shortcut mark; "A & B" has to be passed as "A
    // && B" to show one.
    titulo.replace(QLatin1Char('&'), QStringLiteral("&&"));
    fxlblTitulo->setCaption(titulo);
    fxlblTitulo->setVisible(!trimBlanks(titulo).isEmpty());
}

// ---- Window ----

void frmSecoesAudio::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a change of state, such as minimising or restoring, leads to Form_Resize; plain size
    // changes do not pass through here.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// ---- AguardaAudio ----

void AguardaAudio(QObject* janela, qint32 segundos)
{
    // Waits up to `segundos`, yielding, and ends early when the window is destroyed or reports its
    // audio stopped or paused. A null window or a time of zero or less returns at once.
    const QPointer<QObject> alvo(janela);
    // Rounds to the nearest second, so 1499 ms counts as 1 and 1500 ms as 2; the wait can
    // therefore be off by up to a second.
    const auto segundosDoDia = [] { return qint64(std::lround(QTime::currentTime().msecsSinceStartOfDay() / 1000.0)); };
    const qint64 inicio = segundosDoDia();
    const auto continua = [&] {
        if (!alvo)
            return false;
        // A property the object does not have reads as false, so such a window simply waits out
        // the full time.
        if (alvo->property("blnAudioStopped").toBool() || alvo->property("blnAudioPaused").toBool())
            return false;
        // Started at 86398 and read at 3, the difference is -86395, and adding a day's 86400 gives
        // the 5 seconds that have passed.
        qint64 passados = segundosDoDia() - inicio;
        if (passados < 0) // past midnight
            passados += 24 * 3600;
        return passados < segundos;
    };
    waitUntil([&] { return !continua(); }, -1, 10);
}

} // namespace pel
