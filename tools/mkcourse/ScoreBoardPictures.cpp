/*
 * Paints the score board's still pictures with QPainter and encodes a short presenter animation
 * for each grade. writeScoreBoardPictures runs the stills first and goes on to the animations if
 * they succeeded; writeScoreBoardStills can also be called alone. One button table gives the
 * background, the hot-spot map and the state pictures their positions and sizes, and its order
 * carries meaning. Most pictures go under the common root, some of them into two folders, while
 * the logo goes under the book root.
 */
#include "ScoreBoardPictures.h"

#include "ButtonIcons.h"
#include "MediaFiles.h"

#include "widgets/HotSpotMap.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pel::mkcourse {

namespace {

// Size of both the background and the hot-spot map, so the areas in kButtons apply to either
// without scaling.
const QSize kWindow(800, 600);
const QColor Navy(0x1c, 0x2f, 0x6b);
const QColor Sky(0xdc, 0xe8, 0xf7);
const QColor Gold(0xf2, 0xb7, 0x05);

// The ten buttons: picture stem, icon, and their areas on the 800 x 600 window.
struct Button {
    const char* stem;
    Icon icon;
    QRect area;
};
// The index is the hot spot's name, and entries from 8 on are the small window buttons that get a
// different set of pictures. Reordering the table changes both.
const Button kButtons[10] = {
    {"HLP", Icon::Help, {240, 513, 62, 69}},        {"VOL", Icon::BackToWork, {308, 513, 62, 69}},
    {"RTS", Icon::DoAgain, {376, 513, 62, 69}},     {"FND", Icon::FirstUnfinished, {444, 513, 62, 69}},
    {"VTS", Icon::FirstScreen, {512, 513, 62, 69}}, {"IMP", Icon::Print, {580, 513, 62, 69}},
    {"PXS", Icon::NextSection, {648, 513, 62, 69}}, {"MNU", Icon::Menu, {716, 513, 62, 69}},
    {"MNZ", Icon::Minimise, {745, 0, 26, 18}},      {"SAIX", Icon::Exit, {772, 0, 26, 18}},
};

QFont font(int pixels, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // Sizes are in pixels, not points, so the text fills the same space whatever the screen
    // resolution.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

enum class Look { Normal, Over, Pressed, Disabled };

void paintButton(QPainter& p, const QRect& r, const Button& b, Look look)
{
    // Tells the 18-pixel-high window buttons from the 69-pixel-high ones; corner radius and icon
    // margin follow from it.
    const bool small = r.height() < 30;
    QColor face = look == Look::Over ? QColor(0x3b, 0x6c, 0xc4)
                  : look == Look::Pressed ? QColor(0x12, 0x22, 0x4d)
                  : look == Look::Disabled ? QColor(0xc8, 0xc8, 0xc8)
                                           : Navy;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The corners outside the rounded face are white in the background and in the button's own
    // pictures alike, so they do not change when one is laid over the other.
    p.fillRect(r, Qt::white);
    p.setBrush(face);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), small ? 3 : 8, small ? 3 : 8);
    const QColor ink = look == Look::Disabled ? QColor(0x90, 0x90, 0x90) : (look == Look::Over ? Gold : QColor(Qt::white));
    // A large button keeps 34 x 41 pixels for its icon and a small one 20 x 12. The large margin
    // would leave a small button a negative height.
    const int margin = small ? 3 : 14;
    paintIcon(p, QRectF(r).adjusted(margin, margin, -margin, -margin), b.icon, ink);
}

bool save(const QImage& image, const QString& hostPath)
{
    // Makes the folder when needed; a failure to do so shows up as a failed save.
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    return image.save(hostPath, "JPG", 92);
}

