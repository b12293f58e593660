// The score board window on real files: the score table of a lesson with mixed sections, the
// practice-test panel, the grade bands and their animation, and the window's buttons and keys.
#include "BoardFixture.h"

#include "platform/AnimationPlayer.h"
#include "scoreboard/Performance.h"

#include <QTimer>

#include <QTest>
#include <gtest/gtest.h>

using namespace pel;
using namespace pel::test;

namespace {

class ScoreTableTest : public BoardFixture {
protected:
    // Lesson 1: section 1 "EX" (answers worth 4, 4 and 2), section 2 "EX" (ten answers worth 1,
    // closed with seven right and three left), section 3 "PT" (a test: no row), section 4 "WP".
    void lesson()
    {
        section(1, "EX");
        for (int r = 1; r <= 3; ++r)
            lessonAnswer(1, "EX", 1, 1, 1, r, {.max = QList<double>{4, 4, 2}[r - 1]});
        section(2, "EX");
        for (int r = 1; r <= 10; ++r)
            lessonAnswer(2, "EX", 1, 1, 1, r);
        section(3, "PT");
        lessonAnswer(3, "PT", 1, 1, 1, 1);
        section(4, "WP");
        lessonAnswer(4, "WP", 1, 1, 1, 1);
        studentAnswer(1, "EX", 1, 1, 1, 1, {.right = true, .points = 3});
        studentAnswer(1, "EX", 1, 1, 1, 2, {.right = false, .points = 0});
        for (int r = 1; r <= 7; ++r)
            studentAnswer(2, "EX", 1, 1, 1, r, {.right = true, .points = 1});
        insert(*app->bd.dbAluno, "Secoes", {"CodLicao", "CodSecao", "TipoSecao", "Fechado"}, {1, 2, "EX", true});
    }

    QStringList row(frmSSB& b, int n)
    {
        return {b.NomeSecSSB[n]->Caption(), b.LblTotPontosSecao[n]->Caption(), b.LblPontosSecCorrect[n]->Caption(),
                b.LblPercSecCorrect[n]->Caption(), b.LblPontosSecWrong[n]->Caption(), b.LblPontosSecDisponiv[n]->Caption()};
    }
};

} // namespace

