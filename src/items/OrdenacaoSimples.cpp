/*
 * Takes the student's place number for one ordering item and shows how it was corrected. Keys pass
 * filterKey, and a change of the box then reaches numberChanged, which turns the text into answer_
 * and reports it with Change. Correction enters through setResultadoCorrecao or a direct check
 * call; the four checks share lockRightNumber, which overwrites and locks the box, so the right
 * number must be set beforehand. Clear reopens the item. The items of one screen find each other
 * through the host's array, which is how the focus gets past locked boxes.
 */
#include "items/OrdenacaoSimples.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace pel {

namespace {

const QString ArrayName = QStringLiteral("OrdenacaoSimples");

} // namespace

OrdenacaoSimples::OrdenacaoSimples(QWidget* parent) : EntryItem(parent)
{
    somSegueArquivo_ = true;
    // The text rectangle starts without a size because relayout measures the caption and fills it
    // in.
    l1_ = {1260, 120, 0, 0};
    p1_ = {1260, 120, 705, 270};
    t1_ = {720, 120, 345, 285};
    c1_ = {825, 195, 150, 150};
    l3_ = {2055, 15, 495, 360};
    l4_ = {255, 120, 285, 285};
    s1_ = {660, 60, 480, 405};
    text1_->setFont(itemFont(12, true));
    text1_->setMaxLength(2);
    connect(text1_, &QLineEdit::textChanged, this, &OrdenacaoSimples::numberChanged);

    Move(0, 0, 2970, 525);
    setLocked(false);
    applyColors();
    setTexto(QStringLiteral("Ordenacao Simples"));
}

void OrdenacaoSimples::readProperties(const OrdenacaoSimples& from)
{
    ItemControl::readProperties(from);
    setTexto(from.Texto());
}

void OrdenacaoSimples::setDefault(const QString& value)
{
    // An empty value unlocks and empties the box; any other value is written and stays locked.
    setLocked(!value.isEmpty());
    WriteOption(value);
}

void OrdenacaoSimples::WriteOption(const QString& Temp)
{
    // The two-character limit is the student's; a number written by the program may be longer.
    if (Temp.size() > text1_->maxLength())
        text1_->setMaxLength(int(Temp.size()));
    text1_->setText(Temp);
}

void OrdenacaoSimples::setAudioHabilitado(bool on)
{
    const QString icon = enableAudioIfFound(on);
    setPointer(text1_, icon);
    setPointer(this, icon);
}

void OrdenacaoSimples::setModoOperacao(int mode)
{
    // Modes 0, 1 and 3 lock the box and 2 opens it for typing. Any other mode is stored but
    // changes nothing on screen.
    modoOperacao_ = mode;
    switch (mode) {
    case 0:
    case 1:
        clearSelection();
        setLocked(true);
        browse(mode);
        parkFocus();
        break;
    case 2:
        openForTyping();
        setPointer(label1_, QString());
        break;
    case 3:
        clearSelection();
        setLocked(true);
        showOnly(false);
        break;
    default:
        return;
    }
    // Runs after the branches because it hands the label's pointer, which they may have changed,
    // on to the whole item.
    setPointer(this, pointerIcon(label1_));
}

void OrdenacaoSimples::setResultadoCorrecao(int result)
{
    // Other results are ignored, leaving the previous result and marks in place.
    if (result != 0 && result != 2)
        return;
    resultadoCorrecao_ = result;
    if (result == 0)
        CheckRight();
    else
        CheckWrong();
    setCorrigido(true);
}

void OrdenacaoSimples::lockRightNumber(OleColor color)
{
    textLook();
    boxFore_ = color;
    applyColors();
    // Outside author mode this write runs numberChanged when it alters the text, so answer_ then
    // holds the right number. Whoever needs the student's answer must read it earlier.
    WriteOption(QString::number(rightAnsw_));
    setLocked(true);
}

void OrdenacaoSimples::CheckRight()
{
    lockRightNumber(itemcolor::Green);
    label4_->hide();
    const int s = font_->wholeSize();
    // The mark is lifted by font size: with the box top at 90, a 12-point font gives 90 - 105 =
    // -15, while an 18-point font leaves it at 90.
    showMark(QStringLiteral("A"), {225, s <= 11 ? t1_.top() - 125 : s <= 16 ? t1_.top() - 105 : t1_.top()});
    setCorrigido(true);
}