QImage band(const QSize& size, const QColor& from, const QColor& to, const QString& text = {})
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    // The gradient runs from top to bottom, so each row of the band has a single colour and the
    // width does not matter to it.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(img.rect(), g);
    if (!text.isEmpty()) {
        p.setPen(Qt::white);
        // Half the band's height, but at least 10 pixels so that the text of a low band stays
        // readable.
        p.setFont(font(std::max(10, size.height() / 2), true));
        p.drawText(img.rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return img;
}

QImage background()
{
    QImage img(kWindow, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Later fills cover earlier ones, so the order is white ground, the two strips, then the
    // buttons. The left strip is 162 wide, enough for the 160-pixel animation.
    QPainter p(&img);
    // The strip where the grade animation stands.
    p.fillRect(QRect(0, 0, 162, 600), Sky);
    // The foot strip fills the rest of the window to the right and below (162 + 638 = 800, 505 +
    // 95 = 600); the large buttons stand inside it.
    p.fillRect(QRect(162, 505, 638, 95), QColor(0xee, 0xf3, 0xfb));
    for (const Button& b : kButtons)
        paintButton(p, b.area, b, Look::Normal);
    return img;
}

// The presenter figure of a grade at frame n of count: it raises its arms and, for the top
// grade, two frames light up beside it.
QImage guruFrame(int n, int count, const QString& grade, const QString& caption)
{
    // The size must equal the one writeAnimation gives the encoder. The ground is the colour of
    // the background's left strip, so the animation's edges blend into it.
    QImage img(160, 592, QImage::Format_RGB32);
    img.fill(Sky);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Runs from 0 on the first frame to 1 on the last; a single frame takes 1 instead of dividing
    // by zero.
    const double t = count > 1 ? double(n) / (count - 1) : 1.0;
    // One full sine wave moved into the range 0 to 1: it starts at 0.5, peaks after a quarter,
    // bottoms out after three quarters and returns to 0.5. The last frame thus meets the first
    // when the animation repeats.
    const double lift = std::sin(t * 3.14159 * 2) * 0.5 + 0.5;
    // The gold frame's sides move in by up to 10 pixels each as the arms rise. It is drawn before
    // the figure, so the figure lies over it.
    if (grade == QLatin1String("PF")) {
        p.setPen(QPen(Gold, 6));
        p.drawRect(QRect(8, 150, 144, 330).adjusted(int(10 * lift), 0, -int(10 * lift), 0));
    }
    const QPoint head(80, 230);
    p.setPen(QPen(Navy, 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(0xff, 0xe0, 0xbd));
    p.drawEllipse(head, 26, 26);
    p.drawLine(80, 256, 80, 370);
    // The hands move between 300, a little below the shoulders at 285, and 230, level with the
    // head's centre.
    const int armY = 300 - int(70 * lift);
    p.drawLine(80, 285, 30, armY);
    p.drawLine(80, 285, 130, armY);
    p.drawLine(80, 370, 50, 440);
    p.drawLine(80, 370, 110, 440);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 140
    // degrees from 200 pass through the lowest point.
    p.drawArc(QRect(66, 228, 28, 16), 200 * 16, 140 * 16); // the smile
    p.setPen(Navy);
    p.setFont(font(18, true));
    p.drawText(QRect(0, 470, 160, 60), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return img;
}

bool writeAnimation(const QString& hostPath, const QString& grade, const QString& caption)
{
    // Thirty frames at 15 a second make two seconds, in which the arms go up and down once.
    constexpr int kFrames = 30, kRate = 15;
    return media::encodeWebm(hostPath, QSize(160, 592), kRate, kFrames,
                             [&](int n) { return guruFrame(n, kFrames, grade, caption); }, QStringLiteral("300k"), 5);
}

} // namespace

bool writeScoreBoardStills(const QString& commonRootHostPath, const QString& bookRootHostPath)
{
    const QString sistema = QDir(commonRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA"));
    const QString ssb = sistema + QStringLiteral("/TLA_SSB");
    bool ok = save(background(), ssb + QStringLiteral("/TLA_SSB.jpg"));

    HotSpotMap map;
    map.setSize(kWindow);
    // The names are the digits 0 to 9, in the order of kButtons.
    for (int i = 0; i < 10; ++i)
        map.addArea(QString::number(i), kButtons[i].area);
    QDir().mkpath(ssb);
    QFile hsp(ssb + QStringLiteral("/TLA_SSB.hsp"));
    ok = ok && hsp.open(QIODevice::WriteOnly) && hsp.write(map.toText().toUtf8()) >= 0;
    hsp.close();

    for (int i = 0; i < 10; ++i) {
        const Button& b = kButtons[i];
        const QString stem = ssb + QLatin1Char('/') + QLatin1String(b.stem);
        auto picture = [&](Look look) {
            // Starts with undefined pixels, which paintButton's white fill covers completely.
            QImage img(b.area.size(), QImage::Format_RGB32);
            QPainter p(&img);
            paintButton(p, QRect(QPoint(0, 0), b.area.size()), b, look);
            return img;
        };
        // The two small buttons get a normal picture and no disabled one; the other eight get a
        // disabled picture, and their normal look exists in the background alone.
        ok = ok && save(picture(i >= 8 ? Look::Normal : Look::Disabled),
                        stem + (i >= 8 ? QStringLiteral("_NM.JPG") : QStringLiteral("_DS.JPG")));
        ok = ok && save(picture(Look::Over), stem + QStringLiteral("_MM.JPG"));
        ok = ok && save(picture(Look::Pressed), stem + QStringLiteral("_MC.JPG"));
    }

    struct Language {
        const char* code;
        const char* title;
        const char* total;
    };
    const Language languages[] = {{"POR", "Quadro de Pontos", "Total"},
                                  {"ING", "Score Board", "Total"},
                                  {"ESP", "Cuadro de Puntos", "Total"}};
    const QColor rowFrom(0xf4, 0xf7, 0xfc), rowTo(0xe3, 0xea, 0xf6);
    for (const Language& l : languages) {
        const QString code = QLatin1String(l.code);
        QImage title(560, 56, QImage::Format_RGB32);
        title.fill(Qt::white);
        {
            QPainter p(&title);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setPen(Navy);
            p.setFont(font(34, true));
            p.drawText(title.rect(), Qt::AlignCenter, QString::fromUtf8(l.title));
            p.fillRect(QRect(60, 50, 440, 3), Gold);
        }
        ok = ok && save(title, ssb + QStringLiteral("/TIT_") + code + QStringLiteral(".jpg"));
        // Painted once per language and saved to both folders below; no text goes into it, so the
        // three languages get equal bands.
        const QImage total = band(QSize(580, 24), Navy, Navy.darker(130));
        for (const QString& folder : {ssb, sistema}) {
            ok = ok && save(total, folder + QLatin1Char('/') + code + QStringLiteral("_TOT.JPG"));
            ok = ok && save(band(QSize(580, 110), rowFrom, rowTo), folder + QLatin1Char('/') + code + QStringLiteral("_PT.JPG"));
        }
        ok = ok && save(band(QSize(580, 110), QColor(0xf6, 0xf3, 0xe6), QColor(0xec, 0xe4, 0xc8)),
                        ssb + QLatin1Char('/') + code + QStringLiteral("_TPT.JPG"));
        ok = ok && save(band(QSize(580, 38), QColor(0xfd, 0xee, 0xc6), QColor(0xf6, 0xd9, 0x8c)),
                        ssb + QLatin1Char('/') + code + QStringLiteral("_TM.JPG"));
        ok = ok && save(band(QSize(580, 38), QColor(0xd9, 0xf0, 0xdd), QColor(0xb5, 0xe0, 0xbd)),
                        ssb + QLatin1Char('/') + code + QStringLiteral("_TA.JPG"));
    }
    ok = ok && save(band(QSize(84, 50), Navy.lighter(130), Navy), ssb + QStringLiteral("/Tit_Col.jpg"));
    for (const QString& folder : {ssb, sistema}) {
        ok = ok && save(band(QSize(580, 24), rowFrom, rowTo), folder + QStringLiteral("/Outras.JPG"));
        // The file name is in lower case in the TLA_SSB folder and capitalised in the one above
        // it, which matters on a case-sensitive file system.
        ok = ok && save(band(QSize(580, 24), QColor(0xff, 0xf4, 0xc4), QColor(0xfc, 0xe3, 0x86)),
                        folder + (folder == ssb ? QStringLiteral("/atual.JPG") : QStringLiteral("/Atual.JPG")));
    }
    QImage arrow(14, 16, QImage::Format_RGB32);
    // The middle colour of the gradient in atual.JPG, so that the arrow's square does not stand
    // out when it lies on that band.
    arrow.fill(QColor(0xfe, 0xec, 0xa5));
    {
        QPainter p(&arrow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Navy);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(2, 2), QPoint(12, 8), QPoint(2, 14)}));
    }
    ok = ok && save(arrow, ssb + QStringLiteral("/Seta.JPG"));

    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Navy);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(2, 2, 60, 60));
        p.setPen(Gold);
        p.setFont(font(22, true));
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("KE"));
    }
    // The one still picture that belongs to the book; save creates its folder under the book root.
    ok = ok && save(logo, QDir(bookRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/TLA_SSB/SIGLASSB.jpg")));
    return ok;
}

bool writeScoreBoardPictures(const QString& commonRootHostPath, const QString& bookRootHostPath)
{
    if (!writeScoreBoardStills(commonRootHostPath, bookRootHostPath))
        return false;
    const QString folder = QDir(commonRootHostPath).filePath(QStringLiteral("ANIMACAO/SISTEMA/ZOVUROZE"));
    struct Grade {
        const char* name;
        const char* caption;
    };
    // The name serves twice: as the file name and as the grade passed to guruFrame, where PF
    // brings in the gold frame. The first failure ends the loop and leaves the animations already
    // written in place.
    for (const Grade& g : {Grade{"REGULAR", "OK"}, Grade{"BOM", "Good!"}, Grade{"MUITOBOM", "Very good!"},
                           Grade{"OTIMO", "Excellent!"}, Grade{"PF", "Perfect!"}})
        if (!writeAnimation(folder + QLatin1Char('/') + QLatin1String(g.name) + QStringLiteral(".webm"),
                            QLatin1String(g.name), QLatin1String(g.caption)))
            return false;
    return true;
}

} // namespace pel::mkcourse
