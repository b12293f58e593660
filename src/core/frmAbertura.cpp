#include "core/frmAbertura.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/PreLoad.h"
#include "core/WindowUtilities.h"
#include "core/frmCaixa.h"
#include "platform/AnimationPlayer.h"
#include "platform/MediaWarmUp.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "platform/Sound.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace pel {

namespace {

// The movie hands over from this frame on; the next three are its closing frames by language.
constexpr int kQuadroFinal = 250;

// The book's audio folders by kind, in the order the program sets them.
const QList<QPair<QString ModGeral::*, const char*>>& pastasSomLivro()
{
    static const QList<QPair<QString ModGeral::*, const char*>> pastas = {
        {&ModGeral::PathSomEx, "EX"}, {&ModGeral::PathSomSt, "ST"}, {&ModGeral::PathSomRt, "RT"},
        {&ModGeral::PathSomSg, "SG"}, {&ModGeral::PathSomCl, "CL"}, {&ModGeral::PathSomPr, "PR"},
        {&ModGeral::PathSomWa, "WA"}, {&ModGeral::PathSomDe, "DE"}, {&ModGeral::PathSomIe, "IE"},
        {&ModGeral::PathSomVc, "VC"}, {&ModGeral::PathSomLw, "LW"}, {&ModGeral::PathSomFu, "FU"},
        {&ModGeral::PathSomLc, "LC"},
    };
    return pastas;
}

} // namespace

int codigoTecla(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space: return 32;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

frmAbertura::frmAbertura() : frmAbertura(BuiltAhead{}) { opened(); }

void frmAbertura::opened()
{
    tmrAbertura.setEnabled(true);
    Text1->setFocus();
    Form_Load();
}

frmAbertura::frmAbertura(BuiltAhead)
    : app_(App::current())
{
    // Its sound control takes up the media engine.
    waitMediaWarmUp();
    setObjectName(formName());
    // Not in the task bar. The window draws its own title and buttons: no frame of the desktop's,
    // whose buttons would be a second, unplanned way out.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(app_.geral.strTituloJanela);
    setFocusPolicy(Qt::ClickFocus);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsToPixels(QRect(1560, 1020, 1185, 720)));
    Text1->installEventFilter(this);

    Flash = new AnimationPlayer(this);
    Flash->setObjectName(QStringLiteral("Flash"));
    Flash->setGeometry(twipsToPixels(QRect(-15, 0, 12000, 9000)));
    // A click on the movie takes the focus from Text1, which skips the opening.
    Flash->setFocusPolicy(Qt::ClickFocus);
    Flash->installEventFilter(this);

    mmAudioAbertura = new DORVMediaControl(this);
    mmAudioAbertura->setObjectName(QStringLiteral("mmAudioAbertura"));
    mmAudioAbertura->hide();

    lblVersaoBeta = new QLabel(QStringLiteral("Versão Beta"), this);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    QFont beta(QStringLiteral("Arial"));
    beta.setPointSizeF(8.25);
    beta.setBold(true);
    lblVersaoBeta->setFont(beta);
    lblVersaoBeta->setStyleSheet(QStringLiteral("color: red;"));
    lblVersaoBeta->hide();

    tmrAbertura.setInterval(100);
    connect(&tmrAbertura, &Timer::tick, this, &frmAbertura::tmrAbertura_Timer);
    tmrAudio.setEnabled(false);
    tmrAudio.setInterval(1000);

    contaDispositivosSom = soundDeviceCount;
    mostraCaixaIdentificacao = [this] { mostraCaixaReal(); };
}

frmAbertura::~frmAbertura() = default;

void frmAbertura::Form_Load()
{
    ModGeral& g = app_.geral;
    const QPointer<frmAbertura> self(this);
    Flash->SetVariable(QStringLiteral("nomeidioma"), g.strIdioma);
    doEvents();
    if (!self)
        return;

    if (!semFilmeAbertura(g.strObra)) {
        CentralizaForm(this, 1);
        if (!g.blnModoSupervisor) {
            Flash->setMovie(filmeAbertura(g));
            if (!self)
                return;
            if (g.blnMenuCarregado)
                Flash->GotoFrame(2);
        }
    } else {
        // The still picture; a missing or unreadable file leaves the window plain.
        try {
            const QString still = g.PathImagemSistemaObra + "Tla_Abe\\Abertura.jpg";
            if (fileExists(still))
                picture_.load(toHostPath(still));
        } catch (const Error&) {
            picture_ = QPixmap();
        }
        tmrAbertura.setEnabled(true);
        CentralizaForm(this, 1);
    }
    // The movie control shows nothing without a movie; the window's own picture shows through.
    Flash->setVisible(Flash->TotalFrames() > 0);
    // A movie the start loaded ahead for this window and that it did not take is let go.
    AnimationPlayer::dropPreload();

    for (const auto& [pasta, tipo] : pastasSomLivro())
        g.*pasta = g.PathConteudo + "\\SOM\\LIVRO\\" + QLatin1String(tipo) + "\\";

    if (app_.bd.dbMensagens)
        AbreCatalogo(app_.msg, *app_.bd.dbMensagens, g.strIdioma, g.strIdiomaLivro);
    g.strIdiomaMsg = g.strIdioma;
    MostraVersaoBeta(this);
}

