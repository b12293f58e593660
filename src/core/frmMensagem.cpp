#include "core/frmMensagem.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Timer.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/FileDialogs.h"
#include "core/HostFolders.h"
#include "core/MostraMensagem.h"
#include "platform/Drives.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"

#include <QAccessible>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QRadioButton>

namespace pel {

namespace {

// The twips last set, by control. Kept beside the controls rather than as a property of each: a
// property is looked up through all of its class's properties and its change sent as an event, and a
// message sets them by the hundred. Never freed: a control may go after the static objects.
QHash<const QWidget*, QRect>& twipsTable()
{
    static auto* table = new QHash<const QWidget*, QRect>;
    return *table;
}

std::function<QString(QWidget*, const QString&)>& folderChooser()
{
    static std::function<QString(QWidget*, const QString&)> chooser;
    return chooser;
}

QLabel* pictureLabel(QWidget* parent, const char* name, const QRect& twips)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwips(label, twips);
    return label;
}

QFont arialBold(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The background picture of the box: a pale wash that fades into the white window. Every box is
// made anew and the wash is always of the same size: drawn once.
QPixmap drawBackgroundPicture(QSize size);

QPixmap backgroundPicture(QSize size)
{
    const QString key = QStringLiteral("pel-message-wash-%1x%2").arg(size.width()).arg(size.height());
    QPixmap pm;
    if (!QPixmapCache::find(key, &pm)) {
        pm = drawBackgroundPicture(size);
        QPixmapCache::insert(key, pm);
    }
    return pm;
}

QPixmap drawBackgroundPicture(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(size.width() * 0.35, size.height() * 0.55), size.width() * 0.6);
    g.setColorAt(0, QColor(0xdf, 0xea, 0xf6));
    g.setColorAt(1, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

// The box's fixed border, one pixel wide, drawn over the box's controls as a window's frame lies
// outside them: the title strip and the background pictures reach the box's edges. Clicks pass
// through to the controls.
class MolduraCaixa : public QWidget {
public:
    explicit MolduraCaixa(QWidget* caixa) : QWidget(caixa)
    {
        setObjectName(QStringLiteral("moldura"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(caixa->rect());
    }

protected:
    // Four filled strips: the pixels of an outline drawn with a pen at a fraction of its cost.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor borda(0x80, 0x80, 0x80);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), borda);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), borda);
        p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), borda);
        p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), borda);
    }
};

} // namespace

QRect twipsOf(const QWidget* w)
{
    const QRect pixels = w->isWindow() ? QRect(w->pos(), w->size()) : w->geometry();
    const auto& table = twipsTable();
    if (const auto stored = table.constFind(w); stored != table.cend()) {
        // A widget that sized itself (a picture button, a resized window) reads its pixels.
        if (twipsToPixels(*stored) == pixels)
            return *stored;
    }
    return pixelsToTwips(pixels);
}

void setTwips(QWidget* w, const QRect& r)
{
    auto& table = twipsTable();
    if (const auto stored = table.find(w); stored != table.end()) {
        *stored = r;
    } else {
        table.insert(w, r);
        QObject::connect(w, &QObject::destroyed, [w] { twipsTable().remove(w); });
    }
    const QRect px = twipsToPixels(r);
    if (w->isWindow()) {
        w->move(px.topLeft());
        w->resize(std::max(1, px.width()), std::max(1, px.height()));
    } else {
        w->setGeometry(px.x(), px.y(), std::max(0, px.width()), std::max(0, px.height()));
    }
}

namespace {

template <class Change>
void changeTwips(QWidget* w, Change change)
{
    QRect r = twipsOf(w);
    change(r);
    setTwips(w, r);
}

} // namespace

void setTwipsLeft(QWidget* w, int left)
{
    changeTwips(w, [left](QRect& r) { r.moveLeft(left); });
}

void setTwipsTop(QWidget* w, int top)
{
    changeTwips(w, [top](QRect& r) { r.moveTop(top); });
}

void setTwipsWidth(QWidget* w, int width)
{
    changeTwips(w, [width](QRect& r) { r.setWidth(width); });
}

void setTwipsHeight(QWidget* w, int height)
{
    changeTwips(w, [height](QRect& r) { r.setHeight(height); });
}

void frmMensagem::setFolderChooser(std::function<QString(QWidget*, const QString&)> chooser)
{
    folderChooser() = std::move(chooser);
}

