/*
 * Runs the print window: a lesson is narrowed to its sections and then to pages, and the selected
 * pages share one adjustment of their place on the paper. Each list's handler fills the next list;
 * vetPaginas, rebuilt on each page click, holds the pages an adjustment is written to. Lessons,
 * sections and pages come from fonte(), progress and printed marks from the student's database.
 * The buttons are hot spots of one background picture, covered by overlays when disabled or under
 * the pointer, and BtnImp_ decides which of them respond. The controls must be built before
 * Form_Load, which loads their pictures and fills the lists.
 */
#include "printing/frmImpressao.h"

#include "base/FilterGuard.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/WindowUtilities.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "printing/BotaoFigura.h"
#include "printing/ModImpressao.h"
#include "printing/PaginaImpressao.h"
#include "printing/PrintPRO.h"
#include "printing/frmBemVindoImp.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"
#include "widgets/Rtf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>

#include <functional>

namespace pel {

namespace {

// Picture stems and hint messages of the seven buttons.
const char* const kTroncos[frmImpressao::kBotoes] = {"IMP", "HLP", "CAL", "TRO", "MNU", "MNZ", "SAIX"};
// Keys of the system catalogue, read once into vetDicas by Form_Load. The order must match
// kTroncos and the cases of BtnImp_Click, since one index serves all three.
const int kDicas[frmImpressao::kBotoes] = {141, 140, 168, 169, 152, 145, 144};
// The accents are stored as UTF-8, so montaControles turns these into text with fromUtf8; the
// plain ASCII stems above need only QLatin1String.
const char* const kOrientacao[4] = {"Sobre a visualização das páginas...", "Sobre a seleção das páginas...",
                                    "Sobre o ajuste das páginas...", "Sobre a impressão das páginas..."};

// The status icons of the rows: 1 to 5 (not begun or not adjusted, begun or adjusted, done or
// printed, nothing done, part done), drawn by the window itself.
QIcon figuraIcone(int n)
{
    // Entry 0 only fills the place so that the icon number can be used as the index. The clamp
    // below keeps any other number inside the table: 0 is drawn as 1, and 9 as 5.
    static const QColor cores[6] = {Qt::white, QColor(0xFF, 0xFF, 0xFF), QColor(0xF2, 0xC9, 0x4C),
                                    QColor(0x3C, 0xA0, 0x3C), QColor(0xB0, 0xB0, 0xB0), QColor(0xE0, 0x80, 0x30)};
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::darkGray, 1));
    g.setBrush(cores[std::clamp(n, 1, 5)]);
    g.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
    // State 3, done or printed, also gets a tick, so it does not depend on the colour alone.
    if (n == 3) {
        g.setPen(QPen(Qt::white, 2));
        g.drawPolyline(QPolygonF({QPointF(3.5, 7), QPointF(6, 10), QPointF(10.5, 4)}));
    }
    return QIcon(p);
}

// Where button i stands when the hot spot map has no area for it: 76 pixels from one to the next,
// so button 2 starts at 140 + 2 * 76 = 292 and button 6 at 596.
QRect areaPadrao(int i)
{
    return QRect(140 + i * 76, 538, 70, 56);
}

} // namespace

// Takes the running program's App and no menu, so menu_ is null and VoltaMenu then only unloads
// this window without refreshing a menu.
frmImpressao::frmImpressao() : frmImpressao(App::current(), nullptr) {}

// The order is fixed: Form_Load writes into the labels, lists and overlays that montaControles
// creates. The menu is only pointed to, and may be null.
frmImpressao::frmImpressao(App& app, MenuImpressao* menu, QWidget* parent)
    : QWidget(parent), app_(app), menu_(menu)
{
    setObjectName(formName());
    montaControles();
    Form_Load();
}

frmImpressao::~frmImpressao() = default;

// ---- Controls --------------------------------------------------------------------------------

