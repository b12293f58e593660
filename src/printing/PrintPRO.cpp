/*
 * A printing control that records text, lines, boxes and circles in twips and paints them in one
 * go when the document ends. The drawing calls append to ops_ with the font, colour and pen width
 * they need, and EndPrintDoc replays the list on a QPrinter set up from the chosen printer, paper
 * and PDF folder. Both EndPrintDoc and KillDoc empty the list and clear DocName, so each document
 * starts fresh. Text is measured on a 1440 dpi device, which makes its sizes independent of the
 * printer.
 */
#include "printing/PrintPRO.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace pel {

namespace {

// A device of 1440 dots per inch that fonts are measured on, so that every size comes in twips.
class TwipsDevice : public QPaintDevice {
public:
    // The device serves for measuring alone; without an engine nothing can be painted on it.
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 1440;
        case PdmWidth:
        case PdmHeight:
            return 16838;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this value by the same scale, so returning the scale itself means a ratio
            // of 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

const TwipsDevice& twipsDevice()
{
    static const TwipsDevice device;
    return device;
}

QFontMetricsF twipsMetrics(const PrintPRO::FontInfo& info)
{
    // At 1440 dpi the size factor in paintFont is 1, so a 10 point font has an em of 200 units,
    // which are twips.
    return QFontMetricsF(PrintPRO::paintFont(info, 1440), &twipsDevice());
}

// The PDF file for a document of that name in the folder: a name an earlier printout took gets
// the next free " (n)", so a printout never replaces another.
QString arquivoLivre(const QDir& pasta, const QString& nome)
{
    QString arquivo = pasta.filePath(nome + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(arquivo); ++n)
        arquivo = pasta.filePath(QStringLiteral("%1 (%2).pdf").arg(nome).arg(n));
    return arquivo;
}

// Paper sizes in twips, portrait.
constexpr double kA4Width = 11906, kA4Height = 16838;
constexpr double kLetterWidth = 12240, kLetterHeight = 15840;

} // namespace

PrintPRO::PrintPRO() : printerName_(QPrinterInfo::defaultPrinterName())
{
    // Without a default printer the first one of the system is taken. With none at all the name
    // stays empty, and EndPrintDoc then refuses unless a PDF folder is set.
    if (printerName_.isEmpty()) {
        const QStringList names = printerNames();
        if (!names.isEmpty())
            printerName_ = names.first();
    }
}

PrintPRO::~PrintPRO() = default;

QStringList PrintPRO::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

void PrintPRO::SelectPrinter(const QString& name)
{
    // The name is not checked against the system's list, and it does not switch to PDF by itself:
    // a non-empty PDF folder does that.
    printerName_ = name;
}

void PrintPRO::setPdfFolder(const QString& hostFolder)
{
    pdfFolder_ = hostFolder;
}

void PrintPRO::setOrientation(int orientation)
{
    if (orientation == kPortrait || orientation == kLandscape)
        orientation_ = orientation;
}

void PrintPRO::setPaperSize(int paperSize)
{
    // An unknown size, or custom paper before valid dimensions were given, is ignored and the old
    // size stays, so a caller must read PaperSize back to learn the outcome.
    if (paperSize == kPaperLetter || paperSize == kPaperA4 || (paperSize == kPaperCustom && customPaper_.isValid()))
        paperSize_ = paperSize;
}

void PrintPRO::setCustomPaper(double widthTwips, double heightTwips)
{
    customPaper_ = QSizeF(widthTwips, heightTwips);
    paperSize_ = kPaperCustom;
}

double PrintPRO::PHeight() const
{
    const QSizeF s = paperSize_ == kPaperLetter ? QSizeF(kLetterWidth, kLetterHeight)
                     : paperSize_ == kPaperCustom ? customPaper_
                                                  : QSizeF(kA4Width, kA4Height);
    // Sizes are kept in portrait, so landscape swaps the sides: A4 turned is 11906 high.
    return orientation_ == kPortrait ? s.height() : s.width();
}

double PrintPRO::PWidth() const
{
    const QSizeF s = paperSize_ == kPaperLetter ? QSizeF(kLetterWidth, kLetterHeight)
                     : paperSize_ == kPaperCustom ? customPaper_
                                                  : QSizeF(kA4Width, kA4Height);
    return orientation_ == kPortrait ? s.width() : s.height();
}

void PrintPRO::setFontSize(double points)
{
    // Sizes move in steps of 0.75 point, which is 15 twips. A size of 10.25 is 13.67 steps, rounds
    // to 14 and becomes 10.5.
    font_.Size = std::round(points / 0.75) * 0.75;
}

// The text is ignored: the result is the font's ascent plus descent, the same for any string, and
// changes only with the font.
double PrintPRO::TextHeight(const QString&) const
{
    return twipsMetrics(font_).height();
}

double PrintPRO::TextWidth(const QString& text) const
{
    return twipsMetrics(font_).horizontalAdvance(text);
}

void PrintPRO::begin()
{
    open_ = true;
}

void PrintPRO::PrintText(const QString& text)
{
    begin();
    Op op;
    op.kind = Op::Text;
    op.p1 = QPointF(LMargin + CurrentX, TMargin + CurrentY);
    op.text = text;
    // The operation keeps its own copy of the font, so a later change of Font() does not alter
    // text already recorded.
    op.font = font_;
    op.drawWidth = DrawWidth;
    ops_ << op;
    // With AddCR the place drops one line and returns to the left; without it the place moves on
    // by the text's width, so the next text follows directly.
    if (AddCR) {
        CurrentY += TextHeight(text);
        CurrentX = 0;
    } else {
        CurrentX += TextWidth(text);
    }
}

void PrintPRO::PrintTextRotated(double x, double y, const QString& text, double angle, int)
{
    begin();
    Op op;
    op.kind = Op::Text;
    // The place comes from the arguments plus the margins; CurrentX and CurrentY are neither read
    // nor moved.
    op.p1 = QPointF(LMargin + x, TMargin + y);
    op.text = text;
    op.font = font_;
    op.angle = angle;
    ops_ << op;
}

void PrintPRO::DrawLine(double x1, double y1, double x2, double y2, QColor color, bool box)
{
    begin();
    Op op;
    op.kind = box ? Op::Box : Op::Line;
    // Line and box places are taken without the margins, unlike text places, so the two share one
    // origin only while the margins are zero.
    op.p1 = QPointF(x1, y1);
    op.p2 = QPointF(x2, y2);
    op.drawWidth = DrawWidth;
    op.color = color;
    ops_ << op;
    // The end point becomes the current place, which lets DrawLineTo continue a path from it.
    CurrentX = x2;
    CurrentY = y2;
}

void PrintPRO::DrawLineTo(double x2, double y2, QColor color)
{
    DrawLine(CurrentX, CurrentY, x2, y2, color);
}

void PrintPRO::DrawCircle(double x, double y, double radius, QColor color, double aspect)
{
    begin();
    Op op;
    op.kind = Op::Circle;
    op.p1 = QPointF(x, y);
    op.radius = radius;
    op.aspect = aspect;
    op.drawWidth = DrawWidth;
    op.color = color;
    ops_ << op;
    CurrentX = x;
    CurrentY = y;
}

void PrintPRO::configure(QPrinter& printer) const
{
    // A PDF folder takes precedence over the selected printer, whatever its name.
    if (!pdfFolder_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivoLivre(QDir(pdfFolder_), DocName.isEmpty() ? QStringLiteral("document") : DocName));
    } else {
        printer.setPrinterName(printerName_);
    }
    printer.setDocName(DocName);
    printer.setFullPage(false);
    // Page sizes are given to Qt in inches, at 1440 twips each, so a custom width of 11520 becomes
    // 8.
    QPageSize size = paperSize_ == kPaperLetter ? QPageSize(QPageSize::Letter)
                     : paperSize_ == kPaperCustom
                         ? QPageSize(QSizeF(customPaper_.width() / 1440.0, customPaper_.height() / 1440.0),
                                     QPageSize::Inch, QString(), QPageSize::ExactMatch)
                         : QPageSize(QPageSize::A4);
    printer.setPageSize(size);
    printer.setPageOrientation(orientation_ == kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    // With full page off, painting starts at the corner inside the margins, so zero margins put
    // the origin of a PDF at the corner of the sheet. On a real printer the margins are left as
    // the driver has them.
    if (!pdfFolder_.isEmpty())
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
}

bool PrintPRO::EndPrintDoc()
{
    // The list is taken and emptied before anything can fail, so a refused document does not leak
    // into the next one.
    const QList<Op> ops = ops_;
    ops_.clear();
    open_ = false;
    if (pdfFolder_.isEmpty() && printerName_.isEmpty()) {
        DocName.clear();
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    configure(printer);
    // Cleared only now because configure reads the name for the document and the PDF file.
    DocName.clear();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    render(painter, ops, printer.resolution());
    painter.end();
    // A file is listed only after painting has ended, so the last entry is the document just
    // written, the one ImprimePagina shows to the student.
    if (!pdfFolder_.isEmpty())
        pdfFiles_ << printer.outputFileName();
    return true;
}

void PrintPRO::KillDoc()
{
    ops_.clear();
    open_ = false;
    DocName.clear();
}

QFont PrintPRO::paintFont(const FontInfo& info, double dpi)
{
    QFont font(info.Name);
    font.setBold(info.Bold);
    font.setStrikeOut(info.Strikethru);
    // Under a painter scale of dpi / 1440, this size gives an em of 20 twips a point.
    font.setPointSizeF(info.Size * 1440.0 / dpi);
    // Hinting would fit glyphs to each device's dots and make the painted widths differ from those
    // measured at 1440 dpi.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void PrintPRO::render(QPainter& painter, const QList<Op>& ops, double dpi)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are twips: at 600 dpi the factor is 0.4167, so 1440 twips cover 600
    // dots.
    const double s = dpi / 1440.0;
    painter.scale(s, s);
    painter.setBrush(Qt::NoBrush);
    for (const Op& op : ops) {
        QPen pen(op.color);
        // The floor of one twip keeps the pen scaled with the page; Qt draws a zero-width pen one
        // device pixel wide at any scale.
        pen.setWidthF(std::max(1.0, op.drawWidth * kTwipsPerDot));
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        switch (op.kind) {
        case Op::Text: {
            const QFont font = paintFont(op.font, painter.device()->logicalDpiY());
            painter.setFont(font);
            // A recorded place is the top left of the text, but drawText wants the baseline, so
            // the text is lowered by the ascent. The shift is made after the rotation and so
            // follows the direction of the text.
            const double ascent = QFontMetricsF(font, painter.device()).ascent();
            painter.save();
            painter.translate(op.p1);
            // Angles count counter-clockwise while Qt turns clockwise, hence the sign. An angle of
            // 270 ends as a quarter turn clockwise, with the text running down the page.
            painter.rotate(-op.angle);
            painter.drawText(QPointF(0, ascent), op.text);
            painter.restore();
            break;
        }
        case Op::Line:
            painter.drawLine(op.p1, op.p2);
            break;
        case Op::Box:
            // Normalizing lets the two corners of a box be given in any order.
            painter.drawRect(QRectF(op.p1, op.p2).normalized());
            break;
        case Op::Circle: {
            // The radius is the longer half axis and aspect is height over width: a radius of 100
            // gives 100 by 50 at 0.5, and 50 by 100 at 2.
            const double rx = op.aspect < 1 ? op.radius : op.radius / op.aspect;
            const double ry = op.aspect < 1 ? op.radius * op.aspect : op.radius;
            painter.drawEllipse(op.p1, rx, ry);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace pel
