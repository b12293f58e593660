// The scrolling canvas: set-up from the lesson database, layout and arrow colours, capture and
// release, the lists and the searches over every canvas, the stacking of captured objects, the
// saved position, scrolling by the arrows and sliders, and the stacking of canvases.
#include "canvas/ScrollBox.h"

#include "base/Timer.h"
#include "base/Twips.h"
#include "canvas/Linha.h"
#include "common/ColecoesPorNome.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "items/ControlArray.h"
#include "items/LateBound.h"
#include "items/RotuloSom.h"
#include "items/TrueFalse.h"
#include "widgets/FxControls.h"
#include "platform/DriveFixture.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>

namespace pel {
namespace {

using test::errorOf;

// An exercise screen as far as the canvas uses it.
class Screen : public QWidget, public ScrollBoxHost, public test::ColecoesPorNome {
public:
    // Holds the last statement the canvas reported, so a test can see which query it ran.
    QString sql;
    qint16 telaTxt = 0, telaImagem = 0;
    // Counts the canvas's calls back to the screen; the mouse tests expect one for a whole press,
    // however many steps it scrolled.
    int refreshes = 0;
    QStringList resets;
    // Null except in the timer test, so in the other tests the canvas has to manage without a
    // background picture.
    QWidget* fundo = nullptr;

    ColecoesItens& colecoes() override { return *this; }
    QWidget* screenWindow() override { return this; }
    QWidget* fxImgFundo() const override { return fundo; }
    QString SQLConteudo() const override { return sql; }
    void setSQLConteudo(const QString& text) override { sql = text; }
    qint16 NumeroTelaTxtIlutrQuestao() const override { return telaTxt; }
    qint16 NumeroTelaImagemQuestao() const override { return telaImagem; }
    void RefreshObjetosScroll() override { ++refreshes; }
    void ResetPosObjScroll(const QString& name, qint16 index) override
    {
        // Logs the request, then really moves the object, so a test can check both that the canvas
        // asked and that it left the new place alone.
        resets << QStringLiteral("%1(%2)").arg(name).arg(index);
        // The stored place relative to canvas 1, as the screen keeps it.
        callMember(arrayElement(name, index), QStringLiteral("Move"), {100, 200});
    }
};

// The rows written by the helpers and the current screen number in SetUp use the same value; with
// another one the canvas would find no rows.
constexpr qint16 Tela = 7;

// Canvases find objects by array name and index through the screen, and element 0 of boxes is the
// template through which the calls over every canvas go. The helpers write the database rows first
// and then let a canvas read them, so a test sets up its rows before LePropriedades or LeConteudo.
class ScrollBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own database file with empty lesson tables, so rows from one test
        // cannot reach another.
        app.bd.dbLivro =
            db::Database::create(tmp.file("KE1.mdb"), QString::fromLatin1(kLessonDatabasePasswordDefault));
        createLessonDatabase(*app.bd.dbLivro);
        app.bd.intTelaAtual = Tela;
        // The arrays have to be registered under their own names, since the canvas looks objects
        // up by name. An array missing here would be treated like the unknown "Mensagem" in the
        // list test.
        for (ControlArrayBase* a : std::initializer_list<ControlArrayBase*>{
                 &boxes, &linha, &texto, &enunciado, &imagem, &txtIlustr, &check, &resposta, &dd, &linhaResposta,
                 &tf, &sons})
            screen.arrays[a->name()] = a;
        screen.resize(640, 480);
        boxes[0]->AuthorMode = false;
        // The template lies at x 12000, beyond the screen's 640 pixels or 9600 twips, so it does
        // not cover the canvases under test.
        boxes[0]->Move(12000, 3270, 1635, 1410);
    }

    // The screen builder's steps for a canvas.
    ScrollBox* makeCanvas(int index, int top, int left, int height, int width)
    {
        // The arguments come as top, left, height, width, while Move and object() take left before
        // top and width before height. Swapping them gives a canvas that looks plausible but
        // stands elsewhere.
        ScrollBox* c = boxes.Load(index);
        c->setTop(top);
        c->setLeft(left);
        c->setHeight(height);
        c->setWidth(width);
        // Counts the new canvas in FormScrollNum, which is read through the template. The searches
        // over every canvas rely on that count matching the canvases loaded.
        c->SpreadFormScrollNum();
        c->setBackColor(0x00FFFFFFu);
        c->setForeColor(0x00FF0000u);
        c->AuthorMode = false;
        return c;
    }
    template <class T>
    T* object(ControlArray<T>& array, int index, int left, int top, int width = 600, int height = 450)
    {
        // Places the object in screen twips and shows it. It becomes neither listed nor captured;
        // a test does that itself with CatchMe and CaptureMe, or through a child row.
        T* o = array.Load(index);
        o->Move(left, top, width, height);
        o->show();
        return o;
    }
    void canvasRow(int index, double sup, double esq, double areaTop, double areaBottom, double areaLeft,
                   double areaRight, int direcao)
    {
        // The stored place is given top first, then left, followed by the area as top, bottom,
        // left and right, all in screen twips.
        app.bd.dbLivro->Execute(
            "INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, PosicaoSuperior, PosicaoEsquerda, "
            "ScrollAreaTop, ScrollAreaBottom, ScrollAreaLeft, ScrollAreaRight, Direcao) "
            "VALUES (?, 'ScrollBox1', ?, ?, ?, ?, ?, ?, ?, ?)",
            {Tela, index, sup, esq, areaTop, areaBottom, areaLeft, areaRight, direcao});
    }
    void child(int canvasIndex, const char* name, int index)
    {
        // Parent and child are rows of the same screen. The order of the calls is the order of
        // insertion, which the list is not expected to keep.
        app.bd.dbLivro->Execute("INSERT INTO ObjContemObj (CodTelaPai, NomeObjetoPai, IndiceObjetoPai, "
                                "CodTelaFilho, NomeObjetoFilho, IndiceObjetoFilho) VALUES (?, 'ScrollBox1', ?, ?, ?, ?)",
                                {Tela, canvasIndex, Tela, QString::fromLatin1(name), index});
    }
    // Canvas 1 at (1500, 1500), 3000 high and 4500 wide, with its virtual area reaching 100 below
    // (or down to areaBottom) and 60 to the right of it, both directions.
    ScrollBox* standardCanvas(int direcao = 3, int areaBottom = 4600)
    {
        ScrollBox* c = makeCanvas(1, 1500, 1500, 3000, 4500);
        canvasRow(1, 1500, 1500, 1500, areaBottom, 1500, 6060, direcao);
        // The row must be in the table before this call: without one, the direction stays 0 and
        // the canvas does not scroll.
        c->LePropriedades(Tela);
        return c;
    }
    static QList<ScrollBox::Row> rows(std::initializer_list<std::pair<const char*, int>> pairs)
    {
        // Each list begins with this placeholder row, so rows({}) means an empty list.
        QList<ScrollBox::Row> out = {{"BarraVertical", "0"}};
        for (auto [n, i] : pairs)
            out.append({QString::fromLatin1(n), QString::number(i)});
        return out;
    }
    static QPoint place(const QWidget* o)
    {
        // Left and Top are relative to the parent, so the same spot reads differently before and
        // after a capture.
        return QPoint(getMember(o, "Left").toInt(), getMember(o, "Top").toInt());
    }
    // Position of a child among its siblings: higher is further in front.
    static qsizetype stackOf(const QWidget* w)
    {
        // Qt keeps sibling widgets in their stacking order within children(), the front one last.
        // Comparing two indexes makes sense only for widgets with the same parent.
        return w->parentWidget()->children().indexOf(const_cast<QWidget*>(w));
    }

