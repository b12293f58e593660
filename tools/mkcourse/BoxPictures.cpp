/*
 * Paints the message box's pictures with Qt and saves them as JPEG files in one folder under the
 * course root. writeBoxPictures drives it: it makes the folder, saves the strip and the logos,
 * then paints three looks of a button for each word of TodasPalavrasBotoes. A button carries
 * either a drawn symbol or the text that TextoBotao gives for its word. The painting functions
 * return finished images and share only the two blues, so the order in which they run does not
 * matter.
 */
#include "BoxPictures.h"

#include "core/MostraMensagem.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pel::mkcourse {

namespace {

const QColor Navy(0x1f, 0x4e, 0x8c);
const QColor Sky(0x5b, 0x9b, 0xd5);

// The blue of the title strip, light at the top.
void fillStrip(QPainter& p, const QRect& area)
{
    // The gradient runs in painter coordinates, from y 0 down to the area's height, so the area
    // must start at the top of the picture, as img.rect() does in the callers here.
    QLinearGradient g(0, 0, 0, area.height());
    g.setColorAt(0, Sky);
    g.setColorAt(1, Navy);
    p.fillRect(area, g);
}

bool save(const QImage& image, const QString& file)
{
    // The format is named outright, so it does not depend on the file's extension. 92 is the JPEG
    // quality, out of 100.
    return image.save(file, "JPG", 92);
}

QImage strip()
{
    QImage img(640, 44, QImage::Format_RGB32);
    QPainter p(&img);
    fillStrip(p, img.rect());
    // A yellow band over the bottom three rows, 41 to 43.
    p.fillRect(QRect(0, 41, 640, 3), QColor(0xf2, 0xb1, 0x34));
    return img;
}

QImage logo(bool children)
{
    QImage img(75, 44, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    fillStrip(p, img.rect());
    // A speech balloon: the box talks to the student.
    p.setPen(QPen(Qt::white, 2));
    // The children's balloon is solid yellow; the other is white with an alpha of 60 out of 255,
    // so the blue strip shows through it.
    p.setBrush(children ? QColor(0xf2, 0xb1, 0x34) : QColor(0xff, 0xff, 0xff, 60));
    p.drawRoundedRect(QRectF(14, 7, 46, 24), 8, 8);
    QPainterPath tail;
    // The tail starts at y 30, just inside the balloon's bottom edge at 31, and is left open so
    // that no line is stroked across its top.
    tail.moveTo(24, 30);
    tail.lineTo(20, 39);
    tail.lineTo(32, 30);
    p.drawPath(tail);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // Three dots at x 26, 37 and 48, so the middle one sits at the balloon's centre.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(26 + i * 11, 19), 3, 3);
    return img;
}

QImage productLogo()
{
    QImage img(121, 44, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillStrip(p, img.rect());
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(22);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(img.rect().adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("KELU"));
    return img;
}

// A symbol for the words that are the same in every language.
void drawSymbol(QPainter& p, const QString& word, const QRectF& area, const QColor& ink)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    const QPointF c = area.center();
    if (word == u"SSB") { // the score board: bars
        for (int i = 0; i < 3; ++i) {
            // The bars are 8, 14 and 20 high and share a foot 10 below the centre: the top is
            // worked out from the height because y grows downwards.
            const double h = 8 + i * 6;
            p.fillRect(QRectF(c.x() - 12 + i * 9, c.y() + 10 - h, 6, h), ink);
        }
    } else if (word == u"IMP") { // the printer
        p.drawRect(QRectF(c.x() - 13, c.y() - 4, 26, 12));
        p.drawRect(QRectF(c.x() - 8, c.y() - 12, 16, 8));
        p.fillRect(QRectF(c.x() - 8, c.y() + 4, 16, 8), ink);
    } else if (word == u"CAL") { // calibration: a target
        p.drawEllipse(c, 11, 11);
        p.drawEllipse(c, 5, 5);
        p.drawLine(QPointF(c.x() - 15, c.y()), QPointF(c.x() + 15, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 15), QPointF(c.x(), c.y() + 15));
    } else { // FIND: a folder
        QPainterPath folder;
        folder.moveTo(c.x() - 14, c.y() + 10);
        folder.lineTo(c.x() - 14, c.y() - 10);
        folder.lineTo(c.x() - 5, c.y() - 10);
        folder.lineTo(c.x() - 2, c.y() - 6);
        folder.lineTo(c.x() + 14, c.y() - 6);
        folder.lineTo(c.x() + 14, c.y() + 10);
        folder.closeSubpath();
        p.drawPath(folder);
    }
}

// 0 normal, 1 mouse over, 2 pressed.
QImage button(const QString& word, int look)
{
    QImage img(70, 45, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The pressed face moves one pixel right and down, into the place of the missing shadow.
    const QRectF face = QRectF(3, 4, 64, 37).translated(look == 2 ? 1 : 0, look == 2 ? 1 : 0);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    if (look == 0) {
        g.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
        g.setColorAt(1, QColor(0xc9, 0xdc, 0xef));
    } else if (look == 1) {
        g.setColorAt(0, QColor(0xff, 0xf1, 0xc9));
        g.setColorAt(1, QColor(0xf2, 0xb1, 0x34));
    } else {
        g.setColorAt(0, Navy);
        g.setColorAt(1, Sky);
    }
    if (look != 2) // a soft shadow, gone while pressed
        p.fillPath([&] { QPainterPath s; s.addRoundedRect(face.translated(2, 2), 9, 9); return s; }(),
                   QColor(0, 0, 0, 40));
    p.setPen(QPen(Navy, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(face, 9, 9);
    const QColor ink = look == 2 ? Qt::white : Navy;
    // A word listed here needs its own branch in drawSymbol, whose last branch draws the folder
    // for whatever it does not recognise.
    static const QStringList symbols = {"SSB", "IMP", "CAL", "FIND"};
    if (symbols.contains(word)) {
        drawSymbol(p, word, face, ink);
    } else {
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        const QString text = TextoBotao(word);
        int size = 15;
        // Shrinks the font until the text fits in 56 pixels, the face's 64 less a margin. The size
        // drops after each use, so 15 is tried first and 9 last; a text still too wide at 9 is
        // drawn at 9.
        do {
            f.setPixelSize(size--);
        } while (QFontMetrics(f).horizontalAdvance(text) > face.width() - 8 && size > 8);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(face, Qt::AlignCenter, text);
    }
    return img;
}

} // namespace

bool writeBoxPictures(const QString& courseRootHostPath)
{
    const QString folder = courseRootHostPath + "/IMAGEM/SISTEMA/CAI_MSG";
    if (!QDir().mkpath(folder))
        return false;
    bool ok = save(strip(), folder + "/Tarja.JPG");
    // save stands before && ok so that it still runs after an earlier failure: one bad file does
    // not stop the others from being written.
    ok = save(logo(false), folder + "/MSGLOGO.JPG") && ok;
    ok = save(logo(true), folder + "/IMSGLOGO.JPG") && ok;
    ok = save(productLogo(), folder + "/MSGKELU.JPG") && ok;
    // In the order of button's look: 0 normal, 1 mouse over, 2 pressed.
    static const char* const suffixes[] = {"_NM", "_MM", "_MC"};
    for (const QString& word : TodasPalavrasBotoes())
        for (int look = 0; look < 3; ++look)
            ok = save(button(word, look), folder + "/" + word + QLatin1String(suffixes[look]) + ".JPG") && ok;
    return ok;
}

} // namespace pel::mkcourse
