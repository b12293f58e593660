// The matching-columns and the word-bank / drag-and-drop correctors on real item controls and
// real lesson and student databases.
#include "correction/CorrecaoFixture.h"

#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/MarkGlyph.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"

using namespace pel;
using namespace pel::test;

namespace {

// The player's marks, messages and pauses these tests follow, on top of the shared fake.
class ColunasPlayer : public CorrecaoPlayer {
public:
    // The marks hold "index:letter" and the calls hold the other requests in the order they
    // arrive, so a test can count pauses or look for a message.
    QStringList marks, calls;

    void ColocaCheck(bool acerto, const QString&, int i, float max, float pontos, bool) override
    {
        // A wrong answer is "C" whatever its points. A right one is "A" at exactly the maximum and
        // "B" otherwise, so 3.5 of 5 on item 1 gives "1:B".
        marks << QStringLiteral("%1:%2").arg(i).arg(!acerto ? "C" : (pontos != max ? "B" : "A"));
    }
    void MoveWrongAnswer(int) override { calls << "MoveWrongAnswer"; }
    void MostraMensagem(const QString& texto, int, int, int, bool) override { calls << "Msg " + texto; }
    void Pausa(int) override { calls << "Pausa"; }
};

// The shared recorder, which here also keeps the points and the key on the student's answer
// row, and logs the keys shown.
class ColunasCorrecao : public RecordingCorrecao {
public:
    using RecordingCorrecao::RecordingCorrecao;
    QStringList keysShown;

    // The call is logged and not passed on to the base class, so the tests see that the key was
    // asked for, not its text appearing in the gap.
    void EscreveOpcaoCorreta(const QString& nome, int indice) override
    {
        keysShown << QStringLiteral("%1 %2").arg(nome).arg(indice);
    }

protected:
    bool storesColumns() const override { return true; }
    void storeColumns(db::Recordset& rs, const QString& opcao) override
    {
        // The points are read from the player's state at the moment of the write, so they are
        // whatever the corrector has set by then.
        rs.setValue("PontosResposta", host_.estado().PontosResposta);
        rs.setValue("Gabarito", opcao);
    }
};

// Common ground of both correctors: it registers the four control arrays with the host by name and
// adds helpers for the lesson rows.
class Fixture : public CorrecaoFixtureBase<ColunasPlayer, ColunasCorrecao> {
protected:
    void SetUp() override
    {
        CorrecaoFixtureBase::SetUp();
        // The host finds an array by this string, which has to match both the array's own name and
        // the NomeObjeto that fills() writes into the lesson.
        host.arrays["OrdenacaoDestino"] = &od;
        host.arrays["OrdenacaoOrigem"] = &oo;
        host.arrays["ConteudoResposta"] = &cr;
        host.arrays["DragDropOrigem"] = &dd;
    }
    // Adds an exercise to question 1, block 1 of the section. The row takes its type from
    // tipoSecao, so the callers run section() first.
    void exercise(int e, const QString& mascara = "arabico", bool exemplo = false)
    {
        lesson("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
               "IndicaExemplo, Mascara) VALUES (1, 1, ?, 1, 1, ?, ?, ?)",
               {tipoSecao, e, exemplo, mascara});
    }
    // The screen object a lesson row fills.
    void fills(const char* table, int e, int r, const char* nome, int indice)
    {
        // The answers' table has one key column more than the exercises' one. The column name, its
        // placeholder and its value therefore appear or drop out together; for an exercise row the
        // argument r is ignored.
        const bool resposta = QByteArray(table) == "RespostasPreenchemObjetos";
        lesson(QStringLiteral("INSERT INTO %1 (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                              "%2CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, ?, 1, 1, ?, %3 1, ?, ?)")
                   .arg(table, resposta ? "CodResposta, " : "", resposta ? "?," : ""),
               resposta ? QVariantList{tipoSecao, e, r, nome, indice} : QVariantList{tipoSecao, e, nome, indice});
    }