    // Declared first and so destroyed last: the database in app is closed before its folder is
    // removed. For the same reason the arrays come after the screen they point to.
    test::TempDir tmp;
    App app;
    Screen screen;
    ControlArray<ScrollBox> boxes{QStringLiteral("ScrollBox1"), &screen};
    ControlArray<Linha> linha{QStringLiteral("Linha"), &screen};
    // Many arrays hold Linha elements under another kind's name. The canvas decides by name and
    // index, so a simple control is enough wherever its own behaviour does not matter.
    ControlArray<Linha> texto{QStringLiteral("TextoExercicio"), &screen};
    ControlArray<Linha> enunciado{QStringLiteral("EnunciadoQuestao"), &screen};
    ControlArray<Linha> imagem{QStringLiteral("ImagemQuestao"), &screen};
    ControlArray<Linha> txtIlustr{QStringLiteral("TxtIlustrQuestao"), &screen};
    ControlArray<Linha> check{QStringLiteral("Check"), &screen};
    ControlArray<Linha> resposta{QStringLiteral("ConteudoResposta"), &screen};
    ControlArray<Linha> dd{QStringLiteral("DragDropOrigem"), &screen};
    ControlArray<Linha> linhaResposta{QStringLiteral("LinhaResposta"), &screen};
    ControlArray<TrueFalse> tf{QStringLiteral("TrueFalse"), &screen};
    ControlArray<FxLabel> sons{QStringLiteral("fxlblSom"), &screen};
};

// ---------------------------------------------------------------------------------------------
// Creation, layout, set-up

TEST_F(ScrollBoxTest, CreationShowsNoScrollingPartsAndHoldsOnlyThePlaceholders)
{
    ScrollBox fresh;
    EXPECT_TRUE(fresh.AuthorMode);
    EXPECT_EQ(fresh.Direction(), 0);
    EXPECT_EQ(fresh.memberList(), rows({}));
    EXPECT_EQ(fresh.capturedList(), rows({}));
    EXPECT_EQ(fresh.QuantidadeObjetos(), 0);
    EXPECT_EQ(fresh.AreaTop, 0);
    // Before any row is read the area is just the canvas itself, so there is nothing to scroll to.
    EXPECT_EQ(fresh.AreaBottom, fresh.Height());
    EXPECT_EQ(fresh.AreaRight, fresh.Width());
    for (const char* p : {"MascaraVertical", "MascaraHorizontal", "MascaraCanto", "PraCima", "SliderHorizontal"})
        EXPECT_FALSE(fresh.part(p)->shown()) << p;
    EXPECT_EQ(fresh.timer1()->interval(), 0);

    // Members by name, in their order; QuantidadeObjetos ignores writes.
    EXPECT_EQ(memberOrder(fresh.metaObject()).first().name, QString("PrimeiraVez"));
    setMember(&fresh, "AreaTop", 250);
    EXPECT_EQ(fresh.AreaTop, 250);
    setMember(&fresh, "QuantidadeObjetos", 9);
    EXPECT_EQ(getMember(&fresh, "QuantidadeObjetos").toInt(), 0);
    EXPECT_GE(fresh.hwnd(), 0x01000000);
}

TEST_F(ScrollBoxTest, TooSmallACanvasIsLaidOutAtItsLeastSize)
{
    ScrollBox* c = makeCanvas(1, 600, 600, 1000, 1200);
    // The canvas was asked for 1200 by 1000 and grows to its least size of 1510 by 1410. The parts
    // are then placed from the grown size: the vertical mask at 1510 - 450 = 1060.
    EXPECT_EQ(c->Width(), 1510);
    EXPECT_EQ(c->Height(), 1410);
    EXPECT_EQ(c->part("MascaraVertical")->Left(), 1510 - 450);
    EXPECT_EQ(c->part("MascaraHorizontal")->Top(), 1410 - 465);
    EXPECT_EQ(c->part("BarraVertical")->Left(), 15 + 180 - 15);
    EXPECT_EQ(c->part("BarraVertical")->Top(), 15 + 450 + 60);
    EXPECT_EQ(c->part("SliderVertical")->Left(), 180 - 120);
    EXPECT_EQ(c->TopAtual, 600);
    // WidthAtual keeps the width really used, not the 1200 that was set.
    EXPECT_EQ(c->WidthAtual, 1510);
    EXPECT_EQ(boxes[0]->FormScrollNum, 1);
}

TEST_F(ScrollBoxTest, DirectionDecidesWhichPartsShow)
{
    struct Case {
        int direcao;
        bool row;
        bool vertical, horizontal, corner;
        int alturaBarraHor, larguraBarraVert;
    };
    // The two numbers are 481 for a bar that shows, 1 for the missing bar when only the other one
    // shows, and 0 for both when there is no scrolling. The last case has direction 3 but no row,
    // so the canvas must fall back to direction 0.
    const Case cases[] = {
        {0, true, false, false, false, 0, 0},  {1, true, true, false, false, 1, 481},
        {2, true, false, true, false, 481, 1}, {3, true, true, true, true, 481, 481},
        {3, false, false, false, false, 0, 0},
    };
    int index = 1;
    for (const Case& k : cases) {
        // Puts both inputs into one number for the failure message: 31 is direction 3 with a row,
        // 30 the same without one.
        SCOPED_TRACE(k.direcao * 10 + k.row);
        // Each case loads a new array element and gets a row of its own, so no state is carried
        // over from the case before.
        ScrollBox* c = makeCanvas(index, 1500, 1500, 3000, 4500);
        if (k.row)
            canvasRow(index, 1500, 1500, 0, 6000, 0, 9000, k.direcao);
        c->LePropriedades(Tela);
        EXPECT_EQ(c->Direction(), k.row ? k.direcao : 0);
        for (const char* p : {"MascaraVertical", "PraCima", "PraBaixo", "SombraPraBaixo", "BarraVertical",
                              "SliderVertical", "SliderVerticalBorda"})
            EXPECT_EQ(c->part(p)->shown(), k.vertical) << p;
        for (const char* p : {"MascaraHorizontal", "PraEsquerda", "PraDireita", "BarraHorizontal",
                              "SliderHorizontal", "SliderHorizontalBorda"})
            EXPECT_EQ(c->part(p)->shown(), k.horizontal) << p;
        EXPECT_EQ(c->part("MascaraCanto")->shown(), k.corner);
        EXPECT_EQ(c->AlturaBarraHor, k.alturaBarraHor);
        EXPECT_EQ(c->LarguraBarraVert, k.larguraBarraVert);
        ++index;
    }
    EXPECT_TRUE(screen.sql.contains("FROM Objetos WHERE CodTela = ?"));
}

