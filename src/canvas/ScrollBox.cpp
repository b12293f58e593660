#include "canvas/ScrollBox.h"

#include "base/Error.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Timer.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "items/ItemControl.h"
#include "items/LateBound.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>

#include <cmath>

namespace pel {

namespace {

constexpr OleColor Grey = 0x00808080u;
constexpr OleColor LightGrey = 0x00C0C0C0u;
constexpr OleColor Blue = 0x00FF0000u;
constexpr OleColor White = 0x00FFFFFFu;

const QString Placeholder = QStringLiteral("BarraVertical");
const QString LinhaResposta = QStringLiteral("LinhaResposta");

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

// Question-level objects: their place is saved with the scroll position.
bool questionLevel(const QString& name)
{
    return name == u"EnunciadoQuestao" || name == u"TxtIlustrQuestao" || name == u"ImagemQuestao";
}

// Members of a screen object, whatever its kind.
double numberOf(const QWidget* object, const char* member)
{
    return getMember(object, QString::fromLatin1(member)).toDouble();
}
void moveObject(QWidget* object, double left, double top)
{
    callMember(object, QStringLiteral("Move"), {QVariant(toLong32(left)), QVariant(toLong32(top))});
}
QString nameOf(const QWidget* object)
{
    return getMember(object, QStringLiteral("Name")).toString();
}
int indexOf(const QWidget* object)
{
    return getMember(object, QStringLiteral("Index")).toInt();
}

// Single-precision value, as the old part properties held them.
double single(double v)
{
    return double(float(v));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Parts

ScrollBoxPart::ScrollBoxPart(Kind kind, const QString& name, QWidget* parent, const QString& glyph)
    : QWidget(parent), kind_(kind), glyph_(glyph)
{
    setObjectName(name);
    QWidget::setVisible(false);
    if (kind_ == Grip)
        setAttribute(Qt::WA_NoSystemBackground);
}

void ScrollBoxPart::place(double left, double top, double width, double height)
{
    left_ = single(left);
    top_ = single(top);
    width_ = single(std::max(0.0, width));
    height_ = single(std::max(0.0, height));
    auto px = [](double v) { return std::isfinite(v) ? std::clamp(v, -1e8, 1e8) : 0.0; };
    placeInTwips(this, px(left_), px(top_), px(width_), px(height_));
}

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

void ScrollBoxPart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect());
    switch (kind_) {
    case Panel: p.fillRect(rect(), toQColor(back_, palette())); break;
    case Bar:
        p.fillRect(rect(), toQColor(back_, palette()));
        p.setPen(toQColor(border_, palette()));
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
        const QRectF g = r.adjusted(r.width() * 0.15, r.height() * 0.2, -r.width() * 0.15, -r.height() * 0.2);
        QPolygonF head;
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
    for (ScrollBoxPart* w : {praCima_, praBaixo_, praEsquerda_, praDireita_, sliderVertical_, sliderHorizontal_})
        w->installEventFilter(this);

    timer1_ = new Timer(this);
    connect(timer1_, &Timer::tick, this, &ScrollBox::onTimer);

    Move(0, 0, 1635, 1410);

    setDirection(0);
    members_ = captured_ = scratch_ = placeholderList();
    AreaTop = 0;
    AreaLeft = 0;
    AreaBottom = Height();
    AreaRight = Width();
    AuthorMode = true;
    constructing_ = false;
}

ScrollBox::~ScrollBox() = default;

ScrollBoxPart* ScrollBox::part(const QString& name) const
{
    return findChild<ScrollBoxPart*>(name);
}

void ScrollBox::sizeChanged()
{
    if (arrowHeld_ || laying_)
        return;
    if (Width() < 1510 || Height() < 1410) {
        Move(Left(), Top(), std::max(Width(), 1510), std::max(Height(), 1410));
        return;
    }
    layout();
}

void ScrollBox::layout()
{
    laying_ = true;
    const double W = Width(), H = Height();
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
    for (auto [arrow, shadow] : shadows)
        shadow->place(arrow->Left() + 30, arrow->Top() + 30, shadow->Width(), shadow->Height());

    const double bvTop = praCima_->Top() + praCima_->Height() + 60;
    barraVertical_->place(praCima_->Left() + praCima_->Width() / 2 - 15, bvTop, barraVertical_->Width(),
                          praBaixo_->Top() - 60 - bvTop);
    const double bhLeft = praEsquerda_->Left() + praEsquerda_->Width() + 60;
    barraHorizontal_->place(bhLeft, praEsquerda_->Top() + praEsquerda_->Height() / 2 - 15,
                            praDireita_->Left() - 60 - bhLeft, barraHorizontal_->Height());

    // The area follows the canvas's movement and growth since the last layout.
    const qint32 dTop = Top() - TopAtual, dLeft = Left() - LeftAtual;
    const qint32 dWidth = Width() - WidthAtual, dHeight = Height() - HeightAtual;
    AreaTop += dTop;
    AreaBottom += dTop + dHeight;
    AreaLeft += dLeft;
    AreaRight += dLeft + dWidth;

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

    TopAtual = Top();
    LeftAtual = Left();
    WidthAtual = Width();
    HeightAtual = Height();
    laying_ = false;
    if (!constructing_)
        doEvents();
}

void ScrollBox::verticalSliderRule()
{
    VeloRatioVertical = float(double(AreaBottom - AreaTop) / barraVertical_->Height());
    SliderVerticalTop = float(barraVertical_->Top() + (Top() - AreaTop) / double(VeloRatioVertical));
    sliderVertical_->place(sliderVertical_->Left(), SliderVerticalTop, sliderVertical_->Width(),
                           Height() / double(VeloRatioVertical));
    sliderVerticalBorda_->place(sliderVerticalBorda_->Left(), sliderVertical_->Top(), sliderVerticalBorda_->Width(),
                                sliderVertical_->Height());
}

void ScrollBox::horizontalSliderRule()
{
    VeloRatioHorizontal = float(double(AreaRight - AreaLeft) / barraHorizontal_->Width());
    sliderHorizontalLeft_ = float(barraHorizontal_->Left() + (Left() - AreaLeft) / double(VeloRatioHorizontal));
    sliderHorizontal_->place(sliderHorizontalLeft_, sliderHorizontal_->Top(), Width() / double(VeloRatioHorizontal),
                             sliderHorizontal_->Height());
    sliderHorizontalBorda_->place(sliderHorizontal_->Left(), sliderHorizontalBorda_->Top(),
                                  sliderHorizontal_->Width(), sliderHorizontalBorda_->Height());
}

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
        barraVertical_->setHeight(praBaixo_->Top() - 60 - barraVertical_->Top());
        sombraPraBaixo_->place(praBaixo_->Left() + 30, praBaixo_->Top() + 30, sombraPraBaixo_->Width(),
                               sombraPraBaixo_->Height());
        mascaraVertical_->setHeight(H);
        verticalSliderRule();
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
    if (sliderVertical_->Top() <= barTop && AreaTop >= Top()) {
        paint(praCima_, sombraPraCima_, true, fc);
        const bool full = sliderBottom >= barBottom;
        paint(praBaixo_, sombraPraBaixo_, full, fc);
        bar(barraVertical_, full ? Grey : fc);
    } else {
        paint(praCima_, sombraPraCima_, false, fc);
        paint(praBaixo_, sombraPraBaixo_, sliderBottom >= barBottom && AreaBottom <= Top() + Height(), fc);
        bar(barraVertical_, fc);
    }

