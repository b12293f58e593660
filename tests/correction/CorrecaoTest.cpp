// The correction object on real item controls and real lesson and student databases: which
// answer a check picks, and the true/false, ordering and multiple-choice correctors.
#include "correction/CorrecaoFixture.h"

#include "base/Error.h"
#include "items/ConteudoResposta.h"
#include "items/OrdenacaoSimples.h"

using namespace pel;
using namespace pel::test;

namespace {

// The player's routines these tests follow, on top of the shared fake.
class FakePlayer : public CorrecaoPlayer {
public:
    // Both logs are compared as whole lists in several tests, so the order of the player's calls
    // counts, and a routine newly logged here can break expectations that never mention it.
    QStringList played, calls;
    // Keeps the last state set for each button number. Reading a button that was never set gives
    // false, the same as one that was disabled.
    QMap<int, bool> toolbar;
    QList<int> disableClicks;
    bool temExToCheck = true;

    void TocaAudio(const QString& path) override { played << path; }
    void setToolbarButtonEnabled(int b, bool on) override { toolbar[b] = on; }
    bool TemExToCheck() override { return temExToCheck; }
    void ExibeMsgCorrecao() override { calls << "ExibeMsgCorrecao"; }
    void SetFocusObj() override { calls << "SetFocusObj"; }
    void CarregaVetAudResp() override { calls << "CarregaVetAudResp"; }
    void Organize_Click() override { calls << "Organize_Click"; }
    // The log line holds name, element index and R, in that order: "ColocaIconeDeSom TrueFalse 1
    // 1" is element 1 with R equal to 1. The other arguments are dropped.
    void ColocaIconeDeSom(bool, qint16, qint16, const QString&, qint16, qint16, qint16, qint16 R, int i,
                          const QString& nome, bool) override
    {
        calls << QStringLiteral("ColocaIconeDeSom %1 %2 %3").arg(nome).arg(i).arg(R);
    }
    // The copy of the right option: the options closed through DisableType, the boxes (message
    // box type) asked for.
    QList<int> disableTypes;
    QList<int> tiposCaixa;
    void DisableType(const QString&, int, int SelOption) override { disableTypes << SelOption; }
    void MostraMensagem(const QString&, int tipoCaixa, int, int, bool) override { tiposCaixa << tipoCaixa; }
    // The player's DisableClick: the neutral mark and "C" on the answer's right option.
    MultiplaEscolha* certa = nullptr;
    // Logs the index, then changes the option in certa, not the one at index. certa stays null
    // until ChoiceFixture::screen sets it, so in other fixtures the call is only logged.
    void DisableClick(int index) override
    {
        disableClicks << index;
        if (certa) {
            certa->CheckNull();
            certa->setTag("C");
        }
    }
};

// The shared recorder, with the written-answer corrector replaced by a log.
class TestCorrecao : public RecordingCorrecao {
public:
    using RecordingCorrecao::RecordingCorrecao;
    QStringList seams;

    // With this override a typed answer is neither judged nor written, so a test sees only that
    // the dispatcher chose the written corrector.
    void CorrigeEscrita() override { seams << "CorrigeEscrita"; }
};

// Adds to the shared databases the rows and control arrays these tests need. Call section() first,
// since it sets the tipoSecao the row helpers insert, and open() once the section and question
// rows exist, because it moves to the first of each.
class CorrecaoFixture : public CorrecaoFixtureBase<FakePlayer, TestCorrecao> {
protected:
    // The base goes first because it creates the databases and points player.arrays at
    // host.arrays. That is a pointer to the same map, so arrays registered afterwards are still
    // found by controlArray.
    void SetUp() override
    {
        CorrecaoFixtureBase::SetUp();
        host.arrays["OrdenacaoSimples"] = &os;
        host.arrays["ConteudoResposta"] = &cr;
        tmp.write("c/SISTEMA/Check.mp3", "ID3");
        app.geral.PathSomSistema = QStringLiteral("C:\\SISTEMA\\");
    }

