// Whether a section may be printed: the decision, message 105 on refusal and
// the student's PodeImprimir.
#include "ScoreFixture.h"

#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

namespace {

class PrintPermissionTest : public ScoreFixture {
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        for (auto [s, kind] : {std::pair{1, "PT"}, {2, "PS"}, {3, "EX"}, {4, "OT"}, {5, "PL"}}) {
            section(s, kind);
            if (s != 5)
                studentSection(s, kind);
        }
        app->abertura.strNomeSecaoSemNumero = "Practice Test";
    }

    // The decision stored in the student's row, or nothing without a row.
    std::optional<bool> stored(int s)
    {
        auto rs = app->bd.dbAluno->OpenDynaset("SELECT PodeImprimir FROM Secoes WHERE CodSecao = ?", {s});
        if (rs->RecordCount() == 0)
            return std::nullopt;
        return rs->boolValue("PodeImprimir");
    }

    // Runs the decision, answering message 105 when it comes; returns whether it came.
    bool decide(int s, const char* kind)
    {
        standOn(s, kind);
        // A poll of its own, stopped when the decision returns, so that a box
        // that never came leaves nothing armed for the next case.
        const int before = shownTexts.size();
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            frmMensagem* b = box();
            if (!b || !b->isVisible() || b->isUnloaded())
                return;
            poll.stop();
            shownTexts << b->MensagemRtf->text();
            shownTypes << app->mensagem.intTipoCaixaMsg;
            QTest::mouseClick(b->buttons()[0], Qt::LeftButton);
        });
        poll.start();
        if (ssb->VerificaPodeImprimir())
            ssb->AvisaImpressaoRecusada();
        poll.stop();
        return shownTexts.size() > before;
    }
};

} // namespace

TEST_F(PrintPermissionTest, TestsNeedSixtyPercentOfThePoints)
{
    struct Case {
        int section;
        const char* kind;
        float right, total;
        bool unlock;
        bool allowed;
    };
    const Case cases[] = {
        {1, "PT", 59.9f, 100, false, false}, // 059%
        {1, "PT", 60, 100, false, true},     // 060%: the limit itself
        {1, "PT", 3, 5, false, true},
        {1, "PT", 100, 100, false, true},
        {2, "PS", 0, 10, false, false},      // no points: "0%"
        {2, "PS", 0, 0, false, false},       // nothing to count
        {2, "PS", 1, 10, true, true},        // the print-unlock switch
    };
    for (const Case& c : cases) {
        servicos.corretos = c.right;
        servicos.total = c.total;
        app->geral.blnImprimeSemRestricao = c.unlock;
        const int counts = servicos.contagens;
        EXPECT_EQ(decide(c.section, c.kind), !c.allowed) << c.right << "/" << c.total;
        EXPECT_EQ(servicos.contagens, counts + 1);
        EXPECT_EQ(stored(c.section), c.allowed) << c.right << "/" << c.total;
    }
    ASSERT_FALSE(shownTexts.isEmpty());
    EXPECT_TRUE(shownTexts.last().contains("Voce ainda nao pode imprimir"));
    EXPECT_TRUE(shownTexts.last().contains("Practice Test"));
    EXPECT_FALSE(shownTexts.last().contains("@"));
    EXPECT_EQ(shownTypes.last(), 1);
}

TEST_F(PrintPermissionTest, OrdinarySectionsMayAlwaysBePrinted)
{
    EXPECT_FALSE(decide(3, "EX"));
    EXPECT_EQ(stored(3), true);
    EXPECT_EQ(servicos.contagens, 0);
}

TEST_F(PrintPermissionTest, OtherKindsNeedOnePercentOfTheirOwnPoints)
{
    lessonAnswer(4, "OT", 1, 1, 1, 1, {.max = 200});
    lessonAnswer(4, "OT", 1, 1, 1, 2, {.max = 100});
    // Nothing right: 0%.
    EXPECT_TRUE(decide(4, "OT"));
    EXPECT_EQ(stored(4), false);
    // One point of 300: 0,33%, still below 1 %.
    studentAnswer(4, "OT", 1, 1, 1, 1, {.right = true, .points = 1});
    EXPECT_TRUE(decide(4, "OT"));
    EXPECT_EQ(stored(4), false);
    // 100 points of 300.
    studentAnswer(4, "OT", 1, 1, 1, 2, {.right = true, .points = 99});
    EXPECT_FALSE(decide(4, "OT"));
    EXPECT_EQ(stored(4), true);
}

TEST_F(PrintPermissionTest, WithoutTheStudentRowNothingIsWritten)
{
    servicos.corretos = 1;
    servicos.total = 10;
    EXPECT_TRUE(decide(5, "PL"));
    EXPECT_EQ(stored(5), std::nullopt);
    // The other rows are left alone.
    EXPECT_EQ(stored(1), false);
}
