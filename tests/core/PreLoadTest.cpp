// The start-up preparation on small installations made per test: the disc, a local
// installation with its common data three folders up, and the failures that end the start.
#include "common/BoxAnswerer.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MessageDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModGeral.h"
#include "core/PreLoad.h"
#include "base/Error.h"
#include "database/Database.h"
#include "mkcourse/HelpFiles.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pel;

namespace {

// Stands in for the dialogs of the start: each callback stores its text in a list, so a test can
// tell which road the preparation took. The lists grow over the whole test, so one that starts the
// program several times must clear what it counts.
class RecordingHooks : public PreLoadHooks {
public:
    QStringList boxes, printed, errors, notices;
    int answer = 3;
    int showPrerequisitesBox(const QString& text) override
    {
        boxes << text;
        return answer;
    }
    void printSteps(const QString& text) override { printed << text; }
    void showError(const QString& description) override { errors << description; }
    void showEndNotice(const QString& text) override { notices << text; }
};

// A lesson database; an old one has no Projeto column in Identificacao.
void writeLessonDatabase(const QString& hostPath, const QString& idiomaLivro, const QString& projeto = "VELM")
{
    // The book carries the default password, which fillForDamage needs again to open it; the
    // message database is made without one.
    auto database = db::Database::create(hostPath, QString::fromLatin1(kLessonDatabasePasswordDefault));
    createLessonDatabase(*database);
    // The test is for null, not for empty: QString() asks for the old table, while "" would give
    // the new table with an empty Projeto.
    if (projeto.isNull()) {
        // createLessonDatabase has already made the table in its present form, so it is dropped
        // and made again with the two old columns.
        database->Execute("DROP TABLE Identificacao");
        database->Execute("CREATE TABLE Identificacao (Obra TEXT(10), IdiomaLivro TEXT(20))");
        database->Execute("INSERT INTO Identificacao (Obra, IdiomaLivro) VALUES (?, ?)", {"KE", idiomaLivro});
    } else {
        database->Execute("INSERT INTO Identificacao (Obra, IdiomaLivro, Projeto) VALUES (?, ?, ?)",
                          {"KE", idiomaLivro, projeto});
    }
    database->Close();
}

// Leaves the catalogue with its tables but no texts; a test that wants a text from it must add the
// row, as fillForDamage does.
void writeMessageDatabase(const QString& hostPath)
{
    auto database = db::Database::create(hostPath);
    createTables(*database, messageDatabaseFormat());
    database->Close();
}

// Each test works on Windows paths that the drive table leads into a temporary folder. A test
// first calls makeDisc or makeLocal, which write the files and set the mode and folders in
// app->geral, then run(), and then reads app, hooks and ended. The members are destroyed in
// reverse order, so tmp outlives the App whose databases lie in it.
class PreLoadTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    std::unique_ptr<App> app;
    RecordingHooks hooks;
    // run() sets this but does not clear it, so a test with several starts has to put it back to
    // false itself.
    bool ended = false;

    void SetUp() override
    {
        // The Spanish that the disc tests expect as the message language comes from this key; the
        // book's own language is kept apart from it.
        tmp.write("c/WINDOWS/SYSTEM/kelu.ini", "[InstalacaoVersao5]\r\nIdiomaInst=ESP\r\n");
        // C: is the folder c and D: the folder d, marked as a CD-ROM: C:\KELU\BancoMsg.Mdb is
        // c/KELU/BancoMsg.Mdb under the test folder. The folder d does not exist until a test
        // makes it.
        DriveTable::instance().configure("C=" + tmp.file("c") + ";D=" + tmp.file("d") + ":cdrom");
        // From here on the end of the program arrives as a ProgramEnded exception, which a test
        // can catch and go on from.
        throwOnEnd();
        AppSettings settings;
        settings.programName = "PELMARIN";
        app = std::make_unique<App>(settings);
        app->geral.strNomeExe = "PELMARIN";
    }
    void TearDown() override
    {
        // The App goes first, while the drives still lead to the folder that holds its files.
        app.reset();
        resetFinalStep();
        // The drive table is a single instance for the whole process, so this test's folders must
        // not stay in it for the next one.
        DriveTable::instance().reload();
    }