namespace {

// A line's advance in a font. The boxes measure the same lines again and again (each correction
// of a typed answer the same explanation), and shaping a line costs far more than finding it.
int avanco(const QFont& font, const QFontMetrics& fm, const QString& line)
{
    static QHash<std::pair<QFont, QString>, int> medidas;
    std::pair<QFont, QString> chave{font, line};
    if (const auto achada = medidas.constFind(chave); achada != medidas.cend())
        return *achada;
    if (medidas.size() >= 256)
        medidas.clear();
    const int largura = fm.horizontalAdvance(line);
    medidas.insert(std::move(chave), largura);
    return largura;
}

} // namespace

void frmMensagem::autoSize(QLabel* label, int fixedWidthTwips)
{
    const QFontMetrics fm(label->font());
    QString text = label->text();
    text.remove(QLatin1Char('\r'));
    QRect r = twipsOf(label);
    if (fixedWidthTwips > 0) {
        const QRect wrapped = fm.boundingRect(QRect(0, 0, twipsToPixels(fixedWidthTwips), 100000),
                                              Qt::TextWordWrap | Qt::AlignHCenter, text);
        r.setWidth(fixedWidthTwips);
        r.setHeight(pixelsToTwips(wrapped.height()));
        setTwips(label, r);
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, avanco(label->font(), fm, line));
    const QSize size = pixelsToTwips(QSize(width + 1, fm.height() * int(lines.size())));
    if (label->alignment() & Qt::AlignHCenter)
        r.moveLeft(r.x() + (r.width() - size.width()) / 2);
    r.setSize(size);
    setTwips(label, r);
}

frmMensagem::frmMensagem() : frmMensagem(BuiltAhead{}) { opened(); }

void frmMensagem::opened()
{
    opened_ = true;
    app_.mensagem.blnMensagemAberta = true;
}

