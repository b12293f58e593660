// The save and restore boxes' folder: a folder picked on the host becomes the program's
// Windows path through the drive table or is refused with the reason; the restore box shows
// its whole text; the file dialogs speak the message language.
#include "MessageBoxFixture.h"

#include "common/WhenUp.h"

#include "mkcourse/MessageContent.h"
#include "base/Wait.h"
#include "core/FileDialogs.h"
#include "core/HostFolders.h"
#include "core/MostraMensagem.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

using namespace pel;
using pel::test::MessageBoxFixture;
using pel::test::whenUp;

namespace {

// Turns host folders into drive paths and drives the message box's folder field against a
// temporary tree. The first test sets up the drive table itself, asks for the path of each sample
// folder and loads the table again at the end. The fixture's tests call MostraMensagem or
// chooseHostFolder, which return only when the box or dialog is answered; a callback registered
// beforehand plays the user and copies what it sees into locals. The expectations on those locals
// come after the call has returned.
TEST(HostFolders, AFolderBecomesThePathOnTheDriveThatHoldsIt)
{
    test::TempDir tmp;
    const QString c = tmp.mkdir("c");
    tmp.mkdir("c/disc/LICOES");
    tmp.mkdir("c/SALVOS/2024");
    tmp.mkdir("cx");
    tmp.mkdir("home/ana");
    ASSERT_TRUE(QFile::link(c, tmp.file("atalho")));
    // D's folder lies inside C's, so c/disc/LICOES could be read as a folder of C or as D:\LICOES;
    // the cases below expect the inner drive.
    DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(c, tmp.file("c/disc")));
    struct Case {
        QString host;
        std::optional<QString> windows;
    };
    const QList<Case> cases = {
        {tmp.file("c"), "C:\\"},
        {tmp.file("c/"), "C:\\"},
        {tmp.file("c/SALVOS/2024"), "C:\\SALVOS\\2024"},
        {tmp.file("c/SALVOS/../SALVOS"), "C:\\SALVOS"},
        // Of two drives the one nested in the other holds its folders.
        {tmp.file("c/disc/LICOES"), "D:\\LICOES"},
        // A link to a drive's folder leads onto the drive.
        {tmp.file("atalho/SALVOS"), "C:\\SALVOS"},
        // Beside a drive's folder, even with the same start of name, is outside it.
        {tmp.file("cx"), std::nullopt},
        {tmp.file("home/ana"), std::nullopt},
        {"/", std::nullopt},
        {"", std::nullopt},
    };
    // Inside the loop c is the case; after it c is again the host folder of drive C, which the
    // next expectation uses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        EXPECT_EQ(windowsFolderOf(c.host), c.windows);
    }
    EXPECT_EQ(drivesForMessage(), QStringLiteral("C: (%1), D: (%2)").arg(c, tmp.file("c/disc")));
    // The table is one instance for the whole process and would keep pointing into the deleted
    // temporary tree. Only EXPECT checks stand between configure and here, so a failed case still
    // reaches this line.
    DriveTable::instance().reload();
}

TEST_F(MessageBoxFixture, AFolderOutsideTheDrivesIsRefusedWithTheReason)
{
    // The first @ takes the folder picked, the second the list of drives, each with its host
    // folder.
    database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                      {240, "A pasta @ fica fora das unidades: @", "POR"});
    AbreCatalogo(app->msg, *database, "POR", "ING");
    app->mensagem.blnModoSalvarRestaurar = true;
    app->mensagem.strAcaoMsg = QStringLiteral("SALVAR");
    const QString pendrive = tmp.mkdir("media/ana/PENDRIVE");
    const QString salvos = tmp.mkdir("c/SALVOS");
    QString picked = pendrive;
    // The chooser reads picked by reference, so a new value there changes what the next click on
    // the folder button chooses.
    frmMensagem::setFolderChooser([&](QWidget*, const QString&) { return picked; });
    QString notice, folderAfterRefusal;
    bool noticeOwnedByTheBox = false, stayedOpen = false;
    whenShown([&](frmMensagem& b) {
        // Armed before the click, because the notice is answered while AreaButton3_Click is still
        // running; the lines after the click then see the box as the refusal left it.
        whenUp<QMessageBox>([&](QMessageBox& m) {
            notice = m.text();
            noticeOwnedByTheBox = m.parentWidget() == &b;
            m.button(QMessageBox::Ok)->click();
        });
        b.AreaButton3_Click();
        folderAfterRefusal = b.txtProcuraDir->text();
        stayedOpen = !b.isUnloaded();
        picked = salvos;
        b.AreaButton3_Click();
        b.AreaButton1_Click();
    });
    MostraMensagem(*app, "5", 25, 10, 1, 1);
    // The chooser is static and its lambda refers to locals of this test, so it must be taken out
    // before they go.
    frmMensagem::setFolderChooser({});
    EXPECT_EQ(notice, QStringLiteral("A pasta %1 fica fora das unidades: C: (%2)").arg(pendrive, tmp.file("c")));
    EXPECT_TRUE(noticeOwnedByTheBox);
    EXPECT_EQ(folderAfterRefusal, "");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_EQ(app->mensagem.strDiretorioMsg, "C:\\SALVOS");
}