    void run()
    {
        try {
            // Only ProgramEnded is caught, so another exception still fails the test. The exit
            // code is dropped here; a test that needs it calls preLoadFrmAbertura itself.
            preLoadFrmAbertura(*app, hooks);
        } catch (const ProgramEnded&) {
            ended = true;
        }
    }

    // Rows enough for pages of their own: a book's objects, and the catalogue's texts (the damaged
    // file's text among them, in capitals so that the test tells it from the program's own).
    void fillForDamage()
    {
        // The book and the catalogue must be there already, so makeDisc comes before this.
        auto book = db::Database::open(tmp.file("d/KE1.mdb"), {false, false, kLessonDatabasePasswordDefault});
        // Without a transaction SQLite would commit each of the thousand rows by itself, which is
        // slow.
        book->beginTransaction();
        // The 50 letters of TipoLetra alone make 50,000 bytes, over twelve pages of 4096, which
        // takes the file past the ten pages zeroPage asks for.
        for (int i = 1; i <= 1000; ++i)
            book->Execute("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, TipoLetra) VALUES (1, ?, ?, ?)",
                          {QStringLiteral("Objeto%1").arg(i), i, QString(50, u'x')});
        book->commitTransaction();
        book->Close();
        auto messages = db::Database::open(tmp.file("c/KELU/BancoMsg.Mdb"));
        messages->beginTransaction();
        // Thirty codes in three languages make 90 rows, 30 of them in Spanish, so the key's index
        // has "ESP" entries for damageMessageIndex to find.
        for (int i = 100; i < 130; ++i)
            for (const char* idioma : {"POR", "ING", "ESP"})
                messages->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                                  {i, QStringLiteral("texto %1").arg(i), idioma});
        // Only Spanish gets this text, as that is the installation's language. The row holds no
        // path, just the @, yet the test looks for the damaged file's path in the box.
        messages->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, 'ESP')",
                          {kMsgArquivoCursoDanificado, QString::fromUtf8("ARCHIVO DAÑADO: @")});
        messages->commitTransaction();
        messages->Close();
    }

    // One page of a table's rows lost, as a bad sector of a disc loses it.
    static void zeroPage(const QString& hostPath)
    {
        QFile file(hostPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        // A smaller file could have its schema or another table in the page to be lost. A failed
        // ASSERT leaves only this function, and the calling test runs on with the failure noted.
        ASSERT_GT(file.size(), 10 * page);
        // The third page from the end is overwritten in place, so the file keeps its length: of 20
        // pages, the one at byte 69632 is lost and two whole pages follow it.
        file.seek(file.size() - 3 * page);
        file.write(QByteArray(page, '\0'));
    }

    // One key of the catalogue's primary key changed in its index page: the table's row and its
    // index entry no longer agree, which only the whole check sees.
    static void damageMessageIndex(const QString& hostPath)
    {
        int root = 0;
        {
            // The inner block lets the query and the connection go before the file's bytes are
            // changed behind SQLite's back.
            auto database = db::Database::open(hostPath, {false, true, {}});
            // SQLite lists in sqlite_master the page where each index starts; the first index of
            // MsgSistema is taken.
            auto rs = database->OpenDynaset("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                            "'MsgSistema'");
            ASSERT_FALSE(rs->Eof());
            root = rs->intValue("rootpage");
        }
        QFile file(hostPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 page = 4096;
        // SQLite counts pages from one, so root page 5 begins at byte 4 * 4096 = 16384.
        file.seek((root - 1) * page);
        QByteArray bytes = file.read(page);
        // The search needs the keys in the root page itself, which holds while the index is small
        // enough for one page; a larger one could fail the check below.
        const qsizetype at = bytes.indexOf("ESP");
        ASSERT_GE(at, 0);
        // "ESP" becomes "ESQ" in the index while the table's row still says "ESP". The length is
        // the same, so nothing else in the page moves.
        bytes[at + 2] = 'Q';
        // The read has moved the position one page on, so it is set back before the page is
        // written.
        file.seek((root - 1) * page);
        file.write(bytes);
    }

    // The file's time as it was: a damage that a copy or a bad sector leaves with the same time.
    static bool keepTime(const QString& hostPath, const QFileInfo& before)
    {
        QFile file(hostPath);
        // Opening for reading and writing leaves the contents in place, and Qt sets a file's time
        // only while the file is open.
        return file.open(QIODevice::ReadWrite)
               && file.setFileTime(before.lastModified(), QFileDevice::FileModificationTime)
               && QFileInfo(hostPath).size() == before.size();
    }

    // The program started again on the same disc.
    void restart()
    {
        // The new App is built from the old one's settings while the old one still lives; the
        // assignment then destroys the old one. What is not in the settings starts afresh, hence
        // the lines below.
        app = std::make_unique<App>(app->settings);
        app->geral.strNomeExe = "PELMARIN";
        app->geral.blnModoCD = true;
        app->geral.PathConteudo = "D:\\";
        app->geral.PathInstalacao = "C:\\KELU";
    }

    // A disc with the book, and an installation with the message database and help.
    void makeDisc()
    {
        tmp.mkdir("d");
        // Two books lie on the disc so that the choice between them is tested: KE1 is expected,
        // not KE12. Its language is stored as INGLES, and the start is expected to shorten it to
        // ING.
        writeLessonDatabase(tmp.file("d/KE1.mdb"), "INGLES");
        writeLessonDatabase(tmp.file("d/KE12.mdb"), "ESP");
        tmp.mkdir("c/KELU/HELP");
        writeMessageDatabase(tmp.file("c/KELU/BancoMsg.Mdb"));
        mkcourse::writeHelpDatabase(tmp.file("c/KELU/HELP/Help.mdb"));
        app->geral.blnModoCD = true;
        // Given with its backslash on purpose: after the start the disc test expects plain "D:".
        app->geral.PathConteudo = "D:\\";
        app->geral.PathInstalacao = "C:\\KELU";
    }

    // A local installation: the book three folders below the common data.
    void makeLocal(const QString& marker)
    {
        tmp.mkdir("c/KELU/CURSOS/INGLES/KE");
        // The name is in small letters, while the tests expect the book code as KE.
        writeLessonDatabase(tmp.file("c/KELU/CURSOS/INGLES/KE/ke1.mdb"), "ING");
        // From KE, three folders up lead through INGLES and CURSOS to KELU, where the common data
        // lies.
        tmp.mkdir("c/KELU/Dados Comuns/HELP");
        writeMessageDatabase(tmp.file("c/KELU/Dados Comuns/BancoMsg.Mdb"));
        mkcourse::writeHelpDatabase(tmp.file("c/KELU/Dados Comuns/HELP/Help.mdb"));
        if (!marker.isEmpty())
            tmp.write("c/WINDOWS/SYSTEM/" + marker, {});
        changeDrive("C:");
        // The folder must exist by now, as the book is looked for through the current folder.
        changeFolder("C:\\KELU\\CURSOS\\INGLES\\KE");
        app->geral.blnModoCD = false;
        // Only the drive is given; the start is expected to complete it from the current folder to
        // C:\KELU\CURSOS\INGLES\KE.
        app->geral.PathConteudo = "C:";
    }
};

} // namespace

TEST(PreLoadNames, BookCodeAndPartFromTheFileName)
{
    struct Case {
        QString name;
        bool upper;
        QString obra, livro;
    };
    // The code is the first two characters and the part the next two, where a single digit before
    // the dot gets a zero: CH1.mdb gives CH and 01, SE12.mdb gives SE and 12. AB.mdb has no digit
    // and its part is the bare ".m". The flag decides whether ke1.mdb gives KE or ke.
    const QList<Case> cases = {
        {"CH1.mdb", false, "CH", "01"}, {"SE12.mdb", false, "SE", "12"}, {"AB.mdb", false, "AB", ".m"},
        {"ke1.mdb", true, "KE", "01"},  {"ke1.mdb", false, "ke", "01"},
    };
    for (const Case& c : cases) {
        QString obra, livro;
        ObraLivroDoNome(c.name, c.upper, obra, livro);
        EXPECT_EQ(obra, c.obra) << c.name.toStdString();
        EXPECT_EQ(livro, c.livro) << c.name.toStdString();
    }
}

TEST(PreLoadTexts, PrerequisitesBoxAndPrintedSteps)
{
    Prerequisites media;
    media.mediaEngineMissing = true;
    const QString text = prerequisitesText("ING", media);
    EXPECT_TRUE(text.startsWith("The absence of the following component(s)"));
    EXPECT_TRUE(text.contains("MP3 decoder"));
    EXPECT_FALSE(text.contains("animation player"));
    EXPECT_TRUE(text.contains("do not run on this system"));
    // An unknown language gives an empty text rather than falling back on another language;
    // installationSteps is held to the same for an empty one.
    EXPECT_EQ(prerequisitesText("XYZ", media), "");

    Prerequisites both;
    both.mediaEngineMissing = both.animationPlayerMissing = true;
    const QStringList blocks = installationSteps("POR", both).split("\n\n");
    // The blocks are read by position below, up to the fourth, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_TRUE(blocks[0].contains(QString::fromUtf8("reprodutor de animações")));
    EXPECT_TRUE(blocks[2].contains("mecanismo de som"));
    EXPECT_TRUE(blocks[3].contains("apt-get install gstreamer1.0-plugins-base"));
    EXPECT_EQ(installationSteps("", both), "");
}

TEST_F(PreLoadTest, DiscModeOpensTheThreeDatabasesAndSetsTheFolders)
{
    makeDisc();
    run();
    ASSERT_FALSE(ended) << hooks.notices.join("; ").toStdString();
    const ModGeral& g = app->geral;
    EXPECT_EQ(g.PathConteudo, "D:");
    EXPECT_EQ(g.strArquivoBDLivro, "KE1.mdb") << "three-character names come first";
    EXPECT_EQ(g.strObra, "KE");
    EXPECT_EQ(g.strLivro, "01");
    EXPECT_EQ(g.strIdiomaLivro, "ING");
    EXPECT_EQ(g.strIdioma, "ESP");
    EXPECT_EQ(g.strProjeto, "VELM");
    EXPECT_EQ(g.strTituloProjeto, "VELM");
    // A disc has no common data folder: the system's pictures and animations come from the disc
    // itself, while the help stays with the installation on C:.
    EXPECT_EQ(g.PathDadosComuns, "");
    EXPECT_EQ(g.PathImagemSistema, "D:\\IMAGEM\\SISTEMA\\");
    EXPECT_EQ(g.PathCaiMsg, "D:\\IMAGEM\\SISTEMA\\CAI_MSG\\");
    // This folder has no closing backslash, unlike those of pictures, sounds and help, so whoever
    // joins a file name to it must add one.
    EXPECT_EQ(g.PathAnimacaoSistema, "D:\\ANIMACAO\\SISTEMA");
    EXPECT_EQ(g.PathTlaMnuObra, "D:\\IMAGEM\\SISTEMA\\TLA_MNU\\");
    EXPECT_EQ(g.PathHelp, "C:\\KELU\\HELP\\");
    EXPECT_EQ(g.PathSomLivro, "D:\\SOM\\LIVRO\\");
    EXPECT_EQ(g.strFormAtivo, "FrmAbertura");
    EXPECT_EQ(app->ajuda.strArquivoAjuda, "C:\\KELU\\HELP\\KELU_ESP.CHM");
    ASSERT_TRUE(app->bd.dbLivro);
    EXPECT_TRUE(app->bd.dbLivro->isExclusive());
    EXPECT_TRUE(app->bd.dbLivro->isReadOnly());
    ASSERT_TRUE(app->bd.dbMensagens);
    EXPECT_TRUE(app->bd.dbMensagens->isReadOnly());
    EXPECT_EQ(currentDrive(), "D:");
    EXPECT_TRUE(hooks.boxes.isEmpty()) << "this machine has the media engine and its decoders";
}

// A damaged course file ends the start with a failure status, after the message box has told the
// student which file it is and to reinstall the course, in the installation's language (Spanish
// here): the catalogue's text for a damaged book, the program's own when the catalogue itself is
// the damaged file. Damage that keeps the file's size and time, after a start that passed, is
// found as well, and so is a damaged index entry that SQLite's quick check lets through.
TEST_F(PreLoadTest, ADamagedCourseFileIsNamedInTheMessageBoxAndEndsTheStart)
{
    struct Case {
        const char* name;
        const char* file;        // under the test folder
        const char* winPath;     // as the box names it
        bool startsFirst;        // a start passes before the damage
        // The damaging helpers are static members, so a plain function pointer can hold them.
        void (*damage)(const QString& hostPath);
        const char* text;        // a part of the box's text
    };
    const Case cases[] = {
        {"a lost page of the book", "d/KE1.mdb", "D:\\KE1.mdb", false, zeroPage, "ARCHIVO DAÑADO"},
        {"a lost page of the book after a start, size and time kept", "d/KE1.mdb", "D:\\KE1.mdb", true, zeroPage,
         "ARCHIVO DAÑADO"},
        {"an index entry of the catalogue", "c/KELU/BancoMsg.Mdb", "C:\\KELU\\BancoMsg.Mdb", false,
         damageMessageIndex, "Reinstala el curso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeDisc();
        fillForDamage();
        // The first start must pass on the whole file. restart() then replaces its App, so the
        // damage is done with no program of this test at work on the file.
        if (c.startsFirst) {
            run();
            ASSERT_FALSE(ended);
            restart();
        }
        const QString host = tmp.file(c.file);
        const QFileInfo before(host);
        c.damage(host);
        ASSERT_TRUE(keepTime(host, before));

        // Stays at -1 if the start does not end, which the comparison below then reports.
        int exitCode = -1;
        QStringList texts;
        {
            // The answerer lives only in this block, so its texts are copied out before it goes.
            // The start is called directly here because run() would drop the exit code.
            test::BoxAnswerer answerer(*app);
            try {
                preLoadFrmAbertura(*app, hooks);
            } catch (const ProgramEnded& e) {
                exitCode = e.exitCode;
            }
            texts = answerer.texts;
        }
        EXPECT_EQ(exitCode, kExitDamagedCourseFile);
        ASSERT_EQ(texts.size(), 1);
        // The box breaks its lines at blanks.
        const QString shown = texts[0].simplified();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.text))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QLatin1String(c.winPath))) << shown.toStdString();
        // This failure is told in the message box alone, not also in the closing notice used for a
        // missing book.
        EXPECT_TRUE(hooks.notices.isEmpty());
        // The forms go before restart() destroys the App they belong to, and only then are the
        // folders removed, so that the next case writes its files anew.
        app->forms.unloadAll();
        restart();
        QDir(tmp.file("d")).removeRecursively();
        QDir(tmp.file("c/KELU")).removeRecursively();
    }
}

