#include "widgets/CtlFtHintRtf.h"

#include "base/Numbers.h"
#include "base/Twips.h"
#include "widgets/RichLabel.h"
#include "widgets/Rtf.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace pel {

namespace {

QHash<int, CtlFtHintRtf*>& controls()
{
    static QHash<int, CtlFtHintRtf*> table;
    return table;
}

// Room the box keeps around its content.
constexpr int ExtraWidth = 90;
constexpr int ExtraHeight = 150;

// The sums are whole twips, each taken to the nearest.
double whole(double twips)
{
    return roundHalfEven(twips);
}

double textWidth(const QFontMetricsF& fm, const QString& s)
{
    return fm.horizontalAdvance(s) * TwipsPerPixel;
}

// The height of a text of the given number of lines.
double textHeight(const QFontMetricsF& fm, int lines)
{
    return (fm.height() + (lines - 1) * fm.lineSpacing()) * TwipsPerPixel;
}

// The number after the first occurrence of the word (digits only), or -1 when it is absent.
double numberAfter(const QString& rtfText, const QString& word)
{
    const QRegularExpression re(QRegularExpression::escape(word) + QStringLiteral("(\\d{1,9})"));
    const QRegularExpressionMatch m = re.match(rtfText);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

} // namespace

CtlFtHintRtf::CtlFtHintRtf(QWidget* parent)
    : QWidget(parent), backColor_(systemColor(SystemColor::WindowBackground))
{
    setCursor(Qt::ArrowCursor);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    setFont(f);

    // A range of their own, apart from the controls' and the tooltip windows' handles.
    static int next = 0x02800000;
    handle_ = ++next;
    controls().insert(handle_, this);

    box_ = new RichLabel(this);
    box_->setObjectName(QStringLiteral("mHintRtfBox"));
    box_->setProperty("hwnd", handle_);
    placeBox();
}

CtlFtHintRtf::~CtlFtHintRtf()
{
    controls().remove(handle_);
    delete box_.data();
}

QWidget* CtlFtHintRtf::windowFromHandle(int hwnd)
{
    CtlFtHintRtf* c = controls().value(hwnd);
    return c ? c->box_.data() : nullptr;
}

void CtlFtHintRtf::placeBox()
{
    if (box_)
        box_->setGeometry(twipsToPixels(QRect(boxLeft_, boxTop_, boxWidth_, boxHeight_)));
}

bool CtlFtHintRtf::blnVisible() const
{
    return box_ && !box_->isHidden();
}

void CtlFtHintRtf::setblnVisible(bool visible)
{
    if (box_)
        box_->setVisible(visible);
}

void CtlFtHintRtf::setlngTop(int twips)
{
    boxTop_ = twips;
    placeBox();
}

void CtlFtHintRtf::setlngLeft(int twips)
{
    boxLeft_ = twips;
    placeBox();
}

int CtlFtHintRtf::lngRightMargin() const
{
    return box_ ? box_->rightMargin() : 0;
}

void CtlFtHintRtf::setlngRightMargin(int twips)
{
    if (box_)
        box_->setRightMargin(twips);
}

void CtlFtHintRtf::setstrTextRtf(const QString& rtf)
{
    textRtf_ = rtf;
    if (box_)
        box_->setTextRtf(rtf);
}

void CtlFtHintRtf::setlngWidth(int twips)
{
    width_ = std::max(0, twips);
    boxWidth_ = width_;
    resize(twipsToPixels(width_), twipsToPixels(height_));
    placeBox();
}

void CtlFtHintRtf::setlngHeight(int twips)
{
    height_ = std::max(0, twips);
    boxHeight_ = height_;
    resize(twipsToPixels(width_), twipsToPixels(height_));
    placeBox();
}

void CtlFtHintRtf::setcorBackColor(OleColor color)
{
    backColor_ = color;
    if (!box_)
        return;
    QPalette p = box_->palette();
    p.setColor(QPalette::Base, toQColor(color, p));
    box_->setPalette(p);
}

QString CtlFtHintRtf::ResizeRTF()
{
    if (!box_)
        return {};
    RichLabel& box = *box_;
    QTextDocument& doc = *box.document();

    // 1. Each character in the font it has in the box; the lines end at CR and at LF.
    const QString text = box.text();
    double lineWidth = 0, widest = 0, lineHeight = 0, ended = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            box.setSelStart(int(i));
            box.setSelLength(1);
            QTextCursor at(&doc);
            at.setPosition(rtf::textToDocumentPosition(doc, int(i)) + 1);
            const QFont selFont = at.charFormat().font().resolve(doc.defaultFont());
            QFont f = font();
            f.setFamilies(selFont.families().isEmpty() ? QStringList{selFont.family()}
                                                       : selFont.families());
            f.setBold(selFont.bold());
            if (selFont.pointSizeF() > 0)
                f.setPointSizeF(selFont.pointSizeF());
            else if (selFont.pixelSize() > 0)
                f.setPixelSize(selFont.pixelSize());
            f.setItalic(selFont.italic());
            f.setUnderline(selFont.underline());
            f.setStrikeOut(selFont.strikeOut());
            setFont(f);
            const QFontMetricsF fm(f, this);
            lineHeight = whole(std::max(lineHeight, textHeight(fm, 1)));
            lineWidth = whole(lineWidth + textWidth(fm, QString(c)));
        } else {
            // LF straight before CR: an empty line lies between.
            if (c == u'\n' && i + 1 < text.size() && text[i + 1] == u'\r')
                ended = whole(ended + textHeight(QFontMetricsF(font(), this), 1));
            ended = whole(ended + lineHeight);
            lineHeight = 0;
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
        }
    }
    widest = std::max(widest, lineWidth);

    // 2. The screen's pixels per inch.
    const double pixelsPerInch = std::round(logicalDpiX());

    // 3. A picture, sized in hundredths of a millimetre.
    double pictureWidth = 0, pictureHeight = 0;
    const double picw = numberAfter(textRtf_, QStringLiteral("picw"));
    if (picw >= 0) {
        pictureWidth = picw / 2.54 / 1000 * pixelsPerInch * TwipsPerPixel;
        pictureHeight = std::max(0.0, numberAfter(textRtf_, QStringLiteral("pich"))) / 2.54 / 1000
            * pixelsPerInch * TwipsPerPixel;
    }
    const double widthUsed = pictureWidth > widest ? pictureWidth : widest;

    // 4. The box around it all.
    boxWidth_ = int(whole(widthUsed + ExtraWidth));
    boxHeight_ = int(whole(ended + lineHeight + pictureHeight + ExtraHeight));
    placeBox();

    // 5. The filler: one line of "o" as wide as the box in the active window's font, then that
    // line again until the text is as tall as the box in the control's font.
    const QWidget* active = QApplication::activeWindow();
    const QFontMetricsF formMetrics(active ? active->font() : QApplication::font(),
                                    active ? static_cast<const QPaintDevice*>(active) : this);
    QString line;
    do
        line += u'o';
    while (textWidth(formMetrics, line) < boxWidth_ && formMetrics.horizontalAdvance(u'o') > 0);
    const QFontMetricsF controlMetrics(font(), this);
    QString filler = line;
    int lines = 1;
    do {
        filler += QLatin1String("\r\n") + line;
        ++lines;
    } while (textHeight(controlMetrics, lines) < boxHeight_ && controlMetrics.lineSpacing() > 0);

    // 6.
    box.setSelStart(0);
    box.repaint();
    return filler;
}

} // namespace pel
