/*
 * Shows a section's words screen by screen and plays them in turn, or singly on a click.
 * tmrLoad_Timer settles the word list, builds the first screen with CarregaTelaPalavras, reopens
 * its rows with abreTelaAtual and starts TocaTodasPalavras; trocaTela repeats the last three steps
 * for a neighbouring screen. Two cursors work together: app_.menu.rsPalavras rests on the last
 * word of the screen shown, while rsPalavrasTela_ walks that screen's words. Playing yields to the
 * event loop, so a click, a change of screen or the window's end can come in the middle, and the
 * code checks for them after waiting.
 */
#include "media/frmPalavras.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/PlainBox.h"
#include "core/WindowUtilities.h"
#include "database/Database.h"
#include "media/BarraMidia.h"
#include "media/MenuMidias.h"
#include "media/frmSecoesAudio.h"
#include "platform/Paths.h"
#include "widgets/CtlFtHint.h"
#include "widgets/CtlFtHintRtf.h"
#include "widgets/PictureFile.h"
#include "widgets/RichLabel.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>

namespace pel {

namespace {

const QString kFrmMenu = QStringLiteral("FrmMenu");
const QString kExecucao = QStringLiteral("Execução");
constexpr int kTopoBarra = 8415;
// Places of the play bar's buttons, in twips.
constexpr std::array<int, 6> kEsquerdaBotao = {3585, 4245, 4920, 5685, 7995, 8625};
constexpr std::array<int, 6> kLarguraBotao = {585, 750, 840, 750, 585, 585};
// The explanation balloon's colour.
constexpr quint32 kFundoDica = 0xC0FFFF;

template <class F>
void ignoraErro(F&& passo)
{
    // The pel:: is needed: the bare name would find this one-argument template and hide the shared
    // function.
    pel::ignoraErro("frmPalavras:", passo);
}


bool vazio(const QVariant& valor)
{
    return valor.isNull() || valor.toString().trimmed().isEmpty();
}

// The words of one screen of the word section on whose row `palavras` stands.
std::unique_ptr<db::Recordset> palavrasDaTela(db::Database& livro, db::Recordset& palavras)
{
    // The keys come from the current row, so `palavras` has to stand on one. The result is a
    // cursor of its own, and `palavras` does not move.
    return livro.OpenDynaset(
        QStringLiteral("SELECT * FROM Palavras WHERE CodLicao = ? AND CodSecaoAudio = ? AND TipoSecaoAudio = ? AND "
                       "CodSecaoPalavras = ? AND TipoSecaoPalavras = ? AND CodTela = ? ORDER BY CodSeqPalavra"),
        {palavras.value(QStringLiteral("CodLicao")), palavras.value(QStringLiteral("CodSecaoAudio")),
         palavras.value(QStringLiteral("TipoSecaoAudio")), palavras.value(QStringLiteral("CodSecaoPalavras")),
         palavras.value(QStringLiteral("TipoSecaoPalavras")), palavras.value(QStringLiteral("CodTela"))});
}

} // namespace

frmPalavras::frmPalavras()
{
    // The title picture holds the window's own minimise and quit buttons.
    setObjectName(formName());
    setMouseTracking(true);

    fxImgTlaPal = figuraMidia(this, QStringLiteral("fxImgTlaPal"));
    fxImgTlaPal->setStretch(true);
    fxImgTlaPal->setBackColor(0x00EEE4DD);
    fxImgTlaPal->setTRANSPARENT(false);
    fxImgTlaPal->Move(0, 0, 12000, 9000);
    fxImgFundo = figuraMidia(this, QStringLiteral("fxImgFundo"));
    fxImgFundo->Move(1180, 1140, 9640, 7000);
    fxImgFundo->setStretch(true);
    fxImgFundo->hide();
    fxImgUse = figuraMidia(this, QStringLiteral("fxImgUse"));
    fxImgUse->Move(1800, 420, 8370, 525);
    fxLblUse = legendaMidia(this, QStringLiteral("fxLblUse"));
    fxLblUse->Move(2730, 570, 6525, 255);
    fxLblUse->setAlignment(Qt::AlignCenter);
    criaBotoesTitulo(this, fxImgBtnBMnz);

    FrmBarraAudio = figuraMidia(this, QStringLiteral("FrmBarraAudio"));
    FrmBarraAudio->Move(0, kTopoBarra, 12000, 585);
    // Makes the buttons that the ImageButtonAudio loop below places, so it has to come first.
    montaBarra(this, this, FrmBarraAudio, QStringLiteral("ImageButtonAudio"), QStringLiteral("ButtonBarraAudio"),
               &frmPalavras::ImageButtonAudio_Click, &frmPalavras::ImageButtonAudio_MouseDown,
               &frmPalavras::ImageButtonAudio_MouseUp);
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        ImageButtonAudio[i]->Move(kEsquerdaBotao[i], kTopoBarra, kLarguraBotao[i], 585);
    HintBarraMnz = dicaTitulo(this, fxImgTlaPal, fxImgBtnBMnz);

    lblVersaoBeta = new QLabel(this);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    lblVersaoBeta->hide();
    tmrLoad.setInterval(1);
    tmrLoad.setEnabled(false);

    connect(&tmrLoad, &Timer::tick, this, &frmPalavras::tmrLoad_Timer);
    connect(FrmBarraAudio, &FxImage::MouseMove, this, [this] { FrmBarraAudio_MouseMove(); });
    connect(fxImgTlaPal, &FxImage::MouseMove, this, [this] { fxImgTlaPal_MouseMove(); });
    connect(fxImgFundo, &FxImage::MouseMove, this, [this] { fxImgFundo_MouseMove(); });
    ligaBotoesTitulo(this, fxImgBtnBMnz, fxImgTlaPal, &frmPalavras::fxImgBtnBMnz_Click,
                     &frmPalavras::fxImgBtnBMnz_MouseDown, &frmPalavras::fxImgBtnBMnz_MouseUp);
    ligaDica(this, HintBarra, &frmPalavras::HintBarra_Popup);
    ligaDica(this, HintBarraMnz, &frmPalavras::HintBarraMnz_Popup);

    try {
        // Comes last because it fills and raises the controls made above. After an Error the
        // window object still exists, but the load timer, which Form_Load starts in its last step,
        // stays off and no screen is built.
        Form_Load();
    } catch (const Error& e) {
        qWarning().noquote() << "frmPalavras: load:" << e.number() << e.text();
    }
}

frmPalavras::~frmPalavras() = default;

// ---- Helpers ----

DORVMediaControl* frmPalavras::player() const
{
    return &mc();
}

bool frmPalavras::ativa() const
{
    // strFormAtivo is shared by the whole program. Another name in it tells the waits and loops of
    // this window to give up, even while the window still exists.
    return app_.geral.strFormAtivo == formName();
}

// The CodTela of the row the word section's list stands on; 0 off the list.
int frmPalavras::telaAtual() const
{
    db::Recordset* rs = app_.menu.rsPalavras.get();
    if (!rs || rs->Eof() || rs->Bof())
        return 0;
    return rs->intValue(QStringLiteral("CodTela"));
}

// Enables (or disables) the sound icons of the words that have a sound.
void frmPalavras::icones(bool habilitados)
{
    for (auto& [indice, icone] : fxlblSom)
        if (!icone->Tag().trimmed().isEmpty())
            icone->setEnabled(habilitados);
}

// ---- Load ----

void frmPalavras::Form_Load()
{
    ModGeral& g = app_.geral;
    // Until the first word is reached the menu button (5) stays off; TocaPalavra uses this flag to
    // turn it on once.
    blnPrimeiraPalavra_ = true;
    g.blnAudioLigado = g.blnPlacaSom;
    CentralizaForm(this, 1);
    // Set before the timer starts: with another name here ativa() is false, and tmrLoad_Timer
    // would return without building anything.
    g.strFormAtivo = formName();
    strPathTela_ = g.PathImagemSistema + QStringLiteral("TLA_AUD\\");
    FrmBarraAudio->setTop(kTopoBarra);

    ignoraErro([&] { fxImgTlaPal->setPictureFile(strPathTela_ + QStringLiteral("TLA_PAL\\IMG_PAL\\TLA_PAL.JPG")); });
    ignoraErro([&] { fxImgTlaPal->setHotSpotFile(strPathTela_ + QStringLiteral("TLA_PAL\\IMG_PAL\\TLA_PAL.HSP")); });
    ignoraErro([&] { FrmBarraAudio->setPictureFile(strPathTela_ + QStringLiteral("TLA_PAL\\BAR_PAL\\Bar_Pal.JPG")); });
    ignoraErro([&] { FrmBarraAudio->setHotSpotFile(strPathTela_ + QStringLiteral("TLA_PAL\\BAR_PAL\\Bar_Pal.HSP")); });
    ignoraErro([&] { fxImgUse->setPictureFile(strPathTela_ + QStringLiteral("Use_Bok.bmp")); });
    // Any language other than ING gets the Spanish text.
    fxLblUse->setCaption(g.strIdiomaLivro == u"ING" ? QStringLiteral("USE YOUR BOOK.") : QStringLiteral("USA TU LIBRO"));

    carregaDicasBarra(app_, vetHintBarra);
    carregaDicasTitulo(app_, vetHintTitulo);
    const QString barPal = strPathTela_ + QStringLiteral("Bot_Bar\\Bar_Pal\\");
    carregaFigurasBarra(barPal, strPathTela_ + QStringLiteral("Bot_Bar\\"));
    // carregaFigurasBarra fills slots 1 to 6; slot 7, stop's picture while paused, is loaded
    // separately.
    UpButton[7] = loadPictureOrNone(barPal + QStringLiteral("Stp_MM1.jpg"));
    carregaFigurasTitulo(strPathTela_, UpBtnsBarMnz, DownBtnsBarMnz);

    // Raised before its buttons, so that they end up above it.
    FrmBarraAudio->raise();
    for (FxImage* b : ImageButtonAudio) {
        b->setTop(FrmBarraAudio->Top());
        b->raise();
    }
    // Centres the notice: in a window 12000 twips wide, with the width of 8370 given in the
    // constructor, left is 6000 - 4185 = 1815.
    fxImgUse->setLeft(pixelsToTwips(width()) / 2 - fxImgUse->Width() / 2);
    habilitaBarra(false);
    AtualizaBotoesPalavras();
    MostraVersaoBeta(this);
    // The first screen is built from the event loop and not here: that work yields, plays sound
    // and may unload the window, none of which may happen inside the constructor.
    tmrLoad.setEnabled(true);
}

void frmPalavras::tmrLoad_Timer()
{
    // One tick is enough. Left on, the timer would tick again while the steps below yield, and
    // start a second build.
    tmrLoad.setEnabled(false);
    if (!ativa())
        return;
    const QPointer<frmPalavras> self(this);
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    try {
        // Opened from an exercise screen of a text activity: the vocabulary of that screen. The
        // section's cursors outlive the player: once it is gone they speak of no screen, and the
        // list is the one the menu chose.
        if (app_.forms.isLoaded(QStringLiteral("frmExercicios")) && bd.rsSecoes && !bd.rsSecoes->Eof()
            && !bd.rsSecoes->Bof() && bd.rsSecoes->text(QStringLiteral("TipoSecao")) == u"FI" && bd.rsQuestoes
            && bd.rsExerciciosPreenchemObjetos) {
            m.rsPalavras = bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT * FROM Palavras WHERE CodLicao = ? AND TipoSecaoPalavras = 'VF' AND "
                               "CodTelaExercicio = ? ORDER BY CodSeqPalavra"),
                {bd.rsQuestoes->value(QStringLiteral("CodLicao")),
                 bd.rsExerciciosPreenchemObjetos->value(QStringLiteral("CodTela"))});
            // The list has already been replaced by the empty one, so there is no screen to fall
            // back on and the menu returns.
            if (m.rsPalavras->Eof()) {
                qWarning().noquote() << "frmPalavras: the exercise screen has no vocabulary";
                devolveMenu();
                return;
            }
            // The number has to follow the new list: CarregaTelaPalavras compares it with CodTela,
            // and the number of the menu's own choice could match no row and leave the screen
            // without words.
            m.intTelaPalavras = qint16(telaAtual());
        }
        if (!m.rsPalavras || m.rsPalavras->Eof()) {
            devolveMenu();
            return;
        }
        CarregaTelaPalavras();
        if (!self || !ativa())
            return;
        // Done before the playing starts, because TocaTodasPalavras returns only when the screen
        // has been heard, stopped, paused or left.
        if (QWidget* menu = janelaMenu(app_))
            menu->setEnabled(true);
        abreTelaAtual();
        TocaTodasPalavras();
    } catch (const Error& e) {
        qWarning().noquote() << "frmPalavras: first screen:" << e.number() << e.text();
        // If another window has become the active one meanwhile, the menu is not brought back over
        // it.
        if (self && ativa())
            devolveMenu();
    }
}

