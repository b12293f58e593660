// Answers given by a click and typed answers through the real windows: an option clicked is
// corrected at once in an ordinary section and stored at once in a timed test (a second click
// takes it back); an ordering source put into a target box and taken back; a test's or free
// box keeps its stored answer in step with the text shown; in a typed exercise one answer is
// open at a time; the inverted marks go into the focused box; a wrong option keeps its look while
// the student goes on and when the section is opened again.
#include "session/LivroDaSessao.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "items/MultiplaEscolha.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>

namespace pel::test {
namespace {

class EscolhaSessaoTest : public StudentSession {
protected:
    // A section of a lesson open in the player; a box on the way (a timed test's clock) answered
    // with that button.
    frmExercicios* abre(int licao, int secao, int botaoCaixa = 0)
    {
        if (!entra())
            return nullptr;
        escolheLicao(licao);
        escolheGrupo("Exercises");
        if (botaoCaixa)
            respondeCaixa(botaoCaixa);
        frmExercicios* p = escolheSecao(secao);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        return p;
    }
    MultiplaEscolha* opcao(frmExercicios* p, const QString& texto)
    {
        for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
            if (o->Texto() == texto)
                return o;
        ADD_FAILURE() << "no option " << texto.toStdString();
        return nullptr;
    }
    QList<QVariantMap> respostas(int licao, int secao, int questao)
    {
        return linhasAluno(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ?"),
                           {licao, secao, questao});
    }
    // The matching question (lesson 1, section 5, question 2) with its three sources and three
    // target boxes; null with the test failed.
    frmExercicios* abreAssociacao(QList<OrdenacaoOrigem*>& origens, QList<OrdenacaoDestino*>& destinos)
    {
        frmExercicios* p = abre(1, 5);
        if (!p || !vaiParaQuestao(p, 2)) {
            ADD_FAILURE() << "no matching question";
            return nullptr;
        }
        origens = elementos(p->objetos.OrdenacaoOrigem);
        destinos = elementos(p->objetos.OrdenacaoDestino);
        EXPECT_EQ(origens.size(), 3);
        EXPECT_EQ(destinos.size(), 3);
        return origens.size() == 3 && destinos.size() == 3 ? p : nullptr;
    }
    // Moves on to the screen of that question.
    bool vaiParaQuestao(frmExercicios* p, int questao)
    {
        for (int i = 0; i < 6 && app->bd.rsQuestoes->intValue("CodQuestao") != questao; ++i)
            p->AvancaPagina_Click();
        return app->bd.rsQuestoes->intValue("CodQuestao") == questao;
    }
    // The screen's free-answer box (the last, if several).
    static ConteudoResposta* caixaLivre(frmExercicios* p)
    {
        ConteudoResposta* livre = nullptr;
        for (ConteudoResposta* c : elementos(p->objetos.ConteudoResposta))
            if (c->Livre())
                livre = c;
        return livre;
    }
};

// A choice of an ordinary section: lesson 1's, and lesson 2's word choice.
struct EscolhaOrdinaria {
    int licao;
    int questao;
    const char* certa;
};

class EscolhaOrdinariaTest : public EscolhaSessaoTest, public ::testing::WithParamInterface<EscolhaOrdinaria> {};

TEST_P(EscolhaOrdinariaTest, AnOptionClickedInAnOrdinarySectionIsCorrectedAtOnce)
{
    const EscolhaOrdinaria e = GetParam();
    frmExercicios* p = abre(e.licao, 1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(vaiParaQuestao(p, e.questao));
    MultiplaEscolha* certa = opcao(p, QString::fromLatin1(e.certa));
    ASSERT_TRUE(certa);

    clicaOpcao(certa);
    ASSERT_TRUE(waitUntil([&] { return certa->Corrigido(); }, 3000)) << "the click alone corrects the choice";
    const QList<QVariantMap> linhas = respostas(e.licao, 1, e.questao);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    // The exercise is marked corrected with the same true as every other yes/no column.
    const auto corrigido = [&] {
        const QList<QVariantMap> ex = linhasAluno(
            "SELECT Corrigido FROM Exercicios WHERE CodLicao = ? AND CodSecao = 1 AND CodQuestao = ?", {e.licao, e.questao});
        return ex.size() == 1 ? ex[0]["Corrigido"].toInt() : 0;
    };
    ASSERT_TRUE(waitUntil([&] { return corrigido() != 0; }, 3000));
    EXPECT_EQ(corrigido(), -1);
    EXPECT_FALSE(p->toolbarButtonEnabled(3)) << "nothing is left to check";
    EXPECT_TRUE(p->toolbarButtonEnabled(13)) << "the menu is back once the choice is done";
    EXPECT_TRUE(p->toolbarButtonEnabled(4)) << "and the way on";
    EXPECT_FALSE(p->estadoCorrecao.blnCorrigindo());
}

INSTANTIATE_TEST_SUITE_P(Amostra, EscolhaOrdinariaTest,
                         ::testing::Values(EscolhaOrdinaria{1, 2, "I'm fine, thanks."},
                                           EscolhaOrdinaria{2, 1, "grandmother"}));

// A book whose ordinary section holds an "MC" choice (lesson 2's word choice made one): nothing
// corrects such a choice there, and neither its click nor the check button leaves the student with
// the toolbar off and the busy pointer.
class EscolhaSemCorrecaoTest : public EscolhaSessaoTest {
protected:
    static void SetUpTestSuite()
    {
        EscolhaSessaoTest::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            for (const char* tabela : {"Questoes SET TipoQuestao", "Blocos SET TipoBloco"})
                livro.Execute(QStringLiteral("UPDATE %1 = 'MC' WHERE CodLicao = 2 AND CodSecao = 1 AND CodQuestao = 1")
                                  .arg(QLatin1String(tabela)));
        });
    }
};

TEST_F(EscolhaSemCorrecaoTest, CheckingAChoiceThatNothingCorrectsGivesTheToolbarBack)
{
    frmExercicios* p = abre(2, 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, "MC");
    MultiplaEscolha* escolhida = opcao(p, "grandmother");
    ASSERT_TRUE(escolhida);
    clicaOpcao(escolhida);
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 3000));

    // However the check button came on (the pending-answer rule enables it for such a choice), it
    // gives the toolbar back.
    p->setToolbarButtonEnabled(3, true);
    p->AtualizaBarraExercicios();
    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] { return p->toolbarButtonEnabled(13); }, 3000)) << "the menu is back";
    EXPECT_TRUE(p->toolbarButtonEnabled(4)) << "and the way on";
    EXPECT_FALSE(p->toolbarButtonEnabled(3)) << "nothing here can be checked";
    EXPECT_FALSE(p->testAttribute(Qt::WA_SetCursor) && p->cursor().shape() == Qt::WaitCursor) << "no busy pointer";
    EXPECT_FALSE(escolhida->Corrigido());
    EXPECT_TRUE(respostas(2, 1, 1).isEmpty()) << "nothing is recorded for a choice left uncorrected";
}

