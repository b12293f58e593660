// Opening an exercise section from the menu: the state of the section in the student's
// database decides the question asked, the answer whether and how the player opens, and a
// timed test's clock starts, waits for the student or stays off.
#include "frmMenuFixture.h"

#include "common/BoxAnswerer.h"

#include "core/frmMensagem.h"
#include "player/frmExercicios.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"


#include <functional>

namespace pel::test {
namespace {

// Drives the menu's AbreTela with real clicks or with a position set by hand, then checks the
// player, the menu window and the student's database. A test seeds student rows, queues the
// answers for the message boxes, picks a section of lesson 1, opens it and waits briefly before
// checking. The state in app is shared, so loops that open several times must delete the old
// player and bring the menu back before each round. The answers must be queued before the opening,
// because the boxes come up during it.
class AbreTelaTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu = abreMenu();
        ASSERT_TRUE(menu);
    }

    // The student's answer rows of a section of lesson 1.
    int respostasAluno(int secao)
    {
        // Count(*) gives one row even when nothing matches, so the value can be read without an
        // Eof test and an erased section reads as 0.
        auto rs = app->bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT Count(*) AS N FROM Respostas WHERE CodLicao = 1 AND CodSecao = ?"), {secao});
        return rs->intValue("N");
    }

    // The menu's current position on a section of lesson 1, as a column click leaves it.
    void escolhe(int secao, const QString& nome)
    {
        // Both the current position and the menu's own position are set, since a column click
        // leaves them equal. The section type is not set here.
        ModMenu& m = app->menu;
        m.CodLicaoAtual = m.intLicaoMenu = 1;
        m.CodSecaoAtual = m.intSecaoMenu = qint16(secao);
        m.NomeSecaoAtual = nome;
        m.MenuAtual = QStringLiteral("Secoes");
    }

    // Adds an open section row: not closed, not printed and not marked for redoing errors. A null
    // tempoGasto stores no time spent, which the untimed sections use.
    void secaoAlunoComTempo(int secao, const QString& tipo, const QVariant& tempoGasto)
    {
        app->bd.dbAluno->Execute(
            "INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso, RefazErro, TempoGasto) "
            "VALUES (1, ?, ?, 'S', 0, 0, 0, ?)",
            {secao, tipo, tempoGasto});
    }

    // The column name is put into the text because SQL parameters can stand only for values. A
    // missing row gives "<no row>", which keeps an erased section apart from a field that holds 0.
    QVariant campoAluno(int secao, const char* campo)
    {
        auto rs = app->bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT %1 FROM Secoes WHERE CodLicao = 1 AND CodSecao = ?").arg(campo), {secao});
        return rs->Eof() ? QVariant(QStringLiteral("<no row>")) : rs->value(campo);
    }

    // Looked up afresh on each call, so it gives null before an opening, after a cancelled one and
    // after the player is deleted.
    frmExercicios* player() const { return app->forms.find<frmExercicios>(); }

    // A fixed pause with no condition behind it; the checks that follow see whatever state has
    // been reached by then.
    void esperaFim() { waitMs(50); }

    frmMenu* menu = nullptr;
};

