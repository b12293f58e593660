// The menu window on the sample course: its load (sound flags, logo, practice-test row), the
// column build, the movie's stop frames, a lesson click opening column 2 and a group click
// opening column 3 (behind a movie slower than the menu's wait as well), and the left-over window
// sweep.
#include "frmMenuFixture.h"

#include "core/DORVMediaControl.h"
#include "common/FramesSeen.h"
#include "common/LogLines.h"
#include "OpeningMedia.h"
#include "core/ModBD.h"
#include "menu/MenuMovieOverlay.h"
#include "player/frmExercicios.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>

using namespace pel;
using pel::test::FramesSeen;
using pel::test::LogLines;
using pel::test::MenuFixture;

namespace {

class frmMenuTest : public MenuFixture {
protected:
    // The first exercise section of the first lesson, opened by clicks.
    void abrePrimeiraSecao(frmMenu* menu)
    {
        clica(menu->FXColuna01[1]);
        for (int i = 1; i <= 9; ++i)
            if (menu->FXColuna02[i]->Tag().startsWith("EX"))
                clica(menu->FXColuna02[i]);
        ASSERT_TRUE(menu->FXColuna03[1]->Tag().startsWith("EX")) << coluna(menu, 3).join(", ").toStdString();
        clica(menu->FXColuna03[1]);
    }
};

} // namespace

TEST_F(frmMenuTest, BuildsTheLessonsColumnFromTheSampleCourse)
{
    frmMenu* menu = abreMenu();
    // The sample book has a practice-test row (KE, 1): its PL and PM sections are practice tests
    // under their lessons.
    EXPECT_EQ(coluna(menu, 1),
              (QStringList{"Lesson 1|Li", "Practice Test 1|PT/1/Practice Test 1", "Lesson 2|Li",
                           "Practice Test 2|PT/2/Practice Test 2", "Lesson 3|Li", "Lesson 4|Li",
                           "Videos of the book|VT"}));
    const ModMenu& m = app->menu;
    EXPECT_EQ(m.intPosicao01, 8); // the first free row after column 1
    EXPECT_EQ(m.vetItensMenu[7].texto, "Videos of the book");
    EXPECT_EQ(m.vetItensMenu[7].coluna, "01");
    EXPECT_EQ(m.vetItensMenu[7].posicao, "07");
    EXPECT_TRUE(m.vetItensMenu[8].texto.isEmpty());
    // A new student: every lesson and practice test not started; the videos item has the video icon.
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol01_01"), 1);
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol01_02"), 1);
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol01_07"), 8);
    ASSERT_TRUE(m.rsMenuPT);
    EXPECT_FALSE(m.rsMenuPT->NoMatch());
    EXPECT_EQ(m.rsMenuPT->text("DescPartI"), "Listening");
    EXPECT_EQ(menu->vetHintsBotoes[5], "Exit");
    EXPECT_EQ(menu->vetHintsBotoes[8], "Exit");
    EXPECT_EQ(menu->strPrefixoFI, "Text activity");
    EXPECT_FALSE(menu->fxlblVideos->isVisibleTo(menu)); // no caption carries "*"
    EXPECT_FALSE(menu->imgTelaMenu->pixmap().isNull());
    EXPECT_FALSE(menu->mapaTelaMenu.isEmpty());
    EXPECT_EQ(menu->vetNomesSecoes, QStringList{"0"});
    EXPECT_EQ(m.blnTemSinalMascara,
              app->bd.dbLivro->fieldExists(QStringLiteral("Exercicios"), QStringLiteral("SinalMascara")));
    // The movie stands at its first frame, a stop frame.
    EXPECT_EQ(menu->Flash->TotalFrames(), 14);
    EXPECT_EQ(menu->Flash->CurrentFrame(), 0);
    EXPECT_FALSE(menu->Flash->IsPlaying());
    EXPECT_FALSE(app->geral.blnMenuCarregado);
}