    // Writes the exercise to both databases: the lesson row holds the points and the example flag,
    // while the student row is the one a finished question marks as Corrigido.
    void exercise(int e, double maxPontos = 0, bool exemplo = false)
    {
        lesson("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
               "MaxPontosExercicio, IndicaExemplo) VALUES (1, 1, ?, 1, 1, ?, ?, ?)",
               {tipoSecao, e, maxPontos, exemplo});
        app.bd.dbAluno->Execute("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                "CodExercicio) VALUES (1, 1, ?, 1, 1, ?)",
                                {tipoSecao, e});
    }
    // The screen link of a multiple-choice option element.
    void optionLink(int e, int r, int o, int index)
    {
        // The link is always to screen 1, the screen open() makes current through intTelaAtual.
        lesson("INSERT INTO OpcoesPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
               "CodExercicio, CodResposta, CodOpcao, CodTela, NomeObjeto, IndiceObjeto) "
               "VALUES (1, 1, ?, 1, 1, ?, ?, ?, 1, 'MultiplaEscolha', ?)",
               {tipoSecao, e, r, o, index});
    }
    // Reads one column of the student's answer row, or a null QVariant if there is no row, which
    // then reads as an empty string or false. The column name is put into the SQL text because a
    // bound parameter can only stand for a value.
    QVariant studentAnswer(int e, int r, const char* field)
    {
        auto rs = app.bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT %1 FROM Respostas WHERE CodExercicio = ? AND CodResposta = ?").arg(field), {e, r});
        return rs->RecordCount() ? rs->value(field) : QVariant();
    }

    ControlArray<OrdenacaoSimples> os{QStringLiteral("OrdenacaoSimples"), &host};
    ControlArray<ConteudoResposta> cr{QStringLiteral("ConteudoResposta"), &host};
};

// ---- The dispatcher ----

TEST_F(CorrecaoFixture, TypedBoxIsCheckedBeforeAChoiceAndBlankOrSkippedItemsArePassedOver)
{
    section("EX");
    open();
    ConteudoResposta* blank = cr.Load(1);
    key(blank, 1, 1, "EL");
    ConteudoResposta* typed = cr.Load(2);
    key(typed, 1, 2, "EL");
    typed->setText("house");
    TrueFalse* unanswered = loadTrueFalse(1);
    key(unanswered, 2, 1, "TF");
    MultiplaEscolha* chosen = loadOption(1, 3, 1);
    key(chosen, 3, 1, "MS");
    // This back colour is what makes an option count as chosen; choose() in ChoiceFixture does the
    // same.
    chosen->setBackColor(0xFF0000);

    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.seams, QStringList{"CorrigeEscrita"});
    EXPECT_EQ(player.st.objControleAtual, &cr);
    // Box 1 is empty and passed over, so the check stops on box 2 although an option is chosen as
    // well.
    EXPECT_EQ(player.st.intIndiceObjeto, 2);
    // Something remains to check: the writing-mode button follows the box's state.
    EXPECT_TRUE(player.toolbar.value(17));
    EXPECT_EQ(player.calls, (QStringList{"ExibeMsgCorrecao", "SetFocusObj"}));
}

TEST_F(CorrecaoFixture, ModeWithoutCorrectorCorrectsNothingButStillShowsMessageAndFocus)
{
    section("EX");
    open();
    TrueFalse* item = loadTrueFalse(1);
    key(item, 1, 1, "MC");
    item->setDefault("T");
    // A leftover count from an earlier check: it must come back as 0 even though no corrector
    // runs.
    player.st.intItensCorretos = 5;

    correcao.CorrigeRespostas();
    EXPECT_FALSE(item->Corrigido());
    EXPECT_TRUE(correcao.writes.isEmpty());
    EXPECT_EQ(player.st.intItensCorretos, 0);
    EXPECT_EQ(player.calls, (QStringList{"ExibeMsgCorrecao", "SetFocusObj"}));
}

TEST_F(CorrecaoFixture, PublicVariablesAreReachedByName)
{
    setMember(&correcao, "intNumChances", 2);
    EXPECT_EQ(correcao.intNumChances, 2);
    EXPECT_FALSE(getMember(&correcao, "PassouErro").toBool());
    // The position counts from zero, so adding, removing or moving a member ahead of
    // CorrigeRespostas breaks this expectation.
    EXPECT_EQ(memberOrder(correcao.metaObject()).value(11).name, "CorrigeRespostas");
}

// ---- True or false ----

