/*
 * Builds and runs the scoreboard window: a fixed, frameless board with a background picture, ten
 * picture buttons, two result tables and an animation strip. The constructor creates the controls,
 * then Form_Load supplies pictures, hints and the starting state of the buttons. Pointer events
 * come in through eventFilter, which turns them into hover pictures, button commands or row
 * choices; a command runs from ImageButton_Click into ButtonSSB_Click, while a row choice waits in
 * tmrResume. Several steps yield through doEvents, in which the board itself may be deleted, so
 * code that goes on after a yield first checks a QPointer to the board. A button's enabled flag
 * and the figure it shows are two separate states, and much of the code reads one to correct the
 * other.
 */
#include "scoreboard/frmSSB.h"

#include "base/Colors.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModMsg.h"
#include "core/WindowUtilities.h"
#include "platform/AnimationPlayer.h"
#include "platform/Paths.h"
#include "platform/Pointer.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModCaminhos.h"
#include "scoreboard/SondaPlacar.h"
#include "scoreboard/Performance.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolTip>

namespace pel {

namespace {

// The dark blue of the board's titles and comment (0x00BBGGRR).

// Picture stems and hint messages of the ten buttons.
const char* const kTroncos[frmSSB::kBotoes + 1] = {"", "HLP", "VOL", "RTS", "FND", "VTS", "IMP", "PXS", "MNU", "MNZ", "SAIX"};
// Indexed by button number, so entry 0 is a filler. The order must match kTroncos, because
// Form_Load reads both with the same index: button 5 takes the pictures of stem VTS and the hint
// in message 157.
const int kDicas[frmSSB::kBotoes + 1] = {0, 140, 159, 155, 148, 157, 141, 160, 152, 145, 144};

// Button areas in twips: 1 to 8 along the foot, 9 and 10 at the top right corner.
QRect areaBotao(int i)
{
    // The edges are listed because their spacing is uneven: 1015, 1020 and 1025 twips for the
    // first three steps, then 1020.
    static const int esquerdas[8] = {3600, 4615, 5635, 6660, 7680, 8700, 9720, 10740};
    // The index must be 1 to 10. Zero would read esquerdas at -1, and a number above 10 would land
    // on the place of button 10.
    if (i <= 8)
        return twipsToPixels(QRect(esquerdas[i - 1], 7695, 930, 1035));
    return twipsToPixels(QRect(i == 9 ? 11175 : 11580, 0, 390, 270));
}

} // namespace

// Keeps the figure beside the picture, because the click and enabling code decides by figura() and
// not by the pixmap. With Nenhuma the picture passed in is ignored and the control is emptied.
void ImagemBotaoSSB::mostra(Figura figura, const QPixmap& picture)
{
    figura_ = figura;
    setPicture(figura == Nenhuma ? QPixmap() : picture);
}

// Takes its partners from the current App at the moment of construction, so a player or menu must
// already be set there for this board to use it.
frmSSB::frmSSB() : frmSSB(App::current(), moduloSSB(App::current()), App::current().ssb.jogador,
                          App::current().ssb.menu)
{
}

// The controls must exist before Form_Load, which sets their pictures and states. Both jogador and
// menu may be null: Form_Load then leaves buttons 3, 5 and 6 off without a player, and reads the
// lesson and section from ssb without a menu.
frmSSB::frmSSB(App& app, ModSSB& ssb, JogadorSSB* jogador, MenuSSB* menu, QWidget* parent)
    : QWidget(parent), app_(app), ssb_(ssb), jogador_(jogador), menu_(menu)
{
    setObjectName(formName());
    ssb_.janela = this;
    montaControles();
    registraSondaPlacar(*this);
    Form_Load();
}

frmSSB::~frmSSB()
{
    // Another board may have registered itself in the meantime; its pointer must survive the end
    // of this one.
    if (ssb_.janela == this)
        ssb_.janela = nullptr;
}

// ---- Controls --------------------------------------------------------------------------------

void frmSSB::montaControles()
{
    // No control box, white, 12000 x 9000 twips; the board draws its own minimise and close
    // buttons, with no frame of the desktop's beside them.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setFixedSize(twipsToPixels(QSize(12000, 9000)));
    // Placed before it is first shown, as the player is: a window placed only once it is up
    // first appears by the frame's height off the player it covers.
    CentralizaForm(this, 1);

    // The background at its own size; the pictures over it show nothing of their own ground.
    Fundo = new FxImage(this);
    Fundo->setObjectName(QStringLiteral("Fundo"));
    Fundo->Move(0, 0, 12000, 9000);
    Fundo->setStretch(false);
    Fundo->setTRANSPARENT(true);
    // Tracking makes Qt send moves with no mouse button held. Without it the hover pictures would
    // not follow the pointer.
    Fundo->setMouseTracking(true);
    Fundo->installEventFilter(this);

    for (int i = 1; i <= kBotoes; ++i) {
        // The parent is Fundo, which lies at the window's origin, so the window positions from
        // areaBotao hold unchanged. When a button is hidden, the pointer events at its place go to
        // Fundo.
        auto* b = new ImagemBotaoSSB(Fundo);
        b->setObjectName(QStringLiteral("ImageButton%1").arg(i));
        b->setGeometry(areaBotao(i));
        b->setTRANSPARENT(true);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        ImageButton[i] = b;
    }

    fxImgTituloSSB = new FxImage(this);
    fxImgTituloSSB->setObjectName(QStringLiteral("fxImgTituloSSB"));
    fxImgTituloSSB->setGeometry(190, 12, 560, 56);
    fxImgTituloSSB->setStretch(false);
    fxImgTituloSSB->setTRANSPARENT(true);
    fxImgSigla = new FxImage(this);
    fxImgSigla->setObjectName(QStringLiteral("fxImgSigla"));
    fxImgSigla->setGeometry(170, 516, 64, 64);
    fxImgSigla->setTRANSPARENT(true);
    // This picture covers part of the background and takes the moves there. Tracking and the
    // filter let eventFilter hand them on to Fundo.
    fxImgSigla->setMouseTracking(true);
    fxImgSigla->installEventFilter(this);

    fxlblLivre = new FxLabel(Fundo);
    fxlblLivre->setObjectName(QStringLiteral("fxlblLivre"));
    fxlblLivre->setGeometry(twipsToPixels(QRect(3030, 5490, 8235, 615)));
    fxlblLivre->setWordWrap(true);
    lblVersaoBeta = new QLabel(Fundo);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    lblVersaoBeta->setGeometry(600, 80, 180, 20);
    lblVersaoBeta->hide();

    Animacao = new FxLabel(this);
    Animacao->setObjectName(QStringLiteral("Animacao"));
    Animacao->setGeometry(twipsToPixels(QRect(3030, 6480, 8085, 615)));
    Animacao->setWordWrap(true);
    Animacao->setAlignment(Qt::AlignCenter);
    QFont fonteComentario(QStringLiteral("Liberation Sans"));
    // Sizes in pixels keep the text fitting its fixed box whatever the resolution of the screen.
    fonteComentario.setPixelSize(15);
    fonteComentario.setBold(true);
    Animacao->setFont(fonteComentario);
    Animacao->setForeColor(kAzulEscuro);
    Animacao->hide();

    FlashSSB = new AnimationPlayer(this);
    FlashSSB->setObjectName(QStringLiteral("FlashSSB"));
    FlashSSB->setGeometry(twipsToPixels(QRect(0, -15, 2430, 9000)));
    FlashSSB->hide();

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // At 12060 twips it lies just past the right edge of the 12000 wide window, so it exists but
    // is out of sight.
    Command1->setGeometry(twipsToPixels(12060), 0, 10, 10);

    montaTabela();
    montaTabelaPT();

    TimerAnimacao.setObjectName(QStringLiteral("TimerAnimacao"));
    TimerAnimacao.setOneShot(true);
    TimerAnimacao.setEnabled(false);
    // Holds just until Form_Load, which sets 3000 before it starts the timer.
    TimerAnimacao.setInterval(1000);
    connect(&TimerAnimacao, &Timer::tick, this, [this] {
        // Qt does not support exceptions leaving a slot, so an error in the animation ends here
        // and the board goes on.
        try {
            TimerAnimacao_Timer();
        } catch (...) {
        }
    });
    tmrResume.setOneShot(true);
    tmrResume.setEnabled(false);
    // Half a second lies between a row click and its handling. In that time a double click can
    // still add its flag, and ButtonSSB_Click can still cancel the choice.
    tmrResume.setInterval(500);
    connect(&tmrResume, &Timer::tick, this, [this] {
        // A button that took the board down while a clicked row waited takes the row with it:
        // the board lingers until its deletion and must not rebuild the player behind the step.
        if (app_.forms.find(formName()) != this)
            return;
        try {
            tmrResume_Timer();
        } catch (...) {
            // A selection that failed halfway may have left this flag set, so it is cleared for
            // the next one.
            blnSelecionando = false;
        }
    });
}

namespace {

// The label starts hidden, so a caller that wants it up at once must call show() itself. The
// parent widget owns it.
FxLabel* rotulo(QWidget* pai, const QString& nome, const QRect& r, Qt::Alignment alinhamento = Qt::AlignCenter)
{
    auto* l = new FxLabel(pai);
    l->setObjectName(nome);
    l->setGeometry(r);
    l->setAlignment(alinhamento);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    l->setFont(f);
    l->setTRANSPARENT(true);
    l->hide();
    return l;
}

// Follows the same rule as rotulo: hidden at first and owned by its parent. Create it before the
// labels that lie on it, since later siblings stack above earlier ones.
FxImage* figuraFundo(QWidget* pai, const QString& nome, const QRect& r)
{
    auto* l = new FxImage(pai);
    l->setObjectName(nome);
    l->setGeometry(r);
    l->setTRANSPARENT(true);
    l->hide();
    return l;
}

// Columns of the table, in pixels of the table: name, total, right, right %, wrong, available.
constexpr int kLarguraTabela = 580;
// Each left edge is the previous edge plus its width plus a gap of 4: 6 + 168 + 4 = 178. The last
// column ends at 576, inside the 580 of the table, so widening one column means moving those after
// it.
const int kColunaX[6] = {6, 178, 258, 338, 424, 500};
const int kColunaL[6] = {168, 76, 76, 82, 72, 76};
constexpr int kTopoLinha1 = 100;
// Bands and cells are made one pixel lower than this step, which leaves a thin line between rows.
// Row 3 starts at 100 + 2 * 25 = 150.
constexpr int kPassoLinha = 25;

} // namespace

// Creates the section table with its rows counted from 1, so that the row number serves as index
// of the label arrays and as the argument of LinhaClick. Index 0 of NomeSecSSB is the lesson
// total. The table and its cells stay hidden here; the title label alone is marked to appear with
// it.
void frmSSB::montaTabela()
{
    Tabela = new QWidget(this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    Tabela->setGeometry(195, 125, kLarguraTabela, 255);
    Tabela->hide();

    NomeLicaoSSB = rotulo(Tabela, QStringLiteral("NomeLicaoSSB"), QRect(0, 0, kLarguraTabela, 32));
    QFont titulo = NomeLicaoSSB->font();
    titulo.setPixelSize(18);
    titulo.setBold(true);
    NomeLicaoSSB->setFont(titulo);
    NomeLicaoSSB->setForeColor(kAzulEscuro);
    NomeLicaoSSB->show();

    // Column titles over the figure columns: 0 total, 1 right, 4 right %, 2 wrong, 3 available.
    const int colunaDoTitulo[5] = {1, 2, 4, 5, 3};
    for (int i = 0; i < 5; ++i) {
        const int c = colunaDoTitulo[i];
        // Two pixels more on each side close the gaps between columns, so the title boxes touch:
        // column 1 spans 176 to 256 and column 2 starts at 256.
        const QRect r(kColunaX[c] - 2, 44, kColunaL[c] + 4, 50);
        // Picture and label share one rectangle; the label is made second so that its text lies
        // above the picture.
        Titulo[i] = figuraFundo(Tabela, QStringLiteral("Titulo%1").arg(i), r);
        lblTitulo[i] = rotulo(Tabela, QStringLiteral("lblTitulo%1").arg(i), r);
        lblTitulo[i]->setWordWrap(true);
    }
    for (int n = 1; n <= 7; ++n)
        Faixa[n] = figuraFundo(Tabela, QStringLiteral("Faixa%1").arg(n),
                               QRect(0, kTopoLinha1 + (n - 1) * kPassoLinha, kLarguraTabela, kPassoLinha - 1));
    for (int n = 0; n <= kLinhas + 1; ++n) {
        // Row 0, the total, stands right below the last section row. Label kLinhas + 1 gets the
        // same place, so the two would overlap if both were shown.
        const int y = n == 0 ? kTopoLinha1 + kLinhas * kPassoLinha : kTopoLinha1 + (n - 1) * kPassoLinha;
        // The name starts 18 pixels into its column to leave room for the arrow ImgSeta.
        NomeSecSSB[n] = rotulo(Tabela, QStringLiteral("NomeSecSSB%1").arg(n),
                               QRect(kColunaX[0] + 18, y, kColunaL[0] - 18, kPassoLinha - 1),
                               Qt::AlignLeft | Qt::AlignVCenter);
        NomeSecSSB[n]->setCaption(n == 0 ? QStringLiteral("Lesson Total") : QStringLiteral("Section %1").arg(n));
        // The labels at 0 and kLinhas + 1 are filtered too, but eventFilter matches rows 1 to
        // kLinhas, so a click on these two chooses nothing.
        NomeSecSSB[n]->installEventFilter(this);
        if (n == 0 || n > kLinhas)
            continue;
        auto celula = [&](int c, const QString& nome) {
            FxLabel* l = rotulo(Tabela, nome + QString::number(n), QRect(kColunaX[c], y, kColunaL[c], kPassoLinha - 1));
            l->installEventFilter(this);
            return l;
        };
        LblTotPontosSecao[n] = celula(1, QStringLiteral("LblTotPontosSecao"));
        LblPontosSecCorrect[n] = celula(2, QStringLiteral("LblPontosSecCorrect"));
        LblPercSecCorrect[n] = celula(3, QStringLiteral("LblPercSecCorrect"));
        LblPontosSecWrong[n] = celula(4, QStringLiteral("LblPontosSecWrong"));
        LblPontosSecDisponiv[n] = celula(5, QStringLiteral("LblPontosSecDisponiv"));
        // The band catches the clicks that fall in the gaps between the cells, so the whole row
        // reacts.
        Faixa[n]->installEventFilter(this);
    }
    const int yLicao = kTopoLinha1 + kLinhas * kPassoLinha;
    for (int i = 0; i < 4; ++i) {
        // TotalLicao 0 to 3 go under columns 1, 2, 4 and 5. Column 3 is the percentage, which has
        // its own label, TotalPercLicao.
        const int c = QList<int>{1, 2, 4, 5}[i];
        TotalLicao[i] = rotulo(Tabela, QStringLiteral("TotalLicao%1").arg(i), QRect(kColunaX[c], yLicao, kColunaL[c], kPassoLinha - 1));
    }
    TotalPercLicao = rotulo(Tabela, QStringLiteral("TotalPercLicao1"), QRect(kColunaX[3], yLicao, kColunaL[3], kPassoLinha - 1));
    for (FxLabel* l : {TotalLicao[0], TotalLicao[1], TotalLicao[2], TotalLicao[3], TotalPercLicao, NomeSecSSB[0]}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Placed at row 1 to begin with. It covers x 6 to 20, and the names start at 24, so it does
    // not touch the text.
    ImgSeta = figuraFundo(Tabela, QStringLiteral("ImgSeta"), QRect(kColunaX[0], kTopoLinha1 + 4, 14, kPassoLinha - 9));
}

// Creates the second results table, made of two panels, PicImagemPT and PicTempoPT, each of which
// can be shown or hidden as a whole with its children. It overlaps the area of Tabela, so showing
// both would draw one over the other.
void frmSSB::montaTabelaPT()
{
    TabelaPT = new QWidget(this);
    TabelaPT->setObjectName(QStringLiteral("TabelaPT"));
    TabelaPT->setGeometry(195, 100, kLarguraTabela, 300);
    TabelaPT->hide();
    NomePTSSB = rotulo(TabelaPT, QStringLiteral("NomePTSSB"), QRect(0, 0, kLarguraTabela, 36));
    QFont titulo = NomePTSSB->font();
    titulo.setPixelSize(17);
    titulo.setBold(true);
    NomePTSSB->setFont(titulo);
    NomePTSSB->setForeColor(kAzulEscuro);
    NomePTSSB->setWordWrap(true);
    NomePTSSB->show();

    PicImagemPT = new QWidget(TabelaPT);
    PicImagemPT->setObjectName(QStringLiteral("PicImagemPT"));
    PicImagemPT->setGeometry(0, 44, kLarguraTabela, 110);
    PicImagemPT->hide();
    ImagemTabelaPT = figuraFundo(PicImagemPT, QStringLiteral("ImagemTabelaPT"), QRect(0, 0, kLarguraTabela, 110));
    ImagemTabelaPT->show();
    auto linha = [&](const QString& nome, int x, int y, int w, Qt::Alignment a = Qt::AlignCenter) {
        FxLabel* l = rotulo(PicImagemPT, nome, QRect(x, y, w, 30), a);
        // Showing a child of a hidden panel does not bring it up yet; it marks the label to appear
        // together with PicImagemPT.
        l->show();
        return l;
    };
    fxlblTituloPT = linha(QStringLiteral("fxlblTituloPT"), 20, 6, 250, Qt::AlignLeft | Qt::AlignVCenter);
    TotalPT = linha(QStringLiteral("TotalPT"), 300, 6, 100);
    lblTituloCorretasPT = linha(QStringLiteral("lblTituloCorretasPT"), 20, 40, 250, Qt::AlignLeft | Qt::AlignVCenter);
    CorrectPT = linha(QStringLiteral("CorrectPT"), 300, 40, 100);
    lblPercCorretasPT = linha(QStringLiteral("lblPercCorretasPT"), 420, 40, 120);
    lblPercCorretasPT->setCaption(QStringLiteral("99.99%"));
    lblTituloErradasPT = linha(QStringLiteral("lblTituloErradasPT"), 20, 74, 250, Qt::AlignLeft | Qt::AlignVCenter);
    WrongPT = linha(QStringLiteral("WrongPT"), 300, 74, 100);
    for (FxLabel* l : {TotalPT, CorrectPT, WrongPT, lblPercCorretasPT}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(15);
        l->setFont(f);
    }

    PicTempoPT = new QWidget(TabelaPT);
    PicTempoPT->setObjectName(QStringLiteral("PicTempoPT"));
    PicTempoPT->setGeometry(0, 160, kLarguraTabela, 84);
    PicTempoPT->hide();
    ImgTempoPT = figuraFundo(PicTempoPT, QStringLiteral("ImgTempoPT"), QRect(0, 0, kLarguraTabela, 38));
    ImgTempoPT->show();
    lblTempoTotal = rotulo(PicTempoPT, QStringLiteral("lblTempoTotal"), QRect(20, 4, 250, 30), Qt::AlignLeft | Qt::AlignVCenter);
    lblTempoTotal->show();
    // Stays hidden, as do the three controls of the second row below, so showing PicTempoPT by
    // itself brings up just the first picture and its title.
    TotalTempoPt = rotulo(PicTempoPT, QStringLiteral("TotalTempoPt"), QRect(300, 4, 120, 30));
    ImgTempoAluno = figuraFundo(PicTempoPT, QStringLiteral("ImgTempoAluno"), QRect(0, 44, kLarguraTabela, 38));
    lblTempoAluno = rotulo(PicTempoPT, QStringLiteral("lblTempoAluno"), QRect(20, 48, 250, 30), Qt::AlignLeft | Qt::AlignVCenter);
    TotalTempoAluno = rotulo(PicTempoPT, QStringLiteral("TotalTempoAluno"), QRect(300, 48, 120, 30));
    for (FxLabel* l : {TotalTempoPt, TotalTempoAluno}) {
        QFont f = l->font();
        f.setBold(true);
        f.setPixelSize(15);
        l->setFont(f);
    }
}

// Joins folder and name with nothing between them, so pasta must end in a separator, or be the
// full path with nome empty. Both a missing file and one that Qt cannot read give a null pixmap.
QPixmap frmSSB::figura(const QString& pasta, const QString& nome) const
{
    // A missing picture leaves its control empty.
    try {
        const QString winPath = pasta + nome;
        if (!fileExists(winPath))
            return {};
        // The existence check takes the Windows style path, while QPixmap needs the path of the
        // host system.
        return QPixmap(toHostPath(winPath));
    } catch (...) {
        return {};
    }
}

QString frmSSB::textoLivro(int numero) const { return TextoMensagem(app_, numero, CatalogoLivro); }

QString frmSSB::textoSistema(int numero) const { return TextoMensagem(app_, numero, CatalogoSistema); }

// ---- Load ------------------------------------------------------------------------------------

void frmSSB::Form_Load()
{
    ModGeral& g = app_.geral;
    // DesabilitaSSB, ButtonSSB_Click, closeEvent and the hover code do nothing while this flag is
    // off. Together with strFormAtivo below it marks the board as the form in charge.
    g.blnSSBAtivo = true;
    SndSSB = g.blnAudioLigado;
    blnMovendo = false;
    g.strFormAtivo = formAtivo();

    Fundo->setPicture(figura(g.PathTlaSsb, QStringLiteral("TLA_SSB.jpg")));
    try {
        mapaFundo = HotSpotMap::load(toHostPath(g.PathTlaSsb + QStringLiteral("TLA_SSB.hsp")));
    } catch (...) {
        // An unreadable map is replaced by an empty one, so the rest of the loading still takes
        // place.
        mapaFundo = {};
    }
    fxImgTituloSSB->setPicture(figura(g.PathTlaSsb, QStringLiteral("TIT_") + g.strIdiomaLivro + QStringLiteral(".jpg")));

    for (int i = 1; i <= kBotoes; ++i) {
        // Without the system message table the hints are left empty instead of being looked up.
        vetDicasBotoes[i] = app_.msg.rsMsgSistema ? textoSistema(kDicas[i]) : QString();
        const QString tronco = QLatin1String(kTroncos[i]);
        // Buttons 9 and 10 take an _NM picture in place of _DS: button 1 loads HLP_DS.JPG and
        // button 9 loads MNZ_NM.JPG. This fits ImageButton_Click, which turns away the
        // Desabilitada figure just for buttons 1 to 8.
        Dissab[i] = figura(g.PathTlaSsb, tronco + (i >= 9 ? QStringLiteral("_NM.JPG") : QStringLiteral("_DS.JPG")));
        UpButton[i] = figura(g.PathTlaSsb, tronco + QStringLiteral("_MM.JPG"));
        DownButton[i] = figura(g.PathTlaSsb, tronco + QStringLiteral("_MC.JPG"));
    }

    ImagemTabelaPT->lower();
    for (FxLabel* l : {TotalPT, CorrectPT, WrongPT})
        l->raise();

    TimerAnimacao.setInterval(3000);
    // The animation is started by the timer three seconds after loading, provided strNomeAnimacao
    // has been set by then.
    TimerAnimacao.setEnabled(true);

    // The picture made for this work and book is preferred, with the general SIGLASSB.jpg as
    // fallback. Since sigla is already a full path, figura gets an empty name.
    const QString sigla = g.PathTlaSsbObra + QStringLiteral("SIGLASSB") + g.strObra + g.strLivro + QStringLiteral(".jpg");
    fxImgSigla->setPicture(fileExists(sigla) ? figura(sigla, QString())
                                            : figura(g.PathTlaSsbObra, QStringLiteral("SIGLASSB.jpg")));

    MostraVersaoBeta(this);
    if (app_.bd.rsSecoes && app_.bd.dbAluno) {
        // The menu's lesson and section take precedence over those kept in ssb. PrimeiraTelaFND
        // makes the same choice, so keep the two alike.
        const qint16 licao = menu_ ? menu_->CodLicaoAtual() : ssb_.intLicaoAtual;
        const qint16 secao = menu_ ? menu_->CodSecaoAtual() : ssb_.intSecaoAtual;
        ListaRespostasErradas(app_, licao, secao);
    }

    setBotaoHabilitado(5, jogador_ && jogador_->EnableVTS());
    setBotaoHabilitado(3, jogador_ && jogador_->EnableRTS());
    // Button 6 copies the state of button 3 and must therefore be set after it.
    setBotaoHabilitado(6, botaoHabilitado(3));
    // VerificaProximaSecao uses rsSecoes without a null check, so the table is tested here first.
    setBotaoHabilitado(7, app_.bd.rsSecoes ? VerificaProximaSecao() : false);
    for (int i : {1, 2, 4, 8, 9, 10})
        setBotaoHabilitado(i, true);
    // The next-section button stands out.
    if (botaoHabilitado(7))
        ImageButton[7]->mostra(ImagemBotaoSSB::Sobre, UpButton[7]);
    // Must follow the settings above, since it reads the enabled flags. The hover picture just
    // given to button 7 survives, because enabled buttons are merely moved back in the stacking
    // order.
    AtualizaImagensBotoes();

    if (menu_)
        menu_->IniciaDescargaSSB();
}

// ---- Public operations -----------------------------------------------------------------------

void frmSSB::DesabilitaSSB()
{
    if (!app_.geral.blnSSBAtivo)
        return;
    // A yield may see the board unloaded: the loop stops with it, and the caller checks.
    QPointer<frmSSB> vivo(this);
    // Starts at 2, so button 1 keeps its state. This loop asks for no change of picture, which
    // lets HabilitaSSB tell from the pictures which buttons were off before.
    for (int i = 2; i <= kBotoes; ++i) {
        setBotaoHabilitado(i, false);
        doEvents();
        if (!vivo)
            return;
    }
}

void frmSSB::HabilitaSSB()
{
    QPointer<frmSSB> vivo(this);
    // Button 4 follows the two flags in ssb. The others are turned on, then off again if their
    // figure is Desabilitada; Sobre and Pressionada count as enabled.
    for (int i = 1; i <= kBotoes; ++i) {
        if (i != 4) {
            setBotaoHabilitado(i, true);
            // A button that shows its disabled picture stays disabled.
            if (ImageButton[i]->figura() != ImagemBotaoSSB::Nenhuma)
                setBotaoHabilitado(i, ImageButton[i]->figura() != ImagemBotaoSSB::Desabilitada);
        } else if (!ssb_.blnExerciciosFechados && !ssb_.blnModoCaminhoIP) {
            setBotaoHabilitado(4, true);
        } else {
            setBotaoHabilitado(4, false);
            ImageButton[4]->mostra(ImagemBotaoSSB::Desabilitada, Dissab[4]);
        }
        doEvents();
        if (!vivo)
            return;
    }
}

// Returns the screen of the pending question, or 0 when the question has no record. The recordset
// must already be open.
qint16 frmSSB::PrimeiraTelaFND()
{
    db::Recordset& rs = *app_.bd.rsQuestoesPreenchemObjetos;
    // Seek works on the current index, so it must be chosen first. The values below then follow
    // the key order: lesson, section, section type, question.
    rs.setIndex(QStringLiteral("Index1"));
    const qint16 licao = menu_ ? menu_->CodLicaoAtual() : ssb_.intLicaoAtual;
    const qint16 secao = menu_ ? menu_->CodSecaoAtual() : ssb_.intSecaoAtual;
    rs.Seek(QStringLiteral("="), {licao, secao, app_.menu.TipoSecaoAtual, ssb_.intQuestaoPendente});
    return rs.NoMatch() ? 0 : qint16(rs.intValue(QStringLiteral("CodTela")));
}

bool frmSSB::VerificaProximaSecao()
{
    // Needs rsSecoes open and standing on the current section. The answer is true when a later
    // section that is not of type FI exists in the lesson; a section of type FI gets false at
    // once.
    db::Recordset& secao = *app_.bd.rsSecoes;
    const QString tipo = secao.text(QStringLiteral("TipoSecao"));
    if (tipo == u"FI")
        return false;
    std::unique_ptr<db::Recordset> seguintes;
    if (tipo == u"WP")
        seguintes = app_.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao > ? AND TipoSecao <> 'FI'"
                           " ORDER BY CodLicao, CodSecao"),
            {ssb_.intLicaoAtual, secao.value(QStringLiteral("CodSecao"))});
    else
        seguintes = app_.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND TipoSecao <> 'FI' ORDER BY CodLicao, CodSecao"),
            {ssb_.intLicaoAtual});
    // Stays 0 when the query finds nothing, and the final comparison then says there is no next
    // section.
    int ultima = 0;
    if (seguintes->RecordCount() > 0) {
        // The query is ordered by CodSecao, so the last record has the highest code. With sections
        // 1 to 4, section 3 gives 3 < 4 and true, section 4 gives false. The count is checked
        // first because an empty set has no last record to move to.
        seguintes->MoveLast();
        ultima = seguintes->intValue(QStringLiteral("CodSecao"));
    }
    return ssb_.intSecaoAtual < ultima;
}

