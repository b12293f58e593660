// Context help on the sample course's help files: the key's topic, the fallbacks, files that
// cannot be opened, closing every help window, and the pictures of a topic.
#include "common/TempDir.h"
#include "core/App.h"
#include "core/Help.h"
#include "mkcourse/HelpFiles.h"
#include "platform/Drives.h"
#include "platform/HelpWindow.h"
#include "platform/Shutdown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>

using namespace pel;

namespace {

// The folder as the program names it. SetUp maps drive C to the temporary folder "c", so this path
// is c/KELU/HELP on disk. The closing backslash lets a test append a file name directly.
const char* const kHelp = "C:\\KELU\\HELP\\";

// The compiled help files are shared by the suite, but each test works on its own copy in tmp, so
// a test may add files or delete rows without disturbing the next one.
class HelpTest : public ::testing::Test {
protected:
    // Compiled once: chmcmd is the slow part.
    static void SetUpTestSuite()
    {
        files = std::make_unique<test::TempDir>();
        for (const char* language : {"POR", "ING"})
            ASSERT_TRUE(mkcourse::writeHelpFiles(files->path(), language));
    }
    static void TearDownTestSuite() { files.reset(); }

    // The order counts: the help files and the database are written first, then drive C is mapped
    // to them, then App is made, and only then is the help opened, since its state lives in
    // app->ajuda.
    void SetUp() override
    {
        for (const char* language : {"POR", "ING"}) {
            const QString name = QStringLiteral("KELU_%1.CHM").arg(language);
            ASSERT_TRUE(QFile::copy(files->file(name), tmp.mkdir("c/KELU/HELP") + "/" + name));
        }
        mkcourse::writeHelpDatabase(tmp.file("c/KELU/HELP/Help.mdb"));
        // A key whose number the help files do not map.
        auto db = db::Database::open(tmp.file("c/KELU/HELP/Help.mdb"));
        db->Execute("INSERT INTO Contextos (Chave, IndiceHelp) VALUES (?, ?)", {"XYZ", 999});
        // Closed here because AbreContextosAjuda opens the same file below, and in disc mode it
        // does so exclusively.
        db->Close();
        DriveTable::instance().configure("C=" + tmp.file("c"));
        app = std::make_unique<App>();
        DefineArquivoAjuda(QString(kHelp) + "KELU_POR.CHM");
        AbreContextosAjuda(kHelp, "Help.mdb");
    }

    void TearDown() override
    {
        // Closing leaves the windows to a deferred delete. No event loop runs between tests, so
        // those events are sent by hand, while app still exists.
        HelpWindow::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        // The drive table is one shared instance that outlives the test, so it must not go on
        // pointing at a folder that goes away with tmp.
        DriveTable::instance().reload();
    }

    // The help of the program's file at a key, and the window it opened.
    HelpWindow* help(const QString& key, const QString& file = {})
    {
        // MostraAjuda gives 0 when the file cannot be opened, yet a window still appears. In that
        // case the first failed window in the list is returned, so with several failures open this
        // need not be the latest. The caller does not own the pointer.
        const int handle = MostraAjuda(nullptr, file.isEmpty() ? app->ajuda.strArquivoAjuda : file, key);
        const auto open = HelpWindow::openWindows();
        for (HelpWindow* w : open) {
            if (w->handle() == handle || (handle == 0 && w->failed()))
                return w;
        }
        return nullptr;
    }

    static std::unique_ptr<test::TempDir> files;
    test::TempDir tmp;
    std::unique_ptr<App> app;
};
std::unique_ptr<test::TempDir> HelpTest::files;

TEST_F(HelpTest, OpensTheTopicOfTheKeyAndFallsBack)
{
    struct Case {
        const char* key;
        const char* topic;
        const char* text;
    };
    const Case cases[] = {
        {"BEMVINDO", "/menu.htm", "O menu de lições"},
        {"SSB", "/placar.htm", "O placar"},
        {"CALIBRAPAG", "/calibrapag.htm", "Ajustar as páginas"},
        {"ME", "/ex_me.htm", "Múltipla escolha"},
        {"bemvindo", "/menu.htm", "O menu de lições"},        // keys compare without case
        {"NOPE", "/geral.htm", "Como usar o KELU"},           // missing key: the topic of "0A"
        {"", "/geral.htm", "Como usar o KELU"},
        {"XYZ", "/index.htm", "Escolha um assunto"},         // a number the file does not map
    };
    // 0 stands for "no window yet", which works because an opened help file never has the handle
    // 0.
    int handle = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HelpWindow* w = help(c.key);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->failed());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->currentTopic(), c.topic);
        EXPECT_TRUE(w->browser()->toPlainText().contains(QString::fromUtf8(c.text)));
        // One window for the file, asked again and again.
        if (handle == 0)
            handle = w->handle();
        EXPECT_EQ(w->handle(), handle);
    }
    EXPECT_EQ(HelpWindow::openWindows().size(), 1);

    // The other language's file at the same key.
    HelpWindow* english = help("SSB", QString(kHelp) + "kelu_ing.chm");
    // The name was given in lower case although the copy on disk is KELU_ING.CHM, so finding the
    // file must not depend on case.
    ASSERT_NE(english, nullptr);
    EXPECT_NE(english->handle(), handle);
    EXPECT_TRUE(english->browser()->toPlainText().contains("The score board"));
}

TEST_F(HelpTest, EveryHelpKeyOfTheSampleCourseHasItsOwnTopic)
{
    // A set drops repeats, so two keys that lead to one topic leave it smaller than the list of
    // contexts.
    QSet<QString> topics;
    for (const auto& hc : mkcourse::helpContexts()) {
        HelpWindow* w = help(hc.key);
        ASSERT_NE(w, nullptr) << hc.key.toStdString();
        EXPECT_NE(w->currentTopic(), "/index.htm") << hc.key.toStdString();
        topics.insert(w->currentTopic());
    }
    EXPECT_EQ(topics.size(), mkcourse::helpContexts().size());
}

