// Writes the session tests' sample disc once per build, for each language asked:
//
//   sample_disc OUTDIR LANGUAGE...
//
// OUTDIR/LANGUAGE is the disc in that language. Each disc is written beside its place and moved
// there when whole, so a run that stops leaves no half disc behind. Qt runs as in the test programs
// (offscreen, 96 dpi), so that the pictures come out as the tests would draw them.
#include "common/SampleDisc.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: sample_disc OUTDIR LANGUAGE...\n");
        return 2;
    }
    const QString saida = args.at(1);
    for (const QString& idioma : args.mid(2)) {
        const QString disco = saida + "/" + idioma;
        const QString novo = disco + ".new";
        QDir(novo).removeRecursively();
        QDir(disco).removeRecursively();
        if (!QDir().mkpath(novo) || !pel::test::writeSampleDisc(novo, idioma) || !QDir().rename(novo, disco)) {
            std::fprintf(stderr, "could not write the %s disc in %s\n", qPrintable(idioma), qPrintable(disco));
            return 1;
        }
    }
    return 0;
}