TEST_F(PreLoadTest, ABookWithoutTheEditionColumnStartsAsVelm)
{
    makeDisc();
    // makeDisc has written the book in its present form, so it is removed before the old one takes
    // its name.
    QFile::remove(tmp.file("d/KE1.mdb"));
    writeLessonDatabase(tmp.file("d/KE1.mdb"), "INGLES", QString());
    run();
    ASSERT_FALSE(ended) << hooks.notices.join("; ").toStdString();
    // The missing column must be made good silently, with no error shown to the student.
    EXPECT_TRUE(hooks.errors.isEmpty()) << hooks.errors.join("; ").toStdString();
    EXPECT_EQ(app->geral.strProjeto, "VELM");
    EXPECT_EQ(app->geral.strTituloProjeto, "VELM");
    EXPECT_EQ(app->geral.strIdiomaLivro, "ING");
}

TEST_F(PreLoadTest, DiscModeWithAnEmptyLanguageKeyNamesTheHelpFileWithoutALanguage)
{
    // Replaces the file SetUp wrote: the key is there but has no value. The name of the help file
    // is then KELU_ with nothing before .CHM, and the book's language stays ING.
    tmp.write("c/WINDOWS/SYSTEM/kelu.ini", "[InstalacaoVersao5]\r\nIdiomaInst=\r\n");
    makeDisc();
    run();
    ASSERT_FALSE(ended);
    EXPECT_EQ(app->geral.strIdioma, "");
    EXPECT_EQ(app->geral.strIdiomaLivro, "ING");
    EXPECT_EQ(app->ajuda.strArquivoAjuda, "C:\\KELU\\HELP\\KELU_.CHM");
}

