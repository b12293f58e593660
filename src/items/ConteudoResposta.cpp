/*
 * Lets the student type, hear or click an answer in a text box drawn above a baseline, and reports
 * what happens there as signals carrying the item's Index. The inner box sends its keys and mouse
 * events to the control, which raises the signals first for a key press and then decides whether
 * the key reaches the text. Edits made by code run inside an EditScope, so that several document
 * changes end in one Change, and suppressChange_ swallows a Change that is only a recolouring. The
 * operation mode decides locking, pointers and focus, and the event filter turns focus away from a
 * box that is not to be typed in.
 */
#include "items/ConteudoResposta.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/SomItens.h"
#include "widgets/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <utility>

namespace pel {

// The rich-text box Lacuna: it hands its keys and mouse events to the control, which decides
// what the box does with them.
class AnswerBox : public QTextEdit {
public:
    explicit AnswerBox(ConteudoResposta* owner) : QTextEdit(owner), owner_(owner)
    {
        // Both signals are needed: the range changes when the text is laid out anew, the value
        // when the box scrolls to follow the caret.
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &AnswerBox::showWholeLines);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &AnswerBox::showWholeLines);
    }

    // Opens the protected handler of QTextEdit, so that boxKeyPress can hand a key on, or a
    // changed one in its place, once the signals have been answered.
    void passKeyPress(QKeyEvent* event) { QTextEdit::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override { owner_->boxKeyPress(event); }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        // The box deals with the release before the signal goes out. The repeats of a key held
        // down are left out, so one press gives one KeyUp.
        QTextEdit::keyReleaseEvent(event);
        if (!event->isAutoRepeat())
            owner_->boxKeyUp(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QTextEdit::mousePressEvent(event);
        owner_->boxMouse(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        QTextEdit::mouseMoveEvent(event);
        owner_->boxMouse(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The box settles its selection first; boxMouse may then collapse it when the box is
        // locked.
        QTextEdit::mouseReleaseEvent(event);
        owner_->boxMouse(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTextEdit::mouseDoubleClickEvent(event);
        owner_->boxMouse(event);
    }
    // A paste is plain text and keeps to MaxLength, as typing does; into a box of one line it
    // comes without its line breaks, as typed Enter never makes one there.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (isReadOnly() || !source->hasText())
            return;
        QString text = source->text();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (owner_->umaLinha())
            text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        // The room counts the selected text as free, since the insertion replaces it. With no room
        // left the paste is dropped whole and the selection stays as it was.
        const int room = owner_->room();
        if (room <= 0)
            return;
        textCursor().insertText(text.left(room));
        ensureCursorVisible();
    }

    void paintEvent(QPaintEvent* event) override
    {
        QTextEdit::paintEvent(event);
        coverCutLine();
    }

private:
    // A box of one line shows whole lines only: the top of a next line that shows under the last
    // whole one (a long answer put back into the box, the caret moved a line up) is covered with
    // the box's background, or the baseline under the box would run across it.
    void coverCutLine()
    {
        if (!owner_->umaLinha())
            return;
        // Layout positions count from the top of the document; taking off the scroll value turns
        // them into viewport positions.
        const int offset = verticalScrollBar()->value();
        const int height = viewport()->height();
        const QAbstractTextDocumentLayout* layout = document()->documentLayout();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const qreal blockTop = layout->blockBoundingRect(block).top() - offset;
            const QTextLayout* lineLayout = block.layout();
            for (int i = 0; lineLayout && i < lineLayout->lineCount(); ++i) {
                const QTextLine line = lineLayout->lineAt(i);
                const int top = qRound(blockTop + line.y());
                if (top >= height)
                    return;
                // With a viewport 20 pixels high and lines of 15, the second line runs from 15 to
                // 30: it passes the bottom, so the strip from 15 to 20 is filled. Lines that begin
                // above the viewport are passed over.
                if (top >= 0 && qRound(blockTop + line.y() + line.height()) > height) {
                    QPainter painter(viewport());
                    painter.fillRect(QRect(0, top, viewport()->width(), height - top), palette().brush(QPalette::Base));
                    return;
                }
            }
        }
    }

    // A text longer than the box wraps in it; the box shows it a whole line at a time from its
    // top, as it shows the first line, rather than keeping the caret at its bottom edge with the
    // line above cut across. The last line may come to the top for that.
    void showWholeLines()
    {
        QScrollBar* bar = verticalScrollBar();
        if (snapping_ || bar->maximum() <= 0) // the text fits
            return;
        // Changing the bar's maximum or value below sends the very signals that call this method;
        // the flag stops it from entering itself.
        QScopedValueRollback<bool> guard(snapping_, true);
        QList<std::pair<int, int>> lines; // top and bottom of each line, in pixels
        const QAbstractTextDocumentLayout* layout = document()->documentLayout();
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const qreal blockTop = layout->blockBoundingRect(block).top();
            const QTextLayout* lineLayout = block.layout();
            for (int i = 0; i < lineLayout->lineCount(); ++i) {
                const QTextLine line = lineLayout->lineAt(i);
                lines.push_back({qRound(blockTop + line.y()), qRound(blockTop + line.y() + line.height())});
            }
        }
        if (lines.isEmpty())
            return;
        // The range normally ends where the text's bottom meets the box's bottom. With two lines
        // of 15 pixels in a box of 20 the maximum is 10, and the second line could not reach the
        // top until it is raised to 15.
        if (bar->maximum() < lines.last().first)
            bar->setMaximum(lines.last().first);
        const int top = bar->value();
        // cursorRect() is relative to the viewport, so the scroll value is added to compare the
        // caret with the document positions in the list.
        const int caret = top + cursorRect().center().y();
        for (const auto& [lineTop, lineBottom] : lines) {
            if (lineBottom <= top)
                continue;
            // If the box scrolled to 10 to show a caret at 22, the first line (0 to 15) is cut.
            // The caret lies past 15, so the bar goes on to 15; a caret at 7 would bring it back
            // to 0. Only the first line reaching below the top is looked at.
            if (lineTop < top) // cut across: on to the next line, unless the caret is on this one
                bar->setValue(caret >= lineBottom ? lineBottom : lineTop);
            return;
        }
    }

    ConteudoResposta* owner_;
    bool snapping_ = false;
};

