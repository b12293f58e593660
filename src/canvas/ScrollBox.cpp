// The scrolling canvas: its parts, creation and layout, colours and Enabled state, the screen's
// arrays it reaches, its set-up from the screen's rows, and its painting.
#include "canvas/ScrollBox.h"

#include "canvas/ScrollBoxComum.h"
#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Timer.h"
#include "base/Wait.h"
#include "core/App.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QSet>

namespace pel {

using namespace scrollbox;

namespace {

// Grey marks an arrow with nothing left to scroll to and is also the shadow colour of a live
// arrow. LightGrey is the shadow of a greyed arrow and the colour that setEnabledFlag puts on all
// ten coloured slots.
constexpr OleColor Grey = 0x00808080u;
constexpr OleColor LightGrey = 0x00C0C0C0u;
constexpr OleColor White = 0x00FFFFFFu;

// Name of the dummy row 0 in the row lists. Searches start at row 1, so a result of 0 can mean
// "not found".
const QString Placeholder = QStringLiteral("BarraVertical");

// The screen arrays SetObject knows; "LinhaResposta" is known but selects none.
const QSet<QString>& knownArrays()
{
    static const QSet<QString> names = {
        "EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao", "EnunciadoBloco", "TxtIlustrBloco",
        "ImagemBloco", "TextoExercicio", "TxtIlustrExercicio", "ImagemExercicio", "ConteudoResposta",
        "TrueFalse", "OrdenacaoOrigem", "OrdenacaoDestino", "MultiplaEscolha", "OrdenacaoSimples",
        "DragDropOrigem", "Tracejado", "Check", "Check1", "Mensagem", "Linha", "ScrollBox1", "NumeroQuestao",
        "NumeroExercicio", "NumeroBloco", "NumeroDD", "NumeroME", "NumeroOrdOrigem", "NumeroTrueFalse",
        "NumeroOrdSimples", "LabelDD", "fxlblSom", "fxLblLacuna"};
    return names;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Parts

ScrollBoxPart::ScrollBoxPart(Kind kind, const QString& name, QWidget* parent, const QString& glyph)
    : QWidget(parent), kind_(kind), glyph_(glyph)
{
    // part() finds a part again by this object name, so the names given in the ScrollBox
    // constructor must stay unique within a canvas.
    setObjectName(name);
    QWidget::setVisible(false);
    if (kind_ == Grip)
        setAttribute(Qt::WA_NoSystemBackground);
}

// Takes twips relative to the parent. A negative size becomes 0, and so does a NaN size, because
// std::max keeps its first argument when the comparison fails. The members keep the values in
// twips, since layout computes from them and not from the rounded pixel geometry.
void ScrollBoxPart::place(double left, double top, double width, double height)
{
    left_ = single(left);
    top_ = single(top);
    width_ = single(std::max(0.0, width));
    height_ = single(std::max(0.0, height));
    // The slider rules divide by bar lengths and area ratios that can be 0, so an infinite or NaN
    // value can arrive here. It has no pixel position and is drawn at 0; the clamp keeps huge
    // finite values within what pixel integers can hold.
    auto px = [](double v) { return std::isfinite(v) ? std::clamp(v, -1e8, 1e8) : 0.0; };
    placeInTwips(this, px(left_), px(top_), px(width_), px(height_));
}

// shown_ keeps the part's own flag, because QWidget::isVisible() is also false while the canvas
// itself is hidden, and layout needs to know which strips are meant to show even then.
void ScrollBoxPart::setShown(bool on)
{
    shown_ = on;
    QWidget::setVisible(on);
}

void ScrollBoxPart::setForeColor(OleColor c)
{
    fore_ = c;
    update();
}
void ScrollBoxPart::setBackColor(OleColor c)
{
    back_ = c;
    update();
}
void ScrollBoxPart::setBorderColor(OleColor c)
{
    border_ = c;
    update();
}

// Panel and Bar fill themselves, Outline draws only its frame, and Grip draws nothing: it is a
// mouse target lying over the outline, which is the slider the user sees.
void ScrollBoxPart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect());
    switch (kind_) {
    case Panel: p.fillRect(rect(), toQColor(back_, palette())); break;
    case Bar:
        p.fillRect(rect(), toQColor(back_, palette()));
        p.setPen(toQColor(border_, palette()));
        // drawRect puts the right and bottom lines one pixel beyond the given size, so the
        // rectangle is one pixel smaller to keep them inside the widget.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case Outline:
        p.setPen(toQColor(border_, palette()));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case Grip: break;
    case Arrow: {
        // A filled arrow head where the symbol font drew its glyph.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(fore_, palette()));
        // The head leaves 15% free at each side and 20% above and below. In a part of 24 by 30
        // pixels it spans 3.6 to 20.4 across and 6 to 24 down.
        const QRectF g = r.adjusted(r.width() * 0.15, r.height() * 0.2, -r.width() * 0.15, -r.height() * 0.2);
        QPolygonF head;
        // The glyph text only selects the direction. A glyph that matches none of the three tests,
        // the constructor's right arrow among them, gives a head pointing right.
        if (glyph_ == u"\u00E9") // up
            head << QPointF(g.center().x(), g.top()) << g.bottomRight() << g.bottomLeft();
        else if (glyph_ == u"\u00EA") // down
            head << g.topLeft() << g.topRight() << QPointF(g.center().x(), g.bottom());
        else if (glyph_ == u"\u00E7") // left
            head << QPointF(g.left(), g.center().y()) << g.topRight() << g.bottomRight();
        else
            head << g.topLeft() << QPointF(g.right(), g.center().y()) << g.bottomLeft();
        p.drawPolygon(head);
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Creation, parts and layout

ScrollBox::ScrollBox(QWidget* parent) : ExtenderControl(parent)
{
    setMouseTracking(true);
    using K = ScrollBoxPart::Kind;
    const QString up = QStringLiteral("\u00E9"), down = QStringLiteral("\u00EA"), leftG = QStringLiteral("\u00E7"),
                  rightG = QStringLiteral("\u00E8");

    // Among siblings the later one lies on top, so the creation order matters: shadows before
    // their arrows, the bar before the slider, and the grip last so that it gets the mouse. The
    // parts are children of their strip, so hiding the strip hides them and their positions are
    // relative to it.
    mascaraVertical_ = new ScrollBoxPart(K::Panel, QStringLiteral("MascaraVertical"), this);
    sombraPraCima_ = new ScrollBoxPart(K::Arrow, QStringLiteral("SombraPraCima"), mascaraVertical_, up);
    sombraPraBaixo_ = new ScrollBoxPart(K::Arrow, QStringLiteral("SombraPraBaixo"), mascaraVertical_, down);
    praCima_ = new ScrollBoxPart(K::Arrow, QStringLiteral("PraCima"), mascaraVertical_, up);
    praBaixo_ = new ScrollBoxPart(K::Arrow, QStringLiteral("PraBaixo"), mascaraVertical_, down);
    barraVertical_ = new ScrollBoxPart(K::Bar, QStringLiteral("BarraVertical"), mascaraVertical_);
    sliderVerticalBorda_ = new ScrollBoxPart(K::Outline, QStringLiteral("SliderVerticalBorda"), mascaraVertical_);
    sliderVertical_ = new ScrollBoxPart(K::Grip, QStringLiteral("SliderVertical"), mascaraVertical_);

    mascaraHorizontal_ = new ScrollBoxPart(K::Panel, QStringLiteral("MascaraHorizontal"), this);
    sombraPraEsquerda_ = new ScrollBoxPart(K::Arrow, QStringLiteral("SombraPraEsquerda"), mascaraHorizontal_, leftG);
    sombraPraDireita_ = new ScrollBoxPart(K::Arrow, QStringLiteral("SombraPraDireita"), mascaraHorizontal_, rightG);
    praEsquerda_ = new ScrollBoxPart(K::Arrow, QStringLiteral("PraEsquerda"), mascaraHorizontal_, leftG);
    praDireita_ = new ScrollBoxPart(K::Arrow, QStringLiteral("PraDireita"), mascaraHorizontal_, rightG);
    barraHorizontal_ = new ScrollBoxPart(K::Bar, QStringLiteral("BarraHorizontal"), mascaraHorizontal_);
    sliderHorizontalBorda_ =
        new ScrollBoxPart(K::Outline, QStringLiteral("SliderHorizontalBorda"), mascaraHorizontal_);
    sliderHorizontal_ = new ScrollBoxPart(K::Grip, QStringLiteral("SliderHorizontal"), mascaraHorizontal_);

    mascaraCanto_ = new ScrollBoxPart(K::Panel, QStringLiteral("MascaraCanto"), this);

    // These sizes are the source for later layouts: layout moves the arrows and shadows but passes
    // their current width and height back in. The 0 lengths of the two bars are placeholders until
    // the distance between the arrows is known.
    praCima_->place(0, 0, 360, 450);
    praBaixo_->place(0, 0, 360, 450);
    sombraPraCima_->place(0, 0, 360, 450);
    sombraPraBaixo_->place(0, 0, 375, 450);
    barraVertical_->place(0, 0, 75, 0);
    sliderVertical_->place(0, 0, 270, 240);
    sliderVerticalBorda_->place(0, 0, 270, 240);
    praEsquerda_->place(0, 0, 465, 450);
    praDireita_->place(0, 0, 465, 450);
    sombraPraEsquerda_->place(0, 0, 450, 450);
    sombraPraDireita_->place(0, 0, 450, 450);
    barraHorizontal_->place(0, 0, 0, 75);
    sliderHorizontal_->place(0, 0, 240, 270);
    sliderHorizontalBorda_->place(0, 0, 240, 270);

    for (ScrollBoxPart* a : {praCima_, praBaixo_, praEsquerda_, praDireita_})
        a->setForeColor(Blue);
    for (ScrollBoxPart* s : {sombraPraCima_, sombraPraBaixo_, sombraPraEsquerda_, sombraPraDireita_})
        s->setForeColor(Grey);
    for (ScrollBoxPart* b : {barraVertical_, barraHorizontal_}) {
        b->setBackColor(Blue);
        b->setBorderColor(Blue);
    }
    sliderVerticalBorda_->setBorderColor(Blue);
    sliderHorizontalBorda_->setBorderColor(Blue);
    for (ScrollBoxPart* m : {mascaraVertical_, mascaraHorizontal_, mascaraCanto_}) {
        m->setBackColor(White);
        m->setShown(true);
    }
    // The arrows and grips are child widgets and receive the mouse themselves; the filter lets the
    // canvas see those events.
    for (ScrollBoxPart* w : {praCima_, praBaixo_, praEsquerda_, praDireita_, sliderVertical_, sliderHorizontal_})
        w->installEventFilter(this);

    timer1_ = new Timer(this);
    connect(timer1_, &Timer::tick, this, &ScrollBox::onTimer);
    // Passing this as the context object ends the connection when the canvas is destroyed,
    // although qApp lives on.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { showFocused(now); });
    watchPresses();

    // The default size is not below the minimums in sizeChanged, so it is not corrected there.
    Move(0, 0, 1635, 1410);

    setDirection(0);
    // Each list starts with the placeholder as row 0, as findRow and hasRowText expect.
    members_ = captured_ = scratch_ = placeholderList();
    // Set after the Move, because layout adds every movement and growth of the canvas to the area.
    // The area starts exactly as large as the canvas, so there is nothing to scroll.
    AreaTop = 0;
    AreaLeft = 0;
    AreaBottom = Height();
    AreaRight = Width();
    AuthorMode = true;
    constructing_ = false;
}

ScrollBox::~ScrollBox() = default;

// The search goes through all levels, since arrows and sliders are grandchildren of the canvas.
// The result is null when no part has that name.
ScrollBoxPart* ScrollBox::part(const QString& name) const
{
    return findChild<ScrollBoxPart*>(name);
}

// Does nothing while an arrow is held down, nor while layout is running, so that layout cannot
// start itself again.
void ScrollBox::sizeChanged()
{
    if (arrowHeld_ || laying_)
        return;
    // The minimums keep both bars longer than zero, which the slider rules need because they
    // divide by the bar length. With both strips shown, a height of 1410 leaves a vertical bar of
    // 30 twips and a width of 1510 leaves a horizontal bar of 10. Layout is left to the size
    // change that this Move brings.
    if (Width() < 1510 || Height() < 1410) {
        Move(Left(), Top(), std::max(Width(), 1510), std::max(Height(), 1410));
        return;
    }
    layout();
}

// Works from the outside in: strips, arrows, shadows, bars, scroll area, sliders. Each step reads
// positions set by the one before, so the order must stay.
void ScrollBox::layout()
{
    laying_ = true;
    const double W = Width(), H = Height();
    // When both strips show, each is shortened so that they leave the lower right corner to
    // mascaraCanto_. A canvas of 3000 by 3000 gets a horizontal strip 2580 wide (3000 - 270 - 150)
    // and a vertical one 2670 high (3000 - 270 - 60).
    const bool both = praEsquerda_->shown() && praCima_->shown();
    mascaraHorizontal_->place(0, H - 465, both ? W - (sliderVertical_->Width() + 150) : W, 465);
    mascaraVertical_->place(W - 450, 0, 450, both ? H - (sliderHorizontal_->Height() + 60) : H);
    mascaraCanto_->place(mascaraVertical_->Left(), mascaraHorizontal_->Top() + 120, mascaraVertical_->Width(),
                         mascaraHorizontal_->Height());

    praCima_->place(15, 15, praCima_->Width(), praCima_->Height());
    praBaixo_->place(praCima_->Left(), mascaraVertical_->Height() - 15 - praBaixo_->Height(), praBaixo_->Width(),
                     praBaixo_->Height());
    praEsquerda_->place(15, 15, praEsquerda_->Width(), praEsquerda_->Height());
    praDireita_->place(mascaraHorizontal_->Width() - 15 - praDireita_->Width(), praEsquerda_->Top(),
                       praDireita_->Width(), praDireita_->Height());
    const std::pair<ScrollBoxPart*, ScrollBoxPart*> shadows[] = {{praCima_, sombraPraCima_},
                                                                 {praBaixo_, sombraPraBaixo_},
                                                                 {praEsquerda_, sombraPraEsquerda_},
                                                                 {praDireita_, sombraPraDireita_}};
    // Each shadow sits 30 twips right of and below its arrow, and the arrow covers the rest of it.
    for (auto [arrow, shadow] : shadows)
        shadow->place(arrow->Left() + 30, arrow->Top() + 30, shadow->Width(), shadow->Height());

    // The bar fills the space between the two arrows with a gap of 60 at either end. In a strip
    // 2670 high the bar starts at 15 + 450 + 60 = 525, the lower arrow at 2670 - 15 - 450 = 2205,
    // and the bar is 2205 - 60 - 525 = 1620 long.
    const double bvTop = praCima_->Top() + praCima_->Height() + 60;
    barraVertical_->place(praCima_->Left() + praCima_->Width() / 2 - 15, bvTop, barraVertical_->Width(),
                          praBaixo_->Top() - 60 - bvTop);
    const double bhLeft = praEsquerda_->Left() + praEsquerda_->Width() + 60;
    barraHorizontal_->place(bhLeft, praEsquerda_->Top() + praEsquerda_->Height() / 2 - 15,
                            praDireita_->Left() - 60 - bhLeft, barraHorizontal_->Height());

    // The area follows the canvas's movement and growth since the last layout.
    const qint32 dTop = Top() - TopAtual, dLeft = Left() - LeftAtual;
    const qint32 dWidth = Width() - WidthAtual, dHeight = Height() - HeightAtual;
    // Both edges move with the canvas, and the far edge also takes its growth, so the scrolled
    // distance Top() - AreaTop is unchanged. If the canvas moves down 100 and grows by 50, AreaTop
    // gains 100 and AreaBottom 150.
    AreaTop += dTop;
    AreaBottom += dTop + dHeight;
    AreaLeft += dLeft;
    AreaRight += dLeft + dWidth;

    // The rules need the new bars and the new area, so they run after both. They set position and
    // length along the bar; the lines after them set the cross position and fit the outlines to
    // the grips.
    verticalSliderRule();
    horizontalSliderRule();
    sliderVertical_->setLeft(barraVertical_->Left() - 120);
    sliderHorizontal_->setTop(barraHorizontal_->Top() - 120);
    sliderVerticalBorda_->place(sliderVertical_->Left(), sliderVertical_->Top(), sliderVertical_->Width(),
                                sliderVertical_->Height());
    sliderHorizontalBorda_->place(sliderHorizontal_->Left(), sliderHorizontal_->Top(), sliderHorizontal_->Width(),
                                  sliderHorizontal_->Height());
    SliderVerticalTop = float(sliderVertical_->Top());
    sliderHorizontalLeft_ = float(sliderHorizontal_->Left());

    // The reference for the next layout's differences. Without it the same movement would be added
    // to the area again.
    TopAtual = Top();
    LeftAtual = Left();
    WidthAtual = Width();
    HeightAtual = Height();
    // Cleared before doEvents, because events handled there can resize the canvas again and that
    // layout must not be refused. No events are run while the constructor is still at work.
    laying_ = false;
    if (!constructing_)
        doEvents();
}

// The ratio is the number of area twips for one twip of bar. With an area 6000 high and a bar of
// 1500 the ratio is 4: a canvas 3000 high gets a slider 750 long, and one scrolled 1000 down has
// it 250 below the top of the bar. The outline is fitted to the grip.
void ScrollBox::verticalSliderRule()
{
    VeloRatioVertical = float(double(AreaBottom - AreaTop) / barraVertical_->Height());
    SliderVerticalTop = float(barraVertical_->Top() + (Top() - AreaTop) / double(VeloRatioVertical));
    sliderVertical_->place(sliderVertical_->Left(), SliderVerticalTop, sliderVertical_->Width(),
                           Height() / double(VeloRatioVertical));
    sliderVerticalBorda_->place(sliderVerticalBorda_->Left(), sliderVertical_->Top(), sliderVerticalBorda_->Width(),
                                sliderVertical_->Height());
}

// The same rule along the other axis: area width over bar width gives the ratio, and that ratio
// gives the slider's left edge and width.
void ScrollBox::horizontalSliderRule()
{
    VeloRatioHorizontal = float(double(AreaRight - AreaLeft) / barraHorizontal_->Width());
    sliderHorizontalLeft_ = float(barraHorizontal_->Left() + (Left() - AreaLeft) / double(VeloRatioHorizontal));
    sliderHorizontal_->place(sliderHorizontalLeft_, sliderHorizontal_->Top(), Width() / double(VeloRatioHorizontal),
                             sliderHorizontal_->Height());
    sliderHorizontalBorda_->place(sliderHorizontal_->Left(), sliderHorizontalBorda_->Top(),
                                  sliderHorizontal_->Width(), sliderHorizontalBorda_->Height());
}

// Grip and outline must move together: the grip takes the mouse but is invisible, and the outline
// is what shows. The stored SliderVerticalTop is not changed here.
void ScrollBox::placeVerticalSlider(double top)
{
    sliderVertical_->setTop(top);
    sliderVerticalBorda_->setTop(top);
}

void ScrollBox::placeHorizontalSlider(double left)
{
    sliderHorizontal_->setLeft(left);
    sliderHorizontalBorda_->setLeft(left);
}

// 0 shows no bar, 1 the vertical one, 2 the horizontal one and 3 both. Another value is stored but
// leaves the parts as they are. The parts are fitted here directly, without calling layout, so the
// scroll area does not change.
void ScrollBox::setDirection(qint16 direction)
{
    direction_ = direction;
    const QList<ScrollBoxPart*> vertical = {mascaraVertical_, praCima_, praBaixo_, sombraPraCima_, sombraPraBaixo_,
                                            barraVertical_, sliderVertical_, sliderVerticalBorda_};
    const QList<ScrollBoxPart*> horizontal = {mascaraHorizontal_, praEsquerda_, praDireita_, sombraPraEsquerda_,
                                              sombraPraDireita_, barraHorizontal_, sliderHorizontal_,
                                              sliderHorizontalBorda_};
    const double W = Width(), H = Height();
    auto show = [](const QList<ScrollBoxPart*>& parts, bool on) {
        for (ScrollBoxPart* p : parts)
            p->setShown(on);
    };
    switch (direction) {
    case 0:
        show(vertical, false);
        show(horizontal, false);
        mascaraCanto_->setShown(false);
        break;
    case 1:
        show(vertical, true);
        show(horizontal, false);
        mascaraCanto_->setShown(false);
        praBaixo_->setTop(H - praBaixo_->Height() - 15);
        // The arrow has to be in place before the bar, whose length is measured to it, and the bar
        // before the slider rule, which divides by that length.
        barraVertical_->setHeight(praBaixo_->Top() - 60 - barraVertical_->Top());
        sombraPraBaixo_->place(praBaixo_->Left() + 30, praBaixo_->Top() + 30, sombraPraBaixo_->Width(),
                               sombraPraBaixo_->Height());
        mascaraVertical_->setHeight(H);
        verticalSliderRule();
        // A strip that shows counts as 481 twips and one that does not as 1. Direction 0 leaves
        // both values as they were.
        AlturaBarraHor = 1;
        LarguraBarraVert = 481;
        AtualizaSetas();
        break;
    case 2:
        show(vertical, false);
        show(horizontal, true);
        mascaraCanto_->setShown(false);
        praDireita_->setLeft(W - praDireita_->Width() - 45);
        barraHorizontal_->setWidth(praDireita_->Left() - 60 - barraHorizontal_->Left());
        sombraPraDireita_->place(praDireita_->Left() + 30, praDireita_->Top() + 30, sombraPraDireita_->Width(),
                                 sombraPraDireita_->Height());
        mascaraHorizontal_->setWidth(W);
        horizontalSliderRule();
        AlturaBarraHor = 481;
        LarguraBarraVert = 1;
        break;
    case 3:
        show(vertical, true);
        show(horizontal, true);
        mascaraCanto_->setShown(true);
        // The strips are shortened for the corner first, because the arrows at their far ends are
        // placed from the strip sizes and no longer from the canvas size.
        mascaraVertical_->setHeight(H - (sliderHorizontal_->Height() + 60));
        praBaixo_->setTop(mascaraVertical_->Height() - 15 - praBaixo_->Height());
        barraVertical_->setHeight(praBaixo_->Top() - 60 - barraVertical_->Top());
        sombraPraBaixo_->place(praBaixo_->Left() + 30, praBaixo_->Top() + 30, sombraPraBaixo_->Width(),
                               sombraPraBaixo_->Height());
        mascaraHorizontal_->setWidth(W - (sliderVertical_->Width() + 150));
        praDireita_->setLeft(mascaraHorizontal_->Width() - 15 - praDireita_->Width());
        barraHorizontal_->setWidth(praDireita_->Left() - 60 - barraHorizontal_->Left());
        sombraPraDireita_->setLeft(praDireita_->Left() + 30);
        verticalSliderRule();
        horizontalSliderRule();
        AlturaBarraHor = 481;
        LarguraBarraVert = 481;
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Colours and the Enabled state

void ScrollBox::ControlsStatus()
{
    // Colours the arrows and bars by what is left to scroll, comparing the sliders with the ends
    // of their bars. The sliders must therefore be placed before this is called.
    const OleColor fc = ForeColor();
    auto paint = [](ScrollBoxPart* arrow, ScrollBoxPart* shadow, bool grey, OleColor fore) {
        arrow->setForeColor(grey ? Grey : fore);
        shadow->setForeColor(grey ? LightGrey : Grey);
    };
    auto bar = [](ScrollBoxPart* b, OleColor c) {
        b->setBackColor(c);
        b->setBorderColor(c);
    };

    const double barTop = barraVertical_->Top();
    const double barBottom = barTop + barraVertical_->Height();
    const double sliderBottom = sliderVertical_->Top() + sliderVertical_->Height();
    // At the top only when the slider touches the start of the bar and the area does not reach
    // above the canvas. The up arrow is then grey; if the slider also fills the bar, nothing can
    // scroll and the down arrow and the bar turn grey too.
    if (sliderVertical_->Top() <= barTop && AreaTop >= Top()) {
        paint(praCima_, sombraPraCima_, true, fc);
        const bool full = sliderBottom >= barBottom;
        paint(praBaixo_, sombraPraBaixo_, full, fc);
        bar(barraVertical_, full ? Grey : fc);
    } else {
        paint(praCima_, sombraPraCima_, false, fc);
        // The down arrow turns grey only when the slider is at the end of the bar and the area
        // ends within the canvas too, so a rounded slider position alone cannot grey it.
        paint(praBaixo_, sombraPraBaixo_, sliderBottom >= barBottom && AreaBottom <= Top() + Height(), fc);
        bar(barraVertical_, fc);
    }

    const double barLeft = barraHorizontal_->Left();
    const double barRight = barLeft + barraHorizontal_->Width();
    const double sliderRight = sliderHorizontal_->Left() + sliderHorizontal_->Width();
    // The horizontal side looks at the slider alone, not at the area.
    if (sliderHorizontal_->Left() <= barLeft) {
        paint(praEsquerda_, sombraPraEsquerda_, true, fc);
        // A slider that ends up to one twip short still counts as filling the bar: with its right
        // edge at 1499.5 and the bar's at 1500, 1500.5 >= 1500 holds.
        const bool full = sliderRight + 1 >= barRight;
        paint(praDireita_, sombraPraDireita_, full, fc);
        bar(barraHorizontal_, full ? Grey : fc);
    } else {
        paint(praEsquerda_, sombraPraEsquerda_, false, fc);
        paint(praDireita_, sombraPraDireita_, sliderRight >= barRight, fc);
        bar(barraHorizontal_, fc);
    }
}

// The strips and the corner lie over the canvas, so they take the same colour or they would stand
// out against it.
void ScrollBox::setBackColor(quint32 color)
{
    backColor_ = color;
    for (ScrollBoxPart* m : {mascaraVertical_, mascaraHorizontal_, mascaraCanto_})
        m->setBackColor(color);
    update();
}

// Gives the live colour to all four arrows and both bars, also to those that ControlsStatus had
// turned grey. The shadows keep their colours.
void ScrollBox::setForeColor(quint32 color)
{
    for (ScrollBoxPart* a : {praCima_, praBaixo_, praEsquerda_, praDireita_})
        a->setForeColor(color);
    for (ScrollBoxPart* b : {barraVertical_, barraHorizontal_}) {
        b->setBackColor(color);
        b->setBorderColor(color);
    }
    sliderVerticalBorda_->setBorderColor(color);
    sliderHorizontalBorda_->setBorderColor(color);
    foreColor_ = color;
}

// Disabling stores the ten colours and paints those slots light grey; enabling puts the stored
// colours back. The shadows are not among the slots and keep their colours.
void ScrollBox::setEnabledFlag(bool enabled)
{
    enabledFlag_ = enabled;
    for (ScrollBoxPart* p : {praCima_, praBaixo_, praEsquerda_, praDireita_, sliderVertical_, sliderHorizontal_})
        p->setReacts(enabled);
    // The ten coloured parts, each with its getter and setter.
    struct Slot {
        ScrollBoxPart* part;
        // Member pointers let one loop treat fore, back and border colours alike.
        OleColor (ScrollBoxPart::*get)() const;
        void (ScrollBoxPart::*set)(OleColor);
    };
    // saved_ is matched to this table by position, so the order must be the same for disabling and
    // enabling. The bars appear twice because their fill and border are stored separately.
    const Slot colored[10] = {
        {praCima_, &ScrollBoxPart::ForeColor, &ScrollBoxPart::setForeColor},
        {praBaixo_, &ScrollBoxPart::ForeColor, &ScrollBoxPart::setForeColor},
        {praEsquerda_, &ScrollBoxPart::ForeColor, &ScrollBoxPart::setForeColor},
        {praDireita_, &ScrollBoxPart::ForeColor, &ScrollBoxPart::setForeColor},
        {sliderVerticalBorda_, &ScrollBoxPart::BorderColor, &ScrollBoxPart::setBorderColor},
        {sliderHorizontalBorda_, &ScrollBoxPart::BorderColor, &ScrollBoxPart::setBorderColor},
        {barraVertical_, &ScrollBoxPart::BackColor, &ScrollBoxPart::setBackColor},
        {barraHorizontal_, &ScrollBoxPart::BackColor, &ScrollBoxPart::setBackColor},
        {barraVertical_, &ScrollBoxPart::BorderColor, &ScrollBoxPart::setBorderColor},
        {barraHorizontal_, &ScrollBoxPart::BorderColor, &ScrollBoxPart::setBorderColor},
    };
    for (int i = 0; i < 10; ++i) {
        const Slot& s = colored[i];
        if (!enabled) {
            saved_[i] = (s.part->*s.get)();
            (s.part->*s.set)(LightGrey);
        } else if (saved_[i].isValid()) {
            (s.part->*s.set)(saved_[i].toUInt());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The screen's arrays and the canvases

ScrollBox* ScrollBox::canvas(int index) const
{
    // Null without a host, and also when the array has no such element or the element is not a
    // ScrollBox.
    ScrollBoxHost* h = host();
    return h ? qobject_cast<ScrollBox*>(h->colecoes().arrayElement(QStringLiteral("ScrollBox1"), index)) : nullptr;
}

// Canvas 0 of the screen stands in for all of them, so each canvas of a screen gets the same
// object here. A canvas without a host, or on a screen with no element 0, uses itself.
ScrollBox* ScrollBox::registry() const
{
    if (ScrollBox* t = canvas(0))
        return t;
    return const_cast<ScrollBox*>(this);
}

QWidget* ScrollBox::screenWindow() const
{
    ScrollBoxHost* h = host();
    return h ? h->screenWindow() : parentWidget();
}

// An unknown name is ignored without an error, and the array selected before stays selected.
void ScrollBox::SetObject(const QString& NomeSet)
{
    if (knownArrays().contains(NomeSet))
        current_ = NomeSet;
}

// Null has three causes here: no host, no array selected, or no element with that index.
// requireElement is the variant that raises instead.
QWidget* ScrollBox::element(int index) const
{
    ScrollBoxHost* h = host();
    return h && !current_.isEmpty() ? h->colecoes().arrayElement(current_, index) : nullptr;
}

QWidget* ScrollBox::requireElement(int index) const
{
    // Tested first so that a missing selection gives 91 and not 340. Without a host the call ends
    // in 340, since element then returns null.
    if (current_.isEmpty())
        pel::raise(91, QStringLiteral("Object variable or With block variable not set"));
    if (QWidget* w = element(index))
        return w;
    pel::raise(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

QList<ScrollBox::Row> ScrollBox::placeholderList()
{
    return {Row(Placeholder, QStringLiteral("0"))};
}

// Returns the row number, or 0 when there is none; row 0 is the placeholder and is never compared.
// The index is compared as a number, whereas hasRowText compares the index text exactly.
int ScrollBox::findRow(const QList<Row>& list, const QString& name, int index)
{
    for (int i = 1; i < list.size(); ++i)
        if (list[i].first == name && val(list[i].second) == index)
            return i;
    return 0;
}

bool ScrollBox::hasRowText(const QList<Row>& list, const QString& name, const QString& indexText)
{
    for (int i = 1; i < list.size(); ++i)
        if (list[i].first == name && list[i].second == indexText)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void ScrollBox::showEvent(QShowEvent* event)
{
    ExtenderControl::showEvent(event);
    // A press whose release never arrived must not outlive the hiding: with arrowHeld_ still true,
    // sizeChanged would do no layout.
    arrowHeld_ = vSliderHeld_ = hSliderHeld_ = false;
    ScrollBoxPart* arrows[4] = {praCima_, praBaixo_, praEsquerda_, praDireita_};
    // Remembers where the four arrows stand at this showing, in twips within their strips.
    for (int i = 0; i < 4; ++i)
        arrowPlace_[i] = QPointF(arrows[i]->Left(), arrows[i]->Top());
    PrimeiraVez = true;
    // Nothing is read from the database during the show event; onTimer does the set-up when the
    // timer ticks.
    timer1_->setInterval(500);
}

void ScrollBox::onTimer()
{
    // Lets the catch below touch the timer only if the canvas still exists when the error arrives.
    QPointer<ScrollBox> self(this);
    // A canvas taken off its screen waits for its deletion with its timer still set; set up on
    // the next screen, it would take that screen's objects and delete them along with itself.
    if (ScrollBoxHost* h = host(); h && h->colecoes().arrayElement(QStringLiteral("ScrollBox1"), Index()) != this) {
        timer1_->setEnabled(false);
        return;
    }
    try {
        const qint16 tela = App::exists() ? App::current().bd.intTelaAtual : 0;
        LePropriedades(tela);
        LeConteudo(tela);
        // The set-up needs one tick only, so the timer stops as soon as both reads have succeeded.
        // An error skips this line, which is why the catch stops the timer as well.
        timer1_->setEnabled(false);
        PosicionaScroll();
        // The canvas goes to the back first and the background picture after it, so the picture
        // ends up lowest, then the canvas, then the screen's objects.
        ZOrder(1);
        if (ScrollBoxHost* h = host())
            if (QWidget* fundo = h->fxImgFundo())
                fundo->lower();
    } catch (const Error& e) {
        // Nothing above a timer tick can handle it; the set-up is not tried again.
        if (self)
            timer1_->setEnabled(false);
        qWarning("ScrollBox set-up: %d %s", e.number(), qPrintable(e.text()));
    }
}

void ScrollBox::LePropriedades(qint16 intTela)
{
    auto db = App::current().bd.dbLivro;
    if (!db)
        pel::raise(91, QStringLiteral("Object variable or With block variable not set"));
    QString sql = QStringLiteral(
        "SELECT PosicaoEsquerda, PosicaoSuperior, ScrollAreaTop, ScrollAreaBottom, ScrollAreaLeft, "
        "ScrollAreaRight, Direcao FROM Objetos WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?");
    // The host is given the statement and then asked for it, and the text it returns is the one
    // that is run.
    if (ScrollBoxHost* h = host()) {
        h->setSQLConteudo(sql);
        sql = h->SQLConteudo();
    }
    auto rs = db->OpenDynaset(sql, {int(intTela), QStringLiteral("ScrollBox1"), Index()});
    // A canvas with no row for this screen shows no bars and keeps the area it has.
    if (rs->Eof()) {
        setDirection(0);
        return;
    }
    const double sup = val(rs->text(QStringLiteral("PosicaoSuperior")));
    const double esq = val(rs->text(QStringLiteral("PosicaoEsquerda")));
    // The stored area belongs to the stored position, so it is shifted by the distance between
    // that position and where the canvas stands now. With a stored area top of 500, a stored
    // position of 300 and the canvas at 320, AreaTop becomes 520.
    AreaTop = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaTop")) + Top() - sup);
    AreaBottom = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaBottom")) + Top() - sup);
    AreaLeft = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaLeft")) + Left() - esq);
    AreaRight = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaRight")) + Left() - esq);
    TopAtual = toLong32(sup);
    LeftAtual = toLong32(esq);
    // setDirection runs these rules again only for the bars it shows, so calling them here gives
    // both ratios a value from the new area whatever the direction is.
    verticalSliderRule();
    horizontalSliderRule();
    // Read before the record set is closed; setDirection is called after that.
    const qint16 direction = toInteger16(rs->doubleValue(QStringLiteral("Direcao")));
    rs->Close();
    setDirection(direction);
    // Comes last, since it compares the sliders with bars that setDirection has just resized.
    ControlsStatus();
}

// Adds the objects that the database lists as children of this canvas to members_, then has them
// captured. With no rows at all, CaptureControls still runs.
void ScrollBox::LeConteudo(qint16 intTela)
{
    auto db = App::current().bd.dbLivro;
    if (!db)
        pel::raise(91, QStringLiteral("Object variable or With block variable not set"));
    auto rs = db->OpenDynaset(
        QStringLiteral("SELECT ObjContemObj.NomeObjetoFilho, ObjContemObj.IndiceObjetoFilho FROM ObjContemObj "
                       "INNER JOIN Objetos ON ObjContemObj.CodTelaPai = Objetos.CodTela "
                       "AND ObjContemObj.NomeObjetoPai = Objetos.NomeObjeto "
                       "AND ObjContemObj.IndiceObjetoPai = Objetos.IndiceObjeto "
                       "WHERE ObjContemObj.CodTelaPai = ? AND ObjContemObj.NomeObjetoPai = ? "
                       "AND ObjContemObj.IndiceObjetoPai = ? "
                       "ORDER BY ObjContemObj.NomeObjetoPai, ObjContemObj.IndiceObjetoPai, "
                       "ObjContemObj.NomeObjetoFilho, ObjContemObj.IndiceObjetoFilho"),
        {int(intTela), QStringLiteral("ScrollBox1"), Index()});
    while (!rs->Eof()) {
        const QString name = rs->text(QStringLiteral("NomeObjetoFilho"));
        if (name != LinhaResposta) {
            // The database gives a number while the rows keep text, so the index is turned back
            // into text when it is appended and findRow reads it as a number again.
            const int index = rs->intValue(QStringLiteral("IndiceObjetoFilho"));
            // A list read before is not read again, nor captured again.
            if (findRow(members_, name, index) != 0)
                return;
            members_.append(Row(name, QString::number(index)));
        }
        rs->MoveNext();
    }
    rs->Close();
    CaptureControls();
}

// Only the background is painted here. The strips, arrows and sliders are child widgets that paint
// themselves on top of it.
void ScrollBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor_, palette()));
}

} // namespace pel
