// Pelmarin, the student program.
#include "core/App.h"
#include "core/EndOnSignal.h"
#include "core/ProgramStart.h"
#include "core/StartProcedure.h"
#include "platform/AllocatorHeaps.h"
#include "platform/FontWarmUp.h"
#include "platform/MediaSupport.h"
#include "widgets/GuardedApplication.h"
#include "widgets/WindowProbe.h"

#include <QApplication>

int main(int argc, char** argv)
{
    pel::shareAllocatorHeaps();
    // The program's layout is in twips at 96 logical dpi: no high-dpi scaling.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Every window, the video ones included, is drawn by the raster engine and video frames are
    // converted on the processor, so OpenGL is never needed; without this the X11 platform loads
    // it anyway, which on a machine without a graphics driver is a software renderer of some
    // 60 MB that nothing uses.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    pel::preferMp3Decoder();
    pel::startFontWarmUp();
    pel::GuardedApplication application(argc, argv);
    pel::finishFontWarmUp();
    pel::startWindowProbe();
    QApplication::setApplicationName(QStringLiteral("Pelmarin"));
    QApplication::setQuitOnLastWindowClosed(false);

    pel::AppSettings settings = pel::AppSettings::load();
    settings.commandLine = QApplication::arguments().mid(1).join(u' ');

    pel::App app(settings);
    pel::endOnTerminationSignals(app);
    pel::adoptHostWorkingFolder();
    pel::Main(app);
    return QApplication::exec();
}