TEST_F(EscolhaSessaoTest, AnOptionClickedInATimedTestIsStoredAndASecondClickTakesItBack)
{
    frmExercicios* p = abre(1, 4, 2); // no clock for this test
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    ASSERT_TRUE(vaiParaQuestao(p, 2));
    MultiplaEscolha* escolhida = opcao(p, "I'm fine.");
    ASSERT_TRUE(escolhida);

    clicaOpcao(escolhida);
    ASSERT_TRUE(waitUntil([&] { return respostas(1, 4, 2).size() == 1; }, 3000));
    EXPECT_EQ(respostas(1, 4, 2)[0]["CertoErrado"].toInt(), 0) << "a test shows no mark before it is checked";
    EXPECT_FALSE(escolhida->Corrigido());
    EXPECT_TRUE(p->toolbarButtonEnabled(2)) << "an option is chosen: the eraser";

    clicaOpcao(escolhida);
    ASSERT_TRUE(waitUntil([&] { return respostas(1, 4, 2).isEmpty(); }, 3000)) << "the choice taken back";
    EXPECT_NE(escolhida->BackColor(), 0xFF0000u);
    EXPECT_FALSE(p->toolbarButtonEnabled(2)) << "no option chosen";
}

// The matching question: a source chosen, then a box; every box filled enables the check; a
// source pressed again goes back out of its box.
TEST_F(EscolhaSessaoTest, SourcesGoIntoTargetBoxesAndBack)
{
    QList<OrdenacaoOrigem*> origens;
    QList<OrdenacaoDestino*> destinos;
    frmExercicios* p = abreAssociacao(origens, destinos);
    ASSERT_TRUE(p);

    for (int i = 0; i < 3; ++i) {
        clica(origens[i]->itemLabel());
        clica(destinos[i]->answerBox());
        EXPECT_EQ(destinos[i]->RightAnsw(), origens[i]->Tag().toInt()) << "box " << i + 1;
        EXPECT_EQ(p->toolbarButtonEnabled(3), i == 2) << "the check waits for every box, box " << i + 1;
    }
    EXPECT_TRUE(p->toolbarButtonEnabled(2));

    // The first source pressed again: out of its box, and the check waits again.
    clica(origens[0]->itemLabel());
    EXPECT_EQ(destinos[0]->RightAnsw(), 0);
    EXPECT_EQ(destinos[1]->RightAnsw(), origens[1]->Tag().toInt());
    EXPECT_FALSE(p->toolbarButtonEnabled(3));
    // Into the third box: the source the box held goes back, the first box stays empty.
    clica(destinos[2]->answerBox());
    EXPECT_EQ(destinos[2]->RightAnsw(), origens[0]->Tag().toInt());
    EXPECT_FALSE(p->toolbarButtonEnabled(3));
}