TEST_F(frmMenuTest, SoundFlagsFollowTheDeviceAndTheBooksAudio)
{
    struct Caso {
        bool placaSom;
        bool livroComAudio;
        bool esperaSom;
    };
    for (const Caso c : {Caso{true, true, true}, Caso{false, true, false}, Caso{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.placaSom << c.livroComAudio);
        if (!c.livroComAudio) {
            db::Database& livro = *app->bd.dbLivro;
            livro.Execute("UPDATE Questoes SET AudioEnunciado = ''");
            livro.Execute("UPDATE TextoIlustQuestao SET AudioTextoIlustrativo = ''");
            livro.Execute("UPDATE Blocos SET AudioEnunciado = '', AudioTextoIlustrativo = ''");
            livro.Execute("UPDATE Exercicios SET AudioTexto = '', AudioTextoIlustrativo = ''");
            livro.Execute("UPDATE Respostas SET AudioResposta = ''");
            livro.Execute("UPDATE Opcoes SET AudioOpcao = ''");
        }
        app->geral.blnPlacaSom = app->geral.blnAudioLigado = c.placaSom;
        frmMenu* menu = app->forms.load<frmMenu>();
        EXPECT_EQ(app->menu.blnLivroTemAudio, c.livroComAudio);
        EXPECT_EQ(app->geral.blnPlacaSom, c.esperaSom);
        EXPECT_EQ(app->geral.blnAudioLigado, c.esperaSom);
        EXPECT_EQ(app->menu.objMediaControl.data(), c.placaSom ? menu->DORVMediaControl1 : nullptr);
        app->forms.unload(frmMenu::formName());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->menu.objMediaControl = nullptr;
    }
}

TEST_F(frmMenuTest, TheBooksLogoFallsBackToTheCommonOne)
{
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    tmp.mkdir("c/LOGO");
    logo.save(tmp.file("c/LOGO/SIGLAMNU.jpg"));
    app->geral.PathTlaMnuObra = QStringLiteral("C:\\LOGO\\");
    frmMenu* menu = app->forms.load<frmMenu>();
    EXPECT_EQ(menu->fxImgSigla->pixmap().size(), QSize(20, 10));
    app->forms.unload(frmMenu::formName());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    logo.scaled(40, 10).save(tmp.file("c/LOGO/SIGLAMNUKE01.jpg"));
    menu = app->forms.load<frmMenu>();
    EXPECT_EQ(menu->fxImgSigla->pixmap().size(), QSize(40, 10));
}

TEST_F(frmMenuTest, TheMovieStopsAtColumnTwoAndPlaysOnToColumnThree)
{
    frmMenu* menu = abreMenu();
    AnimationPlayer* filme = menu->Flash;
    EXPECT_EQ(filme->stopFrames(), (QList<int>{0, 7}));
    filme->GotoFrame(2);
    filme->Play();
    ASSERT_TRUE(waitUntil([filme] { return !filme->IsPlaying(); }, 10000));
    EXPECT_EQ(filme->CurrentFrame(), 7);
    filme->Play();
    ASSERT_TRUE(waitUntil([filme] { return !filme->IsPlaying(); }, 10000));
    EXPECT_EQ(filme->CurrentFrame(), 13);
    // Folding column 3 steps back to frame 7; folding column 2 to frame 0; at 0 nothing moves.
    menu->RecolheTerceiraColuna();
    EXPECT_EQ(filme->CurrentFrame(), 7);
    menu->RecolheSegundaColuna();
    EXPECT_EQ(filme->CurrentFrame(), 0);
    menu->RecolheTerceiraColuna();
    EXPECT_EQ(filme->CurrentFrame(), 0);
}

// The columns fold in one jump, on the screen as off it: a step back is a seek the media engine
// holds the program in until the one before has landed, so stepping kept the emptied columns
// standing still for seconds before column 3 opened again.
TEST_F(frmMenuTest, TheColumnsFoldInOneJumpOnTheScreenAsOffIt)
{
    frmMenu* menu = abreMenu();
    AnimationPlayer* filme = menu->Flash;
    for (const bool visivel : {true, false}) {
        SCOPED_TRACE(visivel ? "visible" : "hidden");
        menu->setVisible(visivel);
        filme->GotoFrame(13);
        FramesSeen vistos(*filme);
        menu->RecolheTerceiraColuna();
        EXPECT_EQ(filme->CurrentFrame(), 7);
        menu->RecolheSegundaColuna();
        vistos.stop();
        EXPECT_EQ(filme->CurrentFrame(), 0);
        for (const int quadro : vistos.quadros)
            EXPECT_TRUE(quadro == 7 || quadro == 0) << "the fold passed frame " << quadro;
    }
    menu->show();
    EXPECT_EQ(filme->CurrentFrame(), 0);
}

namespace {

// A movie slower than the menu's wait for it, as a starved or stalled engine plays: the menu's
// fourteen frames with their stops at 0 and 7, the pictures before column 2's stop shown 3 s each.
class MenuSlowMovieTest : public MenuFixture {
protected:
    static void SetUpTestSuite()
    {
        MenuFixture::SetUpTestSuite();
        const QString pasta = pictures->file("IMAGEM/SISTEMA/TLA_MNU");
        ASSERT_TRUE(QFile::remove(pasta + "/Tla_Mnu.webm"));
        ASSERT_TRUE(mkcourse::makeCountedAnimation(pasta + "/Tla_Mnu.gif", 14, 10,
                                                   [](int n) { return QString::number(n); }));
        // Each picture's delay, in hundredths of a second, stands in its graphic control block.
        QFile arquivo(pasta + "/Tla_Mnu.gif");
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        QByteArray gif = arquivo.readAll();
        const QByteArray bloco("\x21\xF9\x04", 3);
        int quadro = 0;
        for (qsizetype i = gif.indexOf(bloco); i >= 0 && i + 6 < gif.size(); i = gif.indexOf(bloco, i + 1), ++quadro) {
            const int atraso = quadro < frmMenu::kQuadroColuna02Aberta ? 300 : 10;
            gif[i + 4] = char(atraso & 0xFF);
            gif[i + 5] = char(atraso >> 8);
        }
        ASSERT_EQ(quadro, 14);
        arquivo.seek(0);
        arquivo.write(gif);
    }
};

} // namespace

// The menu's wait for its movie gives up; the movie then stands where the wait was going, and the
// student's next click, at once, is taken: a movie still playing would refuse it.
TEST_F(MenuSlowMovieTest, AMovieThatOutlastsTheMenusWaitStandsAtItsColumnAndTheNextClickIsTaken)
{
    frmMenu* menu = abreMenu();
    ASSERT_TRUE(menu->Flash->playedFile().endsWith("Tla_Mnu.gif")) << menu->Flash->playedFile().toStdString();
    QTest::mouseClick(menu->FXColuna01[3], Qt::LeftButton, {}, menu->FXColuna01[3]->rect().center());
    EXPECT_FALSE(menu->Flash->IsPlaying()) << "at frame " << menu->Flash->CurrentFrame();
    EXPECT_EQ(menu->Flash->CurrentFrame(), frmMenu::kQuadroColuna02Aberta);
    EXPECT_TRUE(menu->isEnabled());
    ASSERT_EQ(menu->FXColuna02[4]->Tag(), "EX") << coluna(menu, 2).join(", ").toStdString();
    QTest::mouseClick(menu->FXColuna02[4], Qt::LeftButton, {}, menu->FXColuna02[4]->rect().center());
    EXPECT_EQ(menu->Flash->GetVariable("Titulo03"), "Exercises");
    EXPECT_FALSE(coluna(menu, 3).isEmpty()) << "column 3 did not open";
    EXPECT_FALSE(menu->Flash->IsPlaying());
}

TEST(StopFrameList, ReadsNumbersCommentsAndSkipsTheRest)
{
    QStringList erros;
    EXPECT_EQ(AnimationPlayer::parseStopFrames("# stops\n7, 0\n\n12 x 7 # again\n-3\n", &erros),
              (QList<int>{0, 7, 12}));
    EXPECT_EQ(erros.size(), 2) << erros.join("; ").toStdString();
}

TEST_F(frmMenuTest, ALessonClickOpensColumnTwoAndExercisesOpenColumnThree)
{
    frmMenu* menu = abreMenu();
    const ModMenu& m = app->menu;
    // Lesson 2, after lesson 1 and its practice test.
    clica(menu->FXColuna01[3]);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(m.CodLicaoAtual, 2);
    EXPECT_EQ(m.intLicaoMenu, 2);
    EXPECT_EQ(m.MenuAtual, "Licoes");
    EXPECT_EQ(m.strPosicao01Clicada, "03");
    EXPECT_EQ(menu->FXColuna01[3]->BackColor(), frmMenu::kCorRealce);
    EXPECT_TRUE(menu->FXColuna01[3]->FontBold());
    EXPECT_EQ(menu->Flash->CurrentFrame(), 7);
    EXPECT_EQ(menu->Flash->GetVariable("Titulo02"), "Lesson 2");
    EXPECT_TRUE(menu->desenhoFilme->colunaVisivel(2));
    EXPECT_FALSE(menu->desenhoFilme->colunaVisivel(3));
    // Lesson 2: one situation, two videos, one cloze text and its exercises.
    EXPECT_EQ(coluna(menu, 2),
              (QStringList{"Audio text|ST", "Videos|VLS", "Listen \rand complete|CL", "Exercises|EX"}));
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(menu->FXColuna02[i]->isVisibleTo(menu));
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol02_01"), 7);
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol02_02"), 8);
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol02_04"), 9);
    EXPECT_FALSE(m.MaisDeUmaSit);
    // Column 2 takes the rows after column 1's; the unbroken caption is kept.
    EXPECT_EQ(m.vetItensMenu[8].texto, "Audio text");
    EXPECT_EQ(m.vetItensMenu[10].texto, "Listen and complete");
    EXPECT_EQ(m.vetItensMenu[11].coluna, "02");
    EXPECT_EQ(m.vetItensMenu[11].posicao, "04");

    // The same lesson again does nothing; another lesson replaces column 2.
    clica(menu->FXColuna01[3]);
    EXPECT_EQ(coluna(menu, 2).size(), 4);
    clica(menu->FXColuna01[5]);
    EXPECT_EQ(m.CodLicaoAtual, 3);
    EXPECT_EQ(menu->FXColuna01[3]->BackColor(), frmMenu::kCorColuna01);
    EXPECT_EQ(coluna(menu, 2), (QStringList{"Audio texts|STS", "Listen \rand complete|CL", "Exercises|EX"}));
    EXPECT_TRUE(m.MaisDeUmaSit);

    // Exercises: column 3 lists the lesson's sections other than FI, with their names as tips.
    clica(menu->FXColuna02[3]);
    EXPECT_GT(menu->Flash->CurrentFrame(), 7);
    EXPECT_EQ(menu->Flash->GetVariable("Titulo03"), "Exercises");
    EXPECT_EQ(m.strSecaoAudioMenu, "EX");
    EXPECT_EQ(coluna(menu, 3),
              (QStringList{"Section 1|EX/3/1", "Section 2|EX/3/2", "Section 4|EX/3/4", "Section 5|EX/3/5",
                           "Section 6|EX/3/6"}));
    EXPECT_EQ(menu->vetNomesSecoes.value(1), "My day");
    EXPECT_EQ(menu->vetNomesSecoes.value(5), "Practice: Daily life");
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol03_01"), 3);
    EXPECT_EQ(m.intPosicao03, 6);
    // Column 2's three items, then the row between the columns.
    EXPECT_EQ(m.vetItensMenu[m.intPosicao01 + 3].texto, QString());
    EXPECT_EQ(m.vetItensMenu[m.intPosicao01 + 4].texto, "Section 1");
    // The open group again does nothing.
    const int quadro = menu->Flash->CurrentFrame();
    clica(menu->FXColuna02[3]);
    EXPECT_EQ(menu->Flash->CurrentFrame(), quadro);
    EXPECT_EQ(coluna(menu, 3).size(), 5);

    // A section click opens the section in the exercise player over the hidden menu.
    LogLines log;
    clica(menu->FXColuna03[2]);
    EXPECT_TRUE(log.contains("AbreTela")) << LogLines::all();
    EXPECT_EQ(m.CodSecaoAtual, 2);
    EXPECT_EQ(m.MenuAtual, "Secoes");
    EXPECT_EQ(m.NomeSecaoAtual, "Section 2");
    EXPECT_EQ(m.strPosicao03Clicada, "02");
    EXPECT_TRUE(app->forms.find<frmExercicios>());
    EXPECT_FALSE(menu->isVisible());
}

// A group's caption names it alone in its lesson: the student tells the groups apart by it, and a
// resumed activity is found in the menu by it. Lesson 4 holds the print text, beside no situation.
TEST_F(frmMenuTest, EveryLessonOfTheSampleListsEachGroupOnce)
{
    frmMenu* menu = abreMenu();
    for (const int item : {1, 3, 5, 6}) {
        clica(menu->FXColuna01[item]);
        const QStringList grupos = coluna(menu, 2);
        SCOPED_TRACE(grupos.join(", ").toStdString());
        QStringList legendas;
        for (const QString& g : grupos)
            legendas << g.section(u'|', 0, 0);
        EXPECT_EQ(QSet<QString>(legendas.cbegin(), legendas.cend()).size(), legendas.size());
        EXPECT_FALSE(grupos.isEmpty());
    }
    EXPECT_EQ(coluna(menu, 2), (QStringList{"Listen \rand complete|CL", "Audio text|PR", "Exercises|EX"}));
}

TEST_F(frmMenuTest, ButtonsShowOverTheirHotSpots)
{
    frmMenu* menu = abreMenu();
    const QRect sair = menu->btnMenu[5]->geometry();
    menu->imgTelaMenu_MouseMove(sair.center());
    EXPECT_TRUE(menu->btnMenu[5]->isVisibleTo(menu));
    EXPECT_EQ(menu->btnMenu[5]->pixmap().toImage(), menu->ImgLstMMBtn[5].toImage());
    for (int i : {1, 2, 3, 4, 6, 7, 8})
        EXPECT_FALSE(menu->btnMenu[i]->isVisibleTo(menu)) << i;
    menu->imgTelaMenu_MouseMove(QPoint(5, 300));
    EXPECT_FALSE(menu->btnMenu[5]->isVisibleTo(menu));
}

// The player arms the sweep as it loads; the sweep keeps the player on show and unloads it once
// it is left hidden with a built screen.
TEST_F(frmMenuTest, ThePlayerArmsTheSweepThatUnloadsItOnceLeftHidden)
{
    frmMenu* menu = abreMenu();
    QSignalSpy varreduras(&menu->tmrUnloadFrm[0], &Timer::tick);
    abrePrimeiraSecao(menu);
    QPointer<frmExercicios> player = app->forms.find<frmExercicios>();
    ASSERT_TRUE(player);
    waitUntil([menu] { return !menu->tmrUnloadFrm[0].enabled(); }, 2000);
    EXPECT_GE(varreduras.count(), 1);
    EXPECT_TRUE(app->forms.isLoaded("frmExercicios"));
    EXPECT_GT(player->objetos.EnunciadoQuestao.count(), 1);

    player->hide();
    menu->IniciaDescargaExercicios();
    waitUntil([menu] { return !menu->tmrUnloadFrm[0].enabled(); }, 2000);
    EXPECT_FALSE(app->forms.isLoaded("frmExercicios"));
    waitUntil([&player] { return player.isNull(); }, 2000);
    EXPECT_TRUE(player.isNull());
}

// A sweep that comes due while a player loads leaves that player alone: hidden and holding its
// screen, it is the one being opened, not one left over.
TEST_F(frmMenuTest, TheSweepLeavesAPlayerInItsLoadAlone)
{
    frmMenu* menu = abreMenu();
    abrePrimeiraSecao(menu);
    ASSERT_TRUE(app->forms.find<frmExercicios>());
    menu->IniciaDescargaExercicios(); // due at the first yield of the next load
    QPointer<frmExercicios> novo = app->forms.adopt(new frmExercicios(*app, app->abertura));
    novo->Form_Load();
    ASSERT_TRUE(novo);
    EXPECT_GT(novo->objetos.EnunciadoQuestao.count(), 1);
    EXPECT_EQ(app->forms.find<frmExercicios>(), novo.data());
    novo->show();
    waitUntil([menu] { return !menu->tmrUnloadFrm[0].enabled(); }, 2000);
    EXPECT_EQ(app->forms.find<frmExercicios>(), novo.data());
}
