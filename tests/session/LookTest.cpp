// What the student sees of the exercise screen and the lesson menu, through the real windows:
// the activity title, the mouse-over looks of the toolbar and of the menu's buttons as the pointer
// moves (the platform's own pointer, which sends the moves and the enter and leave events), and
// the menu's column titles.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/frmMensagem.h"
#include "items/MarkGlyph.h"
#include "items/TrueFalse.h"
#include "menu/MenuMovieOverlay.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLabel>

namespace pel::test {
namespace {

class LookTest : public StudentSession {
protected:
    // The pointer moved to a point of a widget, as a hand moves it.
    static void aponta(QWidget* w, QPoint onde)
    {
        QCursor::setPos(w->mapToGlobal(onde));
        doEvents();
    }
    // The pointer moved off every window.
    static void saiDasJanelas(QWidget* w)
    {
        QCursor::setPos(w->mapToGlobal(QPoint(w->width() + 200, w->height() + 200)));
        doEvents();
    }
    static QPoint centro(QWidget* w, QWidget* janela) { return w->mapTo(janela, w->rect().center()); }

    frmExercicios* abreSecao()
    {
        if (!entra())
            return nullptr;
        escolheLicao(2);
        escolheGrupo("Exercises");
        return escolheSecao(1);
    }
};

TEST_F(LookTest, NothingCoversTheActivityTitle)
{
    frmExercicios* p = abreSecao();
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    ASSERT_FALSE(p->fxLblAtv->Caption().isEmpty());
    const QImage tela = p->grab().toImage();
    const QImage fundo = static_cast<FxImage*>(p->fxImgFundo())->pixmap().toImage();
    ASSERT_FALSE(fundo.isNull());

    // Left of the title's text the window shows its background picture, nothing over it.
    const QRect titulo(p->fxLblAtv->mapTo(p, QPoint()), p->fxLblAtv->size());
    int diferentes = 0;
    for (int y = titulo.top(); y <= titulo.bottom(); ++y)
        for (int x = 0; x < titulo.left(); ++x)
            diferentes += tela.pixel(x, y) != fundo.pixel(x, y);
    EXPECT_EQ(diferentes, 0) << "pixels of something drawn over the title's strip";

    // The statement's slider stands on the toolbar, right of the audio bar's stop button.
    const QRect slider = p->SliderEQ->geometry();
    const QRect tocar = p->ImageButtonExercicios[18]->geometry();
    const QRect parar = p->ImageButtonExercicios[20]->geometry();
    EXPECT_TRUE(p->SliderEQ->isVisible());
    EXPECT_EQ(slider.top(), tocar.top());
    EXPECT_GT(slider.left(), parar.right());
    EXPECT_FALSE(slider.intersects(titulo));
}

TEST_F(LookTest, AToolbarButtonsMouseOverLookGoesWhenThePointerLeavesIt)
{
    frmExercicios* p = abreSecao();
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    auto sobre = [p](int i) { return p->ImageButtonExercicios[i]->Picture() == p->barra.UpButton.figura(i + 1); };
    auto botao = [p](int i) { return centro(p->ImageButtonExercicios[i], p); };
    for (int i : {4, 12, 13})
        ASSERT_TRUE(p->toolbarButtonEnabled(i)) << "button " << i;

    aponta(p, botao(12));
    EXPECT_TRUE(sobre(12)) << "score board";
    // Straight on to the menu button below it, without crossing the background.
    aponta(p, botao(13));
    EXPECT_TRUE(sobre(13)) << "menu";
    EXPECT_FALSE(sobre(12)) << "score board";
    // On to the message line.
    aponta(p, centro(p->fxlblMensagem, p));
    EXPECT_FALSE(sobre(13)) << "menu";

    aponta(p, botao(4));
    EXPECT_TRUE(sobre(4)) << "next";
    saiDasJanelas(p);
    EXPECT_FALSE(sobre(4)) << "next";
}

TEST_F(LookTest, TheMenusHelpButtonLooksGoWhenThePointerLeavesIt)
{
    frmMenu* m = entra();
    ASSERT_TRUE(m);
    QWidget* ajuda = m->btnMenu[1];
    const QPoint sobreAjuda = ajuda->geometry().center();

    aponta(m, sobreAjuda);
    EXPECT_TRUE(ajuda->isVisible());
    // Straight on to a lesson of column 1.
    aponta(m, centro(m->FXColuna01[1], m));
    EXPECT_FALSE(ajuda->isVisible());

    aponta(m, sobreAjuda);
    EXPECT_TRUE(ajuda->isVisible());
    saiDasJanelas(m);
    EXPECT_FALSE(ajuda->isVisible());
}

TEST_F(LookTest, ColumnThreesTitleFitsItsBandAndItsEmptySlotsLieOnItsPanel)
{
    ASSERT_TRUE(entra());
    escolheLicao(2);
    escolheGrupo("Listen and complete");
    const MenuMovieOverlay* desenho = menu()->desenhoFilme;
    ASSERT_TRUE(desenho->colunaVisivel(3));
    const QString titulo = menu()->Flash->GetVariable("Titulo03");
    ASSERT_EQ(titulo, "Listen and complete");
    const int largura = desenho->faixaTitulo(3).width();
    EXPECT_LE(QFontMetrics(MenuMovieOverlay::fonteTitulo(titulo, largura)).horizontalAdvance(titulo), largura);
    // A short title keeps the full size.
    EXPECT_EQ(MenuMovieOverlay::fonteTitulo("Lesson 2", largura).pixelSize(), 13);

    // Two items: the ten empty slots below them lie on the column's light panel, which shows
    // between them too, not on the window's dark ground.
    ASSERT_EQ(colunaMenu(3).size(), 2) << colunaMenu(3).join(", ").toStdString();
    // Read once the movie's last picture stands: on a busy machine the picture may follow its
    // frame number by a moment.
    QStringList escuras;
    waitUntil(
        [&] {
            escuras.clear();
            const QImage tela = menu()->grab().toImage();
            for (int i = 4; i <= 12; ++i) {
                const QRect vaga = menu()->FXColuna03[i]->geometry();
                const QColor entre = tela.pixelColor(vaga.center().x(), vaga.top() - 1);
                if (entre.lightness() <= 200)
                    escuras << QStringLiteral("above slot %1: %2").arg(i).arg(entre.name());
            }
            return escuras.isEmpty();
        },
        2000);
    EXPECT_TRUE(escuras.isEmpty()) << escuras.join(", ").toStdString();
}

// The course's boxes were laid out for text set at each letter's own advance: a line of the
// program is as wide as its letters, also where the font would kern a pair of them.
TEST_F(LookTest, TheScreensTextIsAsWideAsItsLetters)
{
    frmExercicios* p = abreSecao();
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    const QString texto = QStringLiteral("AVATAR Wave To. Yes, fly off.");
    for (QWidget* w : {static_cast<QWidget*>(p->fxLblAtv), static_cast<QWidget*>(p)}) {
        const QFontMetricsF medida(w->font());
        qreal letras = 0;
        for (QChar c : texto)
            letras += medida.horizontalAdvance(c);
        EXPECT_DOUBLE_EQ(medida.horizontalAdvance(texto), letras) << w->font().family().toStdString();
    }
}

// Lesson 2, section 1, screen 2: the first true-or-false item shows a picture by its text. While
// the quit question holds the screen the picture keeps its colours, as every other picture of the
// screen does; so does a corrected item's.
TEST_F(LookTest, AnItemsPictureKeepsItsColoursWhileABoxHoldsTheScreen)
{
    frmExercicios* p = abreSecao();
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    p->AvancaPagina_Click();
    ASSERT_TRUE(waitUntil([&] { return p->objetos.TrueFalse.exists(1) && p->objetos.TrueFalse[1]->pictureBox()->isVisible(); }, kEspera));
    TrueFalse* item = p->objetos.TrueFalse[1];
    QLabel* figura = item->pictureBox();
    const QImage antes = figura->grab().toImage();

    QImage durante;
    bool retida = false;
    respostas_->actions << [&](frmMensagem& caixa) {
        retida = !p->isEnabled();
        durante = figura->grab().toImage();
        BoxAnswerer::press(2)(caixa); // No
    };
    botaoBarra(16); // quit
    ASSERT_TRUE(retida) << "the question holds the screen";
    EXPECT_TRUE(durante == antes) << "the picture changed its look behind the question";

    digita(item, "t");
    ASSERT_TRUE(item->Corrigido());
    EXPECT_TRUE(figura->grab().toImage() == antes) << "the corrected item's picture changed its look";
}

// Lesson 2, section 1, screen 2, its second item ("My aunt is my mother's son.": F) answered T: the
// student's letter stands beside the box in front of the red mark, every pixel of it as the letter
// draws it, once corrected and again when the student comes back to the screen.
TEST_F(LookTest, TheStudentsWrongLetterStandsInFrontOfTheMark)
{
    frmExercicios* p = abreSecao();
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    p->AvancaPagina_Click();
    ASSERT_TRUE(waitUntil([&] { return p->objetos.TrueFalse.exists(2) && p->objetos.TrueFalse[2]->isVisible(); }, kEspera));
    digita(p->objetos.TrueFalse[2], "t");
    ASSERT_TRUE(p->objetos.TrueFalse[2]->Corrigido());

    for (const char* quando : {"corrected", "shown again"}) {
        SCOPED_TRACE(quando);
        TrueFalse* item = p->objetos.TrueFalse[2];
        QLabel* letra = item->wrongAnswerLabel();
        ASSERT_TRUE(letra->isVisible());
        ASSERT_EQ(letra->text(), "T");
        ASSERT_TRUE(item->markLabel()->isVisible());
        ASSERT_TRUE(item->markLabel()->geometry().intersects(letra->geometry())) << "the mark lies over the letter";

        // The letter alone on a clear ground: its fully drawn pixels are those the student must see.
        QImage sozinha(letra->size(), QImage::Format_ARGB32_Premultiplied);
        sozinha.fill(Qt::transparent);
        letra->render(&sozinha, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage tela = p->grab().toImage();
        const QPoint canto = letra->mapTo(p, QPoint());
        int pontos = 0, cobertos = 0;
        for (int y = 0; y < sozinha.height(); ++y)
            for (int x = 0; x < sozinha.width(); ++x)
                if (qAlpha(sozinha.pixel(x, y)) == 255) {
                    ++pontos;
                    cobertos += tela.pixel(canto + QPoint(x, y)) != sozinha.pixel(x, y);
                }
        ASSERT_GT(pontos, 0);
        EXPECT_EQ(cobertos, 0) << "pixels of the letter covered, of " << pontos;

        p->VoltaPagina_Click();
        p->AvancaPagina_Click();
        ASSERT_TRUE(waitUntil([&] { return p->objetos.TrueFalse.exists(2) && p->objetos.TrueFalse[2]->Corrigido(); }, kEspera));
    }
}

} // namespace
} // namespace pel::test