    ControlArray<OrdenacaoDestino> od{QStringLiteral("OrdenacaoDestino"), &host};
    ControlArray<OrdenacaoOrigem> oo{QStringLiteral("OrdenacaoOrigem"), &host};
    ControlArray<ConteudoResposta> cr{QStringLiteral("ConteudoResposta"), &host};
    ControlArray<DragDropOrigem> dd{QStringLiteral("DragDropOrigem"), &host};
};

// ---- Matching columns ----

class Matching : public Fixture {
protected:
    // Sources 1..nSources filled by exercises 1..nSources; targets j are answers (9, j) whose key
    // is the option `keys[j-1]`; the numbers the student put in the targets.
    void screen(const QString& mascara, int nSources, const QStringList& keys, const QList<int>& placed)
    {
        section("EX");
        // Exercise e fills source e, so a source's number equals its exercise's number. Exercise 9
        // holds the targets, which keeps it apart as long as there are fewer than nine sources.
        for (int e = 1; e <= nSources; ++e) {
            exercise(e, mascara);
            fills("ExerciciosPreenchemObjetos", e, 0, "OrdenacaoOrigem", e);
        }
        exercise(9, mascara);
        for (int j = 1; j <= keys.size(); ++j) {
            answer(9, j, 2);
            // A null key, QString(), leaves the answer without an option row. The key "0" is not
            // null and does get its row, so the two cases stay distinct.
            if (!keys[j - 1].isNull())
                option(9, j, 1, keys[j - 1], true);
        }
        open();
        // The corrector starts from the exercise cursor, which must stand on exercise 9, the one
        // with the targets, and not on one that fills a source.
        app.bd.rsExercicios->setIndex("PrimaryKey");
        app.bd.rsExercicios->Seek("=", {1, 1, "EX", 1, 1, 9});
        for (int i = 1; i <= nSources; ++i) {
            OrdenacaoOrigem* o = oo.Load(i);
            o->setAuthorMode(false);
        }
        for (int j = 1; j <= keys.size(); ++j) {
            OrdenacaoDestino* d = od.Load(j);
            d->setAuthorMode(false);
            key(d, 9, j, "AC");
            // This is the number the student placed, not the key: 0 means an empty target. The
            // list needs an entry for each key.
            d->setRightAnsw(qint16(placed[j - 1]));
        }
    }
};

TEST_F(Matching, UnequalColumnsScoreEachTargetAndRecordTheKeyOfAWrongOne)
{
    // Four sources face three targets. Target 2 holds 4 where its key is 2, so two of three are
    // right: 100 * 2 / 3 = 66.67 percent, and 2 answers of 2 points make 4.
    screen("arabico", 4, {"1", "2", "3"}, {1, 4, 3});
    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.writes, (QStringList{"Right:1", "Wrong:2", "Right:3"}));
    ASSERT_EQ(player.percents.size(), 2);
    EXPECT_NEAR(player.percents[1], 66.67, 0.01);
    EXPECT_FLOAT_EQ(player.st.sngPontosCorretos, 4);
    EXPECT_EQ(od[1]->ResultadoCorrecao(), 0);
    // Result 2 stands for wrong and 0 for right; the word-bank tests also meet 1, a right word
    // that earned less than its full score.
    EXPECT_EQ(od[2]->ResultadoCorrecao(), 2);
    EXPECT_TRUE(od[2]->Corrigido());
}

TEST_F(Matching, LetterMaskLooksTheLetterUp)
{
    // The student's number is turned into a letter before the comparison: 3 becomes C, 1 becomes A
    // and 2 becomes B. The record then carries the letter, not the number.
    screen("alfamaiusc", 3, {"C", "A", "B"}, {3, 1, 2});
    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.writes, (QStringList{"Right:C", "Right:A", "Right:B"}));
    EXPECT_FLOAT_EQ(player.percents.last(), 100.f * 3 / 3);
}