TEST_F(ScoreTableTest, RowsAndLessonTotalsOfAMixedLesson)
{
    lesson();
    boardOn(1, "EX");
    frmSSB& b = open();
    b.PreencheTabelaSSB();
    b.FormataTabelaSSB();

    // The test and the practice section get no row.
    EXPECT_EQ(modulo->intQtdLinhasSSB, 2);
    // Section 1: 10 points, 3 right, 1 lost on a part-right answer and 4 on a wrong one.
    EXPECT_EQ(row(b, 1), (QStringList{"Section 1", "10", "3", "30%", "5", "2"}));
    // Section 2 is closed: what was left unanswered counts as wrong.
    EXPECT_EQ(row(b, 2), (QStringList{"Section 2", "10", "7", "70%", "3", "0"}));
    EXPECT_EQ(b.TotalLicao[0]->Caption(), "20");
    EXPECT_EQ(b.TotalLicao[1]->Caption(), "10");
    EXPECT_EQ(b.TotalPercLicao->Caption(), "50%");
    EXPECT_EQ(b.TotalLicao[2]->Caption(), "8");
    EXPECT_EQ(b.TotalLicao[3]->Caption(), "2");
    EXPECT_EQ(b.NomeLicaoSSB->Caption(), "Unit 1");
    EXPECT_EQ(b.lblTitulo[4]->Caption(), "Right (%)");

    // The current section's row is marked; two rows lay the table out for two.
    EXPECT_EQ(modulo->intLinhaSelecionada, 1);
    EXPECT_TRUE(b.NomeSecSSB[1]->font().bold());
    EXPECT_FALSE(b.NomeSecSSB[2]->font().bold());
    EXPECT_FALSE(b.ImgSeta->isHidden());
    EXPECT_EQ(b.Tabela->geometry().top(), 163);
    EXPECT_EQ(b.Tabela->height(), 197);
    EXPECT_EQ(b.TotalLicao[0]->y(), 155);
    EXPECT_FALSE(b.NomeSecSSB[0]->isHidden());
    EXPECT_FALSE(b.Tabela->isHidden());
    EXPECT_EQ(b.NomeSecSSB[1]->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ScoreTableTest, ASecondBoardRecomputesOnlyTheCurrentRow)
{
    lesson();
    boardOn(1, "EX");
    open().PreencheTabelaSSB();
    EXPECT_FALSE(modulo->blnRecalculaTabela);

    // New work in both sections after the first board.
    studentAnswer(1, "EX", 1, 1, 1, 3, {.right = true, .points = 2});
    studentAnswer(2, "EX", 1, 1, 1, 8, {.right = true, .points = 1});
    frmSSB& b = open();
    b.PreencheTabelaSSB();
    EXPECT_EQ(b.LblPontosSecCorrect[1]->Caption(), "5");
    // Row 2 keeps the figures of the first board (closed: its available points went to wrong).
    EXPECT_EQ(b.LblPontosSecCorrect[2]->Caption(), "7");
    EXPECT_EQ(b.LblPontosSecWrong[2]->Caption(), "3");
}

TEST_F(ScoreTableTest, OneRowHidesTheLessonRowAndOffersNoHand)
{
    section(1, "EX");
    lessonAnswer(1, "EX", 1, 1, 1, 1);
    boardOn(1, "EX");
    frmSSB& b = open();
    b.PreencheTabelaSSB();
    b.FormataTabelaSSB();
    EXPECT_EQ(modulo->intQtdLinhasSSB, 1);
    EXPECT_EQ(b.Tabela->height(), 119);
    // The lesson row lies below the table's end.
    EXPECT_GE(b.TotalLicao[0]->y(), b.Tabela->height());
    EXPECT_TRUE(b.NomeSecSSB[0]->isHidden());
    EXPECT_EQ(b.NomeSecSSB[1]->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScoreTableTest, BranchingLessonShortOfAHundredNamesTheFreePoints)
{
    section(1, "IP");
    lessonAnswer(1, "IP", 1, 1, 1, 1, {.max = 60});
    section(2, "IP");
    lessonAnswer(2, "IP", 1, 1, 1, 1, {.max = 35});
    boardOn(1, "IP");
    frmSSB& b = open();
    b.PreencheTabelaSSB();
    b.FormataTabelaSSB();
    EXPECT_EQ(b.TotalLicao[0]->Caption(), "95");
    EXPECT_EQ(b.fxlblLivre->Caption(), "Os outros 5 pontos vêm de exercícios livres.");
    EXPECT_EQ(b.fxlblLivre->y(), b.Tabela->y() + b.Tabela->height());

    // A lesson of exactly 100 leaves the caption alone.
    app->bd.dbLivro->Execute("UPDATE Respostas SET MaxPontosResposta = 40 WHERE CodSecao = 2");
    frmSSB& c = open();
    c.fxlblLivre->setCaption("before");
    modulo->blnRecalculaTabela = true;
    c.PreencheTabelaSSB();
    EXPECT_EQ(c.fxlblLivre->Caption(), "before");
}

// ---- Practice-test panel ----------------------------------------------------------------------

namespace {

class TestPanelTest : public BoardFixture {
protected:
    // A test of ten items in section s: 6 right, 1 wrong, 3 left empty (keyZero of them stored
    // empty with the key "0").
    void test(const QString& kind, int keyZero, bool tabela = true, int s = 5)
    {
        section(s, kind, tabela);
        app->bd.dbLivro->Execute("UPDATE Secoes SET MaxTempoPT = '00:20:00' WHERE CodSecao = ?", {s});
        for (int r = 1; r <= 10; ++r)
            lessonAnswer(s, kind, 1, 1, 1, r);
        for (int r = 1; r <= 6; ++r)
            studentAnswer(s, kind, 1, 1, 1, r, {.right = true, .points = 1});
        studentAnswer(s, kind, 1, 1, 1, 7, {.right = false, .points = 0});
        for (int r = 8; r < 8 + keyZero; ++r)
            studentAnswer(s, kind, 1, 1, 1, r, {.right = false, .points = 0, .content = QVariant(), .key = "0"});
        boardOn(s, kind);
    }
};

} // namespace

TEST_F(TestPanelTest, AnswerByAnswerCountsEmptyKeysAsRight)
{
    struct Case {
        int keyZero;
        const char *right, *wrong, *percent;
    };
    for (const Case& c : {Case{0, "6", "4", "60%"}, Case{1, "7", "3", "70%"}}) {
        SCOPED_TRACE(c.keyZero);
        test("PT", c.keyZero, true, 5 + c.keyZero);
        frmSSB& b = open();
        modulo->CalculaResultadoPT(5);
        EXPECT_EQ(b.TotalPT->Caption(), "10");
        EXPECT_EQ(b.CorrectPT->Caption(), c.right);
        EXPECT_EQ(b.WrongPT->Caption(), c.wrong);
        EXPECT_EQ(b.lblPercCorretasPT->Caption(), c.percent);
        EXPECT_EQ(modulo->intCorretasPT, QString(c.right).toInt());
    }
}

TEST_F(TestPanelTest, UnderThePlayerTheResultsAreOnlyComputed)
{
    test("PT", 0, false);
    frmSSB& b = open();
    app->geral.strFormAtivo = "FrmExercicios";
    b.TotalPT->setCaption("-");
    modulo->CalculaResultadoPT(5);
    modulo->CalculaPercentualPT();
    EXPECT_EQ(b.TotalPT->Caption(), "-");
    EXPECT_EQ(modulo->intCorretasPT, 6);
    // By points the timed test counts what was left as wrong.
    EXPECT_EQ(modulo->resultado(2, 5), 4);
    EXPECT_EQ(modulo->resultado(3, 5), 0);
}

TEST_F(TestPanelTest, OneTryTestLeavesUnansweredOutOfWrong)
{
    test("PS", 0, false);
    frmSSB& b = open();
    modulo->blnTabelaPT = false;
    b.MontaTelaPT();
    EXPECT_EQ(b.TotalPT->Caption(), "10");
    EXPECT_EQ(b.CorrectPT->Caption(), "6");
    EXPECT_EQ(b.WrongPT->Caption(), "1");
    EXPECT_EQ(b.fxlblTituloPT->Caption(), "Points");
    EXPECT_FALSE(b.PicImagemPT->isHidden());
}

// The title puts one blank between the section's word and its number, whether or not the message
// database ends the word with one.
TEST_F(TestPanelTest, TheTitleSetsTheSectionsNumberApartFromItsWord)
{
    test("PS", 0, false);
    frmSSB& b = open();
    for (const char* palavra : {"Section", "Section "}) {
        SCOPED_TRACE(palavra);
        database->Execute("UPDATE MsgLivro SET DescricaoMsg = ? WHERE CodigoMsg = 59", {QString(palavra)});
        b.MontaTelaPT();
        EXPECT_EQ(b.NomePTSSB->Caption(), "Lesson 1 \u2014 Section 5 \u2014 Practice Test");
    }
}

TEST_F(TestPanelTest, TimeLimitAndTimeUsed)
{
    test("PT", 0);
    frmSSB& b = open();
    // A running test: no result; the time band stands at 100 with the limit and the clock.
    modulo->blnTempoPTIniciado = true;
    modulo->blnCronometroPT = true;
    b.TotalTempoPt->setCaption("00:20:00");
    b.MontaTelaPT();
    EXPECT_FALSE(b.TabelaPT->isHidden());
    EXPECT_TRUE(b.PicImagemPT->isHidden());
    EXPECT_FALSE(b.PicTempoPT->isHidden());
    EXPECT_EQ(b.PicTempoPT->y(), 100);
    EXPECT_EQ(b.lblTempoTotal->Caption(), "Time limit");
    EXPECT_FALSE(b.TotalTempoPt->isHidden());
    EXPECT_FALSE(b.TotalTempoAluno->isHidden());
    EXPECT_EQ(b.lblTempoAluno->Caption(), "Your time");

    // A closed test without a limit whose time is known: only the student's band, at 160.
    modulo->blnTesteFechado = true;
    modulo->blnTempoPTIniciado = false;
    b.TotalTempoPt->hide();
    b.MontaTelaPT();
    EXPECT_FALSE(b.PicImagemPT->isHidden());
    EXPECT_EQ(b.PicTempoPT->y(), 160);
    EXPECT_TRUE(b.TotalTempoPt->isHidden());
    EXPECT_FALSE(b.ImgTempoAluno->isHidden());

    // Without the student's time the time caption is hidden.
    modulo->blnCronometroPT = false;
    b.MontaTelaPT();
    EXPECT_TRUE(b.lblTempoAluno->isHidden());
}

// ---- Grade animation ----------------------------------------------------------------------------

TEST_F(BoardFixture, GradeBandsByPercentage)
{
    section(1, "EX");
    boardOn(1, "EX");
    struct Case {
        float percent;
        int code;
        const char* name;
    };
    // 90 falls in a band whose animation is blank: the comment changes, no movie.
    for (const Case& c : {Case{59.99f, 35, "REGULAR"}, Case{60, 36, "BOM"}, Case{90, 37, ""},
                          Case{100, 39, "PF"}, Case{20, 34, ""}, Case{75.4f, 37, ""}}) {
        float p = c.percent;
        Performance(*app, *modulo).ColocaAnimacao(p);
        EXPECT_EQ(modulo->intCodigoMsgAnimacao, c.code) << c.percent;
        EXPECT_EQ(modulo->strNomeAnimacao, c.name) << c.percent;
    }
    // Above every bound: the comment chosen before stays, no animation.
    float above = 100.5f;
    Performance(*app, *modulo).ColocaAnimacao(above);
    EXPECT_EQ(modulo->intCodigoMsgAnimacao, 37);
    EXPECT_EQ(modulo->strNomeAnimacao, "");
    // The percentage is written back with two decimals.
    float p = 33.3333f;
    Performance(*app, *modulo).ColocaAnimacao(p);
    EXPECT_FLOAT_EQ(p, 33.33f);
}

TEST_F(BoardFixture, TopGradeWaitsOnFrameTwoAndPlaysThreeClipsLater)
{
    if (!movie("PF") || !movie("BOM"))
        GTEST_SKIP() << "ffmpeg cannot make a test animation here";
    section(1, "EX");
    boardOn(1, "EX");
    frmSSB& b = open();
    b.novaPerformance(100);
    AnimationPlayer& flash = *b.FlashSSB;
    EXPECT_FALSE(flash.isHidden());
    EXPECT_TRUE(flash.playedFile().endsWith("PF.webm"));
    for (const char* clip : {"zovuroze", "moldura01", "moldura02"}) {
        EXPECT_EQ(flash.TCurrentFrame(clip), 2) << clip;
        EXPECT_FALSE(flash.TPlaying(clip)) << clip;
    }
    EXPECT_TRUE(b.TimerAnimacao.enabled());
    EXPECT_EQ(b.TimerAnimacao.interval(), 3000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return flash.TPlaying("zovuroze"); }, 5000));
    EXPECT_TRUE(flash.TPlaying("moldura01"));
    EXPECT_TRUE(flash.TPlaying("moldura02"));
    EXPECT_FALSE(b.TimerAnimacao.enabled());

    // A grade of one clip; then one without a movie clears and hides the control.
    b.novaPerformance(70);
    EXPECT_EQ(flash.TCurrentFrame("zovuroze"), 2);
    b.novaPerformance(10);
    EXPECT_TRUE(flash.isHidden());
    EXPECT_TRUE(flash.Movie().isEmpty());
    EXPECT_FALSE(b.TimerAnimacao.enabled());
}