TEST_F(AbreTelaTest, ANewSectionClickedInColumnThreeOpensOnItsFirstScreenOverTheHiddenMenu)
{
    // No answers are queued: it is here to record boxes, and the check below expects none for a
    // new section.
    BoxAnswerer caixas(*app);
    clica(menu->FXColuna01[1]);
    // Lesson 1's exercises group, then its first section.
    int exercicios = 0;
    // Finds the group by its tag, not by a fixed place in the column. With no match exercicios
    // stays 0, which the next check reports together with the column's contents.
    for (int i = 1; i <= 9; ++i)
        if (menu->FXColuna02[i]->Tag().startsWith("EX"))
            exercicios = i;
    ASSERT_NE(exercicios, 0) << coluna(menu, 2).join(", ").toStdString();
    clica(menu->FXColuna02[exercicios]);
    ASSERT_TRUE(menu->FXColuna03[1]->Tag().startsWith("EX")) << coluna(menu, 3).join(", ").toStdString();
    clica(menu->FXColuna03[1]);
    esperaFim();

    EXPECT_TRUE(caixas.texts.isEmpty()) << caixas.texts.join(" | ").toStdString();
    frmExercicios* p = player();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(app->bd.intTelaAtual, 111);
    EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 1);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(p->pos(), menu->pos());
    EXPECT_EQ(app->geral.strFormAtivo, "FrmExercicios");
    EXPECT_EQ(app->menu.TipoSecaoAtual, "OT");
    EXPECT_EQ(app->abertura.strTipoSecaoMenu, "OT");
    EXPECT_FALSE(app->abertura.blnPrimeiraPassagem);
    EXPECT_TRUE(p->m.blnTocaEnunciado);
    EXPECT_TRUE(p->toolbarButtonEnabled(12));
    // An ordinary section runs no clock.
    EXPECT_FALSE(p->relogio.timerPT().enabled() && p->relogio.timerPT().interval() != 0);
    // The flag stays true even though no clock runs; it turns false when the student declines a
    // timed test's clock, as a later test shows.
    EXPECT_TRUE(app->abertura.blnIniciarCronometro);
    // The English book's inverted marks are covered.
    EXPECT_TRUE(p->fxImgTampao->isVisibleTo(p));

    ASSERT_FALSE(p->grab().isNull());
}

TEST_F(AbreTelaTest, ANewBranchingSectionIsAFirstPassage)
{
    BoxAnswerer caixas(*app);
    escolhe(2, "Which way?");
    // The screen of the section worked on before.
    app->bd.intTelaAtual = 111;
    // The screen left over is 111, so the 121 expected below can only come from this opening.
    menu->AbreTela();
    esperaFim();
    ASSERT_TRUE(player());
    EXPECT_EQ(app->bd.intTelaAtual, 121);
    EXPECT_TRUE(app->abertura.blnPrimeiraPassagem);
    EXPECT_FALSE(player()->toolbarButtonEnabled(10));
    EXPECT_TRUE(caixas.texts.isEmpty());
}

// A closed section: the question names the section and the answer decides.
struct CasoFechada {
    const char* nome;
    // One action for each box, in order: erasing everything takes two, the choice and then its
    // confirmation.
    QList<std::function<void(frmMensagem&)>> acoes;
    bool abre;
    bool apaga;
    bool toca; // the statement audio may play
    // The number expected in the row that stays, or the text "<no row>" when the erase removes it.
    QVariant refazErro;
};

