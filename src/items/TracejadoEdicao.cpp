// The gap-line item's typing and editing: the gap text box, the modes and pointers, the answer
// queries and small operations, the show-answer mode, the keyboard and focus input, and the mouse.
#include "items/Tracejado.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "items/SomItens.h"
#include "items/TracejadoHost.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>

namespace pel {

namespace {

// The accented and inverted characters a full box does not pass on to the next one.
bool isAccented(int ascii)
{
    // The codes are Latin-1, lower case in the first row and upper case in the second. A letter
    // outside the list, such as ã (227) or ç (231), counts as ordinary and is carried on to the
    // next box.
    switch (ascii) {
    case 225: case 233: case 237: case 243: case 250: case 241: case 252: case 161:
    case 193: case 201: case 205: case 211: case 218: case 209: case 220: case 191:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// GapBox

GapBox::GapBox(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::NoWrap);
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Tab stays an ordinary key press, so keyDown can move the focus itself and cancel the key
    // before a tab character enters the text.
    setTabChangesFocus(false);
    setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    setBack(itemcolor::White);
}

void GapBox::setText(const QString& text)
{
    // The typing format is read before the text is replaced and set again at the end, because
    // setTextCursor takes over the format found at the caret's new place. The caret ends at the
    // start of the new text.
    const QTextCharFormat format = currentCharFormat();
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.insertText(text, format);
    c.movePosition(QTextCursor::Start);
    setTextCursor(c);
    setCurrentCharFormat(format);
}

void GapBox::setSelColor(OleColor color)
{
    // With a selection this recolours the selected letters; without one it sets the colour of what
    // is typed next.
    setTextColor(toQColor(color));
}

void GapBox::setAllTextColor(OleColor color)
{
    // Colouring goes through a separate cursor over the whole document and merges only the
    // foreground. The caret is then put back without a selection, so the last call sets just the
    // colour of the next typed letter, which is what counts in an empty box.
    const int position = caret();
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setForeground(toQColor(color));
    c.mergeCharFormat(f);
    QTextCursor at = textCursor();
    at.setPosition(position);
    setTextCursor(at);
    setTextColor(toQColor(color));
}

OleColor GapBox::textColor() const
{
    // A cursor's charFormat describes the character before it, so position 1 reads the first
    // letter. An empty document has no position 1 and gives its typing colour instead. The whole
    // box is thus judged by its first letter, which correctedTest relies on.
    QColor color;
    if (document()->isEmpty()) {
        color = currentCharFormat().foreground().color();
    } else {
        QTextCursor c(document());
        c.setPosition(1);
        color = c.charFormat().foreground().color();
    }
    return fromQColor(color);
}

OleColor GapBox::charColor(int position) const
{
    QTextCursor c(document());
    // The zero-based position is moved one on because charFormat looks back. characterCount
    // includes the closing paragraph mark: "casa" counts 5, so position 3 reads at 4, and anything
    // higher is held at 4.
    c.setPosition(std::clamp(position + 1, 0, int(document()->characterCount()) - 1));
    return fromQColor(c.charFormat().foreground().color());
}

void GapBox::setBack(OleColor color)
{
    back_ = color;
    QPalette pal = palette();
    // All three colour groups are set, so the background stays the same when the window loses
    // activation or the box is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Base, toQColor(color));
    setPalette(pal);
}

void GapBox::setLocked(bool locked)
{
    // setReadOnly replaces the interaction flags with its own, so it has to come before the call
    // that sets them.
    setReadOnly(locked);
    // A locked box still shows its caret and selection, as the old box did.
    setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
}

void GapBox::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    // A corrected line hands the focus on while the box's arrival is still being delivered: the
    // box has already lost it again and must not go on drawing its caret as if it had it.
    if (!hasFocus()) {
        // The event goes straight to the base handler, not through the event system, so the item's
        // filter and its focusOut do not run a second time for this loss.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QTextEdit::focusOutEvent(&out);
    }
}

void GapBox::select(int start, int length)
{
    // The anchor goes to the start and the caret to the end of the range, both held within the
    // text: in "casa", select(2, 5) selects "sa". Callers may therefore pass a position beyond the
    // end to reach the end.
    QTextCursor c = textCursor();
    const int end = int(toPlainText().size());
    c.setPosition(std::clamp(start, 0, end));
    c.setPosition(std::clamp(start + length, 0, end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void GapBox::setCaret(int position)
{
    select(position, 0);
}

void GapBox::applyAlignment(Qt::Alignment alignment)
{
    // setAlignment works on the paragraphs under the current cursor, so the whole document is
    // selected for the call and the user's caret and selection are put back afterwards.
    const QTextCursor keep = textCursor();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    setTextCursor(all);
    setAlignment(alignment);
    setTextCursor(keep);
}

void GapBox::keyPressEvent(QKeyEvent* event)
{
    // The length limit: a typed character finds no room once the box is full.
    const QString typed = event->text();
    // Selected letters count as room, since typing replaces them: with a limit of 5, "casas" with
    // one letter selected gives 5 - 1 + 1 = 5 and the key passes. Control characters and Ctrl
    // combinations go through unchecked, and a limit of 0 means none.
    if (maxLength_ > 0 && !typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127
        && !(event->modifiers() & Qt::ControlModifier)
        && toPlainText().size() - selLength() + typed.size() > maxLength_)
        return;
    QTextEdit::keyPressEvent(event);
}

bool GapBox::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void GapBox::insertFromMimeData(const QMimeData* source)
{
    QString text = source->text();
    // Line breaks become blanks one for one, so the box keeps a single paragraph; a CR LF pair
    // gives two blanks.
    text.replace(QChar(13), QChar(32));
    text.replace(QChar(10), QChar(32));
    // Only what fits is inserted: with a limit of 8, 6 letters present and 2 of them selected, the
    // first 4 pasted characters are kept. The lower bound of 0 covers a text already longer than
    // the limit.
    if (maxLength_ > 0)
        text = text.left(std::max<qsizetype>(0, maxLength_ - (toPlainText().size() - selLength())));
    textCursor().insertText(text);
}

// ---------------------------------------------------------------------------------------------
// Modes and pointers

void Tracejado::setPointers(QWidget* w, const QString& icon)
{
    // The mouse rests on a text edit's viewport, not on the edit itself, so a gap box needs the
    // pointer on both.
    setPointer(w, icon);
    if (auto* b = qobject_cast<GapBox*>(w))
        setPointer(b->viewport(), icon);
}

void Tracejado::setModoOperacao(int mode)
{
    // The mode is stored even when it lies outside 0 to 3; such a mode then leaves pointers, locks
    // and flags as they were.
    modoOperacao_ = qint16(mode);
    if (mode < 0 || mode > 3)
        return;
    QString boxIcon, labelIcon, controlIcon;
    bool keepControl = false;
    switch (mode) {
    case 0:
        setEnabled(true);
        boxIcon = labelIcon = controlIcon = audioHabilitado_ ? itemicon::Sound : QString();
        break;
    case 1:
        setEnabled(true);
        boxIcon = labelIcon = controlIcon = corrigido_ ? QString() : itemicon::Click;
        break;
    case 2:
        setEnabled(true);
        // Writing mode also unlocks each gap and turns its text blue, which takes away the red,
        // green or orange by which correctedTest knows a corrected line.
        setEnabledFlag(true);
        boxIcon = itemicon::Write;
        keepControl = true;
        for (GapBox* b : gapBoxes()) {
            b->setAllTextColor(itemcolor::Blue);
            b->setLocked(false);
        }
        break;
    case 3:
        setEnabledFlag(false);
        setEnabled(false);
        break;
    }
    for (GapBox* b : gapBoxes())
        setPointers(b, boxIcon);
    // Every label but the last takes the mode's pointer.
    const int lastLabel = segs_.rbegin()->first;
    for (auto& [j, seg] : segs_)
        if (j != lastLabel)
            setPointer(seg.label, labelIcon);
    if (!keepControl)
        setPointer(this, controlIcon);
    // This must come before the button is set from the flag: entering mode 2 or 3 clears the
    // correction and so disables the button, which keyDown enables again on Tab in the last gap.
    if (mode == 2 || mode == 3)
        corrigido_ = false;
    command1_->setEnabled(corrigido_);
    // The control shows the pointer of its second-last label.
    if (segs_.size() >= 2)
        setPointer(this, pointerIcon(std::next(segs_.rbegin())->second.label));
}

// ---------------------------------------------------------------------------------------------
// Queries and small operations

bool Tracejado::GetEmptyBoxes() const
{
    // One empty box is enough for true, so in a partly filled line this and Preenchido are both
    // true. A box holding only blanks is not empty here.
    for (const GapBox* b : gapBoxes())
        if (b->text().isEmpty())
            return true;
    return false;
}

bool Tracejado::Preenchido() const
{
    // True from the first box with text; it does not mean that the line is complete.
    for (const GapBox* b : gapBoxes())
        if (!b->text().isEmpty())
            return true;
    return false;
}

void Tracejado::PreencheAleatorio()
{
    for (GapBox* b : gapBoxes())
        b->setText(QStringLiteral("."));
}

QString Tracejado::GetRightAnsw() const
{
    // Texts are taken as typed, trailing blanks included: gaps "sol " and "" give "[sol ][]".
    // RightAnswWOTralha builds the same form in strTemp_ from texts passed through rtrimBlanks.
    QString out;
    for (const GapBox* b : gapBoxes())
        out += u'[' + b->text() + u']';
    return out;
}

void Tracejado::RightAnswWOTralha()
{
    strTemp_.clear();
    for (const GapBox* b : gapBoxes())
        strTemp_ += u'[' + rtrimBlanks(b->text()) + u']';
}

void Tracejado::rebuildRightAnsw()
{
    // The sentence is put together in segment order, skipping segment 0, with label texts as they
    // are and gaps in brackets. A label placed lower than the one before marks a new screen line;
    // -1 means there is none before.
    QString sentence;
    int previousTop = -1;
    for (const auto& [j, seg] : segs_) {
        if (j == 0)
            continue;
        if (previousTop >= 0 && seg.labelRect.top() > previousTop)
            sentence += QChar(10);
        previousTop = seg.labelRect.top();
        sentence += seg.box ? u'[' + rtrimBlanks(seg.box->text()) + u']' : seg.label->text();
    }
    // The breaks just added, and those inside label texts, become blanks, so "O [sol]" above
    // "brilha" is kept as "O [sol] brilha".
    sentence.replace(QChar(13), QChar(32));
    sentence.replace(QChar(10), QChar(32));
    rightAnsw_ = sentence;
}

void Tracejado::ClearAnswer()
{
    for (GapBox* b : gapBoxes()) {
        // A locked box keeps its text and its colours.
        if (b->locked())
            continue;
        b->setText(QString());
        setPointers(b, pointerIcon(b));
        b->setAllTextColor(itemcolor::Blue);
        if (!b->text().isEmpty()) {
            b->setAllTextColor(itemcolor::Blue);
            b->setBack(backColor_);
        }
    }
}

void Tracejado::SetFocos()
{
    if (corrigido_)
        return;
    const int first = firstGap();
    if (!first)
        return;
    // When focos_ is set, this one call only clears it and leaves the focus where it is; the next
    // call moves the focus.
    if (focos_) {
        focos_ = false;
        return;
    }
    GapBox* b = box(first);
    // A hidden widget cannot take the focus at once, so the box is shown first.
    if (b->isHidden())
        b->show();
    if (b->isEnabled())
        b->setFocus();
}

void Tracejado::PosicionaFoco(qint16 intObjFoco, qint16 intPosFoco)
{
    GapBox* b = box(intObjFoco);
    if (!b)
        return;
    // Moving the focus makes focusOut run for the box being left. The flag stops it from
    // overwriting the saved intObjFoco_ and intPosFoco_. The caret is set after the focus, since
    // focusIn may change the selection.
    positioning_ = true;
    b->setFocus();
    b->setCaret(intPosFoco);
    positioning_ = false;
}

void Tracejado::RetiraLayerVerde()
{
    // Clearing the first gap is enough, as TrataSelecaoLacuna gives the green mark to no other
    // gap.
    if (GapBox* b = box(firstGap())) {
        b->setBack(itemcolor::White);
        b->update();
    }
}

void Tracejado::TrataSelecaoLacuna(qint16 pintIndex, qint16 pintEvento)
{
    // Other items that are not yet corrected lose their mark first, so the mark does not stay
    // behind on them when the focus changes item.
    if (ItemHost* h = host()) {
        const QString array = QStringLiteral("Tracejado");
        const int last = h->colecoes().arrayUBound(array);
        for (int i = 1; i <= last; ++i)
            if (auto* other = qobject_cast<Tracejado*>(h->colecoes().arrayElement(array, i));
                other && other != this && !other->Corrigido())
                other->RetiraLayerVerde();
    }
    TracejadoHost* gh = gapHost();
    const int first = firstGap();
    for (const auto& [j, seg] : segs_) {
        if (j == 0 || !seg.box)
            continue;
        // Only the first gap, and only while empty, can be marked; the other gaps turn white.
        // pintEvento is 0 when focusIn calls and 2 when boxChanged does. On 2 with the focus
        // outside, the gap turns white instead of green.
        if (j == pintIndex && j == first && seg.box->text().isEmpty()) {
            if (pintEvento == 0) {
                if (gh)
                    gh->setFocoExterno(false);
                seg.box->setBack(itemcolor::LightGreen);
            } else if (pintEvento == 2 && gh && gh->blnFocoExterno()) {
                seg.box->setBack(itemcolor::White);
                seg.box->update();
            } else {
                seg.box->setBack(itemcolor::LightGreen);
            }
        } else {
            seg.box->setBack(itemcolor::White);
        }
    }
    doEvents();
}

// ---------------------------------------------------------------------------------------------
// Show-answer mode

void Tracejado::correctedTest()
{
    // A single gap whose first letter has another colour, such as the blue of typing, ends the
    // test without touching the flag. A line without gaps passes and is set as corrected.
    for (const GapBox* b : gapBoxes()) {
        const OleColor c = b->textColor();
        if (c != itemcolor::Red && c != itemcolor::Green && c != itemcolor::Orange)
            return;
    }
    setCorrigido(true);
}

// The conversion is Qt's: an empty text, "0" and "false" in either case give false, and any other
// text gives true.
void Tracejado::WriteOption(const QString& Temp)
{
    // Callers by name pass the partly-right flag as their true/false value.
    blnGabaritoParcial_ = QVariant(Temp).toBool();
    blnGabaritoVermelho_ = false;
    showAnswers(false);
}

void Tracejado::WriteOption()
{
    blnGabaritoParcial_ = false;
    blnGabaritoVermelho_ = false;
    showAnswers(false);
}

void Tracejado::WriteOptionW()
{
    // The red form leaves the gaps unbuilt, since showAnswers calls MontaLacunas only when red is
    // false.
    blnGabaritoVermelho_ = true;
    showAnswers(true);
}

void Tracejado::showAnswers(bool red)
{
    // Answers are built once: while blnMostraGabarito_ stays set, a further call changes nothing
    // here, though the callers have already set their own flags.
    if (blnMostraGabarito_)
        return;
    blnMostraGabarito_ = true;
    // Versions count from 1 and vetTextos_ from 0. The colours must be in place before
    // correctedTest reads them.
    setVersion(1, vetTextos_[0]);
    if (!red)
        MontaLacunas();
    correctedTest();
}

// ---------------------------------------------------------------------------------------------
// Input

bool Tracejado::isFull(const GapBox* b) const
{
    // The caret matters as well as the length. With "casa" and a limit of 4, inserting counts as
    // full from caret 1 on, as a caret at 0 still allows a move through the text; overwriting
    // counts as full only at 4, because earlier letters can be replaced.
    const int length = int(b->text().size());
    if (length != b->maxLength())
        return false;
    return overwrite_ ? b->selStart() == b->maxLength() : b->selStart() != 0;
}

// Runs before the box handles the key, and true keeps the key from it. The KeyDown signal comes
// first, then the repainting and the overwrite selection, and last the jump from a full box and
// Tab. The texts read here are therefore those before the new letter.
bool Tracejado::keyDown(GapBox* b, QKeyEvent* event)
{
    short keyCode = keyCodeOf(event->key());
    // This key is swallowed before KeyDown is emitted, so the player does not hear of it.
    if (keyCode == 122)
        return true;
    backspace_ = keyCode == 8;
    short shift = shiftStateOf(event->modifiers());
    // The slots can change keyCode, so the original is kept for comparison. A key that had code 0
    // from the start is not mistaken for a cancelled one. The guarded pointer tells whether the
    // item outlived the signal; no member may be touched before that test.
    const short pressed = keyCode;
    const QPointer<Tracejado> self(this);
    emit KeyDown(Index(), keyCode, shift);
    // The player cancels a key by zeroing it (while a correction runs, in a corrected line), and
    // its Enter may correct and take the screen down.
    if (!self || (pressed != 0 && keyCode == 0))
        return true;
    bool cancel = keyCode == 13;
    for (GapBox* other : gapBoxes())
        if (!other->locked() && !other->text().isEmpty()) {
            other->setBack(backColor_);
            other->update();
        }
    if (ItemHost* h = host())
        h->clickPendingToolbarButton();
    // In overwrite mode these keys leave the selection alone. Any other key first selects the
    // letter at the caret so that typing replaces it: "casa" with the caret at 1 and "o" typed
    // becomes "cosa".
    static const QList<short> passing = {39, 37, 38, 40, 16, 45, 46, 8, 9};
    // The letter replaced is the first of a selection (the start of the selection), not the
    // one after it, where the caret stands when the selection runs forward.
    if (overwrite_ && !passing.contains(keyCode))
        b->select(b->selStart(), 1);
    // There is nothing to delete; the step back to the previous box happens in keyUp when the key
    // is released.
    if (keyCode == 8 && b->text().isEmpty())
        return true;

    // The typed character.
    int ascii = keyAsciiOf(event);
    if (event->key() == Qt::Key_Tab)
        ascii = 9;
    // A key that gives no character ends here, with only Enter cancelled.
    if (ascii < 0)
        return cancel;
    rebuildRightAnsw();
    const int j = boxNumber(b);
    if (isFull(b)) {
        GapBox* next = nextBox(j);
        // Backspace stays in the full box; other characters move the focus on.
        if (next && ascii != 8) {
            next->setSelColor(itemcolor::Blue);
            next->setFocus();
        }
        if (!isAccented(ascii) && b->selLength() == 0) {
            // A blank moves the focus but is not carried over; only codes above 32 are typed
            // again.
            if (ascii > 32) {
                // Typed again into the next box, which has the focus now; this one is full.
                if (next) {
                    // Posted events are delivered after this handler returns and belong to Qt from
                    // here on. They pass through the event filter like real keys, so keyDown and
                    // keyUp run for the next box too. Cancelling the original keeps the letter out
                    // of the full one.
                    QCoreApplication::postEvent(
                        next, new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
                    QCoreApplication::postEvent(
                        next, new QKeyEvent(QEvent::KeyRelease, event->key(), event->modifiers(), event->text()));
                }
                cancel = true;
            }
            RightAnswWOTralha();
        }
        // A filled next box is entered at its start; one with a green background keeps its caret.
        if (next && !next->text().isEmpty() && next->back() != itemcolor::Green)
            next->setCaret(0);
    }
    b->setSelColor(itemcolor::Blue);
    if (ascii == 9) {
        if (j == gapNumbers().back()) {
            // A disabled button cannot take the focus, so it is enabled first.
            command1_->setEnabled(true);
            command1_->setFocus();
        } else if (GapBox* next = nextBox(j)) {
            next->setFocus();
        }
    }
    // A gap cannot begin with a blank, and neither Tab nor Enter leaves a character in the text.
    if ((ascii == 32 && b->text().isEmpty()) || ascii == 9 || ascii == 13)
        cancel = true;
    return cancel;
}

// Runs when the letter is already in the box, so it moves on as soon as a box fills: with a limit
// of 4, releasing the fourth letter finds the caret at 4 and gives the next box the focus.
// Releasing Backspace in a box that is now empty goes back one box.
bool Tracejado::keyUp(GapBox* b, QKeyEvent* event)
{
    const short keyCode = keyCodeOf(event->key());
    if (keyCode == 13)
        return true;
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).unicode() >= 32 && typed.at(0).unicode() != 127;
    const bool passes = keyCode == 8 || keyCode == 32 || (keyCode >= 48 && keyCode <= 122) || printable;
    if (!passes)
        return false;
    const int j = boxNumber(b);
    if (isFull(b)) {
        if (GapBox* next = nextBox(j)) {
            next->setFocus();
            if (!next->text().isEmpty() && next->back() != itemcolor::Green)
                next->setCaret(0);
        }
    } else if (keyCode == 8 && b->text().isEmpty()) {
        if (GapBox* previous = previousBox(j)) {
            previous->setFocus();
            // The caret position 99 is held to the text's length by select, so the previous box is
            // entered at its end.
            if (!previous->text().isEmpty() && previous->back() != itemcolor::Green)
                previous->setCaret(99);
        }
    }
    return false;
}

void Tracejado::boxChanged(GapBox* b)
{
    // Only a change of the text counts, not a change of its colours.
    const QString text = b->text();
    // The contains test is needed because value gives an empty text for an unknown box; without it
    // the first report of an empty box would pass for no change.
    if (lastText_.value(b) == text && lastText_.contains(b))
        return;
    // The text is remembered even while the line is being built, so later changes are compared
    // with the built text.
    lastText_.insert(b, text);
    if (building_)
        return;
    if (!text.isEmpty()) {
        rebuildRightAnsw();
        RightAnswWOTralha();
    }
    const TracejadoHost* gh = gapHost();
    // The mark stays untouched while the player corrects or navigates and while the text is being
    // aligned; the Change signal goes out all the same.
    if (!(gh && (gh->blnCorrigindo() || gh->blnNavegando())) && !aligning_)
        TrataSelecaoLacuna(qint16(boxNumber(b)), 2);
    emit Change(Index());
}

void Tracejado::focusIn(GapBox* b)
{
    const QList<int> gaps = gapNumbers();
    if (gaps.isEmpty())
        return;
    ItemHost* h = host();
    const QString array = QStringLiteral("Tracejado");
    auto item = [&](int i) { return h ? qobject_cast<Tracejado*>(h->colecoes().arrayElement(array, i)) : nullptr; };
    auto loaded = [&](int from) { return h ? qobject_cast<Tracejado*>(firstLoaded(h->colecoes(), array, from)) : nullptr; };
    // The last gap's lock stands for the whole line. With no host, or an array count of 2, the
    // button takes the focus; otherwise the first loaded item is asked to take it.
    if (box(gaps.back())->locked()) {
        if (!h || h->colecoes().arrayCount(array) == 2) {
            command1_->setEnabled(true);
            command1_->setFocus();
            return;
        }
        if (Tracejado* first = loaded(1))
            first->SetFocos();
    }
    if (h) {
        // Each corrected item from this one on hands the focus to the next loaded, the last to
        // the first.
        const int last = h->colecoes().arrayUBound(array);
        // SetFocos does nothing on a corrected item, so the walk goes on until one takes the
        // focus. With items 1 to 3 loaded and 2 and 3 corrected, entering item 2 asks 3 in vain,
        // then wraps round to 1.
        for (int i = Index(); i >= 1 && i <= last; ++i) {
            Tracejado* current = item(i);
            if (!current)
                continue;
            if (!current->Corrigido())
                break;
            Tracejado* next = loaded(i + 1);
            if (Tracejado* wrapped = next ? next : loaded(1))
                wrapped->SetFocos();
        }
    }
    // The box that took the focus on has handled its own arrival.
    if (!b->hasFocus())
        return;
    if (focos_ && b->text().isEmpty() && b->back() == itemcolor::Green)
        focos_ = false;
    // Setting the caret where it already stands drops any selection.
    if (!overwrite_)
        b->setCaret(b->caret());
    // Qt is still giving the box the focus: the mark's yield takes no event (see FocusDelivery).
    TrataSelecaoLacuna(qint16(boxNumber(b)), 0);
}

void Tracejado::focusOut(GapBox* b)
{
    // In these states the saved position and the green mark stay as they are.
    if (TracejadoHost* gh = gapHost())
        if (gh->somItens().MediaState() == 2 || gh->blnFocoExterno() || gh->blnLoadTela())
            return;
    if (!positioning_) {
        // The box and caret being left are saved here, except while PosicionaFoco is moving the
        // focus.
        intObjFoco_ = qint16(boxNumber(b));
        intPosFoco_ = qint16(b->caret());
    }
    if (GapBox* first = box(firstGap())) {
        first->setBack(itemcolor::White);
        first->update();
    }
}

bool Tracejado::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (auto* b = qobject_cast<GapBox*>(watched); b && boxNumber(b)) {
            try {
                switch (event->type()) {
                case QEvent::KeyPress:
                    return keyDown(b, static_cast<QKeyEvent*>(event));
                case QEvent::KeyRelease:
                    return keyUp(b, static_cast<QKeyEvent*>(event));
                case QEvent::FocusIn:
                    // The filter runs before the box's own focusInEvent, so the focus may have
                    // moved on by the time the box handles its arrival. Focus events are not
                    // swallowed and still reach the box.
                    focusIn(b);
                    break;
                case QEvent::FocusOut:
                    focusOut(b);
                    break;
                default:
                    break;
                }
            } catch (const Error&) {
                // No error crosses an event handler; the key or focus change simply stops here.
            }
            return false;
        }
        // Widgets that belong to a gap without being its box, such as the viewport that receives
        // the mouse, are handled here; their events always go on to the widget.
        if (watched != this && boxNumber(watched)) {
            switch (event->type()) {
            case QEvent::MouseButtonRelease: {
                auto* me = static_cast<QMouseEvent*>(event);
                if (me->button() == Qt::LeftButton)
                    click(static_cast<QWidget*>(watched));
                break;
            }
            case QEvent::MouseButtonDblClick:
                clicked_ = false;
                emit DblClick(Index());
                break;
            default:
                break;
            }
            return false;
        }
        return ItemControl::eventFilter(watched, event);
    });
}

// ---------------------------------------------------------------------------------------------
// Mouse and the click sound

void Tracejado::mouseOn(QWidget* element, QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        raiseMouse(element, event);
        break;
    case QEvent::MouseButtonRelease:
        raiseMouse(element, event);
        // The mouse signal goes out before the click, and a release outside the element, after
        // dragging off it, is no click.
        if (event->button() == Qt::LeftButton && element->rect().contains(event->position().toPoint()))
            click(element);
        break;
    case QEvent::MouseButtonDblClick:
        // Without clicked_, playClickAudio returns silently if the timer runs out before another
        // click.
        clicked_ = false;
        emit DblClick(Index());
        break;
    default:
        break;
    }
}

void Tracejado::click(QWidget* element)
{
    emit Click(Index());
    // A label cannot be typed in, so a click on it sends the focus to the first gap. In author
    // mode the click ends after the signal and this step.
    if (qobject_cast<QLabel*>(element))
        SetFocos();
    if (authorMode_)
        return;
    clicked_ = true;
    if (ItemHost* h = host()) {
        h->somItens().MediaStop();
        h->somItens().MontaSliderEQDisable();
        h->setNavegacaoAtiva(false);
    }
    // The sound is not played at once: the timer is started, and playClickAudio plays it only if
    // clicked_ is still set.
    if (modoOperacao_ == 0 && audioHabilitado_)
        tmrTocaAudio_.start();
}

void Tracejado::playClickAudio()
{
    // The timer is stopped so that one click plays the sound once.
    tmrTocaAudio_.stop();
    if (!clicked_)
        return;
    clicked_ = false;
    // In a corrected line the button takes the focus before the sound starts; the host's
    // SetFocusObj is called last.
    if (command1_->isVisible() && command1_->isEnabled() && corrigido_)
        command1_->setFocus();
    if (ItemHost* h = host())
        h->somItens().TocaAudio(arquivoAudio_);
    if (TracejadoHost* gh = gapHost())
        gh->SetFocusObj();
}

} // namespace pel
