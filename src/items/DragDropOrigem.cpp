#include "items/DragDropOrigem.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "items/ItemFont.h"

#include <QLabel>
#include <QMouseEvent>

namespace pel {

DragDropHost* findDragDropHost(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<DragDropHost*>(const_cast<QWidget*>(w)))
            return host;
    return nullptr;
}

DragDropOrigem::DragDropOrigem(QWidget* parent) : ItemControl(parent), label1_(new QLabel(this))
{
    font_ = new ItemFont(itemFont(12, true), this);
    takeTextLabel(label1_, [this] { relayout(); });
    setMouseTracking(true);

    Move(0, 0, 3735, 3075);
    wordLook(wordFore_, wordBack_);
    showControlPointer(true);
    setTexto(QStringLiteral("DragDropOrigem"));
}

void DragDropOrigem::readProperties(const DragDropOrigem& from)
{
    ItemControl::readProperties(from);
    setTexto(from.Texto());
}

QString DragDropOrigem::Texto() const
{
    return label1_->text();
}

void DragDropOrigem::setTexto(const QString& text)
{
    label1_->setText(text);
    relayout();
}

void DragDropOrigem::RiscaObjeto(bool pblnRisca)
{
    // The word's font is the control's Font object, so the strike shows there too.
    font_->setStrikethrough(pblnRisca);
}

bool DragDropOrigem::struckThrough() const
{
    return label1_->font().strikeOut();
}

void DragDropOrigem::Refresh()
{
    relayout();
    ItemControl::Refresh();
}

void DragDropOrigem::relayout()
{
    // The word keeps its place; the control fits round it.
    l1_.setSize(labelSizeTwips(label1_));
    placeTwips(label1_, l1_);
    Move(Left(), Top(), l1_.left() + l1_.width() + 30, l1_.top() + l1_.height() + 30);
}

void DragDropOrigem::wordLook(OleColor fore, OleColor back)
{
    wordFore_ = fore;
    wordBack_ = back;
    setWidgetColors(label1_, fore, back, true);
}

void DragDropOrigem::setForeColor(quint32 color)
{
    foreColor_ = color;
    wordLook(color, wordBack_);
}

void DragDropOrigem::setBackColor(quint32 color)
{
    setSurfaceColor(color);
    backColor_ = color;
    wordLook(wordFore_, color);
}

void DragDropOrigem::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    wordLook(foreColor_, backColor_);
    setSurfaceColor(backColor_);
}

void DragDropOrigem::InvertLabelColor()
{
    wordLook(itemcolor::White, itemcolor::Blue);
    setSurfaceColor(itemcolor::White);
}

void DragDropOrigem::InvertColor()
{
    wordLook(itemcolor::White, itemcolor::LightGreen);
    setSurfaceColor(itemcolor::LightGreen);
}

void DragDropOrigem::setResultadoCorrecao(int result)
{
    // A word shows no mark; the value is only kept, in 16 bits.
    resultadoCorrecao_ = toInteger16(result);
}

void DragDropOrigem::showPointer(QWidget* element, bool custom, const QString& icon)
{
    const QString shown = custom ? icon : QString();
    // The own pointer is recorded under its own name, so that it can be told from the arrow,
    // and drawn from Qt's hand, as no file holds it.
    setPointer(element, shown);
    if (shown == OwnPointer)
        element->setCursor(Qt::OpenHandCursor);
}

void DragDropOrigem::showWordPointer()
{
    showPointer(label1_, wordCustom_, wordIcon_);
}

void DragDropOrigem::showControlPointer(bool custom)
{
    showPointer(this, custom, controlIcon_);
}

void DragDropOrigem::setModoOperacao(int mode)
{
    modoOperacao_ = toInteger16(mode);
    wordCustom_ = true;
    // No icon on the word and the control: the arrow over both.
    auto noIcons = [this] {
        wordCustom_ = false;
        wordIcon_.clear();
        controlIcon_.clear();
    };
    auto icons = [this](const QString& icon) {
        wordIcon_ = icon;
        controlIcon_ = icon;
    };
    switch (mode) {
    case 0:
        setEnabled(true);
        if (audioHabilitado_)
            icons(itemicon::Sound);
        else
            noIcons();
        break;
    case 1:
        setEnabled(true);
        if (!corrigido_)
            icons(itemicon::Click);
        else if (resultadoCorrecao_ == 2)
            icons(itemicon::Erase);
        else
            noIcons();
        break;
    case 3:
        setEnabled(false);
        setForeColor(itemcolor::Blue);
        setCorrigido(false);
        noIcons();
        break;
    default:
        break;
    }
    showWordPointer();
    showControlPointer(wordCustom_);
}

QString DragDropOrigem::correctionMode() const
{
    if (DragDropHost* h = findDragDropHost(this))
        return h->estado().strModoCorrecaoAtual;
    return ModoCorrecao();
}