TEST_F(ScrollBoxTest, TheStoredAreaFollowsTheCanvasToWhereItStands)
{
    // The row places the canvas at (1000, 2000); it stands at (1300, 1500) now.
    ScrollBox* c = makeCanvas(1, 1300, 1500, 3000, 4500);
    canvasRow(1, 1000, 2000, 900, 5000, 1800, 7000, 3);
    c->LePropriedades(Tela);
    // The area is shifted by the distance between where the canvas stands and where its row puts
    // it: 1300 - 1000 = 300 down, and 1500 - 2000 = -500, so 500 to the left.
    EXPECT_EQ(c->AreaTop, 900 + 300);
    EXPECT_EQ(c->AreaBottom, 5000 + 300);
    EXPECT_EQ(c->AreaLeft, 1800 - 500);
    EXPECT_EQ(c->AreaRight, 7000 - 500);
    // These keep the stored place and not the present one.
    EXPECT_EQ(c->TopAtual, 1000);
    EXPECT_EQ(c->LeftAtual, 2000);
    // The slider is as long, relative to its bar, as the canvas is relative to the area.
    const ScrollBoxPart* bar = c->part("BarraVertical");
    // The area is 5300 - 1200 = 4100 high, so one twip on the bar stands for 4100 / bar height
    // twips of content. The same ratio turns the 100 twips already scrolled past, 1300 - 1200,
    // into the slider's distance from the top of its bar.
    EXPECT_FLOAT_EQ(c->VeloRatioVertical, float(4100.0 / bar->Height()));
    EXPECT_NEAR(c->part("SliderVertical")->Height(), bar->Height() * 3000.0 / 4100.0, 0.01);
    EXPECT_NEAR(c->SliderVerticalTop, bar->Top() + 100 / c->VeloRatioVertical, 0.01);

    // A canvas standing where its row places it, moved 300 down: at the next layout (a resize)
    // its content's area is 300 lower.
    ScrollBox* d = makeCanvas(2, 1500, 1500, 3000, 4500);
    canvasRow(2, 1500, 1500, 1500, 4600, 1500, 6060, 3);
    d->LePropriedades(Tela);
    d->Move(1500, 1800);
    // Moving the canvas does not shift its area by itself; until the next layout the area still
    // describes the old place.
    EXPECT_EQ(d->AreaTop, 1500);
    d->setWidth(4515);
    EXPECT_EQ(d->AreaTop, 1800);
    // The layout adds the 300 of the move to top and bottom alike, 4600 becoming 4900. The right
    // edge grows by the 15 twips of extra width, 6060 to 6075.
    EXPECT_EQ(d->AreaBottom, 4900);
    EXPECT_EQ(d->AreaRight, 6075);
}

TEST_F(ScrollBoxTest, ArrowsGreyWhereNothingMoreLies)
{
    // The area is exactly the canvas: the slider fills its bar, both arrows and the bar grey.
    ScrollBox* c = makeCanvas(1, 1500, 1500, 3000, 4500);
    // The area ends at 1500 + 3000 = 4500 and 1500 + 4500 = 6000, exactly the canvas's own edges.
    canvasRow(1, 1500, 1500, 1500, 4500, 1500, 6000, 3);
    c->LePropriedades(Tela);
    EXPECT_EQ(c->part("SliderVertical")->Top(), c->part("BarraVertical")->Top());
    EXPECT_EQ(c->part("SliderVertical")->Height(), c->part("BarraVertical")->Height());
    EXPECT_EQ(c->part("PraCima")->ForeColor(), 0x00808080u);
    // An arrow and its shadow change together: a grey arrow has the lighter shadow, and a live one
    // has the shadow in the arrow's grey.
    EXPECT_EQ(c->part("SombraPraCima")->ForeColor(), 0x00C0C0C0u);
    EXPECT_EQ(c->part("PraBaixo")->ForeColor(), 0x00808080u);
    EXPECT_EQ(c->part("BarraVertical")->BackColor(), 0x00808080u);
    EXPECT_EQ(c->part("PraDireita")->ForeColor(), 0x00808080u);

    // More below and to the right: those arrows and the bars in the fore colour.
    ScrollBox* d = makeCanvas(2, 1500, 1500, 3000, 4500);
    canvasRow(2, 1500, 1500, 1500, 9000, 1500, 9000, 3);
    d->setForeColor(0x00123456u);
    d->LePropriedades(Tela);
    // The area starts where the canvas does and only its far edges lie further out, so the up and
    // left arrows stay grey while down and right take the fore colour.
    EXPECT_EQ(d->part("PraCima")->ForeColor(), 0x00808080u);
    EXPECT_EQ(d->part("PraBaixo")->ForeColor(), 0x00123456u);
    EXPECT_EQ(d->part("SombraPraBaixo")->ForeColor(), 0x00808080u);
    EXPECT_EQ(d->part("BarraVertical")->BorderColor(), 0x00123456u);
    EXPECT_EQ(d->part("PraDireita")->ForeColor(), 0x00123456u);
    EXPECT_EQ(d->part("PraEsquerda")->ForeColor(), 0x00808080u);
}

TEST_F(ScrollBoxTest, DisablingSavesTheColoursAndEnablingPutsThemBack)
{
    ScrollBox* c = standardCanvas();
    const OleColor down = c->part("PraBaixo")->ForeColor();
    const OleColor bar = c->part("BarraVertical")->BackColor();
    ScrollBox* never = makeCanvas(2, 1500, 1500, 3000, 4500);
    const OleColor neverDown = never->part("PraBaixo")->ForeColor();
    // This canvas was never disabled, so no colours have been saved and enabling it must leave the
    // present ones alone.
    never->setEnabledFlag(true);
    EXPECT_EQ(never->part("PraBaixo")->ForeColor(), neverDown);

    c->setEnabledFlag(false);
    for (const char* p : {"PraCima", "PraBaixo", "PraEsquerda", "PraDireita"})
        EXPECT_EQ(c->part(p)->ForeColor(), 0x00C0C0C0u) << p;
    EXPECT_EQ(c->part("SliderVerticalBorda")->BorderColor(), 0x00C0C0C0u);
    EXPECT_EQ(c->part("BarraHorizontal")->BorderColor(), 0x00C0C0C0u);
    // Disabling greys the parts and also stops them from reacting to the mouse; enabling has to
    // undo both.
    EXPECT_FALSE(c->part("SliderVertical")->reacts());
    c->setEnabledFlag(true);
    EXPECT_EQ(c->part("PraBaixo")->ForeColor(), down);
    EXPECT_EQ(c->part("BarraVertical")->BackColor(), bar);
    EXPECT_TRUE(c->part("PraBaixo")->reacts());

    // Twice disabled, the grey is what was saved.
    c->setEnabledFlag(false);
    c->setEnabledFlag(false);
    c->setEnabledFlag(true);
    EXPECT_EQ(c->part("PraBaixo")->ForeColor(), 0x00C0C0C0u);
}

// ---------------------------------------------------------------------------------------------
// The member list and the capture

