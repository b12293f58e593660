/*
 * Holds the student's answer only as the text of label2_: RightAnsw and setRightAnsw turn that
 * text into a number and back through the mask of the current exercise row, and the host works
 * with the numbers. The correction methods recolour the box, place a mark and end in markDone,
 * after which clicks and hovering change nothing more. Mouse events arrive in mouseOn, which
 * passes them to clickActions and hover; these reach the other targets and the sources by array
 * name through the host. All rectangles are in twips, and relayout sizes them from the text,
 * picture and font before anything is placed.
 */
#include "items/OrdenacaoDestino.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "core/App.h"
#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "items/MarkGlyph.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>

namespace pel {

namespace {

// Names under which the host's collections list the items; hover walks the first and clickActions
// the second, both from index 1.
const QString TargetArray = QStringLiteral("OrdenacaoDestino");
const QString SourceArray = QStringLiteral("OrdenacaoOrigem");

// Under Other no conversion exists: RightAnsw gives 0 and setRightAnsw leaves the text as it is.
enum class Mask { Digits, Upper, Lower, Other };

// A shared recordset of the run; 91 when there is none, as for an unset object.
db::Recordset& sharedRecordset(std::unique_ptr<db::Recordset> ModBD::*rs)
{
    // App::exists() is tested first so that the current App is asked for only when there is one.
    if (!App::exists() || !(App::current().bd.*rs))
        raise(91);
    return *(App::current().bd.*rs);
}

// The numbering mask of the current exercise row.
Mask currentMask()
{
    // A single space counts as digits, just like "arabico". An empty mask matches nothing and
    // falls through to Other.
    const QString mascara = sharedRecordset(&ModBD::rsExercicios).text(QStringLiteral("Mascara"));
    if (mascara == u" " || mascara == u"arabico")
        return Mask::Digits;
    if (mascara == u"alfamaiusc")
        return Mask::Upper;
    if (mascara == u"alfaminusc")
        return Mask::Lower;
    return Mask::Other;
}

} // namespace

OrdenacaoDestino::OrdenacaoDestino(QWidget* parent)
    : BoxedItem(parent), label2_(new QLabel(this))
{
    // Each rectangle is left, top, width, height. The text label starts without a size because
    // relayout measures it.
    l1_ = {1020, 195, 0, 0};
    p1_ = {1020, 195, 705, 270};
    l3_ = {1845, 75, 495, 360};
    l4_ = {90, 120, 285, 360};
    s1_ = {420, 135, 465, 345};
    label4Fore_ = itemcolor::White;
    setBox(label2_);
    label2_->setFont(itemFont(12, true));
    label2_->setAlignment(Qt::AlignCenter);
    label3_->setCaption(QStringLiteral("A"));
    watchMouse(label2_);

    Move(0, 0, 2520, 645);
    applyColors();
    setTexto(QStringLiteral("OrdenacaoDestino"));
}

// Alignment 0 puts the box before the text at fixed positions; other values put the text at 15 and
// measure the box back from the right edge. At a width of 2520 with the starting sizes, label4_
// goes to 2520 - 285 - 90 = 2145, the box to 1725 and the frame to 1635.
void OrdenacaoDestino::AlinhaLacuna(qint16 pintAlinhamento)
{
    alinhamentoLacuna_ = pintAlinhamento;
    if (pintAlinhamento == 0) {
        l1_.moveLeft(1020);
        l2_.moveLeft(510);
        l3_.moveLeft(1845);
        l4_.moveLeft(90);
        s1_.moveLeft(420);
    } else {
        const int w = Width();
        l1_.moveLeft(15);
        l4_.moveLeft(w - l4_.width() - 90);
        l2_.moveLeft(w - l2_.width() - 510);
        s1_.moveLeft(w - s1_.width() - 420);
        // Depends on the new left edge of l2_, so it comes last: 1725 + 285 + 45 = 2055 in the
        // same case.
        l3_.moveLeft(l2_.left() + l2_.width() + 45);
    }
    relayout();
}

qint16 OrdenacaoDestino::RightAnsw() const
{
    const QString text = label2_->text();
    switch (currentMask()) {
    case Mask::Digits: return toInteger16(val(text));
    // The letter masks count from the character before "A" or "a", so "C" is 67 - 64 = 3 and "c"
    // is 99 - 96 = 3. An empty box is 0 and never reaches asc.
    case Mask::Upper: return text.isEmpty() ? 0 : qint16(asc(text) - 64);
    case Mask::Lower: return text.isEmpty() ? 0 : qint16(asc(text) - 96);
    case Mask::Other: break;
    }
    return 0;
}

// Turns the box blue whatever the mask, so a caller wanting another colour must set it afterwards,
// as rewriteAnswer does. The number 3 becomes "3", "C" or "c", and 0 empties the box.
void OrdenacaoDestino::setRightAnsw(qint16 n)
{
    boxFore_ = itemcolor::Blue;
    applyColors();
    const Mask mask = currentMask();
    if (mask == Mask::Other)
        return;
    if (n == 0)
        setAnswerText(QString());
    else if (mask == Mask::Digits)
        setAnswerText(QString::number(n));
    else
        setAnswerText(QString(chr((mask == Mask::Upper ? 64 : 96) + n)));
}

void OrdenacaoDestino::setAnswerText(const QString& text)
{
    // Change is emitted only for a real change, so rewriting the same answer during correction
    // stays silent.
    if (label2_->text() == text)
        return;
    label2_->setText(text);
    emit Change(Index());
}

// The text goes in as given, without passing through the mask.
void OrdenacaoDestino::WriteOption(const QString& Temp)
{
    setAnswerText(Temp);
}

void OrdenacaoDestino::rewriteAnswer(OleColor color)
{
    const qint16 n = RightAnsw();
    setRightAnsw(n);
    boxFore_ = color;
    applyColors();
}

void OrdenacaoDestino::setLabelColor(quint32 color)
{
    label1Fore_ = color;
    applyColors();
}

void OrdenacaoDestino::fitWidthToText()
{
    if (alinhamentoLacuna_ == 1)
        setWidth(s1_.left() + s1_.width() + 500);
}

void OrdenacaoDestino::InvertLabelColor()
{
    setLook(itemcolor::Blue, itemcolor::PaleCyan, normalBack_);
}

void OrdenacaoDestino::InvertColor()
{
    setLook(itemcolor::White, itemcolor::Blue, itemcolor::Blue);
}

void OrdenacaoDestino::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    // An answered target keeps its text look, and its surface too once corrected; only an empty
    // one goes back fully to normal. Hovering over another target calls this by name.
    if (RightAnsw() != 0) {
        if (!corrigido_)
            setSurfaceColor(normalBack_);
        return;
    }
    textLook();
    setSurfaceColor(normalBack_);
}