// The figure's movie loads while other events run; a board taken down among them (a button clicked
// in that moment) ends the figure's setting with it.
TEST_F(BoardFixture, ABoardDeletedWhileItsFigureLoadsIsNotTouchedAfter)
{
    if (!movie("BOM"))
        GTEST_SKIP() << "ffmpeg cannot make a test animation here";
    section(1, "EX");
    boardOn(1, "EX");
    frmSSB& b = open();
    b.FlashSSB->dropPreload();
    QTimer::singleShot(0, [this] { delete board; });
    b.novaPerformance(60);
    EXPECT_FALSE(board);
}

// ---- Window, buttons and keys -------------------------------------------------------------------

TEST_F(BoardFixture, LoadSetsTheFirstButtonStates)
{
    section(1, "EX");
    section(2, "EX");
    boardOn(1, "EX");
    jogador.vts = true;
    jogador.rts = false;
    frmSSB& b = open();
    EXPECT_EQ(app->geral.strFormAtivo, "FrmSSB");
    EXPECT_TRUE(app->geral.blnSSBAtivo);
    EXPECT_TRUE(b.botaoHabilitado(5));
    EXPECT_FALSE(b.botaoHabilitado(3));
    EXPECT_FALSE(b.botaoHabilitado(6));
    // A later section exists: the next-section button stands out with its pointer-over picture.
    EXPECT_TRUE(b.botaoHabilitado(7));
    EXPECT_EQ(b.ImageButton[7]->figura(), ImagemBotaoSSB::Sobre);
    EXPECT_EQ(b.ImageButton[3]->figura(), ImagemBotaoSSB::Desabilitada);
    EXPECT_EQ(b.vetDicasBotoes[4], "Dica 148");
    EXPECT_EQ(menu.descargas, 1);

    boardOn(2, "EX");
    EXPECT_FALSE(b.VerificaProximaSecao());
}