// Changes the picture and not the enabled flag, which the caller must set itself.
void frmSSB::mostraDesabilitado(int i)
{
    ImageButton[i]->mostra(ImagemBotaoSSB::Desabilitada, Dissab[i]);
    ImageButton[i]->show();
    ImageButton[i]->raise();
}

// Brings the disabled pictures in line with the enabled flags. It does not yield, so the caller
// needs no check afterwards that the board is still there.
void frmSSB::AtualizaImagensBotoes()
{
    // The exit button keeps its picture.
    for (int i = 1; i < kBotoes; ++i) {
        if (botaoHabilitado(i))
            ImageButton[i]->lower();
        else
            mostraDesabilitado(i);
    }
}

// Goes further than AtualizaImagensBotoes: enabled buttons are emptied and hidden, which leaves
// the background in view and lets Fundo receive the pointer there. It also yields after each
// button, so the caller must expect that the board may be gone on return.
void frmSSB::AtualizaBotoesSSB()
{
    QPointer<frmSSB> vivo(this);
    for (int i = 1; i <= kBotoes; ++i) {
        ImagemBotaoSSB* b = ImageButton[i];
        if (botaoHabilitado(i)) {
            b->lower();
            b->hide();
            b->setCursor(Qt::PointingHandCursor);
            b->mostra(ImagemBotaoSSB::Nenhuma, {});
        } else {
            b->raise();
            b->show();
            b->setCursor(Qt::ArrowCursor);
            b->mostra(ImagemBotaoSSB::Desabilitada, Dissab[i]);
        }
        doEvents();
        if (!vivo)
            return;
    }
}

