// Answers given in a timed test through the real windows, on lesson 3's "Practice Test": a
// choice, an ordering, a typed box and a dragged word reach the student's database as given,
// without a mark and without a correction, until the test is checked.
#include "session/LivroDaSessao.h"
#include "session/SessaoQuestoes.h"

#include "base/Colors.h"
#include "base/Wait.h"
#include "database/Database.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/MarkGlyph.h"
#include "items/OrdenacaoSimples.h"
#include "player/frmExercicios.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace pel::test {
namespace {

class RespostasEmProvaTest : public SessaoQuestoes {
protected:
    // The test open without its clock, on the screen of that question.
    frmExercicios* abreQuestao(int questao)
    {
        if (!entra())
            return nullptr;
        escolheLicao(3);
        escolheGrupo("Exercises");
        respondeCaixa(2); // no clock: the test's 30 seconds would pass while the test runs
        frmExercicios* p = escolheSecao(4);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        if (!p)
            return nullptr;
        EXPECT_EQ(app->menu.TipoSecaoAtual, "PT");
        p = vaiParaQuestao(p, questao);
        if (!p)
            return nullptr;
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        return p;
    }

    // The student's answer of that exercise: its text and whether it is marked right.
    std::optional<std::pair<QString, int>> resposta(int questao, int exercicio)
    {
        const QList<QVariantMap> l = linhasAluno(
            "SELECT ConteudoResposta1, CertoErrado FROM Respostas WHERE CodLicao = 3 AND CodSecao = 4 AND "
            "CodQuestao = ? AND CodExercicio = ?",
            {questao, exercicio});
        if (l.size() != 1)
            return std::nullopt;
        return std::pair{l[0]["ConteudoResposta1"].toString(), l[0]["CertoErrado"].toInt()};
    }
};

// The option clicked is kept as given and shows chosen again when the student comes back to its
// screen; another option clicked takes its place.
TEST_F(RespostasEmProvaTest, AChoiceIsStoredAsGivenAndShownChosenOnItsScreenAgain)
{
    frmExercicios* p = abreQuestao(2); // "What time is it? (7:00)": "It's seven o'clock."
    ASSERT_TRUE(p);
    const int tela = app->bd.intTelaAtual;
    auto opcao = [&](const QString& texto) { return opcaoDaEscolha(player(), texto); };
    const QStringList opcoes = {"It's six o'clock.", "It's seven o'clock."};
    for (const QString& escolhida : opcoes) {
        SCOPED_TRACE(escolhida.toStdString());
        ASSERT_TRUE(opcao(escolhida));
        clicaOpcao(opcao(escolhida));
        EXPECT_TRUE(waitUntil([&] { return resposta(2, 1) && resposta(2, 1)->first == escolhida; }, 3000))
            << (resposta(2, 1) ? resposta(2, 1)->first.toStdString() : "no answer row");
        EXPECT_EQ(resposta(2, 1).value_or(std::pair{QString(), -1}).second, 0);

        // Next screen and back: the choice is there, still open.
        botaoBarra(4);
        ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != tela; }, 5000));
        botaoBarra(1);
        ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == tela; }, 5000));
        p = player();
        for (const QString& texto : opcoes) {
            ASSERT_TRUE(opcao(texto));
            EXPECT_EQ(opcao(texto)->BackColor() == kAzul, texto == escolhida) << texto.toStdString();
            EXPECT_FALSE(opcao(texto)->Corrigido());
        }
        EXPECT_TRUE(p->toolbarButtonEnabled(2)) << "the chosen option can be erased";
    }
}

TEST_F(RespostasEmProvaTest, AnOrderingIsStoredAsGivenWithoutAMark)
{
    frmExercicios* p = abreQuestao(3); // "I have breakfast." 2, "I get up." 1, "I go to school." 3
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetos.OrdenacaoSimples.count(), 4);
    const int numeros[] = {1, 2, 3}; // the first two swapped
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* numero = p->objetos.OrdenacaoSimples[i]->answerBox();
        clica(numero);
        QTest::keyClicks(numero, QString::number(numeros[i - 1]));
    }
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(p->objetos.OrdenacaoSimples[i]->Corrigido());
        const auto r = resposta(3, i);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->first, QString::number(numeros[i - 1]));
        EXPECT_EQ(r->second, 0);
    }
}

// BackSpace empties an ordering box of a test as it does anywhere: the emptied box is stored as a
// blank and stays open for the number the student types next.
TEST_F(RespostasEmProvaTest, BackspaceEmptiesAnOrderingBoxThatTakesTheNextNumber)
{
    frmExercicios* p = abreQuestao(3); // "I have breakfast." 2, "I get up." 1, "I go to school." 3
    ASSERT_TRUE(p);
    const qsizetype caixas = caixasMostradas().size();
    OrdenacaoSimples* item = p->objetos.OrdenacaoSimples[1];
    QLineEdit* numero = item->answerBox();
    auto guardado = [&] { return resposta(3, 1).value_or(std::pair{QStringLiteral("no answer row"), -1}).first; };
    clica(numero);
    QTest::keyClicks(numero, "21");
    ASSERT_EQ(guardado(), "21");

    QTest::keyClick(numero, Qt::Key_Backspace);
    doEvents();
    ASSERT_EQ(player(), p);
    EXPECT_EQ(numero->text(), "");
    EXPECT_FALSE(item->Locked());
    EXPECT_EQ(guardado(), " ");

    QTest::keyClicks(numero, "2");
    EXPECT_EQ(numero->text(), "2");
    EXPECT_EQ(guardado(), "2");
    EXPECT_EQ(resposta(3, 1)->second, 0);
    EXPECT_EQ(caixasMostradas().size(), caixas) << caixasMostradas().join(" | ").toStdString();
}

