/*
 * Lays out a fixed-size window of background, movie, item labels and eight picture buttons, and
 * drives it from load to exit. Construction ends in Form_Load, which fills texts, pictures and
 * App's shared flags and then starts a timer; that timer's tick loads the movie and the hot-spot
 * map and builds the columns. Mouse events of the background, movie, logo and buttons come through
 * one event filter, while the column labels report by signals. Some steps process pending events,
 * during which the window can be destroyed, so a QPointer is tested before its members are touched
 * again. State that other windows need is kept in App, and the destructor withdraws the pointers
 * registered there.
 */
#include "menu/frmMenu.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/CriaMenu.h"
#include "menu/ModAtividade.h"
#include "core/ProgramStart.h"
#include "core/TrataErro.h"
#include "core/WindowUtilities.h"
#include "items/IconFile.h"
#include "widgets/FxControls.h"
#include "menu/MenuMovieOverlay.h"
#include "platform/AnimationPlayer.h"
#include "platform/Paths.h"
#include "platform/Pointer.h"
#include "platform/Shutdown.h"
#include "printing/ModImpressao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QWindowStateChangeEvent>

namespace pel {

namespace {

// A column item: the kit's caption in the menu's look (centred dark Arial on its column's
// colour), taking the pointer.
void comoItemMenu(FxLabel* item)
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(10);
    item->setFont(fonte);
    // The label must paint its own background, or the column colours set in Form_Load would not
    // show.
    item->setTRANSPARENT(false);
    item->setForeColor(0x003A2D1Fu);
    item->setAlignment(Qt::AlignCenter);
    // A caption wider than its item (column 3 is narrow, and a book's Spanish or Portuguese
    // captions run long) breaks at its blanks instead of losing both its ends.
    item->setWordWrap(true);
    item->setMousePointer(99);
    takesPointer(item);
}

// The value this window writes to strFormAtivo when it becomes the active screen;
// imgTelaMenu_MouseMove compares against it before it touches the item highlight.
const QString kFormAtivo = QStringLiteral("FrmMenu");
// Longest wait for the movie to stand still; a movie that never reports its end must not hold
// the menu for ever.
constexpr int kEsperaFilmeMs = 10000;

// One row of the button table: the root of its picture file names, its place in the window and its
// tooltip number. carregaFiguras appends the look to the root, so "HLP" gives HLP_MM.jpg under the
// pointer and HLP_MC.jpg when pressed.
struct BotaoMenu {
    const char* raiz;
    QRect lugar; // twips
    int dica;    // system message of its tooltip
};
// By index 1 to 8, the command number of the click.
const BotaoMenu kBotoes[9] = {
    {"", {}, 0},
    {"HLP", {5445, 7690, 1035, 930}, 140},
    {"IMP", {6510, 7695, 1035, 930}, 141},
    {"Slv", {7550, 7695, 1035, 930}, 142},
    {"Rst", {8585, 7695, 1035, 930}, 143},
    {"Sai", {10705, 7695, 1035, 930}, 144},
    {"Mnz", {11140, 0, 420, 300}, 145},
    {"Abr", {9660, 7695, 1035, 930}, 146},
    {"Saix", {11560, 0, 420, 300}, 144},
};

// A picture of the course; a missing or unreadable file leaves it empty (and says so once in
// the log), so that a picture never stops the menu.
QPixmap figura(const QString& winPath)
{
    // A path that cannot be converted throws, while a file that cannot be decoded gives a null
    // pixmap; both end at the same warning and an empty picture, so callers need no check of their
    // own.
    try {
        QPixmap picture(toHostPath(winPath));
        if (!picture.isNull())
            return picture;
    } catch (const Error&) {
    }
    qWarning().noquote() << "menu: the picture" << winPath << "cannot be read";
    return {};
}

} // namespace