void frmPalavras::devolveMenu()
{
    // The menu switched itself off when the list was chosen; the list's first screen gives it back.
    app_.geral.strFormAtivo = kFrmMenu;
    if (QWidget* menu = janelaMenu(app_)) {
        menu->setEnabled(true);
        menu->show();
    }
    // The unload may destroy this window, so it comes last and the callers return without using
    // the window again.
    app_.forms.unload(formName());
}

// The words of the screen on whose last word the section's list stands, from their first.
void frmPalavras::abreTelaAtual()
{
    ModMenu& m = app_.menu;
    // Relies on CarregaTelaPalavras having left the list on a word of the screen shown: the keys
    // are read from that row.
    rsPalavrasTela_ = palavrasDaTela(*app_.bd.dbLivro, *m.rsPalavras);
    if (!rsPalavrasTela_->Eof())
        m.intTelaPalavras = qint16(rsPalavrasTela_->intValue(QStringLiteral("CodTela")));
}

// ---- Building a screen ----

void frmPalavras::descarregaPalavras()
{
    // The tips go before the icons and boxes they belong to. The objects are deleted at once, so a
    // handler still running for one of them must not touch it afterwards, and the maps are cleared
    // to keep no dead pointers.
    for (auto& [i, dica] : CtlFtHint1)
        delete dica;
    for (auto& [i, dica] : CtlFtHintRtf1)
        delete dica;
    for (auto& [i, icone] : fxlblSom)
        delete icone;
    for (auto& [i, caixa] : Palavra)
        delete caixa;
    CtlFtHint1.clear();
    CtlFtHintRtf1.clear();
    fxlblSom.clear();
    Palavra.clear();
}

