#pragma once
// What the fuzz targets share: one offscreen Qt application for the run (text layout, fonts and
// pictures need it), the input as text, and a temporary folder for the targets that read files.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pel::fuzz {

inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // The program's warnings about damaged input would bury libFuzzer's report and slow each
    // run; a fatal message still ends the process.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Lives for the whole run; libFuzzer ends the process with exit().
    new QApplication(argc, argv);
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A folder that lives for the whole run.
inline const QTemporaryDir& runFolder()
{
    static const auto folder = std::make_unique<QTemporaryDir>();
    return *folder;
}

} // namespace pel::fuzz