TEST_F(BoardFixture, ButtonsClicksAndPictures)
{
    section(1, "EX");
    boardOn(1, "EX");
    frmSSB& b = open();
    QList<int> comandos;
    b.ComandoSSB = [&](frmSSB& janela, int index) {
        comandos << index;
        // A second click while the first command runs is ignored.
        janela.ImageButton_Click(7);
    };
    b.AtualizaBotoesSSB();
    b.ImageButton_Click(8);
    EXPECT_EQ(comandos, QList<int>{8});

    // A button showing its disabled picture does nothing; minimise and exit always react.
    b.setBotaoHabilitado(3, false);
    b.setBotaoHabilitado(10, false);
    b.AtualizaBotoesSSB();
    EXPECT_EQ(b.ImageButton[3]->figura(), ImagemBotaoSSB::Desabilitada);
    comandos.clear();
    b.ImageButton_Click(3);
    b.ImageButton_Click(10);
    EXPECT_EQ(comandos, QList<int>{10});
    // The picture refresh after a command never gives the exit button its disabled picture.
    b.setBotaoHabilitado(10, false);
    b.ImageButton[10]->mostra(ImagemBotaoSSB::Nenhuma, {});
    b.ButtonSSB_Click(2); // the back command leaves the other buttons disabled
    EXPECT_FALSE(b.botaoHabilitado(10));
    EXPECT_NE(b.ImageButton[10]->figura(), ImagemBotaoSSB::Desabilitada);

    // Help: the first-pending button follows the pending screen.
    int ajudas = 0;
    b.abreAjuda = [&](frmSSB&) { ++ajudas; };
    modulo->intTelaPendente = 0;
    b.ImageButton[1]->mostra(ImagemBotaoSSB::Nenhuma, {});
    b.ImageButton_Click(1);
    EXPECT_EQ(ajudas, 1);
    EXPECT_FALSE(b.botaoHabilitado(4));
    EXPECT_EQ(b.ImageButton[4]->figura(), ImagemBotaoSSB::Desabilitada);
    modulo->intTelaPendente = 12;
    b.ButtonSSB_Click(1);
    EXPECT_TRUE(b.botaoHabilitado(4));

    // A button showing its disabled picture stays disabled when the others are enabled again.
    b.mostraDesabilitado(6);
    b.ImageButton[8]->mostra(ImagemBotaoSSB::Nenhuma, {});
    b.HabilitaSSB();
    EXPECT_FALSE(b.botaoHabilitado(6));
    EXPECT_TRUE(b.botaoHabilitado(8));
    modulo->blnExerciciosFechados = true;
    b.HabilitaSSB();
    EXPECT_FALSE(b.botaoHabilitado(4));
}