// Pairs made one after another all look alike: choosing the next source leaves the boxes already
// filled in their plain look, not in the pale cyan of a chosen item, and the pointer passing over
// them changes nothing.
TEST_F(EscolhaSessaoTest, FilledTargetBoxesKeepThePlainLook)
{
    QList<OrdenacaoOrigem*> origens;
    QList<OrdenacaoDestino*> destinos;
    frmExercicios* p = abreAssociacao(origens, destinos);
    ASSERT_TRUE(p);
    const quint32 fundo = destinos[2]->BackColor();
    ASSERT_NE(fundo, 0xFFFFC0u);

    for (int i = 0; i < 3; ++i) {
        clica(origens[i]->itemLabel());
        clica(destinos[i]->answerBox());
        ASSERT_EQ(destinos[i]->RightAnsw(), origens[i]->Tag().toInt()) << "box " << i + 1;
    }
    QTest::mouseMove(destinos[2]);
    QTest::mouseMove(p);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(destinos[i]->BackColor(), fundo) << "box " << i + 1;
        EXPECT_EQ(destinos[i]->controlBackColor(), fundo) << "box " << i + 1;
    }
}

// A free box stores what the student types a moment after the typing, without the box being
// left: a way out of the screen that skips the leaving finds the answer shown.
TEST_F(EscolhaSessaoTest, AFreeBoxStoresItsTextAsItIsTyped)
{
    frmExercicios* p = abre(2, 5);
    ASSERT_TRUE(p);
    ASSERT_TRUE(vaiParaQuestao(p, 2));
    ConteudoResposta* livre = caixaLivre(p);
    ASSERT_TRUE(livre);
    const auto texto = [&] {
        const QList<QVariantMap> linhas = respostas(2, 5, 2);
        for (const QVariantMap& l : linhas)
            if (l["CodExercicio"].toInt() == livre->CodExercicio())
                return l["ConteudoResposta1"].toString();
        return QString();
    };

    digita(livre, "We are four");
    ASSERT_TRUE(waitUntil([&] { return texto() == "We are four"; }, 3000)) << texto().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), livre->lacuna()) << "the box was not left";
    QTest::keyClicks(livre->lacuna(), ".");
    EXPECT_TRUE(waitUntil([&] { return texto() == "We are four."; }, 3000)) << texto().toStdString();
}

// A typed exercise: the boxes of other answers close while one is typed into, and open again
// when it is emptied.
TEST_F(EscolhaSessaoTest, TypingIntoABoxClosesTheOtherAnswersUntilItIsEmptied)
{
    frmExercicios* p = abre(2, 5);
    ASSERT_TRUE(p);
    ASSERT_TRUE(vaiParaQuestao(p, 2));
    ConteudoResposta* ordinaria = nullptr;
    ConteudoResposta* livre = nullptr;
    for (ConteudoResposta* c : elementos(p->objetos.ConteudoResposta))
        (c->Livre() ? livre : ordinaria) = c;
    ASSERT_TRUE(ordinaria && livre);

    digita(ordinaria, "g");
    // The box handles its keys as they come in, after the test's own events.
    EXPECT_TRUE(waitUntil([&] { return livre->Locked(); }, 3000)) << "the other answer's box closed";
    EXPECT_TRUE(p->toolbarButtonEnabled(3));
    QTest::keyClick(ordinaria->lacuna(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return ordinaria->Text().isEmpty(); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return !livre->Locked(); }, 3000)) << "open again";
}

