// The menu's buttons on the sample course: quitting and changing the student ask first and act
// only on Yes; save and restore run through the real save module with the real message box,
// with the menu switched off while they copy and on again afterwards.
#include "frmMenuFixture.h"

#include "common/BoxAnswerer.h"
#include "common/WhenUp.h"
#include "StudentTemplate.h"
#include "core/HostFolders.h"
#include "core/ModBD.h"
#include "core/StudentFile.h"
#include "platform/Paths.h"
#include "printing/ModImpressao.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

using namespace pel;
using pel::test::BoxAnswerer;
using pel::test::MenuFixture;
using pel::test::whenUp;

namespace {

class MenuButtonsTest : public MenuFixture {
protected:
    // Ana's own database, made from the student template in the data folder, as the
    // identification makes it; drive E: is a pen drive.
    void alunaComArquivo()
    {
        tmp.mkdir("e/SALVOS");
        tmp.mkdir("c/KELU/DADOS");
        DriveTable::instance().configure(
            QStringLiteral("C=%1;D=%2:cdrom;E=%3").arg(tmp.file("c"), pictures->path(), tmp.file("e")));
        mkcourse::writeStudentTemplate(tmp.file("c/ALUNO.MDB"), app->settings.studentDatabasePassword);
        ModGeral& g = app->geral;
        g.PathConteudo = QStringLiteral("C:\\");
        g.PathDados = QStringLiteral("C:\\KELU\\DADOS\\");
        g.strNomeAluno = QStringLiteral("ANA");
        g.strTurma = QStringLiteral("3B");
        app->bd.dbAluno.reset();
        g.strArquivoBDAluno = studentFilePath(g, g.strNomeAluno, g.strTurma);
        makeStudentFolder(g);
        createStudentFile(*app, g.strArquivoBDAluno);
        AbreTabelasAluno(*app);
        app->bd.dbAluno->Execute("INSERT INTO Licoes (CodLicao) VALUES (1)");
        app->bd.dbAluno->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso) "
                                 "VALUES (1, 1, 'OT', 'Greetings', -1, 0)");
    }

    // Whether the menu, its items and its buttons take input.
    static QString estado(frmMenu* menu)
    {
        return QStringLiteral("%1%2%3%4")
            .arg(menu->isEnabled())
            .arg(menu->FXColuna01[1]->isEnabled())
            .arg(menu->FXColuna03[12]->isEnabled())
            .arg(menu->btnMenu[5]->isEnabled());
    }
};

// Buttons 5 and 8 both quit: a No leaves the menu as it was, a Yes closes the databases and ends.
void saiPeloBotao(frmMenu* menu, App& app, int botao)
{
    {
        BoxAnswerer boxes(app);
        boxes.actions << BoxAnswerer::press(2);
        menu->btnMenu_Click(botao);
        ASSERT_EQ(boxes.types, QList<int>{4}) << botao;
        EXPECT_TRUE(boxes.texts[0].contains("Do you really want to quit")) << boxes.texts[0].toStdString();
    }
    EXPECT_TRUE(app.forms.isLoaded("frmMenu"));
    EXPECT_TRUE(app.bd.dbLivro && app.bd.rsLicoes && app.bd.rsSecoesAluno);

    BoxAnswerer boxes(app);
    EXPECT_THROW(menu->btnMenu_Click(botao), ProgramEnded) << botao;
    EXPECT_EQ(boxes.types, QList<int>{4});
    EXPECT_FALSE(app.bd.dbLivro);
    EXPECT_FALSE(app.bd.rsSecoesAluno);
}

TEST_F(MenuButtonsTest, QuitButtonAsksAndEndsOnlyOnYes) { saiPeloBotao(abreMenu(), *app, 5); }

TEST_F(MenuButtonsTest, SmallQuitButtonDoesTheSame) { saiPeloBotao(abreMenu(), *app, 8); }

