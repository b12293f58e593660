/*
 * Turns RTF or plain text into a QTextDocument, and gives a document's plain text and the mapping
 * between positions in the two. read() sends text without the RTF opening to setPlainText();
 * otherwise it clears the document and either inserts the fragment kept from the same text read
 * last or runs a Reader over it. The Reader walks the string once with a stack of group states,
 * gathers characters, and flushes them before the format or group they belong to changes.
 * plainText() and the position functions must agree on widths: a paragraph or line break counts
 * two, an embedded object none.
 */
#include "widgets/Rtf.h"
#include "widgets/RtfCodePage.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace pel::rtf {

namespace {


// Sizes from the text are clamped to what can be shown.
constexpr int MaxPicturePixels = 4000;
// Counts the kept states, the base one included; braces nested deeper are only counted, so damaged
// input cannot grow the stack without end.
constexpr int MaxGroupDepth = 1000;
// A longer word is still read to its end, but only its first 32 letters are looked up.
constexpr int MaxWordLength = 32;

// What a control word is beyond the ones tested by name: a destination whose content is skipped,
// or a character it stands for. Looked up once per word.
struct WordKind {
    bool skipped = false;
    char16_t symbol = 0;
};

// Built at the first call and then shared. A word not in the table gives the default kind, neither
// skipped nor a symbol. As "cell" is a tab and "row" ends a paragraph, a table comes out as lines
// of tabbed text.
const QHash<QString, WordKind>& wordKinds()
{
    static const QHash<QString, WordKind> kinds = [] {
        QHash<QString, WordKind> k;
        const char* const skipped[] = {
            "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
            "footerr", "footerf", "footnote", "fldinst", "filetbl", "revtbl", "listtable",
            "listoverridetable", "nonshppict", "pntxta", "pntxtb", "ftnsep", "ftnsepc", "ftncn",
            "aftnsep", "aftnsepc", "aftncn", "template", "xe", "tc", "rxe", "txe", "objdata",
            "private", "annotation", "atnid", "atnauthor", "bkmkstart", "bkmkend", "themedata",
            "colorschememapping", "datastore", "latentstyles", "generator"
        };
        for (const char* name : skipped)
            k.insert(QString::fromLatin1(name), {true, 0});
        const std::pair<const char*, char16_t> symbols[] = {
            {"tab", u'\t'},        {"line", 0x2028},    {"emdash", 0x2014},    {"endash", 0x2013},
            {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},    {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},   {"cell", u'\t'},
        };
        for (const auto& [name, symbol] : symbols)
            k.insert(QString::fromLatin1(name), {false, symbol});
        return k;
    }();
    return kinds;
}

// Whether the control word is one of these names (their lengths known when compiled).
template <size_t... N>
bool isAnyOf(const QString& w, const char (&... names)[N])
{
    // N counts the literal's closing zero, which is left out of the comparison.
    return ((w == QLatin1String(names, qsizetype(N - 1))) || ...);
}

enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

// What a group carries: character and paragraph formats and where its text goes.
struct GroupState {
    Destination dest = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = -1; // -1: the default font (\deff)
    // In half points: 24 is 12 points, and charFormat() halves it.
    int halfPoints = 24;
    int color = 0; // 0: automatic
    Qt::Alignment align = Qt::AlignLeft;
    int unicodeSkip = 1;
};

struct Picture {
    enum Kind { None, Png, Jpeg, Other } kind = None;
    QByteArray data;
    // The first hex digit of a byte while its second is awaited, -1 when none is waiting.
    int nibble = -1;
    // The goal sizes are in twips and 0 when not given; shownSize() then falls back on a natural
    // size.
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0;
    int scaleX = 100, scaleY = 100;
};

// Returns -1 for anything but a hex digit, which the callers use to pass over line ends in picture
// data and to reject a broken \'hh.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// ASCII only, since QChar::isLetter() would also accept accented letters, which end a control
// word.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads one text into one document, once, as its position and tables start fresh only with the
// object. Text waits in two places: text_ holds decoded characters, and bytes_ the \'hh bytes that
// come after them. Bytes must therefore be flushed into text_ before another character is added,
// or the order would be lost.
class Reader {
public:
    Reader(const QString& text, QTextDocument& doc) : s_(text), doc_(doc), cursor_(&doc) {}

