/*
 * Runs the printer calibration as a numbered sequence of pages held in intPasso. The constructor
 * builds the controls, then Form_Load fetches pictures, hot spots and catalogue texts and shows
 * step 0. Pointer events reach btnCal_Click, which calls ProximoPasso or PassoAnterior; these
 * change intPasso, print or save where the step requires it, and let MostraPasso lay out the page.
 * The btnCal_ flags decide which buttons respond, and are cleared for Previous, Next and Cancel
 * while a step is in progress. The ruler values feed both the second test page and the stored
 * offsets.
 */
#include "printing/frmWiz.h"

#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/StartProcedure.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "printing/BotaoFigura.h"
#include "printing/FrmAdvanced.h"
#include "printing/ModImpressao.h"
#include "printing/PaginaImpressao.h"
#include "printing/PrintPRO.h"
#include "printing/Slider.h"
#include "printing/frmBemVindoImp.h"
#include "widgets/RichLabel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QToolTip>

#include <cmath>

namespace pel {

namespace {

// Parallel tables indexed by button: 0 advanced, 1 previous, 2 next, 3 cancel. The same index is
// used in fximgBtnCal, btnCal_, dicas and the switch in btnCal_Click, so a change of order must be
// made in every one of them.
const char* const kTroncos[frmWiz::kBotoes] = {"AVN", "ANT", "PRX", "CAN"};
// Compared exactly, case included, with the names that the hot spot map returns.
const char* const kHotSpots[frmWiz::kBotoes] = {"AVANCADO", "ANTERIOR", "PROXIMO", "CANCELAR"};
// Left edges in twips. The last three buttons are 975 apart and 945 wide, which leaves 30 between
// neighbours.
const int kEsquerdas[frmWiz::kBotoes] = {3960, 5640, 6615, 7590};

} // namespace

QString InsereDado(const QString& Texto, const QString& Caracter, const QString& Trecho)
{
    // A marker that is not exactly one character leaves the text as it is, since the p + 1 below
    // skips just one character.
    if (Caracter.size() != 1)
        return Texto;
    // With "A@B@", "@" and "x" the position is 1 and the result "AxB@": later markers stay. A text
    // without the marker comes back unchanged.
    const int p = int(Texto.indexOf(Caracter));
    return p < 0 ? Texto : Texto.left(p) + Trecho + Texto.mid(p + 1);
}

frmWiz::frmWiz() : frmWiz(App::current()) {}

frmWiz::frmWiz(App& app, QWidget* parent) : QWidget(parent), app_(app)
{
    setObjectName(formName());
    // The controls must exist before Form_Load, which sets their pictures, captions and fonts and
    // asks the printing control for its printer name.
    montaControles();
    Form_Load();
}

frmWiz::~frmWiz() = default;

PrintPRO* frmWiz::PrintPRO1() const
{
    // The wizard prints on the menu's printing control, so both name the same printer.
    return app_.impressao.PrintPRO1 ? app_.impressao.PrintPRO1 : proprio_.get();
}

QString frmWiz::impressora() const { return PrintPRO1()->PrinterName(); }

void frmWiz::montaControles()
{
    // A dialog: the print window it stands over owns it. Its picture draws its buttons, Cancel
    // among them, so it stands without a frame of the desktop's, whose close would be a second way out.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(QSize(8745, 5635)));
    // With no printing control on the menu the wizard owns one, so that PrintPRO1 has something to
    // return when Form_Load asks for the printer.
    if (!app_.impressao.PrintPRO1)
        proprio_ = std::make_unique<PrintPRO>();
    fxImgFundo = new FxImage(this);
    fxImgFundo->setObjectName(QStringLiteral("fxImgFundo"));
    fxImgFundo->setGeometry(rect());
    fxImgFundo->setStretch(false);
    // Without tracking, Qt sends move events only while a button is held, and the pointer-over
    // pictures would not appear.
    fxImgFundo->setMouseTracking(true);
    fxImgFundo->installEventFilter(this);
    // The resting buttons are part of the background picture. These overlays cover them only to
    // show another state, so they start hidden.
    for (int i = 0; i < kBotoes; ++i) {
        auto* b = new FxImage(this);
        b->setObjectName(QStringLiteral("fximgBtnCal%1").arg(i));
        b->setGeometry(twipsToPixels(QRect(kEsquerdas[i], 4365, 945, 885)));
        b->setStretch(false);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        b->hide();
        fximgBtnCal[i] = b;
    }
    // The pages' texts only show: no frame, no scroll bars, words wrapped at the box's width.
    const auto texto = [](QWidget* pai, const QString& nome) {
        auto* t = new RichLabel(pai);
        t->setObjectName(nome);
        t->document()->setDocumentMargin(4);
        return t;
    };
    rtfInstrucoes = texto(this, QStringLiteral("rtfInstrucoes"));
    rtfInstrucoes->setGeometry(10, 10, 563, 273);
    rtfInstrucoes2 = texto(this, QStringLiteral("rtfInstrucoes2"));
    rtfInstrucoes2->setGeometry(260, 240, 300, 30);
    rtfInstrucoes2->hide();
    // Panel for the steps with a ruler (3, 4, 6 and 7); the other steps write straight on the
    // wizard in rtfInstrucoes.
    Folha = new QWidget(this);
    Folha->setObjectName(QStringLiteral("Folha"));
    Folha->setGeometry(8, 8, 567, 278);
    Folha->setAutoFillBackground(true);
    Folha->hide();
    Title = new QLabel(Folha);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(10);
    f.setBold(true);
    Title->setFont(f);
    Instruction1 = texto(Folha, QStringLiteral("Instruction1"));
    Instruction2 = texto(Folha, QStringLiteral("Instruction2"));
    Instruction3 = texto(Folha, QStringLiteral("Instruction3"));
    AjusteHor = new Slider(Folha, Slider::Horizontal);
    AjusteHor->setObjectName(QStringLiteral("AjusteHor"));
    AjusteVer = new Slider(Folha, Slider::Vertical);
    AjusteVer->setObjectName(QStringLiteral("AjusteVer"));
    TesteHor = new Slider(Folha, Slider::Horizontal, true);
    TesteHor->setObjectName(QStringLiteral("TesteHor"));
    TesteVer = new Slider(Folha, Slider::Vertical, true);
    TesteVer->setObjectName(QStringLiteral("TesteVer"));
    // Qt makes radio buttons with the same parent exclusive. The yes/no pair belongs to Folha and
    // the finish/redo pair to the wizard, so choosing in one pair does not clear the other.
    optSim = new QRadioButton(Folha);
    optSim->setObjectName(QStringLiteral("optSim"));
    optNao = new QRadioButton(Folha);
    optNao->setObjectName(QStringLiteral("optNao"));
    optFinalizar = new QRadioButton(this);
    optFinalizar->setObjectName(QStringLiteral("optFinalizar"));
    optRefazer = new QRadioButton(this);
    optRefazer->setObjectName(QStringLiteral("optRefazer"));
    // Redo is the initial choice, so finishing with a line still out of place takes a deliberate
    // click.
    optRefazer->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(optFinalizar), static_cast<QWidget*>(optRefazer)})
        w->hide();
}

