#pragma once
// The lesson menu on the sample course: the lesson database and the message database written by
// the course generator's own code on a temporary drive C:, a new student's database beside them,
// and the menu's pictures and movie (made once for all tests) on drive D:. The menu is loaded
// offscreen and its column build awaited.
#include "common/TempDir.h"

#include "LessonContent.h"
#include "MenuPictures.h"
#include "MessageContent.h"
#include "core/App.h"
#include "core/StudentDatabaseFormat.h"
#include "base/Wait.h"
#include "database/Database.h"
#include "widgets/FxControls.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "platform/Drives.h"
#include "platform/Shutdown.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace pel::test {

class MenuFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pictures = new TempDir;
        ASSERT_TRUE(mkcourse::writeMenuPictures(pictures->path(), pictures->path()));
    }
    static void TearDownTestSuite()
    {
        delete pictures;
        pictures = nullptr;
    }

    void SetUp() override
    {
        tmp.mkdir("c");
        DriveTable::instance().configure(QStringLiteral("C=%1;D=%2:cdrom").arg(tmp.file("c"), pictures->path()));
        throwOnEnd();
        app = std::make_unique<App>();
        ModGeral& g = app->geral;
        g.PathImagemSistema = QStringLiteral("D:\\IMAGEM\\SISTEMA\\");
        g.PathTlaMnuObra = QStringLiteral("D:\\IMAGEM\\SISTEMA\\TLA_MNU\\");
        g.strObra = QStringLiteral("KE");
        g.strLivro = QStringLiteral("01");
        g.strIdioma = g.strIdiomaMsg = g.strIdiomaLivro = QStringLiteral("ING");
        g.blnModoCD = true;
        g.blnPlacaSom = g.blnAudioLigado = true;

        db::OpenOptions livro;
        livro.password = app->settings.lessonDatabasePassword;
        const QString arquivo = mkcourse::writeSampleLessonDatabase(tmp.file("c"), livro.password);
        app->bd.dbLivro = db::Database::open(tmp.file("c/" + arquivo), livro);
        mkcourse::writeMessageDatabase(tmp.file("c/BancoMsg.Mdb"));
        app->bd.dbMensagens = db::Database::open(tmp.file("c/BancoMsg.Mdb"));
        AbreCatalogo(app->msg, *app->bd.dbMensagens, g.strIdioma, g.strIdiomaLivro);
        app->bd.dbAluno = db::Database::create(tmp.file("c/ANA3BKE01.MDB"));
        createStudentDatabase(*app->bd.dbAluno);
    }

    void TearDown() override
    {
        app->forms.unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        resetFinalStep();
        DriveTable::instance().reload();
    }

    // Loads the menu and waits for its column build.
    frmMenu* abreMenu()
    {
        // The pointer rests on the background, away from every item.
        QCursor::setPos(QPoint(0, 0));
        frmMenu* menu = app->forms.load<frmMenu>();
        menu->show();
        const QPointer<frmMenu> m(menu);
        waitUntil([m] { return !m || (!m->Timer1.enabled() && !m->FXColuna01[1]->Caption().isEmpty()); }, 20000);
        return menu;
    }

    // A student's Secoes row of a section.
    void secaoAluno(int licao, int secao, const QString& tipo, bool fechado, bool impresso)
    {
        app->bd.dbAluno->Execute(
            "INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso) VALUES (?, ?, ?, ?, ?, ?)",
            {licao, secao, tipo, QStringLiteral("S%1").arg(secao), fechado ? -1 : 0, impresso ? -1 : 0});
    }

    // The captions and Tags of a column's filled slots, "caption|Tag".
    static QStringList coluna(frmMenu* menu, int numero)
    {
        QStringList itens;
        for (int i = 1; i <= 26; ++i) {
            FxLabel* item = menu->itemColuna(numero, i);
            if (item && !item->Caption().isEmpty())
                itens << item->Caption() + "|" + item->Tag();
        }
        return itens;
    }

    // Clicks a menu item once the menu takes a click, then waits for what the click set going: the
    // menu takes no click while its movie plays or while the command before holds it disabled, and
    // on a busy machine the movie may still be playing when the menu's own wait for it has given up.
    static void clica(FxLabel* item)
    {
        const QPointer<frmMenu> menu(qobject_cast<frmMenu*>(item->window()));
        const auto parado = [menu] { return !menu || (menu->isEnabled() && !menu->Flash->IsPlaying()); };
        EXPECT_TRUE(waitUntil(parado, kEspera)) << "the menu did not stand still to take the click";
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        // A window the click opened may hold the menu disabled meanwhile.
        waitUntil([menu] { return !menu || !menu->Flash->IsPlaying(); }, kEspera);
    }

    // The bound of a wait for the menu on a loaded machine: it ends as soon as the state holds.
    static constexpr int kEspera = 120000;

    static inline TempDir* pictures = nullptr;
    TempDir tmp;
    std::unique_ptr<App> app;
};

} // namespace pel::test