void frmPalavras::CarregaTelaPalavras()
{
    const QPointer<frmPalavras> self(this);
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;
    // The list has to stand on the first word of the screen whose number is in intTelaPalavras; a
    // row of another screen ends the building loop at once.
    db::Recordset& palavras = *m.rsPalavras;
    descarregaPalavras();
    blnAudioStopped = false;

    if (!objetos_)
        objetos_ = app_.bd.dbLivro->OpenTable(QStringLiteral("Objetos"));
    // Chosen again for each screen, since PosicionaPalavra leaves this same table on Index1.
    objetos_->setIndex(QStringLiteral("PrimaryKey"));
    objetos_->Seek(QStringLiteral("="), {telaAtual(), formName(), 1});
    const bool temTela = !objetos_->NoMatch();

    // The screen's introductory sound and picture, when it names files that are there.
    const QVariant somTela = temTela ? objetos_->value(QStringLiteral("SomTela")) : QVariant();
    const QString arquivoSom = vazio(somTela) ? QString() : g.PathSomSistema + somTela.toString().trimmed();
    // An empty name stands for no introduction. It has to be set as well, because the shared
    // player may still hold an earlier file and the test at the end of this method goes by the
    // name.
    mc().setFilename(!arquivoSom.isEmpty() && arquivoExiste(arquivoSom) ? arquivoSom : QString());
    const QVariant imagemTela = temTela ? objetos_->value(QStringLiteral("ImagemTela")) : QVariant();
    const QString arquivoImagem = vazio(imagemTela) ? QString() : g.PathImagemLivro + imagemTela.toString().trimmed();
    if (!arquivoImagem.isEmpty() && arquivoExiste(arquivoImagem)) {
        ignoraErro([&] { fxImgFundo->setPictureFile(arquivoImagem); });
        fxImgFundo->show();
        // Whichever is lowered last lies lowest, so the window's full picture ends up beneath the
        // screen's own.
        fxImgFundo->lower();
        fxImgTlaPal->lower();
    } else {
        fxImgFundo->clearPicture();
        fxImgFundo->hide();
    }

    // The word boxes of the screen; the list is left on its last word.
    while (!palavras.Eof() && palavras.intValue(QStringLiteral("CodTela")) == m.intTelaPalavras) {
        MontaPalavras(palavras.intValue(QStringLiteral("IndiceObjeto")), palavras.intValue(QStringLiteral("CodTela")));
        palavras.MoveNext();
    }
    // With rows of screens 4, 4, 4, 5 and intTelaPalavras 4, three boxes are made and the loop
    // halts on the 5; one step back is the last 4. At the end of the list the step back leads from
    // Eof to the last row.
    palavras.MovePrevious();

    doEvents();
    if (!self)
        return;
    show();
    if (QWidget* menu = janelaMenu(app_))
        menu->hide();
    // MontaPalavras raised each box as it made it, so the notice has to be brought to the top
    // again.
    fxImgUse->raise();
    fxImgUse->show();
    fxLblUse->raise();
    fxLblUse->show();
    for (auto& [i, icone] : fxlblSom)
        icone->update();
    doEvents();
    if (!self)
        return;

    if (!mc().Filename().isEmpty()) {
        // The window may go during this wait, and nothing of it is used afterwards here; the
        // caller checks before going on.
        tocaAteOFim(mc());
        // The introductory sound is followed by a moment of silence before the first word.
        QThread::msleep(2000);
    }
}