void frmWiz::abreCatalogo()
{
    // In CD mode the drive comes from an ini file picked by the program's name; otherwise the
    // catalogue lies in the common data folder.
    ModGeral& g = app_.geral;
    QString caminho;
    if (g.blnModoCD) {
        const QString nome = g.strNomeExe.toUpper();
        QString ini;
        if (nome == u"BREVANOS")
            ini = QStringLiteral("\\keluesc.ini");
        else if (nome == u"ALUNO" || nome == u"PELMARIN")
            ini = QStringLiteral("\\kelu.ini");
        else if (nome == u"VELMESC")
            ini = QStringLiteral("\\velmesc.ini");
        // Two characters keep just the drive: "D:\" becomes "D:", and the path "D:\MsgCalib.Mdb".
        const QString drive = ini.isEmpty()
                                  ? QString()
                                  : readProfileString(QStringLiteral("InstalacaoVersao5"), QStringLiteral("DriveCD"),
                                                      QString(), 10, GetSysDir() + ini)
                                        .left(2);
        // A program of another name reads no drive: the catalogue is looked for with the content.
        caminho = (drive.isEmpty() ? g.PathConteudo : drive) + QStringLiteral("\\MsgCalib.Mdb");
    } else {
        // No separator is added here, so PathDadosComuns has to end with one, unlike the CD
        // branch, which adds its own.
        caminho = g.PathDadosComuns + QStringLiteral("MsgCalib.Mdb");
    }
    try {
        db::OpenOptions opcoes;
        opcoes.exclusive = false;
        opcoes.readOnly = true;
        // A failed open leaves the pointer null. The wizard still starts, and textoCalib then
        // returns empty texts.
        dbMsgCalib_ = db::Database::open(toHostPath(caminho), opcoes);
    } catch (...) {
        dbMsgCalib_.reset();
    }
}