TEST_F(BoardFixture, PointerOverAButtonShowsItsPointerOverPicture)
{
    section(1, "EX");
    boardOn(1, "EX");
    frmSSB& b = open();
    b.mapaFundo = HotSpotMap::parse("HSP 1\nrect 0 240 513 62 69\nrect 4 512 513 62 69\n");
    b.AtualizaBotoesSSB();
    b.setBotaoHabilitado(5, false);
    b.Fundo_MouseMove(QPoint(250, 530));
    EXPECT_EQ(b.ImageButton[1]->figura(), ImagemBotaoSSB::Sobre);
    EXPECT_FALSE(b.ImageButton[1]->isHidden());
    b.Fundo_MouseMove(QPoint(520, 530)); // over the disabled button 5: nothing
    EXPECT_NE(b.ImageButton[5]->figura(), ImagemBotaoSSB::Sobre);
    b.Fundo_MouseMove(QPoint(20, 20)); // nowhere: the enabled pictures are emptied and hidden
    EXPECT_EQ(b.ImageButton[1]->figura(), ImagemBotaoSSB::Nenhuma);
    EXPECT_TRUE(b.ImageButton[1]->isHidden());
}

TEST_F(BoardFixture, ArrowKeysSelectTheRowAboveOrBelow)
{
    section(1, "EX");
    section(3, "PT");
    boardOn(1, "EX");
    frmSSB& b = open();
    QList<int> selecionadas;
    b.AbreSecaoSelecionada = [&](frmSSB& janela) { selecionadas << janela.intLinhaClicada; };
    modulo->intQtdLinhasSSB = 3;
    modulo->intLinhaSelecionada = 1;
    // The rows name their sections, as the filled table does.
    for (int r = 1; r <= 3; ++r)
        b.NomeSecSSB[r]->setProperty("Tag", QString::number(r));
    QTest::keyRelease(&b, Qt::Key_Up);
    QTest::qWait(700);
    EXPECT_TRUE(selecionadas.isEmpty());
    QTest::keyRelease(&b, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !selecionadas.isEmpty(); }, 2000));
    EXPECT_EQ(selecionadas, QList<int>{2});
    modulo->intLinhaSelecionada = 3;
    b.Form_KeyUp(Qt::Key_Down);
    EXPECT_FALSE(b.tmrResume.enabled());

    // In a test section the arrows do nothing.
    modulo->intLinhaSelecionada = 2;
    standOn(3, "PT");
    b.Form_KeyUp(Qt::Key_Up);
    EXPECT_FALSE(b.tmrResume.enabled());
}

