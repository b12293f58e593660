#include "DriveFixture.h"
#include "common/TempDir.h"
#include "mkcourse/HelpFiles.h"
#include "platform/HelpArchive.h"
#include "platform/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QtEndian>

#include <memory>
#include <vector>

using namespace pel;
using pel::mkcourse::helpContexts;
using pel::test::errorOf;

namespace {

// The sample course's help files, compiled once for the whole suite.
class HelpArchiveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<test::TempDir>();
        for (const char* language : {"POR", "ING", "ESP"})
            ASSERT_TRUE(mkcourse::writeHelpFiles(folder->path(), language)) << language;
    }
    static void TearDownTestSuite() { folder.reset(); }
    void TearDown() override
    {
        HelpWindow::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString chm(const QString& language) { return folder->file("KELU_" + language + ".CHM"); }

    static std::unique_ptr<test::TempDir> folder;
};
std::unique_ptr<test::TempDir> HelpArchiveTest::folder;

TEST_F(HelpArchiveTest, ListsAndReadsTheFilesOfAnArchive)
{
    const HelpArchive archive(chm("POR"));
    EXPECT_EQ(archive.title(), "Ajuda do KELU");
    EXPECT_EQ(archive.defaultTopic(), "/index.htm");
    EXPECT_TRUE(archive.files().contains("/index.htm"));
    EXPECT_TRUE(archive.files().contains("/imagens/ajuda.png"));
    for (const QString& f : archive.files())
        EXPECT_FALSE(f.startsWith("/#") || f.startsWith("/$") || f.startsWith("::")) << f.toStdString();

    // Names are found whatever their case, slashes or archive prefix.
    for (const char* name : {"index.htm", "/INDEX.HTM", "./Index.htm", "ms-its:KELU_POR.CHM::/index.htm"})
        EXPECT_EQ(archive.find(name), "/index.htm") << name;
    EXPECT_EQ(archive.find("imagens\\AJUDA.png"), "/imagens/ajuda.png");
    EXPECT_EQ(archive.find("nothing.htm"), "");

    EXPECT_TRUE(QString::fromUtf8(archive.read("index.htm")).contains("Ajuda do KELU"));
    const QImage picture = QImage::fromData(archive.read("/imagens/ajuda.png"));
    EXPECT_EQ(picture.size(), QSize(96, 64));
    EXPECT_EQ(errorOf([&] { archive.read("/nothing.htm"); }), 53);
}

TEST_F(HelpArchiveTest, ContextMapGivesTheTopicOfEveryHelpKeyInEachLanguage)
{
    struct Case {
        const char* language;
        quint32 context;
        const char* title; // in the topic the context opens
    };
    const Case cases[] = {
        {"POR", 101, "Verdadeiro ou falso"}, {"ING", 101, "True or false"}, {"ESP", 101, "Verdadero o falso"},
        {"POR", 10, "Como usar o KELU"},     {"ING", 30, "The score board"}, {"ESP", 20, "El menú de lecciones"},
    };
    for (const Case& c : cases) {
        const HelpArchive archive(chm(c.language));
        const QString topic = archive.topicForContext(c.context);
        ASSERT_FALSE(topic.isEmpty()) << c.language << " " << c.context;
        EXPECT_TRUE(QString::fromUtf8(archive.read(topic)).contains(QString::fromUtf8(c.title)))
            << c.language << " " << c.context;
    }

    // Every key has its own topic; a number the archive does not map has none.
    const HelpArchive archive(chm("ING"));
    QSet<QString> topics;
    for (const auto& hc : helpContexts()) {
        const QString topic = archive.topicForContext(hc.context);
        EXPECT_FALSE(topic.isEmpty()) << hc.key.toStdString();
        topics.insert(topic);
    }
    EXPECT_EQ(topics.size(), helpContexts().size());
    EXPECT_FALSE(topics.contains(archive.defaultTopic()));
    EXPECT_EQ(archive.topicForContext(999), "");
    EXPECT_EQ(archive.topicForContext(0), "");
}