void frmImpressao::montaControles()
{
    // The window draws its own title and minimise and exit buttons: no frame of the desktop's,
    // whose buttons would be a second, unplanned way out.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(QSize(12000, 9000)));
    // Made before the other children, so the labels, lists and overlays created after it are
    // stacked above the background.
    fxImgFundo = new FxImage(this);
    fxImgFundo->setObjectName(QStringLiteral("fxImgFundo"));
    fxImgFundo->setGeometry(rect());
    fxImgFundo->setStretch(false);
    // Without tracking, moves are reported only while a mouse button is held, and the hover
    // pictures and hints depend on plain moves.
    fxImgFundo->setMouseTracking(true);
    fxImgFundo->installEventFilter(this);

    // Labels also track the pointer and pass through eventFilter, so that a move onto one of them
    // updates the underlined help link.
    const auto rotulo = [this](const QString& nome, const QRect& r, int pixels, bool negrito) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->setGeometry(r);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(pixels);
        f.setBold(negrito);
        l->setFont(f);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        return l;
    };
    lblTitulo = rotulo(QStringLiteral("lblTitulo"), QRect(20, 8, 760, 30), 20, true);
    Frame1 = rotulo(QStringLiteral("Frame1"), QRect(20, 48, 220, 20), 13, true);
    // [1] takes the lesson and the section lists, [2] the pages, [3] the adjustment, [4] the print.
    Frame2 = rotulo(QStringLiteral("Frame2"), QRect(260, 48, 170, 20), 13, true);
    Frame4 = rotulo(QStringLiteral("Frame4"), QRect(440, 48, 340, 20), 13, true);
    Frame3 = rotulo(QStringLiteral("Frame3"), QRect(440, 344, 340, 20), 13, true);
    lblPaginas = rotulo(QStringLiteral("lblPaginas"), QRect(20, 510, 560, 20), 13, false);
    lblPagina = rotulo(QStringLiteral("lblPagina"), QRect(590, 510, 190, 20), 13, false);
    lblVersaoBeta = rotulo(QStringLiteral("lblVersaoBeta"), QRect(640, 12, 140, 20), 12, false);
    lblVersaoBeta->hide();
    // Four links side by side, 195 pixels apart: they start at 20, 215, 410 and 605.
    for (int i = 0; i < 4; ++i) {
        lblOrientacao[i] = rotulo(QStringLiteral("lblOrientacao%1").arg(i), QRect(20 + i * 195, 530, 190, 18), 11, false);
        lblOrientacao[i]->setText(QString::fromUtf8(kOrientacao[i]));
        lblOrientacao[i]->setCursor(Qt::PointingHandCursor);
    }

    const auto lista = [this](const QString& nome, const QRect& r) {
        auto* l = new ListaImpressao(this);
        l->setObjectName(nome);
        l->setGeometry(r);
        l->setMouseTracking(true);
        // A list's mouse events arrive at its viewport and not at the list itself, so the filter
        // and the tracking go there; eventFilter compares with viewport() for the same reason.
        l->viewport()->installEventFilter(this);
        l->viewport()->setMouseTracking(true);
        return l;
    };
    lstLicoes = lista(QStringLiteral("lstLicoes"), QRect(20, 70, 220, 206));
    lstSecoes = lista(QStringLiteral("lstSecoes"), QRect(20, 284, 220, 220));
    lstPaginas = lista(QStringLiteral("lstPaginas"), QRect(260, 70, 170, 434));
    // Each click switches one row on or off without a modifier key, so a click may also take a
    // page out of the selection.
    lstPaginas->setSelectionMode(QAbstractItemView::MultiSelection);
    lstSecoes->hide();
    lstPaginas->hide();
    // A row is chosen by a click on it or by the keys that move the choice.
    const auto escolha = [this](ListaImpressao* lista, const std::function<void(QListWidgetItem*)>& handler) {
        // Exceptions stop here, because they must not travel through Qt's signal and event code. A
        // failed database read leaves the lists as far as they were filled.
        const auto corre = [handler](QListWidgetItem* item) {
            try {
                handler(item);
            } catch (...) {
            }
        };
        connect(lista, &QListWidget::itemClicked, this, corre);
        connect(lista, &ListaImpressao::escolhidaPorTecla, this, corre);
    };
    escolha(lstLicoes, [this](QListWidgetItem*) { lstLicoes_Click(); });
    escolha(lstSecoes, [this](QListWidgetItem*) { lstSecoes_Click(); });
    // The page handler gets the row, unlike the other two, which read the current row: with
    // several rows selected it has to know which one was clicked.
    escolha(lstPaginas, [this](QListWidgetItem* item) { lstPaginas_ItemClick(item); });

    fundoBotoes = new AreaAjuste(this);
    fundoBotoes->setGeometry(440, 70, 340, 270);
    fundoBotoes->installEventFilter(this);
    // When the adjustment area signals a change, its place is stored for the pages in vetPaginas.
    connect(fundoBotoes, &AreaAjuste::gravaAjuste, this, [this] {
        try {
            GravaAjustePagina();
        } catch (...) {
        }
    });
    const auto texto = [this](const QString& nome, const QRect& r) {
        auto* t = new QTextEdit(this);
        t->setObjectName(nome);
        t->setGeometry(r);
        t->setReadOnly(true);
        t->setFrameShape(QFrame::NoFrame);
        // Notes that only show their text, edge to edge and without scroll bars: with the editor's
        // margin and the empty paragraph a text ends with, a note that fits showed a scroll bar.
        t->document()->setDocumentMargin(0);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return t;
    };
    txtEscala = texto(QStringLiteral("txtEscala"), QRect(440, 366, 340, 66));
    txtAjuste = texto(QStringLiteral("txtAjuste"), QRect(440, 438, 340, 66));

    // The overlays come last, above everything else, and start hidden: an enabled button is the
    // drawing in the background, and its overlay is shown for a state that looks different.
    for (int i = 0; i < kBotoes; ++i) {
        auto* b = new FxImage(this);
        b->setObjectName(QStringLiteral("fxImgBtnImp%1").arg(i));
        b->setStretch(false);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        b->hide();
        fxImgBtnImp[i] = b;
    }
}

QString frmImpressao::textoSistema(int numero) const { return TextoMensagem(app_, numero, CatalogoSistema); }

QString frmImpressao::textoLivro(int numero, const QString& idioma) const
{
    return MensagemLivro(app_, numero, idioma);
}

// The language the book declares for its content, used for the lesson and section words of the
// lists. A missing row, a blank field or a failed read all fall back to strIdiomaLivro.
QString frmImpressao::idiomaConteudo() const
{
    try {
        auto rs = app_.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT IdiomaLivro FROM Identificacao"));
        if (!rs->Eof() && !rs->text(QStringLiteral("IdiomaLivro")).trimmed().isEmpty())
            return rs->text(QStringLiteral("IdiomaLivro")).trimmed();
    } catch (...) {
    }
    return app_.geral.strIdiomaLivro;
}

// The database that supplies lessons, sections and pages: the student's in supervisor mode,
// otherwise the book's. It returns a reference to a database owned by app_.bd, which must be open
// by then.
db::Database& frmImpressao::fonte() const
{
    return app_.geral.blnModoSupervisor ? *app_.bd.dbAluno : *app_.bd.dbLivro;
}

// ---- Load ------------------------------------------------------------------------------------

