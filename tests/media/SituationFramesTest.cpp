// The sample book's situations as the course generator makes them: their recordings spoken by the
// real tools and their frames' timed word groups, measured with the real media engine.
#include "common/TempDir.h"

#include "BookMedia.h"
#include "LessonContent.h"
#include "MediaJobs.h"
#include "core/DORVMediaControl.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"
#include "platform/Drives.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

// Every word group lies inside its situation's recording, after the one before it: a frame a
// student clicks plays from inside the sound, not past its end.
TEST(SituationFramesTest, EveryWordGroupLiesInsideItsSituationsRecording)
{
    TempDir tmp;
    const QString c = tmp.file("c");
    {
        // The recordings are those the build's generator makes, kept once made for the test run.
        mkcourse::MediaJobs jobs(QStringLiteral(PEL_MEDIA_CACHE));
        ASSERT_TRUE(mkcourse::writeBookMedia(c, c, jobs));
        ASSERT_TRUE(jobs.finish());
    }
    const QString password = QString::fromLatin1(kLessonDatabasePasswordDefault);
    db::OpenOptions opcoes;
    opcoes.password = password;
    const auto livro = db::Database::open(tmp.file(mkcourse::writeSampleLessonDatabase(tmp.path(), password)), opcoes);
    DriveTable::instance().configure(QStringLiteral("C=%1").arg(c));
    DORVMediaControl som;

    auto secoes = livro->OpenDynaset(
        QStringLiteral("SELECT * FROM SecoesAudios WHERE TipoSecaoAudio = 'ST' ORDER BY CodLicao, CodSecaoAudio"));
    ASSERT_GT(secoes->RecordCount(), 0);
    for (; !secoes->Eof(); secoes->MoveNext()) {
        const QString arquivo = secoes->text("SomSecaoAudio");
        SCOPED_TRACE(arquivo.toStdString());
        som.setFilename(QStringLiteral("C:\\SOM\\LIVRO\\ST\\") + arquivo);
        const int duracao = som.MediaLength();
        ASSERT_GT(duracao, 0);
        auto grupos = livro->OpenDynaset(QStringLiteral("SELECT * FROM WordGroup WHERE CodLicao = ? AND CodSecAudio = ?"
                                                        " AND TipoSecaoAudio = 'ST' ORDER BY CodQuadro, CodWordGroup"),
                                         {secoes->intValue("CodLicao"), secoes->intValue("CodSecaoAudio")});
        ASSERT_GT(grupos->RecordCount(), 0);
        int fim = 0;
        for (; !grupos->Eof(); grupos->MoveNext()) {
            const int inicio = grupos->intValue("Start");
            const int ate = grupos->intValue("Len"); // where the group ends
            SCOPED_TRACE(QStringLiteral("frame %1 group %2: %3 to %4 ms of %5")
                             .arg(grupos->intValue("CodQuadro"))
                             .arg(grupos->intValue("CodWordGroup"))
                             .arg(inicio)
                             .arg(ate)
                             .arg(duracao)
                             .toStdString());
            EXPECT_GE(inicio, fim);
            EXPECT_GT(ate, inicio);
            EXPECT_LE(ate, duracao);
            fim = ate;
        }
    }
}

} // namespace
} // namespace pel::test