TEST_F(ScrollBoxTest, ReadingTheListCapturesOnceAndNeverListsAnswerLines)
{
    ScrollBox* c = standardCanvas();
    Linha* a = object(linha, 1, 2000, 3000);
    // Placed at distinct spots so that the places checked below show each object was converted by
    // itself.
    Linha* b = object(linha, 2, 2500, 2000);
    object(linhaResposta, 1, 1600, 1600);
    child(1, "Linha", 2);
    child(1, "LinhaResposta", 1);
    child(1, "Linha", 1);
    child(1, "Mensagem", 4); // the screen has no such object: listed, not captured
    c->LeConteudo(Tela);
    // The rows were inserted in another order; the list comes back with Linha 1 before Linha 2.
    // The answer line is left out although it has a row.
    EXPECT_EQ(c->memberList(), rows({{"Linha", 1}, {"Linha", 2}, {"Mensagem", 4}}));
    EXPECT_EQ(c->capturedList(), rows({{"Linha", 1}, {"Linha", 2}}));
    EXPECT_EQ(a->parentWidget(), c);
    // A capture turns screen places into canvas places: the canvas's corner is taken off, and then
    // 15 twips more.
    EXPECT_EQ(place(a), QPoint(2000 - 1500 - 15, 3000 - 1500 - 15));
    EXPECT_EQ(place(b), QPoint(985, 485));
    EXPECT_EQ(linhaResposta[1]->parentWidget(), &screen);

    // A second reading adds nothing and captures nothing again.
    c->ReleaseMe("Linha", 2);
    c->LeConteudo(Tela);
    // The count covers the listed objects, with "Mensagem" and without the placeholder row. The
    // released Linha 2 is still a member, so being listed and being captured are separate states.
    EXPECT_EQ(c->QuantidadeObjetos(), 3);
    EXPECT_EQ(c->capturedList(), rows({{"Linha", 1}}));
    EXPECT_EQ(b->parentWidget(), &screen);
}

TEST_F(ScrollBoxTest, QuestionTextsThatDoNotScrollKeepTheirStoredPlace)
{
    ScrollBox* c = standardCanvas();
    // The rows below are found by these screen numbers, not by Tela: the text belongs to screen 3
    // and the picture to screen 4.
    screen.telaTxt = 3;
    screen.telaImagem = 4;
    app.bd.dbLivro->Execute("INSERT INTO TextoIlustQuestao (CodTela, CodObjeto, IndicaSlider) VALUES (3, 1, 0)");
    app.bd.dbLivro->Execute("INSERT INTO ImagensQuestoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodTela, "
                            "CodImagem, IndicaSlider) VALUES (1, 1, 'PT', 1, 4, 2, -1)");
    Linha* text = object(txtIlustr, 1, 3000, 3000);
    Linha* picture = object(imagem, 2, 3000, 3000);
    child(1, "TxtIlustrQuestao", 1);
    child(1, "ImagemQuestao", 2);
    c->LeConteudo(Tela);
    // Only the text, with IndicaSlider 0, is sent back to its stored place. The picture, with -1,
    // is converted like any other object: 3000 - 1500 - 15 = 1485.
    EXPECT_EQ(screen.resets, QStringList{"TxtIlustrQuestao(1)"});
    EXPECT_EQ(place(text), QPoint(100, 200));
    EXPECT_EQ(place(picture), QPoint(1485, 1485));
    // A text that keeps its place is still captured; only its position is treated differently.
    EXPECT_EQ(text->parentWidget(), c);
}

TEST_F(ScrollBoxTest, CaptureAndReleaseOfSingleObjects)
{
    ScrollBox* c = makeCanvas(1, 2500, 1500, 3000, 4500);
    // Slot 0 stays null so that o[i] is element i of the array. The canvas's top is 2500 here,
    // unlike its left of 1500, so mixing up the two axes would show.
    Linha* o[4] = {nullptr, object(linha, 1, 2000, 3000), object(linha, 2, 2100, 3100), object(linha, 3, 2200, 3200)};
    c->CaptureMe("Linha", 1);
    EXPECT_EQ(o[1]->parentWidget(), c);
    EXPECT_EQ(place(o[1]), QPoint(485, 485));
    c->ReleaseMe("Linha", 1);
    EXPECT_EQ(o[1]->parentWidget(), &screen);
    // Releasing adds back exactly what the capture took off, so the round trip ends at the first
    // place with no drift.
    EXPECT_EQ(place(o[1]), QPoint(2000, 3000));
    // Qt hides a widget when it gets a new parent, so a release has to show the object again.
    EXPECT_FALSE(o[1]->isHidden());

    // No test for a pair already there.
    c->CatchMe("Linha", 1);
    c->CatchMe("Linha", 1);
    c->CatchMe("LinhaResposta", 1);
    EXPECT_EQ(c->memberList(), rows({{"Linha", 1}, {"Linha", 1}}));
    // PoeNoVetor does test for a pair already there: Linha 1 is not added a third time, while
    // Linha 2 is new and goes in.
    c->PoeNoVetor("Linha", 1);
    c->PoeNoVetor("Linha", 2);
    EXPECT_EQ(c->memberList(), rows({{"Linha", 1}, {"Linha", 1}, {"Linha", 2}}));
    c->TiraDoVetor("Linha", 1);
    // One call took out both copies of Linha 1, so duplicates do not outlive a removal.
    EXPECT_EQ(c->memberList(), rows({{"Linha", 2}}));
    c->TiraMeDoVetor("Linha", 2);
    EXPECT_EQ(c->memberList(), rows({}));

    // The second of three released; the first and the third stay, in their order.
    for (int i = 1; i <= 3; ++i)
        c->CaptureMe("Linha", i);
    c->ReleaseMe("Linha", 2);
    EXPECT_EQ(c->capturedList(), rows({{"Linha", 1}, {"Linha", 3}}));
    EXPECT_EQ(o[2]->parentWidget(), &screen);
    EXPECT_EQ(place(o[2]), QPoint(2100, 3100));
    EXPECT_EQ(o[3]->parentWidget(), c);
    EXPECT_TRUE(c->Capturado("Linha", 3));
    EXPECT_FALSE(c->Capturado("Linha", 2));
    EXPECT_TRUE(c->Capturado("Linha", 1));

    // An index that the array does not hold raises an error to the caller. An unknown name met
    // while reading the list is passed over instead.
    EXPECT_EQ(errorOf([&] { c->CaptureMe("Linha", 9); }), 340);
}