// Creates the controls, wires timers and signals, registers the window in App and only then runs
// Form_Load, which relies on all of these being in place.
frmMenu::frmMenu() : app_(App::current())
{
    setObjectName(formName());
    // No control box: the menu draws its own minimise and exit buttons, and no frame of the
    // desktop's stands beside them.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, toQColor(0xC0C0C0));
    setPalette(fundo);
    // Places are given in twips throughout and converted on use: at 15 twips to the pixel, 12000
    // by 9000 makes a window of 800 by 600 pixels.
    setFixedSize(twipsToPixels(QSize(12000, 9000)));

    imgTelaMenu = new FxImage(this);
    imgTelaMenu->setObjectName(QStringLiteral("imgTelaMenu"));
    imgTelaMenu->Move(0, 0, 12000, 9000);
    imgTelaMenu->setStretch(false);
    imgTelaMenu->setTRANSPARENT(true);
    // Without tracking, Qt sends moves only while a mouse button is held, and the picture buttons
    // would not appear under a resting hand.
    imgTelaMenu->setMouseTracking(true);
    imgTelaMenu->installEventFilter(this);

    const QRect lugarFilme = twipsToPixels(QRect(1530, 1110, 9825, 6150));
    Flash = new AnimationPlayer(this);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->setGeometry(lugarFilme);
    Flash->setMouseTracking(true);
    Flash->installEventFilter(this);
    // The overlay is given the movie's top-left corner in window pixels, so this must be the same
    // rectangle that places the movie.
    desenhoFilme = new MenuMovieOverlay(Flash, lugarFilme.topLeft());

    // The logo at its own size from the corner: the book's logo fills the place.
    fxImgSigla = new FxImage(this);
    fxImgSigla->setObjectName(QStringLiteral("fxImgSigla"));
    fxImgSigla->Move(1740, 0, 5310, 600);
    fxImgSigla->setStretch(false);
    fxImgSigla->setTRANSPARENT(true);
    fxImgSigla->installEventFilter(this);

    // The legend lies on the background: it shows through the label.
    fxlblVideos = new FxLabel(this);
    fxlblVideos->setObjectName(QStringLiteral("fxlblVideos"));
    fxlblVideos->Move(7245, 15, 3870, 1065);
    fxlblVideos->setTRANSPARENT(true);
    fxlblVideos->setAlignment(Qt::AlignCenter);
    fxlblVideos->setWordWrap(true);
    fxlblVideos->setFont(QFont(QStringLiteral("Arial")));
    fxlblVideos->setFontSize(10);
    fxlblVideos->setFontBold(true);
    fxlblVideos->setForeColor(0xFFFFFF);
    fxlblVideos->hide();

    lblVersaoBeta = new QLabel(QStringLiteral("Versão Beta"), this);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    lblVersaoBeta->move(twipsToPixels(QPoint(240, 720)));
    QFont beta(QStringLiteral("Arial"));
    beta.setPointSizeF(9.75);
    beta.setBold(true);
    lblVersaoBeta->setFont(beta);
    lblVersaoBeta->setStyleSheet(QStringLiteral("color: red;"));
    lblVersaoBeta->adjustSize();
    lblVersaoBeta->hide();

    // Slot 0 of the array stays null so that the index equals the command number. All eight
    // buttons share one object name: eventFilter and mostraDica recognise a button by that name
    // and tell which one it is by its Index.
    for (int i = 1; i <= 8; ++i) {
        auto* botao = new FxImage(this);
        botao->setObjectName(QStringLiteral("btnMenu"));
        botao->setIndex(i);
        botao->Move(kBotoes[i].lugar.x(), kBotoes[i].lugar.y(), kBotoes[i].lugar.width(), kBotoes[i].lugar.height());
        botao->setTRANSPARENT(true);
        botao->setMouseTracking(true);
        botao->setMousePointer(99);
        botao->installEventFilter(this);
        botao->hide();
        btnMenu[i] = botao;
    }

    // Generic over the array type because the three columns differ in length. Slot 0 is left null
    // in each, and the place of every label comes from its column number and slot.
    auto montaColuna = [this](auto& coluna, int numero, const char* nome) {
        for (int i = 1; i < int(coluna.size()); ++i) {
            auto* item = new FxLabel(this);
            item->setIndex(i);
            item->setObjectName(QString::fromLatin1(nome));
            const QRect lugar = retanguloItemMenu(numero, i);
            item->Move(lugar.x(), lugar.y(), lugar.width(), lugar.height());
            comoItemMenu(item);
            item->installEventFilter(this);
            item->hide();
            // The slot is copied into the lambda; a reference to the loop variable would dangle
            // once the loop has ended.
            connect(item, &FxLabel::MouseMove, this, [this, numero, index = i](Qt::MouseButtons, const QPoint&) {
                if (numero == 3)
                    desenhoFilme->update();
                RealcaItem(index, numero);
            });
            // All three columns share this handler, and the captured column number picks the click
            // method.
            connect(item, &FxLabel::Click, this, [this, numero, index = i] {
                // No failure leaves a click: it is reported and the menu takes input again.
                try {
                    if (numero == 1)
                        FXColuna01_Click(index);
                    else if (numero == 2)
                        FXColuna02_Click(index);
                    else
                        FXColuna03_Click(index);
                } catch (const Error& e) {
                    TrataErro(app_, e);
                    if (App::exists() && app_.forms.find(formName()) == this)
                        setEnabled(true);
                }
            });
            coluna[i] = item;
        }
    };
    montaColuna(FXColuna01, 1, "FXColuna01");
    montaColuna(FXColuna02, 2, "FXColuna02");
    montaColuna(FXColuna03, 3, "FXColuna03");

    DORVMediaControl1 = new DORVMediaControl(this);
    DORVMediaControl1->setObjectName(QStringLiteral("DORVMediaControl1"));
    DORVMediaControl1->hide();

    // Prepared here but left off: Form_Load starts it as its last step but one, so that the column
    // build runs from the event loop and not inside the constructor.
    Timer1.setInterval(10);
    Timer1.setEnabled(false);
    Timer1.setOneShot(true);
    connect(&Timer1, &Timer::tick, this, &frmMenu::Timer1_Timer);
    tmrTemp.setInterval(60000);
    tmrTemp.setEnabled(true);
    connect(&tmrTemp, &Timer::tick, this, &frmMenu::tmrTemp_Timer);
    // No interval is given here, because fxImgSigla_MouseUp sets it each time it shows the
    // version.
    tmrVersao.setEnabled(false);
    connect(&tmrVersao, &Timer::tick, this, &frmMenu::tmrVersao_Timer);
    // Three timers share one handler, told apart by the captured index: 0 for the exercise window,
    // 1 for the score board, 2 for the video window.
    for (int k = 0; k < int(tmrUnloadFrm.size()); ++k) {
        tmrUnloadFrm[k].setEnabled(false);
        connect(&tmrUnloadFrm[k], &Timer::tick, this, [this, k] { tmrUnloadFrm_Timer(k); });
    }
    // A default that answers "not at work", so that tmrUnloadFrm_Timer can call it without testing
    // for an empty function.
    objPerformanceAtivo = [] { return false; };
    save = std::make_unique<ModSave>(app_, this);
    reiniciaPrograma = [](App& app) { Main(app); };
    app_.ssb.menu = this;

    Form_Load();
}

