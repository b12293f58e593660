/*
 * Sets up what a media window needs in two layers: sounds, videos and pictures are made once for
 * the suite in a shared folder, while the databases, the App, the player and the menu are new for
 * each test. Drive C: leads to the shared folder and D: to the test's own, so the Windows paths
 * put into the App reach the real files. A test calls preparaSecao() to leave the state a window
 * starts from, and afterwards reads the menu's records and log(). Teardown unloads the windows
 * first, while the player and the App they use still exist.
 */
#pragma once
// The media windows on the sample course: the lesson database and the message database written
// by the course generator's own code on a temporary drive C:, a new student's database, the
// windows' pictures and announcements, tones of known lengths in place of the spoken sections
// and short test videos (made once for all tests). A stand-in menu window records what the
// windows ask of the menu.
#include "common/TempDir.h"

#include "LessonContent.h"
#include "MediaWindowPictures.h"
#include "MessageContent.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "media/MenuMidias.h"
#include "mkcourse/MediaFiles.h"
#include "platform/Drives.h"
#include "platform/Shutdown.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace pel::test {

// The menu as the media windows see it.
class MenuFalso : public QWidget, public MenuMidias {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmMenu"); }
    void FormataItem(int coluna, int posicao, bool negrito) override
    {
        // Calls are kept in order as text: column 3, position 2 in bold gives "3:2:B", and without
        // bold "3:2:-".
        itens << QStringLiteral("%1:%2:%3").arg(coluna).arg(posicao).arg(negrito ? "B" : "-");
    }
    bool RetomandoAtividade() const override { return retomando; }
    void setRetomandoAtividade(bool valor) override { retomando = valor; }
    // Only counts the requests; no file is touched.
    void IniciaLimpezaVideos() override { ++limpezas; }

    QStringList itens;
    bool retomando = false;
    int limpezas = 0;
};

class MediaFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the folder lasts from the suite's first test until
        // TearDownTestSuite() deletes it.
        arquivos = new TempDir;
        const QString c = arquivos->file("c");
        ASSERT_TRUE(mkcourse::writeMediaWindowPictures(c));
        // Sections of known lengths: the situations of lesson 3 and two cloze texts of lesson 2.
        for (const char* nome : {"ST/L1ST1", "ST/L3ST1", "ST/L3ST2"})
            ASSERT_TRUE(media::makeToneMp3(3000, c + "/SOM/LIVRO/" + nome + ".mp3"));
        // The names of the CL and RT tones must match the SomSecaoAudio values that SetUp()
        // inserts for lesson 2.
        ASSERT_TRUE(media::makeToneMp3(2500, c + "/SOM/LIVRO/CL/L2CL1.mp3", 660));
        ASSERT_TRUE(media::makeToneMp3(2000, c + "/SOM/LIVRO/CL/L2CL2.mp3", 550));
        ASSERT_TRUE(media::makeToneMp3(1500, c + "/SOM/LIVRO/RT/L2RT1.mp3", 330));
        ASSERT_TRUE(media::makeToneMp3(1500, c + "/SOM/LIVRO/RT/L2RT2.mp3", 330));
        for (const char* nome : {"L2V1", "L2V2", "TRAILER"})
            ASSERT_TRUE(media::makeTestVideo(c + "/VIDEO/LIVRO/" + nome + ".mp4", 2));
    }
    static void TearDownTestSuite()
    {
        delete arquivos;
        arquivos = nullptr;
    }

    void SetUp() override
    {
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2").arg(arquivos->file("c"), tmp.path()));
        throwOnEnd();
        app = std::make_unique<App>();
        ModGeral& g = app->geral;
        g.PathImagemSistema = QStringLiteral("C:\\IMAGEM\\SISTEMA\\");
        g.PathTlaVid = QStringLiteral("C:\\IMAGEM\\SISTEMA\\TLA_VID\\");
        g.PathSomSistema = QStringLiteral("C:\\SOM\\SISTEMA\\");
        g.PathSomLivro = QStringLiteral("C:\\SOM\\LIVRO\\");
        g.PathSomSt = QStringLiteral("C:\\SOM\\LIVRO\\ST\\");
        g.PathSomCl = QStringLiteral("C:\\SOM\\LIVRO\\CL\\");
        g.PathSomPr = QStringLiteral("C:\\SOM\\LIVRO\\PR\\");
        g.PathSomRt = QStringLiteral("C:\\SOM\\LIVRO\\RT\\");
        g.PathVideoLivro = QStringLiteral("C:\\VIDEO\\LIVRO\\");
        g.strObra = QStringLiteral("KE");
        g.strLivro = QStringLiteral("01");
        g.strIdioma = g.strIdiomaMsg = g.strIdiomaLivro = QStringLiteral("ING");
        g.blnPlacaSom = g.blnAudioLigado = true;
        g.strFormAtivo = QStringLiteral("FrmMenu");

        db::OpenOptions livro;
        // The database is written with this password, so both connections opened below must give
        // the same one.
        livro.password = app->settings.lessonDatabasePassword;
        const QString arquivo = mkcourse::writeSampleLessonDatabase(tmp.path(), livro.password);
        // The changes go through a connection of their own, closed before the App opens the file,
        // so AbreTabelasLivro() finds them complete.
        auto escrita = db::Database::open(tmp.file(arquivo), livro);
        // The fixture's own sections.
        escrita->Execute("INSERT INTO SecoesAudios (CodLicao, CodSecaoAudio, TipoSecaoAudio, TituloSecaoAudio, "
                         "SomSecaoAudio) VALUES (2, 2, 'CL', 'Tom & Anna', 'L2CL2.mp3')");
        for (int n = 1; n <= 2; ++n)
            escrita->Execute("INSERT INTO SecoesAudios (CodLicao, CodSecaoAudio, TipoSecaoAudio, SomSecaoAudio) "
                             "VALUES (2, ?, 'RT', ?)",
                             {n, QStringLiteral("L2RT%1.mp3").arg(n)});
        // Leaves one frame without a title, so that the tests also meet a null there.
        escrita->Execute("UPDATE Quadros SET TituloQuadro = NULL WHERE CodLicao = 3 AND CodSecAudio = 2 AND CodQuadro = 2");
        escrita->Close();
        app->bd.dbLivro = db::Database::open(tmp.file(arquivo), livro);
        AbreTabelasLivro(*app);
        mkcourse::writeMessageDatabase(tmp.file("BancoMsg.Mdb"));
        app->bd.dbMensagens = db::Database::open(tmp.file("BancoMsg.Mdb"));
        AbreCatalogo(app->msg, *app->bd.dbMensagens, g.strIdioma, g.strIdiomaLivro);
        app->bd.dbAluno = db::Database::create(tmp.file("ANA3BKE01.MDB"));
        createStudentDatabase(*app->bd.dbAluno);

        player = std::make_unique<DORVMediaControl>();
        // The App gets a plain pointer; the player stays owned by the fixture.
        app->menu.objMediaControl = player.get();
        // The fixture never deletes the menu, which goes with the other forms in unloadAll().
        menu = app->forms.load<MenuFalso>();
    }

    void TearDown() override
    {
        app->forms.unloadAll();
        // Objects given to deleteLater() wait for an event loop, and none runs here. Sending the
        // pending deletions now destroys them before the player and the App go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        player.reset();
        app.reset();
        resetFinalStep();
        DriveTable::instance().reload();
    }

    // What the menu leaves before it opens an audio section.
    void preparaSecao(int licao, int secao, const QString& tipo, const QString& item, int posicao)
    {
        ModMenu& m = app->menu;
        m.CodLicaoAtual = qint16(licao);
        m.intCodSecaoAudio = qint16(secao);
        m.strTipoSecaoAudio = tipo;
        m.strSecaoAudioMenu = item;
        // Two digits with a leading zero: position 3 becomes "03" and 12 stays "12".
        m.strPosicao03Clicada = QStringLiteral("%1").arg(posicao, 2, 10, QLatin1Char('0'));
        m.intCodSecaoAudioMenu = 2;
        m.MaisDeUmaSit = true;
        // Seek() searches the current index, so the index is chosen first; afterwards the lesson's
        // row is the current one.
        app->bd.rsLicoes->setIndex(QStringLiteral("PrimaryKey"));
        app->bd.rsLicoes->Seek(QStringLiteral("="), {licao});
    }

    // The activity log as "lesson kind occurrence".
    QStringList log()
    {
        QStringList linhas;
        // Queries anew at each call, so the list includes what the windows have logged up to then.
        auto rs = app->bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Atividade_Executada"));
        for (; !rs->Eof(); rs->MoveNext())
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(rs->text("CodLicao"), rs->text("Tipo"), rs->text("Ocorrencia"));
        return linhas;
    }

    // Inline, so this header can be included by several sources without a separate definition.
    static inline TempDir* arquivos = nullptr;
    TempDir tmp;
    std::unique_ptr<App> app;
    std::unique_ptr<DORVMediaControl> player;
    MenuFalso* menu = nullptr;
};

} // namespace pel::test
