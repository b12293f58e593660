#include "core/ProgramStart.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/Form1.h"
#include "core/StartProcedure.h"
#include "core/frmLoad.h"
#include "platform/MediaWarmUp.h"

#include <QThread>

namespace pel {

void Main(App& app)
{
    // The rich text library the original loaded from its folder is built in here.
    auto* load = app.forms.load<frmLoad>();
    load->show();
    load->activateWindow();
    load->raise();

    // The original slept without yielding, then let pending events in.
    QThread::msleep(200);
    doEvents();
    // The media engine loads from here, beside the loading bar's waits. Not sooner: while it loads
    // its libraries no other thread can start, and the loading window's making and first painting
    // start some.
    startMediaWarmUp();

    readCommandLine(app);

    auto* start = app.forms.load<Form1>();
    start->Form_Load(app);
    app.forms.unload(Form1::formName());
}

} // namespace pel
