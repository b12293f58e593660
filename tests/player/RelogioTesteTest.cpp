// The clock of a timed test on a sample test screen, with a clock of the test's own: the student's
// time is this visit plus the time spent before, and the limit's message comes once, after the
// limit.
#include "player/PlayerFixture.h"

#include "common/BoxAnswerer.h"

namespace pel::test {
namespace {

const TelaAmostra kTeste = {1, 4, "PT", 1, 141};
const QDateTime kInicio(QDate(2026, 3, 2), QTime(9, 0));

class RelogioTesteTest : public PlayerFixture {
protected:
    // The test with that time limit (Null: none) and its clock running.
    frmExercicios* abreTeste(const QVariant& limite = QStringLiteral("00:05:00"))
    {
        lesson(QStringLiteral("UPDATE Secoes SET MaxTempoPT = ? WHERE CodLicao = 1 AND CodSecao = 4"), {limite});
        frmExercicios* p = abre(kTeste);
        app.abertura.dteInicioTempo = kInicio;
        app.abertura.blnCronometroAtivo = true;
        app.abertura.blnMsgTempoPT = false;
        app.menu.dteTempoGasto = QTime(0, 10);
        return p;
    }
    void tique(frmExercicios* p, qint64 segundos)
    {
        p->relogio.setAgora([segundos] { return kInicio.addSecs(segundos); });
        p->relogio.TimerPT_Timer();
    }
};

TEST_F(RelogioTesteTest, StudentsTimeIsThisVisitPlusTheTimeSpentBefore)
{
    frmExercicios* p = abreTeste();
    BoxAnswerer caixas(app); // the sample test's limit passes on the way
    tique(p, 3725);
    EXPECT_EQ(p->relogio.tempoTesteAluno(), QStringLiteral("01:12:05"));

    // A stopped clock keeps its text.
    app.abertura.blnCronometroAtivo = false;
    tique(p, 4000);
    EXPECT_EQ(p->relogio.tempoTesteAluno(), QStringLiteral("01:12:05"));

    // More than nine hours (past what a 16-bit count of seconds holds) still adds up.
    app.abertura.blnCronometroAtivo = true;
    tique(p, 40000);
    EXPECT_EQ(p->relogio.tempoTesteAluno(), QStringLiteral("11:16:40"));
}

// The message comes at the first tick past the limit, not at it, and only once; the clock goes on.
TEST_F(RelogioTesteTest, LimitMessageOnceStrictlyAfterTheLimit)
{
    frmExercicios* p = abreTeste(QStringLiteral("01:12:05"));
    BoxAnswerer caixas(app);
    tique(p, 3725);
    EXPECT_FALSE(app.abertura.blnMsgTempoPT);
    EXPECT_TRUE(caixas.texts.isEmpty());
    for (const qint64 s : {3726, 3727, 3800}) {
        tique(p, s);
        EXPECT_TRUE(app.abertura.blnMsgTempoPT);
    }
    EXPECT_EQ(caixas.texts.size(), 1);
    EXPECT_EQ(p->relogio.tempoTesteAluno(), QStringLiteral("01:13:20"));
}

// Without a limit no message ever comes.
TEST_F(RelogioTesteTest, NoLimitNoMessage)
{
    frmExercicios* p = abreTeste(QVariant());
    BoxAnswerer caixas(app);
    tique(p, 99999);
    EXPECT_FALSE(app.abertura.blnMsgTempoPT);
    EXPECT_TRUE(caixas.texts.isEmpty());
}

// The clock's rules, as the window's checker asks them after a command: an opened test with its
// clock running keeps them; each broken one is named.
TEST_F(RelogioTesteTest, InvariantsNameEachBrokenRule)
{
    frmExercicios* p = abreTeste();
    p->relogio.iniciaTimerPT();
    p->relogio.setTempoTesteAluno(QStringLiteral("00:10:07"));
    ASSERT_TRUE(p->relogio.invariantesQuebradas().isEmpty()) << p->relogio.invariantesQuebradas().join(u'\n').toStdString();

    struct Caso {
        const char* quebra;
        std::function<void()> estraga;
        const char* regra;
    };
    const Caso casos[] = {
        {"ticks after its stop", [&] { app.abertura.blnCronometroAtivo = false; }, "ticks with no test clock active"},
        {"active without a start", [&] { app.abertura.dteInicioTempo = QDateTime(); }, "without a start time"},
        {"time not hh:mm:ss", [&] { p->relogio.setTempoTesteAluno(QStringLiteral("10:7")); }, "not hh:mm:ss"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        app.abertura.blnCronometroAtivo = true;
        app.abertura.dteInicioTempo = kInicio;
        p->relogio.setTempoTesteAluno(QStringLiteral("100:00:00"));
        ASSERT_TRUE(p->relogio.invariantesQuebradas().isEmpty());
        c.estraga();
        const QStringList quebradas = p->relogio.invariantesQuebradas();
        ASSERT_EQ(quebradas.size(), 1) << quebradas.join(u'\n').toStdString();
        EXPECT_TRUE(quebradas[0].contains(QLatin1String(c.regra))) << quebradas[0].toStdString();
    }

    // A stopped clock with no test active is sound again.
    p->relogio.setTimerPTEnabled(false);
    app.abertura.blnCronometroAtivo = false;
    p->relogio.setTempoTesteAluno(QString());
    EXPECT_TRUE(p->relogio.invariantesQuebradas().isEmpty());
}

} // namespace
} // namespace pel::test