void frmImpressao::Form_Load()
{
    ModGeral& g = app_.geral;
    // Coming from the scoreboard module, the menu is hidden if it is loaded. The flag is cleared
    // at once, so it counts for this one opening only.
    if (app_.ssb.modulo && app_.ssb.modulo->blnImpressaoDoSSB) {
        if (QWidget* m = app_.forms.find(QStringLiteral("frmMenu")))
            m->hide();
        app_.ssb.modulo->blnImpressaoDoSSB = false;
    }
    // While this is set, lstLicoes_Click stops after clearing the caption and the adjustment area.
    // It is lowered once the lesson list is complete.
    blnCarregando = true;
    // Leaves the rulers to be drawn by the first page selection in lstPaginas_ItemClick.
    fundoBotoes->blnReguaDesenhada = false;
    g.strFormAtivo = QStringLiteral("frmImpressao");
    strTextoFI = textoLivro(143, g.strIdiomaLivro);

    const QString pasta = g.PathImagemSistema + QStringLiteral("TLA_IMP\\");
    for (int i = 0; i < kBotoes; ++i) {
        vetDicas[i] = textoSistema(kDicas[i]);
        const QString tronco = QLatin1String(kTroncos[i]);
        // A picture whose file does not exist stays an empty pixmap, and loading goes on with the
        // others.
        const auto carrega = [&](const QString& sufixo) {
            QPixmap p;
            const QString arquivo = pasta + tronco + sufixo;
            if (fileExists(arquivo))
                p.load(toHostPath(arquivo));
            return p;
        };
        ImgLstMMBtn[i] = carrega(QStringLiteral("_MM.jpg"));
        imgLstMCBtn[i] = carrega(QStringLiteral("_MC.jpg"));
        // Buttons 1, 5 and 6 (help, minimise, exit) use their _MC picture for the disabled state
        // too; the other four have a _DS picture of their own.
        ImgLstDSBtn[i] = carrega(i == 1 || i == 5 || i == 6 ? QStringLiteral("_MC.jpg") : QStringLiteral("_DS.jpg"));
    }
    fxImgFundo->setPictureFile(pasta + QStringLiteral("Tla_Imp.jpg"));
    // A map that cannot be loaded is replaced by an empty one, and the loop below then leaves each
    // overlay at its default place.
    try {
        mapaFundo = HotSpotMap::load(toHostPath(pasta + QStringLiteral("Tla_Imp.hsp")));
    } catch (...) {
        mapaFundo = {};
    }
    // An area of the map belongs to button i when its id is that number as text, for example "4"
    // for the menu button. Should two areas share an id, the later one sets the overlay's place.
    for (int i = 0; i < kBotoes; ++i) {
        QRect r = areaPadrao(i);
        for (const HotSpotMap::Area& a : mapaFundo.areas())
            if (a.id == QString::number(i))
                r = a.rect;
        fxImgBtnImp[i]->setGeometry(r);
    }

    // The message language of the boxes of the printing windows.
    const QString idioma = g.strIdioma.toUpper();
    // Compared in capitals, so "ing" and "ING" both give 1. Any language other than these three
    // gives 0.
    app_.impressao.intIdiomaMessage = idioma == u"ING" ? 1 : idioma == u"POR" ? 2 : idioma == u"ESP" ? 3 : 0;

    // This also disables the print button and puts its disabled picture on the overlay, so the
    // pictures must be loaded by now.
    ExibeCalibragem(false);
    TrataInterface();

    // The change-printer button needs a choice; with no printer at all the pages still go to PDF.
    PrintPRO* impressora = app_.impressao.PrintPRO1;
    const QStringList impressoras = ImpressorasDisponiveis();
    // The notice and the change to PDF come only when the system lists no printer and none is set
    // either; a printer already named is kept.
    if (impressora && PrintPRO::printerNames().isEmpty() && impressora->PrinterName().isEmpty()) {
        app_.impressao.host().mensagem(app_, textoSistema(79), 1, 10, CatalogoSistema, 1);
        SelecionaImpressoraPdf(app_);
    }
    // Print (0) waits for a page selection, and change printer (3) needs at least two entries in
    // the list; the others start enabled.
    for (int i = 0; i < kBotoes; ++i)
        HabilitaBotao(i, i != 0 && (i != 3 || impressoras.size() > 1));

    const QString idiomaLivroConteudo = idiomaConteudo();
    // The lesson and section words follow the language of the content, while the page word follows
    // strIdiomaLivro; the two can differ in one book.
    palavraLicao_ = textoLivro(56, idiomaLivroConteudo);
    palavraSecao_ = textoLivro(59, idiomaLivroConteudo);
    palavraPagina_ = textoLivro(57, g.strIdiomaLivro);
    lstLicoes->clear();
    lstSecoes->clear();
    try {
        AbreTabelasLivro(app_);
    } catch (...) {
    }

    auto licoes = fonte().OpenDynaset(QStringLiteral("SELECT * FROM Licoes ORDER BY CodLicao"));
    // One recordset of all sections serves the whole loop and is searched again for each lesson,
    // instead of running a query per lesson.
    auto secoes = fonte().OpenDynaset(QStringLiteral("SELECT * FROM Secoes ORDER BY CodLicao, CodSecao"));
    for (; !licoes->Eof(); licoes->MoveNext()) {
        const int n = licoes->intValue(QStringLiteral("CodLicao"));
        auto* item = new QListWidgetItem(palavraLicao_ + u' ' + QString::number(n), lstLicoes);
        item->setData(PapelNumero, n);
        defineIcone(item, iconeLicao(n));
        // Below its lesson come up to two further rows: the first WP section, then the first PL or
        // PM section. A lesson without one of these kinds simply gets no row for it.
        for (const char* criterio : {"CodLicao = ? AND (TipoSecao = 'WP')",
                                     "CodLicao = ? AND (TipoSecao = 'PL' OR TipoSecao = 'PM')"}) {
            secoes->FindFirst(QString::fromLatin1(criterio), {n});
            if (secoes->NoMatch())
                continue;
            // The row's text is the first word of the name plus its last two characters, trimmed.
            // "Teste Lesson 12" becomes "Teste 12", and "Teste Lesson 3" ends in " 3" and becomes
            // "Teste 3".
            const QString nome = trimBlanks(secoes->text(QStringLiteral("NomeSecao")));
            const int s = secoes->intValue(QStringLiteral("CodSecao"));
            const int blank = int(nome.indexOf(u' '));
            const QString palavra = blank < 0 ? nome + u' ' : nome.left(blank + 1);
            auto* linha = new QListWidgetItem(palavra + trimBlanks(nome.right(2)), lstLicoes);
            linha->setData(PapelNumero, n);
            // The tag, such as "7/12" for lesson 7 and section 12, marks a row that is itself a
            // section. Plain lesson rows have none, and lstLicoes_Click tells the two apart by it.
            linha->setData(PapelTag, QStringLiteral("%1/%2").arg(n).arg(s));
            defineIcone(linha, iconeSecao(n, s));
        }
    }
    blnCarregando = false;
    MostraVersaoBeta(this);
    // The welcome is skipped only when the stored choice was read and is true; a missing row or a
    // failed read shows it.
    bool naoMostra = false;
    try {
        auto id = app_.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT NaoMostraBVImp FROM Identificacao"));
        naoMostra = !id->Eof() && id->boolValue(QStringLiteral("NaoMostraBVImp"));
    } catch (...) {
    }
    // Queued, so the modal window opens from the event loop after this window's constructor has
    // returned. With this window as the context, the call is dropped if the window is destroyed
    // first.
    if (!naoMostra)
        QMetaObject::invokeMethod(this, [this] {
            try {
                frmBemVindoImp bemVindo(app_);
                CentralizaForm(&bemVindo, 0);
                bemVindo.exec();
            } catch (...) {
            }
        }, Qt::QueuedConnection);
}

// The bracketed numbers give the order of work and do not follow the labels' names: Frame4 heads
// step [3], the adjustment, and Frame3 heads step [4], the printing.
void frmImpressao::TrataInterface()
{
    lblTitulo->setText(u' ' + textoSistema(109) + u' ');
    Frame1->setText(QStringLiteral("[1] ") + textoSistema(212));
    Frame2->setText(QStringLiteral("[2] ") + textoSistema(213));
    Frame4->setText(QStringLiteral("[3] ") + textoSistema(214));
    Frame3->setText(QStringLiteral("[4] ") + textoSistema(112));
}

