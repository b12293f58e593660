// Test main shared by every test program: Qt runs offscreen at 96 logical dpi
// unless the caller chose otherwise, and one QApplication lives for the run.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("QT_FONT_DPI").isEmpty())
        qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Test programs run side by side: each gets a runtime folder of its own, so the program's
    // single-copy lock of one never stops another. The sound server is still found at its socket.
    // Helper processes a test starts share their parent's folder.
    QTemporaryDir runtime;
    if (qgetenv("PEL_TEST_RUNTIME").isEmpty() && runtime.isValid()) {
        const QByteArray shared = qgetenv("XDG_RUNTIME_DIR");
        const QString socket = QString::fromLocal8Bit(shared) + QStringLiteral("/pulse/native");
        if (qgetenv("PULSE_SERVER").isEmpty() && !shared.isEmpty() && QFileInfo::exists(socket))
            qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("PEL_TEST_RUNTIME", "1");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