    void run()
    {
        // A base state below the document's own group, so state() has something to return
        // throughout; the text's first brace pushes the second.
        stack_.push_back(GroupState{});
        const qsizetype n = s_.size();
        while (i_ < n) {
            const QChar c = s_.at(i_);
            if (c == u'{') {
                ++i_;
                openGroup();
            } else if (c == u'}') {
                ++i_;
                if (!closeGroup())
                    break; // the document's own group ended: what follows is not part of it
            } else if (c == u'\\') {
                ++i_;
                controlSequence();
            } else {
                ++i_;
                if (c == u'\r' || c == u'\n')
                    continue;
                character(c);
            }
        }
        // Input cut off in the middle of a group ends here too, so what was read is kept. The
        // order matters: bytes into text_, text_ into the document, then the alignment for the
        // last paragraph.
        flushBytes();
        flushText();
        endParagraph(false);
    }

private:
    GroupState& state() { return stack_.back(); }

    void openGroup()
    {
        flushBytes();
        flushText();
        skipCount_ = 0;
        ignorableNext_ = false;
        if (stack_.size() >= MaxGroupDepth) {
            ++overflowDepth_; // deeper groups share the innermost kept state
            return;
        }
        // The inner group starts as a copy, so it inherits its parent's formats, and whatever it
        // changes is gone when it is popped.
        stack_.push_back(stack_.back());
    }

    // Returns false when the outermost group closed.
    bool closeGroup()
    {
        // Flushed before the state is popped, as the waiting text takes its format from the
        // closing group.
        flushBytes();
        flushText();
        skipCount_ = 0;
        ignorableNext_ = false;
        // Closing braces first use up the uncounted depth. Two groups opened beyond the limit set
        // it to 2, and the next two closings bring it back to 0 without popping a state that
        // belongs to an outer group.
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            return true;
        }
        if (stack_.size() <= 2)
            return false; // the last paragraph takes this group's format in run()
        // Inner groups inherit the destination, so a picture or a font table is finished only when
        // the group outside it has another one. The font case catches a last name without its
        // semicolon.
        const Destination closing = stack_.back().dest;
        stack_.pop_back();
        if (closing == Destination::Picture && state().dest != Destination::Picture)
            insertPicture();
        if (closing == Destination::FontTable && state().dest != Destination::FontTable)
            endFontEntry();
        return true;
    }

    // Reads what follows a backslash: letters with an optional signed number and one space, or a
    // single symbol. "\fs24 Hi" gives the word fs with value 24, and the text goes on at "H".
    void controlSequence()
    {
        const qsizetype n = s_.size();
        if (i_ >= n)
            return;
        const QChar c = s_.at(i_);
        if (isAsciiLetter(c)) {
            const qsizetype start = i_;
            while (i_ < n && isAsciiLetter(s_.at(i_)))
                ++i_;
            const QString word = s_.mid(start, std::min<qsizetype>(i_ - start, MaxWordLength));
            bool hasParam = false;
            bool negative = false;
            long long param = 0;
            // A minus sign belongs to the word only when a digit follows; in "\b-x" the word is b
            // and "-x" is text.
            if (i_ + 1 < n && s_.at(i_) == u'-' && isAsciiDigit(s_.at(i_ + 1))) {
                negative = true;
                ++i_;
            }
            while (i_ < n && isAsciiDigit(s_.at(i_))) {
                hasParam = true;
                // Limited at each digit, so a long run of digits stops at INT_MAX instead of
                // overflowing.
                param = std::min<long long>(param * 10 + (s_.at(i_).unicode() - '0'), INT_MAX);
                ++i_;
            }
            // One space ends the word and is part of it; a second one is text.
            if (i_ < n && s_.at(i_) == u' ')
                ++i_;
            const int value = int(negative ? -param : param);
            controlWord(word, hasParam, value);
            return;
        }
        ++i_;
        if (c == u'\'') {
            int byte = -1;
            if (i_ + 1 < n) {
                const int hi = hexValue(s_.at(i_)), lo = hexValue(s_.at(i_ + 1));
                // When either digit is not hex, only the \' is dropped and what follows is read as
                // ordinary text.
                if (hi >= 0 && lo >= 0) {
                    byte = hi * 16 + lo;
                    i_ += 2;
                }
            }
            if (byte >= 0)
                hexByte(uchar(byte));
            return;
        }
        controlSymbol(c);
    }