struct TrueFalseCase {
    // The student's answer, set on the item before the check.
    const char* typed;
    bool right;
    // The verdict and the option text handed to the recorder. A wrong answer carries the right
    // option's text, so typing F gives "Wrong:V".
    const char* recorded;
    // The branch expected in QuestaoDesvio. X matches an option with a null Caminho and gives 0; F
    // matches nothing and still gets 7, the branch of the right option V.
    qint16 desvio;
};
class TrueFalseJudging : public CorrecaoFixture, public ::testing::WithParamInterface<TrueFalseCase> {};

// The answer's rows: "V" right (branch 7), "X" not right (no branch); "F" matches none.
INSTANTIATE_TEST_SUITE_P(Choices, TrueFalseJudging,
                         ::testing::Values(TrueFalseCase{"V", true, "Right:V", 7},
                                           TrueFalseCase{"X", true, "Right:X", 0},
                                           TrueFalseCase{"F", false, "Wrong:V", 7}));

// Matching the text of an option is enough to be judged right: X passes although its row is marked
// not right. The score starts at 1, so a right answer worth 2.5 gives 3.5 and a wrong one leaves
// 1.
TEST_P(TrueFalseJudging, AgainstEveryOptionAndScoredWithTheAnswersPoints)
{
    const TrueFalseCase& c = GetParam();
    section("EX");
    exercise(1);
    answer(1, 1, 2.5);
    option(1, 1, 1, "V", true, 7);
    option(1, 1, 2, "X", false);
    open();
    TrueFalse* item = loadTrueFalse(1, "V,F");
    key(item, 1, 1, "TF");
    item->setDefault(c.typed);
    player.st.sngPontosCorretos = 1;

    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.writes, QStringList{c.recorded});
    EXPECT_EQ(player.st.QuestaoDesvio, c.desvio);
    EXPECT_TRUE(item->Corrigido());
    // In these tests 0 is the result of a right answer and 2 that of a wrong one.
    EXPECT_EQ(item->ResultadoCorrecao(), c.right ? 0 : 2);
    EXPECT_FLOAT_EQ(player.st.PontosResposta, c.right ? 2.5f : 0.f);
    EXPECT_FLOAT_EQ(player.st.sngPontosCorretos, c.right ? 3.5f : 1.f);
    EXPECT_EQ(player.percents, QList<float>{c.right ? 100.f : 0.f});
    // Only Check.mp3 is in the sound folder: a wrong answer plays nothing.
    EXPECT_EQ(player.played.size(), c.right ? 1 : 0);
    EXPECT_EQ(player.toolbar.value(9), true);
    EXPECT_EQ(player.toolbar.value(3), false);
    EXPECT_TRUE(player.calls.contains("ColocaIconeDeSom TrueFalse 1 1"));
    EXPECT_EQ(player.st.objControleAtual, &tf);
}

TEST_F(CorrecaoFixture, WrongTrueFalseWithoutARightOptionIsStillClosed)
{
    section("EX");
    exercise(1);
    answer(1, 1, 1);
    option(1, 1, 1, "V", false);
    open();
    TrueFalse* item = loadTrueFalse(1, "V,F");
    key(item, 1, 1, "TF");
    item->setDefault("F");
    correcao.CorrigeRespostas();
    // There is no right option to take the text from, so the part after the colon is empty and no
    // branch is set.
    EXPECT_EQ(correcao.writes, QStringList{"Wrong:"});
    EXPECT_EQ(player.st.QuestaoDesvio, 0);
    EXPECT_TRUE(item->Corrigido());
}

TEST_F(CorrecaoFixture, BranchingSectionAddsTheQuestionToThePathOnce)
{
    section("IP");
    exercise(1);
    answer(1, 1, 1);
    option(1, 1, 1, "V", true);
    open();
    // Two items of question 1 are set up and the check runs twice, yet 1 is appended to this path
    // a single time, giving {0, 3, 1}.
    player.st.vetQuestoesIP = {0, 3};
    for (int i : {1, 2}) {
        TrueFalse* item = loadTrueFalse(i, "V,F");
        key(item, 1, 1, "TF");
        item->setDefault("V");
    }
    correcao.CorrigeRespostas();
    correcao.CorrigeRespostas();
    EXPECT_EQ(player.st.vetQuestoesIP, (QList<qint16>{0, 3, 1}));
}