// A number the student's database refuses is reported in a message box and the test goes on; the
// next number is stored once the database takes it again.
TEST_F(RespostasEmProvaTest, AnOrderingNumberTheDatabaseRefusesIsReported)
{
    frmExercicios* p = abreQuestao(3);
    ASSERT_TRUE(p);
    const qsizetype caixas = caixasMostradas().size();
    app->bd.dbAluno->Execute(
        QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Respostas BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QLineEdit* numero = p->objetos.OrdenacaoSimples[1]->answerBox();
    clica(numero);
    QTest::keyClicks(numero, "2");
    EXPECT_TRUE(waitUntil([&] { return caixasMostradas().size() > caixas; }, 3000));
    ASSERT_EQ(player(), p);
    EXPECT_FALSE(resposta(3, 1).has_value());

    app->bd.dbAluno->Execute(QStringLiteral("DROP TRIGGER recusa"));
    QTest::keyClicks(numero, "1");
    EXPECT_EQ(numero->text(), "21");
    EXPECT_EQ(resposta(3, 1).value_or(std::pair{QString(), -1}).first, "21");
}

// The test checked on the ordering's screen with one number wrong, one left out and one right:
// each box shows at the close as it does when the student comes back to view the corrected test.
TEST_F(RespostasEmProvaTest, AnOrderingLooksAtTheCloseAsWhenViewedAgain)
{
    frmExercicios* p = abreQuestao(3); // "I have breakfast." 2, "I get up." 1, "I go to school." 3
    ASSERT_TRUE(p);
    const int tela = app->bd.intTelaAtual;
    auto aspecto = [](const OrdenacaoSimples* o) {
        const OleColor cor = o->answerColor();
        return QStringLiteral("%1 %2, %3, %4")
            .arg(o->answerBox()->text(),
                 cor == kVerde      ? QStringLiteral("green")
                 : cor == kVermelho ? QStringLiteral("red")
                 : cor == kAzul     ? QStringLiteral("blue")
                                    : QString::number(cor, 16),
                 o->markLabel()->isHidden() ? QStringLiteral("no mark") : "mark " + o->markLabel()->caption(),
                 o->wrongAnswerLabel()->isHidden() ? QStringLiteral("-") : o->wrongAnswerLabel()->text())
            .toStdString();
    };
    const char* numeros[] = {"1", "", "3"};
    for (int i = 1; i <= 3; ++i)
        if (*numeros[i - 1]) {
            clica(p->objetos.OrdenacaoSimples[i]->answerBox());
            QTest::keyClicks(p->objetos.OrdenacaoSimples[i]->answerBox(), numeros[i - 1]);
        }
    // A number typed turns the check command off; the screen shown again has it back.
    botaoBarra(4);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != tela; }, 5000));
    botaoBarra(1);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == tela; }, 5000));
    p = player();
    ASSERT_TRUE(p->toolbarButtonEnabled(3));
    respondeCaixa(1); // the test ends now
    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] { return resposta(3, 2).has_value(); }, 5000))
        << caixasMostradas().join(" | ").toStdString();
    ASSERT_EQ(app->bd.intTelaAtual, tela);
    const std::string esperado[] = {"2 red, mark C, 1", "1 blue, no mark, -", "3 green, mark A, -"};
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(aspecto(p->objetos.OrdenacaoSimples[i]), esperado[i - 1]) << "at the close, item " << i;

    p = reveProvaFechada(3, 4);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 3);
    ASSERT_TRUE(p);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(aspecto(p->objetos.OrdenacaoSimples[i]), esperado[i - 1]) << "viewed again, item " << i;
}

TEST_F(RespostasEmProvaTest, ATypedBoxIsStoredWhenLeftAndEnterCorrectsNothing)
{
    frmExercicios* p = abreQuestao(4); // "We have breakfast in the ...": morning
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_TRUE(caixa);
    digita(caixa, "morning");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    doEvents();
    EXPECT_FALSE(caixa->Corrigido());
    EXPECT_EQ(caixa->Text(), "morning") << "Enter in a test is swallowed";

    p->Command1->setFocus(); // the box is left
    ASSERT_TRUE(waitUntil([&] { return resposta(4, 1).has_value(); }, 3000));
    EXPECT_EQ(resposta(4, 1)->first, "morning");
    EXPECT_EQ(resposta(4, 1)->second, 0);
    EXPECT_FALSE(caixa->Corrigido());

    // Emptied and left, its answer goes.
    clica(caixa->lacuna());
    caixa->lacuna()->selectAll();
    QTest::keyClick(caixa->lacuna(), Qt::Key_Delete);
    p->Command1->setFocus();
    EXPECT_TRUE(waitUntil([&] { return !resposta(4, 1).has_value(); }, 3000)) << caixa->Text().toStdString();
}

TEST_F(RespostasEmProvaTest, ADraggedWordIsStoredWithoutACorrection)
{
    frmExercicios* p = abreQuestao(5); // "I go to ___ at eight.": school (and night)
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    DragDropOrigem* escola = nullptr;
    for (DragDropOrigem* w : elementos(p->objetos.DragDropOrigem))
        if (w->Texto() == "school")
            escola = w;
    ASSERT_TRUE(caixa && escola);
    arrasta(escola, caixa);
    ASSERT_TRUE(waitUntil([&] { return resposta(5, 1).has_value(); }, 3000)) << caixa->Text().toStdString();
    EXPECT_EQ(resposta(5, 1)->first, "school");
    EXPECT_EQ(resposta(5, 1)->second, 0);
    EXPECT_EQ(caixa->Text(), "school");
    EXPECT_FALSE(caixa->Corrigido());
}

} // namespace
} // namespace pel::test