TEST_F(MenuButtonsTest, SupervisorsNoToChangingStudentStillAsksToQuit)
{
    // The supervisor's path has both databases' tables open before the menu loads.
    AbreTabelasLivro(*app);
    AbreTabelasAluno(*app);
    app->geral.blnModoSupervisor = true;
    frmMenu* menu = app->forms.load<frmMenu>();
    waitUntil([menu] { return menu->ColunasMontadas(); }, 20000);
    BoxAnswerer boxes(*app);
    boxes.actions << BoxAnswerer::press(2) << BoxAnswerer::press(2);
    menu->btnMenu_Click(5);
    ASSERT_EQ(boxes.types, (QList<int>{4, 4}));
    EXPECT_TRUE(boxes.texts[0].contains("change student")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[1].contains("Do you really want to quit")) << boxes.texts[1].toStdString();
    EXPECT_TRUE(app->forms.isLoaded("frmMenu"));
}

TEST_F(MenuButtonsTest, ChangeOfStudentUnloadsEverythingAndRestartsOnYes)
{
    frmMenu* menu = abreMenu();
    int reinicios = 0;
    QStringList carregadas;
    menu->reiniciaPrograma = [&](App& a) {
        ++reinicios;
        carregadas = a.forms.loadedNames();
    };
    app->menu.CodLicaoAtual = 2;
    app->menu.dteTempoGasto = QTime(0, 5);
    {
        BoxAnswerer boxes(*app);
        boxes.actions << BoxAnswerer::press(2);
        menu->btnMenu_Click(7);
        EXPECT_EQ(boxes.types, QList<int>{4});
    }
    EXPECT_EQ(reinicios, 0);
    EXPECT_EQ(app->menu.CodLicaoAtual, 2);
    EXPECT_TRUE(app->forms.isLoaded("frmMenu"));

    BoxAnswerer boxes(*app);
    const QPointer<frmMenu> janela(menu);
    menu->btnMenu_Click(7);
    EXPECT_EQ(reinicios, 1);
    EXPECT_TRUE(carregadas.isEmpty()) << carregadas.join(", ").toStdString();
    EXPECT_TRUE(app->geral.blnMenuCarregado);
    EXPECT_EQ(app->menu.CodLicaoAtual, 0);
    EXPECT_EQ(app->menu.dteTempoGasto, QTime(0, 0));
    EXPECT_FALSE(app->bd.dbLivro);
    EXPECT_FALSE(app->bd.rsSecoesAluno);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
}

TEST_F(MenuButtonsTest, SaveAndRestoreSwitchTheMenuOffWhileTheyCopy)
{
    alunaComArquivo();
    frmMenu* menu = abreMenu();
    ASSERT_EQ(estado(menu), "1111");
    QStringList duranteACopia;
    auto anota = [&](frmMensagem& b) {
        duranteACopia << estado(menu);
        QTest::mouseClick(&b, Qt::LeftButton);
    };

    {
        BoxAnswerer boxes(*app);
        boxes.actions << [](frmMensagem& b) {
            b.txtProcuraDir->setText("E:\\SALVOS");
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        } << anota;
        menu->btnMenu_Click(3);
        EXPECT_EQ(boxes.types, (QList<int>{25, 0, 0}));
    }
    EXPECT_EQ(duranteACopia, QStringList{"0000"});
    EXPECT_EQ(estado(menu), "1111");
    ASSERT_TRUE(fileExists("E:\\SALVOS\\00100ANA3BKE01.MDB"));

    app->bd.dbAluno->Execute("DELETE FROM Secoes");
    duranteACopia.clear();
    {
        BoxAnswerer boxes(*app);
        boxes.actions << [](frmMensagem& b) {
            b.txtProcuraDir->setText("E:\\SALVOS");
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        } << BoxAnswerer::press(1) << anota;
        menu->btnMenu_Click(4);
        EXPECT_EQ(boxes.types, (QList<int>{19, 26, 0, 0}));
    }
    EXPECT_EQ(duranteACopia, QStringList{"0000"});
    EXPECT_EQ(estado(menu), "1111");
    auto secoes = app->bd.dbAluno->OpenDynaset("SELECT NomeSecao FROM Secoes WHERE CodLicao = 1");
    ASSERT_FALSE(secoes->Eof());
    EXPECT_EQ(secoes->text("NomeSecao"), "Greetings");
    // The columns were rebuilt for the restored progress.
    EXPECT_EQ(menu->FXColuna01[1]->Caption(), "Lesson 1");
    EXPECT_EQ(app->menu.CodLicaoAtual, 0);
}