TEST_F(Matching, ExtraEmptyTargetIsRightUnderDigitsButAcceptedUnmarkedUnderLetters)
{
    // Target 3 is an extra target whose key "0" fills no source; the student left it empty.
    screen("arabico", 2, {"1", "2", "0"}, {1, 2, 0});
    // Under digits the empty target's 0 equals the key "0", so it goes through the normal path and
    // is recorded as right.
    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.writes, (QStringList{"Right:1", "Right:2", "Right:0"}));
    EXPECT_EQ(od[3]->ResultadoCorrecao(), 0);
}

TEST_F(Matching, ExtraEmptyTargetUnderLowerCaseLettersIsClosedWithoutRecord)
{
    // Same screen as the digit case, but no letter corresponds to 0. The target is closed without
    // a write, leaving two records for three targets.
    screen("alfaminusc", 2, {"a", "b", "0"}, {1, 2, 0});
    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.writes, (QStringList{"Right:a", "Right:b"}));
    EXPECT_TRUE(od[3]->Corrigido());
    // Zero is also what a right target reads, so the result alone cannot tell the two apart; the
    // missing write and the Label3V check do.
    EXPECT_EQ(od[3]->ResultadoCorrecao(), 0); // never set: no mark
    EXPECT_FALSE(od[3]->Label3V());
}

TEST_F(Matching, WrongTargetWithoutOptionBlanksEveryOpenTarget)
{
    // Target 1 has no option row at all; targets 2 and 3 are still corrected afterwards.
    screen("arabico", 4, {QString(), "2", "3"}, {1, 2, 4});
    // The target without an option leaves no record, and the loop goes on: target 2 matches its
    // key, while target 3 holds 4 against the key 3 and is still marked wrong after the blanking.
    correcao.CorrigeRespostas();
    EXPECT_EQ(correcao.writes, (QStringList{"Right:2", "Wrong:3"}));
    EXPECT_TRUE(od[1]->Corrigido());
    EXPECT_EQ(od[1]->markLabel()->caption(), ""); // blanked, no mark
    EXPECT_EQ(od[1]->ForeColor(), 0u);
    EXPECT_EQ(od[3]->ResultadoCorrecao(), 2);
}

TEST_F(Matching, ExampleExerciseIsNeitherMarkedNorRecorded)
{
    // Built by hand because screen() has no way to set the example flag.
    section("EX");
    exercise(9, "arabico", true);
    answer(9, 1, 2);
    option(9, 1, 1, "1", true);
    open();
    app.bd.rsExercicios->setIndex("PrimaryKey");
    app.bd.rsExercicios->Seek("=", {1, 1, "EX", 1, 1, 9});
    oo.Load(1)->setAuthorMode(false);
    OrdenacaoDestino* d = od.Load(1);
    d->setAuthorMode(false);
    key(d, 9, 1, "AC");
    // The placed number equals the key. A right or a wrong target would normally leave a record,
    // so the empty list below comes from the example flag.
    d->setRightAnsw(1);
    correcao.CorrigeRespostas();
    EXPECT_TRUE(correcao.writes.isEmpty());
    EXPECT_FALSE(d->Label3V());
}

// ---- Word bank and drag and drop ----