QString frmWiz::textoCalib(int numero) const
{
    // Empty is the answer for a closed catalogue, a missing row and a failed query alike, so
    // callers need no error handling but may show a blank text.
    if (!dbMsgCalib_)
        return {};
    try {
        auto rs = dbMsgCalib_->OpenDynaset(
            QStringLiteral("SELECT DescricaoMsg From MsgSistema WHERE IdiomaMsg = ? AND CodigoMsg = ?"),
            {app_.geral.strIdioma, numero});
        return rs->Eof() ? QString() : rs->text(QStringLiteral("DescricaoMsg"));
    } catch (...) {
        return {};
    }
}

void frmWiz::Form_Load()
{
    ModGeral& g = app_.geral;
    // A blank language is replaced in the shared application state, not just here, because
    // textoCalib reads it from there for each query.
    if (g.strIdioma.trimmed().isEmpty())
        g.strIdioma = QStringLiteral("POR");
    const QString idioma = g.strIdioma.toUpper();
    // The comparison ignores case, so "esp" gives 3; a language outside these three gives 0.
    app_.impressao.intIdiomaMessage = idioma == u"ESP" ? 3 : idioma == u"ING" ? 1 : idioma == u"POR" ? 2 : 0;

    // PathImagemSistema is also joined without a separator and must bring its own.
    const QString pasta = g.PathImagemSistema + QStringLiteral("TLA_CAL\\");
    for (int i = 0; i < kBotoes; ++i) {
        // A missing file yields a null pixmap instead of an error. For button 2 the names tried
        // are PRX_MM.jpg, PRX_MC.jpg and PRX_DS.jpg.
        const auto carrega = [&](const char* sufixo) {
            QPixmap p;
            const QString arquivoFigura = pasta + QLatin1String(kTroncos[i]) + QLatin1String(sufixo);
            if (fileExists(arquivoFigura))
                p.load(toHostPath(arquivoFigura));
            return p;
        };
        ImgLstMMBtn[i] = carrega("_MM.jpg");
        imgLstMCBtn[i] = carrega("_MC.jpg");
        ImgLstDSBtn[i] = carrega("_DS.jpg");
    }
    // Has to follow the loop above, because disabling a button copies its picture from
    // ImgLstDSBtn.
    MostraOcupado();
    // The background follows strIdiomaLivro, while the texts follow strIdioma; the two settings
    // are separate.
    fxImgFundo->setPictureFile(pasta + QStringLiteral("Tla_Cal_") + g.strIdiomaLivro + QStringLiteral(".jpg"));
    try {
        mapaFundo = HotSpotMap::load(toHostPath(pasta + QStringLiteral("Tla_Cal.hsp")));
    } catch (...) {
        mapaFundo = {};
    }
    // Must precede the first textoCalib call, or the hints and captions below would be empty.
    abreCatalogo();

    dicas[0] = textoCalib(39);
    float x = 0, y = 0;
    bool achou = false;
    arquivo.impressora = impressora();
    // Set before arquivo is first used below. It puts the file name in place of the "@" of text 1
    // and hands back the user's reply.
    arquivo.confirmaSubstituicao = [this](const QString& nome) {
        return mensagem(InsereDado(textoCalib(1), QStringLiteral("@"), nome), 4, CatalogoLivro);
    };
    // The advanced button is enabled only when a "MultX" entry is found for this printer. The
    // loops that disable and restore buttons start at 1, so they leave this state alone.
    const bool existe = arquivo.VerificaIni(app_, impressora(), QStringLiteral("MultX"), QString(), x, y, achou);
    HabilitaBotaoCal(0, existe && achou);
    TextoCaption = textoCalib(8);
    setWindowTitle(TextoCaption);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(10);
    rtfInstrucoes->setFont(f);
    dicas[1] = textoCalib(4);
    // Texts 6 and 5 are not in button order: 6 belongs to next and 5 to cancel.
    dicas[2] = textoCalib(6);
    dicas[3] = textoCalib(5);
    AjusteHor->setCaption(textoCalib(13));
    AjusteVer->setCaption(textoCalib(33));
    TesteHor->setCaption(textoCalib(31));
    TesteVer->setCaption(textoCalib(32));
    CentralizaForm(this, 0);
    intPasso = 0;
    blnHorizontalOk = true;
    blnVerticalOk = true;
    MostraPasso(0);
    MostraLivre();
}