// The folder button of the save and of the restore box opens the dialog on a drive of the
// course, so that the first folder picked there is accepted: in the folder the box holds, or
// without one at the root of the data folder's drive.
TEST_F(MenuButtonsTest, TheFolderButtonsOpenTheDialogOnADriveOfTheCourse)
{
    alunaComArquivo();
    frmMenu* menu = abreMenu();
    struct Case {
        int botao;
        QString campo, inicio;
    };
    const QList<Case> cases = {
        {3, "", tmp.file("c")},
        {3, "E:\\SALVOS", tmp.file("e/SALVOS")},
        {4, "", tmp.file("c")},
        {4, "E:\\SALVOS", tmp.file("e/SALVOS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("button %1, field \"%2\"").arg(c.botao).arg(c.campo).toStdString());
        QString inicio, escolhida;
        BoxAnswerer boxes(*app);
        boxes.actions << [&](frmMensagem& b) {
            b.txtProcuraDir->setText(c.campo);
            whenUp<QFileDialog>([&](QFileDialog& d) {
                inicio = d.directory().absolutePath();
                // Outside the drives the box would refuse it with a notice of its own.
                if (windowsFolderOf(inicio))
                    QMetaObject::invokeMethod(&d, "accept");
                else
                    d.reject();
            });
            QTest::mouseClick(b.buttons()[2], Qt::LeftButton);
            escolhida = b.txtProcuraDir->text();
            QTest::mouseClick(b.Button2, Qt::LeftButton);
        };
        menu->btnMenu_Click(c.botao);
        EXPECT_EQ(QFileInfo(inicio).canonicalFilePath(), QFileInfo(c.inicio).canonicalFilePath());
        // Taken as it opened, the folder is one the box accepts.
        EXPECT_EQ(escolhida, c.campo.isEmpty() ? "C:\\" : c.campo);
    }
}

TEST_F(MenuButtonsTest, TheMessageBoxFindsTheMenusServicesAndThePrintingControl)
{
    frmMenu* menu = abreMenu();
    auto* servicos = dynamic_cast<ServicosMensagemMenu*>(app->forms.find("frmMenu"));
    ASSERT_TRUE(servicos);
    const QList<ItemColunaMenu> itens = servicos->FXColuna01();
    ASSERT_EQ(itens.size(), 26);
    EXPECT_EQ(itens[0].Caption, "Lesson 1");
    EXPECT_EQ(itens[0].Tag, "Li");
    EXPECT_EQ(servicos->TrataItem("Lesson 3"), 3);
    EXPECT_EQ(servicos->NomeSecao(1, 1), "Greetings");
    QString licao, secao;
    EXPECT_TRUE(servicos->SecaoPorNome("Greetings", licao, secao));
    EXPECT_EQ(licao + "/" + secao, "1/1");
    EXPECT_FALSE(servicos->SecaoPorNome("x' OR 1 = 1 --", licao, secao));
    EXPECT_EQ(app->impressao.PrintPRO1, &menu->PrintPRO1);
    EXPECT_EQ(servicos->impressoraAtual(), menu->PrintPRO1.PrinterName());
    app->forms.unload("frmMenu");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app->impressao.PrintPRO1, nullptr);
}

} // namespace