    const double barLeft = barraHorizontal_->Left();
    const double barRight = barLeft + barraHorizontal_->Width();
    const double sliderRight = sliderHorizontal_->Left() + sliderHorizontal_->Width();
    if (sliderHorizontal_->Left() <= barLeft) {
        paint(praEsquerda_, sombraPraEsquerda_, true, fc);
        const bool full = sliderRight + 1 >= barRight;
        paint(praDireita_, sombraPraDireita_, full, fc);
        bar(barraHorizontal_, full ? Grey : fc);
    } else {
        paint(praEsquerda_, sombraPraEsquerda_, false, fc);
        paint(praDireita_, sombraPraDireita_, sliderRight >= barRight, fc);
        bar(barraHorizontal_, fc);
    }
}

void ScrollBox::setBackColor(quint32 color)
{
    backColor_ = color;
    for (ScrollBoxPart* m : {mascaraVertical_, mascaraHorizontal_, mascaraCanto_})
        m->setBackColor(color);
    update();
}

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

void ScrollBox::setEnabledFlag(bool enabled)
{
    enabledFlag_ = enabled;
    for (ScrollBoxPart* p : {praCima_, praBaixo_, praEsquerda_, praDireita_, sliderVertical_, sliderHorizontal_})
        p->setReacts(enabled);
    // The ten coloured parts, each with its getter and setter.
    struct Slot {
        ScrollBoxPart* part;
        OleColor (ScrollBoxPart::*get)() const;
        void (ScrollBoxPart::*set)(OleColor);
    };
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
    ScrollBoxHost* h = host();
    return h ? qobject_cast<ScrollBox*>(h->arrayElement(QStringLiteral("ScrollBox1"), index)) : nullptr;
}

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

void ScrollBox::SetObject(const QString& NomeSet)
{
    if (knownArrays().contains(NomeSet))
        current_ = NomeSet;
}

QWidget* ScrollBox::element(int index) const
{
    ScrollBoxHost* h = host();
    return h && !current_.isEmpty() ? h->arrayElement(current_, index) : nullptr;
}

QWidget* ScrollBox::requireElement(int index) const
{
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
    arrowHeld_ = vSliderHeld_ = hSliderHeld_ = false;
    ScrollBoxPart* arrows[4] = {praCima_, praBaixo_, praEsquerda_, praDireita_};
    for (int i = 0; i < 4; ++i)
        arrowPlace_[i] = QPointF(arrows[i]->Left(), arrows[i]->Top());
    PrimeiraVez = true;
    timer1_->setInterval(500);
}

void ScrollBox::onTimer()
{
    QPointer<ScrollBox> self(this);
    try {
        const qint16 tela = App::exists() ? App::current().bd.intTelaAtual : 0;
        LePropriedades(tela);
        LeConteudo(tela);
        timer1_->setEnabled(false);
        PosicionaScroll();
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
    if (ScrollBoxHost* h = host()) {
        h->setSQLConteudo(sql);
        sql = h->SQLConteudo();
    }
    auto rs = db->OpenDynaset(sql, {int(intTela), QStringLiteral("ScrollBox1"), Index()});
    if (rs->Eof()) {
        setDirection(0);
        return;
    }
    const double sup = val(rs->text(QStringLiteral("PosicaoSuperior")));
    const double esq = val(rs->text(QStringLiteral("PosicaoEsquerda")));
    AreaTop = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaTop")) + Top() - sup);
    AreaBottom = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaBottom")) + Top() - sup);
    AreaLeft = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaLeft")) + Left() - esq);
    AreaRight = toLong32(rs->doubleValue(QStringLiteral("ScrollAreaRight")) + Left() - esq);
    TopAtual = toLong32(sup);
    LeftAtual = toLong32(esq);
    verticalSliderRule();
    horizontalSliderRule();
    const qint16 direction = toInteger16(rs->doubleValue(QStringLiteral("Direcao")));
    rs->Close();
    setDirection(direction);
    ControlsStatus();
}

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

// ---------------------------------------------------------------------------------------------
// Capture and release

void ScrollBox::captureOne(QWidget* object)
{
    scrollwindows::SetParent(object, this);
    moveObject(object, numberOf(object, "Left") - Left() - 15, numberOf(object, "Top") - Top() - 15);
}

void ScrollBox::releaseOne(QWidget* object)
{
    scrollwindows::SetParent(object, screenWindow());
    moveObject(object, Left() + numberOf(object, "Left") + 15, Top() + numberOf(object, "Top") + 15);
}

void ScrollBox::CaptureControls()
{
    auto db = App::current().bd.dbLivro;
    if (!db)
        pel::raise(91, QStringLiteral("Object variable or With block variable not set"));
    auto imagens = db->OpenDynaset(QStringLiteral("SELECT * FROM ImagensQuestoes"));
    auto textos = db->OpenDynaset(QStringLiteral("SELECT * FROM TextoIlustQuestao"));
    ScrollBoxHost* h = host();
    for (int i = 1; i < members_.size(); ++i) {
        const Row row = members_[i];
        if (hasRowText(captured_, row.first, row.second))
            continue;
        SetObject(row.first);
        if (row.first == LinhaResposta)
            continue;
        const int index = int(val(row.second));
        QWidget* object = element(index);
        if (!object)
            continue; // the screen has no such object
        const QString name = nameOf(object);
        bool placed = false;
        // A question text or picture that does not move with the slider keeps its stored place.
        auto fixedPlace = [&](db::Recordset& rs, qint16 tela, const char* key) {
            rs.FindFirst(QStringLiteral("CodTela = ? AND %1 = ?").arg(QLatin1String(key)), {int(tela), index});
            if (!rs.NoMatch() && !rs.boolValue(QStringLiteral("IndicaSlider")) && h) {
                h->ResetPosObjScroll(current_, qint16(index));
                placed = true;
            }
        };
        if (name == u"TxtIlustrQuestao")
            fixedPlace(*textos, h ? h->NumeroTelaTxtIlutrQuestao() : 0, "CodObjeto");
        else if (name == u"ImagemQuestao")
            fixedPlace(*imagens, h ? h->NumeroTelaImagemQuestao() : 0, "CodImagem");
        if (!placed)
            moveObject(object, numberOf(object, "Left") - Left() - 15, numberOf(object, "Top") - Top() - 15);
        scrollwindows::SetParent(object, this);
        captured_.append(Row(name, QString::number(indexOf(object))));
        object->raise();
        if (name == u"OrdenacaoOrigem" || name == u"OrdenacaoDestino")
            object->repaint();
        object->lower();
        object->show();
    }
    OrdenaZ();
    imagens->Close();
    textos->Close();
}

void ScrollBox::ReCaptureControls()
{
    for (int i = 1; i < captured_.size(); ++i) {
        SetObject(captured_[i].first);
        QWidget* object = element(int(val(captured_[i].second)));
        if (!object)
            continue;
        scrollwindows::SetParent(object, this);
        object->lower();
        object->show();
    }
    OrdenaZ();
}

void ScrollBox::ReleaseControls()
{
    static const QSet<QString> staysHidden = {"EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao",
                                              "TextoExercicio", "TxtIlustrExercicio", "ImagemExercicio"};
    for (int i = 1; i < members_.size(); ++i) {
        const Row row = members_[i];
        if (!hasRowText(captured_, row.first, row.second))
            continue;
        SetObject(row.first);
        QWidget* object = element(int(val(row.second)));
        if (!object)
            continue;
        object->hide();
        releaseOne(object);
        if (!staysHidden.contains(row.first))
            object->show();
    }
    captured_ = placeholderList();
}

void ScrollBox::SpreadReleaseControls(qint16)
{
    for (int i = 1; i <= FormScrollNum; ++i)
        if (ScrollBox* c = canvas(i))
            c->ReleaseControls();
}

void ScrollBox::CaptureMe(const QString& Nome, qint16 Indice)
{
    captured_.append(Row(Nome, QString::number(Indice)));
    SetObject(Nome);
    QWidget* object = requireElement(Indice);
    captureOne(object);
    object->lower();
    OrdenaZ();
}

void ScrollBox::CatchMe(const QString& Nome, qint16 Indice)
{
    if (Nome != LinhaResposta)
        members_.append(Row(Nome, QString::number(Indice)));
}

void ScrollBox::PoeNoVetor(const QString& Nome, qint16 Indice)
{
    if (findRow(members_, Nome, Indice) == 0)
        members_.append(Row(Nome, QString::number(Indice)));
}

void ScrollBox::ReleaseMe(const QString& Nome, qint16 Indice)
{
    if (const int row = findRow(captured_, Nome, Indice))
        captured_.removeAt(row);
    SetObject(Nome);
    releaseOne(requireElement(Indice));
}

void ScrollBox::TiraMeDoVetor(const QString& Nome, qint16 Indice)
{
    if (const int row = findRow(members_, Nome, Indice))
        members_.removeAt(row);
}

void ScrollBox::TiraDoVetor(const QString& Nome, qint16 Indice)
{
    scratch_ = placeholderList();
    for (int i = 1; i < members_.size(); ++i)
        if (!(members_[i].first == Nome && val(members_[i].second) == Indice))
            scratch_.append(members_[i]);
    members_ = scratch_;
    scratch_ = placeholderList();
}

void ScrollBox::EsvaziaVetor()
{
    members_ = placeholderList();
}

bool ScrollBox::Capturado(const QString& Nome, qint16 Indice)
{
    return findRow(captured_, Nome, Indice) != 0;
}

bool ScrollBox::TaNaScroll(const QString& Nome, qint16 Indice)
{
    return findRow(members_, Nome, Indice) != 0;
}

qint16 ScrollBox::SpreadCapturado(const QString& Nome, qint16 Indice)
{
    ScrollBoxHost* h = host();
    const int count = h ? h->arrayCount(QStringLiteral("ScrollBox1")) : 0;
    for (int i = 1; i < count; ++i)
        if (ScrollBox* c = canvas(i); c && c->Capturado(Nome, Indice))
            return qint16(i);
    return 0;
}

qint16 ScrollBox::SpreadTaNaScroll(const QString& Nome, qint16 Indice)
{
    for (int i = 1; i <= FormScrollNum; ++i)
        if (ScrollBox* c = canvas(i); c && c->TaNaScroll(Nome, Indice))
            return qint16(i);
    return 0;
}

void ScrollBox::SpreadFormScrollNum()
{
    registry()->FormScrollNum++;
}

void ScrollBox::DecreaseFormScrollNum()
{
    FormScrollNum--;
}

void ScrollBox::OrdenaZ()
{
    static const QList<QSet<QString>> passes = {
        {"OrdenacaoDestino"}, {"Check"}, {"Check1"}, {"ConteudoResposta"}, {"Tracejado"}, {"MultiplaEscolha"},
        {"NumeroME"}, {"ImagemExercicio"}, {"ImagemBloco"}, {"ImagemQuestao"},
        {"EnunciadoQuestao", "TxtIlustrQuestao", "EnunciadoBloco", "TxtIlustrBloco", "TextoExercicio",
         "TxtIlustrExercicio", "TrueFalse", "OrdenacaoOrigem", "OrdenacaoDestino", "Opcao", "OrdenacaoSimples",
         "DragDropOrigem", "Pontuacao", "Pontuacao1", "Mensagem", "Linha", "ScrollBox1", "NumeroQuestao",
         "NumeroExercicio", "NumeroBloco", "NumeroDD", "NumeroOrdOrigem", "NumeroTrueFalse", "NumeroOrdSimples"},
    };
    ScrollBoxHost* h = host();
    if (!h)
        return;
    for (const QSet<QString>& kinds : passes)
        for (int i = int(captured_.size()) - 1; i >= 1; --i)
            if (kinds.contains(captured_[i].first))
                if (QWidget* object = h->arrayElement(captured_[i].first, int(val(captured_[i].second))))
                    object->lower();
}

bool ScrollBox::childOfACanvas(QWidget* object, int upTo) const
{
    const int self = scrollwindows::handleOf(object);
    const int parent = self ? scrollwindows::GetParent(self) : scrollwindows::handleOf(object->parentWidget());
    if (parent == 0)
        return false;
    for (int i = 1; i <= upTo; ++i)
        if (ScrollBox* c = canvas(i); c && c->hwnd() == parent)
            return true;
    return false;
}

void ScrollBox::GaranteCaptura(const QString& Nome, qint16 Indice)
{
    const bool byList = Nome.contains(u"Imagem") || Nome.contains(u"Check") || Nome.contains(u"Numero")
                        || Nome.contains(u"fxlblSom") || Nome.contains(u"fxLblLacuna") || Nome == LinhaResposta
                        || Nome == u"Sombra";
    if (!byList) {
        SetObject(Nome);
        if (!childOfACanvas(requireElement(Indice), FormScrollNum))
            return;
    }
    const int n = registry()->FormScrollNum;
    for (int i = 1; i <= n; ++i) {
        ScrollBox* c = canvas(i);
        if (!c || !c->Capturado(Nome, Indice))
            continue;
        SetObject(Nome);
        scrollwindows::SetParent(requireElement(Indice), c);
        c->OrdenaZ();
        return;
    }
}

void ScrollBox::AutoCapturaLibera(const QString& Nome, qint16 Indice)
{
    if (AuthorMode)
        return;
    for (int i = 1; i <= FormScrollNum; ++i) {
        ScrollBox* c = canvas(i);
        if (!c || !c->Capturado(Nome, Indice))
            continue;
        if (c->AreaTestPorDentro(Nome, Indice) == 0) {
            c->ReleaseMe(Nome, Indice);
            c->TiraMeDoVetor(Nome, Indice);
        }
        return;
    }
    for (int i = 1; i <= FormScrollNum; ++i) {
        ScrollBox* c = canvas(i);
        if (!c)
            continue;
        if (const qint16 k = c->AreaTestPorFora(Nome, Indice))
            if (ScrollBox* target = canvas(k)) {
                target->CatchMe(Nome, Indice);
                target->CaptureMe(Nome, Indice);
            }
    }
}

void ScrollBox::CatchObject(const QString& Nome, qint16 Indice, bool)
{
    SetObject(Nome);
    if (childOfACanvas(requireElement(Indice), FormScrollNum))
        return;
    ScrollBox* chosen = nullptr;
    for (int i = 1; i <= FormScrollNum; ++i) {
        ScrollBox* c = canvas(i);
        if (!c || c->Capturado(Nome, Indice))
            continue;
        if (c->AreaTest(Nome, Indice) != 0 && c->ZAxis > (chosen ? chosen->ZAxis : 0))
            chosen = c;
    }
    if (chosen)
        chosen->PoeNoVetor(Nome, Indice);
}

bool ScrollBox::inside(QWidget* object) const
{
    const double t = numberOf(object, "Top"), l = numberOf(object, "Left");
    const double w = numberOf(object, "Width"), hgt = numberOf(object, "Height");
    return t > Top() && t + hgt < Top() + Height() && l > Left() && l + w < Left() + Width();
}

qint16 ScrollBox::AreaTestPorFora(const QString& Nome, qint16 Indice)
{
    SetObject(Nome);
    return inside(requireElement(Indice)) ? qint16(Index()) : qint16(0);
}

qint16 ScrollBox::AreaTest(const QString& Nome, qint16 Indice)
{
    const qint16 result = AreaTestPorFora(Nome, Indice);
    TiraDoVetor(Nome, Indice);
    return result;
}

qint16 ScrollBox::AreaTestPorDentro(const QString& Nome, qint16 Indice)
{
    SetObject(Nome);
    QWidget* object = requireElement(Indice);
    // What the shown masks hide at the bottom and at the right.
    double b = 0, c = 0;
    if (direction_ == 1 || direction_ == 3)
        c = mascaraVertical_->Width();
    if (direction_ == 2 || direction_ == 3)
        b = mascaraHorizontal_->Height();
    const double t = numberOf(object, "Top"), l = numberOf(object, "Left");
    const double w = numberOf(object, "Width"), hgt = numberOf(object, "Height");
    if (t > Height() - b - hgt / 3 || l > Width() - c - w / 3 || t + hgt < hgt / 3 || l + w < w / 3)
        return 0;
    return qint16(Index());
}

void ScrollBox::AtualizaLabelSom(const QString&, qint16, const QString&, bool) {}

void ScrollBox::RefreshObjSom()
{
    doEvents();
}

// ---------------------------------------------------------------------------------------------
// The saved position

QString ScrollBox::GuardaPosicao()
{
    QString top;
    if (questionLevel(strObjScroll))
        if (ScrollBoxHost* h = host())
            if (QWidget* object = h->arrayElement(strObjScroll, intIndiceObj))
                top = numberText(numberOf(object, "Top"), QLocale(), true);
    const QLocale loc;
    strPropScroll = QStringList{numberText(SliderVerticalTop, loc, true),
                                numberText(sliderVertical_->Top(), loc, true),
                                numberText(sliderVerticalBorda_->Top(), loc, true), QString::number(AreaTop),
                                QString::number(AreaBottom), top}
                        .join(QLatin1Char('#'));
    return strPropScroll;
}

void ScrollBox::PosicionaScroll()
{
    if (strPropScroll.isEmpty())
        return;
    const QStringList f = strPropScroll.split(QLatin1Char('#'));
    if (f.size() < 6)
        pel::raise(9, QStringLiteral("Subscript out of range"));
    SliderVerticalTop = textToSingle(f[0]);
    sliderVertical_->setTop(textToSingle(f[1]));
    sliderVerticalBorda_->setTop(textToSingle(f[2]));
    AreaTop = toLong32(textToDouble(f[3]));
    AreaBottom = toLong32(textToDouble(f[4]));
    if (questionLevel(strObjScroll) && !f[5].isEmpty()) {
        SetObject(strObjScroll);
        setMember(requireElement(intIndiceObj), QStringLiteral("Top"), toLong32(textToDouble(f[5])));
    }
    ControlsStatus();
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void ScrollBox::moveMembers(const QString& nome, int indice, double step, bool vertical)
{
    const QString member = vertical ? QStringLiteral("Top") : QStringLiteral("Left");
    for (int i = 1; i < members_.size(); ++i) {
        const Row row = members_[i];
        const int index = int(val(row.second));
        if ((row.first == nome && index == indice) || row.first == LinhaResposta)
            continue;
        SetObject(row.first);
        QWidget* object = element(index);
        if (!object)
            continue; // the screen has no such object
        setMember(object, member, toLong32(getMember(object, member).toDouble() + step));
    }
}

void ScrollBox::ScrollUp(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    const double barTop = barraVertical_->Top();
    const double top = std::max(double(SliderVerticalTop) - Incremento / double(VeloRatioVertical), barTop);
    if (Botao == 1 && AreaTop < Top()) {
        offsetV_ = toLong32(offsetV_ - double(Incremento));
        moveMembers(Nome, Indice, Incremento, true);
        SliderVerticalTop = float(top);
        placeVerticalSlider(SliderVerticalTop);
        AreaTop = toLong32(AreaTop + double(Incremento));
        AreaBottom = toLong32(AreaBottom + double(Incremento));
        Refresh();
        return;
    }
    SliderVerticalTop = float(top);
    if (sliderVertical_->Top() != single(top)) {
        placeVerticalSlider(SliderVerticalTop);
        Refresh();
    }
}

void ScrollBox::ScrollDown(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    const double limit = barraVertical_->Top() + barraVertical_->Height() - sliderVertical_->Height();
    const double top = std::min(double(SliderVerticalTop) + Incremento / double(VeloRatioVertical), limit);
    if (Botao == 1 && AreaBottom > Top() + Height()) {
        offsetV_ = toLong32(offsetV_ + double(Incremento));
        moveMembers(Nome, Indice, -double(Incremento), true);
        SliderVerticalTop = float(top);
        placeVerticalSlider(SliderVerticalTop);
        AreaTop = toLong32(AreaTop - double(Incremento));
        AreaBottom = toLong32(AreaBottom - double(Incremento));
        Refresh();
        return;
    }
    SliderVerticalTop = float(top);
    if (sliderVertical_->Top() != single(top)) {
        placeVerticalSlider(SliderVerticalTop);
        Refresh();
    }
}

void ScrollBox::ScrollLeft(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    if (Botao != 1 || AreaLeft >= Left())
        return;
    offsetH_ = toLong32(offsetH_ - double(Incremento));
    moveMembers(Nome, Indice, Incremento, false);
    sliderHorizontalLeft_ = float(sliderHorizontalLeft_ - Incremento / double(VeloRatioHorizontal));
    placeHorizontalSlider(sliderHorizontalLeft_);
    AreaLeft = toLong32(AreaLeft + double(Incremento));
    AreaRight = toLong32(AreaRight + double(Incremento));
    Refresh();
}

void ScrollBox::ScrollRight(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16)
{
    if (Botao != 1 || AreaRight <= Left() + Width())
        return;
    offsetH_ = toLong32(offsetH_ + double(Incremento));
    moveMembers(Nome, Indice, -double(Incremento), false);
    sliderHorizontalLeft_ = float(sliderHorizontalLeft_ + Incremento / double(VeloRatioHorizontal));
    placeHorizontalSlider(sliderHorizontalLeft_);
    AreaLeft = toLong32(AreaLeft - double(Incremento));
    AreaRight = toLong32(AreaRight - double(Incremento));
    Refresh();
}

void ScrollBox::ReiniciaPosicoesObjetos()
{
    ScrollLeft(QStringLiteral("BarraHorizontal"), 0, 1, float(offsetH_), 0);
    ScrollUp(QStringLiteral("BarraVertical"), 0, 1, float(offsetV_), 0);
}

void ScrollBox::AtualizaSetas()
{
    for (ScrollBoxPart* p : {mascaraVertical_, barraVertical_, sombraPraCima_, sombraPraBaixo_, sliderVerticalBorda_,
                             sliderVertical_, praCima_, praBaixo_, mascaraHorizontal_, barraHorizontal_,
                             sombraPraEsquerda_, sombraPraDireita_, sliderHorizontalBorda_, praEsquerda_,
                             praDireita_})
        p->raise();
    doEvents();
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool ScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return ExtenderControl::eventFilter(watched, event);
    auto* p = static_cast<ScrollBoxPart*>(watched);
    if (!p->reacts() || AuthorMode)
        return true;
    auto* mouse = static_cast<QMouseEvent*>(event);
    try {
        if (p == sliderVertical_)
            verticalSliderMouse(mouse);
        else if (p == sliderHorizontal_)
            horizontalSliderMouse(mouse);
        else
            arrowMouse(p, mouse);
    } catch (const Error& e) {
        qWarning("ScrollBox: %d %s", e.number(), qPrintable(e.text()));
    }
    return true;
}

void ScrollBox::arrowMouse(ScrollBoxPart* arrow, QMouseEvent* event)
{
    ScrollBoxPart* arrows[4] = {praCima_, praBaixo_, praEsquerda_, praDireita_};
    ScrollBoxPart* shadows[4] = {sombraPraCima_, sombraPraBaixo_, sombraPraEsquerda_, sombraPraDireita_};
    const int which = int(std::find(arrows, arrows + 4, arrow) - arrows);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        if (event->button() == Qt::RightButton || arrowHeld_)
            return;
        arrowHeld_ = true;
        arrowPlace_[which] = QPointF(arrow->Left(), arrow->Top());
        arrow->place(shadows[which]->Left(), shadows[which]->Top(), arrow->Width(), arrow->Height());
        const qint16 button = mouseButtonOf(event->button());
        const qint16 shift = shiftStateOf(event->modifiers());
        QPointer<ScrollBox> self(this);
        // The repetition runs while the arrow is held, at a fixed pace so that fast machines
        // do not race through the content.
        while (self && arrowHeld_) {
            switch (which) {
            case 0: ScrollUp(QStringLiteral("BarraVertical"), 0, button, 30, shift); break;
            case 1: ScrollDown(QStringLiteral("BarraVertical"), 0, button, 30, shift); break;
            case 2: ScrollLeft(QStringLiteral("BarraHorizontal"), 0, button, 30, shift); break;
            default: ScrollRight(QStringLiteral("BarraHorizontal"), 0, button, 30, shift); break;
            }
            waitMs(15);
        }
        return;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (!arrowHeld_)
            return;
        arrowHeld_ = false;
        arrow->place(arrowPlace_[which].x(), arrowPlace_[which].y(), arrow->Width(), arrow->Height());
        ControlsStatus();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        AtualizaSetas();
    }
}

void ScrollBox::verticalSliderMouse(QMouseEvent* event)
{
    const double y = twipsOf(event).y();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton)
            vSliderHeld_ = true;
        vGrab_ = toInteger16(y);
        return;
    case QEvent::MouseMove: {
        if (!vSliderHeld_)
            return;
        double d = y - vGrab_;
        const qint16 button = mouseButtonOf(event->buttons());
        const double ratio = VeloRatioVertical;
        if (d >= 0) {
            if (Top() + Height() + ratio * d >= AreaBottom)
                d = (AreaBottom - (Top() + Height())) / ratio;
            ScrollDown(QStringLiteral("BarraVertical"), 0, button, float(std::abs(d)), 0);
        } else {
            if (Top() + ratio * d <= AreaTop)
                d = (AreaTop - Top()) / ratio;
            ScrollUp(QStringLiteral("BarraVertical"), 0, button, float(std::abs(d)), 0);
        }
        return;
    }
    case QEvent::MouseButtonRelease:
        vSliderHeld_ = false;
        ControlsStatus();
        doEvents();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        AtualizaSetas();
        return;
    default: return;
    }
}