// Buttons 21 and 22 type the inverted marks into the box that has the focus.
TEST_F(EscolhaSessaoTest, TheInvertedMarksGoIntoTheFocusedBox)
{
    frmExercicios* p = abre(2, 5);
    ASSERT_TRUE(p);
    ASSERT_TRUE(vaiParaQuestao(p, 2));
    ConteudoResposta* livre = caixaLivre(p);
    ASSERT_TRUE(livre);
    digita(livre, "Hola");
    ASSERT_TRUE(waitUntil([&] { return livre->Text() == "Hola"; }, 3000));
    p->ButtonBarraExercicios_Click(22);
    p->ButtonBarraExercicios_Click(21);
    EXPECT_TRUE(waitUntil([&] { return livre->Text().endsWith(QStringLiteral("¡¿")); }, 3000))
        << livre->Text().toStdString();
}

// The matching question checked, then the program started again and the section opened: every
// box and every source comes back with the look it had right after the check.
TEST_F(EscolhaSessaoTest, AMatchingQuestionComesBackWithTheLookOfItsCorrection)
{
    QList<OrdenacaoOrigem*> origens;
    QList<OrdenacaoDestino*> destinos;
    frmExercicios* p = abreAssociacao(origens, destinos);
    ASSERT_TRUE(p);
    // Each source into the box of its row: the last pair right, the other two wrong.
    for (int i = 0; i < 3; ++i) {
        clica(origens[i]->itemLabel());
        clica(destinos[i]->answerBox());
    }
    ASSERT_TRUE(p->toolbarButtonEnabled(3));
    botaoBarra(3);
    const auto corrigidos = [&] {
        for (OrdenacaoDestino* d : destinos)
            if (!d->Corrigido())
                return false;
        return true;
    };
    ASSERT_TRUE(waitUntil(corrigidos, 5000)) << caixasMostradas().join(" | ").toStdString();
    const auto aparencia = [&] {
        QStringList cores;
        for (OrdenacaoDestino* d : destinos)
            cores << QStringLiteral("box %1: %2 on %3, surface %4, answer %5, student %6")
                         .arg(d->Index())
                         .arg(d->itemForeColor(), 0, 16)
                         .arg(d->itemBackColor(), 0, 16)
                         .arg(d->controlBackColor(), 0, 16)
                         .arg(d->answerColor(), 0, 16)
                         .arg(d->wrongAnswerColor(), 0, 16);
        for (OrdenacaoOrigem* o : origens)
            cores << QStringLiteral("source %1: %2 on %3, surface %4")
                         .arg(o->Index())
                         .arg(o->itemForeColor(), 0, 16)
                         .arg(o->itemBackColor(), 0, 16)
                         .arg(o->controlBackColor(), 0, 16);
        return cores.join(u'\n').toStdString();
    };
    const std::string corrigida = aparencia();

    reinicia();
    respondeCaixa(2); // no return to the last screen
    ASSERT_TRUE(entra(QStringLiteral("ANA"), QString())); // the box offers the last class
    escolheLicao(1);
    escolheGrupo("Exercises");
    p = escolheSecao(5);
    ASSERT_TRUE(p && vaiParaQuestao(p, 2));
    origens = elementos(p->objetos.OrdenacaoOrigem);
    destinos = elementos(p->objetos.OrdenacaoDestino);
    ASSERT_EQ(destinos.size(), 3);
    ASSERT_EQ(origens.size(), 3);
    EXPECT_EQ(aparencia(), corrigida);
}

// Lesson 1, Exercises, Section 5, screen 2: pair all three, Check; double click a target, Yes: the
// block is erased; then Hello into "...when you meet" and the other two pairs: each pair clicked
// after the retry is placed, the check takes them and the student's file holds the new pairs.
TEST_F(EscolhaSessaoTest, EveryPairClickedAfterARetryOfAMatchingBlockIsPlaced)
{
    QList<OrdenacaoOrigem*> origens;
    QList<OrdenacaoDestino*> destinos;
    frmExercicios* p = abreAssociacao(origens, destinos);
    ASSERT_TRUE(p);
    const auto todos = [&](bool corrigido) {
        for (OrdenacaoDestino* d : destinos)
            if (d->Corrigido() != corrigido || (!corrigido && d->RightAnsw() != 0))
                return false;
        return true;
    };
    for (int i = 0; i < 3; ++i) {
        clica(origens[i]->itemLabel());
        clica(destinos[i]->answerBox());
    }
    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] { return todos(true); }, 5000)) << caixasMostradas().join(" | ").toStdString();

    respondeCaixa(1);
    clicaDuplo(destinos[1]->answerBox());
    ASSERT_TRUE(waitUntil([&] { return todos(false); }, 5000)) << "the block was not erased";
    ASSERT_TRUE(respostas(1, 5, 2).isEmpty());

    // Each source into the target that means it.
    const auto alvo = [&](const QString& texto) -> OrdenacaoDestino* {
        for (OrdenacaoDestino* d : destinos)
            if (d->Texto().contains(texto))
                return d;
        ADD_FAILURE() << "no target " << texto.toStdString();
        return nullptr;
    };
    const QList<std::pair<const char*, const char*>> pares = {
        {"Hello", "when you meet"}, {"Goodbye", "when you leave"}, {"Thank you", "for a present"}};
    for (const auto& [fonte, significado] : pares) {
        OrdenacaoOrigem* origem = nullptr;
        for (OrdenacaoOrigem* o : origens)
            if (o->Texto() == QLatin1String(fonte))
                origem = o;
        OrdenacaoDestino* d = alvo(QLatin1String(significado));
        ASSERT_TRUE(origem && d) << fonte;
        clica(origem->itemLabel());
        clica(d->answerBox());
        EXPECT_EQ(d->RightAnsw(), origem->Tag().toInt()) << fonte << " was not placed";
    }
    ASSERT_TRUE(p->toolbarButtonEnabled(3));
    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] { return todos(true); }, 5000)) << caixasMostradas().join(" | ").toStdString();
    const QList<QVariantMap> linhas = respostas(1, 5, 2);
    ASSERT_EQ(linhas.size(), 3);
    for (const QVariantMap& l : linhas)
        EXPECT_NE(l["CertoErrado"].toInt(), 0) << "exercise " << l["CodExercicio"].toInt();
}