void frmPalavras::MontaPalavras(int indice, int tela)
{
    // Works on the row the list stands on; the caller moves to the next one only after the box is
    // complete.
    db::Recordset& palavra = *app_.menu.rsPalavras;
    auto* caixa = new RichLabel(this);
    caixa->setObjectName(QStringLiteral("Palavra"));
    caixa->setProperty("Index", indice);
    // The explanation's tooltip finds the box by a handle of its own range.
    static int proximoHandle = 0x03000000;
    caixa->setProperty("hwnd", ++proximoHandle);
    caixa->setGeometry(twipsToPixels(QRect(1200, 1500, 4000, 500)));
    // Entered in the map before the next call, because PosicionaPalavra and FormatarPalavra look
    // the box up there.
    Palavra[indice] = caixa;
    PosicionaPalavra(QStringLiteral("Palavra"), indice, tela);

    const QString rtf = palavra.text(QStringLiteral("FormatacaoRTF"));
    caixa->setTextRtf(rtf);
    // Has to follow PosicionaPalavra, which reads the colours, and setTextRtf, because the colour
    // is applied to a selection of the whole text.
    FormatarPalavra(qint16(indice), QStringLiteral("Normal"));
    caixa->viewport()->setCursor(Qt::PointingHandCursor);
    // Mouse events of the text area arrive at its viewport, so that is what eventFilter watches
    // and compares with.
    caixa->viewport()->installEventFilter(this);

    const QVariant som = palavra.value(QStringLiteral("SomPalavra"));
    QString tag;
    if (!som.isNull()) {
        tag = som.toString();
        if (!tag.trimmed().isEmpty()) {
            FxLabel* icone = legendaMidia(this, QStringLiteral("fxlblSom"));
            icone->setIndex(indice);
            // Covers the box exactly, so once enabled it takes the clicks meant for the word.
            icone->setGeometry(caixa->geometry());
            icone->setTag(tag);
            // Stays off until icones(true) at the end of the screen's play; until then eventFilter
            // handles a press on it.
            icone->setEnabled(false);
            icone->setCursor(Qt::PointingHandCursor);
            icone->installEventFilter(this);
            icone->show();
            icone->raise();
            connect(icone, &FxLabel::Click, this, [this, indice] { Palavra_Click(indice); });
            fxlblSom[indice] = icone;
        }
    }
    // An empty or blank Tag marks a word without sound, which TocaPalavra skips.
    caixa->setProperty("Tag", tag);

    if (palavra.text(QStringLiteral("TipoSecaoAudio")) == u"VF") {
        auto* rtfDica = new CtlFtHintRtf(this);
        auto* dica = new CtlFtHint(this);
        CtlFtHintRtf1[indice] = rtfDica;
        CtlFtHint1[indice] = dica;
        rtfDica->setblnVisible(true);
        rtfDica->setlngTop(10);
        rtfDica->setlngLeft(10);
        rtfDica->setlngRightMargin(0);
        rtfDica->setstrTextRtf(palavra.text(QStringLiteral("Explicacao")));
        rtfDica->setlngHeight(100);
        rtfDica->setlngWidth(100);
        rtfDica->setcorBackColor(kFundoDica);
        dica->setDelayTime(1000);
        dica->setBkColor(kFundoDica);
        // Same colour as the ground, so the tip's own text cannot be seen; the explanation is
        // shown by the RTF control placed in the tip's window below.
        dica->setTxtColor(kFundoDica);
        dica->setStyle(1);
        dica->setVisibleTime(90000);
        // The sound icon lies over the box and takes the pointer when there is one.
        QWidget* alvo = fxlblSom.count(indice) ? static_cast<QWidget*>(fxlblSom[indice]) : caixa;
        dica->SetToolTipObj2(alvo->property("hwnd").toInt(), rtfDica->ResizeRTF(), false);
        // As a child of the tip's window the RTF control appears and vanishes with it. Either
        // window may be missing, and then nothing is moved.
        if (QWidget* caixaDica = CtlFtHintRtf::windowFromHandle(rtfDica->hwnd()))
            if (QWidget* janelaDica = dica->tooltipWindow())
                caixaDica->setParent(janelaDica);
    }

    caixa->setSelLength(0);
    caixa->show();
    caixa->raise();
    // The box was just raised over its icon, so the icon goes up once more to receive the pointer.
    if (fxlblSom.count(indice))
        fxlblSom[indice]->raise();
}

