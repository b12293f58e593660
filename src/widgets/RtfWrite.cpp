// Writing a document as the rich text (RTF) that course content and messages are stored in.
#include "widgets/Rtf.h"
#include "widgets/RtfCodePage.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <cmath>
#include <optional>
#include <vector>

namespace pel::rtf {

namespace {

// Works character by character and puts out 7-bit text only. Backslash and braces are escaped
// because RTF claims them for itself, and control characters other than tab are dropped. Font
// names pass through here too, so a brace in one cannot break the font table.
void appendText(QString& out, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'{':
            out += QLatin1String("\\{");
            continue;
        case u'}':
            out += QLatin1String("\\}");
            continue;
        case u'\t':
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would join the word.
            out += QLatin1String("\\tab ");
            continue;
        case 0x2028:
            out += QLatin1String("\\line ");
            continue;
        case 0x00A0:
            out += QLatin1String("\\~");
            continue;
        // This character stands where a document holds an embedded object; pictures are written by
        // picture(), so nothing is due here.
        case 0xFFFC:
            continue;
        default:
            break;
        }
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else if (u < 0x20) {
            continue;
        } else if (const auto b = unicodeToCp1252(c)) {
            out += QStringLiteral("\\'%1").arg(int(*b), 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
}

// A font name ends at ";" in the table, so it cannot hold one.
QString escapedName(const QString& name)
{
    QString out;
    appendText(out, QString(name).remove(QLatin1Char(';')));
    return out;
}

// A run's character format with font and colour already turned into table numbers, so comparing
// two tells whether new control words are due. Colour 0 means none set; sizes are in half points,
// 24 being 12 points.
struct RunFormat {
    int font = 0;
    int halfPoints = 24;
    int color = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    bool operator==(const RunFormat&) const = default;
};

// A control word and its number, written straight on: formatting them with arg() cost more than
// the rest of a short message's writing.
void appendWord(QString& out, const char* word, int value)
{
    out += QLatin1String(word);
    out += QString::number(value);
}

// Gathers the tables while it writes the text: runFormat() adds each new font or colour and hands
// back its number. Use one Writer for one run(), since last_ and the tables carry over, and keep
// the document alive meanwhile, as only a reference is held.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc)
    {
        fonts_.push_back(doc.defaultFont().family());
    }

    QString run()
    {
        // The body is built first because the tables, which stand ahead of it in the output, are
        // complete only once the last run has been seen.
        QString body;
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            if (block != doc_.begin())
                body += QLatin1String("\\par\r\n");
            body += QLatin1String("\\pard");
            body += alignmentWord(block.blockFormat().alignment()) + QLatin1Char(' ');
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                const QTextCharFormat f = fragment.charFormat();
                if (f.isImageFormat()) {
                    for (int k = 0; k < fragment.length(); ++k)
                        picture(body, f.toImageFormat());
                    continue;
                }
                const RunFormat r = runFormat(f);
                // \pard resets only the paragraph's format, so the character format holds across
                // paragraphs and is written again only when it changes.
                if (!last_ || !(*last_ == r)) {
                    body += formatWords(r);
                    last_ = r;
                }
                appendText(body, fragment.text());
            }
        }
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (int k = 0; k < int(fonts_.size()); ++k) {
            appendWord(out, "{\\f", k);
            out += QLatin1String("\\fnil\\fcharset0 ") + escapedName(fonts_[k]) + QLatin1String(";}");
        }
        // The lone ";" is entry 0, the default colour, so colors_[0] becomes entry 1.
        out += QLatin1String("}\r\n{\\colortbl;");
        for (const QColor& c : colors_) {
            appendWord(out, "\\red", c.red());
            appendWord(out, "\\green", c.green());
            appendWord(out, "\\blue", c.blue());
            out += QLatin1Char(';');
        }
        out += QLatin1String("}\r\n");
        out += body;
        out += QLatin1String("\r\n}");
        return out;
    }

private:
    static QString alignmentWord(Qt::Alignment a)
    {
        if (a & Qt::AlignHCenter)
            return QStringLiteral("\\qc");
        if (a & Qt::AlignJustify)
            return QStringLiteral("\\qj");
        if (a & Qt::AlignRight)
            return QStringLiteral("\\qr");
        return QStringLiteral("\\ql");
    }