    // A character, \'hh or control sequence right after \u is its ANSI stand-in.
    bool skippedAfterUnicode()
    {
        if (skipCount_ <= 0)
            return false;
        --skipCount_;
        return true;
    }

    void character(QChar c)
    {
        if (skippedAfterUnicode())
            return;
        literal(c);
    }

    // A character of the text, or of the table or picture being read.
    void literal(QChar c)
    {
        // A \* counts only for the control word right after it, so a character in between cancels
        // it.
        ignorableNext_ = false;
        switch (state().dest) {
        case Destination::Text:
            flushBytes();
            // A raw byte of the code page read as Latin-1 (0x80 to 0x9F) is its Windows-1252 character.
            addText(c.unicode() >= 0x80 && c.unicode() < 0xA0 ? cp1252ToUnicode(uchar(c.unicode())) : c);
            break;
        case Destination::FontTable:
            flushBytes();
            if (c == u';')
                endFontEntry();
            else
                fontName_ += c;
            break;
        case Destination::ColorTable:
            if (c == u';')
                endColorEntry();
            break;
        case Destination::Picture:
            pictureNibble(c);
            break;
        case Destination::Skip:
            break;
        }
    }

    void hexByte(uchar byte)
    {
        if (skippedAfterUnicode())
            return;
        ignorableNext_ = false;
        const Destination d = state().dest;
        // Bytes are gathered rather than decoded singly, because in a double-byte code page two
        // \'hh make one character.
        if (d == Destination::Text || d == Destination::FontTable)
            bytes_ += char(byte);
    }