// The new object is built before the assignment destroys the old one, so for a moment both hold
// the same animation player and timer.
void frmSSB::novaPerformance(float percentual)
{
    objPerformance_ = std::make_unique<Performance>(app_, ssb_, FlashSSB, &TimerAnimacao);
    objPerformance_->ColocaAnimacao(percentual);
}

// ---- Buttons ---------------------------------------------------------------------------------

void frmSSB::ImageButton_MouseDown(int i, Qt::MouseButton button)
{
    if (!livreParaBotoes())
        return;
    // The press just changes the picture; the command waits for the release, handled in
    // eventFilter or cliqueNoFundo.
    if (button == Qt::LeftButton && ImageButton[i]->figura() != ImagemBotaoSSB::Desabilitada) {
        ImageButton[i]->mostra(ImagemBotaoSSB::Pressionada, DownButton[i]);
        ImageButton[i]->show();
        // Lets the pressed picture be painted at once. No member is touched after this yield, so
        // no check of the board is needed here.
        doEvents();
    }
}

// Runs the command of one button and swallows its errors. blnClicando turns away a second click
// that arrives while the first is still yielding; it is released on the normal way out, and left
// alone when the board has been deleted.
void frmSSB::ImageButton_Click(int i)
{
    if (blnClicando || !livreParaBotoes())
        return;
    blnClicando = true;
    // The player the command drives may be unloaded inside it (a Menu click taken in one of its
    // yields); a player that is no window of its own (a test's) lives as long as the board.
    const QPointer<QObject> jogadorVivo(dynamic_cast<QObject*>(jogador_));
    // Noted before the command runs, because later an empty jogadorVivo could also mean that the
    // player was deleted meanwhile.
    const bool jogadorSemJanela = !jogadorVivo;
    try {
        if (i <= 8 && ImageButton[i]->figura() == ImagemBotaoSSB::Desabilitada) {
            blnMovendo = false;
            blnClicando = false;
            return;
        }
        // The pressed picture is drawn with the events handled, among which the board may go.
        QPointer<frmSSB> vivo(this);
        ImageButton[i]->mostra(ImagemBotaoSSB::Pressionada, DownButton[i]);
        doEvents();
        if (!vivo)
            return;
        ButtonSSB_Click(i);
        if (!vivo)
            return;
    } catch (...) {
        // Errors of a picture click are passed over.
    }
    blnClicando = false;
    // The redraw of the exercise bar is put off until the command has ended. ButtonSSB_Click
    // clears the flag at its start, so a request left from earlier does not count.
    if (ssb_.blnRedesenhaBarra) {
        if (jogador_ && (jogadorSemJanela || jogadorVivo))
            jogador_->AtualizaBarraExercicios();
        ssb_.blnRedesenhaBarra = false;
    }
}