// ---- Icons -----------------------------------------------------------------------------------

int frmImpressao::icone(const QListWidgetItem* item) { return item ? item->data(PapelIcone).toInt() : 0; }

// The number is stored beside the picture because a picture cannot be asked for its state. icone()
// reads it back, and the page handlers decide by it whether a page still needs an adjustment.
void frmImpressao::defineIcone(QListWidgetItem* item, int n)
{
    item->setData(PapelIcone, n);
    item->setIcon(figuraIcone(n));
}

// Compares the lesson's ordinary sections in the student's database with those of fonte(); tests
// and workbook (PL, PM, WP) do not count. No section at the student's gives 4, all of them closed
// gives 3, anything between gives 5.
int frmImpressao::iconeLicao(int licao)
{
    const QString sql = QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND TipoSecao <> 'PL' AND "
                                       "TipoSecao <> 'PM' AND TipoSecao <> 'WP' ORDER BY CodSecao");
    auto aluno = app_.bd.dbAluno->OpenDynaset(sql, {licao});
    if (aluno->Eof())
        return 4;
    auto livro = fonte().OpenDynaset(sql, {licao});
    for (; !livro->Eof(); livro->MoveNext()) {
        // A section the student has no row for counts as not done. With sections 1, 2 and 3 in the
        // book and only 1 and 2 closed at the student's, the search for 3 fails and the lesson
        // gets 5.
        aluno->FindFirst(QStringLiteral("CodSecao = ?"), {livro->intValue(QStringLiteral("CodSecao"))});
        if (aluno->NoMatch() || !aluno->boolValue(QStringLiteral("Fechado")))
            return 5;
    }
    return 3;
}

// No row at the student's means not begun (1); a row means begun (2) or, once Fechado is set, done
// (3).
int frmImpressao::iconeSecao(int licao, int secao)
{
    auto aluno = app_.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT Fechado FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
    if (aluno->Eof())
        return 1;
    return aluno->boolValue(QStringLiteral("Fechado")) ? 3 : 2;
}

// Printed (3) outranks adjusted (2), so the adjustment is looked up only for a page not yet
// printed. Here only the answer of LeAjustePagina counts, not the place it reads.
int frmImpressao::iconePagina(int pagina)
{
    auto paginas = app_.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT Impressa FROM Paginas WHERE CodPagina = ?"),
                                                {pagina});
    if (!paginas->Eof() && paginas->boolValue(QStringLiteral("Impressa")))
        return 3;
    int e = 0, s = 0;
    return LeAjustePagina(app_, pagina, e, s) ? 2 : 1;
}

// ---- The three lists -------------------------------------------------------------------------

void frmImpressao::lstLicoes_Click()
{
    blnCarregandoSecoes = true;
    lblPaginas->clear();
    ExibeCalibragem(false);
    if (blnCarregando)
        return;
    QListWidgetItem* item = lstLicoes->currentItem();
    if (!item)
        return;
    const QString tag = item->data(PapelTag).toString();
    // A row without a tag is a lesson and opens its section list. A tagged row already names a
    // section, so the section list is skipped and the pages are loaded directly.
    if (tag.isEmpty()) {
        CarregaItemsSecao();
        intLicaoSelecionada = item->data(PapelNumero).toInt();
        app_.menu.CodLicaoAtual = qint16(intLicaoSelecionada);
    } else {
        lstSecoes->setEnabled(false);
        // The section list has to be empty before CarregaItemsPagina runs: with no rows there, it
        // takes intSecaoSelecionada as the chosen section.
        lstSecoes->clear();
        lstSecoes->hide();
        const QStringList partes = tag.split(u'/');
        intLicaoSelecionada = partes.value(0).toInt();
        intSecaoSelecionada = partes.value(1).toInt();
        app_.menu.CodLicaoAtual = qint16(intLicaoSelecionada);
        app_.menu.CodSecaoAtual = qint16(intSecaoSelecionada);
        // The page list is about to be refilled with nothing selected, so there is nothing to
        // print yet.
        HabilitaBotao(0, false);
        CarregaItemsPagina();
    }
    blnCarregandoSecoes = false;
    HabilitaEscala(false);
    lblPaginas->setText(trimBlanks(item->text()));
}

// Needs a current row in lstLicoes, which lstLicoes_Click has checked before the call. The page
// list is emptied as well, since its pages belonged to the previous choice.
void frmImpressao::CarregaItemsSecao()
{
    lblPaginas->hide();
    const int licao = lstLicoes->currentItem()->data(PapelNumero).toInt();
    auto rs = fonte().OpenDynaset(QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND (TipoSecao <> 'WP' AND "
                                                 "TipoSecao <> 'PL' AND TipoSecao <> 'PM') ORDER BY CodSecao"),
                                  {licao});
    lstSecoes->clear();
    lstPaginas->clear();
    lstSecoes->setEnabled(!rs->Eof());
    lstSecoes->show();
    // Takes the section number from the record rs stands on, so rs must be on the wanted section
    // at each call.
    const auto adiciona = [&](const QString& texto) {
        const int s = rs->intValue(QStringLiteral("CodSecao"));
        auto* item = new QListWidgetItem(texto, lstSecoes);
        item->setData(PapelNumero, s);
        item->setData(PapelTag, QStringLiteral("%1/%2").arg(licao).arg(s));
        defineIcone(item, iconeSecao(licao, s));
    };
    if (!rs->Eof()) {
        // The FI section goes first under its own label, and the pass below skips that type.
        // Sections 1, 2 and 9, with 9 being FI, are listed as 9, 1, 2.
        rs->FindFirst(QStringLiteral("TipoSecao = 'FI'"));
        if (!rs->NoMatch())
            adiciona(strTextoFI);
        // The search above has moved the record, so the pass must start again from the first one.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            if (rs->text(QStringLiteral("TipoSecao")) != u"FI")
                adiciona(palavraSecao_ + u' ' + QString::number(rs->intValue(QStringLiteral("CodSecao"))));
    }
    // Opening a lesson leaves no section chosen. While the flag is up, lstSecoes_Click returns at
    // once, so clearing the selection cannot be taken for a choice.
    blnLimpandoSelecao = true;
    lstSecoes->clearSelection();
    lstSecoes->setCurrentItem(nullptr);
    blnLimpandoSelecao = false;
    blnCarregandoSecoes = false;
}

