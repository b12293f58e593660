// The profile (INI) reader and writer on any file: edition files and the calibration file lie
// on the student's machine and may be damaged. Each input is a file; a few keys are read, and a
// value is written and must read back whenever the write says it succeeded.
#include "FuzzSupport.h"
#include "platform/Profile.h"

#include <QFile>

#include <cstdlib>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pel;
    const QString path = fuzz::runFolder().filePath(QStringLiteral("fuzz.ini"));
    writeFile(path, fuzz::bytes(data, size));
    for (const char* section : {"InstalacaoVersao5", "S", "HP LaserJet"})
        for (const char* key : {"Idioma", "k", "MultX"})
            (void)readProfileStringHost(section, key, QStringLiteral("default"), 255, path);

    // Values of the code page, beyond it, and with blanks inside.
    static const QString values[] = {QStringLiteral("C:\\Kelu\\"), QStringLiteral("Fran\u00e7ais"),
                                     QStringLiteral("\u0393\u03bb\u03ce\u03c3\u03c3\u03b1 \u65e5\u672c"),
                                     QStringLiteral("\u00c3\u00a9")};
    const QString& value = values[size % std::size(values)];
    if (writeProfileStringHost(QStringLiteral("S"), QStringLiteral("k"), value, path)
        && readProfileStringHost(QStringLiteral("S"), QStringLiteral("k"), QString(), 255, path) != value)
        std::abort();
    return 0;
}