void frmPalavras::PosicionaPalavra(const QString& nome, int indice, int tela)
{
    objetos_->setIndex(QStringLiteral("Index1"));
    objetos_->Seek(QStringLiteral("="), {tela, nome, indice});
    if (objetos_->NoMatch()) {
        // The box keeps the template's place and size.
        showPlainBox(QStringLiteral("Objeto '%1(%2)' da tela %3 não encotrado na tabela de Objetos.")
                         .arg(nome)
                         .arg(indice)
                         .arg(tela),
                     app_.geral.strTituloProjeto, QMessageBox::Warning);
        return;
    }
    Palavra[indice]->setGeometry(twipsToPixels(QRect(objetos_->intValue(QStringLiteral("PosicaoEsquerda")),
                                                     objetos_->intValue(QStringLiteral("PosicaoSuperior")),
                                                     objetos_->intValue(QStringLiteral("Largura")),
                                                     objetos_->intValue(QStringLiteral("Altura")))));
    if (!formatacao_)
        formatacao_ = app_.bd.dbLivro->OpenTable(QStringLiteral("Formatacao"));
    formatacao_->setIndex(QStringLiteral("Index1"));
    // The key is the kind of word section alone, so the words of a screen share the same four
    // colours. Without a row, cores_ keeps its values.
    formatacao_->Seek(QStringLiteral("="), {app_.menu.strTipoSecaoPalavras});
    if (!formatacao_->NoMatch())
        cores_ = {quint32(formatacao_->intValue(QStringLiteral("LetraNormal"))),
                  quint32(formatacao_->intValue(QStringLiteral("FundoNormal"))),
                  quint32(formatacao_->intValue(QStringLiteral("LetraExecucao"))),
                  quint32(formatacao_->intValue(QStringLiteral("FundoExecucao")))};
}