// The offsets count from l4_, so callers move that rectangle to its final place first. With l4_ at
// left 90 and top 165, a dTop of -90 and a dLeft of -60 give the point (30, 75).
void OrdenacaoDestino::showMarkBesideAnswer(const QString& caption, int dTop, int dLeft)
{
    showMark(caption, {l4_.left() + dLeft, l4_.top() + dTop});
}

void OrdenacaoDestino::markDone()
{
    setPointer(label1_, QString());
    setPointer(this, QString());
    setCorrigido(true);
}

void OrdenacaoDestino::CheckRight()
{
    textLook();
    rewriteAnswer(itemcolor::Green);
    // label4_ stays hidden here, but its rectangle must still be level with the box because the
    // mark is placed from it.
    l4_.moveTop(l2_.top());
    placeTwips(label4_, l4_);
    label4_->hide();
    const int s = font_->wholeSize();
    if (s <= 12)
        showMarkBesideAnswer(QStringLiteral("A"), -90, -60);
    else if (s <= 16)
        showMarkBesideAnswer(QStringLiteral("A"), -60, 0);
    else
        showMarkBesideAnswer(QStringLiteral("A"), 0, -60);
    markDone();
}

void OrdenacaoDestino::CheckWrong()
{
    textLook();
    boxFore_ = itemcolor::Red;
    applyColors();
    // The right option replaces the student's text in the box, which is why the student's answer
    // is fetched from the recordset below. "0" stands for no answer in both and is shown as empty.
    setAnswerText(tagOpcaoCorreta_ == u"0" ? QString() : tagOpcaoCorreta_);
    const QString student = sharedRecordset(&ModBD::rsRespostasAluno).text(QStringLiteral("ConteudoResposta1"));
    label4_->setText(student == u"0" ? QString() : student);
    label4Fore_ = itemcolor::Black;
    applyColors();
    l4_.moveTop(l2_.top());
    placeTwips(label4_, l4_);
    label4_->show();
    label4_->raise();
    // The first limit is 11 here but 12 in CheckRight, so at 12 points this mark is offset by -60
    // and -30, and that one by -90 and -60.
    const int s = font_->wholeSize();
    if (s <= 11)
        showMarkBesideAnswer(QStringLiteral("C"), -60, -60);
    else if (s <= 16)
        showMarkBesideAnswer(QStringLiteral("C"), -60, -30);
    else
        showMarkBesideAnswer(QStringLiteral("C"), 0, -60);
    markDone();
}

void OrdenacaoDestino::CheckNull()
{
    rewriteAnswer(itemcolor::Green);
    label4_->hide();
    label3_->setCaption(QString());
    label3_->show();
    markDone();
}

void OrdenacaoDestino::CheckExample()
{
    boxFore_ = itemcolor::Black;
    setLook(itemcolor::Black, itemcolor::PaleCyan, itemcolor::PaleCyan);
    markDone();
}

// Emptying the box emits Change if it held an answer. The right option in tagOpcaoCorreta_ is
// kept.
void OrdenacaoDestino::Clear()
{
    textLook();
    setAnswerText(QString());
    boxFore_ = itemcolor::Blue;
    clearMark();
    applyColors();
    setPointer(label1_, QString());
    setCorrigido(false);
}