TEST_F(MessageBoxFixture, RestoreFolderBoxShowsItsWholeTextAboveTheFieldAndTheFolderButton)
{
    // The sample course's texts of the restore's folder box.
    mkcourse::writeMessageDatabase(tmp.file("Sample.Mdb"));
    auto sample = db::Database::open(tmp.file("Sample.Mdb"));
    app->mensagem.blnModoSalvarRestaurar = true;
    app->mensagem.strAcaoMsg = QStringLiteral("RESTAURAR");
    for (const QString idioma : {"POR", "ING", "ESP"}) {
        SCOPED_TRACE(idioma.toStdString());
        app->geral.strIdiomaMsg = idioma;
        AbreCatalogo(app->msg, *sample, idioma, "ING");
        int lines = 0, textBottom = 0, textBoxBottom = 0;
        QRect field, folderButton, okButton, window;
        whenShown([&](frmMensagem& b) {
            // Lines are counted in the layout, so a paragraph wrapped in two counts as 2.
            QTextDocument* doc = b.MensagemRtf->document();
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
                lines += block.layout()->lineCount();
            const QRectF last = doc->documentLayout()->blockBoundingRect(doc->lastBlock());
            // Brings the end of the text into the window's coordinates, for text scrolled to its
            // top. With tops 20 and 1, a last block ending at 44.2 and a margin of 4, the result
            // is 20 + 1 + 41 = 62.
            textBottom = b.MensagemRtf->geometry().top() + b.MensagemRtf->viewport()->geometry().top()
                + qCeil(last.bottom() - doc->documentMargin());
            // QRect::bottom() is the last row inside: top 20 and height 60 give 79, and the edge
            // is 80.
            textBoxBottom = b.MensagemRtf->geometry().bottom() + 1;
            field = b.txtProcuraDir->geometry();
            folderButton = b.Button3->geometry();
            okButton = b.Button1->geometry();
            window = b.rect();
            b.AreaButton2_Click();
        });
        MostraMensagem(*app, "6", 19, 10, 1, 1);
        EXPECT_GE(lines, 2);
        EXPECT_LE(textBottom, textBoxBottom);
        EXPECT_LE(textBottom, field.top());
        EXPECT_LE(textBottom, folderButton.top());
        EXPECT_LE(field.bottom(), okButton.top());
        EXPECT_TRUE(window.contains(field) && window.contains(folderButton) && window.contains(okButton));
    }
}

TEST_F(MessageBoxFixture, FileDialogsSpeakTheMessageLanguage)
{
    struct Case {
        QString idioma, cancel;
    };
    const QList<Case> cases = {{"POR", "Cancelar"}, {"ESP", "Cancelar"}, {"ING", "Cancel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma.toStdString());
        QString cancel, title;
        // Starts as true so that the test fails if the dialog never comes up.
        bool native = true;
        whenUp<QFileDialog>([&](QFileDialog& d) {
            native = !d.testOption(QFileDialog::DontUseNativeDialog);
            title = d.windowTitle();
            if (auto* buttons = d.findChild<QDialogButtonBox*>())
                cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            d.reject();
        });
        EXPECT_EQ(chooseHostFolder(c.idioma, nullptr, "Pasta"), "");
        EXPECT_FALSE(native);
        EXPECT_EQ(title, "Pasta");
        // The button's text may carry a shortcut mark: "&Cancel" is compared as "Cancel".
        EXPECT_EQ(cancel.remove('&'), c.cancel);
    }
    // Qt's own texts go back to the program's language afterwards.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

} // namespace