// After a letter the erase and check buttons follow the letters still to correct.
TEST_F(EscolhaSessaoTest, EraseAndCheckFollowTheLettersLeftToCorrect)
{
    frmExercicios* p = abre(1, 1);
    ASSERT_TRUE(p);
    TrueFalse* anna = p->objetos.TrueFalse[1];
    TrueFalse* tom = p->objetos.TrueFalse[2];
    ASSERT_TRUE(anna && tom);
    digita(anna, "t");
    ASSERT_TRUE(anna->Corrigido());
    EXPECT_FALSE(p->toolbarButtonEnabled(2));
    EXPECT_FALSE(p->toolbarButtonEnabled(3));
    // A letter not corrected yet (put there without the student's typing).
    tom->setDefault(QStringLiteral("F"));
    p->HabilitaApagaVerifica();
    EXPECT_TRUE(p->toolbarButtonEnabled(2));
    EXPECT_TRUE(p->toolbarButtonEnabled(3));
}

// Lesson 2's word choice: "aunt" clicked first is wrong; the student then clicks the right word.
// The wrong option keeps its red struck-through look through that click and shows the same look
// when the section is opened again.
TEST_F(EscolhaSessaoTest, AWrongOptionLooksTheSameWhileTheStudentGoesOnAndWhenTheSectionIsOpenedAgain)
{
    frmExercicios* p = abre(2, 1);
    ASSERT_TRUE(p);
    MultiplaEscolha* errada = opcao(p, "aunt");
    MultiplaEscolha* certa = opcao(p, "grandmother");
    ASSERT_TRUE(errada && certa);
    struct Aparencia {
        quint32 cor;
        bool riscada;
        bool operator==(const Aparencia&) const = default;
    };
    auto aparencia = [](MultiplaEscolha* o) { return Aparencia{o->ForeColor(), o->line(0)->font().strikeOut()}; };

    clicaOpcao(errada);
    ASSERT_TRUE(waitUntil([&] { return errada->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    const Aparencia logoApos = aparencia(errada);
    EXPECT_EQ(logoApos.cor, 0x0000FFu) << "red";
    EXPECT_TRUE(logoApos.riscada);

    clicaOpcao(certa);
    ASSERT_TRUE(waitUntil([&] { return certa->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    const Aparencia aoVivo = aparencia(errada);
    EXPECT_EQ(aoVivo.cor, logoApos.cor) << std::hex << aoVivo.cor;
    EXPECT_TRUE(aoVivo.riscada);

    botaoBarra(13); // the menu, then the section again: its answers put back
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    escolheLicao(2);
    escolheGrupo("Exercises");
    p = escolheSecao(1);
    ASSERT_TRUE(p);
    errada = opcao(p, "aunt");
    ASSERT_TRUE(errada);
    ASSERT_TRUE(waitUntil([&] { return errada->Corrigido(); }, 3000));
    const Aparencia reaberta = aparencia(errada);
    EXPECT_EQ(reaberta.cor, aoVivo.cor) << std::hex << reaberta.cor;
    EXPECT_EQ(reaberta.riscada, aoVivo.riscada);
}

} // namespace
} // namespace pel::test