// ---- Buttons ---------------------------------------------------------------------------------

void frmWiz::HabilitaBotaoCal(int indice, bool habilitado)
{
    // An enabled button has its overlay hidden, letting the background show it at rest; a disabled
    // one keeps the overlay up with the _DS picture. The flag, not the visibility, decides whether
    // a click counts.
    btnCal_[indice] = habilitado;
    FxImage* b = fximgBtnCal[indice];
    b->setVisible(!habilitado);
    if (!habilitado) {
        b->setPicture(ImgLstDSBtn[indice]);
        b->raise();
    }
}

void frmWiz::MostraOcupado()
{
    // Starts at 1 because the advanced button does not depend on the step. MostraLivre restores
    // just the cursor; the buttons come back through MostraPasso or the volta lambda in
    // ProximoPasso.
    setCursor(Qt::WaitCursor);
    for (int i = 1; i < kBotoes; ++i)
        HabilitaBotaoCal(i, false);
}

void frmWiz::MostraLivre() { setCursor(Qt::ArrowCursor); }

void frmWiz::btnCal_Click(int indice)
{
    // Clicks arrive from the overlay and from the background alike, so the test stands here, where
    // both paths meet. The index must be 0 to 3, as it is not checked.
    if (!btnCal_[indice])
        return;
    switch (indice) {
    case 0:
        AbreAvancado();
        break;
    case 1:
        PassoAnterior();
        break;
    case 2:
        ProximoPasso();
        break;
    case 3:
        CancelaAssistente();
        break;
    default:
        break;
    }
}

int frmWiz::mensagem(const QString& texto, int tipo, int catalogo)
{
    // The wizard is modeless, so it is disabled by hand while the box is up; otherwise a step
    // could start behind the question.
    setEnabled(false);
    MostraMensagem(app_, texto, tipo, 10, catalogo, 1);
    setEnabled(true);
    return app_.mensagem.intRespostaMsg;
}

void frmWiz::AbreAvancado()
{
    // The pointer leaves the button for the box and the window over the wizard, and no move over
    // the background tells the button so: it goes back to rest when they close.
    const auto repousa = qScopeGuard([this] { repousaBotoes(); });
    // Reply 1 is the consent, here as in CancelaAssistente; any other reply leaves the wizard as
    // it was.
    if (mensagem(textoCalib(40), 4, CatalogoLivro) != 1)
        return;
    FrmAdvanced avancado(*this, this);
    avancado.exec();
}

void frmWiz::repousaBotoes()
{
    // Disabled buttons are skipped because their overlay carries the disabled picture and must
    // stay visible.
    for (int i = 0; i < kBotoes; ++i)
        if (btnCal_[i])
            fximgBtnCal[i]->hide();
}

void frmWiz::CancelaAssistente()
{
    if (mensagem(textoCalib(9), 4, CatalogoSistema) == 1)
        fecha();
}