TEST_F(PreLoadTest, LocalModeUsesTheCommonDataAndTheLanguageMarker)
{
    struct Case {
        QString marker, idioma;
    };
    // With no marker the book's ING counts, espanhol.qev gives ESP, and a marker of unknown name
    // is passed over, which leaves ING again.
    const QList<Case> cases = {{"", "ING"}, {"espanhol.qev", "ESP"}, {"xyz.qev", "ING"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker.toStdString());
        // This also takes away the kelu.ini of SetUp and the marker of the case before, so neither
        // can supply the language.
        QDir(tmp.file("c/WINDOWS/SYSTEM")).removeRecursively();
        tmp.mkdir("c/WINDOWS/SYSTEM");
        QDir(tmp.file("c/KELU")).removeRecursively();
        app = std::make_unique<App>(AppSettings{});
        makeLocal(c.marker);
        run();
        ASSERT_FALSE(ended);
        const ModGeral& g = app->geral;
        EXPECT_EQ(g.PathConteudo, "C:\\KELU\\CURSOS\\INGLES\\KE");
        EXPECT_EQ(g.strObra, "KE");
        EXPECT_EQ(g.strIdioma, c.idioma);
        EXPECT_EQ(g.PathDadosComuns, "C:\\KELU\\Dados Comuns\\");
        EXPECT_EQ(g.PathImagemSistema, "C:\\KELU\\Dados Comuns\\IMAGEM\\SISTEMA\\");
        EXPECT_EQ(g.PathAnimacaoSistema, "C:\\KELU\\Dados Comuns\\ANIMACAO\\SISTEMA");
        EXPECT_EQ(g.PathImagemSistemaObra, "C:\\KELU\\CURSOS\\INGLES\\KE\\IMAGEM\\SISTEMA\\");
        EXPECT_EQ(g.PathHelp, "C:\\KELU\\Dados Comuns\\HELP\\");
        EXPECT_EQ(currentFolder(), "C:\\KELU\\CURSOS\\INGLES\\KE") << "left at the content root";
        // Unlike a disc's book, a local one is opened for writing, as adding the SinalMascara
        // column needs.
        EXPECT_FALSE(app->bd.dbLivro->isReadOnly());
        EXPECT_TRUE(app->bd.dbLivro->fieldExists("PalavrasAssociadas", "SinalMascara"));
        // Lets the databases go before the next case removes their folder.
        app.reset();
    }
}

