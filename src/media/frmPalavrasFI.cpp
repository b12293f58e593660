/*
 * Lists one exercise screen's words in a tree, shows the explanation of the selected word and
 * plays its sound. Form_Load fills the tree; after that a click selects a node, and MostraPalavra
 * moves rsVocabulario to the matching row. btnPlay_Click depends on both, since it takes the file
 * name from the node and the folder from the row. It then stays in a yielding wait until the
 * player reports state 0, so pause, stop and exit run nested inside it and the panel may be gone
 * when the wait returns. Form_Unload does its work once, whether hiding or destruction comes
 * first.
 */
#include "media/frmPalavrasFI.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/CaminhoSom.h"
#include "core/Languages.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "database/Database.h"
#include "media/BarraMidia.h"
#include "widgets/FxControls.h"
#include "widgets/PictureFile.h"
#include "widgets/RichLabel.h"

#include <QDebug>
#include <QHeaderView>
#include <QHideEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace pel {

namespace {

// The panel's size and its controls' places, in twips.
constexpr int kLargura = 2610;
constexpr int kAltura = 8670;
// The three sound buttons are 450 twips high, so from 8145 they end at 8595, inside the panel's
// 8670.
constexpr int kTopoBotoes = 8145;
// The node's sound file name.
constexpr int kPapelTag = Qt::UserRole + 1;
// What the tree shows of a word: its text without the breaks the word boxes lay it out with.
const QString kQuebraPalavra = QStringLiteral("\r\n  ");
// The four buttons' picture stems, 1 play, 2 pause, 3 stop, 4 exit.
const std::array<QString, 5> kNomes = {QString(), QStringLiteral("PLA"), QStringLiteral("PSE"), QStringLiteral("STP"),
                                       QStringLiteral("MNZ")};
// These numbers index the picture arrays and desabilitado_, whose slot 0 stays unused. Sair has no
// entry in desabilitado_ or ImgLstDSBtn, which end at 3.
enum { Tocar = 1, Pausar = 2, Parar = 3, Sair = 4 };
// The phases of a drag, passed from eventFilter to arrasta.
enum { Pressiona, Move, Solta };

template <class F>
void ignoraErro(F&& passo)
{
    // The call must be qualified: inside this namespace the one-argument template hides the shared
    // function of the same name.
    pel::ignoraErro("frmPalavrasFI:", passo);
}

} // namespace

frmPalavrasFI::frmPalavrasFI(App& app, Jogador jogador) : app_(app), jogador_(std::move(jogador))
{
    // Borderless, out of the taskbar, over every other window, and not taking the focus from
    // the answer the student is typing.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(formName());
    setFixedSize(twipsToPixels(QSize(kLargura, kAltura)));

    Image2 = figuraMidia(this, QStringLiteral("Image2"));
    // The background reaches 30 twips below the 8670 of the window, which clips the rest.
    Image2->Move(0, 0, kLargura, 8700);
    Image2->setStretch(true);
    Image2->setTRANSPARENT(false);
    Image2->setBackColor(0x00F2E2D6);
    Label3 = legendaMidia(this, QStringLiteral("Label3"));
    Label3->Move(120, 90, 2000, 270);
    Label3->setCaption(QStringLiteral("Vocabulario"));
    QFont titulo = Label3->font();
    titulo.setBold(true);
    titulo.setPointSizeF(10);
    Label3->setFont(titulo);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(twipsToPixels(QRect(30, 420, 2550, 2835)));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setColumnCount(1);
    TreeView1->setExpandsOnDoubleClick(false);
    RichTextBox1 = new RichLabel(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(twipsToPixels(QRect(30, 3270, 2550, 4845)));
    RichTextBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    btnPlay = figuraMidia(this, QStringLiteral("btnPlay"));
    btnPlay->Move(390, kTopoBotoes, 570, 450);
    btnPause = figuraMidia(this, QStringLiteral("btnPause"));
    btnPause->Move(1020, kTopoBotoes, 570, 450);
    btnStop = figuraMidia(this, QStringLiteral("btnStop"));
    btnStop->Move(1650, kTopoBotoes, 570, 450);
    btnSai = figuraMidia(this, QStringLiteral("btnSai"));
    btnSai->Move(2190, 0, 420, 375);
    for (int k = Tocar; k <= Sair; ++k) {
        FxImage* b = botao(k);
        b->setIndex(k);
        // The background spans the whole panel, so the buttons have to lie above it to be seen and
        // to get the mouse.
        b->raise();
        connect(b, &FxImage::MouseDown, this, [this, k](Qt::MouseButton, const QPoint&) {
            // Sair is tested first because desabilitado_[4] would be outside the array.
            if (k == Sair || !desabilitado_[k])
                botao(k)->setPicture(ImgLstMCBtn[k]);
        });
        connect(b, &FxImage::MouseMove, this, [this, k](Qt::MouseButtons, const QPoint&) { sobre(k); });
    }
    connect(btnPlay, &FxImage::Click, this, &frmPalavrasFI::btnPlay_Click);
    connect(btnPause, &FxImage::Click, this, &frmPalavrasFI::btnPause_Click);
    connect(btnStop, &FxImage::Click, this, &frmPalavrasFI::btnStop_Click);
    connect(btnSai, &FxImage::Click, this, &frmPalavrasFI::btnSai_Click);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });

    // The background and the title drag the panel.
    for (ExtenderControl* pega : std::initializer_list<ExtenderControl*>{Image2, Label3}) {
        // Tracking makes moves arrive with no button held; eventFilter needs them to clear the
        // hover pictures once the pointer is back on the background.
        pega->installEventFilter(this);
        pega->setMouseTracking(true);
    }
}