TEST_F(ScrollBoxTest, ReleaseControlsGivesBackMembersAndLeavesStatementsHidden)
{
    ScrollBox* c = makeCanvas(1, 1500, 1500, 3000, 4500);
    Linha* statement = object(texto, 1, 2000, 2000);
    Linha* question = object(enunciado, 1, 2500, 2000);
    Linha* line = object(linha, 1, 3000, 2000);
    Linha* stranger = object(linha, 2, 3500, 2000);
    // These three are both listed and captured; only such objects are given back by
    // ReleaseControls.
    for (auto [name, i] : {std::pair{"TextoExercicio", 1}, {"EnunciadoQuestao", 1}, {"Linha", 1}}) {
        c->CatchMe(name, i);
        c->CaptureMe(name, i);
    }
    c->CaptureMe("Linha", 2); // captured, not a member
    c->ReleaseControls();
    // The captured list is emptied completely, even though Linha 2, which is no member, remains a
    // child window of the canvas.
    EXPECT_EQ(c->capturedList(), rows({}));
    for (Linha* o : {statement, question, line})
        EXPECT_EQ(o->parentWidget(), &screen);
    EXPECT_EQ(place(line), QPoint(3000, 2000));
    // Statement and question texts come back hidden, while the other kinds are visible again on
    // the screen.
    EXPECT_TRUE(statement->isHidden());
    EXPECT_TRUE(question->isHidden());
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(stranger->parentWidget(), c);

    // Taking the canvas down as the screen does.
    Linha* member = object(linha, 3, 4000, 2000);
    c->CatchMe("Linha", 3);
    c->CaptureMe("Linha", 3);
    // Called on the template, this releases the members of the canvases of the screen. The count
    // is lowered and the member list emptied only afterwards, since the release goes by that list.
    boxes[0]->SpreadReleaseControls(Tela);
    EXPECT_EQ(member->parentWidget(), &screen);
    EXPECT_EQ(place(member), QPoint(4000, 2000));
    boxes[0]->DecreaseFormScrollNum();
    c->EsvaziaVetor();
    EXPECT_EQ(boxes[0]->FormScrollNum, 0);
    EXPECT_EQ(c->memberList(), rows({}));
}

TEST_F(ScrollBoxTest, CapturedObjectsAreStackedByKindBehindTheMasks)
{
    ScrollBox* c = standardCanvas();
    Linha* mark = object(check, 1, 2000, 2000);
    Linha* answer = object(resposta, 1, 2000, 2000);
    Linha* picture = object(imagem, 1, 2000, 2000);
    Linha* statement = object(texto, 1, 2000, 2000);
    Linha* drag = object(dd, 1, 2000, 2000);
    // Captured in an order that leaves the answer box in front of its mark.
    for (auto [name, i] : {std::pair{"Check", 1}, {"TextoExercicio", 1}, {"ConteudoResposta", 1},
                           {"ImagemQuestao", 1}, {"DragDropOrigem", 1}})
        c->CaptureMe(name, i);
    // Captures stack objects as they come; this call puts the kinds in their proper order and the
    // masks in front of them all.
    c->AtualizaSetas();
    EXPECT_GT(stackOf(mark), stackOf(answer));
    EXPECT_GT(stackOf(answer), stackOf(picture));
    EXPECT_GT(stackOf(picture), stackOf(statement));
    EXPECT_GT(stackOf(picture), stackOf(drag)); // pass 11 sends the drag sources back last
    // An object in front of a mask would be drawn over the scroll bars when it reaches the edge of
    // the canvas.
    for (Linha* o : {mark, answer, picture, statement, drag})
        EXPECT_LT(stackOf(o), stackOf(c->part("MascaraVertical")));
}

TEST_F(ScrollBoxTest, SearchesOverEveryCanvas)
{
    ScrollBox* one = makeCanvas(1, 1500, 1500, 3000, 3000);
    ScrollBox* two = makeCanvas(2, 1500, 5000, 3000, 3000);
    // Its place lies inside the second canvas, which spans 5000 to 8000 across and 1500 to 4500
    // down.
    object(linha, 1, 5500, 2000);
    two->CatchMe("Linha", 1);
    two->CaptureMe("Linha", 1);
    ScrollBox* reg = boxes[0];
    EXPECT_EQ(reg->FormScrollNum, 2);
    // The searches answer with the index of the canvas that has the object, and 0 when none has
    // it. That works because element 0 is the template and never an answer.
    EXPECT_EQ(reg->SpreadCapturado("Linha", 1), 2);
    EXPECT_EQ(reg->SpreadTaNaScroll("Linha", 1), 2);
    EXPECT_EQ(reg->SpreadCapturado("Linha", 2), 0);
    EXPECT_FALSE(one->TaNaScroll("Linha", 1));

    // Given back to the screen by something else, it is put back in the canvas that has it.
    scrollwindows::SetParent(linha[1], &screen);
    reg->GaranteCaptura("Linha", 1); // not a child of a canvas now: nothing
    EXPECT_EQ(linha[1]->parentWidget(), &screen);
    object(imagem, 1, 5500, 2000);
    // Captured but not listed, so the canvas is found by its captured list and not by its members.
    two->CaptureMe("ImagemQuestao", 1);
    scrollwindows::SetParent(imagem[1], &screen);
    reg->GaranteCaptura("ImagemQuestao", 1); // found by the lists
    EXPECT_EQ(imagem[1]->parentWidget(), two);
}

TEST_F(ScrollBoxTest, TheSoundLabelItHoldsOverAnObjectIsRewrittenInPlace)
{
    ScrollBox* c = makeCanvas(1, 1500, 1500, 3000, 3000);
    // The screen's labels over pictures 1 and 12; the canvas holds both.
    for (int i : {1, 2}) {
        // The numbers are crossed on purpose: label 1 belongs to picture 12 and label 2 to picture
        // 1, so a label cannot be found by its own index.
        FxLabel* rotulo = object(sons, i, 2000, 2000 + i * 500);
        escreveRotuloSom(rotulo, QStringLiteral("ImagemQuestao"), i == 1 ? 12 : 1, QStringLiteral("A.mp3"), false,
                         QString());
        c->CatchMe("fxlblSom", i);
        c->CaptureMe("fxlblSom", i);
    }
    const QPoint lugar = place(sons[2]);

    c->AtualizaLabelSom("ImagemQuestao", 1, " ", true);
    EXPECT_EQ(sons[1]->Tag(), "A.mp3/qq/0/ImagemQuestao/12"); // element 12 is not element 1
    // The tag carries the sound, a marker, the redo flag, and the name and index of the object.
    // Passing true turned the flag from 0 into -1.
    EXPECT_EQ(sons[2]->Tag(), " /qq/-1/ImagemQuestao/1");
    EXPECT_EQ(sons[2]->MousePointer(), 99); // the eraser
    EXPECT_EQ(place(sons[2]), lugar);
    c->AtualizaLabelSom("ImagemQuestao", 1, " ", false);
    EXPECT_EQ(sons[2]->MousePointer(), 1); // neither sound nor redo: the arrow
    // An object whose label the canvas does not hold: nothing changes.
    c->AtualizaLabelSom("ImagemQuestao", 3, "B.mp3", false);
    // Neither canvas label belongs to picture 3, so "B.mp3" must not turn up in a tag.
    EXPECT_EQ(sons[1]->Tag(), "A.mp3/qq/0/ImagemQuestao/12");
}