TEST_F(PreLoadTest, OpeningMovieForeseenWithoutOpeningOrChangingAnything)
{
    struct Case {
        bool disc;
        QString marker;
        QString filme, idioma; // empty: not foreseen
    };
    const QList<Case> cases = {
        {true, "", "D:\\IMAGEM\\SISTEMA\\Tla_Abe\\KE01.swf", "ESP"},
        {false, "espanhol.qev", "C:\\KELU\\CURSOS\\INGLES\\KE\\IMAGEM\\SISTEMA\\Tla_Abe\\KE01.swf", "ESP"},
        // The language of a local book without a marker is in its database.
        {false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disc ? "disc" : ("local " + c.marker).toStdString());
        app = std::make_unique<App>(AppSettings{});
        app->geral.strNomeExe = "PELMARIN";
        if (c.disc) {
            makeDisc();
        } else {
            QDir(tmp.file("c/KELU")).removeRecursively();
            makeLocal(c.marker);
        }
        // Noted before the forecast, which must leave the current folder, the databases and the
        // book code as they were.
        const QString folder = currentFolder();
        const FilmePrevisto previsto = preveFilmeAbertura(*app);
        EXPECT_EQ(previsto.filme, c.filme);
        EXPECT_EQ(previsto.idioma, c.idioma);
        EXPECT_FALSE(app->bd.dbLivro);
        EXPECT_EQ(currentFolder(), folder);
        EXPECT_EQ(app->geral.strObra, "");

        // What the preparation then sets up asks for the same movie.
        run();
        ASSERT_FALSE(ended);
        // In the last case kelu.ini still says ESP, yet nothing is foreseen: a local
        // installation's language is not taken from there. With no forecast there is nothing to
        // compare.
        if (!c.filme.isEmpty()) {
            EXPECT_EQ(filmeAbertura(app->geral), c.filme);
            EXPECT_EQ(app->geral.strIdioma, c.idioma);
        }
        app.reset();
        // The marker would otherwise give the next case its language. With no marker the path is
        // the folder itself, which is not deleted, so kelu.ini stays.
        QFile::remove(tmp.file("c/WINDOWS/SYSTEM/" + c.marker));
    }
}