TEST_F(HelpArchiveTest, FilesThatAreNoHelpArchiveAreRefused)
{
    test::TempDir tmp;
    QFile real(chm("POR"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"empty.chm", {}},
        {"text.chm", "This is not a help file.\r\n"},
        {"header-only.chm", bytes.left(40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { HelpArchive a(tmp.write(c.name, c.content)); }), 321) << c.name;
    EXPECT_EQ(errorOf([&] { HelpArchive a(tmp.file("missing.chm")); }), 53);
    EXPECT_EQ(errorOf([&] { HelpArchive a(tmp.path()); }), 53); // a folder is no file
}

struct DamagedArchive {
    const char* name;
    QByteArray content;
};

// Archives damaged where the archive library trusts them: it crashed (a bad LZX window, a zero
// reset interval), looped for ever (a directory chunk that names itself as the next one) or
// tried to use a chunk size from the file.
std::vector<DamagedArchive> damagedArchives(const QString& goodPath)
{
    QFile real(goodPath);
    if (!real.open(QIODevice::ReadOnly))
        return {};
    const QByteArray good = real.readAll();
    const qsizetype itsp = good.indexOf("ITSP"), pmgl = good.indexOf("PMGL"), lzxc = good.indexOf("LZXC");
    if (itsp <= 0 || pmgl <= 0 || lzxc <= 0)
        return {};
    auto patched = [&](qsizetype at, quint32 value) {
        QByteArray b = good;
        qToLittleEndian(value, b.data() + at);
        return b;
    };
    QByteArray garbage = good;
    for (qsizetype i = 8; i < 0x200 && i < garbage.size(); ++i)
        garbage[i] = char(i * 37 + 11);
    return {
        {"truncated.chm", good.left(good.size() / 3)},
        {"garbage-headers.chm", garbage},
        {"lzx-version.chm", patched(lzxc + 4, 0)},           // the reader segfaulted
        {"lzx-window-zero.chm", patched(lzxc + 12, 0)},      // division by zero
        {"lzx-windows-per-reset-zero.chm", patched(lzxc + 16, 0)},
        {"huge-chunk-size.chm", patched(itsp + 16, 0xFFFFFFFF)},
        {"huge-chunk-count.chm", patched(itsp + 0x34, 0x7FFFFFFF)},
        {"chunk-loop.chm", patched(pmgl + 16, 0)},           // the next chunk is itself: endless
    };
}

// Each damaged archive is refused in bounded time, and the program goes on to show the help
// window's message.
TEST_F(HelpArchiveTest, DamagedArchivesAreRefusedInBoundedTimeAndTheProgramGoesOn)
{
    test::TempDir tmp;
    const std::vector<DamagedArchive> cases = damagedArchives(chm("POR"));
    ASSERT_FALSE(cases.empty());
    for (const DamagedArchive& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.write(c.name, c.content);
        QElapsedTimer clock;
        clock.start();
        const int error = errorOf([&] { HelpArchive a(path, 3000); });
        EXPECT_LT(clock.elapsed(), 6000);
        // A damage the reader gets past may leave a readable archive; nothing else.
        EXPECT_TRUE(error == 321 || error == 0) << error;
    }
    HelpWindow* w = HelpWindow::showContext(tmp.file("lzx-window-zero.chm"), 10);
    EXPECT_TRUE(w->failed());
    EXPECT_TRUE(w->failure().contains("is damaged")) << w->failure().toStdString();
    HelpWindow* other = HelpWindow::showContext(chm("POR"), 10);
    EXPECT_FALSE(other->failed());
    EXPECT_EQ(other->currentTopic(), "/geral.htm");
}

// The same damage, and the archives fuzzing found the library crashing or looping on, read
// through the library in this process: the reader's own check refuses each before the library
// meets it, so that nothing but the time limit is left to the child.
TEST_F(HelpArchiveTest, TheReaderRefusesWhatTheLibraryWouldCrashOrLoopOn)
{
    test::TempDir tmp;
    std::vector<DamagedArchive> cases = damagedArchives(chm("POR"));
    ASSERT_FALSE(cases.empty());
    const QDir corpus(QStringLiteral(PEL_FUZZ_CORPUS_DIR "/help"));
    const QStringList found = corpus.entryList({"crash-*.chm", "hang-*.chm"}, QDir::Files);
    ASSERT_GE(found.size(), 3);
    for (const QString& name : found) {
        SCOPED_TRACE(name.toStdString());
        QFile f(corpus.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString path = tmp.write(name, f.readAll());
        const int error = errorOf([&] { HelpArchive a(path, HelpArchive::InProcess{}); });
        EXPECT_TRUE(error == 321 || error == 0) << error;
    }
    for (const DamagedArchive& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = tmp.write(c.name, c.content);
        const int error = errorOf([&] { HelpArchive a(path, HelpArchive::InProcess{}); });
        EXPECT_TRUE(error == 321 || error == 0) << error;
    }
    EXPECT_FALSE(HelpArchive(chm("POR"), HelpArchive::InProcess{}).files().isEmpty());
}

TEST_F(HelpArchiveTest, WindowShowsTheMappedTopicOrElseTheDefaultOne)
{
    HelpWindow* w = HelpWindow::showContext(chm("ESP"), 102);
    ASSERT_FALSE(w->failed());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Ayuda de KELU");
    EXPECT_EQ(w->currentTopic(), "/ex_me.htm");
    EXPECT_TRUE(w->browser()->toPlainText().contains(QString::fromUtf8("Selección múltiple")));

    // The same file again: the same window, at the new topic.
    EXPECT_EQ(HelpWindow::showContext(chm("ESP"), 999), w);
    EXPECT_EQ(w->currentTopic(), "/index.htm");
    EXPECT_TRUE(w->browser()->toPlainText().contains("Elige un tema"));

    // Another file: another window with its own handle.
    HelpWindow* other = HelpWindow::showDefault(chm("ING"));
    EXPECT_NE(other, w);
    EXPECT_NE(other->handle(), w->handle());
    EXPECT_EQ(HelpWindow::openWindows(), (QList<HelpWindow*>{w, other}));
}

TEST_F(HelpArchiveTest, LinksAreFollowedInsideTheArchiveOnly)
{
    HelpWindow* w = HelpWindow::showDefault(chm("ING"));
    HelpBrowser* b = w->browser();
    emit b->anchorClicked(QUrl("ex_dd.htm"));
    EXPECT_EQ(w->currentTopic(), "/ex_dd.htm");
    EXPECT_TRUE(b->toPlainText().contains("Drag each word"));
    emit b->anchorClicked(QUrl("index.htm")); // the topic's own link back
    EXPECT_EQ(w->currentTopic(), "/index.htm");
    for (const char* link : {"http://example.com/", "mailto:someone@example.com", "missing.htm"}) {
        emit b->anchorClicked(QUrl(link));
        EXPECT_EQ(w->currentTopic(), "/index.htm") << link;
    }
}

TEST_F(HelpArchiveTest, MissingOrBrokenHelpFileOpensAWindowThatSaysWhy)
{
    test::TempDir tmp;
    const QString missing = tmp.file("KELU_POR.CHM");
    const QString broken = tmp.write("KELU_ING.CHM", "garbage");
    HelpWindow* a = HelpWindow::showContext(missing, 10);
    HelpWindow* b = HelpWindow::showContext(broken, 10);
    for (HelpWindow* w : {a, b}) {
        EXPECT_TRUE(w->failed());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->browser()->toPlainText().contains("The help file could not be opened"));
        EXPECT_TRUE(w->browser()->toPlainText().contains(w->helpFile()));
    }
    EXPECT_TRUE(a->failure().contains("File not found"));
    EXPECT_TRUE(b->failure().contains("Invalid file format"));

    // Once the file is there, asking again opens it.
    ASSERT_TRUE(QFile::copy(chm("POR"), missing));
    HelpWindow* again = HelpWindow::showContext(missing, 10);
    EXPECT_FALSE(again->failed());
    EXPECT_EQ(again->currentTopic(), "/geral.htm");
    EXPECT_FALSE(HelpWindow::openWindows().contains(a));
}

TEST_F(HelpArchiveTest, CloseAllClosesEveryHelpWindow)
{
    QPointer<HelpWindow> a = HelpWindow::showDefault(chm("POR"));
    QPointer<HelpWindow> b = HelpWindow::showDefault(chm("ING"));
    QPointer<HelpWindow> c = HelpWindow::showFailure("X:\\KELU_ESP.CHM", "Disk not ready");
    ASSERT_EQ(HelpWindow::openWindows().size(), 3);
    HelpWindow::closeAll();
    EXPECT_TRUE(HelpWindow::openWindows().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull() && b.isNull() && c.isNull());
}

} // namespace
