// Who opens which student file from the identification box: the supervisor opening a student's
// file, and a student whose name and class glued together make another student's file name.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmCaixa.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"

#include <QDir>
#include <QTest>

namespace pel::test {
namespace {

class SupervisorSessionTest : public StudentSession {
protected:
    // Types over what the box offers in both fields and clicks OK.
    void confirma(const QString& nome, const QString& turma) { ASSERT_TRUE(digitaIdentificacao(nome, turma)); }

    bool menuMontado() const
    {
        const frmMenu* m = menu();
        return m && m->isVisible() && !m->Timer1.enabled() && !m->FXColuna01[1]->Caption().isEmpty();
    }
};

// Ana stopped inside lesson 1's first section. The supervisor opens her file: the lesson menu shows
// her progress; he is offered no resume, for he opens no section (a Yes used to crash the program
// and, without the crash, left him on an empty screen), and her file keeps what she left.
TEST_F(SupervisorSessionTest, TheSupervisorOpensAStudentsFileOnHerMenuWithoutAResumeOffer)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_FALSE(itens.isEmpty());
    digita(itens[0], "t");
    ASSERT_TRUE(itens[0]->Corrigido());
    const QString secoes = QStringLiteral("SELECT CodLicao, CodSecao, TipoSecao, RefazErro FROM Secoes");
    const QList<QVariantMap> secoesAntes = linhasAluno(secoes);
    ASSERT_EQ(linhasAluno(QStringLiteral("SELECT Tipo FROM Atividade_Executada")).size(), 1);

    reinicia();
    frmCaixa* c = abrePrograma();
    ASSERT_TRUE(c);
    c->escolheArquivo = [](const QString& pasta) { return QDir(pasta).filePath(QStringLiteral("ANA3BKE01.MDB")); };
    confirma(QStringLiteral("kolbrandex"), QString());

    // Her menu: column 1 is built from her own rows.
    ASSERT_TRUE(waitUntil([this] { return menuMontado(); }, 20000)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_TRUE(app->geral.blnModoSupervisor);
    EXPECT_TRUE(caixasMostradas().isEmpty()) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(app->geral.strArquivoBDAluno, "C:\\KELU\\DADOS\\MDBKELU\\ANA3BKE01.MDB");
    EXPECT_EQ(linhasAluno(secoes), secoesAntes);
    EXPECT_EQ(linhasAluno(QStringLiteral("SELECT Tipo FROM Atividade_Executada")).size(), 1);
}

// "ANN" of class "A7A" makes the file name of "ANNA" of class "7A": the box says so and stays,
// and Anna's file is neither opened nor offered for resuming.
TEST_F(SupervisorSessionTest, ANameAndClassThatMakeAnotherStudentsFileNameDoNotOpenIt)
{
    ASSERT_TRUE(entra(QStringLiteral("ANNA"), QStringLiteral("7A")));
    reinicia();
    ASSERT_TRUE(abrePrograma());
    confirma(QStringLiteral("ann"), QStringLiteral("a7a"));

    ASSERT_TRUE(waitUntil([this] { return !caixasMostradas().isEmpty() || (menu() && menu()->isVisible()); }, 20000));
    EXPECT_TRUE(caixasMostradas()[0].contains(QStringLiteral("would have the same file as another student's record")))
        << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixasMostradas().size(), 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(app->bd.dbAluno);
    EXPECT_FALSE(menu() && menu()->isVisible());
    ASSERT_TRUE(caixa() && caixa()->isVisible());

    // Anna herself still comes in.
    confirma(QStringLiteral("anna"), QStringLiteral("7a"));
    ASSERT_TRUE(waitUntil([this] { return menuMontado(); }, 20000)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(app->geral.strArquivoBDAluno, "C:\\KELU\\DADOS\\MDBKELU\\ANNA7AKE01.MDB");
}

} // namespace
} // namespace pel::test