    void controlSymbol(QChar c)
    {
        if (c == u'*') {
            ignorableNext_ = true;
            return;
        }
        if (skippedAfterUnicode())
            return;
        ignorableNext_ = false;
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            literal(c);
            break;
        case u'~':
            special(QChar(0x00A0));
            break;
        case u'_':
            special(QChar(0x2011));
            break;
        // A backslash before a line end is a paragraph break. With CR LF the CR makes it and run()
        // drops the LF, so there is one break.
        case u'\r':
        case u'\n':
            paragraph();
            break;
        default: // \- optional hyphen, \| \: and anything unknown
            break;
        }
    }

    // A character produced by a control word or symbol, in the text only.
    void special(QChar c)
    {
        if (state().dest == Destination::Text) {
            flushBytes();
            addText(c);
        }
    }

    // The order of the tests matters. Destinations come first, as they decide what the other words
    // mean; then tables and pictures take the words inside them; only words in the text reach the
    // document properties, symbols and formats.
    void controlWord(const QString& w, bool hasParam, int value)
    {
        // Tested before everything else, even in skipped groups: the data after \bin may hold
        // braces and backslashes that must not be read as RTF.
        if (w == QLatin1String("bin")) {
            binary(hasParam ? std::max(0, value) : 0);
            return;
        }
        if (skippedAfterUnicode())
            return;
        // Taken and cleared at once, so that \* marks this word and no later one.
        const bool ignorable = ignorableNext_;
        ignorableNext_ = false;
        GroupState& st = state();
        if (st.dest == Destination::Skip)
            return;

        // Destinations.
        if (w == QLatin1String("fonttbl")) {
            // Flushed before the destination changes, since flushBytes() sends the waiting bytes
            // wherever the current destination points.
            flushAll();
            st.dest = Destination::FontTable;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            flushAll();
            st.dest = Destination::ColorTable;
            return;
        }
        if (w == QLatin1String("pict")) {
            flushAll();
            // A repeated \pict within one picture must not throw away the data already read.
            if (st.dest != Destination::Picture) {
                st.dest = Destination::Picture;
                picture_ = Picture{};
            }
            return;
        }
        // Returns before the \* test below, so the group {\*\shppict ...} is read although it is
        // marked as ignorable.
        if (isAnyOf(w, "shppict", "fldrslt", "field"))
            return; // their content is shown
        const WordKind kind = wordKinds().value(w);
        // A \* before a word not handled above skips the rest of its group; the state popped at
        // the closing brace ends the skipping. Without \*, an unknown word has no effect and its
        // group's text is shown.
        if (ignorable || kind.skipped) {
            flushAll();
            st.dest = Destination::Skip;
            return;
        }

        if (st.dest == Destination::Picture) {
            pictureWord(w, hasParam, value);
            return;
        }
        if (st.dest == Destination::ColorTable) {
            const int v = std::clamp(value, 0, 255);
            if (w == QLatin1String("red"))
                red_ = v, componentSeen_ = true;
            else if (w == QLatin1String("green"))
                green_ = v, componentSeen_ = true;
            else if (w == QLatin1String("blue"))
                blue_ = v, componentSeen_ = true;
            return;
        }
        if (st.dest == Destination::FontTable) {
            if (w == QLatin1String("f")) {
                // The waiting bytes still belong to the previous name, which is stored before the
                // new number replaces the old one.
                flushBytes();
                if (!fontName_.trimmed().isEmpty())
                    endFontEntry();
                fontNumber_ = value;
            }
            return;
        }

        // Document properties.
        if (w == QLatin1String("ansicpg")) {
            codePage_ = value;
            // The decoder belongs to the old code page; flushBytes() makes a new one when it next
            // needs it.
            decoder_.reset();
            return;
        }
        if (w == QLatin1String("deff")) {
            // Only the number is kept, as the font table may come later; charFormat() looks the
            // name up when text is inserted.
            defaultFont_ = value;
            return;
        }
        if (w == QLatin1String("uc")) {
            st.unicodeSkip = std::max(0, value);
            return;
        }
        if (w == QLatin1String("u")) {
            flushBytes();
            int code = value;
            // The number is a signed 16-bit value, so the upper half comes as negative: -3913
            // becomes 61623, or 0xF0B7.
            if (code < 0)
                code += 65536;
            addUnicode(code);
            skipCount_ = st.unicodeSkip;
            return;
        }

        // Text that control words stand for.
        if (kind.symbol) {
            special(QChar(kind.symbol));
            return;
        }
        if (isAnyOf(w, "par", "sect", "page", "row")) {
            paragraph();
            return;
        }

        // Formats: the text so far keeps the format it had.
        flushAll();
        // A switch without a number is on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasParam || value != 0;
        if (w == QLatin1String("b"))
            st.bold = on;
        else if (w == QLatin1String("i"))
            st.italic = on;
        else if (isAnyOf(w, "ul", "uld", "uldb", "ulw", "uldash", "ulth", "ulwave"))
            st.underline = on;
        else if (w == QLatin1String("ulnone"))
            st.underline = false;
        else if (isAnyOf(w, "strike", "striked"))
            st.strike = on;
        else if (w == QLatin1String("f"))
            st.font = std::max(0, value);
        else if (w == QLatin1String("fs"))
            st.halfPoints = hasParam ? std::clamp(value, 2, 3276) : 24;
        else if (w == QLatin1String("cf"))
            st.color = std::max(0, value);
        else if (w == QLatin1String("plain")) {
            // Resets the character format only; the alignment is left to \pard.
            st.bold = st.italic = st.underline = st.strike = false;
            st.font = -1;
            st.halfPoints = 24;
            st.color = 0;
        } else if (w == QLatin1String("pard"))
            st.align = Qt::AlignLeft;
        else if (w == QLatin1String("ql"))
            st.align = Qt::AlignLeft;
        else if (w == QLatin1String("qc"))
            st.align = Qt::AlignHCenter;
        else if (w == QLatin1String("qr"))
            st.align = Qt::AlignRight;
        else if (w == QLatin1String("qj"))
            st.align = Qt::AlignJustify;
        // Anything else is a word this reader does not use.
    }

    // Steps over the raw data after \bin, one byte per character, and keeps it when a picture is
    // being read. A count beyond the end of the text is cut to what is left.
    void binary(int count)
    {
        const qsizetype available = s_.size() - i_;
        const qsizetype take = std::min<qsizetype>(count, available);
        if (state().dest == Destination::Picture && skipCount_ <= 0) {
            for (qsizetype k = 0; k < take; ++k)
                picture_.data += char(s_.at(i_ + k).unicode() & 0xFF);
        }
        i_ += take;
        if (skipCount_ > 0)
            --skipCount_;
    }

    void addUnicode(int code)
    {
        // In the text, a code out of range ends as 0 or 0xFFFF, and addText() drops both.
        code = std::clamp(code, 0, 0xFFFF);
        if (state().dest == Destination::FontTable) {
            fontName_ += QChar(char16_t(code));
            return;
        }
        special(QChar(char16_t(code)));
    }

    void addText(QChar c)
    {
        const char16_t u = c.unicode();
        // Control characters of damaged input and the document's own markers are dropped.
        if ((u < 0x20 && u != u'\t') || u == 0x7F || u == 0xFFFC || u == 0xFFFE || u == 0xFFFF)
            return;
        // insertText() would start a new block at a paragraph separator, outside paragraph() and
        // its alignment; a line separator keeps the break within the paragraph.
        if (u == 0x2029)
            c = QChar(0x2028);
        text_ += c;
    }

    void flushAll()
    {
        flushBytes();
        flushText();
    }

    // Turns the pending \'hh bytes into text in the document's code page.
    void flushBytes()
    {
        if (bytes_.isEmpty())
            return;
        QString decoded;
        // Windows-1252 has its own table and needs no decoder. Another page is decoded by its
        // "windows-" name; if that name is unknown or nothing comes out, the bytes are read as
        // Windows-1252 below rather than lost.
        if (codePage_ != 1252 && codePage_ > 0) {
            if (!decoder_)
                decoder_.emplace(QByteArray("windows-") + QByteArray::number(codePage_));
            if (decoder_->isValid())
                decoded = decoder_->decode(bytes_);
        }
        if (decoded.isEmpty()) {
            for (char b : std::as_const(bytes_))
                decoded += cp1252ToUnicode(uchar(b));
        }
        bytes_.clear();
        if (state().dest == Destination::FontTable) {
            fontName_ += decoded;
            return;
        }
        for (QChar c : std::as_const(decoded))
            addText(c);
    }

    // Builds the format for waiting text from the innermost state. A font number without a name
    // leaves the family unset, and a colour that is 0, beyond the table or without components sets
    // no foreground, so the defaults of the document and its viewer apply.
    QTextCharFormat charFormat() const
    {
        const GroupState& st = stack_.back();
        QTextCharFormat f;
        f.setFontWeight(st.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st.italic);
        f.setFontUnderline(st.underline);
        f.setFontStrikeOut(st.strike);
        // Divided by 2.0 to keep halves: 17 half points are 8.5 points.
        f.setFontPointSize(st.halfPoints / 2.0);
        const int font = st.font >= 0 ? st.font : defaultFont_;
        if (const auto it = fonts_.constFind(font); it != fonts_.constEnd() && !it->isEmpty())
            f.setFontFamilies(QStringList{*it});
        if (st.color > 0 && st.color < int(colors_.size()) && colors_.at(st.color).isValid())
            f.setForeground(colors_.at(st.color));
        return f;
    }

    // Inserts the waiting run in one piece with the current format, which is why it must be called
    // before the format changes.
    void flushText()
    {
        if (text_.isEmpty())
            return;
        cursor_.insertText(text_, charFormat());
        text_.resize(0); // its room kept for the next run
    }

    // The alignment is the one in force when the paragraph ends, so \qc anywhere before \par
    // centres the whole paragraph. The next block starts with the same alignment and the current
    // character format, so that an empty paragraph also has the height of its font.
    void endParagraph(bool startNext)
    {
        QTextBlockFormat bf = cursor_.blockFormat();
        bf.setAlignment(stack_.back().align);
        cursor_.setBlockFormat(bf);
        if (startNext) {
            cursor_.insertBlock(bf, charFormat());
        }
    }

    void paragraph()
    {
        if (state().dest != Destination::Text)
            return;
        flushAll();
        endParagraph(true);
    }

    void endFontEntry()
    {
        const QString name = fontName_.trimmed();
        // The first name given for a number stays; an entry without a number or a name is not
        // stored.
        if (fontNumber_ >= 0 && !name.isEmpty() && !fonts_.contains(fontNumber_))
            fonts_.insert(fontNumber_, name);
        fontName_.clear();
    }

    void endColorEntry()
    {
        // An entry without components still takes its place, or the later indexes would shift.
        // "\colortbl;\red255\green0\blue0;" stores an invalid colour as 0, which is the automatic
        // one, and red as 1.
        colors_.push_back(componentSeen_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        componentSeen_ = false;
    }

    void pictureWord(const QString& w, bool hasParam, int value)
    {
        Picture& p = picture_;
        // A size or scale word without a number gives 0, which shownSize() treats as not given.
        const int v = hasParam ? value : 0;
        if (w == QLatin1String("pngblip"))
            p.kind = Picture::Png;
        else if (w == QLatin1String("jpegblip"))
            p.kind = Picture::Jpeg;
        else if (isAnyOf(w, "wmetafile", "emfblip", "macpict", "dibitmap", "wbitmap", "pmmetafile"))
            p.kind = Picture::Other;
        else if (w == QLatin1String("picw"))
            p.width = v;
        else if (w == QLatin1String("pich"))
            p.height = v;
        else if (w == QLatin1String("picwgoal"))
            p.goalWidth = v;
        else if (w == QLatin1String("pichgoal"))
            p.goalHeight = v;
        else if (w == QLatin1String("picscalex"))
            p.scaleX = v;
        else if (w == QLatin1String("picscaley"))
            p.scaleY = v;
    }

    // Joins hex digits in pairs: "8" waits in nibble, and a "9" after it adds the byte 0x89.
    // Spaces and line ends between digits are passed over.
    void pictureNibble(QChar c)
    {
        const int h = hexValue(c);
        if (h < 0)
            return;
        if (picture_.nibble < 0) {
            picture_.nibble = h;
        } else {
            picture_.data += char(picture_.nibble * 16 + h);
            picture_.nibble = -1;
        }
    }

    // A goal size counts 15 twips to the pixel and goes before the natural size. A goal of 1500 at
    // scale 50 gives 100 and then 50 pixels; a goal of 0 with 200 natural pixels at 100 stays 200.
    static int shownSize(int goalTwips, int natural, int scale)
    {
        const double base = goalTwips > 0 ? goalTwips / 15.0 : natural;
        const double scaled = base * (scale > 0 ? scale : 100) / 100.0;
        return int(std::clamp(scaled, 1.0, double(MaxPicturePixels)));
    }

    void insertPicture()
    {
        // Takes the picture and leaves an empty one behind, so nothing of it reaches the next.
        const Picture p = std::exchange(picture_, Picture{});
        QImage image;
        if (p.kind == Picture::Png)
            image.loadFromData(p.data, "PNG");
        else if (p.kind == Picture::Jpeg)
            image.loadFromData(p.data, "JPEG");
        // Also true when PNG or JPEG data cannot be decoded. The blank image is one pixel, so its
        // shown size has to come from the sizes in the text.
        const bool placeholder = image.isNull();
        if (placeholder) {
            // A picture kind we do not draw keeps its place as a blank area.
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        // The image is stored as a resource of the document and the format refers to it by name
        // alone, so each picture in a document needs a name of its own.
        const QString name = QStringLiteral("rtf-picture-%1").arg(++pictureCount_);
        doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat f;
        f.setName(name);
        const bool sized = p.goalWidth > 0 || p.scaleX != 100 || placeholder;
        if (sized) {
            f.setWidth(shownSize(p.goalWidth, placeholder ? p.width : image.width(), p.scaleX));
            f.setHeight(shownSize(p.goalHeight, placeholder ? p.height : image.height(), p.scaleY));
        }
        flushText();
        cursor_.insertImage(f);
    }

    const QString& s_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    qsizetype i_ = 0;
    std::vector<GroupState> stack_;
    int overflowDepth_ = 0;
    int skipCount_ = 0;
    bool ignorableNext_ = false;

    QString text_;
    QByteArray bytes_;
    int codePage_ = 1252;
    std::optional<QStringDecoder> decoder_;

    QHash<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    QString fontName_;

    std::vector<QColor> colors_;
    bool componentSeen_ = false;
    int red_ = 0, green_ = 0, blue_ = 0;

    Picture picture_;
    int pictureCount_ = 0;
};


} // namespace