frmPalavrasFI::~frmPalavrasFI()
{
    // Covers a panel destroyed without being hidden first. The body runs before Qt deletes the
    // child widgets, so the tree can still be restored.
    Form_Unload();
}

// ---- Helpers ----

DORVMediaControl* frmPalavrasFI::player() const
{
    return &mc();
}

DORVMediaControl& frmPalavrasFI::mc() const
{
    // The cast lets const callers such as player() hand over the window and proprio_ as non-const
    // objects.
    auto* self = const_cast<frmPalavrasFI*>(this);
    return playerDaJanela(app_, self, self->proprio_);
}

FxImage* frmPalavrasFI::botao(int k) const
{
    switch (k) {
    case Tocar:
        return btnPlay;
    case Pausar:
        return btnPause;
    case Parar:
        return btnStop;
    default:
        return btnSai;
    }
}

bool frmPalavrasFI::botaoHabilitado(int k) const
{
    // The range is tested before the array is read, so 0, 4 or any other number simply gives
    // false.
    return k >= Tocar && k <= Parar && !desabilitado_[k];
}

// Enabled at rest: no picture, the background's drawing of the button shows.
void frmPalavrasFI::habilita(int k, bool valor)
{
    // Takes 1 to 3 only, the entries both arrays have. It sets a flag and a picture and leaves the
    // control's own enabled state alone, so btnPlay_Click has to test the flag itself.
    desabilitado_[k] = !valor;
    botao(k)->setPicture(valor ? QPixmap() : ImgLstDSBtn[k]);
}

void frmPalavrasFI::descanso(int k)
{
    if (k == Sair || !desabilitado_[k])
        botao(k)->clearPicture();
}

void frmPalavrasFI::sobre(int k)
{
    if (k == Sair) {
        btnSai->setPicture(ImgLstMMBtn[Sair]);
        return;
    }
    // With play disabled the neighbours keep their pictures. Otherwise, with the pointer on pause
    // (2), play and stop go back to rest and pause gets its hover picture if it is enabled.
    if (k == Tocar && desabilitado_[Tocar])
        return;
    for (int i = Tocar; i <= Parar; ++i)
        if (i != k)
            descanso(i);
    if (!desabilitado_[k])
        botao(k)->setPicture(ImgLstMMBtn[k]);
}

QString frmPalavrasFI::tagSelecionada() const
{
    const QTreeWidgetItem* node = TreeView1->currentItem();
    // Empty both when nothing is selected and when the word has no sound, as CarregaVocabulario
    // sets the role only for a name that is not blank.
    return node ? node->data(0, kPapelTag).toString() : QString();
}

