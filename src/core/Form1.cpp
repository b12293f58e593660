#include "core/Form1.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/PlainBox.h"
#include "core/frmLoad.h"
#include "platform/Instance.h"
#include "platform/Process.h"
#include "platform/Shutdown.h"

#include <QDebug>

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
        // The start-up preparation and the opening window come here. Until they exist
        // the start ends at this one place.
        {QStringLiteral("opening"),
         [] {
             qInfo().noquote() << "start: complete; the opening window is not part of this build yet";
             endProgram();
         }},
    };
}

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