TEST_F(ScrollBoxTest, WindowHandlesAreFoundForDrawingAndItemControls)
{
    ScrollBox* c = makeCanvas(1, 1500, 1500, 3000, 3000);
    TrueFalse* item = object(tf, 1, 2000, 2000);
    Linha* line = object(linha, 1, 2000, 2000);
    EXPECT_EQ(scrollwindows::windowFromHandle(item->hwnd()), item);
    EXPECT_EQ(scrollwindows::windowFromHandle(line->hwnd()), line);
    // An object lying straight on the screen has no parent handle to report; once captured, it
    // gives the canvas's.
    EXPECT_EQ(scrollwindows::GetParent(item->hwnd()), 0);
    c->CaptureMe("TrueFalse", 1);
    EXPECT_EQ(scrollwindows::GetParent(item->hwnd()), c->hwnd());
    // The new parent hides the widget in Qt, so the capture has to show it again.
    EXPECT_FALSE(item->isHidden());
}

TEST_F(ScrollBoxTest, DraggedItemsLeaveOneCanvasAndJoinAnother)
{
    ScrollBox* one = makeCanvas(1, 1500, 1500, 3000, 3000);
    ScrollBox* two = makeCanvas(2, 1500, 5000, 3000, 3000);
    // Direction 1 brings in just the vertical mask, 450 wide, so the visible width ends at 3000 -
    // 450 = 2550.
    one->setDirection(1);
    Linha* item = object(dd, 1, 2000, 2000, 600, 450);
    one->CatchMe("DragDropOrigem", 1);
    one->CaptureMe("DragDropOrigem", 1);
    ScrollBox* reg = boxes[0];

    // Still mostly visible: stays.
    item->setLeft(3000 - 450 - 600 / 3 - 15);
    reg->AutoCapturaLibera("DragDropOrigem", 1);
    EXPECT_TRUE(one->Capturado("DragDropOrigem", 1));
    // More than two thirds behind the vertical mask: released to the screen.
    item->setLeft(3000 - 450 - 600 / 3 + 15);
    reg->AutoCapturaLibera("DragDropOrigem", 1);
    EXPECT_FALSE(one->Capturado("DragDropOrigem", 1));
    EXPECT_FALSE(one->TaNaScroll("DragDropOrigem", 1));
    EXPECT_EQ(item->parentWidget(), &screen);
    // Moved on until wholly inside the second canvas: listed and captured there.
    item->Move(6000, 2500);
    reg->AutoCapturaLibera("DragDropOrigem", 1);
    EXPECT_TRUE(two->Capturado("DragDropOrigem", 1));
    EXPECT_TRUE(two->TaNaScroll("DragDropOrigem", 1));
    EXPECT_EQ(item->parentWidget(), two);
    EXPECT_EQ(place(item), QPoint(6000 - 5000 - 15, 2500 - 1500 - 15));

    // The template in authoring mode does nothing.
    reg->AuthorMode = true;
    // Far outside the canvas, where the call would otherwise release the item.
    item->Move(-5000, -5000);
    reg->AutoCapturaLibera("DragDropOrigem", 1);
    EXPECT_TRUE(two->Capturado("DragDropOrigem", 1));
}

TEST_F(ScrollBoxTest, SoundLabelsAreListedInTheTopmostCanvasOnly)
{
    ScrollBox* one = makeCanvas(1, 1500, 1500, 3000, 3000);
    ScrollBox* two = makeCanvas(2, 1500, 1500, 3000, 3000);
    object(linha, 1, 2000, 2000);
    ScrollBox* reg = boxes[0];
    reg->CatchObject("Linha", 1, false);
    // Both canvases cover the object but both ranks are 0, so none counts as topmost and neither
    // list takes it.
    EXPECT_FALSE(one->TaNaScroll("Linha", 1));
    EXPECT_FALSE(two->TaNaScroll("Linha", 1));

    // With different ranks the higher one wins.
    one->ZAxis = 1;
    two->ZAxis = 2;
    one->CatchMe("Linha", 1); // AreaTest takes it out of the canvas that is not chosen
    reg->CatchObject("Linha", 1, false);
    EXPECT_FALSE(one->TaNaScroll("Linha", 1));
    EXPECT_TRUE(two->TaNaScroll("Linha", 1));
    EXPECT_EQ(reg->AreaTestPorFora("Linha", 1), 0); // the template lies elsewhere
}

// ---------------------------------------------------------------------------------------------
// The saved position