// The opening must be the very first characters; a text with a space before it is taken as plain.
bool isRtf(const QString& text)
{
    return text.startsWith(QLatin1String("{\\rtf"));
}

namespace {

// The document's layout and listeners hear of the whole text once, not of every piece of it.
class OneEdit {
public:
    // Ends the edit in the destructor, so a function that returns early still closes it.
    explicit OneEdit(QTextDocument& doc) : cursor_(&doc) { cursor_.beginEditBlock(); }
    ~OneEdit() { cursor_.endEditBlock(); }
    // A copy would end the same edit block a second time.
    OneEdit(const OneEdit&) = delete;
    OneEdit& operator=(const OneEdit&) = delete;

private:
    QTextCursor cursor_;
};

// Whether the document holds nothing that clearing would take away: no text, no object and no
// format of its own. Clearing lays even an empty document out again at once, inside an edit or not.
bool alreadyClear(QTextDocument& doc)
{
    // Clearing also drops the undo history, so a document that still has some is not counted as
    // clear.
    if (!doc.isEmpty() || doc.blockCount() != 1 || doc.isUndoAvailable() || doc.isRedoAvailable())
        return false;
    const QTextBlock only = doc.begin();
    return only.blockFormat() == QTextBlockFormat() && only.charFormat() == QTextCharFormat()
           && doc.rootFrame()->childFrames().isEmpty();
}

// Empties the document for a new text; one already clear is only marked unmodified, as clearing
// leaves it.
void clearForText(QTextDocument& doc)
{
    if (alreadyClear(doc))
        doc.setModified(false);
    else
        doc.clear();
}

} // namespace