void OrdenacaoSimples::CheckWrong()
{
    // Taken first, since lockRightNumber replaces the box's text with the right number.
    const QString student = text1_->text();
    lockRightNumber(itemcolor::Red);
    label4Fore_ = itemcolor::Black;
    applyColors();
    label4_->setText(student);
    label4_->show();
    label4_->raise();
    const int s = font_->wholeSize();
    showMark(QStringLiteral("C"), {225, s <= 16 ? s1_.top() - 45 : s1_.top()});
    setCorrigido(true);
}

void OrdenacaoSimples::CheckExample()
{
    lockRightNumber(itemcolor::Black);
    label4_->hide();
    label3_->setCaption(QString());
    label3_->show();
    setCorrigido(true);
}

void OrdenacaoSimples::CheckNull()
{
    lockRightNumber(itemcolor::Blue);
    label4_->hide();
    label3_->hide();
    setCorrigido(true);
}

void OrdenacaoSimples::Clear()
{
    const ItemHost* h = host();
    label1Fore_ = h ? h->screenForeColor() : itemcolor::Black;
    label1Back_ = itemcolor::White;
    clearMark();
    setPointer(label1_, QString());
    setCorrigido(false);
    // Emptying a filled box also sets answer_ to 0 and emits Change through numberChanged.
    text1_->clear();
    // Needed here too: numberChanged does not lower the limit in author mode, nor run at all when
    // the box was already empty.
    text1_->setMaxLength(2);
    setLocked(false);
    boxFore_ = itemcolor::Blue;
    applyColors();
    setRefazResposta(false);
    setAudioHabilitado(false);
}

void OrdenacaoSimples::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    // An item with a right number keeps its text colours; only its surface goes back.
    if (rightAnsw_ == 0)
        textLook();
    setSurfaceColor(normalBack_);
}

void OrdenacaoSimples::InvertColor()
{
    if (!exerciseScreenActive())
        return;
    setLook(host()->screenForeColor(), itemcolor::Green, itemcolor::Green);
}

void OrdenacaoSimples::InvertLabelColor()
{
    setLook(normalBack_, itemcolor::Green, normalBack_);
}

void OrdenacaoSimples::SetFocos()
{
    if (text1_->isEnabled() && text1_->isVisible())
        text1_->setFocus();
}