// ---- Load and unload ----

bool frmPalavrasFI::Form_Load(int tela)
{
    ModGeral& g = app_.geral;
    ModBD& bd = app_.bd;
    if (QWidget* j = jogador_.janela) {
        const QRect r = j->geometry();
        // Lines up the right edges: a player at x 100 and 800 wide with a panel 174 wide gives 100
        // + 800 - 174 = 726. QRect::right() would be one pixel short.
        move(r.x() + r.width() - width(), r.y());
    }

    const QVariant licao = bd.rsQuestoes->value(QStringLiteral("CodLicao"));
    // Asks about the whole lesson, not the screen. A lesson that has words but none for `tela`
    // passes this test and goes on with an empty tree.
    auto telas = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT CodTela FROM Palavras WHERE CodLicao = ? AND "
                                                        "TipoSecaoPalavras = 'VF' GROUP BY CodTela ORDER BY CodTela"),
                                         {licao});
    if (telas->Eof()) {
        // A lesson without vocabulary: the student is told and the panel closes; the program
        // goes on.
        const QString texto = textIn(g.strIdiomaMsg, "Esta lição não tem vocabulário.",
                                     "This lesson has no vocabulary.", "Esta lección no tiene vocabulario.");
        MostraMensagem(app_, texto, 1, 10, CatalogoSistema, 1);
        return false;
    }
    // Must come before the buttons are set, because the number of nodes decides whether play is
    // enabled.
    CarregaVocabulario(tela);

    strPathTela_ = g.PathImagemSistema + QStringLiteral("TLA_FI\\");
    ignoraErro([&] { Image2->setPictureFile(strPathTela_ + QStringLiteral("TLA_FI.JPG")); });
    for (int k = Tocar; k <= Sair; ++k) {
        // For button 1 the files are PLA_MM.jpg, PLA_MC.jpg and PLA_DS.jpg. Exit has no disabled
        // picture, and its index would overrun ImgLstDSBtn.
        ImgLstMMBtn[k] = loadPictureOrNone(strPathTela_ + kNomes[k] + QStringLiteral("_MM.jpg"));
        ImgLstMCBtn[k] = loadPictureOrNone(strPathTela_ + kNomes[k] + QStringLiteral("_MC.jpg"));
        if (k != Sair)
            ImgLstDSBtn[k] = loadPictureOrNone(strPathTela_ + kNomes[k] + QStringLiteral("_DS.jpg"));
        botao(k)->setCursor(jogador_.cursorBotoes);
    }
    // An empty tree has no word to play.
    habilita(Tocar, TreeView1->topLevelItemCount() > 0);
    habilita(Pausar, false);
    habilita(Parar, false);
    btnSai->clearPicture();

    Label3->setCaption(TextoMensagem(app_, 146, CatalogoLivro));
    // Qt delivers an item view's mouse events to its viewport, so the filter goes there and not on
    // the tree.
    SubclassificaArvore(TreeView1->viewport());
    qInfo().noquote() << "vocabulary panel: screen" << tela << "with" << TreeView1->topLevelItemCount() << "words";
    return true;
}

void frmPalavrasFI::Form_Unload()
{
    if (descarregado_)
        return;
    // Raised before any other work, so a call that comes back here through hideEvent or the
    // callback returns at once.
    descarregado_ = true;
    qInfo().noquote() << "vocabulary panel: closed";
    // Uses a player that already exists, the shared one first and then the panel's own, and skips
    // the stop when there is neither.
    if (DORVMediaControl* p = app_.menu.objMediaControl ? app_.menu.objMediaControl.data() : proprio_.data())
        p->MediaStop();
    RestauraArvore();
    // Calling an empty std::function throws, so the callback is optional only through this test.
    if (jogador_.descarregado)
        jogador_.descarregado();
}

// The registry unloads a window by hiding it and deleting it later: the unload's work is done
// at once, so that the player finds its button back when the call returns.
void frmPalavrasFI::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, and isHidden() is true only after an
    // explicit hide; both tests keep the unload for a real closing.
    if (!event->spontaneous() && isHidden())
        Form_Unload();
}