void frmPalavras::FormatarPalavra(qint16 pintIndice, const QString& pstrEstilo)
{
    // With the menu active this window is on its way out, and its boxes are left as they are.
    if (app_.geral.strFormAtivo == kFrmMenu)
        return;
    // A number with no box on the present screen is ignored.
    const auto it = Palavra.find(pintIndice);
    if (it == Palavra.end())
        return;
    RichLabel* caixa = it->second;
    const bool normal = pstrEstilo == u"Normal";
    if (normal || pstrEstilo == kExecucao) {
        // setSelColor colours the selection, so the whole text is selected first; the selection is
        // dropped again at the end.
        caixa->setSelStart(0);
        caixa->setSelLength(caixa->text().size());
        caixa->setSelColor(normal ? cores_.letraNormal : cores_.letraExecucao);
        QPalette p = caixa->palette();
        p.setColor(QPalette::Base, toQColor(normal ? cores_.fundoNormal : cores_.fundoExecucao));
        caixa->setPalette(p);
        // Palavra_Click reads this property back to find boxes that still wear the playing colour.
        caixa->setProperty("BackColor", normal ? cores_.fundoNormal : cores_.fundoExecucao);
    }
    caixa->setSelLength(0);
}

// ---- Playing ----

void frmPalavras::TocaTodasPalavras()
{
    blnPlayAll = true;
    if (!ativa())
        return;
    const QPointer<frmPalavras> self(this);
    // Numbers the run. If run 3 is waiting inside TocaPalavra when a change of screen starts run
    // 4, run 3 finds 4 on its return and leaves without touching the buttons or the cursor that
    // now belong to run 4.
    const int execucao = ++execucoes_;
    habilita(1, false);
    habilita(4, false);
    habilita(2, true);
    habilita(3, true);
    AtualizaBotoesPalavras();
    // Off while the screen plays; presses on a word still arrive through eventFilter.
    icones(false);
    while (rsPalavrasTela_ && !rsPalavrasTela_->Eof()) {
        const int indice = rsPalavrasTela_->intValue(QStringLiteral("IndiceObjeto"));
        if (!self || !ativa())
            return;
        TocaPalavra(indice);
        if (!self || !ativa() || execucoes_ != execucao)
            return;
        // Leaves before MoveNext, so the cursor stays on the interrupted word and a run started
        // from there begins with it again.
        if (blnAudioStopped || blnAudioPaused)
            break;
        rsPalavrasTela_->MoveNext();
    }
    // Stopped: the icons come back. Played to the end: play comes back too, and pause and stop go
    // off. Paused: neither happens, because the screen is not finished. The previous and next
    // buttons are worked out in all three cases.
    if (blnAudioStopped) {
        icones(true);
    } else if (!blnAudioPaused) {
        habilita(1, true);
        habilita(2, false);
        habilita(3, false);
        icones(true);
    }
    VerificaSequencia();
    AtualizaBotoesPalavras();
    doEvents();
}