TEST_F(PreLoadTest, SinalMascaraIsAddedOnlyWhereMissing)
{
    auto database = db::Database::create(tmp.file("book.mdb"));
    database->Execute("CREATE TABLE Questoes (CodQuestao SHORT, SinalMascara TEXT(5))");
    // The value differs from the "." that the upgrade fills in, so an overwritten column would
    // show.
    database->Execute("INSERT INTO Questoes (CodQuestao, SinalMascara) VALUES (1, ?)", {")"});
    for (const char* table : {"Blocos", "Exercicios", "Respostas", "Opcoes"}) {
        database->Execute(QStringLiteral("CREATE TABLE %1 (Codigo SHORT)").arg(table));
        // One row in each table shows that existing rows get the "." too, not just the column.
        database->Execute(QStringLiteral("INSERT INTO %1 (Codigo) VALUES (1)").arg(table));
    }
    // PalavrasAssociadas is missing: its upgrade fails and the next table goes on.
    app->bd.dbLivro = database;
    AtualizaSinalMascara(*app);
    auto questoes = database->OpenDynaset("SELECT SinalMascara FROM Questoes");
    EXPECT_EQ(questoes->text("SinalMascara"), ")") << "a table that has the column is left alone";
    for (const char* table : {"Blocos", "Exercicios", "Respostas", "Opcoes"}) {
        auto rows = database->OpenDynaset(QStringLiteral("SELECT SinalMascara FROM %1").arg(table));
        EXPECT_EQ(rows->text("SinalMascara"), ".") << table;
    }
    EXPECT_FALSE(database->tableExists("PalavrasAssociadas"));
}