// App may already be gone at program end, hence the test before each access. Each pointer is
// cleared only if it still refers to this window or its controls, so a registration made meanwhile
// by another menu is kept.
frmMenu::~frmMenu()
{
    if (App::exists() && app_.menu.objMediaControl == DORVMediaControl1)
        app_.menu.objMediaControl = nullptr;
    if (App::exists() && app_.impressao.PrintPRO1 == &PrintPRO1)
        app_.impressao.PrintPRO1 = nullptr;
    if (App::exists() && app_.ssb.menu == this)
        app_.ssb.menu = nullptr;
}

QString frmMenu::textoSistema(int numero) { return TextoMensagem(app_, numero, CatalogoSistema); }
QString frmMenu::textoLivro(int numero) { return TextoMensagem(app_, numero, CatalogoLivro); }

// ---- Load ------------------------------------------------------------------------------------

void frmMenu::Form_Load()
{
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;
    // doEvents below can run code that destroys the window; this pointer then turns null and the
    // load stops before it touches a member.
    const QPointer<frmMenu> self(this);

    g.blnMenuCarregado = false;
    app_.impressao.PrintPRO1 = &PrintPRO1;
    // The media control is published only when blnPlacaSom is set on entry. The destructor
    // compares the pointer first, so it copes with either case.
    if (g.blnPlacaSom)
        m.objMediaControl = DORVMediaControl1;
    // The entry at position 0 is a filler: section names follow from 1, so a slot of column 3 can
    // be used directly as the index in mostraDica.
    vetNomesSecoes = QStringList{QStringLiteral("0")};
    for (int i = 1; i <= 8; ++i)
        vetHintsBotoes[i] = textoSistema(kBotoes[i].dica);
    carregaFiguras();

    // The lesson labels stand in two stacks of 13: slots 1 to 13 start at 1950 twips and slots 14
    // to 26 at 4750.
    for (int i = 1; i <= 26; ++i) {
        FxLabel* item = FXColuna01[i];
        item->setEffectSpeed(10);
        item->setBackColor(kCorColuna01);
        item->setEffect(0);
        QRect lugar = item->geometry();
        // QRect::setLeft keeps the right edge and so changes the width; the width must therefore
        // be set after it, not before.
        lugar.setLeft(twipsToPixels(i <= 13 ? 1950 : 4750));
        lugar.setWidth(twipsToPixels(2235));
        item->setGeometry(lugar);
    }
    for (int i = 1; i <= 9; ++i) {
        FXColuna02[i]->setEffectSpeed(10);
        FXColuna02[i]->setBackColor(kCorColuna02);
        FXColuna02[i]->setEffect(0);
    }
    for (int i = 1; i <= 12; ++i) {
        FXColuna03[i]->setEffectSpeed(10);
        FXColuna03[i]->setBackColor(kCorColuna03);
        FXColuna03[i]->setEffect(0);
    }

    m.rsMenuPT = app_.bd.dbMensagens->OpenTable(QStringLiteral("MenuPT"));
    m.rsMenuPT->setIndex(QStringLiteral("PrimaryKey"));
    // Leaves the shared recordset on the row of the current work and book, for the code that reads
    // it later through app.menu. The book number is held as text and is turned into a number for
    // the key.
    m.rsMenuPT->Seek(QStringLiteral("="), {g.strObra, val(g.strLivro)});

    fxlblVideos->setCaption(textoSistema(174));
    strPrefixoFI = textoLivro(143);
    imgTelaMenu->setPicture(figura(g.PathImagemSistema + "TLA_MNU\\Tla_Mnu.jpg"));

    const QString siglaDoLivro = g.PathTlaMnuObra + "SIGLAMNU" + g.strObra + g.strLivro + ".jpg";
    // The book's own logo is preferred: work "X" and book "2" look for SIGLAMNUX2.jpg. If that
    // file is absent, or its folder cannot be queried, the general SIGLAMNU.jpg is used.
    bool temSigla = false;
    try {
        temSigla = fileExists(siglaDoLivro);
    } catch (const Error&) {
    }
    fxImgSigla->setPicture(figura(temSigla ? siglaDoLivro : g.PathTlaMnuObra + "SIGLAMNU.jpg"));
    doEvents();
    if (!self)
        return;

    CentralizaForm(this, 1);
    MostraVersaoBeta(this);

    // The audio answer must be known before the next block, which lowers the sound flags by it.
    m.blnLivroTemAudio = ConteudoTemAudio();
    m.blnLivroTemFI = ExisteSecaoFI();
    // With blnPlacaSom off, neither flag is changed. With it on, both take the book's answer, so
    // blnAudioLigado can also be switched on here.
    if (g.blnPlacaSom) {
        // A book without any sound runs silent.
        g.blnPlacaSom = m.blnLivroTemAudio;
        g.blnAudioLigado = m.blnLivroTemAudio;
    }
    Timer1.setEnabled(true);
    m.blnTemSinalMascara = ExisteCampo(app_, QStringLiteral("Exercicios"), QStringLiteral("SinalMascara"), true);
}