// Carries out the command of a button. The buttons are turned off, the clicked one and usually the
// rest are turned on again, and then help, minimising or the ComandoSSB hook does the work. The
// board may be gone on return, so callers must check.
void frmSSB::ButtonSSB_Click(int Index)
{
    ssb_.blnRedesenhaBarra = false;
    if (!app_.geral.blnSSBAtivo)
        return;
    QPointer<frmSSB> vivo(this);
    // A row clicked just before is not taken behind the command: its choice would rebuild the
    // player under the command's question or its next screen.
    tmrResume.setEnabled(false);
    blnLinhaClicada = false;
    blnLinhaDuploClique = false;
    DesabilitaSSB();
    if (!vivo)
        return;
    setBotaoHabilitado(Index, true);
    // During commands 2 and 8 the buttons turned off above stay off.
    if (Index != 2 && Index != 8)
        HabilitaSSB();
    if (!vivo)
        return;

    db::Recordset* aluno = app_.bd.rsSecoesAluno.get();
    // A field can be read just from a current record, hence the tests for end and failed search
    // first. A closed section keeps button 4 off.
    if (aluno && !aluno->Eof() && !aluno->NoMatch() && aluno->boolValue(QStringLiteral("Fechado")))
        setBotaoHabilitado(4, false);

    // Recorded before the switch, so both values describe the moment of the click even if the
    // command moves on.
    intUltimoBotao = Index;
    intTelaNoClique = app_.bd.intTelaAtual;

    switch (Index) {
    case 1:
        if (abreAjuda)
            abreAjuda(*this);
        else
            MostraAjuda(this, app_.ajuda.strArquivoAjuda, QStringLiteral("SSB"));
        if (!vivo)
            return;
        // HabilitaSSB may have turned button 4 on by other rules; a pending screen of 0 means
        // there is nothing for it to go to, so it goes off and gets the disabled picture.
        setBotaoHabilitado(4, ssb_.intTelaPendente != 0);
        if (ssb_.intTelaPendente == 0)
            mostraDesabilitado(4);
        break;
    case 9:
        // Adding the flag to the present state keeps the other state bits.
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    default:
        // Receives buttons 2 to 8 and 10. With no hook set, these clicks have no further effect.
        if (ComandoSSB)
            ComandoSSB(*this, Index);
        break;
    }
    if (!vivo)
        return;

    // If the command has made another form the active one, the board's buttons are left as they
    // are.
    if (app_.geral.strFormAtivo == formAtivo()) {
        setBotaoHabilitado(4, ssb_.intTelaPendente != 0);
        AtualizaImagensBotoes();
    }
    ssb_.blnImpressaoDoSSB = false;
}