TEST_F(AbreTelaTest, AClosedSectionAsksAndOpensOrNotByTheAnswer)
{
    using R = BoxAnswerer;
    // Refusing the confirmation still opens the player, but the answers stay and the statement
    // audio is off, just as when viewing the corrected answers.
    const QList<CasoFechada> casos = {
        {"cancel", {R::press(2)}, false, false, false, 0},
        {"view the corrected answers", {R::choose(1)}, true, false, false, 0},
        {"erase all, confirmed", {R::choose(2), R::press(1)}, true, true, true, "<no row>"},
        {"erase all, not confirmed", {R::choose(2), R::press(2)}, true, false, false, 0},
    };
    for (const CasoFechada& caso : casos) {
        SCOPED_TRACE(caso.nome);
        app->bd.dbAluno->Execute("DELETE FROM Secoes");
        app->bd.dbAluno->Execute("DELETE FROM Respostas");
        secaoAluno(1, 1, "OT", true, false);
        app->bd.dbAluno->Execute(
            "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, "
            "ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (1, 1, 'OT', 1, 1, 1, 1, 'F', 0, 0)");
        // A player left from the previous case would make the cancel check find a window that this
        // case never opened.
        if (player())
            delete player();
        // An opening hides and disables the menu and changes the active form, so all three are put
        // back for the next case.
        menu->show();
        menu->HabilitaJanelasMenu(true);
        app->geral.strFormAtivo = "FrmMenu";

        BoxAnswerer caixas(*app);
        caixas.actions = caso.acoes;
        escolhe(1, "Greetings");
        menu->AbreTela();
        esperaFim();

        ASSERT_FALSE(caixas.texts.isEmpty());
        EXPECT_TRUE(caixas.texts[0].contains("already finished this")) << caixas.texts[0].toStdString();
        EXPECT_EQ(bool(player()), caso.abre);
        EXPECT_EQ(menu->isVisible(), !caso.abre);
        EXPECT_EQ(menu->isEnabled(), !caso.abre);
        // A confirmed erase takes every row of the section out of the student's database.
        EXPECT_EQ(respostasAluno(1), caso.apaga ? 0 : 1);
        EXPECT_EQ(campoAluno(1, "RefazErro").toInt(), caso.refazErro.toInt());
        // "<no row>" converts to the number 0, the same as an unmarked row, so the erased case
        // needs this comparison as text as well.
        if (caso.refazErro.typeId() == QMetaType::QString) {
            EXPECT_EQ(campoAluno(1, "RefazErro"), caso.refazErro);
        }
        if (caso.abre) {
            EXPECT_EQ(app->bd.intTelaAtual, 111);
            EXPECT_EQ(player()->m.blnTocaEnunciado, caso.toca);
        } else {
            EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
        }
    }
}

TEST_F(AbreTelaTest, RedoingTheWrongExercisesMarksTheSectionAndOpensThePlayerInThatMode)
{
    // A section under way with a wrong answer: the third option is offered.
    secaoAlunoComTempo(1, "OT", QVariant());
    // CertoErrado 0 makes this a wrong answer; it is what sets blnTemErros and gives the box its
    // third option.
    app->bd.dbAluno->Execute(
        "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, "
        "ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (1, 1, 'OT', 1, 1, 1, 1, 'F', 0, 0)");
    BoxAnswerer caixas(*app);
    caixas.actions = {BoxAnswerer::choose(3)};
    escolhe(1, "Greetings");
    menu->AbreTela();
    esperaFim();

    ASSERT_EQ(caixas.texts.size(), 1);
    EXPECT_TRUE(caixas.texts[0].contains("started this")) << caixas.texts[0].toStdString();
    EXPECT_TRUE(app->mensagem.blnTemErros);
    EXPECT_TRUE(app->abertura.blnEscolheuRefazErro);
    // The row was inserted with 0; -1 is the Basic form of True, so the choice was written to the
    // student's database.
    EXPECT_EQ(campoAluno(1, "RefazErro").toInt(), -1);
    ASSERT_TRUE(player());
    EXPECT_TRUE(player()->telas.blnRefazErro());
    // The first wrong screen: the answer stands on the section's first screen.
    EXPECT_EQ(app->bd.intTelaAtual, 111);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(AbreTelaTest, ASectionUnderWayCancelledKeepsTheMenu)
{
    secaoAlunoComTempo(1, "OT", QVariant());
    BoxAnswerer caixas(*app);
    caixas.actions = {BoxAnswerer::press(2)};
    escolhe(1, "Greetings");
    menu->AbreTela();
    esperaFim();
    ASSERT_EQ(caixas.texts.size(), 1);
    EXPECT_FALSE(player());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    // Cancelling must leave the row as it was, with no mark for redoing errors.
    EXPECT_EQ(campoAluno(1, "RefazErro").toInt(), 0);
}

TEST_F(AbreTelaTest, ANewTimedTestAsksBeforeItsClockStarts)
{
    // Both answers open the test; they differ only in whether the clock runs.
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "yes" : "no");
        if (player())
            delete player();
        menu->show();
        menu->HabilitaJanelasMenu(true);
        BoxAnswerer caixas(*app);
        caixas.actions = {BoxAnswerer::press(sim ? 1 : 2)};
        escolhe(4, "Test: Hello!");
        menu->AbreTela();
        esperaFim();

        ASSERT_TRUE(player());
        ASSERT_EQ(caixas.texts.size(), 1);
        EXPECT_TRUE(caixas.texts[0].contains("00:05:00")) << caixas.texts[0].toStdString();
        EXPECT_EQ(app->bd.intTelaAtual, 141);
        // The limit counts as present even when the student declines the clock; only the active
        // flag and the two timers follow the answer.
        EXPECT_TRUE(app->abertura.blnTemTempoLimite);
        EXPECT_EQ(app->abertura.blnCronometroAtivo, sim);
        EXPECT_EQ(player()->relogio.timerPT().enabled(), sim);
        EXPECT_EQ(player()->relogio.timerTempoPT().enabled(), sim);
        if (sim) {
            EXPECT_EQ(player()->relogio.timerPT().interval(), 1000);
        } else {
            EXPECT_FALSE(app->abertura.blnIniciarCronometro);
        }
        EXPECT_FALSE(menu->isVisible());
    }
}