class Bank : public Fixture {
protected:
    // One gap (answer 1 of exercise 1) whose right word is `right`, among `words` in the bank.
    void screen(const QString& tipo, const QString& modo, const QStringList& words, const QString& right,
                double maxPontos = 5)
    {
        section(tipo);
        exercise(1);
        // Only gap 1 has an answer and an option in the lesson. The second gap has neither and is
        // there to show how the corrector treats the other gaps while one is open.
        answer(1, 1, maxPontos);
        option(1, 1, 1, right, true);
        fills("RespostasPreenchemObjetos", 1, 1, "ConteudoResposta", 1);
        open();
        for (int i = 1; i <= words.size(); ++i) {
            DragDropOrigem* w = dd.Load(i);
            w->setAuthorMode(false);
            w->setTexto(words[i - 1]);
            // Qt widgets may start hidden, so without show() a later isVisible() of false would
            // not prove that the corrector took the word away.
            w->show();
        }
        gap = cr.Load(1);
        key(gap, 1, 1, modo);
        gap->show();
        second = cr.Load(2);
        key(second, 1, 2, modo);
        second->show();
    }
    // Plays one move of the student. The selected word, the answer text and the gap's text must
    // all be in place before the correction, which resets the selection and may empty the gap.
    // Word numbers start at 1.
    void drop(int word)
    {
        player.st.intDDSelecionado = word;
        player.st.TextoResposta = dd[word]->Texto();
        gap->setText(dd[word]->Texto());
        correcao.CorrigeRespostas();
    }

    ConteudoResposta* gap = nullptr;
    ConteudoResposta* second = nullptr;
};

// The first two fields set up the case, with wrongFirst wrong words before the right one; the
// others are what the right word must then yield.
struct TryCase {
    int wrongFirst;
    bool pontos;
    float points, percent;
    int result;
    const char* mark;
};
class BankTries : public Bank, public ::testing::WithParamInterface<TryCase> {};
// With a maximum of 5, two wrong words leave 3.5 points (70 percent) and three leave 1.5 (30
// percent). By count a first-try word earns 1 point and 100 percent.
INSTANTIATE_TEST_SUITE_P(Tries, BankTries,
                         ::testing::Values(TryCase{0, true, 5, 100, 0, "1:A"}, TryCase{0, false, 1, 100, 0, "1:B"},
                                           TryCase{2, true, 3.5, 70, 1, "1:B"}, TryCase{3, true, 1.5, 30, 1, "1:B"}));

TEST_P(BankTries, RightWordScoresByItsTry)
{
    // By count a right word earns 1 against the answer's maximum of 5: mark "B".
    const TryCase& c = GetParam();
    screen("EX", "BP", {"casa", "mesa", "rua"}, "rua");
    player.st.blnModoPontos = c.pontos;
    for (int i = 0; i < c.wrongFirst; ++i) {
        // Alternates words 1 and 2 (three tries give 1, 2, 1), so the right word 3 stays in the
        // bank for the last drop.
        drop(1 + i % 2);
        EXPECT_FALSE(gap->Corrigido());
        EXPECT_EQ(gap->Text(), "");
        EXPECT_EQ(gap->BackColor(), 0xC0FFC0u);
        EXPECT_EQ(second->ModoOperacao(), 3); // locked until the gap is finished
    }
    drop(3);
    EXPECT_FLOAT_EQ(player.st.PontosResposta, c.points);
    EXPECT_EQ(player.percents.last(), c.percent);
    EXPECT_EQ(gap->ResultadoCorrecao(), c.result);
    EXPECT_EQ(gap->Text(), "rua");
    EXPECT_EQ(player.marks, QStringList{c.mark});
    // Every try is recorded, not just the last: three wrong words and the right one make four
    // writes.
    EXPECT_EQ(correcao.writes.size(), c.wrongFirst + 1);
    EXPECT_EQ(correcao.writes.last(), "Right:rua");
    EXPECT_FALSE(dd[3]->isVisible());
    // The try count goes back to zero with the gap finished, so the next gap starts with its full
    // number of tries.
    EXPECT_EQ(correcao.intNumChances, 0);
    EXPECT_EQ(second->ModoOperacao(), 1);
    EXPECT_FALSE(player.st.blnCorrigindo());
    EXPECT_FALSE(player.st.blnCorrecaoEmCurso);
    EXPECT_EQ(player.st.intDDSelecionado, 0);
}