namespace {

OleColor colorOf(const QTextCharFormat& format)
{
    // A format without a brush has no colour of its own and counts as 0, black.
    return format.foreground().style() == Qt::NoBrush ? 0 : fromQColor(format.foreground().color());
}

bool isOneOf(short keyCode, std::initializer_list<short> codes)
{
    return std::find(codes.begin(), codes.end(), keyCode) != codes.end();
}

} // namespace

// Scopes may be nested: only the outermost one, on closing, raises the Change, and once however
// many edits were made. The mark is taken down and the count is back at 0 before the signal, so an
// edit made by a handler is reported as a change of its own.
ConteudoResposta::EditScope::~EditScope()
{
    if (--owner_.editing_ == 0 && std::exchange(owner_.changedWhileEditing_, false))
        owner_.raiseChange();
}

ConteudoResposta::ConteudoResposta(QWidget* parent)
    : ItemControl(parent), lacuna_(new AnswerBox(this)), command1_(new QPushButton(this))
{
    somSegueArquivo_ = true;
    font_ = new ItemFont(itemFont(10, false), this);
    connect(font_, &ItemFont::changed, this, [this] { lacuna_->setFont(font_->font()); });
    lacuna_->setFont(font_->font());

    lacuna_->setAcceptRichText(false);
    lacuna_->setUndoRedoEnabled(false);
    // The bars are hidden but still do the scrolling; showWholeLines works through the vertical
    // one.
    lacuna_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lacuna_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lacuna_->setContextMenuPolicy(Qt::NoContextMenu);
    lacuna_->setTabChangesFocus(true);
    lacuna_->document()->setDocumentMargin(0);
    lacuna_->setFrameStyle(QFrame::NoFrame);
    lacuna_->setFocusPolicy(Qt::StrongFocus);
    lacuna_->installEventFilter(this);
    connect(lacuna_->document(), &QTextDocument::contentsChanged, this, &ConteudoResposta::documentChanged);
    keepShapedLines();

    // The parking button stands above the visible area.
    placeTwips(command1_, QRect(450, -480, 525, 225));
    // Neither Tab nor a click can reach the button; only setFocus() in this class does, and the
    // event filter then passes the focus on to the player's button.
    command1_->setFocusPolicy(Qt::NoFocus);
    command1_->setFlat(true);
    command1_->installEventFilter(this);

    setBackColor(itemcolor::White);
    Move(0, 0, 1785, 300);
    // The colour goes in before the text, because setText gives a new text the look it finds in
    // the box.
    colorWholeText(itemcolor::Blue);
    setText(QStringLiteral(" "));
}

