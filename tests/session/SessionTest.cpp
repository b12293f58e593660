// A student's session through the real windows on the sample course: the start, identification
// of a new student, the lesson menu, and ordinary and gap sections opened in the exercise player
// with their items built from the lesson rows and taking the student's input.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmAbertura.h"
#include "core/frmCaixa.h"
#include "items/MultiplaEscolha.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "platform/Shutdown.h"
#include "player/frmExercicios.h"

#include <QLineEdit>

namespace pel::test {
namespace {

using SessionTest = StudentSession;

TEST_F(SessionTest, ANewStudentSignsInAndTheMenuListsTheBooksLessons)
{
    frmCaixa* caixa = abrePrograma();
    ASSERT_TRUE(caixa);
    EXPECT_EQ(app->geral.strObra, "KE");
    EXPECT_TRUE(app->geral.blnModoCD);
    EXPECT_FALSE(app->geral.blnAudioLigado); // no sound device here

    frmMenu* menu = identifica("ana", "3b");
    ASSERT_TRUE(menu);
    // One question, whether to create the record, answered Yes.
    ASSERT_EQ(caixasMostradas().size(), 1);
    EXPECT_TRUE(caixasMostradas()[0].contains("ANA")) << caixasMostradas()[0].toStdString();
    EXPECT_EQ(app->geral.strArquivoBDAluno, "C:\\KELU\\DADOS\\MDBKELU\\ANA3BKE01.MDB");
    const QList<QVariantMap> aluno = linhasAluno("SELECT NomeAluno, Turma, Obra FROM Identificacao");
    ASSERT_EQ(aluno.size(), 1);
    EXPECT_EQ(aluno[0]["NomeAluno"].toString(), "ANA");
    EXPECT_EQ(aluno[0]["Turma"].toString(), "3B");
    EXPECT_EQ(aluno[0]["Obra"].toString(), "KE");

    // The box and the opening have gone; the menu lists the four lessons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(this->caixa());
    EXPECT_FALSE(abertura());
    EXPECT_TRUE(menu->isVisible());
    const QStringList licoes = colunaMenu(1).filter("|Li");
    EXPECT_EQ(licoes, (QStringList{"Lesson 1|Li", "Lesson 2|Li", "Lesson 3|Li", "Lesson 4|Li"})) << colunaMenu(1).join(", ").toStdString();
}

TEST_F(SessionTest, AnOrdinarySectionOpensInThePlayerWithItsChoicesFromTheLessonRows)
{
    ASSERT_TRUE(entra());
    const qsizetype perguntas = caixasMostradas().size(); // the new student's record
    escolheLicao(2);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(app->menu.TipoSecaoAtual, "OT");
    EXPECT_EQ(app->bd.intTelaAtual, 211);
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(app->geral.strFormAtivo, frmExercicios::formAtivo());

    // Question 1 of lesson 2 is a multiple choice of three options, as its Opcoes rows say.
    const QList<MultiplaEscolha*> opcoes = elementos(p->objetos.MultiplaEscolha);
    ASSERT_EQ(opcoes.size(), 3);
    QStringList textos;
    for (MultiplaEscolha* o : opcoes) {
        EXPECT_TRUE(o->isVisible()) << o->Texto().toStdString();
        textos << o->Texto();
    }
    EXPECT_EQ(textos, (QStringList{"grandmother", "aunt", "sister"}));

    // A click chooses an option and corrects it: a wrong one is closed with a try left, and the
    // right one then closes the choice.
    clicaOpcao(opcoes[1]); // aunt
    ASSERT_TRUE(waitUntil([&] { return opcoes[1]->Corrigido(); }, 3000));
    EXPECT_FALSE(opcoes[0]->Corrigido());
    clicaOpcao(opcoes[0]); // grandmother
    EXPECT_TRUE(waitUntil([&] { return opcoes[0]->Corrigido(); }, 3000));
    EXPECT_EQ(caixasMostradas().size(), perguntas) << caixasMostradas().join(" | ").toStdString();
}

TEST_F(SessionTest, TheTrueOrFalseItemsOfAnOrdinarySectionTakeTheTypedLetter)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(app->menu.TipoSecaoAtual, "OT");

    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0]->Texto(), "Anna is a student.");
    for (TrueFalse* t : itens)
        EXPECT_TRUE(t->isVisible());
    digita(itens[1], "f");
    EXPECT_EQ(itens[1]->answerBox()->text(), "F");
    EXPECT_TRUE(itens[0]->answerBox()->text().isEmpty());
}

TEST_F(SessionTest, AGapSectionOpenedAfterTheClozeTextTakesTheTypedWord)
{
    frmExercicios* p = abreSecao(2, "Listen and complete", 3); // "Family gaps", listed after the cloze text
    ASSERT_TRUE(p);
    EXPECT_EQ(app->menu.TipoSecaoAtual, "FI");

    const QList<Tracejado*> linhas = elementos(p->objetos.Tracejado);
    ASSERT_EQ(linhas.size(), 2);
    Tracejado* primeira = linhas[0];
    EXPECT_TRUE(primeira->isVisible());
    ASSERT_EQ(primeira->gapNumbers().size(), 1);
    GapBox* lacuna = primeira->box(primeira->gapNumbers()[0]);
    EXPECT_TRUE(lacuna->isVisible());
    EXPECT_TRUE(lacuna->text().isEmpty());
    digita(primeira, 1, "is");
    EXPECT_EQ(lacuna->text(), "is");
    tecla(8); // Backspace reaches the gap that has the focus
    EXPECT_EQ(lacuna->text(), "i");
    EXPECT_TRUE(linhas[1]->box(linhas[1]->gapNumbers().value(0))->text().isEmpty());
}

TEST_F(SessionTest, AChangeOfStudentFromTheDiscBringsTheIdentificationBoxBack)
{
    ASSERT_TRUE(entra());
    // The menu's change-of-student button, answered Yes: every window goes and the program starts
    // again on the same disc, whose message database it opened for itself alone.
    respondeCaixa(1);
    try {
        clica(menu()->btnMenu[7]);
    } catch (const ProgramEnded& fim) {
        FAIL() << "the change of student ended the program (" << fim.exitCode
               << "): " << caixasSimples.join(QStringLiteral(" | ")).toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caixasSimples.isEmpty()) << caixasSimples.join(QStringLiteral(" | ")).toStdString();
    // The start shows the opening again, which the student skips as at the first start.
    ASSERT_TRUE(abertura()) << app->forms.loadedNames().join(", ").toStdString();
    abertura()->contaDispositivosSom = [] { return 0; };
    clica(abertura(), QPoint(5, 5));
    ASSERT_TRUE(waitUntil([this] { return caixa() && caixa()->isVisible(); }, 5000))
        << "the identification box did not come back";
    ASSERT_TRUE(identifica(QStringLiteral("BIA"), QStringLiteral("3B")));
    EXPECT_TRUE(menu()->isVisible());
}

} // namespace
} // namespace pel::test