    RunFormat runFormat(const QTextCharFormat& f)
    {
        RunFormat r;
        QString family = f.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = doc_.defaultFont().family();
        auto it = std::find(fonts_.begin(), fonts_.end(), family);
        if (it == fonts_.end()) {
            fonts_.push_back(family);
            r.font = int(fonts_.size()) - 1;
        } else {
            r.font = int(it - fonts_.begin());
        }
        // An unset size reads as 0, and a default font sized in pixels has a point size of -1,
        // hence the two fallbacks.
        double points = f.fontPointSize();
        if (points <= 0)
            points = doc_.defaultFont().pointSizeF();
        if (points <= 0)
            points = 12;
        r.halfPoints = std::max(1, int(std::lround(points * 2)));
        if (f.foreground().style() != Qt::NoBrush) {
            const QColor c = f.foreground().color().toRgb();
            // Rebuilt without alpha, which the colour table cannot hold, so colours differing only
            // in transparency share an entry.
            const QColor opaque(c.red(), c.green(), c.blue());
            auto ct = std::find(colors_.begin(), colors_.end(), opaque);
            if (ct == colors_.end()) {
                colors_.push_back(opaque);
                r.color = int(colors_.size());
            } else {
                r.color = int(ct - colors_.begin()) + 1;
            }
        }
        r.bold = f.fontWeight() >= QFont::DemiBold;
        r.italic = f.fontItalic();
        r.underline = f.fontUnderline();
        r.strike = f.fontStrikeOut();
        return r;
    }

    static QString formatWords(const RunFormat& r)
    {
        QString w;
        // \plain clears the previous run's format, so only what is on needs writing: bold 12-point
        // text in font 0 gives "\plain\f0\fs24\b ".
        appendWord(w, "\\plain\\f", r.font);
        appendWord(w, "\\fs", r.halfPoints);
        if (r.color)
            appendWord(w, "\\cf", r.color);
        if (r.bold)
            w += QLatin1String("\\b");
        if (r.italic)
            w += QLatin1String("\\i");
        if (r.underline)
            w += QLatin1String("\\ul");
        if (r.strike)
            w += QLatin1String("\\strike");
        return w + QLatin1Char(' ');
    }

    void picture(QString& body, const QTextImageFormat& f)
    {
        const QVariant v = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage image = v.value<QImage>();
        if (image.isNull())
            image = v.value<QPixmap>().toImage();
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // \picw and \pich give the image's own pixels, the goals its shown size in twips, 15 to a
        // pixel at 96 pixels an inch: a 200-pixel image shown 100 wide gets \picw200 and
        // \picwgoal1500. A width or height not set falls back to the image's own.
        const int w = f.width() > 0 ? int(std::lround(f.width())) : image.width();
        const int h = f.height() > 0 ? int(std::lround(f.height())) : image.height();
        body += QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\r\n")
                    .arg(image.width())
                    .arg(image.height())
                    .arg(w * 15)
                    .arg(h * 15);
        const QByteArray hex = png.toHex();
        for (qsizetype k = 0; k < hex.size(); k += 128)
            body += QString::fromLatin1(hex.mid(k, 128)) + QLatin1String("\r\n");
        body += QLatin1Char('}');
    }

    const QTextDocument& doc_;
    std::vector<QString> fonts_;
    std::vector<QColor> colors_;
    std::optional<RunFormat> last_;
};

} // namespace

QString write(const QTextDocument& doc)
{
    return Writer(doc).run();
}

} // namespace pel::rtf