void ConteudoResposta::readProperties(const ConteudoResposta& from)
{
    ItemControl::readProperties(from);
    // The text is copied as plain text, so colours given to single letters are not carried over by
    // this step.
    setText(from.Text());
    font_->setName(from.font_->name());
}

void ConteudoResposta::resizeEvent(QResizeEvent* event)
{
    ItemControl::resizeEvent(event);
    // The bottom 45 twips are kept for the baseline. At the starting height of 300 the box takes
    // 255 and the line lies at 270; below 45 the box height stays at 0 instead of turning
    // negative.
    const int boxHeight = std::max(0, Height() - 45);
    placeTwips(lacuna_, QRect(0, 0, Width(), boxHeight));
    linha_ = QLine(-60, boxHeight + 15, Width(), boxHeight + 15);
    update();
}

void ConteudoResposta::paintEvent(QPaintEvent* event)
{
    ItemControl::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(twipsToPixels(linha_.p1()), twipsToPixels(linha_.p2()));
}

// ---- Text and selection ----

QString ConteudoResposta::Text() const
{
    return rtf::plainText(*lacuna_->document());
}

void ConteudoResposta::setText(const QString& text)
{
    setMarkedText(text, {});
}

// Replaces the text and colours the given letters, each a position in the text with its colour.
// Positions beyond the end are dropped, and the result tells whether one remained. The caret ends
// at the last letter coloured, or at the start when there is none.
bool ConteudoResposta::setMarkedText(const QString& text, const QList<std::pair<int, OleColor>>& letters)
{
    // Checked before the first edit, so a negative position raises its error with the old text
    // still in place.
    checkLetters(letters);
    EditScope scope(*this);
    QTextDocument& doc = *lacuna_->document();
    // The new text takes the look of the text it replaces (in an empty box, that of the caret).
    const QTextCharFormat look = doc.isEmpty() ? lacuna_->currentCharFormat() : QTextCursor(&doc).charFormat();
    // Text, look and colours in one edit: the box is laid out once, not after every step.
    QTextCursor all(&doc);
    all.beginEditBlock();
    rtf::setPlainText(doc, text);
    // The replacement brings new blocks, and the cache setting belongs to each block's layout, so
    // it has to be made again.
    keepShapedLines();
    all.select(QTextCursor::Document);
    all.mergeCharFormat(look);
    all.mergeBlockCharFormat(look);
    QList<std::pair<int, OleColor>> inText;
    if (!letters.isEmpty()) {
        // The length is taken from the plain text, the same counting the letter positions use, and
        // not from the document's own positions.
        const qsizetype length = rtf::plainText(doc).size();
        for (const auto& letter : letters)
            if (letter.first < length)
                inText.append(letter);
    }
    const int caret = colorEach(all, inText);
    all.endEditBlock();
    QTextCursor at(&doc);
    at.setPosition(caret);
    lacuna_->setTextCursor(at);
    return !inText.isEmpty();
}

QString ConteudoResposta::TextRTF() const
{
    return rtf::write(*lacuna_->document());
}

void ConteudoResposta::setTextRTF(const QString& rtf)
{
    EditScope scope(*this);
    rtf::read(rtf, *lacuna_->document());
    // As after setPlainText, the blocks read in need their cache setting again.
    keepShapedLines();
    lacuna_->setTextCursor(QTextCursor(lacuna_->document()));
}