void OrdenacaoDestino::setModoOperacao(int mode)
{
    modoOperacao_ = mode;
    switch (mode) {
    case 0:
    case 1:
        browse(mode);
        break;
    case 2:
        setEnabled(true);
        label1Fore_ = itemcolor::Blue;
        applyColors();
        setCorrigido(false);
        setPointer(label1_, itemicon::Write);
        break;
    case 3:
        showOnly(true);
        break;
    default:
        // An unknown mode is stored, but the pointers stay as they were.
        return;
    }
    // The control copies the pointer its text label ended up with, so this must follow the switch.
    setPointer(this, pointerIcon(label1_));
}

void OrdenacaoDestino::clickActions()
{
    ItemHost* h = host();
    if (authorMode_ || !h)
        return;
    if (!clickSound(*h, modoOperacao_ == 0))
        return;
    h->setNavegacaoAtiva(true);
    if (corrigido_)
        return;

    // A source's selection is known only by its colours: pale cyan behind text that is not black.
    // Black on pale cyan is the look of an example or of FormataPlay and does not count.
    bool selected = false;
    const int sources = h->colecoes().arrayUBound(SourceArray);
    for (int k = 1; k <= sources && !selected; ++k)
        if (QWidget* source = h->colecoes().arrayElement(SourceArray, k))
            selected = getMember(source, QStringLiteral("BackColor")).toUInt() == itemcolor::PaleCyan
                       && getMember(source, QStringLiteral("ForeColor")).toUInt() != itemcolor::Black;
    if (!selected)
        return;

    if (!label2_->text().isEmpty()) {
        // The source this target held before is released.
        const qint16 held = RightAnsw();
        for (int k = 1; k <= sources; ++k)
            if (QWidget* source = h->colecoes().arrayElement(SourceArray, k))
                if (val(getMember(source, QStringLiteral("Tag")).toString()) == held)
                    callMember(source, QStringLiteral("ResetColor"));
    }
    emit Click(Index());
}

void OrdenacaoDestino::hover()
{
    ItemHost* h = host();
    if (!exerciseScreenActive() || authorMode_ || corrigido_)
        return;
    const int targets = h->colecoes().arrayUBound(TargetArray);
    for (int k = 1; k <= targets; ++k)
        if (k != Index())
            if (QWidget* target = h->colecoes().arrayElement(TargetArray, k))
                callMember(target, QStringLiteral("ResetColor"));
    // The text turns blue only while it still has the screen's plain colour, so other looks
    // survive. isHidden() tells whether the mark itself was hidden, whatever the state of its
    // parents.
    if (label3_->isHidden() && label1Fore_ == h->screenForeColor()) {
        label1Fore_ = itemcolor::Blue;
        applyColors();
    }
}

void OrdenacaoDestino::mouseOn(QWidget* element, QMouseEvent* event)
{
    // Reading the answer goes to the lesson database; a failure there must not leave the handler.
    try {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // A double click on the student's answer is reported only while the mark is "C", the
            // one CheckWrong shows.
            if (element != label4_ || label3_->caption() == u"C")
                emit DblClick(Index());
            break;
        case QEvent::MouseMove:
            if (element == this || element == picture1_) {
                raiseMouse(element, event);
                hover();
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (element != this && element != label1_ && element != label2_ && element != picture1_)
                break;
            raiseMouse(element, event);
            if (isLeftClick(element, event))
                clickActions();
            break;
        default:
            break;
        }
    } catch (const Error& e) {
        qWarning().noquote() << "OrdenacaoDestino" << Index() << ":" << e.text();
    }
}

void OrdenacaoDestino::Refresh()
{
    relayout();
    ItemControl::Refresh();
}

void OrdenacaoDestino::relayout()
{
    // Stops a nested call when sizing the control leads back here.
    if (laying_)
        return;
    laying_ = true;
    l1_.setSize(labelSizeTwips(label1_));
    QSize extent;
    if (!image_.isEmpty()) {
        extent = stackUnderPicture(190, 300);
    } else {
        l1_.moveTop(180);
        extent = {Width(), l1_.height() + 2 * l1_.top()};
    }

    // The answer box is square and follows the item's font (285 at 12 points); the student's
    // answer takes its size, the frame stands 180 wider and 60 higher.
    const QFont f = font_->font();
    label2_->setFont(f);
    label4_->setFont(f);
    // The division drops the fraction: at 14 points 285 * 14 / 12 gives 332, and the frame becomes
    // 512 by 392. Only sizes change; the corners stay.
    const int box = toLong32(285 * font_->size()) / 12;
    if (l2_.height() != box) {
        l2_.setSize(QSize(box, box));
        l4_.setSize(QSize(box, box));
        s1_.setSize(QSize(box + 180, box + 60));
    }

    placeElements(l2_, extent.width(), extent.height());
    laying_ = false;
}

} // namespace pel