frmMensagem::frmMensagem(BuiltAhead) : app_(App::current())
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setTwips(this, QRect(0, 0, 8700, 4470));

    // Created back to front: the background picture lies under everything.
    Fundo = pictureLabel(this, "Fundo", QRect(-2100, 0, 4350, 2850));
    Fundo->setPixmap(backgroundPicture(twipsToPixels(QSize(4350, 2850))));
    FxBotton = pictureLabel(this, "FxBotton", QRect(0, 2350, 9600, 45));
    FxBotton->setAutoFillBackground(true);
    QPalette line = FxBotton->palette();
    line.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x8c));
    FxBotton->setPalette(line);
    fximgTarja = pictureLabel(this, "fximgTarja", QRect(0, 0, 9600, 660));
    fximgLogo = pictureLabel(this, "fximgLogo", QRect(0, 0, 1125, 660));
    fximgKELU = pictureLabel(this, "fximgKELU", QRect(3120, 0, 1815, 660));

    Mensagem = new QLabel(this);
    Mensagem->setObjectName(QStringLiteral("Mensagem"));
    Mensagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Each message sets the size of its text; most take 10 points, which the box waits with, so
    // that such a message changes no font and lays out no text for it.
    Mensagem->setFont(arialBold(10));
    setTwips(Mensagem, QRect(1170, 705, 100, 100));
    Mensagem->hide();
    MensagemHelp = new QLabel(this);
    MensagemHelp->setObjectName(QStringLiteral("MensagemHelp"));
    MensagemHelp->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    MensagemHelp->setFont(arialBold(14.25));
    setTwips(MensagemHelp, QRect(1140, 705, 0, 0));

    MensagemRtf = new RichLabel(this);
    MensagemRtf->setObjectName(QStringLiteral("MensagemRtf"));
    MensagemRtf->setTransparent(true);
    // Clicks reach the box beneath, which closes a box without buttons.
    MensagemRtf->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTwips(MensagemRtf, QRect(6240, 3720, 735, 615));
    MensagemRtf->setFont(Mensagem->font());

    const int buttonLefts[] = {100, 1200, 2300};
    PictureButton** buttonSlots[] = {&Button1, &Button2, &Button3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new PictureButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setFocusPolicy(Qt::NoFocus);
        setTwips(b, QRect(buttonLefts[i], 1600, 1050, 670));
        b->hide();
        *buttonSlots[i] = b;
    }
    connect(Button1, &QAbstractButton::clicked, this, [this] { AreaButton1_Click(); });
    connect(Button2, &QAbstractButton::clicked, this, [this] { AreaButton2_Click(); });
    connect(Button3, &QAbstractButton::clicked, this, [this] { AreaButton3_Click(); });

    timerMsg = new Timer(this);
    timerMsg->setObjectName(QStringLiteral("timerMsg"));
    timerMsg->setInterval(4000);
    timerMsg->setEnabled(false);
    connect(timerMsg, &Timer::tick, this, [this] {
        timerMsg->setEnabled(false);
        answer(1);
    });

    cmbLicaoMsg = new QComboBox(this);
    cmbLicaoMsg->setObjectName(QStringLiteral("cmbLicaoMsg"));
    setTwips(cmbLicaoMsg, QRect(165, 1100, 3240, 345));
    cmbLicaoMsg->hide();
    // The old list reported a choice also when the program selected an entry.
    connect(cmbLicaoMsg, &QComboBox::currentIndexChanged, this, [this](int index) { cmbLicaoMsg_Click(index); });
    cmbOrdenarRest = new QComboBox(this);
    cmbOrdenarRest->setObjectName(QStringLiteral("cmbOrdenarRest"));
    cmbOrdenarRest->hide();

    txtProcuraDir = new QLineEdit(this);
    txtProcuraDir->setObjectName(QStringLiteral("txtProcuraDir"));
    txtProcuraDir->setFont(arialBold(9.75));
    setTwips(txtProcuraDir, QRect(60, 4080, 2415, 360));
    txtProcuraDir->hide();
    connect(txtProcuraDir, &QLineEdit::textChanged, this, [this](const QString& text) {
        QString folder = text;
        if (folder.endsWith(QLatin1Char('\\')))
            folder.chop(1);
        app_.mensagem.strDiretorioMsg = trimBlanks(folder);
    });

    textoDrive = new QLabel(this);
    textoDrive->setObjectName(QStringLiteral("textoDrive"));
    textoDrive->setFont(arialBold(9.75));
    setTwips(textoDrive, QRect(120, 1200, 100, 100));
    textoDrive->hide();

    const QPoint optionPlaces[] = {{210, 1650}, {180, 2175}, {180, 2700}};
    QRadioButton** optionSlots[] = {&Option1, &Option2, &Option3};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        o->setFont(arialBold(9.75));
        setTwips(o, QRect(optionPlaces[i], QSize(3000, 375)));
        o->hide();
        *optionSlots[i] = o;
    }
    connect(Option1, &QRadioButton::clicked, this, [this] {
        app_.mensagem.blnOpcaoVerCorrigidas = true;
        app_.mensagem.blnRefazErroMsg = false;
    });
    connect(Option2, &QRadioButton::clicked, this, [this] {
        app_.mensagem.blnOpcaoVerCorrigidas = false;
        app_.mensagem.blnRefazErroMsg = false;
    });
    connect(Option3, &QRadioButton::clicked, this, [this] {
        app_.mensagem.blnOpcaoVerCorrigidas = false;
        app_.mensagem.blnRefazErroMsg = true;
    });
    lblOption = new QLabel(this);
    lblOption->setObjectName(QStringLiteral("lblOption"));
    lblOption->setFont(arialBold(9.75));
    lblOption->hide();

    // Last, so that it lies over them all.
    moldura_ = new MolduraCaixa(this);

    for (QWidget* w : {static_cast<QWidget*>(fximgTarja), static_cast<QWidget*>(fximgLogo),
                       static_cast<QWidget*>(fximgKELU), static_cast<QWidget*>(Fundo),
                       static_cast<QWidget*>(FxBotton), static_cast<QWidget*>(Mensagem),
                       static_cast<QWidget*>(MensagemHelp)})
        w->installEventFilter(this);

    // The accessibility interfaces that showing and filling the box ask for, made while it waits
    // rather than while the student waits for it.
    QAccessible::queryAccessibleInterface(this);
    for (QWidget* w : findChildren<QWidget*>())
        QAccessible::queryAccessibleInterface(w);
}

frmMensagem::~frmMensagem()
{
    // Windows still loaded when the run ends go without their unload steps.
    if (opened_ && !unloaded_ && App::exists())
        app_.mensagem.blnMensagemAberta = false;
}

void frmMensagem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (moldura_)
        moldura_->setGeometry(rect());
}

void frmMensagem::answer(int value)
{
    app_.mensagem.intRespostaMsg = value;
    Unload();
}