// The buttons a chosen row gives: redo, first pending and print follow what the row shows; next
// section on the last row depends on a section after the row's own.
TEST_F(BoardFixture, ButtonsFollowTheChosenRow)
{
    section(1, "EX");
    section(2, "EX");
    section(5, "EX");
    boardOn(1, "EX");
    frmSSB& b = open();
    struct Caso {
        const char* nome;
        int linha, linhas, secao;
        const char *total, *disponivel;
        bool refaz, pendente, imprime, proxima;
    };
    const Caso casos[] = {
        {"nothing answered", 1, 3, 1, "4", "4", false, false, false, true},
        {"partly answered", 1, 3, 1, "4", "1", true, true, true, true},
        {"all answered", 2, 3, 2, "4", "0", true, false, true, true},
        {"last row, a later section", 2, 2, 2, "4", "2", true, true, true, true},
        {"last row of the lesson", 3, 3, 5, "4", "2", true, true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        modulo->intQtdLinhasSSB = qint16(c.linhas);
        modulo->intLinhaSelecionada = qint16(c.linha);
        b.NomeSecSSB[c.linha]->setProperty("Tag", QString::number(c.secao));
        b.LblTotPontosSecao[c.linha]->setCaption(QString::fromLatin1(c.total));
        b.LblPontosSecDisponiv[c.linha]->setCaption(QString::fromLatin1(c.disponivel));
        b.setBotaoHabilitado(5, true);
        b.AtualizaBotoesSecao();
        EXPECT_EQ(b.botaoHabilitado(3), c.refaz);
        EXPECT_EQ(b.botaoHabilitado(4), c.pendente);
        EXPECT_EQ(b.botaoHabilitado(6), c.imprime);
        EXPECT_EQ(b.botaoHabilitado(7), c.proxima);
        EXPECT_FALSE(b.botaoHabilitado(5));
        EXPECT_EQ(b.ImageButton[3]->figura() == ImagemBotaoSSB::Desabilitada, !c.refaz);
    }
}