// Fills the arrays that the mouse handlers index by button number, so the pictures are read once
// at load and not on each move.
void frmMenu::carregaFiguras()
{
    const QString pasta = app_.geral.PathImagemSistema + "TLA_MNU\\";
    for (int i = 1; i <= 8; ++i) {
        ImgLstMMBtn[i] = figura(pasta + kBotoes[i].raiz + "_MM.jpg");
        imgLstMCBtn[i] = figura(pasta + kBotoes[i].raiz + "_MC.jpg");
    }
    // The order fixes the meaning of each slot of ImgLstIcons: 1 click, 2 write, 3 move, 4 sound.
    // Slot 0 is a filler.
    const char* icones[5] = {"", "Icones\\MClick.ico", "Icones\\Write.cur", "Icones\\MMove.ico", "Icones\\Som.ico"};
    for (int i = 1; i <= 4; ++i) {
        const QString caminho = app_.geral.PathImagemSistema + icones[i];
        QByteArray bytes;
        try {
            QFile file(toHostPath(caminho));
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        } catch (const Error&) {
        }
        // A file that could not be opened arrives here as an empty array; when the reader yields
        // nothing, the slot simply holds an empty pixmap.
        const auto lido = readPointerFile(bytes);
        ImgLstIcons[i] = lido ? QPixmap::fromImage(lido->picture) : QPixmap();
    }
    // The progress icons that the movie's icon targets show, frames 1 to 9.
    for (int quadro = 1; quadro <= 9; ++quadro)
        desenhoFilme->setIcon(quadro, figura(pasta + QStringLiteral("ICONEMNU%1.png").arg(quadro)));
}

bool frmMenu::ConteudoTemAudio()
{
    const struct {
        const char* tabela;
        const char* campo;
    } campos[] = {
        {"Questoes", "AudioEnunciado"},        {"TextoIlustQuestao", "AudioTextoIlustrativo"},
        {"Blocos", "AudioEnunciado"},          {"Blocos", "AudioTextoIlustrativo"},
        {"Exercicios", "AudioTexto"},          {"Exercicios", "AudioTextoIlustrativo"},
        {"Respostas", "AudioResposta"},        {"Opcoes", "AudioOpcao"},
    };
    // Table and field names cannot be bound as query parameters, so they are formatted into the
    // text; they come only from the fixed list above. The search ends at the first hit, and a
    // table with two sound fields is opened once for each.
    for (const auto& c : campos) {
        auto rs = app_.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(c.tabela)));
        rs->FindFirst(QStringLiteral("%1 <> ''").arg(QLatin1String(c.campo)));
        if (!rs->NoMatch())
            return true;
    }
    return false;
}

