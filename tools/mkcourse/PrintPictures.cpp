/*
 * Paints the print window and the calibration wizard from two button tables and writes each
 * window's background, hot-spot map and button state pictures. writeWindow does the work for both:
 * it draws the buttons into the background, records the same rectangles in the map, then paints
 * each button again alone in its three other looks. Because one table entry drives all of these,
 * picture, clickable area and overlay stay aligned when a button is moved. Once a write has
 * failed, the remaining ones are skipped.
 */
#include "PrintPictures.h"

#include "ButtonIcons.h"

#include "widgets/HotSpotMap.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <optional>

namespace pel::mkcourse {

namespace {

const QColor Navy(0x1c, 0x2f, 0x6b);
const QColor Paper(0xf5, 0xf3, 0xea);
const QColor Gold(0xf2, 0xb7, 0x05);

// The stem begins the file names of the button's state pictures; area is in window pixels and also
// sets the size of those pictures.
struct Button {
    const char* stem;
    const char* caption; // drawn when the button has no icon
    const char* spot;    // the hot spot's name
    QRect area;
    std::optional<Icon> icon = std::nullopt;
};

// The print window (800 x 600): buttons 0 to 6 along the foot, each with its icon.
const Button kPrintButtons[7] = {
    {"IMP", "", "0", {140, 552, 70, 44}, Icon::Print},    {"HLP", "", "1", {216, 552, 70, 44}, Icon::Help},
    {"CAL", "", "2", {292, 552, 70, 44}, Icon::Calibrate}, {"TRO", "", "3", {368, 552, 70, 44}, Icon::ChangePrinter},
    {"MNU", "", "4", {444, 552, 70, 44}, Icon::Menu},     {"MNZ", "", "5", {520, 552, 70, 44}, Icon::Minimise},
    {"SAIX", "", "6", {596, 552, 70, 44}, Icon::Exit},
};
// The wizard (583 x 376): the buttons' overlays stand at these places.
const Button kWizardButtons[4] = {
    {"AVN", "Adv", "AVANCADO", {264, 291, 63, 59}}, {"ANT", "<", "ANTERIOR", {376, 291, 63, 59}},
    {"PRX", ">", "PROXIMO", {441, 291, 63, 59}},    {"CAN", "X", "CANCELAR", {506, 291, 63, 59}},
};

// Normal appears in the window background alone; the other three become files of their own.
enum class Look { Normal, Over, Pressed, Disabled };

void paintButton(QPainter& p, const QRect& r, const Button& b, Look look)
{
    const QColor face = look == Look::Over      ? QColor(0x3b, 0x6c, 0xc4)
                        : look == Look::Pressed  ? QColor(0x12, 0x22, 0x4d)
                        : look == Look::Disabled ? QColor(0xc8, 0xc8, 0xc8)
                                                 : Navy;
    p.setRenderHint(QPainter::Antialiasing);
    // The corners outside the rounded face get the window's ground colour. JPEG has no
    // transparency, so an overlay with other corners would show as a rectangle.
    p.fillRect(r, Paper);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
    const QColor ink = look == Look::Disabled ? QColor(0x90, 0x90, 0x90) : look == Look::Over ? Gold : QColor(Qt::white);
    // An icon replaces the caption altogether. The inset leaves it 54 x 32 of a 70 x 44 button.
    if (b.icon) {
        paintIcon(p, QRectF(r).adjusted(8, 6, -8, -6), *b.icon, ink);
        return;
    }
    p.setPen(ink);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, QString::fromLatin1(b.caption));
}

bool save(const QImage& image, const QString& hostPath)
{
    // The result is not looked at here: if the folder could not be made, the save below fails and
    // reports it.
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    return image.save(hostPath, "JPG", 92);
}

bool writeWindow(const QString& folder, const QString& background, const QString& hspName, const QSize& size,
                 const Button* buttons, int count)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Paper);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter p(&img);
        for (int i = 0; i < count; ++i)
            paintButton(p, buttons[i].area, buttons[i], Look::Normal);
    }
    // This save comes first because it creates the folder, which opening the map file would not
    // do.
    bool ok = save(img, folder + u'/' + background);
    HotSpotMap map;
    map.setSize(size);
    // Spots are added in table order, under the names given in the table.
    for (int i = 0; i < count; ++i)
        map.addArea(QString::fromLatin1(buttons[i].spot), buttons[i].area);
    QFile hsp(folder + u'/' + hspName);
    ok = ok && hsp.open(QIODevice::WriteOnly) && hsp.write(map.toText().toUtf8()) >= 0;
    for (int i = 0; i < count; ++i) {
        const Button& b = buttons[i];
        const auto picture = [&](Look look) {
            // The new image has undefined content; paintButton fills the whole rectangle before
            // anything else.
            QImage pic(b.area.size(), QImage::Format_RGB32);
            QPainter p(&pic);
            // The button is drawn at the origin here, not at its place in the window, since the
            // picture holds nothing but the button.
            paintButton(p, QRect(QPoint(0, 0), b.area.size()), b, look);
            return pic;
        };
        const QString stem = folder + u'/' + QLatin1String(b.stem);
        ok = ok && save(picture(Look::Over), stem + QStringLiteral("_MM.jpg"));
        ok = ok && save(picture(Look::Pressed), stem + QStringLiteral("_MC.jpg"));
        ok = ok && save(picture(Look::Disabled), stem + QStringLiteral("_DS.jpg"));
    }
    return ok;
}

} // namespace

bool writePrintPictures(const QString& commonRootHostPath)
{
    const QString sistema = QDir(commonRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA"));
    // The seven entries of kPrintButtons are passed as a bare pointer, so the count has to follow
    // the table's size. The same goes for the wizard's four.
    bool ok = writeWindow(sistema + QStringLiteral("/TLA_IMP"), QStringLiteral("Tla_Imp.jpg"),
                          QStringLiteral("Tla_Imp.hsp"), QSize(800, 600), kPrintButtons, 7);
    // The wizard's background is in the book's language; the buttons are pictures without words.
    for (const char* language : {"POR", "ING", "ESP"})
        ok = ok && writeWindow(sistema + QStringLiteral("/TLA_CAL"),
                               QStringLiteral("Tla_Cal_%1.jpg").arg(QLatin1String(language)),
                               QStringLiteral("Tla_Cal.hsp"), QSize(583, 376), kWizardButtons, 4);
    // The language enters just the name of the wizard's background. The wizard's map and button
    // pictures have the same names in each round and are overwritten with equal content.
    return ok;
}

} // namespace pel::mkcourse