TEST_F(Bank, FourthWrongWordShowsTheKeyAndTakesItsWordFromTheBank)
{
    screen("EX", "BP", {"casa", "mesa", "rua"}, "rua");
    for (int i = 0; i < 4; ++i)
        drop(1 + i % 2);
    EXPECT_EQ(correcao.writes, (QStringList{"Wrong:rua", "Wrong:rua", "Wrong:rua", "Wrong:rua"}));
    EXPECT_EQ(player.calls.count("Pausa"), 4); // every wrong word flashed struck through
    EXPECT_EQ(correcao.keysShown, QStringList{"ConteudoResposta 1"});
    EXPECT_EQ(gap->ResultadoCorrecao(), 2);
    EXPECT_TRUE(gap->Corrigido());
    // Word 3 was not dropped at any time; it leaves the bank because showing the key uses it up.
    EXPECT_TRUE(dd[3]->Corrigido());
    EXPECT_FALSE(dd[3]->isVisible());
    EXPECT_EQ(player.marks, QStringList{"1:C"});
    EXPECT_EQ(correcao.intNumChances, 0);
}

TEST_F(Bank, ScreenWithEveryGapCorrectedShowsTheBankFinished)
{
    screen("EX", "BP", {"casa", "rua"}, "rua");
    // With the second gap already closed, the drop finishes the last open one. Word 1 was not
    // used, yet it must end up closed as well.
    second->setCorrigido(true);
    drop(2);
    EXPECT_EQ(dd[1]->ForeColor(), 0x808000u);
    EXPECT_TRUE(dd[1]->Corrigido());
}

TEST_F(Bank, DragAndDropWithFewWordsEndsAtTheFirstWrongWord)
{
    // Four words in the bank: a wrong drop is final at once. With five, as in the next test, there
    // is a second try.
    screen("EX", "DD", {"casa", "mesa", "rua", "sol"}, "rua");
    drop(1);
    EXPECT_EQ(correcao.writes, QStringList{"Wrong:rua"});
    EXPECT_TRUE(player.calls.contains("MoveWrongAnswer"));
    EXPECT_EQ(correcao.keysShown.size(), 1);
    EXPECT_EQ(gap->ResultadoCorrecao(), 2);
}

TEST_F(Bank, DragAndDropWithFiveWordsGivesASecondTryWithMessage197)
{
    screen("EX", "DD", {"casa", "mesa", "rua", "sol", "mar"}, "rua");
    drop(1);
    EXPECT_TRUE(correcao.keysShown.isEmpty());
    EXPECT_EQ(player.calls.filter("Msg ").size(), 1);
    EXPECT_TRUE(player.st.CameFromBox);
    EXPECT_EQ(correcao.intNumChances, 1);
    EXPECT_FALSE(gap->Corrigido());
    // The second wrong word uses up the extra try: the key is shown and both tries are on record.
    drop(2);
    EXPECT_EQ(correcao.keysShown.size(), 1);
    EXPECT_EQ(correcao.writes.size(), 2);
}

class BankTestSection : public Bank, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(PointsAndCount, BankTestSection, ::testing::Bool());

TEST_P(BankTestSection, OneTryAndItsScoreByCountOrPoints)
{
    const bool pontos = GetParam();
    screen("PS", "BP", {"casa", "rua"}, "rua", 4);
    player.st.blnModoPontos = pontos;
    drop(2);
    // By points even a first-try word earns 30 percent here, 4 * 0.3 = 1.2, and counts as partial
    // (1). By count it earns the full 1 point and 100 percent.
    EXPECT_FLOAT_EQ(player.st.PontosResposta, pontos ? 1.2f : 1.f);
    EXPECT_EQ(player.percents.last(), pontos ? 30 : 100);
    EXPECT_EQ(gap->ResultadoCorrecao(), pontos ? 1 : 0);
}