bool frmMenu::ExisteSecaoFI()
{
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT TipoSecao FROM Secoes WHERE TipoSecao = ?"), {QStringLiteral("FI")});
    // A recordset is empty exactly when it stands at its beginning and its end at once.
    return !(rs->Eof() && rs->Bof());
}

// ---- Build -----------------------------------------------------------------------------------

void frmMenu::Timer1_Timer()
{
    // Switched off first, so that events processed during the build cannot start a second one.
    Timer1.setEnabled(false);
    const QPointer<frmMenu> self(this);
    try {
        const QString pasta = app_.geral.PathImagemSistema + "TLA_MNU\\";
        imgTelaMenu->setPicture(figura(pasta + "Tla_Mnu.jpg"));
        Flash->setMovie(pasta + "Tla_Mnu.swf");
        // Setting the movie is treated as a step that may destroy the window; nothing of it is
        // used after this point if it did.
        if (!self)
            return;
        Flash->setQuality(0);
        // The counters and labels must be back at their start before MontaMenu fills the slots
        // from the first one on.
        reiniciaColunas();
        QStringList problemas;
        // Problems in the hot-spot file are collected and logged one by one, and the build goes on
        // with what load returned.
        mapaTelaMenu = HotSpotMap::load(toHostPath(pasta + "Tla_Mnu.HSP"), &problemas);
        for (const QString& problema : problemas)
            qWarning().noquote() << "menu: Tla_Mnu.HSP" << problema;
        MontaMenu();
    } catch (const Error& e) {
        qWarning().noquote() << "menu: the build failed:" << e.text();
        TrataErro(app_, e);
    }
    // Set after a failed build too, so code that waits on ColunasMontadas is not held up by an
    // error that has already been reported.
    if (self)
        blnColunasMontadas_ = true;
}

// Resets the column and the slot counter before CriaMenu, then fills column 1 with either the
// supervisor's or the student's lessons, by blnModoSupervisor.
void frmMenu::MontaMenu()
{
    ModMenu& m = app_.menu;
    m.intColuna = 1;
    m.intPosicao01 = 0;
    CriaMenu(app_);
    if (app_.geral.blnModoSupervisor)
        CriaLicoesSupervisor();
    else
        CriaLicoes();
}

bool frmMenu::FormularioVisivel(const QString& nome) const
{
    // A form that is not loaded is found as null and counts as not visible.
    const QWidget* janela = app_.forms.find(nome);
    return janela && janela->isVisible();
}

// ---- Movie -----------------------------------------------------------------------------------

void frmMenu::esperaFilme(int quadroFinal)
{
    const QPointer<AnimationPlayer> filme(Flash);
    // The wait ends when the movie stops, when the time is up or when the player is destroyed. In
    // the last case the method returns at once, since the window's own members may be gone as
    // well.
    waitUntil([filme] { return !filme || !filme->IsPlaying(); }, kEsperaFilmeMs);
    if (!filme)
        return;
    // A movie still playing when the wait gives up (an engine starved or stalled) stands now: the
    // columns take no click while it plays, and a movie that never ends would hold them for ever.
    const bool tocava = filme->IsPlaying();
    if (tocava) {
        qWarning().noquote() << "menu: the movie still played at frame" << filme->CurrentFrame() << "on its way to"
                             << quadroFinal;
        filme->Stop();
    }
    // With a target of 7, a movie standing at frame 4 is moved to 7, and one already at 7 or
    // beyond is left alone. A movie without frames has nowhere to go and is skipped.
    if (filme->TotalFrames() > 0 && filme->CurrentFrame() < quadroFinal) {
        // A movie that had to be stopped was logged above, so this message is only for one that
        // stopped by itself too early.
        if (!tocava)
            qWarning().noquote() << "menu: the movie stood at frame" << filme->CurrentFrame() << "short of"
                                 << quadroFinal;
        filme->GotoFrame(quadroFinal);
    }
    desenhoFilme->update();
}

void frmMenu::defineVariavel(const QString& nome, const QString& valor)
{
    Flash->SetVariable(nome, valor);
    desenhoFilme->update();
}

void frmMenu::iconeAlvo(const QString& alvo, int quadro) { Flash->TGotoFrame(alvo, quadro); }

// ---- The windows the menu opens -------------------------------------------------------------