void ConteudoResposta::keepShapedLines()
{
    // A line's shaped glyphs are otherwise dropped once it is laid out, and shaped again for
    // the caret's place and again for each paint; a box holds a few lines at most.
    for (QTextBlock block = lacuna_->document()->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
}

QString ConteudoResposta::SelText() const
{
    QString s = lacuna_->textCursor().selectedText();
    // Qt gives selected breaks as separator characters, not as line feeds; callers get them as CR
    // LF pairs. The placeholder of an embedded object has no text and is taken out.
    s.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    s.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
    s.remove(QChar(QChar::ObjectReplacementCharacter));
    return s;
}

void ConteudoResposta::setSelText(const QString& text)
{
    EditScope scope(*this);
    QString s = text;
    // Pairs are replaced before single CRs; the other way round, one CR LF would become two line
    // breaks.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = lacuna_->textCursor();
    cursor.insertText(s);
    lacuna_->setTextCursor(cursor);
}

int ConteudoResposta::SelStart() const
{
    // Selection positions are given to callers in the counting of the plain text, while the cursor
    // uses document positions; the rtf helpers translate in both directions.
    return rtf::documentToTextPosition(*lacuna_->document(), lacuna_->textCursor().selectionStart());
}

void ConteudoResposta::setSelStart(int start)
{
    if (start < 0)
        pel::raise(380, QStringLiteral("SelStart"));
    QTextCursor cursor = lacuna_->textCursor();
    // Setting the position without keeping the anchor also drops the selection, so SelLength is 0
    // afterwards.
    cursor.setPosition(rtf::textToDocumentPosition(*lacuna_->document(), start));
    lacuna_->setTextCursor(cursor);
}

int ConteudoResposta::SelLength() const
{
    const QTextDocument& doc = *lacuna_->document();
    const QTextCursor cursor = lacuna_->textCursor();
    // Each end is translated before subtracting, as a difference of document positions need not
    // equal the number of characters in the text.
    return rtf::documentToTextPosition(doc, cursor.selectionEnd())
        - rtf::documentToTextPosition(doc, cursor.selectionStart());
}

void ConteudoResposta::setSelLength(int length)
{
    if (length < 0)
        pel::raise(380, QStringLiteral("SelLength"));
    const QTextDocument& doc = *lacuna_->document();
    QTextCursor cursor = lacuna_->textCursor();
    // The selection is rebuilt from its start, with the caret at its end. A length of 0 therefore
    // leaves the caret where the selection began, wherever it stood before.
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(rtf::textToDocumentPosition(doc, rtf::documentToTextPosition(doc, start) + length),
                       QTextCursor::KeepAnchor);
    lacuna_->setTextCursor(cursor);
}

int ConteudoResposta::SelAlignment() const
{
    // 0 is left, 1 right and 2 centred. For a selection over several paragraphs the answer is that
    // of the first.
    QTextCursor at(lacuna_->document());
    at.setPosition(lacuna_->textCursor().selectionStart());
    const Qt::Alignment a = at.blockFormat().alignment();
    if (a & Qt::AlignHCenter)
        return 2;
    return (a & Qt::AlignRight) ? 1 : 0;
}

void ConteudoResposta::setSelAlignment(int alignment)
{
    EditScope scope(*this);
    QTextBlockFormat format;
    format.setAlignment(alignment == 2 ? Qt::AlignHCenter : alignment == 1 ? Qt::AlignRight : Qt::AlignLeft);
    QTextCursor cursor = lacuna_->textCursor();
    cursor.mergeBlockFormat(format);
    lacuna_->setTextCursor(cursor);
}

QVariant ConteudoResposta::SelColor() const
{
    const QTextCursor cursor = lacuna_->textCursor();
    if (!cursor.hasSelection())
        return quint32(colorOf(lacuna_->currentCharFormat()));
    const auto color = richtext::rangeColor(*lacuna_->document(), cursor.selectionStart(), cursor.selectionEnd());
    // When rangeColor finds no single colour for the selection, the result is an empty QVariant,
    // not some default colour.
    return color ? QVariant(quint32(*color)) : QVariant();
}

void ConteudoResposta::setSelColor(const QVariant& color)
{
    // The recolouring is no change of the answer: the Change it causes is not raised. With
    // nothing selected only the colour of new text changes: the text does not, and the next
    // change (the student typing in that colour) is raised as any other.
    suppressChange_ = true;
    {
        // The scope has to close before the flag is cleared, since it is its destructor that
        // raises the Change to be swallowed. Clearing the flag afterwards matters when nothing
        // changed: left set, it would swallow the student's next change.
        EditScope scope(*this);
        QTextCharFormat format;
        format.setForeground(toQColor(richtext::colorFrom(color)));
        lacuna_->mergeCurrentCharFormat(format);
    }
    suppressChange_ = false;
}

void ConteudoResposta::checkLetters(const QList<std::pair<int, OleColor>>& letters)
{
    // The whole list is checked before the caller edits, so a bad entry cannot leave the letters
    // half coloured.
    for (const auto& letter : letters)
        if (letter.first < 0)
            pel::raise(380, QStringLiteral("SelStart"));
}

// Colours one character per entry through the caller's cursor, so that the work falls in the
// caller's edit block. Returns the document position of the last entry, or 0 for an empty list,
// for the caller to place the caret.
int ConteudoResposta::colorEach(QTextCursor& letter, const QList<std::pair<int, OleColor>>& letters)
{
    const QTextDocument& doc = *letter.document();
    int caret = 0;
    for (const auto& [start, color] : letters) {
        caret = rtf::textToDocumentPosition(doc, start);
        letter.setPosition(caret);
        // The end is found by stepping one character in the text's counting and translating back,
        // not by adding 1 to the document position.
        letter.setPosition(rtf::textToDocumentPosition(doc, rtf::documentToTextPosition(doc, caret) + 1),
                           QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(toQColor(color));
        letter.mergeCharFormat(format);
    }
    return caret;
}

void ConteudoResposta::colorLetters(const QList<std::pair<int, OleColor>>& letters)
{
    // An empty list leaves the caret and the selection alone; otherwise the caret moves to the
    // last letter coloured.
    if (letters.isEmpty())
        return;
    checkLetters(letters);
    QTextDocument& doc = *lacuna_->document();
    int caret = 0;
    // A recolouring, as SelColor's: no Change.
    suppressChange_ = true;
    {
        EditScope scope(*this);
        QTextCursor letter(&doc);
        letter.beginEditBlock();
        caret = colorEach(letter, letters);
        letter.endEditBlock();
    }
    suppressChange_ = false;
    QTextCursor at(&doc);
    at.setPosition(caret);
    lacuna_->setTextCursor(at);
}

QVariant ConteudoResposta::foreColorValue() const
{
    const QVariant color = richtext::wholeColorValue(*lacuna_->document());
    // Reading the colour moves the caret to the start and drops the selection, although the method
    // is const.
    const_cast<ConteudoResposta*>(this)->setSelStart(0);
    return color;
}

void ConteudoResposta::setForeColorValue(const QVariant& color)
{
    colorWholeText(richtext::colorFrom(color));
}

quint32 ConteudoResposta::ForeColor() const
{
    // An empty value, which carries no colour, reads as 0 here; foreColorValue() lets a caller
    // tell the two apart.
    return foreColorValue().toUInt();
}

void ConteudoResposta::setForeColor(quint32 color)
{
    colorWholeText(color);
}

void ConteudoResposta::colorWholeText(OleColor color)
{
    // A recolouring, as SelColor's: no Change. The player answers a Change during a talking
    // text's sound by recolouring every box, so a Change here would feed itself.
    suppressChange_ = true;
    {
        EditScope scope(*this);
        richtext::colorAll(*lacuna_->document(), color);
    }
    suppressChange_ = false;
    // Colouring the whole text puts the caret at the start, which callers that need the caret's
    // place must allow for.
    lacuna_->setTextCursor(QTextCursor(lacuna_->document()));
}

void ConteudoResposta::collapseSelection()
{
    setSelLength(0);
}

// ---- The box's looks ----

quint32 ConteudoResposta::BackColor() const
{
    return back_;
}

void ConteudoResposta::setBackColor(quint32 color)
{
    back_ = color;
    QPalette p = lacuna_->palette();
    // The three groups get the same colour, so the background does not change when the box is
    // disabled or its window loses focus.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, toQColor(color));
    setOwnPalette(lacuna_, p);
}

void ConteudoResposta::setBorderStyle(int style)
{
    if (style != 0 && style != 1)
        return;
    borderStyle_ = style;
    lacuna_->setFrameStyle(style == 1 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void ConteudoResposta::setRightMargin(int twips)
{
    // A negative margin counts as 0, and 0 means that lines wrap at the box's own width.
    rightMargin_ = std::max(0, twips);
    if (rightMargin_ > 0) {
        lacuna_->setLineWrapMode(QTextEdit::FixedPixelWidth);
        lacuna_->setLineWrapColumnOrWidth(twipsToPixels(rightMargin_));
    } else {
        lacuna_->setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

bool ConteudoResposta::Locked() const
{
    return lacuna_->isReadOnly();
}

void ConteudoResposta::setLocked(bool locked)
{
    lacuna_->setReadOnly(locked);
    // The box sets its own pointer when it is locked or unlocked; ours stays.
    lacuna_->viewport()->setCursor(lacuna_->cursor());
}

void ConteudoResposta::RiscaTexto(bool pblnRisca)
{
    // suppressChange_ is not set here as it is for recolouring: Qt reports a format change as a
    // change of the contents, so a new strike-out can raise a Change.
    EditScope scope(*this);
    QTextCharFormat format;
    format.setFontStrikeOut(pblnRisca);
    QTextCursor all(lacuna_->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // Nothing stays selected, and the caret stays where the student types: the look changes
    // with every keystroke of a typed gap.
    QTextCursor caret = lacuna_->textCursor();
    caret.clearSelection();
    lacuna_->setTextCursor(caret);
}

void ConteudoResposta::InverteCores(bool pblnInverte)
{
    if (pblnInverte) {
        savedBack_ = back_;
        setBackColor(itemcolor::Green);
        // Switching back depends on this state: it acts only while the background is green. The
        // background then returns to the saved colour, but the text turns green and not to the
        // colour it had before.
        colorWholeText(itemcolor::White);
    } else if (back_ == itemcolor::Green) {
        colorWholeText(itemcolor::Green);
        setBackColor(savedBack_);
    }
}

void ConteudoResposta::setPointers(const QString& boxIcon, const QString& controlIcon)
{
    setPointer(lacuna_, boxIcon);
    // The pointer over the text is that of the viewport, a widget of its own, so it has to be set
    // there too.
    lacuna_->viewport()->setCursor(lacuna_->cursor());
    controlIcon_ = controlIcon;
    setPointer(this, controlIcon_);
}

// ---- Modes, correction, clearing ----

void ConteudoResposta::setModoOperacao(int mode)
{
    modoOperacao_ = mode;
    switch (mode) {
    case 0:
    case 1:
        // Modes 0 and 1 let the item be clicked but not typed in, so the box is enabled yet
        // read-only and the focus goes to the parking button. In mode 0 with sound only the box
        // gets the sound pointer and the control keeps its own. Mode 1 shows the click pointer
        // until the item is corrected.
        setEnabled(true);
        setSelStart(0);
        setLocked(true);
        if (command1_->isVisible())
            command1_->setFocus();
        if (mode == 0 && audioHabilitado_)
            setPointers(itemicon::Sound, controlIcon_);
        else if (mode == 1 && !corrigido_)
            setPointers(itemicon::Click, itemicon::Click);
        else
            setPointers(QString(), QString());
        break;
    case 2:
        setEnabled(true);
        // enabled_ is a flag beside the widget's own state. It and the unlocking must come before
        // setFocus(), because the event filter sends the focus away from a box that is locked or
        // not enabled_.
        enabled_ = true;
        setSelStart(0);
        setLocked(false);
        if (lacuna_->isVisible() && colocaFoco_)
            lacuna_->setFocus();
        colorWholeText(itemcolor::Blue);
        setCorrigido(false);
        setPointers(itemicon::Write, itemicon::Write);
        break;
    case 3:
        enabled_ = false;
        setSelStart(0);
        setLocked(true);
        // New text in the locked box is blue; the box passes by its next change.
        setSelColor(quint32(itemcolor::Blue));
        // Set only after the recolouring, since setSelColor leaves the flag false. It stays set
        // until the next change uses it up or a later recolouring clears it.
        suppressChange_ = true;
        setPointers(QString(), QString());
        setEnabled(false);
        break;
    default:
        break;
    }
}

void ConteudoResposta::setCorrigido(bool corrected)
{
    corrigido_ = corrected;
    // A corrected item is skipped by Tab, while a click can still give its box the focus.
    setTabStop(!corrected);
    lacuna_->setFocusPolicy(corrected ? Qt::ClickFocus : Qt::StrongFocus);
}

void ConteudoResposta::setResultadoCorrecao(int result)
{
    // Result 0 colours the text green, 1 orange and 2 red. Other values are turned away before
    // they index the table, leaving the item as it was.
    static constexpr OleColor colors[] = {itemcolor::Green, itemcolor::Orange, itemcolor::Red};
    if (result < 0 || result > 2)
        return;
    resultadoCorrecao_ = result;
    colorWholeText(colors[result]);
    setCorrigido(true);
    enabled_ = false;
}

void ConteudoResposta::setChanceCorrecao(qint16 chance)
{
    ItemControl::setChanceCorrecao(chance);
    // A second or later chance turns overwrite typing on; a later call with 1 does not turn it
    // off.
    if (chance > 1)
        overwrite_ = true;
}

void ConteudoResposta::LimpaObjeto()
{
    setText(QString());
    // The correction mode chooses the operation mode the emptied item returns to. Other codes only
    // lose the text and the sound.
    const QString mode = ModoCorrecao();
    if (mode == u"BM" || mode == u"EL") {
        setModoOperacao(2);
    } else if (mode == u"BP" || mode == u"DD") {
        // The corrected state is cleared before the mode is set, because mode 1 shows the click
        // pointer only on an item not corrected. Mode 2 clears it by itself.
        setCorrigido(false);
        setModoOperacao(1);
    } else if (mode == u"MS") {
        setCorrigido(false);
        setModoOperacao(3);
    }
    setAudioHabilitado(false);
}

void ConteudoResposta::PreencheAleatorio()
{
    // One character is enough for Preenchido() to count the item as answered.
    setText(QStringLiteral("."));
}

bool ConteudoResposta::Preenchido() const
{
    return !Text().isEmpty();
}

void ConteudoResposta::VisibleLacuna(bool pblnVisible)
{
    lacuna_->setVisible(pblnVisible);
    command1_->setVisible(pblnVisible);
    setSelStart(0);
}

QWidget* ConteudoResposta::tabTarget() const { return lacuna_; }

void ConteudoResposta::SetFocos()
{
    if (lacuna_->isEnabled() && lacuna_->isVisible() && colocaFoco_)
        lacuna_->setFocus();
}

// ---- Change ----

void ConteudoResposta::documentChanged()
{
    // Inside an EditScope the change is only noted, for the scope to raise on closing; a change
    // from the student's typing is raised at once.
    if (editing_ > 0)
        changedWhileEditing_ = true;
    else
        raiseChange();
}

void ConteudoResposta::raiseChange()
{
    // The flag works once: it swallows this Change and is cleared, so the next one goes out.
    if (std::exchange(suppressChange_, false))
        return;
    emit Change(Index());
}

// ---- Keys ----

int ConteudoResposta::room() const
{
    if (maxLength_ <= 0)
        return INT_MAX;
    // Selected characters count as free, since typing replaces them. With a limit of 10, a text of
    // 8 and 3 selected, the room is 10 - (8 - 3) = 5.
    return maxLength_ - (int(Text().size()) - SelLength());
}

void ConteudoResposta::boxKeyPress(QKeyEvent* event)
{
    auto* box = static_cast<AnswerBox*>(lacuna_);
    // Handlers of the signals below may delete the control, so the pointer is tested after each
    // one before a member is touched.
    const QPointer<ConteudoResposta> self(this);
    const short pressed = keyCodeOf(event->key());
    short keyCode = pressed;
    short shift = shiftStateOf(event->modifiers());
    // Overwrite typing: the typed character replaces the one after the caret.
    if (overwrite_ && !isOneOf(keyCode, {39, 37, 38, 40, 16, 45, 46, 8}))
        setSelLength(1);
    emit KeyDown(Index(), keyCode, shift);
    if (!self)
        return;
    // F9 to F12 (120 to 123) leave the player's correction key as it is; the other keys clear it.
    if (keyCode < 120 || keyCode > 123)
        if (TextItemHost* player = findTextItemHost(this))
            player->clearTeclaCorrecao();
    // The box never switches its own insert mode.
    if (keyCode == 45)
        keyCode = 0;

    const int ascii = keyAsciiOf(event);
    if (ascii < 0) {
        // A key that types nothing is dropped when its code was set to 0, by the KeyDown handler
        // or by the Insert rule above. One that had no code from the start still goes to the box.
        if (pressed != 0 && keyCode == 0)
            return;
        box->passKeyPress(event);
        return;
    }
    short keyAscii = short(ascii);
    emit KeyPress(Index(), keyAscii);
    // A handler cancels the character by setting keyAscii to 0.
    if (!self || keyAscii == 0)
        return;
    if (keyAscii >= 32 || keyAscii == 13) {
        // Enter needs room for two, as a line break counts as CR LF in the text. Control
        // characters such as Backspace skip the test, so a full box can still be corrected.
        if (room() < (keyAscii == 13 ? 2 : 1))
            return;
    }
    if (keyAscii == ascii) {
        box->passKeyPress(event);
        return;
    }
    // The handler typed another character in place of the key's own.
    const int key = keyAscii == 8 ? Qt::Key_Backspace : keyAscii == 13 ? Qt::Key_Return : Qt::Key_unknown;
    // Of the modifiers only Shift is kept, so that the box does not take the substituted character
    // for a shortcut.
    QKeyEvent changed(QEvent::KeyPress, key, event->modifiers() & Qt::ShiftModifier, QString(QChar(keyAscii)));
    box->passKeyPress(&changed);
}

void ConteudoResposta::boxKeyUp(QKeyEvent* event)
{
    short keyCode = keyCodeOf(event->key());
    short shift = shiftStateOf(event->modifiers());
    if (shift == 2)
        lacuna_->viewport()->repaint();
    emit KeyUp(Index(), keyCode, shift);
}

// ---- Mouse and focus ----

void ConteudoResposta::boxMouse(QMouseEvent* event)
{
    QWidget* surface = lacuna_->viewport();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The release that ends a double click follows this event; the flag keeps it from counting
        // as one more click.
        afterDblClick_ = true;
        emit DblClick(Index());
        return;
    case QEvent::MouseButtonRelease: {
        // A locked box may still be dragged over, so what was selected is dropped on release.
        if (Locked())
            collapseSelection();
        const QPointer<ConteudoResposta> self(this);
        raiseMouse(surface, event);
        // The flag is read and cleared first, before the button and place are tested, so it cannot
        // linger after a release that is no click. A click needs the left button let go inside the
        // box.
        const bool click = !std::exchange(afterDblClick_, false) && event->button() == Qt::LeftButton
            && surface->rect().contains(event->position().toPoint());
        if (!self || !click)
            return;
        clickActions();
        // The sound or a Click handler may have removed the control or locked the box, so the
        // state is tested anew before the focus is given.
        if (self && lacuna_->isEnabled() && !Locked() && lacuna_->isVisible() && colocaFoco_)
            lacuna_->setFocus();
        return;
    }
    default:
        raiseMouse(surface, event);
        return;
    }
}

void ConteudoResposta::mouseOn(QWidget* element, QMouseEvent* event)
{
    // Handles clicks on the control's own surface, such as the strip with the baseline; the box's
    // events come through boxMouse instead.
    if (element != this)
        return;
    if (event->type() == QEvent::MouseButtonDblClick) {
        afterDblClick_ = true;
        emit DblClick(Index());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (!std::exchange(afterDblClick_, false) && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint()))
            clickActions();
    }
}

void ConteudoResposta::clickActions()
{
    if (modoOperacao_ == 0 && audioHabilitado_) {
        const QPointer<ConteudoResposta> self(this);
        // The running sound is interrupted first, then the screen and the slider are checked. If
        // one of these fails, the click ends here and no Click is raised.
        if (!interruptSoundForClick(this) || !exerciseScreenActive() || !quietSliderForClick(this))
            return;
        // Taking the box's enabled state away and back drops its caret.
        lacuna_->setEnabled(false);
        lacuna_->setEnabled(true);
        if (ItemHost* h = host()) {
            h->somItens().TocaAudio(arquivoAudio_);
            // Other events may run while the sound plays and remove the item, so nothing of it is
            // touched before this test.
            if (!self)
                return;
        }
        collapseSelection();
        // The host is asked for again after the sound instead of being kept from before it.
        if (ItemHost* h = host())
            h->setNavegacaoAtiva(true);
    }
    emit Click(Index());
}

bool ConteudoResposta::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (event->type() == QEvent::FocusIn) {
            if (watched == lacuna_) {
                // A box not to be typed in passes the focus to the parking button, provided that
                // one is enabled and visible; otherwise the box keeps it. A box that may be typed
                // in only loses its selection, so the first key typed does not replace the answer.
                if ((Locked() || !enabled_ || !colocaFoco_) && command1_->isEnabled() && command1_->isVisible())
                    command1_->setFocus();
                else
                    setSelLength(0);
            } else if (watched == command1_) {
                // The second step of the hand-over: the parking button does not hold the focus
                // when there is a player to take it.
                if (TextItemHost* player = findTextItemHost(this))
                    player->focusPlayerButton();
            }
        }
        return ItemControl::eventFilter(watched, event);
    });
}

} // namespace pel
