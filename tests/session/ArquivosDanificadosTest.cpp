// Course files a school's machine has lost or damaged on the disc: the student who meets one can
// still go on, and the log names the file.
#include "common/LogLines.h"
#include "common/StudentSession.h"

#include "MediaFiles.h"
#include "MediaWindowPictures.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "media/frmSecoesAudio.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>

namespace pel::test {
namespace {

class ArquivosDanificados : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        ASSERT_TRUE(mkcourse::writeMediaWindowPictures(curso->file(QStringLiteral("d"))));
    }

    void SetUp() override
    {
        StudentSession::SetUp();
        dispositivosSom = 1;
        LogLines::lines().clear();
    }

    // The file of the disc overwritten, at its size, with bytes that mean nothing.
    static void danifica(const QString& nome)
    {
        QFile f(curso->file(QStringLiteral("d/") + nome));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 tamanho = std::max<qint64>(f.size(), 4096);
        QRandomGenerator gerador(20);
        QByteArray lixo(tamanho, Qt::Uninitialized);
        for (char& c : lixo)
            c = char(gerador.bounded(256));
        f.seek(0);
        ASSERT_EQ(f.write(lixo), tamanho);
    }

    LogLines log_;
};

// A section's sound that is missing or cannot be read plays nothing: the bar does not show it
// playing, and the menu button takes the student back to the lesson menu.
TEST_F(ArquivosDanificados, AnAudioTextWhoseSoundCannotBePlayedLetsTheStudentBackToTheMenu)
{
    const QString som = QStringLiteral("SOM/LIVRO/ST/L1ST1.mp3");
    for (const bool falta : {true, false}) {
        SCOPED_TRACE(falta ? "missing sound" : "damaged sound");
        if (falta)
            QFile::remove(curso->file(QStringLiteral("d/") + som));
        else
            ASSERT_TRUE(media::makeToneMp3(3000, curso->file(QStringLiteral("d/") + som)));
        if (!falta)
            danifica(som);
        ASSERT_TRUE(entra());
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Audio text"));
        const QPointer<frmSecoesAudio> j(app->forms.find<frmSecoesAudio>());
        ASSERT_TRUE(j) << colunaMenu(2).join(", ").toStdString();
        EXPECT_TRUE(waitUntil([&] { return !j || j->botaoHabilitado(5); }, 20000)) << "the menu button stayed disabled";
        ASSERT_TRUE(j);
        EXPECT_FALSE(j->primeiroTick());
        EXPECT_FALSE(j->botaoHabilitado(2)) << "pause offered for a sound that does not play";
        EXPECT_FALSE(j->botaoHabilitado(3)) << "stop offered for a sound that does not play";
        EXPECT_NE(j->player()->MediaState(), 2);
        EXPECT_TRUE(LogLines::contains(QStringLiteral("L1ST1.mp3"))) << LogLines::all();

        clica(j->ImageButtonAudio[5]);
        EXPECT_TRUE(waitUntil([&] { return !j; }, 10000)) << "the audio window stayed";
        EXPECT_TRUE(menu() && menu()->isVisible()) << "the lesson menu did not come back";
        EXPECT_TRUE(caixasSimples.isEmpty()) << caixasSimples.join(' ').toStdString();
        novaSessao();
        LogLines::lines().clear();
    }
}

// A damaged question picture leaves its frame empty, as a missing one does, and the screen works.
TEST_F(ArquivosDanificados, ADamagedQuestionPictureShowsAnEmptyFrameAndTheSectionOpens)
{
    danifica(QStringLiteral("IMAGEM/LIVRO/L1S1Q1.jpg"));
    ASSERT_TRUE(entra());
    const QStringList antes = caixasMostradas();
    escolheLicao(1);
    escolheGrupo(QStringLiteral("Exercises"));
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixasMostradas(), antes);
    ASSERT_TRUE(p->objetos.ImagemQuestao.exists(1));
    EXPECT_TRUE(p->objetos.ImagemQuestao[1]->pixmap().isNull());
    EXPECT_TRUE(LogLines::contains(QStringLiteral("L1S1Q1.jpg"))) << LogLines::all();
}

} // namespace
} // namespace pel::test