void frmMenu::AbreTelaSecaoAudio(const QString& pstrTipoSecaoAudio)
{
    // The pel:: qualifier is needed: the plain name would find this member, which hides the free
    // function. When that function answers false, the menu is enabled again so that it takes
    // clicks.
    if (!pel::AbreTelaSecaoAudio(app_, pstrTipoSecaoAudio))
        setEnabled(true);
}

void frmMenu::CarregaVideo(const QString& pstrTipoVideo)
{
    // The video call may outlast the menu, so the window is enabled only if it still exists.
    const QPointer<frmMenu> self(this);
    pel::CarregaVideo(app_, pstrTipoVideo);
    if (self)
        setEnabled(true);
}

bool frmMenu::RetomandoAtividade() const { return app_.abertura.blnRetomandoAtividade; }

void frmMenu::setRetomandoAtividade(bool valor) { app_.abertura.blnRetomandoAtividade = valor; }

void frmMenu::IniciaLimpezaVideos() { iniciaDescarga(2); }

void frmMenu::IniciaDescargaExercicios() { iniciaDescarga(0); }

void frmMenu::IniciaDescargaSSB() { iniciaDescarga(1); }

// The sweep waits for a timer tick instead of unloading here, so a window that asks for its own
// removal has left its call before it is destroyed. The index must agree with the name list in
// tmrUnloadFrm_Timer.
void frmMenu::iniciaDescarga(int k)
{
    tmrUnloadFrm[k].setInterval(1);
    tmrUnloadFrm[k].setEnabled(true);
}

qint16 frmMenu::CodLicaoAtual() const { return app_.menu.CodLicaoAtual; }

qint16 frmMenu::CodSecaoAtual() const { return app_.menu.CodSecaoAtual; }

void frmMenu::Hide() { hide(); }

void frmMenu::PosicionaMenu(const QString& tipo, const QString& nomeSecao) { pel::PosicionaMenu(app_, tipo, nomeSecao); }

QPoint frmMenu::posicaoJanela() const { return pos(); }

void frmMenu::OcultaItensColuna03()
{
    for (FxLabel* item : FXColuna03)
        if (item)
            item->hide();
}

void frmMenu::AbreTelaPalavras()
{
    if (!pel::AbreTelaPalavras(app_))
        setEnabled(true);
}

// ---- Buttons ---------------------------------------------------------------------------------

void frmMenu::imgTelaMenu_MouseMove(const QPoint& pos)
{
    // The hot-spot ids count from 0 and the buttons from 1: id "4" shows button 5, the exit. A
    // point outside the regions gives text that is no number, and an id of "8" would give 9; both
    // take the branch that hides all the buttons.
    const QString id = mapaTelaMenu.hotSpotAt(pos);
    bool ok = false;
    const int botao = id.toInt(&ok) + 1;
    if (ok && botao >= 1 && botao <= 8) {
        for (int i = 1; i <= 8; ++i)
            if (i != botao && btnMenu[i]->isVisible())
                btnMenu[i]->hide();
        // A button being held keeps its pressed picture while the pointer moves over its region.
        if (btnMenu[botao]->property("pressionado").toBool() == false)
            btnMenu[botao]->setPicture(ImgLstMMBtn[botao]);
        btnMenu[botao]->show();
        btnMenu[botao]->raise();
    } else {
        for (int i = 1; i <= 8; ++i) {
            // Leaving the regions also drops the pressed mark, so the next time the button appears
            // it has its pointer-over look.
            btnMenu[i]->setProperty("pressionado", false);
            btnMenu[i]->hide();
        }
    }
    // Position 0 of column 0 names no item. The call is left out while another screen is the
    // active one.
    if (app_.geral.strFormAtivo == kFormAtivo)
        RealcaItem(0, 0);
}