void frmWiz::fecha()
{
    // The catalogue goes first, so catalogoAberto is already false while the rest of the closing
    // runs.
    dbMsgCalib_.reset();
    // Enabled before the wizard hides, since a disabled window cannot take the focus. The print
    // window may also be absent, hence the test.
    if (QWidget* impressao = app_.forms.find(QStringLiteral("frmImpressao")))
        impressao->setEnabled(true);
    hide();
    // Kept last: the wizard may no longer exist after it, so nothing here or in the callers should
    // touch a member afterwards.
    app_.forms.unload(formName());
}

void frmWiz::closeEvent(QCloseEvent* event)
{
    // The wizard is left by its Cancel button or its last step.
    event->ignore();
}

// ---- Pages -----------------------------------------------------------------------------------

void frmWiz::mostraTexto(QTextEdit* caixa, int numero)
{
    MostraTextoRico(caixa, textoCalib(numero));
}

void frmWiz::colocaNota(QTextEdit* caixa, const QRect& lugar)
{
    // The note keeps its place and width and grows down to show its last line.
    // Measured at the box's width now: a hidden box lays its inside out only when it is shown.
    caixa->setGeometry(lugar);
    caixa->document()->setTextWidth(lugar.width() - 2 * caixa->frameWidth());
    // Rounded up so the last line is not cut. With no frame, a text 37.2 high in a 318 by 24 place
    // gives a box 318 by 38, while a text 15 high keeps the 24.
    const int altura = int(std::ceil(caixa->document()->size().height())) + 2 * caixa->frameWidth();
    caixa->resize(lugar.width(), std::max(lugar.height(), altura));
    caixa->show();
}