TEST_F(ScrollBoxTest, TheSavedPositionRoundTrips)
{
    ScrollBox* c = standardCanvas();
    Linha* question = object(enunciado, 1, 2000, 1700);
    // The arguments are the name and index of the calling object, the button, and the distance in
    // twips.
    c->ScrollDown("BarraVertical", 0, 1, 60);
    const QString plain = c->GuardaPosicao();
    // Five marks make six fields, the last of them empty when no object is named. The field at
    // index 3 is the top of the area.
    EXPECT_EQ(plain.count('#'), 5);
    EXPECT_TRUE(plain.endsWith('#'));
    EXPECT_EQ(c->strPropScroll, plain);
    EXPECT_EQ(plain.split('#')[3], QString::number(1500 - 60));

    // Naming an object fills that last field with its Top, here the 1700 it was placed at.
    c->strObjScroll = "EnunciadoQuestao";
    c->intIndiceObj = 1;
    const QString withTop = c->GuardaPosicao();
    EXPECT_TRUE(withTop.endsWith("#1700"));

    // Another canvas of a screen shown again takes the text back.
    ScrollBox* again = makeCanvas(2, 1500, 1500, 3000, 4500);
    canvasRow(2, 1500, 1500, 1500, 4600, 1500, 6060, 3);
    again->LePropriedades(Tela);
    // Moves the text well away, so that the two restores can be told apart: the first must leave
    // it at 9999, the second must bring it back to 1700.
    question->setTop(9999);
    again->strPropScroll = plain;
    again->PosicionaScroll();
    // The row gave 1500 to 4600; the saved text replaces both ends, each 60 higher.
    EXPECT_EQ(again->AreaTop, 1440);
    EXPECT_EQ(again->AreaBottom, 4540);
    EXPECT_FLOAT_EQ(again->SliderVerticalTop, c->SliderVerticalTop);
    EXPECT_NEAR(again->part("SliderVerticalBorda")->Top(), c->part("SliderVerticalBorda")->Top(), 0.001);
    EXPECT_EQ(question->Top(), 9999);
    again->strObjScroll = "EnunciadoQuestao";
    again->intIndiceObj = 1;
    again->strPropScroll = withTop;
    again->PosicionaScroll();
    EXPECT_EQ(question->Top(), 1700);

    // Two fields are too few. The call raises an error, so the text has to be one that
    // GuardaPosicao wrote or one with all its fields.
    again->strPropScroll = "1#2";
    EXPECT_EQ(errorOf([&] { again->PosicionaScroll(); }), 9);
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TEST_F(ScrollBoxTest, ScrollsMoveTheMembersAndStopPastTheEdge)
{
    ScrollBox* c = standardCanvas();
    Linha* a = object(linha, 1, 2000, 2000);
    object(linhaResposta, 1, 2000, 2000);
    // Listing is enough for scrolling: the object is never captured, yet it moves with the
    // content, and its Top stays in screen twips.
    c->CatchMe("Linha", 1);
    c->CatchMe("LinhaResposta", 1); // never listed
    c->PoeNoVetor("LinhaResposta", 1);

    // Area reaches 100 below: 30, 60, 90, 120, then refused.
    for (int step = 1; step <= 5; ++step)
        c->ScrollDown("BarraVertical", 0, 1, 30);
    EXPECT_EQ(c->verticalOffset(), 120);
    EXPECT_EQ(a->Top(), 2000 - 120);
    EXPECT_EQ(linhaResposta[1]->Top(), 2000);
    EXPECT_EQ(c->AreaTop, 1500 - 120);
    const ScrollBoxPart* slider = c->part("SliderVertical");
    const ScrollBoxPart* bar = c->part("BarraVertical");
    // The content may overrun the area, but the slider must not leave its bar.
    EXPECT_LE(slider->Top() + slider->Height(), bar->Top() + bar->Height() + 0.01);

    // The named object is not moved.
    c->ScrollUp("Linha", 1, 1, 30);
    // The caller is taken to have its own movement, so it stays put while the offset falls from
    // 120 to 90.
    EXPECT_EQ(a->Top(), 1880);
    EXPECT_EQ(c->verticalOffset(), 90);

    // Another button moves no object and brings the slider toward its bar's top only.
    const double before = slider->Top();
    c->ScrollUp("BarraVertical", 0, 4, 30);
    EXPECT_EQ(a->Top(), 1880);
    // The area and the offset go with the objects; a button other than 1 leaves all of them as
    // they were.
    EXPECT_EQ(c->AreaTop, 1410);
    EXPECT_LT(slider->Top(), before);

    c->ScrollRight("BarraHorizontal", 0, 1, 30);
    c->ScrollRight("BarraHorizontal", 0, 1, 30);
    c->ScrollRight("BarraHorizontal", 0, 1, 30); // the area ends 60 to the right: refused
    // Here the steps hit the edge exactly, so there is no overrun: 30, then 60, and the third is
    // refused.
    EXPECT_EQ(c->horizontalOffset(), 60);
    EXPECT_EQ(a->Left(), 1940);

    c->ReiniciaPosicoesObjetos();
    EXPECT_EQ(c->verticalOffset(), 0);
    EXPECT_EQ(c->horizontalOffset(), 0);
    // Resetting adds the offset that is left to each member. Linha 1 sat out the 30 of the upward
    // scroll, so it ends at 1880 + 90 = 1970 and not at its first 2000.
    EXPECT_EQ(place(a), QPoint(2000, 1880 + 90));
    EXPECT_EQ(c->AreaTop, 1500);
    EXPECT_EQ(c->AreaLeft, 1500);
}

// Adds a canvas that is really on screen to the set-up above, since presses and the set-up timer
// need a shown window.
class ScrollBoxMouseTest : public ScrollBoxTest {
protected:
    ScrollBox* shownCanvas()
    {
        ScrollBox* c = standardCanvas();
        object(linha, 1, 2000, 2000);
        // Listed and captured: the first makes the object scroll, the second makes it a child of
        // the canvas.
        c->CatchMe("Linha", 1);
        c->CaptureMe("Linha", 1);
        return showOnScreen(c);
    }
    ScrollBox* showOnScreen(ScrollBox* c)
    {
        c->show();
        screen.show();
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        // The set-up tick comes first, as it does before a student can reach the canvas.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c->timer1()->isRunning(); }, 3000));
        return c;
    }
};

TEST_F(ScrollBoxMouseTest, HoldingAnArrowScrollsUntilTheEdge)
{
    ScrollBox* c = shownCanvas();
    ScrollBoxPart* down = c->part("PraBaixo");
    const double top = down->Top();
    bool pressedLook = false;
    // Has to be scheduled before the press. The press handler keeps scrolling and running events
    // until the button is let go, so a release written after mousePress would never be reached.
    QTimer::singleShot(600, [&] {
        // While it is held, the arrow sits 30 twips lower; on release it goes back, as checked
        // below.
        pressedLook = down->Top() == top + 30;
        QTest::mouseRelease(down, Qt::LeftButton, {}, QPoint(5, 5));
    });
    QTest::mousePress(down, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(pressedLook);
    // The arrow scrolls with the same overrun as ScrollDown: 120 for an area reaching 100 below.
    // The 600 ms give it time to come to the edge and be refused there.
    EXPECT_EQ(c->verticalOffset(), 120);
    EXPECT_EQ(linha[1]->Top(), 2000 - 1500 - 15 - 120);
    EXPECT_EQ(down->Top(), top);
    EXPECT_EQ(down->ForeColor(), 0x00808080u);
    EXPECT_EQ(c->part("PraCima")->ForeColor(), 0x00FF0000u);
    // The screen is asked to refresh once per press, not once per step.
    EXPECT_EQ(screen.refreshes, 1);

    // The right button presses nothing.
    QTest::mousePress(c->part("PraCima"), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(c->part("PraCima"), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(c->verticalOffset(), 120);
    EXPECT_EQ(screen.refreshes, 1);
}

TEST_F(ScrollBoxMouseTest, DraggingTheSliderNeverPassesTheArea)
{
    ScrollBox* c = shownCanvas();
    ScrollBoxPart* slider = c->part("SliderVertical");
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(5, 2));
    // Built by hand so that the left button counts as held during the move. A y of 300 pixels is
    // more than the whole canvas height of 200, so the drag asks for far more than the area has.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 300), slider->mapToGlobal(QPointF(5, 300)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    EXPECT_LE(c->verticalOffset(), 100);
    // Unlike the arrows, the slider may not overrun: the bottom of the area never comes above the
    // bottom of the canvas.
    EXPECT_GE(c->AreaBottom, c->Top() + c->Height());
    // The same move sent again must not creep further past the limit.
    QApplication::sendEvent(slider, &move);
    EXPECT_LE(c->verticalOffset(), 100);
    EXPECT_GE(c->AreaBottom, c->Top() + c->Height());
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(5, 300));
    EXPECT_EQ(screen.refreshes, 1);
}

TEST_F(ScrollBoxMouseTest, PressingACanvasRanksItAndRaisesTheEvent)
{
    ScrollBox* one = shownCanvas();
    // Overlaps the first canvas and is raised over it, so a change in the stacking order can be
    // seen.
    ScrollBox* two = makeCanvas(2, 1800, 1800, 3000, 4500);
    two->show();
    two->raise();
    QSignalSpy down(one, &ScrollBox::MouseDown);
    QTest::mousePress(one, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(down.size(), 1);
    // The event's first argument is the index of the canvas pressed.
    EXPECT_EQ(down[0][0].toInt(), 1);
    // Both ranks were 0: only the pressed canvas is sent back.
    EXPECT_EQ(one->ZAxis, 2);
    EXPECT_EQ(two->ZAxis, 0);
    EXPECT_LT(stackOf(one), stackOf(two));
}

TEST_F(ScrollBoxMouseTest, TheTimerSetsTheCanvasUpOnceShown)
{
    QWidget* fundo = new QWidget(&screen);
    screen.fundo = fundo;
    // Not a child of the canvas by any row, so it stays on the screen and must end up in front of
    // the canvas.
    Linha* front = object(linha, 2, 100, 100);
    ScrollBox* c = makeCanvas(1, 1500, 1500, 3000, 4500);
    canvasRow(1, 1500, 1500, 1500, 4600, 1500, 6060, 1);
    object(linha, 1, 2000, 2000);
    child(1, "Linha", 1);
    // Written before the canvas is shown, since the timer's set-up applies it. The fourth and
    // fifth fields are the top and bottom of the area.
    c->strPropScroll = "0#0#0#1400#4500#";
    c->show();
    screen.show();
    // Showing only starts the timer. The reading of rows and the captures wait for its tick, so
    // direction and lists are not ready yet at this point.
    EXPECT_TRUE(c->PrimeiraVez);
    EXPECT_TRUE(c->timer1()->isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c->timer1()->isRunning(); }, 3000));
    EXPECT_EQ(c->Direction(), 1);
    EXPECT_EQ(c->capturedList(), rows({{"Linha", 1}}));
    EXPECT_EQ(c->AreaTop, 1400); // the saved position put back
    // From back to front the order is background picture, canvas, then the other objects of the
    // screen.
    EXPECT_LT(stackOf(c), stackOf(front));
    EXPECT_LT(stackOf(fundo), stackOf(c));
}

TEST_F(ScrollBoxMouseTest, LooksRight)
{
    // The content is twice as tall as the window: a wide green bar near the top, running on under
    // the vertical mask, and a red box 3000 twips lower, out of sight.
    ScrollBox* c = standardCanvas(3, 7500);
    const OleColor back = 0x00C0FFFFu;
    c->setBackColor(back);
    // Once captured, it runs from 485 to 5485, well past the vertical mask that begins at 4500 -
    // 450 = 4050.
    Linha* green = object(linha, 1, 2000, 2000, 5000, 450);
    Linha* red = object(linha, 2, 2000, 5000, 600, 450);
    // The area is 1500 to 7500, twice the canvas's 3000, which is why the slider is half as long
    // as its bar in the checks below.
    for (auto [o, colour] : {std::pair{green, 0x0000FF00u}, std::pair{red, 0x000000FFu}}) {
        o->setOrientation(4); // a filled rectangle
        o->setForeColor(colour);
        c->CatchMe("Linha", o->Index());
        c->CaptureMe("Linha", o->Index());
    }
    showOnScreen(c);
    ASSERT_EQ(c->size(), QSize(300, 200));

    // A place on the canvas, given in twips from its top left corner.
    auto at = [](int x, int y) { return QPoint(x / TwipsPerPixel, y / TwipsPerPixel); };
    auto centre = [&](const char* name) {
        const ScrollBoxPart* p = c->part(name);
        // The part is mapped to the canvas because the picture is taken of the canvas; the part's
        // own coordinates would point elsewhere.
        return p->mapTo(c, p->rect().center());
    };
    // Looks for one pixel of exactly this colour. It serves for things whose exact pixels depend
    // on how a glyph is drawn, and for proving that a colour is absent.
    auto has = [](const QImage& image, const QRect& area, const QColor& colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QColor paper = toQColor(back), blue = toQColor(0x00FF0000u), grey = toQColor(0x00808080u),
                 lightGrey = toQColor(0x00C0C0C0u), greenColour = toQColor(0x0000FF00u),
                 redColour = toQColor(0x000000FFu);
    const ScrollBoxPart* bar = c->part("BarraVertical");
    const QRect barArea(bar->mapTo(c, QPoint(0, 0)), bar->size());
    // The slider's outline stands left of its bar; between them the mask shows.
    const int outlineX = c->part("SliderVerticalBorda")->mapTo(c, QPoint(0, 0)).x();
    ASSERT_LT(outlineX, barArea.left());
    // Points at a quarter and three quarters of the bar, so each lies well inside one half and
    // does not depend on rounding at the middle.
    const int upperBar = barArea.top() + barArea.height() / 4, lowerBar = barArea.bottom() - barArea.height() / 4;
    const QRect upShadow(c->part("SombraPraCima")->mapTo(c, QPoint(0, 0)), c->part("SombraPraCima")->size());

    // At the top: the green bar where it was placed, the red box out of sight, the mask over
    // the content's right end; nothing more above, so the up and left arrows are greyed out.
    QImage image = c->grab().toImage();
    EXPECT_EQ(image.pixelColor(at(150, 150)), paper);
    EXPECT_EQ(image.pixelColor(at(1500, 300)), paper);
    // The point is 300 right and 225 down from the green bar's corner at (485, 485). The red box,
    // 600 by 450, will have its centre there after the scroll.
    EXPECT_EQ(image.pixelColor(at(785, 710)), greenColour);
    // 3900 lies left of the mask's edge at 4050 and 4065 just inside it, so the two checks pin the
    // edge down from both sides.
    EXPECT_EQ(image.pixelColor(at(3900, 710)), greenColour);
    EXPECT_EQ(image.pixelColor(at(4065, 710)), paper) << "the vertical mask hides the content behind it";
    EXPECT_EQ(image.pixelColor(at(785, 2400)), paper);
    EXPECT_FALSE(has(image, image.rect(), redColour));
    EXPECT_EQ(image.pixelColor(centre("PraCima")), grey);
    EXPECT_TRUE(has(image, upShadow, lightGrey));
    EXPECT_EQ(image.pixelColor(centre("PraBaixo")), blue);
    EXPECT_EQ(image.pixelColor(centre("PraEsquerda")), grey);
    EXPECT_EQ(image.pixelColor(centre("PraDireita")), blue);
    EXPECT_EQ(image.pixelColor(barArea.center()), blue);
    EXPECT_EQ(image.pixelColor(barArea.left() + 2, lowerBar), blue);
    // The slider, half the bar long, covers its upper half.
    EXPECT_EQ(image.pixelColor(outlineX, upperBar), blue);
    EXPECT_EQ(image.pixelColor(outlineX, lowerBar), paper);
    // Two pixels in from the outline the paper shows: the slider's border is a hollow frame.
    EXPECT_EQ(image.pixelColor(outlineX + 2, upperBar), paper);

    // Scrolled to the bottom: the red box has come up to where the green bar was, the slider
    // covers the bar's lower half, and it is the down arrow that is greyed out.
    c->ScrollDown("BarraVertical", 0, 1, 3000);
    // ScrollDown was called directly, without a mouse press, so the arrow colours are brought up
    // to date here before the picture is taken.
    c->ControlsStatus();
    image = c->grab().toImage();
    // The red box was captured at 5000 - 1500 - 15 = 3485; after 3000 twips it is at 485, where
    // the green bar began.
    EXPECT_EQ(image.pixelColor(at(785, 710)), redColour);
    EXPECT_EQ(image.pixelColor(at(1500, 710)), paper);
    EXPECT_FALSE(has(image, image.rect(), greenColour));
    EXPECT_EQ(image.pixelColor(centre("PraCima")), blue);
    // The shadow changes with its arrow: light grey while there was nothing above, darker grey now
    // that there is.
    EXPECT_TRUE(has(image, upShadow, grey));
    EXPECT_EQ(image.pixelColor(centre("PraBaixo")), grey);
    EXPECT_EQ(image.pixelColor(outlineX, upperBar), paper);
    EXPECT_EQ(image.pixelColor(outlineX, lowerBar), blue);
}

} // namespace
} // namespace pel
