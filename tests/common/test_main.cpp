// Test main shared by every test program: Qt runs offscreen at 96 logical dpi
// unless the caller chose otherwise, and one application object, the program's own, lives for
// the run.
#include "platform/MediaSupport.h"
#include "widgets/GuardedApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_FONT_DPI").isEmpty())
        qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The program's choice of MP3 decoder, so that the tests hear what it plays.
    pel::preferMp3Decoder();
    // Test programs run side by side: each gets a runtime folder of its own, so the program's
    // single-copy lock of one never stops another. The sound server is still found at its socket.
    // Helper processes a test starts share their parent's folder. The folder goes at exit, after
    // the static lock files in it are released (atexit runs after what is built later).
    static QString runtimePath;
    if (qgetenv("PEL_TEST_RUNTIME").isEmpty()) {
        QTemporaryDir runtime;
        runtime.setAutoRemove(false);
        if (runtime.isValid()) {
            runtimePath = runtime.path();
            std::atexit([] { QDir(runtimePath).removeRecursively(); });
            const QByteArray shared = qgetenv("XDG_RUNTIME_DIR");
            const QString socket = QString::fromLocal8Bit(shared) + QStringLiteral("/pulse/native");
            if (qgetenv("PULSE_SERVER").isEmpty() && !shared.isEmpty() && QFileInfo::exists(socket))
                qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
            QFile::setPermissions(runtimePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtimePath.toLocal8Bit());
            qputenv("PEL_TEST_RUNTIME", "1");
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    pel::GuardedApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