// ---- The tree ----

void frmPalavrasFI::CarregaVocabulario(int tela)
{
    ModBD& bd = app_.bd;
    // The recordset outlives the loop below: MostraPalavra searches it and btnPlay_Click reads the
    // folder name from its current row.
    rsVocabulario = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Palavras WHERE CodLicao = ? AND "
                                                           "TipoSecaoPalavras = 'VF' AND CodTelaExercicio = ? "
                                                           "ORDER BY CodSeqPalavra"),
                                            {bd.rsQuestoes->value(QStringLiteral("CodLicao")), tela});
    TreeView1->clear();
    for (; !rsVocabulario->Eof(); rsVocabulario->MoveNext()) {
        auto* node = new QTreeWidgetItem(TreeView1);
        // The key is the code behind a two-character prefix: code 12 is stored as "Z-12", and
        // MostraPalavra cuts the prefix off to search for 12.
        node->setData(0, Qt::UserRole, QStringLiteral("Z-") + rsVocabulario->text(QStringLiteral("CodSeqPalavra")).trimmed());
        // The break is removed with its two spaces and nothing is put in its place, so "ab",
        // break, "cd" shows as "abcd".
        node->setText(0, rsVocabulario->text(QStringLiteral("TextoPalavra")).remove(kQuebraPalavra));
        const QString som = rsVocabulario->text(QStringLiteral("SomPalavra"));
        if (!som.trimmed().isEmpty())
            node->setData(0, kPapelTag, som);
    }
    if (QTreeWidgetItem* primeiro = TreeView1->topLevelItem(0)) {
        TreeView1->setCurrentItem(primeiro);
        TreeView1->scrollToItem(primeiro);
        // The loop has left the recordset past its end; this search puts it back on the selected
        // word.
        MostraPalavra();
    }
}

void frmPalavrasFI::MostraPalavra()
{
    const QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node || !rsVocabulario)
        return;
    // Besides finding the text, this makes the word's row current for btnPlay_Click. When no row
    // matches, the explanation already shown stays.
    rsVocabulario->FindFirst(QStringLiteral("CodSeqPalavra = ?"), {node->data(0, Qt::UserRole).toString().mid(2).toInt()});
    if (!rsVocabulario->NoMatch())
        RichTextBox1->setTextRtf(rsVocabulario->text(QStringLiteral("Explicacao")));
}

void frmPalavrasFI::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    TreeView1->setCurrentItem(node);
    MostraPalavra();
    // A word without sound turns all three buttons off. A word with sound enables play only and
    // leaves pause and stop as they are, since another word may still be playing.
    if (tagSelecionada().trimmed().isEmpty()) {
        for (int k = Tocar; k <= Parar; ++k)
            habilita(k, false);
    } else {
        habilita(Tocar, true);
    }
}

// The tree's window: a double click does nothing (it neither opens a node nor plays).
void frmPalavrasFI::SubclassificaArvore(QWidget* arvore)
{
    if (blnArvoreSubclassificada_ || !arvore)
        return;
    hWndArvore_ = arvore;
    arvore->installEventFilter(this);
    blnArvoreSubclassificada_ = true;
}

void frmPalavrasFI::RestauraArvore()
{
    if (!blnArvoreSubclassificada_)
        return;
    // The QPointer turns null if the viewport has been destroyed, and then there is no filter left
    // to remove.
    if (hWndArvore_)
        hWndArvore_->removeEventFilter(this);
    blnArvoreSubclassificada_ = false;
}

bool frmPalavrasFI::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        const QEvent::Type t = event->type();
        if (watched == hWndArvore_ && blnArvoreSubclassificada_) {
            if (t == QEvent::MouseButtonDblClick)
                return true;
        }
        // Null for events that are not mouse events. Those, and the drag events too, go on to the
        // base filter, so the controls still receive them.
        auto* e = dynamic_cast<QMouseEvent*>(event);
        if (e && (watched == Image2 || watched == Label3)) {
            if (t == QEvent::MouseButtonPress && e->button() == Qt::LeftButton)
                arrasta(Pressiona, e->globalPosition().toPoint());
            else if (t == QEvent::MouseMove) {
                for (int k = Tocar; k <= Parar; ++k)
                    descanso(k);
                btnSai->clearPicture();
                arrasta(Move, e->globalPosition().toPoint());
            } else if (t == QEvent::MouseButtonRelease)
                arrasta(Solta, e->globalPosition().toPoint());
        }
        return QWidget::eventFilter(watched, event);
    });
}

