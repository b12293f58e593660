#include "core/Form1.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/Languages.h"
#include "core/MostraMensagem.h"
#include "core/PlainBox.h"
#include "core/frmAbertura.h"
#include "core/frmLoad.h"
#include "platform/AnimationPlayer.h"
#include "platform/Instance.h"
#include "platform/MediaWarmUp.h"
#include "platform/Process.h"
#include "platform/Shutdown.h"

#include <QApplication>
#include <QDebug>
#include <QPrinter>
#include <QTextDocument>

namespace pel {

Form1::Form1()
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
}

void Form1::Form_Load(App& app)
{
    app_ = &app;
    runStartWindowLoad(app, *this);
}

namespace {

const QLatin1String kProgramLock("Pelmarin");

// Brings the program's windows to the front for a later start, the active screen last so that
// it takes the keyboard. False when no window is shown.
bool bringProgramToFront()
{
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << w;
    if (shown.isEmpty())
        return false;
    QWidget* active = nullptr;
    if (App::exists())
        active = App::current().forms.find(App::current().geral.strFormAtivo);
    if (!active || !active->isVisible())
        active = QApplication::activeWindow() ? QApplication::activeWindow() : shown.last();
    shown.removeAll(active);
    shown << active;
    for (QWidget* w : std::as_const(shown)) {
        if (w->isMinimized())
            w->showNormal();
        w->raise();
    }
    active->activateWindow();
    qInfo().noquote() << "start: another start of the program brings this one to the front";
    return true;
}

} // namespace

bool Form1::anotherCopyRunning()
{
    if (!anotherInstanceRunning(kProgramLock)) {
        answerLaterStarts(kProgramLock, bringProgramToFront);
        return false;
    }
    const RunningCopy answer = askRunningCopyToShow(kProgramLock);
    if (answer == RunningCopy::Shown) {
        qInfo().noquote() << "start: the program runs already; its window is brought to the front";
        return true;
    }
    QString idioma;
    try {
        idioma = LeIdiomaMensagens(*app_);
    } catch (const Error&) {
    }
    const QString text = textIn(
        isMessageLanguage(idioma.left(3).toUpper()) ? idioma.left(3).toUpper() : QStringLiteral("POR"),
        "O KELU já está aberto e não respondeu. Feche a cópia aberta (ou espere que termine) e abra-o de novo.",
        "KELU is already running and did not answer. Close the running copy (or wait for it to end) and start "
        "it again.",
        "El KELU ya está abierto y no respondió. Cierra la copia abierta (o espera que termine) y ábrelo de nuevo.");
    qWarning().noquote() << "start: the program runs already and did not show itself; this start ends";
    showPlainBox(text, QStringLiteral("KELU"));
    return true;
}

void Form1::startInstaller(const QString& winPath)
{
    if (!startDetached(winPath))
        qWarning().noquote() << "start: the installer" << winPath << "could not be started";
}

QList<StartStep> Form1::startChain()
{
    App& app = *app_;
    return {
        {QStringLiteral("screen test"), [&app] { IniciaTestes(app); }},
        {QStringLiteral("yield"), [] { doEvents(); }},
        {QStringLiteral("loading bar"),
         [&app] {
             if (auto* load = app.forms.find<frmLoad>())
                 // As soon as the engine's libraries are in: the rest of the bar's waits cover
                 // this work, and the engine prepares the opening movie on its own threads
                 // meanwhile; the movie stands silent until the opening plays it.
                 load->Finaliza(
                     [&app] {
                         finishMediaWarmUp();
                         const FilmePrevisto abertura = preveFilmeAbertura(app);
                         if (!abertura.filme.isEmpty())
                             AnimationPlayer::preload(abertura.filme, abertura.idioma);
                         // Its window too, hidden; its load waits for the preparation.
                         app.forms.buildAhead<frmAbertura>();
                     },
                     mediaWarmUpDone);
         }},
        {QStringLiteral("loading window"), [&app] { app.forms.unload(frmLoad::formName()); }},
        {QStringLiteral("preparation"), [this, &app] { preLoadFrmAbertura(app, *this); }},
        {QStringLiteral("opening"), [&app] { app.forms.load<frmAbertura>()->show(); }},
    };
}

int Form1::showPrerequisitesBox(const QString& text)
{
    // Box type 17: the printer, yes and no buttons answer 1, 2 and 3.
    MostraMensagem(*app_, text, 17, 10, CatalogoSistema, 1);
    Label1->clear();
    return app_->mensagem.intRespostaMsg;
}

void Form1::printSteps(const QString& text)
{
    Label1->setText(text);
    QPrinter printer;
    QTextDocument page(Label1->text());
    page.print(&printer);
}

void Form1::showError(const QString& description)
{
    // The plain box of an error: its description and OK, nothing more.
    showPlainBox(description, app_->geral.strTituloJanela, QMessageBox::NoIcon);
}

void Form1::showEndNotice(const QString& text) { showPlainBox(text, app_->geral.strTituloJanela); }

void TestaConfiguracoes(const App& app)
{
    if (FontesPequenas())
        return;
    const QString text = smallFontsText(LeIdiomaMensagens(app));
    if (!text.isEmpty())
        showPlainBox(text, QStringLiteral("Kelu"));
    endProgram();
}

} // namespace pel
