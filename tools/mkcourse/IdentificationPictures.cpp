#include "IdentificationPictures.h"

#include "widgets/HotSpotMap.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace pel::mkcourse {

namespace {

// The box is 350 x 250 pixels; its buttons stand at these places (the hot spots).
const QSize kBox(350, 250);
const QRect kOkArea(69, 177, 78, 73);
const QRect kExitArea(210, 177, 78, 73);
const QColor Teal(0x1b, 0x6f, 0x77);
const QColor Mint(0xd9, 0xf0, 0xec);

struct Language {
    char letter;
    const char* title;
    const char* name;
    const char* group;
    int boxLeft; // where the program places the two boxes for this language
};

const Language kLanguages[] = {
    {'P', "Identificação", "Nome:", "Turma:", 102},
    {'I', "Identification", "Name:", "Class:", 102},
    {'E', "Identificación", "Nombre:", "Grupo:", 110},
};

QFont font(int pixels, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

enum class Symbol { Tick, Door, Exit };

// 0 normal, 1 mouse over, 2 pressed.
QImage button(Symbol symbol, int look)
{
    QImage img(kOkArea.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ok = symbol == Symbol::Tick;
    const QColor base = ok ? QColor(0x2e, 0x9e, 0x4f) : QColor(0xc6, 0x3a, 0x2f);
    const QColor face = look == 0 ? base : look == 1 ? base.lighter(125) : base.darker(130);
    const QPointF c(39 + (look == 2 ? 1 : 0), 34 + (look == 2 ? 1 : 0));
    if (look != 2) { // a soft shadow, gone while pressed
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 45));
        p.drawEllipse(c + QPointF(2, 2), 29, 29);
    }
    p.setBrush(face);
    p.setPen(QPen(base.darker(150), 2));
    p.drawEllipse(c, 29, 29);
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    if (symbol == Symbol::Tick) {
        QPainterPath tick;
        tick.moveTo(c + QPointF(-13, 1));
        tick.lineTo(c + QPointF(-4, 11));
        tick.lineTo(c + QPointF(14, -10));
        p.drawPath(tick);
    } else if (symbol == Symbol::Door) {
        // A door with an arrow leaving it: the same picture serves both Latin languages.
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(QRectF(c.x() - 14, c.y() - 15, 16, 30));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(c + QPointF(-4, 0), c + QPointF(15, 0));
        p.drawPolyline(QPolygonF({c + QPointF(9, -6), c + QPointF(15, 0), c + QPointF(9, 6)}));
    } else {
        p.setPen(Qt::white);
        p.setFont(font(17, true));
        p.drawText(QRectF(c.x() - 29, c.y() - 29, 58, 58), Qt::AlignCenter, QStringLiteral("EXIT"));
    }
    return img;
}

QImage background(const Language& lang)
{
    QImage img(kBox, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(0, 0, kBox.width(), 56), Teal);
    p.setPen(Qt::white);
    p.setFont(font(22, true));
    p.drawText(QRect(0, 0, kBox.width(), 56), Qt::AlignCenter, QString::fromUtf8(lang.title));
    p.fillRect(QRect(0, 56, kBox.width(), 110), Mint);
    p.setPen(Teal);
    p.setFont(font(13, true));
    // The labels end a few pixels before the name (y 95) and class (y 142) boxes.
    p.drawText(QRect(8, 95, lang.boxLeft - 14, 21), Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(lang.name));
    p.drawText(QRect(8, 142, lang.boxLeft - 14, 21), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8(lang.group));
    // The buttons at rest are the background's own: the program lays a button's picture over
    // it only while the pointer is on it.
    p.drawImage(kOkArea.topLeft(), button(Symbol::Tick, 0));
    p.drawImage(kExitArea.topLeft(), button(lang.letter == 'I' ? Symbol::Exit : Symbol::Door, 0));
    return img;
}

bool save(const QImage& image, const QString& file) { return image.save(file, "JPG", 92); }

} // namespace

bool writeIdentificationPictures(const QString& contentRootHostPath)
{
    const QString folder = contentRootHostPath + QStringLiteral("/IMAGEM/SISTEMA/CAI_IDE");
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    for (const Language& lang : kLanguages)
        ok = save(background(lang), folder + u'/' + QLatin1Char(lang.letter) + QStringLiteral("CAI_IDE.jpg")) && ok;

    static const char* const looks[] = {"NM", "MM", "MC"};
    const QPair<QString, Symbol> buttons[] = {{"OK_", Symbol::Tick}, {"SAL_", Symbol::Door}, {"EX_", Symbol::Exit}};
    for (const auto& [prefix, symbol] : buttons)
        for (int look = 0; look < 3; ++look)
            ok = save(button(symbol, look), folder + u'/' + prefix + QLatin1String(looks[look]) + ".jpg") && ok;

    // Hot spot "0" is the OK button's area, "1" the exit button's.
    HotSpotMap map;
    map.setSize(kBox);
    map.addArea(QStringLiteral("0"), kOkArea);
    map.addArea(QStringLiteral("1"), kExitArea);
    QFile file(folder + QStringLiteral("/CAI_IDE.HSP"));
    ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(map.toText().toUtf8()) >= 0 && ok;
    return ok;
}

} // namespace pel::mkcourse