void setPlainText(QTextDocument& doc, const QString& text)
{
    // The clearing goes into the same edit: the layout and the listeners hear of it with the text.
    OneEdit edit(doc);
    clearForText(doc);
    QTextCursor cursor(&doc);
    qsizetype start = 0;
    const qsizetype n = text.size();
    // Runs one step past the end, where the rest after the last break is inserted without a new
    // paragraph. "a\r\nb" inserts "a" at k = 1, steps over the LF, starts a block and inserts "b"
    // at k = 4. A closing line end leaves an empty last paragraph.
    for (qsizetype k = 0; k <= n; ++k) {
        if (k < n && text.at(k) != u'\r' && text.at(k) != u'\n')
            continue;
        cursor.insertText(text.mid(start, k - start));
        if (k == n)
            break;
        if (text.at(k) == u'\r' && k + 1 < n && text.at(k + 1) == u'\n')
            ++k;
        cursor.insertBlock();
        start = k + 1;
    }
}

void read(const QString& rtf, QTextDocument& doc)
{
    if (!isRtf(rtf)) {
        setPlainText(doc, rtf);
        return;
    }
    OneEdit edit(doc);
    clearForText(doc);
    // The text read last, as the document it gave: a message box shows the same explanation for
    // each try at an answer, and copying the read document costs a fraction of reading it again.
    // A text with pictures is read each time, as its pictures live in the document it is read into.
    struct LastRead {
        QString rtf;
        QTextDocumentFragment document;
    };
    // Shared by all calls and changed without a lock, so calls are expected from one thread at a
    // time.
    static LastRead last;
    // Before the first reading the kept text is empty, and it cannot match, since a text that gets
    // here starts with the RTF opening.
    if (rtf == last.rtf) {
        QTextCursor(&doc).insertFragment(last.document);
        return;
    }
    Reader(rtf, doc).run();
    if (rtf.contains(QLatin1String("\\pict"))) {
        last = {};
        return;
    }
    // The whole document can be taken as the result because it was cleared before reading and
    // holds nothing else.
    last = {rtf, QTextDocumentFragment(&doc)};
}