void frmWiz::MostraPasso(int passo)
{
    // Everything that depends on the step is hidden first, so each case shows just what it needs
    // and nothing remains from the page before, whichever direction the user came from.
    for (QWidget* w : {static_cast<QWidget*>(AjusteHor), static_cast<QWidget*>(AjusteVer),
                       static_cast<QWidget*>(TesteHor), static_cast<QWidget*>(TesteVer),
                       static_cast<QWidget*>(optSim), static_cast<QWidget*>(optNao),
                       static_cast<QWidget*>(Instruction2), static_cast<QWidget*>(Instruction3)})
        w->hide();
    rtfInstrucoes2->hide();
    optFinalizar->hide();
    optRefazer->hide();
    const bool folha = passo == 3 || passo == 4 || passo == 6 || passo == 7;
    Folha->setVisible(folha);
    rtfInstrucoes->setVisible(!folha);
    // At step 8 the box ends at 10 + 125 = 135, clear of the radio buttons that start at 140.
    rtfInstrucoes->setFixedHeight(passo == 8 ? 125 : 273);
    const int largura = Folha->width();
    // Adjusts the title's size at once because the steps place their text by its height. A step
    // may move Instruction1 afterwards.
    const auto pagina = [&](int titulo, int texto) {
        Folha->raise();
        Title->setText(textoCalib(titulo));
        Title->adjustSize();
        Title->move(9, 9);
        mostraTexto(Instruction1, texto);
        Instruction1->show();
    };
    switch (passo) {
    case 0: mostraTexto(rtfInstrucoes, 2); break;
    case 1: mostraTexto(rtfInstrucoes, 3); break;
    case 2: mostraTexto(rtfInstrucoes, 10); break;
    case 3:
        pagina(12, 15);
        AjusteVer->move(largura - AjusteVer->width() - 11, 9);
        AjusteVer->show();
        AjusteVer->Selection(QStringLiteral("Picture"));
        // The title's height cancels out: the box runs from height + 45 to 260 in the 278-high
        // panel, however tall the title is.
        Instruction1->setGeometry(9, Title->height() + 45, largura - 27 - AjusteVer->width(), Folha->height() - 27 - Title->height() - 36);
        break;
    case 4:
        pagina(14, 16);
        AjusteHor->move(largura - AjusteHor->width() - 9, 9);
        AjusteHor->show();
        AjusteHor->Selection(QStringLiteral("Picture"));
        // Here the ruler lies above the text, which takes the remaining height and ends 9 pixels
        // from the panel's bottom.
        Instruction1->setGeometry(9, AjusteHor->height() + 18, largura - 18, Folha->height() - AjusteHor->height() - 27);
        break;
    case 5: mostraTexto(rtfInstrucoes, 17); break;
    case 6:
        pagina(20, 19);
        TesteVer->move(largura - TesteVer->width() - 11, 9);
        TesteVer->show();
        Instruction1->setGeometry(9, 64, largura - 28 - TesteVer->width(), 130);
        mostraTexto(Instruction2, 37);
        // Starts at 240, below the answers, which end at 212 + 18 = 230.
        colocaNota(Instruction2, QRect(9, 240, 318, 24));
        optSim->setGeometry(40, 212, 80, 18);
        optNao->setGeometry(132, 212, 80, 18);
        optSim->setText(textoCalib(21));
        optNao->setText(textoCalib(22));
        // Both calls are needed. Qt ignores unchecking the selected button of an exclusive group,
        // so a "no" takes effect through checking optNao, which clears optSim.
        optSim->setChecked(blnVerticalOk);
        optNao->setChecked(!blnVerticalOk);
        optSim->show();
        optNao->show();
        break;
    case 7:
        pagina(24, 23);
        TesteHor->move(largura - TesteHor->width() - 9, 9);
        TesteHor->show();
        Instruction1->setGeometry(9, 64, 136, 86);
        mostraTexto(Instruction2, 38);
        Instruction2->setGeometry(9, 150, 318, 54);
        Instruction2->show();
        mostraTexto(Instruction3, 37);
        colocaNota(Instruction3, QRect(9, 240, 318, 24));
        // The captions are still those set at step 6, which comes before any visit to this step.
        // Only the places and the answer change.
        optSim->setGeometry(98, 212, 80, 18);
        optNao->setGeometry(188, 212, 80, 18);
        optSim->setChecked(blnHorizontalOk);
        optNao->setChecked(!blnHorizontalOk);
        optSim->show();
        optNao->show();
        break;
    case 8: {
        // Tied to the previous button's place: 190 wide and starting 200 to its left, the choices
        // end 10 pixels short of it.
        const int esquerda = fximgBtnCal[1]->x() - 200;
        optRefazer->setGeometry(esquerda, 140, 190, 20);
        optFinalizar->setGeometry(esquerda, 180, 190, 20);
        optRefazer->setText(textoCalib(36));
        optFinalizar->setText(textoCalib(35));
        optRefazer->show();
        optFinalizar->show();
        optRefazer->raise();
        optFinalizar->raise();
        // Text 27 is for the vertical test alone failing and 26 for the horizontal alone.
        // Otherwise text 25 is shown and redo is selected again, discarding an earlier choice to
        // finish.
        if (blnHorizontalOk && !blnVerticalOk) {
            mostraTexto(rtfInstrucoes, 27);
        } else if (blnVerticalOk && !blnHorizontalOk) {
            mostraTexto(rtfInstrucoes, 26);
        } else {
            mostraTexto(rtfInstrucoes, 25);
            optRefazer->setChecked(true);
        }
        mostraTexto(rtfInstrucoes2, 37);
        colocaNota(rtfInstrucoes2, QRect(260, 240, 300, 30));
        break;
    }
    case 9: mostraTexto(rtfInstrucoes, 29); break;
    default: break;
    }
    // Also ends the busy state that MostraOcupado began. At step 9 the calibration is already
    // stored, so going back and cancelling are closed and next is the way out.
    HabilitaBotaoCal(1, passo != 0 && passo != 9);
    HabilitaBotaoCal(2, true);
    HabilitaBotaoCal(3, passo != 9);
    update();
}

// A ruler value of 100 gives 47.25 twips before ArredondaQuinze puts it on the grid. The test page
// and the stored values both use this result, so what was tested is what gets saved.
qint16 frmWiz::deslocamentoX() const { return ArredondaQuinze(float(0.4725 * AjusteHor->Value())); }
qint16 frmWiz::deslocamentoY() const { return ArredondaQuinze(float(0.4725 * AjusteVer->Value())); }

qint32 frmWiz::WriteIni(const QString& Section, const QString& KeyX, const QString& KeyY, qint16 ValueX, qint16 ValueY)
{
    // The name is taken again at each write, so the entry goes to the printer in use now and not
    // to the one found at loading.
    arquivo.impressora = impressora();
    return arquivo.WriteIni(app_, Section, KeyX, KeyY, ValueX, ValueY);
}