// The panel follows the pointer while a button is held on its background or title.
void frmPalavrasFI::arrasta(int evento, const QPoint& global)
{
    switch (evento) {
    case Pressiona:
        blnArrastando = true;
        origemArrasto_ = global;
        break;
    case Move:
        if (blnArrastando) {
            // Moves by the step since the last event, in global coordinates because local ones
            // shift with the window. From (500,300) to (510,295) the panel goes 10 right and 5 up;
            // without renewing the origin the next event would add that step again.
            move(pos() + (global - origemArrasto_));
            origemArrasto_ = global;
        }
        break;
    default:
        blnArrastando = false;
        break;
    }
}

// ---- The buttons ----

void frmPalavrasFI::btnPlay_Click()
{
    const QString tag = tagSelecionada();
    if (desabilitado_[Tocar] || tag.trimmed().isEmpty() || !rsVocabulario)
        return;
    // The yields below can run the exit button or a closing by the player, so panel and player are
    // both watched and tested again after each one.
    const QPointer<frmPalavrasFI> self(this);
    DORVMediaControl& player = mc();
    const QPointer<DORVMediaControl> p(&player);
    // Set before the first yield, so that a second click on play arriving inside it returns at the
    // test above.
    habilita(Tocar, false);
    habilita(Pausar, true);
    habilita(Parar, true);
    // State 1 is the paused state, as the pause button's handling shows. The file is not set again
    // then, and MediaPlay goes on with what the player holds.
    if (player.MediaState() != 1) {
        // A name that would leave the book's sound folder plays nothing, like a missing file.
        const QString pasta =
            app_.geral.PathSomLivro + rsVocabulario->text(QStringLiteral("TipoSecaoPalavras")) + QLatin1Char('\\');
        strArquivoTocado_ = caminhoSom(pasta, tag);
        player.setFilename(strArquivoTocado_);
        doEvents();
        if (!self || !p)
            return;
    }
    p->MediaPlay();
    waitUntil(
        [&] {
            // Tested before any member is touched; returning true ends the wait.
            if (!self || !p)
                return true;
            const int estado = p->MediaState();
            // Repeated at each check while paused, because moving the pointer over the panel
            // clears the pressed picture.
            if (estado == 1)
                btnPause->setPicture(ImgLstMCBtn[Pausar]);
            return estado == 0;
        },
        -1, 10);
    // The order matters: blnFechando can be read only while the panel exists. When closing, the
    // buttons are left alone.
    if (!self || blnFechando)
        return;
    habilita(Tocar, true);
    habilita(Pausar, false);
    habilita(Parar, false);
}

void frmPalavrasFI::btnPause_Click()
{
    DORVMediaControl& player = mc();
    // A toggle: paused goes back to playing, any other state is paused. The picture is cleared
    // only after MediaPlay, as the wait in btnPlay_Click puts it back while the state is 1.
    if (player.MediaState() == 1) {
        player.MediaPlay();
        if (!desabilitado_[Pausar])
            btnPause->clearPicture();
    } else {
        player.MediaPause();
    }
}

void frmPalavrasFI::btnStop_Click()
{
    // The wait in btnPlay_Click, if one is running, ends once the player reports state 0, and then
    // sets the same three buttons again.
    mc().MediaStop();
    if (jogador_.navegacaoAtiva)
        jogador_.navegacaoAtiva();
    habilita(Tocar, true);
    habilita(Pausar, false);
    habilita(Parar, false);
}

void frmPalavrasFI::btnSai_Click()
{
    // Raised before the unload, so a play still waiting further up the stack does not touch the
    // buttons when it resumes.
    blnFechando = true;
    app_.forms.unload(formName());
}

} // namespace pel