void frmImpressao::lstSecoes_Click()
{
    if (blnLimpandoSelecao)
        return;
    QListWidgetItem* item = lstSecoes->currentItem();
    if (!item)
        return;
    lblPaginas->clear();
    intSecaoSelecionada = item->data(PapelNumero).toInt();
    app_.menu.CodSecaoAtual = qint16(intSecaoSelecionada);
    // While the sections are being loaded the choice is only noted; the pages and the caption
    // follow only for a choice made on a finished list.
    if (!blnCarregandoSecoes) {
        ExibeCalibragem(false);
        HabilitaEscala(false);
        CarregaItemsPagina();
        const QListWidgetItem* licao = lstLicoes->currentItem();
        lblPaginas->setText(trimBlanks(licao ? licao->text() : QString()) + QStringLiteral("  -  ") + item->text());
    }
    HabilitaBotao(0, false);
    lblPaginas->show();
}

// Finds the lowest and highest page that any of six tables assigns to a lesson, or to one section
// of it when secao is not 0, and returns them as "first/last". Pages 12 to 15 in one table and 14
// to 18 in another give "12/18". When nothing is found the result is "999/", with an empty second
// half.
QString frmImpressao::RetornaPaginas(int licao, int secao)
{
    QString primeira = QStringLiteral("999");
    QString ultima;
    bool primeiraTabela = true;
    for (const char* tabela : {"SecoesFornecemImpressao", "QuestoesFornecemImpressao", "BlocosFornecemImpressao",
                               "ExerciciosFornecemImpressao", "RespostasFornecemImpressao", "OpcoesFornecemImpressao"}) {
        // A table name cannot be bound as a parameter, so it is put into the text from the fixed
        // list above; the lesson and section numbers are bound.
        QString sql = QStringLiteral("SELECT CodPagina  FROM %1 WHERE CodLicao = ?").arg(QLatin1String(tabela));
        QVariantList parametros{licao};
        if (secao != 0) {
            sql += QStringLiteral(" AND CodSecao = ?");
            parametros << secao;
        }
        sql += QStringLiteral(" ORDER BY CodPagina");
        std::unique_ptr<db::Recordset> rs;
        // A table that cannot be opened is passed over, and the range is built from the others.
        try {
            rs = fonte().OpenDynaset(sql, parametros);
        } catch (...) {
            continue;
        }
        if (rs->Eof())
            continue;
        // The rows are sorted by page, so the first and last records give this table's lowest and
        // highest page.
        const int de = rs->intValue(QStringLiteral("CodPagina"));
        rs->MoveLast();
        const int ate = rs->intValue(QStringLiteral("CodPagina"));
        // Numbers compared as numbers: page 1000 comes after page 999.
        if (primeiraTabela || de < primeira.toInt())
            primeira = QString::number(de);
        if (primeiraTabela || ultima.isEmpty() || ate > ultima.toInt())
            ultima = QString::number(ate);
        primeiraTabela = false;
    }
    return primeira + u'/' + ultima;
}

void frmImpressao::CarregaItemsPagina()
{
    // A section counts as chosen when the section list is empty, as after a tagged lesson row, or
    // when it has a current row and is not being loaded. Otherwise 0 asks for the pages of the
    // whole lesson.
    const bool secaoEscolhida = lstSecoes->count() == 0 || (lstSecoes->currentItem() && !blnCarregandoSecoes);
    const int secao = secaoEscolhida ? intSecaoSelecionada : 0;
    const QStringList r = RetornaPaginas(intLicaoSelecionada, secao).split(u'/');
    lstPaginas->clear();
    // Catches the "999/" of RetornaPaginas, whose second half is empty: there are no pages to
    // offer, and the list stays empty and disabled.
    if (r.value(0).isEmpty() || r.value(1).isEmpty()) {
        lstPaginas->setEnabled(false);
        return;
    }
    auto paginas = fonte().OpenDynaset(QStringLiteral("SELECT * FROM Paginas ORDER BY CodPagina"));
    const int de = r.value(0).toInt();
    const int ate = r.value(1).toInt();
    for (; !paginas->Eof(); paginas->MoveNext()) {
        const int n = paginas->intValue(QStringLiteral("CodPagina"));
        // Every page of the range is listed, including those between its ends that none of the
        // tables names.
        if (n < de || n > ate)
            continue;
        auto* item = new QListWidgetItem(u' ' + palavraPagina_ + u' ' + QString::number(n), lstPaginas);
        // Other code identifies the row by this number and not by its text, which depends on the
        // language.
        item->setData(PapelNumero, n);
        defineIcone(item, iconePagina(n));
    }
    lstPaginas->setEnabled(true);
    lstPaginas->show();
}

// Follows the order of the list and not of the clicks. As the rows are sorted by page number,
// first() is the lowest selected page and last() the highest.
void frmImpressao::CarregaPaginasVetor()
{
    vetPaginas.clear();
    for (int i = 0; i < lstPaginas->count(); ++i)
        if (lstPaginas->item(i)->isSelected())
            vetPaginas << lstPaginas->item(i)->data(PapelNumero).toInt();
}

// Marks the selected rows as ghosted and greys them. The empty brush gives an unselected row its
// normal colour back.
void frmImpressao::GhostedItems()
{
    for (int i = 0; i < lstPaginas->count(); ++i) {
        QListWidgetItem* item = lstPaginas->item(i);
        item->setData(PapelFantasma, item->isSelected());
        item->setForeground(item->isSelected() ? QBrush(Qt::gray) : QBrush());
    }
}

// Whether the student's database has a row for the page. The print button is enabled by this
// answer for the lowest selected page.
bool frmImpressao::PaginaExiste(int pagina)
{
    auto rs = app_.bd.dbAluno->OpenDynaset(QStringLiteral("Select CodPagina From Paginas WHERE CodPagina = ?"), {pagina});
    return !rs->Eof();
}

QListWidgetItem* frmImpressao::linhaPagina(int pagina) const
{
    for (int i = 0; i < lstPaginas->count(); ++i)
        if (lstPaginas->item(i)->data(PapelNumero).toInt() == pagina)
            return lstPaginas->item(i);
    return nullptr;
}