void frmWiz::ProximoPasso()
{
    MostraOcupado();
    // Raised before the switch, so each case is the step being entered, not the one being left.
    ++intPasso;
    // Takes back the increment after a failure. The page on screen is still the old one, so just
    // the buttons need restoring; enabling all three suits its callers, steps 1, 5 and 8.
    const auto volta = [this](int passo) {
        intPasso = passo;
        for (int i = 1; i < kBotoes; ++i)
            HabilitaBotaoCal(i, true);
    };
    // Only a result of 1 from WriteIni counts as stored.
    const auto grava = [this] {
        return WriteIni(impressora(), QStringLiteral("X"), QStringLiteral("Y"), deslocamentoX(), deslocamentoY()) == 1;
    };
    switch (intPasso) {
    case 1: MostraPasso(1); break;
    case 2:
        // Step 2 appears only after the page has been sent; on failure the user stays at step 1
        // and can press next again.
        if (ImprimeTeste1())
            MostraPasso(2);
        else
            volta(1);
        break;
    case 3:
    case 4:
    case 5: MostraPasso(intPasso); break;
    case 6:
        if (ImprimeTeste2())
            MostraPasso(6);
        else
            volta(5);
        break;
    case 7:
        // Must be read before MostraPasso(7), which reuses the same two radio buttons for the
        // horizontal answer and would overwrite this one.
        blnVerticalOk = optSim->isChecked();
        MostraPasso(7);
        break;
    case 8:
        blnHorizontalOk = optSim->isChecked();
        // With both lines right, step 8 is skipped and the offsets are saved at once. If saving
        // fails, step 7 is shown again with its answer kept, so next retries the write.
        if (blnVerticalOk && blnHorizontalOk) {
            intPasso = 9;
            if (grava()) {
                MostraPasso(9);
            } else {
                intPasso = 7;
                MostraPasso(7);
            }
        } else {
            MostraPasso(8);
        }
        break;
    case 9:
        // Finishing saves the offsets even though a line was judged out of place; redoing returns
        // to step 1, from which next prints the first page again.
        if (optFinalizar->isChecked()) {
            if (grava())
                MostraPasso(9);
            else
                volta(8);
        } else {
            intPasso = 1;
            MostraPasso(1);
        }
        break;
    case 10:
        fecha();
        // Leaves without MostraLivre, which would touch the wizard after fecha has unloaded it.
        return;
    default: break;
    }
    MostraLivre();
}

void frmWiz::PassoAnterior()
{
    MostraOcupado();
    // From step 3 it goes to 1, not 2, because page 2 follows a print; next from step 1 prints a
    // new one.
    intPasso -= intPasso == 3 ? 2 : 1;
    if (intPasso < 0)
        intPasso = 0;
    // Reaching 6 means step 7 is being left, so its answer is kept before page 6 reuses the radio
    // buttons.
    if (intPasso == 6)
        blnHorizontalOk = optSim->isChecked();
    MostraPasso(intPasso);
    MostraLivre();
}

// ---- Test pages ------------------------------------------------------------------------------

bool frmWiz::CheckPrinter()
{
    PrintPRO* p = PrintPRO1();
    // Built before the settings change, with the printer's name replacing the "@" of text 34.
    const QString erro = InsereDado(textoCalib(34), QStringLiteral("@"), p->PrinterName());
    if (p->ScaleMode != 1)
        p->ScaleMode = 1;
    if (p->Orientation() != PrintPRO::kPortrait)
        p->setOrientation(PrintPRO::kPortrait);
    // The properties are read back rather than assumed, since the printer may not accept them.
    if (p->ScaleMode == 1 && p->Orientation() == PrintPRO::kPortrait) {
        // Paper at least this large is kept. A smaller one is switched to Letter, and the check
        // passes only if that size reads back as set.
        if (p->PHeight() >= 15309 && p->PWidth() >= 10262)
            return true;
        p->setPaperSize(PrintPRO::kPaperLetter);
        if (p->PaperSize() == PrintPRO::kPaperLetter)
            return true;
    }
    mensagem(erro, 1, CatalogoLivro);
    return false;
}