void frmPalavras::TocaPalavra(int pintIndice)
{
    if (!ativa())
        return;
    const QPointer<frmPalavras> self(this);
    // Kept for the check after the wait: word numbers can repeat from screen to screen, and
    // without it the colours of a new screen's box could be changed.
    const int tela = telaAtual();
    const auto primeiraPalavra = [this] {
        if (!blnPrimeiraPalavra_)
            return;
        blnPrimeiraPalavra_ = false;
        habilita(5, true);
        pintaBotao(5, 99);
        ImageButtonAudio[5]->update();
    };
    const auto it = Palavra.find(pintIndice);
    // A word without a box or a sound still turns the menu button on, then returns at once so that
    // a run goes on to the next word.
    if (it == Palavra.end() || it->second->property("Tag").toString().trimmed().isEmpty()) {
        primeiraPalavra();
        return;
    }
    DORVMediaControl& player = mc();
    const QPointer<DORVMediaControl> p(&player);
    // In state 1 the player already holds the word's file; it is played on from there without
    // setting the name again.
    if (player.MediaState() == 1) {
        player.MediaPlay();
    } else if (player.Filename() == strArquivoPalavra_ && blnRetomando_) {
        // The paused word was heard to its end by the pause's release.
        blnRetomando_ = false;
        return;
    } else {
        // The folder is the section's kind, the same for each row of the screen. rsPalavrasTela_
        // has to stand on a row, which both callers check first.
        const QString arquivo = app_.geral.PathSomLivro + rsPalavrasTela_->text(QStringLiteral("TipoSecaoPalavras"))
            + QLatin1Char('\\') + it->second->property("Tag").toString();
        player.setFilename(arquivo);
        FormatarPalavra(qint16(pintIndice), kExecucao);
        primeiraPalavra();
        // Lets the word's playing colour be drawn before the sound starts.
        doEvents();
        if (!self || !p || !ativa())
            return;
        player.MediaPlay();
        if (!ativa())
            return;
        // Compared with the player's file on a later call, to recognise a word that was resumed
        // after a pause.
        strArquivoPalavra_ = arquivo;
    }
    // Only state 0 ends the wait while window and player exist; state 1, which the first branch
    // resumes, keeps the call here.
    waitUntil([&] { return !self || !p || p->MediaState() == 0; }, -1, 5);
    if (!self || !ativa())
        return;
    if (p && p->MediaState() == 0) {
        // 0 tells Palavra_Click that no earlier word needs its normal colours back.
        intPalavraTocada_ = 0;
        AguardaAudio(this, 2);
    }
    if (!self || !ativa() || telaAtual() != tela)
        return;
    // A paused word keeps its playing colours, which show where the sound will go on.
    if (!blnAudioPaused)
        FormatarPalavra(qint16(pintIndice), QStringLiteral("Normal"));
    blnRetomando_ = false;
}

void frmPalavras::Palavra_Click(int index)
{
    const QPointer<frmPalavras> self(this);
    blnPlayAll = false;
    // The paused word is still in its playing colours and gives way to the one clicked.
    if (intPalavraTocada_ != 0 && blnAudioPaused)
        FormatarPalavra(qint16(intPalavraTocada_), QStringLiteral("Normal"));
    blnAudioPaused = false;
    intPalavraTocada_ = index;

    const int tela = telaAtual();
    // Remembered before both are switched off for the play, and put back afterwards.
    const bool anterior = botaoHabilitado(0);
    const bool seguinte = botaoHabilitado(4);
    habilita(0, false);
    habilita(4, false);
    habilita(1, false);
    habilita(2, true);
    habilita(3, true);
    habilita(5, true);
    AtualizaBotoesPalavras();
    for (auto& [i, caixa] : Palavra) {
        // The ground colour is the mark of a word still highlighted. When the two grounds are
        // equal it cannot tell them apart, so no box is reset.
        if (caixa->property("BackColor").toUInt() != cores_.fundoExecucao || cores_.fundoExecucao == cores_.fundoNormal)
            continue;
        FormatarPalavra(qint16(i), QStringLiteral("Normal"));
        doEvents();
        if (!self)
            return;
    }
    if (!rsPalavrasTela_)
        return;
    // Moves the screen's cursor to the clicked word, so a run started afterwards without moving it
    // begins here.
    rsPalavrasTela_->FindFirst(QStringLiteral("NomeObjeto = 'Palavra' AND IndiceObjeto = ?"), {index});
    if (!rsPalavrasTela_->NoMatch()) {
        // A run of the whole screen that is waiting beneath this click sees the flag too, and ends
        // instead of going on to its next word.
        blnAudioStopped = true; // no pause after the word
        TocaPalavra(index);
        if (!self)
            return;
        // After a change of screen the remembered button states belong to the old one and must not
        // be put back.
        if (ativa() && telaAtual() == tela) {
            habilita(1, true);
            habilita(5, true);
            habilita(2, false);
            habilita(3, false);
            habilita(0, anterior);
            habilita(4, seguinte);
        }
    }
    AtualizaBotoesPalavras();
}