// A timed test with time spent: the choice box tells the times; the first option goes on.
TEST_F(AbreTelaTest, ATimedTestWithTimeLeftGoesOnCountingAndOneWithoutStaysStopped)
{
    struct Caso {
        const char* gasto;
        const char* texto; // a piece of the question
        bool relogio;
    };
    // The limit is 00:05:00, as the question for a new test shows. With 00:02:00 spent three
    // minutes remain and the clock runs; with 00:05:00 spent nothing remains and it stays stopped.
    for (const Caso& caso : {Caso{"00:02:00", "already used 00:02:00", true}, Caso{"00:05:00", "", false}}) {
        SCOPED_TRACE(caso.gasto);
        app->bd.dbAluno->Execute("DELETE FROM Secoes");
        secaoAlunoComTempo(4, "PT", QString::fromLatin1(caso.gasto));
        if (player())
            delete player();
        menu->show();
        menu->HabilitaJanelasMenu(true);
        // The first round leaves this flag true; without the reset the second could not show that
        // the clock stayed off.
        app->abertura.blnCronometroAtivo = false;
        BoxAnswerer caixas(*app);
        caixas.actions = {BoxAnswerer::choose(1)};
        escolhe(4, "Test: Hello!");
        menu->AbreTela();
        esperaFim();

        // No second question: the clock goes on from the time spent, or stays stopped.
        ASSERT_EQ(caixas.texts.size(), 1) << caixas.texts.join(" | ").toStdString();
        EXPECT_TRUE(caixas.texts[0].contains(QString::fromLatin1(caso.texto))) << caixas.texts[0].toStdString();
        ASSERT_TRUE(player());
        EXPECT_EQ(app->abertura.blnCronometroAtivo, caso.relogio);
        EXPECT_EQ(player()->relogio.timerPT().enabled(), caso.relogio);
        // Unlike a declined new test, a test whose time is used up no longer counts as having a
        // limit, and blnMsgTempoPT is set instead.
        EXPECT_EQ(app->abertura.blnTemTempoLimite, caso.relogio);
        EXPECT_EQ(app->abertura.blnMsgTempoPT, !caso.relogio);
        if (caso.relogio) {
            // The time already spent is carried over from the row, so counting resumes at two
            // minutes and not at zero.
            EXPECT_EQ(app->menu.dteTempoGasto, QTime(0, 2));
        }
        EXPECT_TRUE(player()->toolbarButtonEnabled(12));
    }
}

TEST_F(AbreTelaTest, TheSupervisorOpensNothing)
{
    app->geral.blnModoSupervisor = true;
    escolhe(1, "Greetings");
    menu->AbreTela();
    EXPECT_FALSE(player());
    EXPECT_TRUE(menu->isVisible());
    // The section's type is still filled in although nothing opens.
    EXPECT_EQ(app->menu.TipoSecaoAtual, "OT");
}

} // namespace
} // namespace pel::test