void frmMensagem::AreaButton1_Click()
{
    ModMensagem& m = app_.mensagem;
    if (app_.geral.strFormAtivo == u"FrmExercicios") {
        QPointer<frmMensagem> self(this);
        if (auto* player = dynamic_cast<ServicosMensagemExercicios*>(app_.forms.find(QStringLiteral("frmExercicios"))))
            player->focaRespostasMarcadas();
        m.intRespostaMsg = 1;
        if (!self)
            return;
    }
    // A folder or save box without a folder stays open.
    if ((m.intTipoCaixaMsg == 19 || m.intTipoCaixaMsg == 25) && trimBlanks(txtProcuraDir->text()).isEmpty())
        return;
    answer(1);
}

void frmMensagem::AreaButton2_Click()
{
    answer(2);
}

void frmMensagem::AreaButton3_Click()
{
    ModMensagem& m = app_.mensagem;
    if (!m.blnModoSalvarRestaurar) {
        answer(3);
        return;
    }
    const int numero = m.strAcaoMsg == u"SALVAR" ? 107 : 108;
    const QString pasta = ProcuraDIR(TextoMensagem(app_, numero, CatalogoSistema));
    if (!trimBlanks(pasta).isEmpty()) {
        m.strDiretorioMsg = pasta;
        txtProcuraDir->setText(pasta);
    }
}

QString frmMensagem::ProcuraDIR(const QString& titulo)
{
    const QPointer<frmMensagem> self(this);
    const QString host = folderChooser() ? folderChooser()(this, titulo)
                                         : chooseHostFolder(app_.geral.strIdiomaMsg, this, titulo, pastaInicial());
    if (!self || host.isEmpty())
        return {};
    if (const std::optional<QString> folder = windowsFolderOf(host))
        return *folder;
    // The program reaches files through its drives only: a folder outside them is refused
    // with the reason, never dropped without a word.
    QMessageBox notice(QMessageBox::Warning, app_.geral.strTituloJanela,
                       PreencheMarcadores(TextoMensagem(app_, 240, CatalogoSistema),
                                        {QDir::toNativeSeparators(host), drivesForMessage()}),
                       QMessageBox::Ok, this);
    notice.setObjectName(QStringLiteral("FolderOutsideDrives"));
    notice.setTextFormat(Qt::PlainText);
    notice.exec();
    return {};
}

// Where the folder dialog opens: the folder already in the box, else the root of the drive of
// the data folder, else the first drive that is ready. Any of them lies on a drive of the course,
// so the student starts among folders the box accepts (the program's working folder is not one).
QString frmMensagem::pastaInicial() const
{
    const QString dados = app_.geral.PathDados;
    QStringList pastas = {trimBlanks(app_.mensagem.strDiretorioMsg)};
    if (dados.size() >= 2 && dados.at(1) == u':')
        pastas << dados.left(2) + u'\\';
    for (const DriveMapping& d : DriveTable::instance().drives())
        pastas << QString(d.letter) + QStringLiteral(":\\");
    for (const QString& pasta : pastas)
        if (const QString host = hostFolderOf(pasta); !host.isEmpty())
            return host;
    return {};
}

void frmMensagem::Unload()
{
    if (unloaded_)
        return;
    QPointer<frmMensagem> self(this);
    unloadSteps();
    if (self)
        app_.forms.unload(formName());
}

void frmMensagem::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Another part may close the box by unloading it from the registry.
    if (!unloaded_ && !event->spontaneous())
        unloadSteps();
}

void frmMensagem::unloadSteps()
{
    unloaded_ = true;
    timerMsg->setEnabled(false);
    const QString ativo = app_.geral.strFormAtivo.toUpper();
    static const QStringList reenabled = {QStringLiteral("FRMMENU"), QStringLiteral("FRMCAIXA"),
                                          QStringLiteral("FRMSSB"), QStringLiteral("FRMEXERCICIOS")};
    if (reenabled.contains(ativo)) {
        if (QWidget* w = app_.forms.find(JanelaDesabilitada(ativo))) {
            w->setEnabled(true);
            w->setCursor(Qt::ArrowCursor);
            if (ativo == u"FRMEXERCICIOS") {
                QPointer<QWidget> player(w);
                auto* servicos = dynamic_cast<ServicosMensagemExercicios*>(w);
                if (servicos) {
                    servicos->paraTmrMsgEst();
                    const QString cameFrom = servicos->CameFrom();
                    if (cameFrom == u"avanca" || cameFrom == u"volta" || cameFrom == u"fechar") {
                        doEvents();
                        app_.mensagem.intRespostaMsg = 1;
                        doEvents();
                        if (player)
                            player->update();
                    }
                }
            }
        }
    }
    dragging_ = false;
    app_.mensagem.blnMensagemAberta = false;
    // The next message's box is built once the program is done with this one (not while the
    // student waits for a correction to end).
    app_.forms.buildAhead<frmMensagem>();
}