// ---- Pointer, hints, keys, focus --------------------------------------------------------------

void frmSSB::Fundo_MouseMove(const QPoint& pos)
{
    // The doEvents calls below can deliver another move. Such a nested move is dropped here, so
    // one pass does not change pictures under another.
    if (blnMovendo)
        return;
    blnMovendo = true;
    QPointer<frmSSB> vivo(this);
    // A pass that stops early (a question of the player is up) must not keep the guard: left set,
    // it would keep every button picture hidden for good, and the buttons are reached only through them.
    const auto solta = qScopeGuard([&] {
        if (vivo)
            blnMovendo = false;
    });
    ModGeral& g = app_.geral;
    const QString spot = mapaFundo.hotSpotAt(pos);
    // The map counts its spots from 0 and the buttons count from 1: spot "4" is button 5. No spot
    // gives -1, which the next test treats as off the buttons.
    const int b = spot.isEmpty() ? -1 : spot.toInt() + 1;

    if (b < 1 || b > kBotoes) {
        if (!g.blnSSBAtivo)
            return;
        for (int i = 1; i <= kBotoes; ++i) {
            // Tested again for each button, since the yield in the previous round may have made
            // another form active.
            if (!g.blnSSBAtivo || g.strFormAtivo != formAtivo())
                return;
            if (!botaoHabilitado(i)) {
                setCursor(Qt::ArrowCursor);
            } else if (i != 4 || !ssb_.blnExerciciosFechados) {
                ImagemBotaoSSB* img = ImageButton[i];
                img->lower();
                img->hide();
                img->setCursor(Qt::ArrowCursor);
                // Off the buttons, the enabled ones lose their picture and the background shows
                // again. Disabled ones keep theirs, and so does button 4 while the exercises are
                // closed.
                img->mostra(ImagemBotaoSSB::Nenhuma, {});
                doEvents();
                if (!vivo)
                    return;
            }
        }
        return;
    }
    if (!botaoHabilitado(b))
        return;
    ImageButton[b]->mostra(ImagemBotaoSSB::Sobre, UpButton[b]);
    doEvents();
    // The yield may have changed who is in charge; a picture must not come up on a board that is
    // no longer active.
    if (!vivo || !g.blnSSBAtivo || g.strFormAtivo != formAtivo())
        return;
    ImageButton[b]->setCursor(Qt::PointingHandCursor);
    ImageButton[b]->show();
    ImageButton[b]->raise();
}