void frmPalavras::VerificaSequencia()
{
    ModMenu& m = app_.menu;
    db::Database& livro = *app_.bd.dbLivro;
    // Within the word section shown: another section's words on a screen of the same number do
    // not count.
    const QVariantList secao = {m.intLicaoSecaoAudio, m.intCodSecaoAudio, m.strTipoSecaoAudio, m.intCodSecaoPalavras,
                                m.strTipoSecaoPalavras};
    const QString daSecao = QStringLiteral("CodLicao = ? AND CodSecaoAudio = ? AND TipoSecaoAudio = ? AND "
                                           "CodSecaoPalavras = ? AND TipoSecaoPalavras = ?");
    auto sequencia = livro.OpenDynaset(
        QStringLiteral("SELECT CodSeqPalavra FROM Palavras WHERE ") + daSecao + QStringLiteral(" AND CodTela = ? ORDER BY CodSeqPalavra"),
        secao + QVariantList{m.intTelaPalavras});
    // Sorted by sequence, the first row has the lowest number and the last row the highest.
    // Without rows both keep their earlier values.
    if (!sequencia->Eof()) {
        // trocaTela also starts from this number when it looks for the previous screen.
        intPrimeiraPalavra_ = sequencia->intValue(QStringLiteral("CodSeqPalavra"));
        sequencia->MoveLast();
        intUltimaPalavra_ = sequencia->intValue(QStringLiteral("CodSeqPalavra"));
    }
    const auto existeSeq = [&](const char* comparacao, int valor) {
        // An operator cannot be a bound parameter, so it is written into the text; it is one of
        // the two literals passed below, and the number itself is bound.
        auto rs = livro.OpenDynaset(QStringLiteral("SELECT CodSeqPalavra FROM Palavras WHERE ") + daSecao
                                        + QStringLiteral(" AND CodSeqPalavra %1 ?").arg(QLatin1String(comparacao)),
                                    secao + QVariantList{valor});
        return !rs->Eof();
    };
    // In a section numbered 1 to 12, a screen with words 5 to 8 has rows below 5 and above 8, so
    // both buttons go on; with words 9 to 12 next stays off.
    habilita(0, existeSeq("<", intPrimeiraPalavra_));
    habilita(4, existeSeq(">", intUltimaPalavra_));
}

// Previous or next screen of the section.
void frmPalavras::trocaTela(bool seguinte)
{
    const QPointer<frmPalavras> self(this);
    ModMenu& m = app_.menu;
    blnAudioPaused = false;
    blnAudioStopped = false;
    // The whole bar goes off before the events run, so a second press cannot start another change
    // meanwhile.
    habilitaBarra(false);
    AtualizaBotoesPalavras();
    doEvents();
    if (!self)
        return;
    mc().MediaStop();
    db::Recordset& palavras = *m.rsPalavras;
    if (seguinte) {
        // The list rests on the last word of the screen, so one step leads to the first word of
        // the next.
        palavras.MoveNext();
        if (palavras.Eof()) {
            // Past the end there is no next screen; the list returns to its last word, where the
            // other methods expect it.
            palavras.MoveLast();
            return;
        }
        m.intTelaPalavras = qint16(telaAtual());
    } else {
        // If the screen starts at 5, this lands on the last word before it, say 4 on screen 2.
        // FindFirst then goes back to the first word of screen 2, where CarregaTelaPalavras has to
        // begin.
        palavras.FindLast(QStringLiteral("CodSeqPalavra < ?"), {intPrimeiraPalavra_});
        if (palavras.NoMatch())
            return;
        m.intTelaPalavras = qint16(telaAtual());
        palavras.FindFirst(QStringLiteral("CodTela = ?"), {m.intTelaPalavras});
    }
    CarregaTelaPalavras();
    if (!self || !ativa())
        return;
    // Needed here because TocaPalavra turns the menu button on only for the window's first word,
    // and the bar was switched off above.
    habilita(5, true);
    abreTelaAtual();
    TocaTodasPalavras();
}

void frmPalavras::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// A press on a word box plays the word; no click leaves a selection in the box. While the
// screen plays, the word's sound icon over the box is disabled and would swallow the press: it
// goes to the word as a press on its box would. Nothing plays while a modal box has disabled
// the window.
bool frmPalavras::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseButtonDblClick)
            return QWidget::eventFilter(watched, event);
        const bool toca = t == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
            && isEnabled();
        // The word's number is taken by value: the play may build the screen's words again.
        const auto pressiona = [&](int indice) {
            if (toca)
                Palavra_Click(indice);
            // Releases and double clicks are taken as well, though they play nothing.
            return true;
        };
        // isEnabledTo looks at the icon's own state and not at a window disabled by a modal box.
        // An enabled icon is passed over, since its Click already plays the word.
        for (auto& [indice, icone] : fxlblSom)
            if (icone == watched && !icone->isEnabledTo(this))
                return pressiona(indice);
        for (auto& [indice, caixa] : Palavra) {
            if (caixa->viewport() != watched)
                continue;
            caixa->setSelStart(0);
            caixa->setSelLength(0);
            // Leaves the loop at once: the play may have emptied the map it walks and deleted this
            // box.
            return pressiona(indice);
        }
        return QWidget::eventFilter(watched, event);
    });
}

} // namespace pel
