#include "core/Form1.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "core/PlainBox.h"
#include "core/frmAbertura.h"
#include "core/frmLoad.h"
#include "platform/Instance.h"
#include "platform/Process.h"
#include "platform/Shutdown.h"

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

bool Form1::anotherCopyRunning() { return anotherInstanceRunning(QStringLiteral("Pelmarin")); }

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
                 load->Finaliza();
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