void frmSSB::mostraDica(int i, const QPoint& pos)
{
    // The tip stands at a fixed place of its button, whatever the pointer's place in it.
    const int dy = i == 9 ? 20 : i == 10 ? 30 : -15;
    Q_UNUSED(pos);
    const QPoint onde = ImageButton[i]->mapToGlobal(QPoint(35, dy));
    QToolTip::showText(onde, vetDicasBotoes[i], ImageButton[i]);
    // Returns the keyboard to the board, so that the arrow keys still reach keyReleaseEvent.
    setFocus();
}

void frmSSB::Form_KeyUp(int keyCode)
{
    // In sections of the four types below the arrow keys choose no row.
    const QString tipo = app_.bd.rsSecoes ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao")) : QString();
    if (tipo == u"PS" || tipo == u"PM" || tipo == u"PT" || tipo == u"PL")
        return;
    if (keyCode == Qt::Key_Up) {
        // Goes through LinhaClick, so a key has the same delay and limits as the mouse: Up on row
        // 3 chooses row 2. On the first row Up does nothing, as Down does on the last.
        if (ssb_.intLinhaSelecionada != 1)
            LinhaClick(ssb_.intLinhaSelecionada - 1);
    } else if (keyCode == Qt::Key_Down) {
        if (ssb_.intLinhaSelecionada != ssb_.intQtdLinhasSSB)
            LinhaClick(ssb_.intLinhaSelecionada + 1);
    }
}