bool DragDropOrigem::resetOtherWords()
{
    const ItemHost* h = host();
    if (!h)
        return true;
    const int last = h->colecoes().arrayUBound(Name());
    for (int i = 1; i <= last; ++i) {
        auto* word = qobject_cast<ItemControl*>(h->colecoes().arrayElement(Name(), i));
        // An index the array does not hold is passed over.
        if (!word)
            continue;
        if (word->Corrigido())
            return false;
        if (word != this)
            word->ResetColor();
    }
    return true;
}

void DragDropOrigem::mouseOn(QWidget* element, QMouseEvent* event)
{
    pointerAt_ = event->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        doubleClicked_ = false;
        press(element, event);
        break;
    case QEvent::MouseMove:
        move(element, event);
        break;
    case QEvent::MouseButtonRelease:
        release(element, event);
        // The release that ends a double click makes no second click.
        if (event->button() == Qt::LeftButton && !doubleClicked_
            && element->rect().contains(event->position().toPoint()))
            click();
        doubleClicked_ = false;
        break;
    case QEvent::MouseButtonDblClick:
        // In place of the second press.
        doubleClicked_ = true;
        emit DblClick(Index());
        break;
    default:
        break;
    }
}

void DragDropOrigem::press(QWidget* element, QMouseEvent* event)
{
    const short button = mouseButtonOf(event->button());
    rightPress_ = button == 2;
    if (corrigido_ || button == 2 || button == 4)
        return;
    raiseMouse(element, event);
    const QString mode = correctionMode();
    if (mode == u"DD") {
        const DragDropHost* h = findDragDropHost(this);
        if (h && !h->TodasOpVisiveis())
            return;
    }
    if (button != 1 || authorMode_)
        return;
    showControlPointer(true);
    dragging_ = true;
    if (!resetOtherWords())
        return;
    if (mode != u"BP" && wordBack_ == backColor_)
        InvertLabelColor();
}

void DragDropOrigem::move(QWidget* element, QMouseEvent* event)
{
    raiseMouse(element, event);
    showControlPointer(!corrigido_);
    if (!exerciseScreenActive() || authorMode_)
        return;

    // Both banks that fill gaps let their words be dragged there: a held word of "DD" or "BP"
    // follows the pointer; otherwise the pointer over a word shows it under the pointer.
    const QString mode = correctionMode();
    const bool follows = dragging_ && (mode == u"DD" || mode == u"BP");
    if (!follows && mode != u"DD") {
        // Hover: the word under the pointer alone shows its text in blue.
        if (const ItemHost* h = host()) {
            const int last = h->colecoes().arrayUBound(Name());
            for (int i = 1; i <= last; ++i) {
                auto* word = qobject_cast<ItemControl*>(h->colecoes().arrayElement(Name(), i));
                if (word && word != this && word->Visible() && !word->Corrigido()
                    && word->BackColor() != itemcolor::Blue)
                    word->ResetColor();
            }
        }
        if (wordFore_ != itemcolor::White && !corrigido_)
            wordLook(itemcolor::Blue, wordBack_);
        return;
    }
    if (!follows)
        return;

    ItemHost* h = host();
    auto* self = h ? qobject_cast<ItemControl*>(h->colecoes().arrayElement(Name(), Index())) : nullptr;
    (self ? self : this)->ZOrder(0);

    // Centred under the pointer, which is given within the control.
    const QPointF at = element->mapTo(this, event->position()) * TwipsPerPixel;
    const int newLeft = int(std::lround(Left() + at.x() - Width() / 2));
    const int newTop = int(std::lround(Top() + at.y() - Height() / 2));
    DragDropHost* dd = findDragDropHost(this);
    const bool onCanvas = dd && dd->SpreadCapturado(Name(), Index()) != 0;
    if (!onCanvas && newLeft <= 0)
        Move(0, newTop);
    else if (!onCanvas && newTop <= 0)
        Move(newLeft, 0);
    else
        Move(newLeft, newTop);
    if (dd)
        dd->Refresh();
}

void DragDropOrigem::release(QWidget* element, QMouseEvent* event)
{
    const short button = mouseButtonOf(event->button());
    if (button == 2 || button == 4 || authorMode_)
        return;
    if (corrigido_) {
        // A locked word's left release still reaches the player, which keeps a word clicked while
        // the bank is locked for a judging until the judging ends; it ends no drag, redraws nothing.
        if (button == 1)
            raiseMouse(element, event);
        return;
    }
    if (button == 1)
        dragging_ = false;
    raiseMouse(element, event);
    showControlPointer(true);
    // The handler may have taken the word away; the words are reached through the host.
    const ItemHost* h = host();
    const DragDropHost* dd = findDragDropHost(this);
    if (!h || !dd)
        return;
    const QString name = Name();
    const int count = dd->intQtdDragDropOrigem();
    for (int i = 1; i <= count; ++i) {
        auto* word = qobject_cast<ItemControl*>(h->colecoes().arrayElement(name, i));
        if (!word)
            break;
        try {
            word->Refresh();
        } catch (const Error&) {
            break;
        }
    }
}

void DragDropOrigem::click()
{
    if (rightPress_ || corrigido_)
        return;
    if (!resetOtherWords())
        return;
    emit Click(Index());
}

} // namespace pel