TEST_F(Bank, WrongWordInATestSectionIsFinalAtOnce)
{
    // The same word bank in an "EX" section allows four tries; here the first wrong word already
    // brings up the key.
    screen("PS", "BP", {"casa", "rua"}, "rua");
    drop(1);
    EXPECT_EQ(correcao.keysShown.size(), 1);
    EXPECT_EQ(gap->ResultadoCorrecao(), 2);
}

TEST_F(Bank, SentenceStartCapitalisesTheWordAndTheKey)
{
    screen("EX", "BP", {"casa", "rua"}, "casa");
    gap->setInicioFrase(true);
    drop(1);
    EXPECT_EQ(gap->Text(), "Casa");
    // The capital is for display in the gap; the record keeps the key as the lesson spells it.
    EXPECT_EQ(correcao.writes, QStringList{"Right:casa"});
}

TEST_F(Bank, AWordEqualToANotRightOptionIsWrongEvenWhenALaterRightOneMatches)
{
    screen("EX", "BP", {"casa", "rua"}, "rua");
    // Moves the option made by screen() from code 1 to 2, which frees code 1. The order becomes
    // casa (not right), rua (right), casa (right), and the first match for "casa" decides.
    lesson("UPDATE Opcoes SET CodOpcao = 2", {});
    option(1, 1, 1, "casa", false);
    option(1, 1, 3, "casa", true);
    // The tables are opened again after the rows changed, so the section and question cursors have
    // to be placed anew before the correction.
    AbreTabelasLivro(app);
    app.bd.rsSecoes->MoveFirst();
    app.bd.rsQuestoes->MoveFirst();
    drop(1);
    EXPECT_EQ(correcao.writes, QStringList{"Wrong:rua"});
}

TEST_F(Bank, TimedTestKeepsTheWordUncorrected)
{
    screen("PT", "BP", {"casa", "rua"}, "rua");
    // A wrong word stays in the gap, and the try count remains at 1 because the gap has not been
    // finished.
    drop(1);
    EXPECT_TRUE(correcao.writes.isEmpty());
    EXPECT_EQ(gap->Text(), "casa");
    EXPECT_FALSE(gap->Corrigido());
    EXPECT_EQ(correcao.intNumChances, 1);
    EXPECT_FALSE(player.st.blnCorrigindo()) << "the bank takes the next word: no correction is left under way";
}

// ---- Words already used ----

TEST_F(Bank, WordIsUsedWhenAKeyOfTheQuestionHoldsItInProperCase)
{
    screen("EX", "BP", {"casa"}, "Casa");
    // The key in the lesson alone does not make a word used; it takes a Gabarito on a student's
    // answer row, added next.
    EXPECT_FALSE(correcao.JaFoiUsado("casa", "BP"));
    app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                            "CodExercicio, CodResposta, Gabarito) VALUES (1, 1, 'EX', 1, 1, 1, 1, 'Casa')",
                            {});
    EXPECT_TRUE(correcao.JaFoiUsado("casa", "BP"));
    EXPECT_FALSE(correcao.JaFoiUsado("mesa", "BP"));
    // Several gaps: no right associated word of the block, so not used.
    lesson("INSERT INTO OpcoesPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
           "CodResposta, CodOpcao, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'EX', 1, 1, 1, 1, 1, 1, 'X', 1)",
           {});
    AbreTabelasLivro(app);
    app.bd.rsQuestoes->MoveFirst();
    app.bd.rsOpcoesPreenchemObjetos->MoveFirst();
    // In "BM" mode the recorded Gabarito 'Casa' does not count. The word is looked for among the
    // block's associated words with status 1, and there are none yet.
    EXPECT_FALSE(correcao.JaFoiUsado("Casa", "BM"));
    lesson("INSERT INTO PalavrasAssociadas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
           "CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao) VALUES (1, 1, 'EX', 1, 1, 1, 1, 1, 'lar', 1)",
           {});
    EXPECT_TRUE(correcao.JaFoiUsado("lar", "BM"));
}

} // namespace