void frmSSB::LinhaClick(int linha)
{
    // Accepts rows from 1 to intQtdLinhasSSB, and none while blnMostrando is set. The row is just
    // noted here; the choice itself is made by tmrResume_Timer, and a later click before then
    // replaces the row.
    if (blnMostrando || linha < 1 || linha > ssb_.intQtdLinhasSSB)
        return;
    intLinhaClicada = linha;
    blnLinhaClicada = true;
    tmrResume.setEnabled(true);
}

void frmSSB::LinhaDuploClick(int linha)
{
    if (blnMostrando || linha < 1 || linha > ssb_.intQtdLinhasSSB)
        return;
    intLinhaClicada = linha;
    // Qt sends a release before and after the double click event, and each release goes to
    // LinhaClick. After a double click both flags are therefore set, and the timer's handler has
    // to deal with both.
    blnLinhaDuploClique = true;
    tmrResume.setEnabled(true);
}

void frmSSB::TimerAnimacao_Timer()
{
    if (!ssb_.strNomeAnimacao.isEmpty()) {
        FlashSSB->TPlay(QStringLiteral("zovuroze"));
        // The name PF has two more tracks to start; ParaAnimacao stops the same ones, so keep both
        // lists alike.
        if (ssb_.strNomeAnimacao == u"PF") {
            FlashSSB->TPlay(QStringLiteral("moldura01"));
            FlashSSB->TPlay(QStringLiteral("moldura02"));
        }
        // The converted movie is the figure's clip: it plays on from where it waits.
        FlashSSB->Play();
    }
    TimerAnimacao.setEnabled(false);
    // A hidden or disabled board must not ask for the keyboard.
    if (isVisible() && isEnabled())
        setFocus();
}

void frmSSB::ParaAnimacao()
{
    // Stopped before the test of the name, so that a start still waiting in the timer does not
    // come after the stop.
    TimerAnimacao.setEnabled(false);
    if (ssb_.strNomeAnimacao.isEmpty())
        return;
    FlashSSB->TStopPlay(QStringLiteral("zovuroze"));
    if (ssb_.strNomeAnimacao == u"PF") {
        FlashSSB->TStopPlay(QStringLiteral("moldura01"));
        FlashSSB->TStopPlay(QStringLiteral("moldura02"));
    }
}