// ---- Ordering ----

class OrderingFixture : public CorrecaoFixture {
protected:
    // Four items, each its own answer whose right option is its number; the student's numbers.
    void screen(const QList<int>& typed, bool exemplo = false)
    {
        section("EX");
        exercise(1, 0, exemplo);
        for (int r = 1; r <= 4; ++r) {
            answer(1, r, 2);
            // Answer 3 stores its number as "03", so the typed 3 differs as text while the key
            // still reads as the number 3.
            option(1, r, 1, r == 3 ? "03" : QString::number(r), true);
        }
        open();
        for (int i = 1; i <= 4; ++i) {
            OrdenacaoSimples* item = os.Load(i);
            item->setAuthorMode(false);
            key(item, 1, i, "OR");
            // The list counts from 0 and the elements from 1, so item 1 takes typed[0]. A typed 0
            // stands for an item without a number.
            item->setAnswer(typed[i - 1]);
            item->show();
        }
    }
};

TEST_F(OrderingFixture, AllItemsAreCorrectedInOneCheckAndThePercentageGrowsWithTheRightOnes)
{
    // Item 3's key is stored as "03": the typed 3 does not match it.
    screen({1, 2, 3, 4});
    correcao.CorrigeRespostas();
    // Each right item adds a quarter: 25, 50, then 75. Item 3 is wrong and shows no percent, so
    // four items leave three entries, and the three right ones at 2 points each make 6.
    EXPECT_EQ(player.percents, (QList<float>{25, 50, 75}));
    EXPECT_FLOAT_EQ(player.st.sngPontosCorretos, 6);
    EXPECT_EQ(correcao.writes, (QStringList{"Right:1", "Right:2", "Wrong:03", "Right:4"}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(os[i]->Corrigido()) << i;
        EXPECT_EQ(os[i]->ResultadoCorrecao(), i == 3 ? 2 : 0) << i;
    }
    EXPECT_EQ(os[3]->RightAnsw(), 3);
    EXPECT_FALSE(player.st.Corrigindo);
    EXPECT_TRUE(player.calls.contains("Organize_Click"));
}

TEST_F(OrderingFixture, AnItemWithoutNumberStopsTheCheckAltogether)
{
    // Item 2 has no number. Item 1 is right and comes before it but stays uncorrected too, so the
    // gap is found before anything is judged. Even the message and the focus call are left out,
    // unlike with a mode that has no corrector.
    screen({1, 0, 3, 4});
    correcao.CorrigeRespostas();
    EXPECT_TRUE(correcao.writes.isEmpty());
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_FALSE(os[1]->Corrigido());
}

TEST_F(OrderingFixture, ExampleExerciseIsNeitherMarkedNorRecorded)
{
    // No number is in its place, so an ordinary exercise would be marked wrong on all four items.
    screen({4, 3, 2, 1}, true);
    correcao.CorrigeRespostas();
    EXPECT_TRUE(correcao.writes.isEmpty());
    EXPECT_TRUE(player.percents.isEmpty());
    EXPECT_FALSE(os[1]->Label3V());
}

// ---- Multiple choice ----

class ChoiceFixture : public CorrecaoFixture {
protected:
    // One answer with n options on screen 1 (option o at element o, or numbered from `primeiro` on
    // as on a question's later screen); option `right` is right.
    void screen(const QString& tipo, int n, int right, double maxPontos = 4, int primeiro = 1)
    {
        section(tipo);
        // The exercise is worth 9 and the answer 4 by default, so a score shows which of the two
        // was used.
        exercise(1, 9);
        answer(1, 1, maxPontos);
        for (int o = 1; o <= n; ++o) {
            // Option 2 alone carries a branch, 12; the others store null.
            option(1, 1, o, QStringLiteral("Option %1").arg(o), o == right, o == 2 ? QVariant(12) : QVariant());
            optionLink(1, 1, o, primeiro - 1 + o);
        }
        open();
        for (int o = 1; o <= n; ++o) {
            // Maps option o to its element: with primeiro 2, option 3 sits at element 4. The link
            // row and certa use the same sum, so the three must change together.
            MultiplaEscolha* item = loadOption(primeiro - 1 + o, 1, 1);
            key(item, 1, 1, "MS");
            // Mode 1 leaves an option open to be chosen; a closed one reads 0.
            item->setModoOperacao(1);
        }
        // This is the number of options, not the highest element index; the two differ when
        // primeiro is above 1.
        player.st.intQtdMultiplaEscolha = n;
        player.certa = me[primeiro - 1 + right];
    }
    // Takes an element index, not an option number: after screen() with primeiro 2, choose(2)
    // picks option 1. Each call is one whole check, so repeated calls are successive tries.
    void choose(int o)
    {
        me[o]->setBackColor(0xFF0000);
        correcao.CorrigeRespostas();
    }
};

class ChoiceScoring : public ChoiceFixture, public ::testing::WithParamInterface<bool> {};
// Runs the test once with points mode off and once with it on.
INSTANTIATE_TEST_SUITE_P(PointsAndCount, ChoiceScoring, ::testing::Bool());

TEST_P(ChoiceScoring, PointsFallWithTheTryAndTheQuestionClosesOnTheRightOption)
{
    {
        const bool pontos = GetParam();
        // A right choice on the third try earns 30 percent: 0.3 * 4 = 1.2 points in points mode,
        // or 0.3 of an item when counting.
        const float esperado = pontos ? 0.3f * 4 : 0.3f;
        screen("EX", 4, 3);
        player.st.blnModoPontos = pontos;
        choose(1);
        EXPECT_EQ(correcao.intNumChances, 1);
        // Four options allow three tries, and intNumChances counts those already used. Both go
        // back to 0 once the question closes.
        EXPECT_EQ(correcao.intTotChances, 3);
        EXPECT_EQ(me[1]->ResultadoCorrecao(), 2);
        EXPECT_EQ(me[2]->ModoOperacao(), 1); // open for the next try
        choose(2);
        choose(3);
        EXPECT_EQ(player.percents, (QList<float>{0, 0, 30}));
        EXPECT_FLOAT_EQ(player.st.PontosResposta, esperado);
        EXPECT_FLOAT_EQ(player.st.sngPontosCorretos, esperado);
        // The wrong tries are also recorded with the right option's text, not with the text of the
        // option chosen.
        EXPECT_EQ(correcao.writes, (QStringList{"Wrong:Option 3", "Wrong:Option 3", "Right:Option 3"}));
        EXPECT_EQ(correcao.intNumChances, 0);
        EXPECT_EQ(correcao.intTotChances, 0);
        for (int o = 1; o <= 4; ++o) {
            EXPECT_EQ(me[o]->Tag(), "C") << o;
            EXPECT_TRUE(me[o]->Corrigido()) << o;
            EXPECT_EQ(me[o]->ModoOperacao(), 0) << o;
        }
        // Holds the last wrong choice, Option 2, and not the right Option 3 picked after it.
        EXPECT_EQ(studentAnswer(1, 1, "ConteudoResposta2").toString(), "Option 2");
        auto ex = app.bd.dbAluno->OpenDynaset("SELECT Corrigido FROM Exercicios WHERE CodExercicio = 1");
        EXPECT_TRUE(ex->boolValue("Corrigido"));
        EXPECT_FALSE(player.st.blnCorrigindo());
        EXPECT_FALSE(player.st.blnCorrecaoEmCurso);
        EXPECT_EQ(player.st.strModoCorrecaoAtual, "MS");
    }
}

TEST_F(ChoiceFixture, LastWrongTryShowsTheRightOptionAndRecordsTheChoice)
{
    screen("EX", 4, 4);
    choose(1);
    choose(2);
    choose(3);
    // The third try is the last one for four options, so the chosen element is handed to
    // DisableClick, whose fake marks the right option.
    EXPECT_EQ(player.disableClicks, QList<int>{3});
    EXPECT_EQ(correcao.writes.last(), "Wrong:Option 4");
    EXPECT_EQ(me[3]->ResultadoCorrecao(), 2);
    EXPECT_TRUE(me[3]->RefazResposta());
    EXPECT_EQ(me[4]->Tag(), "C");
    EXPECT_EQ(correcao.intNumChances, 0);
    EXPECT_EQ(studentAnswer(1, 1, "ConteudoResposta1").toString(), "Option 3");
    EXPECT_EQ(studentAnswer(1, 1, "ConteudoResposta2").toString(), "Option 3");
    // No typed box on the screen besides the template.
    EXPECT_TRUE(studentAnswer(1, 1, "Copiou").toBool());
    // Three tries leave two entries: the wrong try that closes the question shows no percent.
    EXPECT_EQ(player.percents, (QList<float>{0, 0}));
}

TEST_F(ChoiceFixture, OneTryInTestSectionsAndFullPointsForARightChoice)
{
    screen("PM", 3, 2);
    choose(1);
    // A single wrong choice already closes the question here, where the same three options in an
    // EX section would still leave a try.
    EXPECT_EQ(player.disableClicks, QList<int>{1});
    EXPECT_EQ(correcao.intNumChances, 0);
    // The chosen and the right option close; an option the check did not touch opens again.
    EXPECT_TRUE(me[1]->Corrigido());
    EXPECT_TRUE(me[2]->Corrigido());
    EXPECT_FALSE(me[3]->Corrigido());
    EXPECT_EQ(me[3]->ModoOperacao(), 1);
}

// Options numbered 2 to 4 leave a hole below them: the right one, last, lies above the count of
// options and closes with the chosen one all the same.
TEST_F(ChoiceFixture, AnOptionNumberedAboveTheCountClosesWithTheQuestion)
{
    // Three options at elements 2 to 4, with the right one at 4. A loop running from 1 to the
    // count of 3 would never reach it.
    screen("PM", 3, 3, 4, 2);
    choose(2);
    EXPECT_TRUE(me[2]->Corrigido());
    EXPECT_FALSE(me[3]->Corrigido());
    EXPECT_TRUE(me[4]->Corrigido());
    EXPECT_TRUE(me[4]->RefazResposta());
    EXPECT_EQ(me[4]->ModoOperacao(), 0);
}

TEST_F(ChoiceFixture, RightChoiceInATestSectionScoresOnePoint)
{
    screen("PS", 3, 2);
    // Points mode is on and the answer is worth 4, yet the right choice scores 1.
    player.st.blnModoPontos = true;
    choose(2);
    EXPECT_FLOAT_EQ(player.st.PontosResposta, 1);
    EXPECT_EQ(player.percents, QList<float>{100});
}

TEST_F(ChoiceFixture, BranchTargetIsTakenFromTheChosenOptionEvenWhenWrong)
{
    screen("IP", 3, 3);
    lesson("UPDATE Opcoes SET TipoSecao = 'IP'", {});
    choose(2);
    // The chosen option 2 is wrong and carries 12, while the right option 3 has no branch, so 12
    // can only come from the choice.
    EXPECT_EQ(player.st.QuestaoDesvio, 12);
}

TEST_F(ChoiceFixture, TheLastWrongTryOfAnAnswerWithAFollowUpBoxAsksForTheCopyAndWaits)
{
    // Two options allow one try, so the first wrong choice is already the last.
    screen("EX", 2, 1);
    // Links the answer to typed box 1 on this screen without loading that box. The link alone
    // turns the closing into a request for a copy: DisableType is called in place of DisableClick
    // and blnCopiaMS is set.
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
           "CodExercicio, CodResposta, CodTela, NomeObjeto, IndiceObjeto) "
           "VALUES (1, 1, 'EX', 1, 1, 1, 1, 1, 'ConteudoResposta', 1)",
           {});
    choose(2);
    EXPECT_EQ(player.disableTypes, QList<int>{2});
    EXPECT_TRUE(player.disableClicks.isEmpty());
    EXPECT_TRUE(player.tiposCaixa.isEmpty()); // no box on this screen to copy into: nothing asked
    EXPECT_TRUE(player.st.blnCopiaMS);
    EXPECT_EQ(me[2]->ResultadoCorrecao(), 2);
    EXPECT_EQ(correcao.writes, QStringList{"Wrong:Option 1"});
    // The next check of the question is the check of the copy.
    EXPECT_EQ(correcao.intNumChances, correcao.intTotChances);
    EXPECT_FALSE(player.st.blnCorrigindo());
}

} // namespace