void frmAbertura::vaiParaQuadroDoIdioma()
{
    const QString& idioma = app_.geral.strIdioma;
    if (idioma == u"ESP")
        Flash->GotoFrame(kQuadroFinal + 3);
    else if (idioma == u"ING")
        Flash->GotoFrame(kQuadroFinal + 2);
    else if (idioma == u"POR")
        Flash->GotoFrame(kQuadroFinal + 1);
}

void frmAbertura::tmrAbertura_Timer()
{
    const QPointer<frmAbertura> self(this);
    if (Flash->CurrentFrame() > 1 && app_.geral.blnMenuCarregado) {
        ExibeCaixaIdentificacao();
        if (!self)
            return;
    }
    if (Flash->CurrentFrame() < kQuadroFinal)
        return;
    vaiParaQuadroDoIdioma();
    tmrAbertura.setEnabled(false);
    if (!blnCaixaExibida)
        ExibeCaixaIdentificacao();
}

void frmAbertura::Form_Click()
{
    if (app_.geral.strFormAtivo != u"FrmCaixa")
        ExibeCaixaIdentificacao();
}

void frmAbertura::Form_KeyDown(int keyCode)
{
    if (blnCaixaExibida)
        return;
    if (keyCode == 32 || keyCode == 8 || keyCode == 13 || (keyCode >= 37 && keyCode <= 40))
        ExibeCaixaIdentificacao();
}

void frmAbertura::Text1_LostFocus()
{
    vaiParaQuadroDoIdioma();
    if (!blnCaixaExibida)
        ExibeCaixaIdentificacao();
}

void frmAbertura::ExibeCaixaIdentificacao()
{
    blnCaixaExibida = true;
    Flash->Stop();
    Flash->TStopPlay(QStringLiteral("mouse"));
    tmrAbertura.setEnabled(false);
    tmrAudio.setEnabled(false);
    if (mmAudioAbertura->MediaState() == 2)
        mmAudioAbertura->MediaStop();
    const QPointer<frmAbertura> self(this);
    doEvents();
    if (!self)
        return;
    TestaSom();
    if (!self)
        return;
    mostraCaixaIdentificacao();
    // The sound test's engine is let go once the box is up: its release takes some milliseconds
    // the student would otherwise wait for the box.
    if (self)
        mmAudioAbertura->TerminateEngine();
}

void frmAbertura::mostraCaixaReal()
{
    auto* caixa = app_.forms.load<frmCaixa>();
    const QPointer<frmCaixa> box(caixa);
    // With the student's database open the lesson menu takes over; the box unloads itself and
    // this window there.
    connect(caixa, &frmCaixa::baseAlunoAberta, caixa, &frmCaixa::EntregaAoMenu, Qt::UniqueConnection);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box->move(screen->geometry().center() - QPoint(box->width() / 2, box->height() / 2));
    box->show();
    box->raise();
    box->activateWindow();
    doEvents();
    if (!box)
        return;
    box->Entrada[0]->setFocus();
    doEvents();
}

QString frmAbertura::somDoTeste() const { return app_.geral.PathSomSistema + "Abertura.mp3"; }

void frmAbertura::TestaSom()
{
    ModGeral& g = app_.geral;
    if (contaDispositivosSom() == 0) {
        g.blnAudioLigado = false;
        g.blnPlacaSom = false;
        return;
    }
    g.blnAudioLigado = true;
    g.blnPlacaSom = true;
    mmAudioAbertura->setFilename(somDoTeste());
    mmAudioAbertura->MediaPlayPart(1, 10);
    if (mmAudioAbertura->blnErroAoTocar) {
        g.strFormAtivo = QStringLiteral("frmCaixa");
        g.blnAudioLigado = false;
        g.blnPlacaSom = false;
        MostraMensagem(app_, QStringLiteral("239"), 1, 10, CatalogoSistema, 1);
    }
}

bool frmAbertura::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // Key preview: every key reaches the window's handler first.
        if (event->type() == QEvent::KeyPress) {
            const int code = codigoTecla(static_cast<QKeyEvent*>(event)->key());
            if (code != 0)
                Form_KeyDown(code);
            return false;
        }
        if (watched == Text1 && event->type() == QEvent::FocusOut) {
            // Only a focus that moves inside this window counts; another window coming up does not.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(this, &frmAbertura::Text1_LostFocus, Qt::QueuedConnection);
        }
        return QWidget::eventFilter(watched, event);
    });
}

void frmAbertura::keyPressEvent(QKeyEvent* event)
{
    const int code = codigoTecla(event->key());
    if (code != 0)
        Form_KeyDown(code);
}

void frmAbertura::mousePressEvent(QMouseEvent*) { Form_Click(); }

void frmAbertura::closeEvent(QCloseEvent* event) { event->ignore(); }

void frmAbertura::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!picture_.isNull())
        painter.drawPixmap(0, 0, picture_);
    // Once the opening is on screen, the identification box is built and the sound test's file
    // loaded while the student watches, not after the key that asks for them.
    if (!caixaAdiantada_) {
        caixaAdiantada_ = true;
        app_.forms.buildAhead<frmCaixa>();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!blnCaixaExibida && contaDispositivosSom() > 0)
                    mmAudioAbertura->prepareFile(somDoTeste());
            },
            Qt::QueuedConnection);
    }
}

} // namespace pel
