// A returning student in the real identification box: the name fills in the student's class, and
// the class the student types over it, after a click or a Tab, replaces it; the student's own
// record opens, with no offer of a new one.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmCaixa.h"
#include "menu/frmMenu.h"

#include <QLineEdit>
#include <QWindow>
#include <QTest>

namespace pel::test {
namespace {

using IdentificacaoTest = StudentSession;

TEST_F(IdentificacaoTest, TheClassTypedOverTheFilledInOneReplacesItAfterAClickOrATab)
{
    ASSERT_TRUE(entra(QStringLiteral("CARLA"), QStringLiteral("5A")));
    for (const bool clique : {true, false}) {
        SCOPED_TRACE(clique ? "click" : "Tab");
        reinicia();
        frmCaixa* c = abrePrograma();
        ASSERT_TRUE(c);
        c->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c));

        QLineEdit* nome = c->Entrada[0]->lineEdit();
        QLineEdit* turma = c->Entrada[1]->lineEdit();
        clica(nome);
        QTest::keyClicks(nome, QStringLiteral("Carla"));
        EXPECT_EQ(turma->text(), "5A");
        if (clique)
            clica(turma);
        else
            QTest::keyClick(nome, Qt::Key_Tab);
        ASSERT_TRUE(turma->hasFocus());
        QTest::keyClicks(turma, QStringLiteral("5a"));
        EXPECT_EQ(turma->text(), "5a");

        clica(c->ImageButton[0]);
        ASSERT_TRUE(waitUntil([this] { return menu() && menu()->isVisible(); }, 20000))
            << caixasMostradas().join(" | ").toStdString();
        EXPECT_EQ(app->geral.strTurma, "5A");
        EXPECT_EQ(app->geral.strArquivoBDAluno, "C:\\KELU\\DADOS\\MDBKELU\\CARLA5AKE01.MDB");
        // No question whether to create a record (a resume offer may come, not that).
        for (const QString& texto : caixasMostradas())
            EXPECT_FALSE(texto.contains(QStringLiteral("CARLA"))) << texto.toStdString();
    }
}

// The box has the keyboard when it comes up, as a dialog does: the name the student types at
// once, without a click into the box, reaches its name field.
TEST_F(IdentificacaoTest, TheNameTypedAtOnceReachesTheBox)
{
    frmCaixa* c = abrePrograma();
    ASSERT_TRUE(c);
    ASSERT_TRUE(QTest::qWaitForWindowActive(c, kEspera)) << "the box did not take the keyboard";
    QWindow* janela = c->windowHandle();
    for (const QChar letra : QStringLiteral("ana"))
        QTest::keyClick(janela, letra.toLatin1());
    EXPECT_EQ(c->Entrada[0]->currentText(), "ana");
}

} // namespace
} // namespace pel::test