void frmMensagem::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        teclaPressionada_ = event->key();
    QWidget::keyPressEvent(event);
}

void frmMensagem::keyReleaseEvent(QKeyEvent* event)
{
    ModMensagem& m = app_.mensagem;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (event->isAutoRepeat())
        return;
    // Only a key pressed on the box answers it: the release of the Enter that asked the question
    // on the screen beneath is no answer.
    const bool pressionadaAqui = teclaPressionada_ == key;
    teclaPressionada_ = 0;
    // Enter and Space answer a box with buttons by its first one, so that a student without a
    // mouse is never held by it; a Space typed into the box's folder field or list stays there.
    const QWidget* foco = focusWidget();
    const bool digitando = qobject_cast<const QLineEdit*>(foco) || qobject_cast<const QComboBox*>(foco)
                           || qobject_cast<const QAbstractButton*>(foco);
    if (pressionadaAqui && !Button1->isHidden() && (enter || (key == Qt::Key_Space && !digitando))) {
        AreaButton1_Click();
        return;
    }
    if (app_.geral.strFormAtivo == u"FrmExercicios") {
        if (m.blnTeclasDesligadas)
            return;
        if (m.intTipoCaixaMsg == 0) {
            timerMsg->setInterval(250);
            timerMsg->setEnabled(true);
        }
        // A box that asks a question keeps its keys: a screen change under it would close it as
        // if its first button had been pressed (ending a test the student did not agree to end).
        if (!Button2->isHidden())
            return;
        auto* player = dynamic_cast<ServicosMensagemExercicios*>(app_.forms.find(QStringLiteral("frmExercicios")));
        if (!player)
            return;
        try {
            if (key == Qt::Key_F9)
                player->ButtonBarraExercicios_Click(1);
            else if (key == Qt::Key_F12)
                player->ButtonBarraExercicios_Click(4);
            else if ((enter || key == Qt::Key_F11) && Button1->isHidden())
                player->ButtonBarraExercicios_Click(4);
        } catch (const Error& e) {
            qWarning().noquote() << "toolbar command from the message box failed:" << e.text();
        }
    } else if (app_.geral.strFormAtivo == u"FrmCaixa" && enter) {
        AreaButton1_Click();
    }
}

void frmMensagem::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A box without buttons closes on a click anywhere on it.
    if (event->button() == Qt::LeftButton && app_.mensagem.intTipoCaixaMsg == 0)
        answer(1);
}

void frmMensagem::setLessonListVisible(bool visible)
{
    if (visible && !cmbLicaoMsg->testAttribute(Qt::WA_SetFont))
        cmbLicaoMsg->setFont(arialBold(9));
    cmbLicaoMsg->setVisible(visible);
}

bool frmMensagem::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        const bool strip = watched == fximgTarja || watched == fximgLogo || watched == fximgKELU;
        if (strip && dragByStrip(event))
            return true;
        if (watched == Fundo && dragByBackground(event))
            return true;
        const bool click = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
        if (click && app_.mensagem.intTipoCaixaMsg == 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            answer(1);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    });
}

namespace {

QPoint twipsPosition(const QMouseEvent* e)
{
    return {int(std::lround(e->position().x() * TwipsPerPixel)), int(std::lround(e->position().y() * TwipsPerPixel))};
}

} // namespace

bool frmMensagem::dragByStrip(QEvent* event)
{
    if (app_.mensagem.blnMensagemModal != 0)
        return false;
    const bool exercicio = app_.geral.strFormAtivo == u"FrmExercicios";
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        dragStart_ = twipsPosition(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove: {
        if (!dragging_)
            return false;
        const QPoint delta = twipsPosition(static_cast<QMouseEvent*>(event)) - dragStart_;
        QRect r = twipsOf(this);
        r.translate(delta);
        setTwips(this, r);
        if (exercicio)
            clampToPlayer(false);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasDragging = dragging_;
        dragging_ = false;
        update();
        if (exercicio) {
            clampToPlayer(true);
            // The keys go back to the player, not to the box that was dragged.
            if (QWidget* player = app_.forms.find(QStringLiteral("frmExercicios"))) {
                player->activateWindow();
                player->setFocus();
            }
        }
        // A box without buttons still closes on the click that ends here.
        return wasDragging && app_.mensagem.intTipoCaixaMsg != 0;
    }
    default:
        return false;
    }
}

