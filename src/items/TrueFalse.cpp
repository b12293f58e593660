/*
 * Runs a one-letter answer box beside a statement: it filters the keys, shows the result of a
 * correction and lays out the parts. The Check methods set colours, letter, lock and mark and call
 * setCorrigido(true), which Clear() takes back. While that flag is set, lockCorrected(), called
 * from relayout() and paintEvent(), locks the box again if something has unlocked it. The answer
 * lives in text1_, so a change of its text, by key or by code, emits Change.
 */
#include "items/TrueFalse.h"

#include "base/Numbers.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace pel {

TrueFalse::TrueFalse(QWidget* parent) : EntryItem(parent)
{
    l1_ = {1260, 90, 765, 285};
    p1_ = {1260, 90, 705, 270};
    t1_ = {720, 90, 345, 285};
    c1_ = {720, 375, 150, 150};
    l3_ = {2085, 0, 495, 360};
    l4_ = {255, 60, 285, 285};
    s1_ = {660, 30, 480, 405};
    text1_->setFont(itemFont(9.75, true));
    text1_->setMaxLength(1);
    connect(text1_, &QLineEdit::textChanged, this, [this] { emit Change(Index()); });
    label3_->setCaption(QStringLiteral("A"));
    label4_->raise();

    Move(0, 0, 2970, 435);
    applyColors();
    setTexto(QStringLiteral("True and False"));
}

void TrueFalse::setDefault(const QString& answer)
{
    // An empty answer unlocks the box, and so does one given while the box is still green. If
    // corrigido_ is set, the next layout or paint locks it again and turns the green black.
    setLocked(!answer.isEmpty() && boxFore_ != itemcolor::Green);
    text1_->setText(answer);
}

void TrueFalse::setFundoCaixa(const QVariant& color)
{
    boxBack_ = color.typeId() == QMetaType::QString ? OleColor(toLong32(val(color.toString())))
                                                       : OleColor(color.toLongLong());
    applyColors();
}

void TrueFalse::WriteOption(const QString& Temp)
{
    text1_->setText(Temp);
}

void TrueFalse::EraseAnswer()
{
    text1_->clear();
    label3_->hide();
    label4_->hide();
}

void TrueFalse::setModoOperacao(int mode)
{
    modoOperacao_ = qint16(mode);
    switch (mode) {
    case 0:
    case 1:
        browse(mode);
        parkFocus();
        break;
    case 2:
        openForTyping();
        break;
    case 3:
        setLocked(true);
        clearSelection();
        showOnly(true);
        break;
    default:
        break;
    }
}

void TrueFalse::setCorrigido(bool corrected)
{
    corrigido_ = corrected;
    setTabStop(!corrected);
    text1_->setFocusPolicy(corrected ? Qt::ClickFocus : Qt::StrongFocus);
}

QString TrueFalse::rightLetter() const
{
    if (options_.isEmpty())
        return {};
    // With Options "VF" this is "V" when rightAnsw_ is set and "F" when it is not.
    return rightAnsw_ ? options_.left(1) : options_.right(1);
}

int TrueFalse::markTop() const
{
    const int size = font_->wholeSize();
    // With the box at 90, size 12 gives 90 - 110 = -20 and size 18 gives 90.
    const int above = size <= 10 ? 90 : size <= 12 ? 110 : size <= 16 ? 90 : 0;
    return t1_.top() - above;
}

void TrueFalse::CheckRight()
{
    label1Back_ = boxBack_;
    boxFore_ = itemcolor::Green;
    text1_->setText(text1_->text().toUpper());
    // The lock has to come before relayout(): with corrigido_ set and the box unlocked,
    // lockCorrected() would turn the new green to black.
    setLocked(true);
    applyColors();
    showMark(QStringLiteral("A"), {175, markTop()});
    label4_->hide();
    setCorrigido(true);
    relayout();
}

void TrueFalse::CheckWrong()
{
    label1Back_ = boxBack_;
    // Taken before the box is overwritten below; label4_ goes on showing it beside the correction.
    const QString student = text1_->text();
    label4_->setText(student);
    boxFore_ = itemcolor::Red;
    const QString last = options_.right(1);
    // The correction is the letter the student did not give, without asking rightAnsw_: with "VF",
    // "F" becomes "V", and any other text, even an empty one, becomes "F".
    text1_->setText(student == last ? options_.left(1) : last);
    setLocked(true);
    applyColors();
    showMark(QStringLiteral("C"), {225, markTop()});
    label4_->show();
    label4_->raise();
    setCorrigido(true);
    relayout();
}

void TrueFalse::CheckNull()
{
    label1Back_ = boxBack_;
    boxFore_ = itemcolor::Green;
    // An answer already in the box is kept; only an empty box gets the right letter.
    if (text1_->text().isEmpty())
        text1_->setText(rightLetter());
    setLocked(true);
    applyColors();
    label3_->hide();
    label4_->hide();
    setCorrigido(true);
    relayout();
}