int OrdenacaoSimples::typedCode(const QKeyEvent* key) const
{
    const int ascii = keyAsciiOf(key);
    // Used only when keyAsciiOf finds no character. Ctrl+C becomes 2 + 1 = 3, which filterKey then
    // treats like any other code that is not a digit.
    if (ascii < 0 && (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return key->key() - Qt::Key_A + 1;
    return ascii;
}

bool OrdenacaoSimples::filterKey(int ascii)
{
    if (ascii >= '0' && ascii <= '9') {
        // The box holds two digits at most; a third is refused.
        return text1_->text().size() - text1_->selectedText().size() >= 2;
    }
    // Enter is swallowed but keeps the number; the other codes below wipe it, so a letter after
    // "12" leaves the box empty.
    if (ascii == 13)
        return true;
    text1_->clear();
    return true;
}

void OrdenacaoSimples::numberChanged()
{
    if (authorMode_)
        return;
    const QString text = text1_->text();
    if (text.startsWith(QLatin1Char('0'))) {
        // A leading zero is refused; the emptied box reports its own change.
        text1_->clear();
    }
    // Lowering the limit under a longer program-written number would cut it, so "105" keeps its
    // limit of 3.
    if (text1_->text().size() <= 2)
        text1_->setMaxLength(2);
    try {
        // Zero stands for no answer, which fits the refusal of leading zeros above.
        answer_ = text1_->text().isEmpty() ? 0 : toInteger16(val(text1_->text()));
    } catch (const Error&) {
        // A number written by the program beyond the 16-bit range counts as no answer.
        answer_ = 0;
    }
    emit Change(Index());
    if (ItemHost* h = host())
        h->clickPendingToolbarButton();
}

OrdenacaoSimples* OrdenacaoSimples::sibling(int index) const
{
    const ItemHost* h = host();
    return h ? qobject_cast<OrdenacaoSimples*>(h->colecoes().arrayElement(ArrayName, index)) : nullptr;
}

void OrdenacaoSimples::boxFocused()
{
    const ItemHost* h = host();
    if (!h)
        return;
    const int n = h->colecoes().arrayUBound(ArrayName);
    if (n < 1)
        return;
    bool allLocked = true;
    // Numbers without a loaded item do not count as unlocked.
    for (int k = 1; k <= n && allLocked; ++k)
        if (OrdenacaoSimples* item = sibling(k))
            allLocked = item->Locked();
    if (allLocked) {
        // relayout enables this button while the item is locked; a disabled widget could not take
        // the focus.
        command1_->setFocus();
        return;
    }
    // Each box handed the focus runs this same search from its own place, so the focus comes to
    // rest on the first unlocked box after this one, wrapping to the first item; numbers not
    // loaded are passed over.
    QPointer<OrdenacaoSimples> self(this);
    auto loaded = [&](int from) { return qobject_cast<OrdenacaoSimples*>(firstLoaded(h->colecoes(), ArrayName, from)); };
    QPointer<OrdenacaoSimples> item = sibling(Index());
    for (;;) {
        // Moving the focus runs other handlers, so the guarded pointers are tested before each
        // use. With 1 and 2 locked and 3 open, focus on 1 goes to 2, whose own search moves it to
        // 3; this loop then also reaches 3 and stops.
        if (!self || !item || !item->Locked())
            break;
        QPointer<OrdenacaoSimples> next = loaded(item->Index() + 1);
        if (!next) {
            if (!corrigido_)
                if (OrdenacaoSimples* first = loaded(1))
                    first->text1_->setFocus();
            break;
        }
        next->text1_->setFocus();
        item = next;
    }
}

void OrdenacaoSimples::clickActions()
{
    if (authorMode_)
        return;
    if (ItemHost* h = host()) {
        // A false result ends the click here, without navigation or a Click signal.
        if (!clickSound(*h, corrigido_))
            return;
        h->setNavegacaoAtiva(true);
    }
    emit Click(Index());
}

void OrdenacaoSimples::mouseOn(QWidget* element, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The student's number reacts to a double click only while the wrong mark "C" is showing.
        if (element == text1_ || element == label1_ || element == label3_
            || (element == label4_ && label3_->caption() == u"C"))
            emit DblClick(Index());
        return;
    }
    if (element == label4_) {
        if (event->type() == QEvent::MouseButtonPress)
            raiseMouse(element, event);
        return;
    }
    if (element != this && element != label1_ && element != picture1_)
        return;
    raiseMouse(element, event);
    if (isLeftClick(element, event))
        clickActions();
}

void OrdenacaoSimples::relayout()
{
    // A call arriving while the layout is running returns at once, so placing the elements cannot
    // start it again.
    if (laying_)
        return;
    laying_ = true;
    command1_->setEnabled(Locked());

    label1_->setFont(font_->font());
    l1_.setSize(labelSizeTwips(label1_));

    QSize extent;
    if (!image_.isEmpty()) {
        extent = stackUnderPicture(660, 120);
    } else {
        l1_.moveTop(120);
        // The text has the same space above and below: a label 285 high needs 285 + 2 * 120 = 525.
        // A taller control uses the bottom of the frame instead.
        const int textHeight = l1_.height() + 2 * l1_.top();
        extent = {l1_.left() + l1_.width() + 30, Height() > textHeight ? s1_.top() + s1_.height() : textHeight};
    }

    // The number box, the student's number and the frame follow the item's font, the frame 180
    // wider and 60 higher than the box.
    const QSize box = fontToBox();
    if (t1_.width() != box.width()) {
        // The frame's corner stays put and the box moves inside it: a frame at 660, 60 puts the
        // box at 750, 90. The 180 by 60 added to the frame then leaves equal margins on opposite
        // sides.
        t1_ = QRect(s1_.topLeft() + QPoint(90, 30), box);
        l4_.moveTop(t1_.top());
        s1_.setSize(t1_.size() + QSize(180, 60));
        c1_.moveTo(t1_.topLeft());
    }

    placeElements(extent.width(), extent.height());
    laying_ = false;
}

} // namespace pel
