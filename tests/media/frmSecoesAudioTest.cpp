// The audio section player on the sample course's sections, through the real media engine.
#include "MediaFixture.h"

#include "canvas/ctlSlider.h"
#include "widgets/FxControls.h"
#include "widgets/VDTTip.h"
#include "media/frmSecoesAudio.h"

#include <QMouseEvent>

namespace pel::test {
namespace {

class AudioSectionTest : public MediaFixture {
protected:
    frmSecoesAudio* abre(int licao, int secao, const QString& tipo, const QString& item, int posicao = 1)
    {
        preparaSecao(licao, secao, tipo, item, posicao);
        frmSecoesAudio* janela = AbreTelaSecaoAudio(*app, tipo);
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // Waits for the window's first complete follow tick: the bar takes clicks from then on.
    static bool esperaPrimeiroTick(const QPointer<frmSecoesAudio>& j)
    {
        return waitUntil([&] { return !j || !j->primeiroTick(); }, 30000) && j;
    }

    static int secaoAtual(frmSecoesAudio* j) { return j->listaSecoes()->intValue("CodSecaoAudio"); }

    static void move(QWidget* w, QPoint pos)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
};

TEST_F(AudioSectionTest, MissingSectionOpensNothing)
{
    preparaSecao(1, 7, "ST", "ST", 1);
    EXPECT_EQ(AbreTelaSecaoAudio(*app, "ST"), nullptr);
    EXPECT_FALSE(app->forms.isLoaded("frmSecoesAudio"));
}

TEST_F(AudioSectionTest, SectionPlaysWithItsSeekBarAndMovesOnToTheNextUntilTheLastEnds)
{
    menu->show();
    const QPointer<frmSecoesAudio> j(abre(2, 1, "CL", "CLS", 1));
    EXPECT_TRUE(menu->isHidden());
    EXPECT_EQ(app->geral.strFormAtivo, "frmSecoesAudio");
    EXPECT_EQ(app->menu.strArquivoSomSecao, "C:\\SOM\\LIVRO\\CL\\L2CL1.mp3");
    EXPECT_EQ(j->fxLblUse->Caption(), "Listen to the text and fill in the gaps.");
    ASSERT_TRUE(esperaPrimeiroTick(j));
    EXPECT_EQ(j->fxLblAtv->Caption(), "Lesson 2 - Cloze text 1");
    EXPECT_EQ(j->fxlblTitulo->shownText(), "Complete the story");

    // The bar follows the playing position.
    ctlSlider* barra = j->SliderSecaoAudio;
    EXPECT_EQ(barra->MaxValue(), player->MediaLength());
    ASSERT_TRUE(waitUntil([&] { return j && barra->Value() > 600; }, 20000));
    EXPECT_TRUE(barra->Enabled());
    EXPECT_FALSE(j->botaoHabilitado(1));
    EXPECT_TRUE(j->botaoHabilitado(2) && j->botaoHabilitado(3) && j->botaoHabilitado(4) && j->botaoHabilitado(5));
    EXPECT_FALSE(j->botaoHabilitado(0));

    // At its end the next cloze text starts by itself, and the menu's highlight moves down.
    ASSERT_TRUE(waitUntil([&] { return j && secaoAtual(j) == 2 && player->MediaState() == 2; }, 20000));
    EXPECT_EQ(menu->itens, QStringList({"3:1:-", "3:2:B"}));
    EXPECT_EQ(app->menu.strPosicao03Clicada, "02");
    EXPECT_TRUE(j->botaoHabilitado(0));
    EXPECT_FALSE(j->botaoHabilitado(4));
    // A title with "&" shows the character.
    EXPECT_EQ(j->fxlblTitulo->shownText(), "Tom & Anna");

    // The last section ends: stopped as with the stop button, the bar grey at its start.
    ASSERT_TRUE(waitUntil([&] { return j && !j->tmrSlider.enabled(); }, 20000));
    EXPECT_EQ(player->MediaState(), 0);
    EXPECT_EQ(barra->BarColor(), 0x808080u);
    EXPECT_FALSE(barra->Enabled());
    EXPECT_LE(barra->Value(), 1);
    EXPECT_TRUE(j->botaoHabilitado(1));
    EXPECT_FALSE(j->botaoHabilitado(2));
    EXPECT_FALSE(j->botaoHabilitado(3));
    EXPECT_TRUE(j->botaoHabilitado(5));
    EXPECT_EQ(j->ultimoBotao(), 0);
}

TEST_F(AudioSectionTest, PlayBarLooksPointersAndHints)
{
    const QPointer<frmSecoesAudio> j(abre(2, 1, "CL", "CL", 1));
    // While loading every button is disabled and shows its disabled picture over the bar.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(j->botaoHabilitado(i));
        EXPECT_EQ(j->ImageButtonAudio[i]->pixmap().cacheKey(), j->DisabPic[i + 1].cacheKey()) << i;
        EXPECT_EQ(j->ImageButtonAudio[i]->MousePointer(), 1);
    }
    // Clicks are ignored until the first tick.
    clica(j->ImageButtonAudio[3]);
    EXPECT_EQ(j->ultimoBotao(), -1);
    ASSERT_TRUE(esperaPrimeiroTick(j));