void TrueFalse::CheckExample()
{
    label1Fore_ = itemcolor::Black;
    label1Back_ = itemcolor::White;
    boxFore_ = itemcolor::Black;
    text1_->setText(rightLetter());
    setLocked(true);
    applyColors();
    showMark(QString(), {l3_.left(), markTop()});
    label4_->hide();
    setCorrigido(true);
}

void TrueFalse::Clear()
{
    textLook();
    clearMark();
    setPointer(label1_, QString());
    setPointer(this, QString());
    setRefazResposta(false);
    // With the flag still set, lockCorrected() would lock the emptied box again at the next paint.
    setCorrigido(false);
    text1_->clear();
    setLocked(false);
    applyColors();
}

void TrueFalse::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    if (!rightAnsw_) {
        label1Fore_ = itemcolor::Black;
        label1Back_ = itemcolor::White;
        applyColors();
    }
    setSurfaceColor(itemcolor::White);
}

void TrueFalse::InvertColor()
{
    setLook(itemcolor::White, itemcolor::Green, itemcolor::Green);
}

void TrueFalse::InvertLabelColor()
{
    setLook(itemcolor::White, itemcolor::Green, itemcolor::White);
}

void TrueFalse::SetFocos()
{
    if (text1_->isEnabled())
        text1_->setFocus();
}

bool TrueFalse::filterKey(int ascii)
{
    const int first = options_.isEmpty() ? -1 : options_.front().unicode();
    const int last = options_.isEmpty() ? -1 : options_.back().unicode();
    // Adding 32 to an ASCII capital gives its small letter, so with "VF" the code 118 ("v")
    // matches 86 + 32 and "V" is inserted. A carriage return is answered with false; any other
    // code empties the box.
    if (first >= 0 && (ascii == first || ascii == first + 32 || ascii == last || ascii == last + 32)) {
        const bool shifted = ascii == first + 32 || ascii == last + 32;
        text1_->insert(QString(QChar(shifted ? ascii - 32 : ascii)));
        return true;
    }
    if (ascii == 13)
        return false;
    text1_->clear();
    return true;
}

void TrueFalse::boxFocused()
{
    const ItemHost* h = host();
    if (Locked() && h && h->colecoes().arrayCount(QStringLiteral("TrueFalse")) > 1)
        command1_->setFocus();
}

void TrueFalse::clickActions()
{
    // Without a host the click is emitted with no sound; with one, a false from clickSound() holds
    // it back.
    if (ItemHost* h = host(); h && !clickSound(*h, modoOperacao_ == 0))
        return;
    emit Click(Index());
}

void TrueFalse::mouseOn(QWidget* element, QMouseEvent* event)
{
    const bool pointerSource = element == this || element == label1_ || element == picture1_;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (element != picture1_)
            emit DblClick(Index());
        return;
    }
    if (!pointerSource)
        return;
    raiseMouse(element, event);
    if (isLeftClick(element, event))
        clickActions();
}

void TrueFalse::lockCorrected()
{
    if (corrigido_ && !Locked()) {
        if (boxFore_ == itemcolor::Green) {
            boxFore_ = itemcolor::Black;
            applyColors();
        }
        setLocked(true);
    }
    // boxFocused() hands the focus of a locked box to command1_, and a disabled widget cannot take
    // it.
    command1_->setEnabled(Locked());
}

void TrueFalse::relayout()
{
    lockCorrected();

    // The statement's font goes to the answer box and the wrong letter, and the box takes
    // its size from it, framed 30 twips outside.
    label1_->setFont(font_->font());
    l1_.setSize(labelSizeTwips(label1_));
    const QSize box = fontToBox();
    if (t1_.width() != box.width()) {
        t1_.setSize(box);
        s1_ = t1_.adjusted(-30, -30, 30, 30);
        c1_.moveTo(t1_.topLeft());
    }

    QSize extent;
    if (!image_.isEmpty()) {
        extent = stackUnderPicture(190, 90);
    } else {
        l1_.moveTop(90);
        // The taller side decides. A box 285 high at 90 has its frame at 60, 345 high, which makes
        // 435; a label 285 high at 90 makes 180 + 285 = 465.
        extent = {l1_.left() + l1_.width() + 30,
                  std::max(s1_.top() + s1_.height() + 30, 2 * l1_.top() + l1_.height())};
    }
    placeElements(extent.width(), extent.height());
}

void TrueFalse::paintEvent(QPaintEvent* event)
{
    // Comes before the drawing, so that a corrected box unlocked since the last layout is painted
    // locked.
    lockCorrected();
    BoxedItem::paintEvent(event);
}

} // namespace pel