bool frmWiz::imprimeLinhas(const QString& documento, double xv1, double yv1, double xv2, double yv2, double xh1,
                           double yh1, double xh2, double yh2)
{
    PrintPRO* p = PrintPRO1();
    bool enviada = false;
    if (p && !p->PrinterName().isEmpty()) {
        // Returns directly because CheckPrinter has already shown its own message; falling through
        // would add text 11 as a second one.
        if (!CheckPrinter())
            return false;
        p->DrawWidth = 2;
        p->DrawLine(xv1, yv1, xv2, yv2);
        p->DrawLine(xh1, yh1, xh2, yh2);
        p->DocName = documento;
        enviada = p->EndPrintDoc();
    }
    if (!enviada)
        mensagem(textoCalib(11), 1, CatalogoLivro);
    return enviada;
}

bool frmWiz::ImprimeTeste1()
{
    // The first line is vertical at x 6789 and 1530.9 long, the second horizontal at y 5640 and
    // 1360.8 long: 27 and 24 mm at 56.7 twips per millimetre.
    return imprimeLinhas(QStringLiteral("calibration-test1"), 6789, 4932.9, 6789, 6463.8, 2664.9, 5640, 4025.7, 5640);
}

bool frmWiz::ImprimeTeste2()
{
    // Offsets are subtracted, so positive values move the lines left and up. With x = 45 and y =
    // 30 the vertical line stands at 6744, from 8475 to 9438.9. Both lines are 963.9 long, or 17
    // mm.
    const double x = deslocamentoX();
    const double y = deslocamentoY();
    return imprimeLinhas(QStringLiteral("calibration-test2"), 6789 - x, 8505 - y, 6789 - x, 9468.9 - y, 2835 - x,
                         9042 - y, 3798.9 - x, 9042 - y);
}

// ---- Pointer ---------------------------------------------------------------------------------

bool frmWiz::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // A box over the wizard (a question, the advanced settings) holds it: no button runs behind it.
        if (cliqueRetido_.retem(*this, watched, event))
            return true;
        // Qt does not support exceptions leaving an event handler, so they end here and the event
        // goes on to the base class filter.
        try {
            if (watched == fxImgFundo && event->type() == QEvent::MouseMove) {
                // The background fills the wizard from its corner, so positions within it are also
                // wizard positions.
                const QString spot = mapaFundo.hotSpotAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                if (spot.isEmpty()) {
                    for (int i = 0; i < kBotoes; ++i)
                        if (btnCal_[i])
                            fximgBtnCal[i]->hide();
                } else {
                    int i = 0;
                    for (int k = 0; k < kBotoes; ++k)
                        if (spot == QLatin1String(kHotSpots[k]))
                            i = k;
                    // A disabled button already shows its own overlay, which the pointer-over
                    // picture must not replace.
                    if (btnCal_[i]) {
                        fximgBtnCal[i]->setPicture(ImgLstMMBtn[i]);
                        fximgBtnCal[i]->show();
                        fximgBtnCal[i]->raise();
                    }
                }
                return false;
            }
            if (watched == fxImgFundo && event->type() == QEvent::MouseButtonRelease) {
                // A click on a button's place that no overlay covered yet (no pointer move before it).
                const QString spot = mapaFundo.hotSpotAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                for (int k = 0; k < kBotoes; ++k)
                    if (spot == QLatin1String(kHotSpots[k]))
                        btnCal_Click(k);
                return false;
            }
            for (int i = 0; i < kBotoes; ++i) {
                if (watched != fximgBtnCal[i])
                    continue;
                // Once an overlay is up, it receives the pointer events instead of the background,
                // so its clicks are handled here and lead to the same btnCal_Click.
                return TrataEventoBotao({fximgBtnCal[i], btnCal_[i], ImgLstMMBtn[i], imgLstMCBtn[i], dicas[i]}, event,
                                        [this, i] { btnCal_Click(i); });
            }
        } catch (...) {
        }
        return QWidget::eventFilter(watched, event);
    });
}

} // namespace pel