// Returns true also when it hides the tip, which makes the filter consume the event and keeps Qt's
// own tooltip from showing.
bool frmMenu::mostraDica(QObject* watched, const QPoint& pos)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (widget->objectName() == u"btnMenu") {
        const int botao = static_cast<FxImage*>(widget)->Index();
        const auto naTela = mapBetween(widget, this, pos);
        // The region under the pointer decides, not the button's rectangle, so a picture wider
        // than its hot spot gives no tip outside it.
        if (!naTela || mapaTelaMenu.hotSpotAt(*naTela).isEmpty() || !widget->isEnabled() || pos.x() > 600) {
            QToolTip::hideText();
            return true;
        }
        // The small buttons at the top get their tip below them, the others above.
        const int dy = botao == 6 ? 20 : botao == 8 ? 30 : -12;
        QToolTip::showText(widget->mapToGlobal(QPoint(32, dy)), vetHintsBotoes[botao], widget);
        return true;
    }
    if (widget->objectName() == u"FXColuna03") {
        // The name stored for the section whose number is the slot; a video's title otherwise.
        const int posicao = static_cast<FxLabel*>(widget)->Index();
        // The list can be shorter than the column, so the slot is checked against its size before
        // it is used.
        QString texto = posicao < vetNomesSecoes.size() ? vetNomesSecoes[posicao] : QString();
        if (texto.isEmpty())
            texto = widget->toolTip();
        if (pos.x() > 600 || texto.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(widget->mapToGlobal(QPoint(32, -22)), texto, widget);
        return true;
    }
    return false;
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    // The order of the tests matters: held clicks come first, then tips, then pointer leaves, and
    // after these the events of each kind of control. Returning true keeps the event from the
    // control; false lets it handle the event too.
    return takenOrGone(watched, [&]() -> bool {
        // A box over the menu (the section's options, a question) holds it: no button runs behind it.
        if (cliqueRetido_.retem(*this, watched, event))
            return true;
        if (event->type() == QEvent::ToolTip)
            return mostraDica(watched, static_cast<QHelpEvent*>(event)->pos());
        if (event->type() == QEvent::Leave
            && (watched == imgTelaMenu || watched == Flash || watched->objectName() == u"btnMenu")) {
            // The pointer went on to a column item, another window or off the window: no move of the
            // background follows, so a button's look goes now.
            const QWidget* sob = QApplication::widgetAt(QCursor::pos());
            // A point outside the window lies in no region, so this call takes the hiding branch
            // and clears the pressed marks.
            if (!sob || (sob != imgTelaMenu && sob != Flash && sob->objectName() != u"btnMenu"))
                imgTelaMenu_MouseMove(QPoint(-1, -1));
            return false;
        }
        if (watched == imgTelaMenu || watched == Flash) {
            if (event->type() == QEvent::MouseMove) {
                // The position is relative to the watched control, while the hot-spot map is asked
                // in window coordinates; the movie does not start at the window's corner, so it
                // must be converted.
                if (const auto at = mapBetween(static_cast<QWidget*>(watched), this,
                                               static_cast<QMouseEvent*>(event)->position().toPoint()))
                    imgTelaMenu_MouseMove(*at);
            }
            return false;
        }
        if (watched == fxImgSigla && event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            fxImgSigla_MouseUp(mouse->button(), mouse->modifiers());
            return false;
        }
        if (watched->objectName() == u"btnMenu") {
            auto* botao = static_cast<FxImage*>(watched);
            const int index = botao->Index();
            switch (event->type()) {
            case QEvent::MouseMove:
                // The background's hot-spot tracking goes on over a shown button.
                if (const auto at = mapBetween(botao, this, static_cast<QMouseEvent*>(event)->position().toPoint()))
                    imgTelaMenu_MouseMove(*at);
                return false;
            // A press of any mouse button is consumed, but only the left one changes the picture.
            case QEvent::MouseButtonPress:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    botao->setProperty("pressionado", true);
                    botao->setPicture(imgLstMCBtn[index]);
                    botao->show();
                }
                return true;
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // The look is restored before the command runs, because the command may open
                // another window or end the menu.
                botao->setProperty("pressionado", false);
                botao->setPicture(ImgLstMMBtn[index]);
                botao->show();
                // As with ordinary push buttons, dragging off the picture before letting go
                // cancels the command.
                if (mouse->button() == Qt::LeftButton && botao->rect().contains(mouse->position().toPoint())) {
                    try {
                        btnMenu_Click(index);
                    } catch (const Error& e) {
                        TrataErro(app_, e);
                    }
                }
                return true;
            }
            default:
                return false;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// ---- Version label, markers, sweep -----------------------------------------------------------

void frmMenu::fxImgSigla_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    // The version appears only on a right click with Shift, Ctrl or Alt held.
    if (button != Qt::RightButton || !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    const QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    // Pads each part with zeros: version 1.2.34 is shown as 01.02.0034. A part that is absent or
    // not a number counts as 0.
    auto parte = [&](int i, int largura) {
        return QStringLiteral("%1").arg(partes.value(i).toInt(), largura, 10, QLatin1Char('0'));
    };
    lblVersaoBeta->setText(parte(0, 2) + "." + parte(1, 2) + "." + parte(2, 4));
    lblVersaoBeta->adjustSize();
    lblVersaoBeta->show();
    tmrVersao.setInterval(15000);
    tmrVersao.setEnabled(true);
}

void frmMenu::tmrVersao_Timer()
{
    // In a beta the label goes back to its normal text; otherwise it is hidden. The timer is then
    // switched off, which makes it fire once for each display.
    if (app_.geral.blnVersaoBeta)
        MostraVersaoBeta(this);
    else
        lblVersaoBeta->hide();
    tmrVersao.setEnabled(false);
}

void frmMenu::tmrTemp_Timer()
{
    const ModGeral& g = app_.geral;
    // In CD mode the markers are not looked at.
    if (g.blnModoCD)
        return;
    const AppSettings& s = app_.settings;
    auto existe = [](const QString& marcador) {
        try {
            return !marcador.isEmpty() && fileExists(marcador);
        } catch (const Error&) {
            return false; // an unreachable network folder is no error for the student
        }
    };
    // The warning has priority: while its marker exists the stop marker is not consulted, and the
    // message returns on later ticks. The program ends only when the stop marker stands alone.
    if (existe(s.maintenanceWarningMarker)) {
        QMessageBox aviso(QMessageBox::Warning, g.strProjeto + "- Executável do Aluno na rede",
                          QStringLiteral("Atenção! O Programa será atualizado.\n"
                                         "Feche o aplicativo para evitar a finalização automática.\n"
                                         "Quando o programa for liberado de novo, o ícone do Kelu volta à área "
                                         "de trabalho.\n\nObrigado pela compreensão. A equipe de manutenção."),
                          QMessageBox::Ok);
        aviso.setWindowModality(Qt::ApplicationModal);
        aviso.exec();
    } else if (existe(s.maintenanceStopMarker)) {
        endProgram();
    }
}

void frmMenu::tmrUnloadFrm_Timer(int index)
{
    // The order matches the indices passed by IniciaDescargaExercicios, IniciaDescargaSSB and
    // IniciaLimpezaVideos.
    static const char* const nomes[3] = {"frmExercicios", "frmSSB", "frmVideos"};
    const QString nome = QString::fromLatin1(nomes[index]);
    QWidget* janela = app_.forms.find(nome);
    // A window in the middle of its load is hidden and holds its screen, yet is the one being
    // opened, not one left over.
    if (janela && !janela->isVisible() && !janela->property("emCarga").toBool()) {
        bool descarrega = true;
        if (index == 0) {
            // A player that holds only its templates is kept for the next section.
            descarrega = false;
            // One control under a name is the template; more than one means that section content
            // is still loaded. With one of each the player stays, while three under
            // "EnunciadoQuestao" are enough to unload it.
            for (const char* arranjo : {"EnunciadoQuestao", "EnunciadoBloco", "ImagemQuestao", "ImagemBloco"})
                if (janela->findChildren<QWidget*>(QString::fromLatin1(arranjo)).size() > 1)
                    descarrega = true;
        } else if (index == 1) {
            // A hidden score board is kept while its animation is at work; the video window, index
            // 2, has no such exception.
            descarrega = !objPerformanceAtivo();
        }
        if (descarrega)
            app_.forms.unload(nome);
    }
    // Off in every case, so each request gives one sweep, even when the window was kept.
    tmrUnloadFrm[index].setEnabled(false);
}

// ---- Window events ---------------------------------------------------------------------------

void frmMenu::Form_Activate()
{
    // A visible score board keeps its place as the active form although the menu has been
    // activated.
    if (!FormularioVisivel(QStringLiteral("frmSSB")))
        app_.geral.strFormAtivo = kFormAtivo;
}

void frmMenu::Form_Resize()
{
    TituloAoRedimensionar(app_, this);
}

void frmMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A menu that a command has disabled cannot be activated, as the old windows could not: the
    // desktop's late activation of it must not take the screen back from the window that
    // command is opening.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isEnabled())
        Form_Activate();
    else if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frmMenu::closeEvent(QCloseEvent* event)
{
    // The window has no control box: a close from the desktop asks the exit question, and the
    // menu stays unless the program ends. A plain hide would leave the program without a window.
    // While another screen or a box holds the menu, nothing happens.
    event->ignore();
    // The flag refuses a second close request while the first question is still waiting or open.
    if (!isVisible() || !isEnabled() || saidaPedida_)
        return;
    saidaPedida_ = true;
    // Queued so that the question, which can destroy this window, runs after the close event has
    // returned. With the menu as context object, Qt drops the call if the menu is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        const QPointer<frmMenu> self(this);
        app_.geral.strFormAtivo = kFormAtivo;
        btnMenu_Click(5);
        // The exit command may have destroyed the menu; the flag is cleared only if the window
        // remains, so that a later close can ask again.
        if (self)
            saidaPedida_ = false;
    }, Qt::QueuedConnection);
}

} // namespace pel
