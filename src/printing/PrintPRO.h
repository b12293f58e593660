#pragma once
// The printing control of the menu and calibration windows (PrintPRO1): one print document at a
// time, drawn in twips of the paper from the printable area's corner. The first print operation
// starts a document, EndPrintDoc sends it to the selected printer (through QPrinter: a CUPS
// printer, or a PDF file when a PDF folder is set) and KillDoc discards it. Operations are kept
// until the document ends, so a discarded page never reaches the printer; render() paints them on
// any device (a printer, a picture, a test's recording device).
#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;
class QFont;

namespace pel {

class PrintPRO {
public:
    // The control's paper numbering (the old printer API's): 1 letter, 9 A4, 256 a custom size.
    static constexpr int kPaperLetter = 1;
    static constexpr int kPaperA4 = 9;
    static constexpr int kPaperCustom = 256;
    static constexpr int kPortrait = 1;
    static constexpr int kLandscape = 2;
    // DrawWidth is counted in dots of a notional 300 dpi printer, whatever the device.
    static constexpr double kTwipsPerDot = 1440.0 / 300.0;

    struct FontInfo {
        QString Name = QStringLiteral("Arial");
        double Size = 9.75; // kept in whole screen pixels of 0.75 point
        bool Bold = false;
        bool Strikethru = false;
    };

    // One drawing operation of the open document, in paper twips.
    struct Op {
        enum Kind { Text, Line, Box, Circle } kind = Text;
        QPointF p1, p2;        // text: its top-left; line and box: the two ends; circle: the centre
        QString text;
        FontInfo font;
        double angle = 0;      // text: degrees counter-clockwise
        double radius = 0;
        double aspect = 1;     // circle: height over width
        int drawWidth = 1;
        QColor color = Qt::black;
    };

    PrintPRO();
    ~PrintPRO();
    PrintPRO(const PrintPRO&) = delete;
    PrintPRO& operator=(const PrintPRO&) = delete;

    // The printers the system offers, and the selected one (the system's default at start).
    static QStringList printerNames();
    QString PrinterName() const { return printerName_; }
    // Selects a printer by name; with a PDF folder set, any name prints to PDF files.
    void SelectPrinter(const QString& name);
    // The device name of the selected printer (the name as the print system knows it).
    QString DeviceName() const { return printerName_; }
    // Documents go to PDF files in this folder, named after the document, instead of a printer.
    void setPdfFolder(const QString& hostFolder);
    QString pdfFolder() const { return pdfFolder_; }
    // The files written so far to the PDF folder, in order.
    QStringList pdfFiles() const { return pdfFiles_; }

    int Orientation() const { return orientation_; }
    void setOrientation(int orientation);
    int PaperSize() const { return paperSize_; }
    // Sizes the paper cannot take leave the size as it was.
    void setPaperSize(int paperSize);
    // A paper of any size, in twips (PaperSize then reads kPaperCustom).
    void setCustomPaper(double widthTwips, double heightTwips);
    // Height and width of the page for the selected paper and orientation, in twips.
    double PHeight() const;
    double PWidth() const;

    double TMargin = 0;
    double LMargin = 0;
    bool AddCR = true;
    int ScaleMode = 1; // twips, the only unit the program uses
    // The name of the document being drawn, given to the print job; printing to PDF the file
    // is named after it ("page2" writes page2.pdf, a name taken by an earlier printout becomes
    // "page2 (2).pdf"). Cleared when the document ends or is discarded.
    QString DocName;
    int DrawWidth = 1;
    double CurrentX = 0;
    double CurrentY = 0;

    FontInfo& Font() { return font_; }
    const FontInfo& Font() const { return font_; }
    void setFontSize(double points); // stepped to whole pixels of 0.75 point, as read back
    bool FontStrikethru() const { return font_.Strikethru; }
    void setFontStrikethru(bool on) { font_.Strikethru = on; }

    double TextHeight(const QString& text) const;
    double TextWidth(const QString& text) const;

    // Prints at CurrentX, CurrentY (the text cell's top-left, moved by the margins); then the
    // position moves to the text's end, or to the next line's start when AddCR is set.
    void PrintText(const QString& text);
    // Prints with the text cell's top-left at (x, y), turned angle degrees counter-clockwise around
    // it; mode 0 is the only mode. The current position stays.
    void PrintTextRotated(double x, double y, const QString& text, double angle, int mode);
    // A line, or with box set the rectangle of the two corners; the position moves to the end.
    void DrawLine(double x1, double y1, double x2, double y2, QColor color = Qt::black, bool box = false);
    // A line from the current position on.
    void DrawLineTo(double x2, double y2, QColor color = Qt::black);
    // An ellipse round (x, y): radius is the larger half-axis; aspect is height over width.
    void DrawCircle(double x, double y, double radius, QColor color = Qt::black, double aspect = 1);

    bool documentOpen() const { return open_; }
    const QList<Op>& operations() const { return ops_; }
    // Sends the document to the printer and ends it; false when the printer took nothing.
    bool EndPrintDoc();
    // Discards the document.
    void KillDoc();

    // Paints the operations with the painter at dpi device dots per inch, the origin being the
    // printable area's corner; fonts follow the device's own logical resolution.
    static void render(QPainter& painter, const QList<Op>& ops, double dpi);
    // The font of the control's font record at the given device resolution, for painting in
    // twips under a scale of dpi / 1440.
    static QFont paintFont(const FontInfo& info, double dpi);

private:
    void begin();
    void configure(QPrinter& printer) const;

    QString printerName_;
    QString pdfFolder_;
    QStringList pdfFiles_;
    int orientation_ = kPortrait;
    int paperSize_ = kPaperA4;
    QSizeF customPaper_; // twips, portrait
    FontInfo font_;
    QList<Op> ops_;
    bool open_ = false;
};

} // namespace pel
