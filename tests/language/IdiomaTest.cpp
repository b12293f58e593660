// The language setter on a system folder made per test: what it selects and shows at load,
// how it relabels, and what it writes to kelu.ini.
#include "common/FullFolder.h"
#include "common/TempDir.h"
#include "language/frmIdioma.h"
#include "platform/Drives.h"
#include "platform/Profile.h"
#include "platform/Shutdown.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pel;
using namespace pel::language;

namespace {

// One message the window asked to show, recorded instead of displayed.
struct Box {
    QString title;
    QString text;
    bool warning = false;
};

// Drive C is mapped to a temporary folder, so the window reads and writes a kelu.ini private to
// the test. The window gets two callbacks, one telling whether another copy runs and one recording
// its messages in boxes.
class IdiomaTest : public ::testing::Test {
protected:
    test::TempDir tmp;
    QList<Box> boxes;
    bool otherCopy = false;
    std::unique_ptr<frmIdioma> window;

    void SetUp() override
    {
        // Ending the program now throws ProgramEnded, which the tests can catch, instead of
        // stopping the test process.
        throwOnEnd();
        tmp.mkdir("c/WINDOWS/SYSTEM");
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
    }

    void TearDown() override
    {
        // The window goes first, while the drive mapping it works with still holds. The drive
        // table is shared by the whole process, so the mapping must not outlast the temporary
        // folder.
        window.reset();
        resetFinalStep();
        DriveTable::instance().configure(QString());
    }

    QString iniPath() const { return tmp.file("c/WINDOWS/SYSTEM/kelu.ini"); }

    // kelu.ini with the launcher's section first, as the installation writes it.
    void writeIni(const QString& idiomaInst)
    {
        // The neighbouring keys and the CRLF line ends matter, because tests compare the file byte
        // by byte to see that nothing but the language changed.
        tmp.write("c/WINDOWS/SYSTEM/kelu.ini", QStringLiteral("[Instalacao]\r\nCD=D:\r\n\r\n[InstalacaoVersao5]\r\n"
                                                              "DriveCD=D:\r\nIdiomaInst=%1\r\nLocalc=C:\\KELU\r\n")
                                                   .arg(idiomaInst)
                                                   .toLatin1());
    }

    // A file that cannot be opened gives an empty array, not an error.
    QByteArray iniBytes() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Loads the window; false when the load ended the program.
    bool load()
    {
        // The callback reads otherCopy when it is called, so a test sets the flag before load().
        // Each load replaces the previous window.
        window = std::make_unique<frmIdioma>([this] { return otherCopy; },
                                             [this](const QString& t, const QString& x, bool w) { boxes << Box{t, x, w}; });
        try {
            window->Form_Load();
        } catch (const ProgramEnded&) {
            return false;
        }
        window->show();
        return true;
    }

    // OK ends the program whether or not it saved anything, so files and boxes are checked after
    // the throw. The handler is called directly, which keeps the exception out of Qt's event
    // delivery.
    void pressOk() { EXPECT_THROW(window->cmdAcao_Click(), ProgramEnded); }
};

// The stored code picks the entry in the list, and the entry picks the window's texts. ESP, for
// example, selects index 1 and turns the title and prompt Spanish.
TEST_F(IdiomaTest, LoadSelectsTheStoredCodeAndRelabels)
{
    struct Case {
        QString stored;
        // Position in the list, or -1 when the stored code selects nothing.
        int index;
        QString caption;
        QString prompt;
    };
    const QString portuguese = "Selecione o idoma das mensagens que são exibidas no KELU Vs.5:";
    const QList<Case> cases = {
        {"ING", 0, "Language configuration", "Select message language\nused in KELU v. 5:"},
        {"ESP", 1, "Configuración del idioma",
         "Seleccione el idioma de los mensajes que se exhiben en el KELU Vs.5:"},
        {"POR", 2, "Configuração do idioma", portuguese},
        // Only the exact upper-case codes select a language; the window stays Portuguese.
        {"ing", -1, "Configuração do idioma", portuguese},
        {"", -1, "Configuração do idioma", portuguese},
    };
    for (const Case& c : cases) {
        writeIni(c.stored);
        ASSERT_TRUE(load());
        EXPECT_EQ(window->cmbIdioma->currentIndex(), c.index) << c.stored.toStdString();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->lblIdioma->text(), c.prompt);
        // The tag holds the code of the selected language and stays empty without a selection,
        // while idiomaInicial keeps the stored text as it was, even an unknown one such as "ing".
        EXPECT_EQ(window->tag(), c.index < 0 ? QString() : c.stored);
        EXPECT_EQ(window->idiomaInicial(), c.stored);
    }
    QStringList items;
    for (int i = 0; i < window->cmbIdioma->count(); ++i)
        items << window->cmbIdioma->itemText(i);
    EXPECT_EQ(items, QStringList({"English", "Español", "Português"}));
    EXPECT_FALSE(window->cmbIdioma->isEditable());
    EXPECT_TRUE(window->cmdAcao->isDefault());
    EXPECT_EQ(window->size(), QSize(263, 118));
}