    FxImage* barra = j->FrmBarraAudio;
    const auto centro = [&](int i) { return j->ImageButtonAudio[i]->geometry().center() - barra->pos(); };
    // Pointer over an enabled button: its pointer-over picture; over a disabled one nothing new.
    move(barra, centro(3));
    EXPECT_EQ(j->ImageButtonAudio[3]->pixmap().cacheKey(), j->UpButton[4].cacheKey());
    EXPECT_TRUE(j->ImageButtonAudio[3]->isVisible());
    EXPECT_EQ(j->ImageButtonAudio[3]->MousePointer(), 20);
    move(barra, centro(0));
    EXPECT_EQ(j->ImageButtonAudio[0]->pixmap().cacheKey(), j->DisabPic[1].cacheKey());
    EXPECT_FALSE(j->ImageButtonAudio[3]->isVisible());

    // Pause: the pressed picture stays when the pointer leaves; stop's pointer-over is Stp_MM1.
    clica(j->ImageButtonAudio[2]);
    EXPECT_TRUE(j->pausado());
    ASSERT_TRUE(waitUntil([&] { return player->MediaState() == 1; }, 5000));
    move(barra, QPoint(5, 5));
    EXPECT_EQ(j->ImageButtonAudio[2]->pixmap().cacheKey(), j->DownButton[3].cacheKey());
    EXPECT_TRUE(j->ImageButtonAudio[2]->isVisible());
    move(barra, centro(3));
    EXPECT_EQ(j->ImageButtonAudio[3]->pixmap().cacheKey(), j->UpButton[7].cacheKey());
    // Passing over the button picture goes on to the bar.
    move(j->ImageButtonAudio[3], j->ImageButtonAudio[3]->rect().center());
    EXPECT_EQ(barra->HotSpotIndex(), 3);

    // Hints: none past x 600; the text of the region's button placed above the pointer.
    QString texto;
    j->HintBarra_Popup(texto, 601, 10);
    EXPECT_TRUE(texto.isEmpty());
    j->HintBarra_Popup(texto, 20, 10);
    EXPECT_EQ(texto, "Stop");
    EXPECT_EQ(j->HintBarra->ExtraOffX, 12);
    EXPECT_EQ(j->HintBarra->ExtraOffY, -32);
    texto.clear();
    j->HintBarra_Popup(texto, 80, 10);
    EXPECT_EQ(j->HintBarra->ExtraOffX, 2);
    move(barra, QPoint(5, 5));
    texto.clear();
    j->HintBarra_Popup(texto, 20, 10);
    EXPECT_TRUE(texto.isEmpty());

    // Top bar: minimise and exit show their pointer-over pictures.
    move(j->fxBarraMnz, j->fxImgBtnBMnz[1]->geometry().center());
    EXPECT_TRUE(j->fxImgBtnBMnz[1]->isVisible());
    EXPECT_EQ(j->fxImgBtnBMnz[1]->pixmap().cacheKey(), j->BtnsBarMnzUp[2].cacheKey());
    texto.clear();
    j->HintBarraMnz_Popup(texto, 10, 5);
    EXPECT_EQ(texto, "Exit");
    // The background clears what the pointer left behind.
    move(j->fxImgFundo, QPoint(400, 300));
    EXPECT_FALSE(j->fxImgBtnBMnz[1]->isVisible());