// Sorts the events of the filtered controls. Moves return false and go on to the control, while
// presses, releases and hints of the buttons return true and end here. If a handler throws, the
// event falls through to the default treatment.
bool frmSSB::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // A box over the board (the redo question, ...) holds it: no button or row runs behind it.
        if (cliqueRetido_.retem(*this, watched, event))
            return true;
        // A move over a control lying on the background goes on to the background, after this
        // event, so that its tracking goes on; the controls are its siblings: the point goes
        // through the window.
        const auto aoFundo = [this](QWidget* sobre, QPoint ponto) {
            // The point is copied into the queued call, because the event is gone by the time it
            // runs. With the board as context, Qt drops the call if the board is deleted first.
            if (const auto naFigura = mapBetween(sobre, Fundo, ponto))
                QMetaObject::invokeMethod(this, [this, at = *naFigura] {
                    try {
                        Fundo_MouseMove(at);
                    } catch (...) {
                    }
                }, Qt::QueuedConnection);
        };
        try {
            if (watched == Fundo && event->type() == QEvent::MouseMove) {
                Fundo_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
                return false;
            }
            if (watched == Fundo && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
                return cliqueNoFundo(static_cast<QMouseEvent*>(event));
            for (int i = 1; i <= kBotoes; ++i) {
                if (watched != ImageButton[i])
                    continue;
                // The button also gets tooltips, paints, ...: only the mouse cases below use it.
                auto* mouse = dynamic_cast<QMouseEvent*>(event);
                switch (event->type()) {
                case QEvent::MouseMove:
                    aoFundo(ImageButton[i], mouse->position().toPoint());
                    return false;
                case QEvent::MouseButtonPress:
                    // A press that came while the board was being shown (the second half of a double
                    // click on the player's Next, say) or taking a row is not the start of a click.
                    if (mouse->button() == Qt::LeftButton)
                        botaoPressionado_ = livreParaBotoes() ? i : 0;
                    ImageButton_MouseDown(i, mouse->button());
                    return true;
                case QEvent::MouseButtonRelease:
                    if (mouse->button() == Qt::LeftButton) {
                        const bool pressionado = botaoPressionado_ == i;
                        // Cleared before the command, which may delete the board.
                        botaoPressionado_ = 0;
                        // A click needs press and release on the same button. Qt sends the release
                        // to the widget that was pressed even when the pointer has left it, so the
                        // position is tested as well: pressing, dragging off and letting go does
                        // nothing.
                        if (pressionado && ImageButton[i]->rect().contains(mouse->position().toPoint()))
                            ImageButton_Click(i);
                    }
                    return true;
                case QEvent::ToolTip:
                    mostraDica(i, static_cast<QHelpEvent*>(event)->pos());
                    return true;
                default:
                    return false;
                }
            }
            if (watched == fxImgSigla && event->type() == QEvent::MouseMove) {
                aoFundo(fxImgSigla, static_cast<QMouseEvent*>(event)->position().toPoint());
                return false;
            }
            // With a single row there is nothing to choose, so the rows react from two rows up.
            if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) &&
                ssb_.intQtdLinhasSSB > 1) {
                for (int n = 1; n <= kLinhas; ++n) {
                    for (FxLabel* l : rotulosLinha(n)) {
                        if (watched == l || watched == Faixa[n]) {
                            if (event->type() == QEvent::MouseButtonDblClick)
                                LinhaDuploClick(n);
                            else
                                LinhaClick(n);
                            return true;
                        }
                    }
                }
            }
        } catch (...) {
        }
        return QWidget::eventFilter(watched, event);
    });
}

// A click on a button's place while its picture is not up: the pointer came there while a box
// held the board, or without a move the board saw. The button's picture shows at the press, and
// the click is the button's, as it would have been had the pointer moved first. The press is taken
// before the pictures change: their change yields, and a quick click's release, already waiting,
// comes in that yield.
bool frmSSB::cliqueNoFundo(QMouseEvent* mouse)
{
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    const QString spot = mapaFundo.hotSpotAt(at);
    // No spot becomes 0, which is not a button; spot "0" becomes button 1.
    const int i = spot.isEmpty() ? 0 : spot.toInt() + 1;
    if (mouse->type() == QEvent::MouseButtonPress) {
        if (i < 1 || i > kBotoes || !botaoHabilitado(i) || !livreParaBotoes()) {
            botaoPressionado_ = 0;
            return false;
        }
        botaoPressionado_ = i;
        QPointer<frmSSB> vivo(this);
        Fundo_MouseMove(at);
        // The release came meanwhile: the click has run.
        if (vivo && botaoPressionado_ == i)
            ImageButton_MouseDown(i, mouse->button());
        return true;
    }
    // The test i >= 1 is needed because 0 in botaoPressionado_ means no press: off the buttons, 0
    // == 0 would otherwise pass as a click.
    const bool pressionado = i >= 1 && botaoPressionado_ == i;
    botaoPressionado_ = 0;
    if (!pressionado)
        return false;
    ImageButton_Click(i);
    return true;
}

// Gives the labels of a row in column order. The row must be 1 to kLinhas, because montaTabela
// creates cells just for those rows.
std::array<FxLabel*, 6> frmSSB::rotulosLinha(int n) const
{
    return {NomeSecSSB[n], LblTotPontosSecao[n], LblPontosSecCorrect[n], LblPercSecCorrect[n], LblPontosSecWrong[n],
            LblPontosSecDisponiv[n]};
}

void frmSSB::keyReleaseEvent(QKeyEvent* event)
{
    try {
        // Holding a key down sends repeated releases. Skipping them makes one press move one row.
        if (!event->isAutoRepeat())
            Form_KeyUp(event->key());
    } catch (...) {
    }
    QWidget::keyReleaseEvent(event);
}

void frmSSB::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// The board has no control box: the desktop's close (Alt+F4) leaves as its menu button does, never
// by a plain hide that would leave the program with no window on screen. While a box is up or the
// button is off it waits.
void frmSSB::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!isVisible() || !isEnabled() || !app_.geral.blnSSBAtivo || !botaoHabilitado(8)
        || ImageButton[8]->figura() == ImagemBotaoSSB::Desabilitada)
        return;
    // Queued so that the close event is finished before the command runs, since the command may
    // delete the board. The QPointer covers a board that goes before the call is made.
    QMetaObject::invokeMethod(this, [self = QPointer<frmSSB>(this)] {
        if (self)
            self->ImageButton_Click(8);
    }, Qt::QueuedConnection);
}

void frmSSB::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmSSB::Form_Resize()
{
    // The window carries a title just while minimised, when the desktop shows it in place of the
    // board. On the way back the title is emptied and the board is centred again.
    if (isMinimized()) {
        setWindowTitle(app_.geral.strTituloJanela);
        return;
    }
    setWindowTitle(QString());
    CentralizaForm(this, 1);
}

} // namespace pel
