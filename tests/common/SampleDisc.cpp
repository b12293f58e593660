/*
 * Builds a complete course disc in one folder by calling the course generator's writers one after
 * another: lesson database, disc marker, student template, pictures and, last, the calibration
 * messages. The picture steps that report success are gathered in a table, and the first one that
 * failed is named on standard error and makes the result false. The folder must already be there
 * when the marker file is written.
 */
#include "common/SampleDisc.h"

#include "BookMedia.h"
#include "BoxPictures.h"
#include "CourseWriter.h"
#include "ExercisePictures.h"
#include "IdentificationPictures.h"
#include "ItemPictures.h"
#include "LessonContent.h"
#include "MenuPictures.h"
#include "MessageContent.h"
#include "PrintPictures.h"
#include "ScoreBoardPictures.h"
#include "StudentTemplate.h"
#include "ToolbarPictures.h"
#include "core/LessonDatabaseFormat.h"
#include "core/StudentDatabaseFormat.h"

#include <QByteArray>

#include <cstdio>

namespace pel::test {

bool writeSampleDisc(const QString& d, const QString& idioma)
{
    mkcourse::writeSampleLessonDatabase(d, QString::fromLatin1(kLessonDatabasePasswordDefault), idioma);
    mkcourse::writeFile(d + "/IDIOMA.QEV", QByteArray()); // the disc marker: only its presence counts
    mkcourse::writeStudentTemplate(d + "/ALUNO.MDB", QString::fromLatin1(kStudentDatabasePasswordDefault));
    mkcourse::writeItemPictures(d + "/IMAGEM/SISTEMA/ICONES");
    // The writers run while this table is being filled, in the order listed, so a failed step does
    // not keep the later ones from running; the loop below only reads the results.
    const struct {
        const char* passo;
        bool feito;
    } passos[] = {
        {"box pictures", mkcourse::writeBoxPictures(d)},
        {"identification pictures", mkcourse::writeIdentificationPictures(d)},
        {"toolbar pictures", mkcourse::writeToolbarPictures(d, idioma)},
        {"exercise pictures", mkcourse::writeExercisePictures(d)},
        {"book pictures", mkcourse::writeBookPictures(d, d)},
        {"menu pictures", mkcourse::writeMenuPictures(d, d)},
        {"score board stills", mkcourse::writeScoreBoardStills(d, d)},
        {"print pictures", mkcourse::writePrintPictures(d)},
    };
    for (const auto& p : passos)
        if (!p.feito) {
            std::fprintf(stderr, "could not write the disc's %s in %s\n", p.passo, qPrintable(d));
            return false;
        }
    mkcourse::writeCalibrationMessageDatabase(d + "/MsgCalib.Mdb");
    return true;
}

} // namespace pel::test