// The window changes language as soon as the selection moves, but the new code reaches the file
// through OK. The confirmation then appears in the newly chosen language.
TEST_F(IdiomaTest, ChoosingAnotherLanguageWritesItAndConfirmsInThatLanguage)
{
    writeIni("POR");
    ASSERT_TRUE(load());
    window->cmbIdioma->setFocus();
    // Up moves one entry towards the top, from index 2 to 1, and the second press goes on to 0.
    QTest::keyClick(window->cmbIdioma, Qt::Key_Up); // Português -> Español
    EXPECT_EQ(window->windowTitle(), "Configuración del idioma");
    EXPECT_EQ(window->tag(), "ESP");
    QTest::keyClick(window->cmbIdioma, Qt::Key_Up); // -> English
    // value(1) gives an empty string if the prompt has no second line, so a wrong text fails the
    // check instead of stopping the run.
    EXPECT_EQ(window->lblIdioma->text().split('\n').value(1), "used in KELU v. 5:");

    const QByteArray before = iniBytes();
    pressOk();
    // Reading through the profile functions shows that the key is found in its section, which the
    // byte comparison below does not tell by itself.
    EXPECT_EQ(readProfileStringHost("InstalacaoVersao5", "IdiomaInst", "", 255, iniPath()), "ING");
    // Only the language's line changed.
    QByteArray expected = before;
    expected.replace("IdiomaInst=POR", "IdiomaInst=ING");
    EXPECT_EQ(iniBytes(), expected);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "Language configuration");
    EXPECT_EQ(boxes[0].text, "Message language was successfully configured.");
    EXPECT_FALSE(boxes[0].warning);
}

// A language that does not reach kelu.ini (a full disk, a read-only system folder) is not
// confirmed: a warning gives the system's reason instead.
TEST_F(IdiomaTest, AChangeTheDiskRefusesIsToldAsFailedNotConfirmed)
{
    for (const auto kind : {test::FullFolder::Kind::Full, test::FullFolder::Kind::ReadOnly}) {
        SCOPED_TRACE(kind == test::FullFolder::Kind::Full ? "full" : "read-only");
        // A new folder takes the place of the system folder in each round, so kelu.ini has to be
        // written after this line.
        test::FullFolder folder(tmp.file("c/WINDOWS/SYSTEM"));
        if (!folder.usable())
            GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << folder.error().toStdString() << ")";
        writeIni("POR");
        ASSERT_TRUE(load());
        window->cmbIdioma->setCurrentIndex(0);
        const QByteArray before = iniBytes();
        // Refuse writes only now: the file had to be created and loaded while the folder still
        // accepted them.
        ASSERT_TRUE(folder.close(kind));
        // The list outlives a round, and the count below expects only the message from this OK.
        boxes.clear();
        pressOk();
        EXPECT_EQ(iniBytes(), before);
        ASSERT_EQ(boxes.size(), 1);
        // The title is already English, since choosing index 0 relabelled the window before the
        // save failed.
        EXPECT_EQ(boxes[0].title, "Language configuration");
        EXPECT_TRUE(boxes[0].warning);
        EXPECT_FALSE(boxes[0].text.isEmpty());
        // The reason comes from the system and its wording varies, so it only has to be present
        // and differ from the success text.
        EXPECT_NE(boxes[0].text.toStdString(), textoConfirmacao("ING").toStdString());
    }
}

// An unknown code gives an empty confirmation, not a default language.
TEST_F(IdiomaTest, ConfirmationTextsByCode)
{
    EXPECT_EQ(textoConfirmacao("ESP"), "El idioma de los mensajes ha sido configurado con éxito.");
    EXPECT_EQ(textoConfirmacao("POR"), "O idioma foi configurado com sucesso.");
    EXPECT_EQ(textoConfirmacao(""), "");
    // The lookup goes by code such as ING; a language's name is not found.
    EXPECT_FALSE(textosDoItem("english").encontrado);
}

TEST_F(IdiomaTest, KeepingTheStoredLanguageWritesNothingAndShowsNoBox)
{
    writeIni("ESP");
    ASSERT_TRUE(load());
    const QByteArray before = iniBytes();
    // Leaving and coming back to the same language is no change.
    window->cmbIdioma->setCurrentIndex(0);
    // Index 1 is Español again, the stored language. What counts is the choice at the moment of
    // OK, not whether the selection ever moved.
    window->cmbIdioma->setCurrentIndex(1);
    pressOk();
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(boxes.isEmpty());
}

// A stored code in lower case selects nothing, yet the student program reads it; OK without a
// choice keeps it rather than writing the empty value, which would leave every message blank.
TEST_F(IdiomaTest, OkWithoutAChoiceOverAnUnknownCodeKeepsTheStoredValue)
{
    writeIni("ing");
    ASSERT_TRUE(load());
    EXPECT_EQ(window->cmbIdioma->currentIndex(), -1);
    const QByteArray before = iniBytes();
    pressOk();
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(boxes.isEmpty());
}

// Closing the window ends the program just as OK does, but drops the pending choice of English.
TEST_F(IdiomaTest, ClosingWithoutOkWritesNothing)
{
    writeIni("POR");
    ASSERT_TRUE(load());
    window->cmbIdioma->setCurrentIndex(0);
    const QByteArray before = iniBytes();
    // close() runs the window's close handling before it returns, so the exception arrives here.
    EXPECT_THROW(window->close(), ProgramEnded);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(boxes.isEmpty());
}

// Loading gives up in two cases, a missing kelu.ini and a second running copy, and in neither may
// it touch the file or show a message.
TEST_F(IdiomaTest, EndsAtOnceWithoutKeluIniOrWhenAnotherCopyRuns)
{
    // Another edition's file is not this program's.
    tmp.write("c/WINDOWS/SYSTEM/keluesc.ini", "[InstalacaoVersao5]\r\nIdioma=POR\r\n");
    EXPECT_FALSE(load());
    // The failed load must not create the file it was looking for.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));

    // With a valid file in place, the running copy is the only reason left for the load to end.
    writeIni("POR");
    otherCopy = true;
    const QByteArray before = iniBytes();
    EXPECT_FALSE(load());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