TEST_F(PreLoadTest, MissingBookOrMaintenanceMarkerEndsWithANotice)
{
    tmp.write("d/IDIOMA.QEV", {}); // a disc without the book
    app->geral.blnModoCD = true;
    app->geral.PathConteudo = "D:";
    app->geral.strNomeExe = "PELMARIN";
    run();
    EXPECT_TRUE(ended);
    ASSERT_EQ(hooks.notices.size(), 1);
    EXPECT_TRUE(hooks.notices[0].startsWith(QString::fromUtf8("No se encontró la base de datos"))) << "in the message language";

    // A local installation's notice is in the installation's language: its marker's, else its
    // English book's, though the message language is not settled yet.
    tmp.write("c/REDE/parar.txt", {});
    makeLocal({});
    for (const bool marker : {true, false}) {
        ended = false;
        // The start without a book has already left a notice, and the first round leaves another;
        // uncleared, they would spoil the count of one.
        hooks.notices.clear();
        if (marker)
            tmp.write("c/WINDOWS/SYSTEM/ESP.qev", {});
        else
            QFile::remove(tmp.file("c/WINDOWS/SYSTEM/ESP.qev"));
        // A new App loses what makeLocal set in the old one, so the mode, the drive and the
        // current folder are given again.
        app = std::make_unique<App>(AppSettings{});
        app->settings.maintenanceStopMarker = "C:\\REDE\\PARAR.TXT";
        app->geral.blnModoCD = false;
        app->geral.PathConteudo = "C:";
        changeFolder("C:\\KELU\\CURSOS\\INGLES\\KE");
        run();
        EXPECT_TRUE(ended);
        ASSERT_EQ(hooks.notices.size(), 1);
        // In the second round kelu.ini still says ESP, but the notice is expected in English, from
        // the book's ING.
        EXPECT_TRUE(hooks.notices[0].startsWith(marker ? QString::fromUtf8("El KELU está en mantenimiento")
                                                       : QStringLiteral("KELU is under maintenance")))
            << hooks.notices[0].toStdString();
    }
}