QString plainText(const QTextDocument& doc)
{
    QString out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // Breaks go between blocks, not after the last one; documentToTextPosition() allows for
        // this at its end.
        if (block != doc.begin())
            out += QLatin1String("\r\n");
        const QString text = block.text();
        // Most blocks hold neither a line break nor an object: they are taken whole.
        if (!text.contains(QChar(0x2028)) && !text.contains(QChar(0xFFFC))) {
            out += text;
            continue;
        }
        for (QChar c : text) {
            if (c.unicode() == 0x2028)
                out += QLatin1String("\r\n");
            else if (c.unicode() != 0xFFFC)
                out += c;
        }
    }
    return out;
}

// Goes through a document of its own, so plain input also comes back with its line ends as CR LF.
QString plainText(const QString& rtf)
{
    QTextDocument doc;
    read(rtf, doc);
    return plainText(doc);
}

namespace {

// Width in plain text of one document character.
int textWidth(QChar c)
{
    // Must match what plainText() writes for the same character: CR LF for a break, nothing for an
    // object. Otherwise positions drift from the text.
    if (c.unicode() == 0x2028 || c == QChar::ParagraphSeparator)
        return 2;
    return c.unicode() == 0xFFFC ? 0 : 1;
}

} // namespace

// Returns the first document position whose text count reaches the one asked for. In "ab\r\ncd",
// text position 4 is document position 3, and 3, between CR and LF, also gives 3, after the break.
int textToDocumentPosition(const QTextDocument& doc, int textPosition)
{
    int text = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // The separator is added so that the end of each block, where a caret can stand, has a
        // position as well.
        const QString chars = block.text() + QChar(QChar::ParagraphSeparator);
        for (int k = 0; k < chars.size(); ++k) {
            if (text >= textPosition)
                return block.position() + k;
            text += textWidth(chars.at(k));
        }
    }
    // Past the end of the text it gives the last caret position; characterCount() includes the
    // final separator.
    return std::max(0, doc.characterCount() - 1);
}

int documentToTextPosition(const QTextDocument& doc, int documentPosition)
{
    int text = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString chars = block.text() + QChar(QChar::ParagraphSeparator);
        for (int k = 0; k < chars.size(); ++k) {
            if (block.position() + k >= documentPosition)
                return text;
            text += textWidth(chars.at(k));
        }
    }
    // Reached only for a position past the end. The last block's separator was counted as 2, but
    // plainText() writes no break there, so it is taken off again.
    return std::max(0, text - 2);
}

} // namespace pel::rtf