TEST_F(HelpTest, HelpDatabaseOpensByModeAndAgainAtARestart)
{
    // Disc mode (the set-up's): exclusive and read-only; opened again, as a restart does.
    EXPECT_TRUE(app->ajuda.dbHelp->isExclusive());
    EXPECT_TRUE(app->ajuda.dbHelp->isReadOnly());
    AbreContextosAjuda(kHelp, "Help.mdb");
    EXPECT_EQ(app->ajuda.rsContextos->Index(), "PrimaryKey");
    EXPECT_EQ(help("SSB")->currentTopic(), "/placar.htm");

    // The mode is taken up when the database is opened, hence the second AbreContextosAjuda after
    // the flag changes.
    app->geral.blnModoCD = false;
    AbreContextosAjuda(kHelp, "help.MDB");
    EXPECT_FALSE(app->ajuda.dbHelp->isExclusive());
    EXPECT_FALSE(app->ajuda.dbHelp->isReadOnly());
    EXPECT_EQ(help("TF")->currentTopic(), "/ex_tf.htm");
}

TEST_F(HelpTest, WithoutTheFallbackRowOrTheDatabaseTheDefaultTopicOpens)
{
    app->geral.blnModoCD = false; // writable, to remove the row
    AbreContextosAjuda(kHelp, "Help.mdb");
    app->ajuda.dbHelp->Execute("DELETE FROM Contextos WHERE Chave = ?", {"0A"});
    // The recordset was opened before the row was deleted, so it is read again. NOPE then finds
    // neither its own row nor "0A" and ends at the default topic, while SSB still finds its row.
    app->ajuda.rsContextos->Requery();
    HelpWindow* w = help("NOPE");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentTopic(), "/index.htm");
    EXPECT_EQ(help("SSB")->currentTopic(), "/placar.htm");

    // With no recordset there is nothing to look up, so even SSB, which has a row, gets the
    // default topic.
    app->ajuda.rsContextos.reset();
    EXPECT_EQ(help("SSB")->currentTopic(), "/index.htm");
}

TEST_F(HelpTest, HelpFileThatCannotBeOpenedGivesAClearMessage)
{
    tmp.write("c/KELU/HELP/KELU_ESP.CHM", "not a help file");
    struct Case {
        const char* file;
        const char* reason;
    };
    // Each case stops at a different point: no such file in a folder that exists, a file with the
    // wrong contents, a missing folder, and drive Q, which SetUp does not map.
    const Case cases[] = {
        {"C:\\KELU\\HELP\\KELU_XXX.CHM", "File not found"},
        {"C:\\KELU\\HELP\\KELU_ESP.CHM", "Invalid file format"},
        {"C:\\KELU\\NOHELP\\KELU_POR.CHM", "Path not found"},
        {"Q:\\HELP\\KELU_POR.CHM", "Disk not ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(MostraAjuda(nullptr, c.file, "SSB"), 0);
        // Takes the last window of the list, where help() would stop at the first failed one. On
        // an empty list the index is -1, for which value() gives nullptr, and the next line
        // catches it.
        HelpWindow* w = HelpWindow::openWindows().value(HelpWindow::openWindows().size() - 1);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->failed());
        EXPECT_TRUE(w->isVisible());
        const QString shown = w->browser()->toPlainText();
        EXPECT_TRUE(shown.contains("The help file could not be opened")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.reason)) << shown.toStdString();
    }
}

TEST_F(HelpTest, FechaAjudaClosesEveryHelpWindow)
{
    // A QPointer turns null once its window is destroyed, so the test can tell a deleted window
    // from a hidden one. The third window is a failed one, which must close like the others.
    QList<QPointer<HelpWindow>> opened{help("SSB"), help("TF", QString(kHelp) + "KELU_ING.CHM"),
                                       help("SSB", "C:\\KELU\\HELP\\KELU_XXX.CHM")};
    ASSERT_EQ(HelpWindow::openWindows().size(), 3);
    FechaAjuda(nullptr);
    EXPECT_TRUE(HelpWindow::openWindows().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& w : opened)
        EXPECT_TRUE(w.isNull());

    // Help opens again afterwards, in a new window.
    HelpWindow* again = help("SSB");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentTopic(), "/placar.htm");
}

TEST_F(HelpTest, EndingTheProgramClosesTheHelpWindows)
{
    help("SSB");
    // Makes endProgram() throw instead of ending the process, so the test can look at the windows
    // afterwards. resetFinalStep() takes that back for the tests that follow.
    throwOnEnd();
    EXPECT_THROW(endProgram(), ProgramEnded);
    resetFinalStep();
    EXPECT_TRUE(HelpWindow::openWindows().isEmpty());
}

TEST_F(HelpTest, PicturesOfATopicLoadFromTheHelpFile)
{
    HelpWindow* w = help("XYZ"); // the default topic, which holds the help picture
    ASSERT_NE(w, nullptr);
    const QVariant resource = w->browser()->document()->resource(QTextDocument::ImageResource,
                                                                   QUrl("imagens/ajuda.png"));
    ASSERT_TRUE(resource.isValid());
    // The picture is painted: its green cover shows in the window.
    const QImage shown = w->browser()->viewport()->grab().toImage();
    // Each pixel of exactly this green adds 1. Blended edge pixels do not count, so the test asks
    // for a minimum and not for an exact area.
    int green = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            green += shown.pixelColor(x, y) == QColor(0x2e, 0x7d, 0x32);
    EXPECT_GT(green, 500);
}

} // namespace