void frmMensagem::clampToPlayer(bool atRelease)
{
    QWidget* player = app_.forms.find(QStringLiteral("frmExercicios"));
    if (!player)
        return;
    const QRect p = pixelsToTwips(QRect(player->pos(), player->size()));
    const int pRight = p.x() + p.width();
    const int pBottom = p.y() + p.height();
    QRect r = twipsOf(this);
    if (!atRelease) {
        // While moving, the left and top edges win over the right and bottom ones.
        if (r.x() < p.x())
            r.moveLeft(p.x());
        else if (r.x() + r.width() > pRight)
            r.moveLeft(pRight - r.width());
        if (r.y() < p.y())
            r.moveTop(p.y());
        else if (r.y() + r.height() > pBottom)
            r.moveTop(pBottom - r.height());
    } else {
        if (r.y() < p.y())
            r.moveTop(p.y());
        if (r.x() < p.x())
            r.moveLeft(p.x());
        if (r.y() + r.height() > pBottom)
            r.moveTop(pBottom - r.height());
        if (r.x() + r.width() > pRight)
            r.moveLeft(pRight - r.width());
    }
    setTwips(this, r);
}

bool frmMensagem::dragByBackground(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        dragStart_ = twipsPosition(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseMove:
        // Only the top band of the background drags the box.
        if (app_.mensagem.intTipoCaixaMsg > 0 && dragging_ && dragStart_.y() <= 499) {
            QRect r = twipsOf(this);
            r.translate(twipsPosition(static_cast<QMouseEvent*>(event)) - dragStart_);
            setTwips(this, r);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return false;
    default:
        return false;
    }
}

void frmMensagem::cmbLicaoMsg_Click(int index)
{
    if (index < 0)
        return;
    ModMensagem& m = app_.mensagem;
    const auto asNumberText = [](const QString& part) { return QString::number(toLong32(val(trimBlanks(part)))); };
    try {
        switch (m.intTipoCaixaMsg) {
        case 25: {
            auto* menu = dynamic_cast<ServicosMensagemMenu*>(app_.forms.find(QStringLiteral("frmMenu")));
            if (!menu)
                return;
            const QString escolha = cmbLicaoMsg->itemText(index);
            const auto limpa = [menu](const QString& caption) {
                return menu->StripCRMenu(menu->StripAsterisco(caption));
            };
            menu->setStrTexto(escolha);
            for (const auto& item : menu->vetItensSubMenu()) {
                if (limpa(item.first) == escolha) {
                    menu->setStrLicaoSecaoPTPL(item.second);
                    break;
                }
            }
            const QList<ItemColunaMenu> coluna = menu->FXColuna01();
            const ItemColunaMenu* achado = nullptr;
            for (const ItemColunaMenu& item : coluna) {
                if (limpa(item.Caption) == escolha) {
                    achado = &item;
                    break;
                }
            }
            const QString palavraSecao = TextoMensagem(app_, 72, CatalogoLivro);
            // A practice test's item is named after its section, whether or not the name holds
            // the catalogue's word for it: its section is found by that name.
            if (achado && (achado->Caption.contains(palavraSecao) || achado->Tag.startsWith(u"PT/"))) {
                QString licao, secao;
                if (menu->SecaoPorNome(escolha, licao, secao)) {
                    m.strLicaoMsg = licao;
                    m.strSecaoMsg = secao;
                }
            } else if (achado && achado->Tag != u"Li") {
                const QStringList partes = menu->strLicaoSecaoPTPL().split(QLatin1Char('/'));
                m.strLicaoMsg = asNumberText(partes.value(0));
                m.strSecaoMsg = asNumberText(partes.value(1));
            } else if (achado) {
                m.strLicaoMsg = QString::number(menu->TrataItem(achado->Caption));
                m.strSecaoMsg = QStringLiteral("0");
            }
            break;
        }
        case 26: {
            const QString entrada = m.vetArquivosSalvos.value(index);
            const qsizetype barra = entrada.indexOf(QLatin1Char('/'));
            if (barra < 0)
                return;
            m.strLicaoMsg = asNumberText(entrada.left(barra));
            m.strSecaoMsg = asNumberText(entrada.mid(barra + 1));
            m.strArquivoSalvoMsg = m.vetNomesArquivosSalvos.value(index);
            break;
        }
        case 27:
            m.strImpressoraMsg = QString::number(index + 1);
            break;
        default:
            break;
        }
    } catch (const Error& e) {
        qWarning().noquote() << "message box list choice failed:" << e.number() << e.text();
    }
}

} // namespace pel