void frmImpressao::lstPaginas_ItemClick(QListWidgetItem* item)
{
    HabilitaEscala(true);
    // This has to come before the rest: GravaAjustePagina and the tests below work on vetPaginas
    // and not on the list's selection.
    CarregaPaginasVetor();
    GhostedItems();
    // The click took the last selected page away, so the adjustment area and the print button go
    // off again.
    if (vetPaginas.isEmpty()) {
        ExibeCalibragem(false);
        HabilitaEscala(false);
        HabilitaBotao(0, false);
        return;
    }
    if (!fundoBotoes->blnReguaDesenhada) {
        fundoBotoes->DesenhaReguasPagina();
        fundoBotoes->DesenhaGuias();
    }
    ExibeCalibragem(true);
    HabilitaEscala(true);
    // Comes after ExibeCalibragem(true), which enables the print button regardless of the page; in
    // the other order this answer would be overwritten.
    HabilitaBotao(0, PaginaExiste(vetPaginas.first()));
    // The click may have removed a row. With pages 4 and 5 selected and 5 clicked off, the row to
    // look at is that of page 4, the one left, and not the clicked one.
    QListWidgetItem* clicada = vetPaginas.size() == 1 ? linhaPagina(vetPaginas.first()) : item;
    // Icon 1 means neither adjusted nor printed. Such a page takes over the place the guides stand
    // at now, and GravaAjustePagina writes that place for the whole selection.
    if (icone(clicada) == 1)
        GravaAjustePagina();
    // With several pages selected, the guides show the place of the highest numbered one.
    ExibeAjuste(vetPaginas.last());
}

// ---- Adjustment ------------------------------------------------------------------------------

void frmImpressao::HabilitaEscala(bool pblnEstado) { fundoBotoes->setEnabled(pblnEstado); }

// Besides showing or hiding the adjustment area, this sets the print button to the same state, so
// a caller that wants another state for it must set it afterwards.
void frmImpressao::ExibeCalibragem(bool pStatus)
{
    Frame3->setEnabled(pStatus);
    fundoBotoes->setVisible(pStatus);
    txtEscala->setVisible(pStatus);
    txtAjuste->setVisible(pStatus);
    HabilitaBotao(0, pStatus);
    // The two notes are filled the first time the area is shown and kept after that.
    if (pStatus && txtEscala->toPlainText().isEmpty()) {
        MostraTextoRico(txtEscala, textoSistema(97));
        // The save box's folder title shares number 107 in the catalogue; the adjustment area has
        // a text of its own that says how to move the guides.
        MostraTextoRico(txtAjuste, textoSistema(250));
    }
}

void frmImpressao::ExibeAjuste(int pagina)
{
    if (pagina <= 0)
        return;
    int e = 0, s = 0;
    // A page without an adjustment shows the default place; viewing writes nothing.
    LeAjustePagina(app_, pagina, e, s);
    fundoBotoes->mostraAjuste(e, s);
}

// Stores the one place shown by the guides for every page in vetPaginas. It runs both on a change
// in the adjustment area and on the selection of a page without an adjustment.
void frmImpressao::GravaAjustePagina()
{
    const int esquerda = fundoBotoes->ajusteEsquerda();
    const int superior = fundoBotoes->ajusteSuperior();
    for (int pagina : vetPaginas) {
        // Only icon 1 moves on to 2, so a printed page keeps its 3. A page that is no longer in
        // the list has no row to mark, but its adjustment is stored all the same.
        if (QListWidgetItem* linha = linhaPagina(pagina); linha && icone(linha) == 1)
            defineIcone(linha, 2);
        GravaAjuste(app_, pagina, esquerda, superior);
    }
}

// ---- Buttons ---------------------------------------------------------------------------------

void frmImpressao::HabilitaBotao(int indice, bool habilitado)
{
    BtnImp_[indice] = habilitado;
    FxImage* b = fxImgBtnImp[indice];
    // An enabled button needs no overlay, as the background already shows it. A disabled one is
    // covered by its disabled picture, raised above whatever else lies there.
    if (habilitado) {
        b->hide();
        b->setCursor(Qt::PointingHandCursor);
    } else {
        b->setPicture(ImgLstDSBtn[indice]);
        b->show();
        b->raise();
        b->setCursor(Qt::ArrowCursor);
    }
}

// Clicks on the overlays and on the bare background both end here, so the test of BtnImp_ holds
// for either way in.
void frmImpressao::BtnImp_Click(int indice)
{
    if (!BtnImp_[indice])
        return;
    app_.geral.strFormAtivo = QStringLiteral("FrmImpressao");
    // The calibration wizard runs inside this call, and the window may be gone when it returns.
    // The guarded pointer is null then, and the button is not touched.
    QPointer<frmImpressao> vivo(this);
    switch (indice) {
    case 0:
        ImprimePaginasSelecionadas();
        break;
    case 1:
        // A handler set in abreAjuda replaces the normal help; without one, the help opens at the
        // printing topic.
        if (abreAjuda)
            abreAjuda(*this);
        else
            MostraAjuda(this, app_.ajuda.strArquivoAjuda, QStringLiteral("IMPRIMEPAG"));
        break;
    case 2:
        // Disabled while the wizard is open, so that a second click cannot open another one.
        HabilitaBotao(2, false);
        app_.impressao.host().abreAssistenteCalibracao(app_);
        if (vivo)
            HabilitaBotao(2, true);
        break;
    case 3:
        trocaImpressora();
        break;
    case 4:
        if (menu_)
            menu_->RecolheColunasMenu();
        VoltaMenu();
        break;
    case 5:
        // Adds the minimised state to those already set; changeEvent then gives the window its
        // title.
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    case 6:
        sair();
        break;
    default:
        break;
    }
}

void frmImpressao::trocaImpressora()
{
    // The window takes no input while the box asks for a printer, and is released before the
    // answer is examined.
    setEnabled(false);
    MostraMensagem(app_, QStringLiteral("Trocar Impressora"), 27, 10, CatalogoSistema, 1);
    setEnabled(true);
    if (app_.mensagem.intRespostaMsg != 1)
        return;
    const QStringList nomes = ImpressorasDisponiveis();
    // The answer is a position counted from 1: "2" selects nomes.at(1). Text that is no number
    // becomes 0 and fails the range test, so the printer stays as it is.
    const int n = app_.mensagem.strImpressoraMsg.toInt();
    if (n >= 1 && n <= nomes.size())
        SelecionaImpressora(app_, nomes.at(n - 1));
}