void ScrollBox::horizontalSliderMouse(QMouseEvent* event)
{
    const double x = twipsOf(event).x();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton)
            hSliderHeld_ = true;
        hGrab_ = toInteger16(x);
        rightEdge_ = toInteger16(Left() + Width());
        return;
    case QEvent::MouseMove: {
        if (!hSliderHeld_)
            return;
        double d = x - hGrab_;
        const qint16 button = mouseButtonOf(event->buttons());
        const double ratio = VeloRatioHorizontal;
        if (d >= 0) {
            if (rightEdge_ + ratio * d >= AreaRight)
                d = (AreaRight - rightEdge_) / ratio;
            ScrollRight(QStringLiteral("BarraHorizontal"), 0, button, float(std::abs(d)), 0);
        } else {
            if (Left() + ratio * d <= AreaLeft)
                d = (AreaLeft - Left()) / ratio;
            ScrollLeft(QStringLiteral("BarraHorizontal"), 0, button, float(std::abs(d)), 0);
        }
        doEvents();
        return;
    }
    case QEvent::MouseButtonRelease:
        hSliderHeld_ = false;
        ControlsStatus();
        if (ScrollBoxHost* h = host())
            h->RefreshObjetosScroll();
        AtualizaSetas();
        return;
    default: return;
    }
}

void ScrollBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = twipsOf(event);
    emit MouseDown(Index(), mouseButtonOf(event->button()), shiftStateOf(event->modifiers()), float(at.x()),
                   float(at.y()));
    if (!AuthorMode)
        restack();
}

void ScrollBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        emit Click(Index());
}

void ScrollBox::mouseMoveEvent(QMouseEvent*)
{
    if (!AuthorMode)
        clearHover();
}

void ScrollBox::restack()
{
    ScrollBox* reg = registry();
    const int n = reg->FormScrollNum;
    const qint16 old = ZAxis;
    ZAxis = qint16(n + 1);
    for (int i = 1; i <= n; ++i)
        if (ScrollBox* c = canvas(i); c && c->ZAxis > old)
            c->ZAxis--;
    ScrollBoxHost* h = host();
    QWidget* fundo = h ? h->fxImgFundo() : nullptr;
    int sent = 0;
    for (int r = n; sent < n; --r) {
        ScrollBox* found = nullptr;
        for (int i = 1; i <= n && !found; ++i)
            if (ScrollBox* c = canvas(i); c && c->ZAxis == r)
                found = c;
        if (!found)
            break;
        found->lower();
        if (fundo)
            fundo->lower();
        ++sent;
    }
}

void ScrollBox::clearHover()
{
    ScrollBoxHost* h = host();
    if (!h)
        return;
    const QString destino = QStringLiteral("OrdenacaoDestino"), escolha = QStringLiteral("MultiplaEscolha");
    const QString back = QStringLiteral("BackColor"), reset = QStringLiteral("ResetColor");
    for (int i = 1; i < h->arrayCount(destino); ++i) {
        try {
            if (QWidget* o = h->arrayElement(destino, i))
                if (getMember(o, back).toUInt() != 0x00008000u)
                    callMember(o, reset);
        } catch (const Error&) {
        }
    }
    for (int i = 1; i < h->arrayCount(escolha); ++i) {
        try {
            if (QWidget* o = h->arrayElement(escolha, i))
                if (!getMember(o, QStringLiteral("Corrigido")).toBool() && getMember(o, back).toUInt() != Blue)
                    callMember(o, reset);
        } catch (const Error&) {
        }
    }
}

void ScrollBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), toQColor(backColor_, palette()));
}

} // namespace pel