    // Stop, then next: the neighbour section is loaded but waits for play.
    clica(j->ImageButtonAudio[3]);
    EXPECT_FALSE(j->pausado());
    EXPECT_TRUE(j->blnNavegacaoAtiva());
    EXPECT_EQ(j->SliderSecaoAudio->BarColor(), 0x808080u);
    clica(j->ImageButtonAudio[4]);
    EXPECT_EQ(secaoAtual(j), 2);
    EXPECT_EQ(app->menu.intCodSecaoAudio, 2);
    EXPECT_EQ(player->Filename(), "C:\\SOM\\LIVRO\\CL\\L2CL2.mp3");
    EXPECT_NE(player->MediaState(), 2);
    clica(j->ImageButtonAudio[1]);
    EXPECT_EQ(player->MediaState(), 2);
}

// Pause and continue is one button: a paused section greys play, and pause pressed again goes on
// where the section was paused.
TEST_F(AudioSectionTest, PausePressedAgainGoesOnWhereTheSectionWasPaused)
{
    const QPointer<frmSecoesAudio> j(abre(2, 1, "CL", "CL", 1));
    ASSERT_TRUE(esperaPrimeiroTick(j));
    ASSERT_TRUE(waitUntil([&] { return j && player->MediaPosition() > 500; }, 20000));
    clica(j->ImageButtonAudio[2]);
    ASSERT_TRUE(waitUntil([&] { return player->MediaState() == 1; }, 5000));
    const int at = player->MediaPosition();
    EXPECT_TRUE(j->pausado());
    EXPECT_FALSE(j->botaoHabilitado(1));
    EXPECT_TRUE(j->botaoHabilitado(2));
    EXPECT_TRUE(j->botaoHabilitado(3));

    clica(j->ImageButtonAudio[2]);
    EXPECT_EQ(player->MediaState(), 2);
    EXPECT_FALSE(j->pausado());
    EXPECT_GE(player->MediaPosition(), at - 100) << "the section started again from its beginning";
    EXPECT_EQ(secaoAtual(j), 1);
    EXPECT_FALSE(j->botaoHabilitado(1));
    EXPECT_TRUE(j->tmrSlider.enabled());
}

TEST_F(AudioSectionTest, SituationFramesFollowThePlaybackJumpAndContinueWithTheNextSituation)
{
    const QPointer<frmSecoesAudio> j(abre(3, 1, "ST", "ST", 1));
    ASSERT_TRUE(esperaPrimeiroTick(j));
    ASSERT_EQ(j->fxlblQuadro.count(), 3);
    EXPECT_EQ(j->fxlblQuadro[1]->Caption(), "Part 1");
    EXPECT_EQ(j->fxlblQuadro[2]->Tag(), "1200");
    EXPECT_EQ(j->fxlblPicture->Caption(), "Click a picture to listen from there");
    EXPECT_EQ(j->fxImgQuadro[1]->pixmap().cacheKey(), j->ImgLstQuadros[2].cacheKey());
    // The highlight follows the position into frame 2.
    ASSERT_TRUE(waitUntil([&] { return j && j->intCodQuadroAtual == 2; }, 20000));
    EXPECT_EQ(j->fxImgQuadro[2]->pixmap().cacheKey(), j->ImgLstQuadros[2].cacheKey());
    EXPECT_EQ(j->fxImgQuadro[1]->pixmap().cacheKey(), j->ImgLstQuadros[1].cacheKey());

    // A click on frame 1 jumps back to its start.
    clica(j->fxlblQuadro[1]);
    EXPECT_EQ(j->intCodQuadroAtual, 1);
    EXPECT_LT(player->MediaPosition(), 1000);
    EXPECT_EQ(j->fxImgQuadro[1]->pixmap().cacheKey(), j->ImgLstQuadros[2].cacheKey());

    // After its last word group the next situation starts at frame 1; a blank title shows the number.
    ASSERT_TRUE(waitUntil([&] { return j && secaoAtual(j) == 2 && player->MediaState() == 2; }, 30000));
    EXPECT_EQ(j->intCodQuadroAtual, 1);
    EXPECT_EQ(j->fxlblQuadro[2]->Caption(), "2");
    EXPECT_EQ(j->fxLblAtv->Caption(), "Lesson 3 - Situation 2");
    // After the last one the window stops with frame 1 highlighted again.
    ASSERT_TRUE(waitUntil([&] { return j && j->intCodQuadroAtual == 2; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return j && !j->tmrSlider.enabled(); }, 20000));
    EXPECT_EQ(j->intCodQuadroAtual, 1);
    EXPECT_EQ(j->fxImgQuadro[1]->pixmap().cacheKey(), j->ImgLstQuadros[2].cacheKey());
    EXPECT_TRUE(j->botaoHabilitado(1));

    // A frame click while stopped moves only the position and the highlight.
    clica(j->fxImgQuadro[2]);
    EXPECT_EQ(j->intCodQuadroAtual, 2);
    EXPECT_EQ(player->MediaPosition(), 1200);
    waitMs(300);
    EXPECT_NE(player->MediaState(), 2);
}

TEST_F(AudioSectionTest, ResumingASituationStartsAtTheLoggedFrame)
{
    menu->retomando = true;
    preparaSecao(3, 1, "ST", "ST", 1);
    const QPointer<frmSecoesAudio> j(AbreTelaSecaoAudio(*app, "ST"));
    ASSERT_TRUE(j);
    j->intCodQuadroAtual = 2;
    ASSERT_TRUE(esperaPrimeiroTick(j));
    EXPECT_FALSE(menu->retomando);
    EXPECT_EQ(j->fxImgQuadro[2]->pixmap().cacheKey(), j->ImgLstQuadros[2].cacheKey());
    EXPECT_EQ(j->fxImgQuadro[1]->pixmap().cacheKey(), j->ImgLstQuadros[1].cacheKey());
    EXPECT_GE(player->MediaPosition(), 1200);
}

TEST_F(AudioSectionTest, LeavingByTheMenuButtonLogsTheSectionReached)
{
    struct Caso {
        int licao, secao;
        const char* tipo;
        QStringList esperado;
    };
    const Caso casos[] = {{3, 1, "ST", {"3 ST 1"}}, {2, 2, "CL", {"2 CL 2"}}, {2, 1, "RT", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        for (const char* tabela : {"Atividade_Executada", "Situacao_Executada", "AudioTexto_Executado"})
            app->bd.dbAluno->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        menu->hide();
        const QPointer<frmSecoesAudio> j(abre(c.licao, c.secao, c.tipo, c.tipo));
        ASSERT_TRUE(esperaPrimeiroTick(j));
        if (QLatin1String(c.tipo) == QLatin1String("RT"))
            EXPECT_TRUE(j->variasLeituras());
        clica(j->ImageButtonAudio[5]);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(j);
        EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(player->Filename(), "");
        EXPECT_EQ(log(), c.esperado);
        if (QLatin1String(c.tipo) == QLatin1String("ST")) {
            auto detalhe = app->bd.dbAluno->OpenTable("Situacao_Executada");
            EXPECT_EQ(detalhe->intValue("Quadro"), 1);
            EXPECT_EQ(detalhe->intValue("QtdSituacoes"), 2);
        }
    }
}

TEST_F(AudioSectionTest, ExitAsksAndEndsTheProgramAfterLoggingOnYes)
{
    const QPointer<frmSecoesAudio> j(abre(2, 1, "CL", "CL", 1));
    ASSERT_TRUE(esperaPrimeiroTick(j));
    // The box answers "No": the window stays, stopped.
    QTimer::singleShot(300, [&] { app->mensagem.intRespostaMsg = 2; });
    j->fxImgBtnBMnz_Click(1);
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isEnabled());
    EXPECT_NE(player->MediaState(), 2);
    EXPECT_TRUE(log().isEmpty());
    // "Yes": the section is logged and the program ends.
    QTimer::singleShot(300, [&] { app->mensagem.intRespostaMsg = 1; });
    EXPECT_THROW(j->fxImgBtnBMnz_Click(1), ProgramEnded);
    // The ending closed the student's database: the log is read from its file.
    app->bd.dbAluno = db::Database::open(tmp.file("ANA3BKE01.MDB"));
    EXPECT_EQ(log(), QStringList({"2 CL 1"}));
}

TEST(AguardaAudioTest, ReturnsAtOnceWhenTheAudioHasStoppedAndAtTheLimitOtherwise)
{
    QObject janela;
    janela.setProperty("blnAudioStopped", true);
    janela.setProperty("blnAudioPaused", false);
    QElapsedTimer relogio;
    relogio.start();
    AguardaAudio(&janela, 30);
    EXPECT_LT(relogio.elapsed(), 5000);
    janela.setProperty("blnAudioStopped", false);
    QTimer::singleShot(200, &janela, [&] { janela.setProperty("blnAudioPaused", true); });
    AguardaAudio(&janela, 30);
    EXPECT_TRUE(janela.property("blnAudioPaused").toBool());
}

} // namespace
} // namespace pel::test