void frmImpressao::sair()
{
    // In supervisor mode another message comes before the question; its answer is not used.
    if (app_.geral.blnModoSupervisor)
        app_.impressao.host().mensagem(app_, textoSistema(103), 4, 10, CatalogoSistema, 1);
    // Only the answer 1 ends the program; any other leaves the window open and usable.
    if (app_.impressao.host().mensagem(app_, textoSistema(173), 4, 10, CatalogoSistema, 1) != 1) {
        setEnabled(true);
        return;
    }
    // The book's tables are closed before the student's. A failure here does not keep the program
    // from ending.
    try {
        FechaTabelasLivro(app_);
        FechaTabelasAluno(app_);
    } catch (...) {
    }
    endProgram();
}

void frmImpressao::VoltaMenu()
{
    // Any answer but 1 stays in this window, with nothing changed.
    if (app_.impressao.host().mensagem(app_, textoSistema(114), 4, 10, CatalogoSistema, 1) != 1)
        return;
    if (menu_) {
        menu_->MostraMenu();
        // The menu's icons of what the menu has chosen, which the printout may have changed.
        const int licao = menu_->LicaoSelecionadaMenu();
        const int secao = menu_->SecaoSelecionadaMenu();
        // A 0 means the menu has no lesson or no section chosen, so there is no icon to bring up
        // to date.
        if (licao != 0 && secao != 0) {
            menu_->AtualizaIconeSecao(licao, secao);
            auto rs = app_.bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT TipoSecao FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
            const QString tipo = rs->Eof() ? QString() : rs->text(QStringLiteral("TipoSecao"));
            // Tests and workbook sections do not count towards a lesson's state, as in iconeLicao,
            // so only another type of section refreshes the lesson's icon.
            if (tipo != u"PM" && tipo != u"WP" && tipo != u"PL")
                menu_->AtualizaIconeLicao(licao);
        }
    }
    app_.geral.strFormAtivo = QStringLiteral("frmMenu");
    app_.menu.intPosicao03 = 0;
    // Kept as the last step: nothing of this window is used after it, so unloading may destroy the
    // window.
    app_.forms.unload(formName());
}

// ---- Preselection ----------------------------------------------------------------------------

void frmImpressao::SelecionaItemImpressao(QListWidget* Lista, int CodigoMsg, const QString& Texto, bool blnWorkbook,
                                          bool blnTeste)
{
    const QString idioma = app_.geral.strIdiomaLivro;
    // The word a row must begin with. A workbook uses "PCE" in Spanish and otherwise the first 7
    // characters of the message; a test uses the first 6 in Spanish and 8 otherwise, trimmed.
    QString w = textoLivro(CodigoMsg, idioma);
    if (blnWorkbook)
        w = idioma.toUpper() == u"ESP" ? QStringLiteral("PCE") : trimBlanks(w.left(7));
    else if (blnTeste)
        w = trimBlanks(w.left(idioma.toUpper() == u"ESP" ? 6 : 8));
    for (int i = 0; i < Lista->count(); ++i) {
        const QString texto = Lista->item(i)->text();
        // The row is split at its first blank: "Lesson 12" gives the word "Lesson" and the two
        // characters "12". Because two characters are compared, a search for 1 does not stop at
        // 12. The first match is chosen, and without one the selection stays as it was.
        const int blank = int(texto.indexOf(u' '));
        if (blank < 0 || texto.left(blank) != w || texto.mid(blank + 1, 2) != Texto)
            continue;
        escolheLinha(Lista->item(i));
        return;
    }
}

// Setting the current row in code does not emit itemClicked, so the list's handler is called here
// by hand. The item must already belong to a list.
void frmImpressao::escolheLinha(QListWidgetItem* item)
{
    QListWidget* lista = item->listWidget();
    lista->setCurrentItem(item);
    if (lista == lstLicoes)
        lstLicoes_Click();
    else if (lista == lstSecoes)
        lstSecoes_Click();
}

void frmImpressao::SelecionaSecao(const QString& tipo, const QString& nomeSecao, int licao, int secao)
{
    // Workbook and test rows end in the last two characters of the section's name, as Form_Load
    // built them: "Workbook 3" gives " 3", trimmed to "3".
    const QString fim = trimBlanks(nomeSecao.right(2));
    if (tipo == u"WP") {
        SelecionaItemImpressao(lstLicoes, 114, fim, true, false);
    } else if (tipo == u"PT" || tipo == u"PL" || tipo == u"PS" || tipo == u"PM") {
        SelecionaItemImpressao(lstLicoes, 72, fim, false, true);
    } else {
        // The lesson has to be chosen first, because its handler fills the section list that is
        // searched next.
        SelecionaItemImpressao(lstLicoes, 56, QString::number(licao), false, false);
        if (tipo != u"FI") {
            SelecionaItemImpressao(lstSecoes, 59, QString::number(secao), false, false);
            return;
        }
        // The gap section is listed under its own label, not as the section word and its number:
        // its row is found by that label and the lesson and section it stands for.
        const QString tag = QStringLiteral("%1/%2").arg(licao).arg(secao);
        for (int i = 0; i < lstSecoes->count(); ++i)
            if (QListWidgetItem* item = lstSecoes->item(i);
                item->text() == strTextoFI && item->data(PapelTag).toString() == tag) {
                escolheLinha(item);
                return;
            }
    }
}

// ---- Pointer ---------------------------------------------------------------------------------

void frmImpressao::fxImgFundo_MouseMove(const QPoint& pos)
{
    // The map answers with the id of the area under the pointer. Text that is no number, or a
    // number outside the seven buttons, means the pointer is on no button.
    const QString spot = mapaFundo.hotSpotAt(pos);
    bool ok = false;
    const int b = spot.toInt(&ok);
    if (!ok || b < 0 || b >= kBotoes) {
        // Off the buttons, the hover pictures go away. Disabled buttons are left out, because
        // their overlay is what shows them as disabled.
        for (int i = 0; i < kBotoes; ++i)
            if (BtnImp_[i])
                fxImgBtnImp[i]->hide();
        return;
    }
    // Over the print button, the link about printing (3) is the one underlined.
    if (b == 0)
        for (int i = 0; i < 4; ++i) {
            QFont f = lblOrientacao[i]->font();
            f.setUnderline(i == 3);
            lblOrientacao[i]->setFont(f);
        }
    // A disabled button keeps its disabled picture and gets no hover picture or timed hint.
    if (!BtnImp_[b])
        return;
    FxImage* figura = fxImgBtnImp[b];
    // Read before show(), so the hint is timed once when the pointer arrives and not again at each
    // move.
    const bool jaSobre = figura->isVisible();
    figura->setPicture(ImgLstMMBtn[b]);
    figura->show();
    figura->raise();
    // The picture comes up under a pointer that may rest there: the toolkit times a tip from the
    // moves over the widget under the pointer, which the picture has not had, so the tip is timed here.
    if (!jaSobre)
        QTimer::singleShot(style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), this, [this, b] {
            // The pointer may have moved during the delay, so its place is read again: the hint
            // comes only if it is still on the same button, the window is active and no other hint
            // is showing.
            const QPoint aqui = fxImgFundo->mapFromGlobal(QCursor::pos());
            if (!QToolTip::isVisible() && isActiveWindow() && mapaFundo.hotSpotAt(aqui) == QString::number(b))
                fxImgFundo_Dica(aqui, QCursor::pos());
        });
}

