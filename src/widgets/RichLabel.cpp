/*
 * Shows rich or plain text in a text edit that takes no input, and hands the reading, writing and
 * position counting to the rtf functions. Selection calls work on a private cursor, sel_, which is
 * never made the widget's own cursor, so they change the document without marking anything on
 * screen. Setting the whole text puts that cursor back to the start; a caller sets the start
 * first, then the length, then reads or formats the selection.
 */
#include "widgets/RichLabel.h"

#include "base/Twips.h"
#include "widgets/Rtf.h"

#include <QTextBlock>

#include <cmath>

namespace pel {

RichLabel::RichLabel(QWidget* parent) : QTextEdit(parent), sel_(document())
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    // Without a margin the document's size is the size of its text, which sizeHint() reports as it
    // is.
    document()->setDocumentMargin(0);
    viewport()->setCursor(Qt::ArrowCursor);
    // The box is disabled only to refuse input: its text keeps its colours.
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    setPalette(p);
}

QString RichLabel::textRtf() const
{
    return rtf::write(*document());
}

void RichLabel::setTextRtf(const QString& rtf)
{
    rtf::read(rtf, *document());
    // The old selection belonged to the replaced content; a new cursor stands at position 0 with
    // nothing selected.
    sel_ = QTextCursor(document());
}

QString RichLabel::text() const
{
    return rtf::plainText(*document());
}

void RichLabel::setText(const QString& text)
{
    rtf::setPlainText(*document(), text);
    sel_ = QTextCursor(document());
}

void RichLabel::setTransparent(bool transparent)
{
    transparent_ = transparent;
    viewport()->setAutoFillBackground(!transparent);
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    QPalette p = palette();
    if (transparent)
        p.setColor(QPalette::Base, Qt::transparent);
    else
        p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    setPalette(p);
}

int RichLabel::selStart() const
{
    return rtf::documentToTextPosition(*document(), sel_.selectionStart());
}

void RichLabel::setSelStart(int start)
{
    // Moves the anchor too, so this drops the selection; the length has to be set after it.
    sel_.setPosition(rtf::textToDocumentPosition(*document(), std::max(0, start)));
}

int RichLabel::selLength() const
{
    const QTextDocument& doc = *document();
    return rtf::documentToTextPosition(doc, sel_.selectionEnd())
        - rtf::documentToTextPosition(doc, sel_.selectionStart());
}

void RichLabel::setSelLength(int length)
{
    const QTextDocument& doc = *document();
    const int start = sel_.selectionStart();
    // The end is counted in text positions and then mapped back. In "ab\r\ncd", start 1 and length
    // 3 end at text position 4, which is document position 3, as the break is one character there.
    const int end = rtf::documentToTextPosition(doc, start) + std::max(0, length);
    sel_.setPosition(start);
    sel_.setPosition(rtf::textToDocumentPosition(doc, end), QTextCursor::KeepAnchor);
}

QString RichLabel::selText() const
{
    QString s = sel_.selectedText();
    s.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"));
    s.replace(QChar(QChar::LineSeparator), QLatin1String("\r\n"));
    s.remove(QChar(QChar::ObjectReplacementCharacter));
    return s;
}

void RichLabel::setSelText(const QString& text)
{
    QString s = text;
    // CR LF goes first, or its two characters would become two paragraph breaks. insertText()
    // starts a new paragraph at each LF and replaces what is selected.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    sel_.insertText(s);
}

OleColor RichLabel::selColor() const
{
    QTextCursor at(document());
    // charFormat() gives the format of the character before the cursor, so the first selected
    // character is read from one position further on.
    at.setPosition(sel_.hasSelection() ? sel_.selectionStart() + 1 : sel_.position());
    const QTextCharFormat f = at.charFormat();
    return f.foreground().style() == Qt::NoBrush ? 0 : fromQColor(f.foreground().color());
}

void RichLabel::setSelColor(OleColor color)
{
    QTextCharFormat f;
    f.setForeground(toQColor(color, palette()));
    // Merging changes the foreground alone; font, weight and the rest stay as they are.
    sel_.mergeCharFormat(f);
}

int RichLabel::selAlignment() const
{
    QTextCursor at(document());
    at.setPosition(sel_.selectionStart());
    const Qt::Alignment a = at.blockFormat().alignment();
    if (a & Qt::AlignHCenter)
        return AlignCenter;
    return (a & Qt::AlignRight) ? AlignRight : AlignLeft;
}

void RichLabel::setSelAlignment(int alignment)
{
    QTextBlockFormat f;
    f.setAlignment(alignment == AlignCenter ? Qt::AlignHCenter
                   : alignment == AlignRight ? Qt::AlignRight
                                             : Qt::AlignLeft);
    sel_.mergeBlockFormat(f);
}

void RichLabel::setRightMargin(int twips)
{
    rightMargin_ = std::max(0, twips);
    if (rightMargin_ > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // The width counts only in the fixed mode; a margin of 0 or less goes back to wrapping at
        // the widget's width.
        setLineWrapColumnOrWidth(twipsToPixels(rightMargin_));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

QSize RichLabel::sizeHint() const
{
    QTextDocument* doc = document();
    // Rounded up, so that a fraction of a pixel does not wrap or cut the last word.
    return {int(std::ceil(doc->idealWidth())), int(std::ceil(doc->size().height()))};
}

} // namespace pel