// Takes the pointer twice, in the background's pixels to find the button and in screen pixels to
// place the hint.
void frmImpressao::fxImgFundo_Dica(const QPoint& pos, const QPoint& global)
{
    const QString spot = mapaFundo.hotSpotAt(pos);
    bool ok = false;
    const int b = spot.toInt(&ok);
    QRect area;
    for (const HotSpotMap::Area& a : mapaFundo.areas())
        if (a.id == spot)
            area = a.rect;
    // The pointer's place within the button sets the tip's corner at a fixed place of the button.
    const QPoint local = pos - area.topLeft();
    if (!ok || b < 0 || b >= kBotoes || local.x() > 600) {
        QToolTip::hideText();
        return;
    }
    // With the pointer 20 pixels in and 10 down, the shift is (12, -22), which leads to a point 32
    // right of the button's left edge and 12 above its top. From 51 pixels in, the point stays 8
    // left of the pointer instead.
    const QPoint desvio(local.x() < 51 ? 32 - local.x() : -8, -local.y() - 12);
    // Shown for the picture under the pointer (the background or a button's overlay), whose
    // leaving hides it.
    QWidget* sob = QApplication::widgetAt(global);
    QToolTip::showText(global + desvio, vetDicas[b], sob ? sob : fxImgFundo);
    // A tip over the pointer would go the moment the pointer left the window for it: it stands
    // above the button instead.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible() && w->geometry().contains(global))
            w->move(w->x(), fxImgFundo->mapToGlobal(area.topLeft()).y() - w->height() - 2);
}

// Receives the events of the background, labels, list viewports, adjustment area and overlays. The
// order matters: a click held back by an open box goes first, then the background, hints and
// overlays, and last the help links.
bool frmImpressao::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // A box over the window (a question, the wizard) holds it: no button runs behind it.
        if (cliqueRetido_.retem(*this, watched, event))
            return true;
        try {
            if (watched == fxImgFundo && event->type() == QEvent::MouseMove) {
                fxImgFundo_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
                // False lets the background handle the move itself as well.
                return false;
            }
            if (watched == fxImgFundo && event->type() == QEvent::MouseButtonRelease) {
                // A click on a button's place that no overlay covered yet (no pointer move before it).
                bool ok = false;
                const int b = mapaFundo.hotSpotAt(static_cast<QMouseEvent*>(event)->position().toPoint()).toInt(&ok);
                if (ok && b >= 0 && b < kBotoes)
                    BtnImp_Click(b);
                return false;
            }
            if (event->type() == QEvent::ToolTip) {
                // The tip comes from the background's hot spot, over a button's picture as well.
                auto* dica = static_cast<QHelpEvent*>(event);
                // Only the background and the overlays take their hint from the map; a hint event
                // of another control passes on to the code below.
                for (int i = 0; i < kBotoes; ++i)
                    if (watched == fxImgFundo || watched == fxImgBtnImp[i]) {
                        auto* w = static_cast<QWidget*>(watched);
                        fxImgFundo_Dica(fxImgFundo->mapFrom(this, w->mapTo(this, dica->pos())), dica->globalPos());
                        return true;
                    }
            }
            for (int i = 0; i < kBotoes; ++i) {
                if (watched != fxImgBtnImp[i])
                    continue;
                if (event->type() == QEvent::MouseMove) {
                    // A move over an overlay is handled as one over the background. The background
                    // fills the window from its corner, so window coordinates are also those of
                    // the map.
                    fxImgFundo_MouseMove(fxImgBtnImp[i]->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
                    return false;
                }
                // The remaining events of an overlay are handled by the shared button code, which
                // gets this button's state, pictures and hint; a click comes back through
                // BtnImp_Click.
                return TrataEventoBotao({fxImgBtnImp[i], BtnImp_[i], ImgLstMMBtn[i], imgLstMCBtn[i], vetDicas[i]}, event,
                                        [this, i] { BtnImp_Click(i); });
            }
            if (event->type() == QEvent::MouseMove) {
                // The help links follow the pointer: link 0 over the lesson and section lists, 1
                // over the pages, 2 over the adjustment area; elsewhere none.
                int link = -1;
                if (watched == lstLicoes->viewport() || watched == lstSecoes->viewport())
                    link = 0;
                else if (watched == lstPaginas->viewport())
                    link = 1;
                else if (watched == fundoBotoes)
                    link = 2;
                // Over one of the links themselves, that link is the one underlined.
                for (int i = 0; i < 4; ++i)
                    if (watched == lblOrientacao[i])
                        link = i;
                for (int i = 0; i < 4; ++i) {
                    QFont f = lblOrientacao[i]->font();
                    f.setUnderline(i == link);
                    lblOrientacao[i]->setFont(f);
                }
            }
            // Releasing the mouse on the adjustment link opens the orientation text, and the call
            // returns only when that window is closed.
            if (watched == lblOrientacao[2] && event->type() == QEvent::MouseButtonRelease) {
                frmOrientacao orientacao(app_);
                orientacao.move(250, 230);
                orientacao.setWindowTitle(QStringLiteral("Ajuste das páginas"));
                orientacao.exec();
                return true;
            }
        } catch (...) {
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmImpressao::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The window that comes to the front is the active screen again, also after the menu was
    // shown and hidden under it on the way from the exercise screen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && app_.geral.strFormAtivo.compare(formName(), Qt::CaseInsensitive) != 0)
        app_.geral.strFormAtivo = formName();
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The window has a title only while minimised, when it can be seen only by its name. Restored,
    // it loses the title again, since it draws its own heading, and is centred anew.
    if (isMinimized()) {
        setWindowTitle(app_.geral.strTituloJanela);
    } else {
        setWindowTitle(QString());
        CentralizaForm(this, 1);
    }
}

void frmImpressao::closeEvent(QCloseEvent* event)
{
    // The window is left through its menu button only.
    event->ignore();
}

} // namespace pel
