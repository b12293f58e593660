/*
 * Paints the lesson menu's window and writes it out as picture, hot spot, movie, icon and pointer
 * files. One background image feeds most of it: it is painted once with the buttons in their
 * normal look, then saved, cropped to make the other button looks, and cropped again under the
 * panels of each movie picture. The button table drives the painting, the hot spot map and the
 * file names together, so these agree by construction. Movie timing is spread over the frame
 * count, the panel growth, the tone bursts and the stop frames, which must be changed together.
 */
#include "MenuPictures.h"

#include "MediaFiles.h"

#include "items/IconFile.h"
#include "widgets/HotSpotMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pel::mkcourse {

namespace {

// The window is 800 x 600 pixels; the movie lies at (102, 74), 655 x 410. Its pictures are one
// pixel wider: the decoder's conversion of 4:2:0 pictures wants even sizes.
const QSize kJanela(800, 600);
const QRect kFilme(102, 74, 656, 410);
// Frames count from 0 and frame n starts at n * 1000 / 12 ms, so frame 2 starts at 167 ms and
// frame 8 at 667 ms. The growth steps in quadroDoFilme, the stop frames and the tone bursts are
// fixed numbers that rely on these two values.
constexpr int kQuadros = 14;
constexpr int kTaxa = 12;

const QColor kTeal(0x1b, 0x6f, 0x77);
const QColor kTealEscuro(0x0e, 0x3f, 0x45);
const QColor kMenta(0xd9, 0xf0, 0xec);
// The column panels have the colours of their empty slots, so that an empty slot melts in.
const QColor kPainel01(0xd8, 0xd8, 0xd8);
const QColor kPainel02(0xe9, 0xe9, 0xe9);
const QColor kPainel03(0xf9, 0xf9, 0xf9);

// Panels on the window, in pixels: column 1 holds its icons and two sub-columns of labels.
const QRect kColuna01(104, 74, 368, 410);
// Like the other columns this is in window coordinates; quadroDoFilme subtracts the movie's
// corner, which puts this panel at x 390 of the picture. Column 3 ends at x 757, just inside the
// movie's right edge at 758.
const QRect kColuna02(492, 74, 134, 410);
const QRect kColuna03(629, 74, 128, 410);
constexpr int kFaixa02 = 31; // title bands above the first slot
constexpr int kFaixa03 = 22;

// One button of the window. raiz is both the stem of its picture files and the key that picks its
// symbol and colour; lugar, in window pixels, is at once where it is painted, its hot spot and the
// size of its pictures.
struct Botao {
    const char* raiz;
    QRect lugar;
};
// Buttons 1 to 8 (the hot spot of button n is "n - 1").
const Botao kBotoes[8] = {
    {"HLP", {363, 513, 69, 62}}, {"IMP", {434, 513, 69, 62}}, {"Slv", {503, 513, 69, 62}},
    {"Rst", {572, 513, 69, 62}}, {"Sai", {714, 513, 69, 62}}, {"Mnz", {743, 0, 28, 20}},
    {"Abr", {644, 513, 69, 62}}, {"Saix", {771, 0, 28, 20}},
};

QFont fonte(int pixels, bool negrito)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

// The gradient runs over the window's full height whatever the area, so a part painted alone has
// the same shades as in the whole window.
void pintaFundo(QPainter& p, const QRect& area)
{
    QLinearGradient ceu(0, 0, 0, kJanela.height());
    ceu.setColorAt(0, kTeal);
    ceu.setColorAt(1, kTealEscuro);
    p.fillRect(area, ceu);
}

// The symbol of a button, drawn in white within r.
void pintaSimbolo(QPainter& p, const QString& raiz, const QRectF& r)
{
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // Shapes are measured in tenths of the symbol's width from its centre, so one drawing serves
    // both button sizes: u is 3.9 on a 69-pixel button and 1.8 on a 28-pixel one.
    const double u = r.width() / 10.0;
    if (raiz == u"HLP") {
        p.setFont(fonte(int(r.height() * 0.8), true));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    } else if (raiz == u"IMP") {
        p.drawRect(QRectF(c.x() - 4 * u, c.y() - u, 8 * u, 4 * u));
        p.drawRect(QRectF(c.x() - 2.5 * u, c.y() - 4 * u, 5 * u, 3 * u));
        p.drawLine(QPointF(c.x() - 2 * u, c.y() + 1.5 * u), QPointF(c.x() + 2 * u, c.y() + 1.5 * u));
    } else if (raiz == u"Slv" || raiz == u"Rst") {
        p.drawRect(QRectF(c.x() - 4 * u, c.y() - 4 * u, 8 * u, 8 * u));
        p.drawRect(QRectF(c.x() - 2 * u, c.y() - 4 * u, 4 * u, 2.5 * u));
        // The two disk symbols differ only in their arrow. For Slv the head's strokes run from
        // 1.5u down to a tip at 3u, the shaft's lower end; for Rst they run from 0.5u up to a tip
        // at -0.5u, its upper end.
        const double sentido = raiz == u"Slv" ? 1 : -1;
        p.drawLine(QPointF(c.x(), c.y() - 0.5 * u), QPointF(c.x(), c.y() + 3 * u));
        p.drawLine(QPointF(c.x() - 1.5 * u, c.y() + (sentido > 0 ? 1.5 : 0.5) * u),
                   QPointF(c.x(), c.y() + (sentido > 0 ? 3 : -0.5) * u));
        p.drawLine(QPointF(c.x() + 1.5 * u, c.y() + (sentido > 0 ? 1.5 : 0.5) * u),
                   QPointF(c.x(), c.y() + (sentido > 0 ? 3 : -0.5) * u));
    } else if (raiz == u"Abr") {
        p.drawEllipse(QPointF(c.x() - 1.8 * u, c.y() - 1.8 * u), 1.5 * u, 1.5 * u);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so 0 to
        // 180 * 16 is the upper half of the ellipse: the shoulders under a head.
        p.drawArc(QRectF(c.x() - 4.3 * u, c.y(), 5 * u, 5 * u), 0, 180 * 16);
        p.drawEllipse(QPointF(c.x() + 2 * u, c.y() - 1 * u), 1.3 * u, 1.3 * u);
        p.drawArc(QRectF(c.x() + 0.2 * u, c.y() + 0.8 * u, 4 * u, 4 * u), 0, 180 * 16);
    } else if (raiz == u"Sai" || raiz == u"Saix") {
        p.drawLine(QPointF(c.x() - 3 * u, c.y() - 3 * u), QPointF(c.x() + 3 * u, c.y() + 3 * u));
        p.drawLine(QPointF(c.x() + 3 * u, c.y() - 3 * u), QPointF(c.x() - 3 * u, c.y() + 3 * u));
    } else if (raiz == u"Mnz") {
        p.drawLine(QPointF(c.x() - 3 * u, c.y() + 2 * u), QPointF(c.x() + 3 * u, c.y() + 2 * u));
    }
}

// A button's face: 0 normal, 1 pointed at, 2 pressed.
void pintaBotao(QPainter& p, const Botao& b, int aspecto, QPoint origem)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The table has widths of 28 and 69 only; 40 separates the two window-corner buttons from the
    // bar's.
    const bool pequeno = b.lugar.width() < 40;
    // origem is the window position of the picture's top left pixel: (0, 0) when painting on the
    // whole window, the button's own corner when painting on a crop. The 3-pixel inset leaves room
    // for the outline and for the shadow, which reaches 2 pixels further right and down.
    const QRectF r = QRectF(b.lugar.translated(-origem)).adjusted(3, 3, -3, -3);
    // The prefix matches both Sai and Saix, which are painted red; the others are teal.
    const bool sair = QLatin1String(b.raiz).startsWith(QLatin1String("Sai"));
    QColor base = sair ? QColor(0xc6, 0x3a, 0x2f) : QColor(0x2a, 0x8c, 0x96);
    if (aspecto == 1)
        base = base.lighter(130);
    else if (aspecto == 2)
        base = base.darker(125);
    // A pressed face moves one pixel right and down and gets no shadow, so it looks pushed in. The
    // symbol is placed from the face and moves with it.
    const QRectF face = aspecto == 2 ? r.translated(1, 1) : r;
    if (aspecto != 2 && !pequeno) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(r.translated(2, 2), 10, 10);
    }
    p.setPen(QPen(aspecto == 1 ? QColor(0xff, 0xe0, 0x82) : QColor(255, 255, 255, 120), aspecto == 1 ? 2 : 1));
    p.setBrush(base);
    p.drawRoundedRect(face, pequeno ? 4 : 10, pequeno ? 4 : 10);
    const QRectF simbolo = pequeno ? face.adjusted(2, 1, -2, -1) : face.adjusted(12, 8, -12, -12);
    pintaSimbolo(p, QString::fromLatin1(b.raiz), simbolo);
}

// Paints from back to front: gradient, bands, then buttons. The bottom bar is translucent black,
// so the gradient shows through it.
QImage fundoDaJanela()
{
    QImage img(kJanela, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    pintaFundo(p, img.rect());
    // The top band under the logo and the two small buttons, and the bottom bar of buttons.
    p.fillRect(QRect(0, 0, kJanela.width(), 42), kTealEscuro);
    p.fillRect(QRect(0, 42, kJanela.width(), 2), QColor(0xff, 0xe0, 0x82));
    p.fillRect(QRect(0, 500, kJanela.width(), 100), QColor(0, 0, 0, 50));
    for (const Botao& b : kBotoes)
        pintaBotao(p, b, 0, QPoint());
    return img;
}

// One picture of the movie: the window's background under the movie, with the panels; a panel
// that comes in grows down from its top.
QImage quadroDoFilme(const QImage& fundo, int n)
{
    QImage img = fundo.copy(kFilme);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Paints the top part of a panel, given by fracao, with its shadow; zero or less paints
    // nothing. A faixa of 0 means no title band, as for column 1.
    auto painel = [&](QRect area, const QColor& cor, double fracao, int faixa) {
        if (fracao <= 0)
            return;
        area.translate(-kFilme.topLeft());
        // At least one pixel high, so a tiny fraction can't give an empty rectangle. In frame 2
        // column 2 has a fraction of 1/6, and 410 / 6 rounds to 68 pixels.
        area.setHeight(std::max(1, int(std::lround(area.height() * fracao))));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(QRectF(area).translated(3, 3), 6, 6);
        p.setBrush(cor);
        p.drawRoundedRect(QRectF(area), 6, 6);
        if (faixa > 0) {
            QPainterPath banda;
            // The band is cut to the panel's current height, so it can't hang below a panel that
            // has only begun to grow.
            banda.addRoundedRect(QRectF(area.left(), area.top(), area.width(), std::min(faixa, area.height())), 6, 6);
            p.setBrush(kTeal);
            p.drawPath(banda);
        }
    };
    painel(kColuna01, kPainel01, 1.0, 0);
    // Column 2 is absent in frames 0 and 1, grows by a sixth a frame from frame 2 and is whole
    // from frame 7 on. Column 3 does the same six frames later, from 8 to 13, so frame 7 shows
    // column 2 complete and column 3 not yet begun.
    painel(kColuna02, kPainel02, n <= 1 ? 0.0 : std::min(1.0, (n - 1) / 6.0), kFaixa02);
    painel(kColuna03, kPainel03, n <= 7 ? 0.0 : std::min(1.0, (n - 7) / 6.0), kFaixa03);
    return img;
}

// The progress icons: frames 1 to 9.
QImage icone(int quadro)
{
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cinza(0x8a, 0x94, 0x99), ambar(0xf0, 0xa0, 0x20), verde(0x2e, 0x9e, 0x4f), azul(0x2a, 0x6f, 0xc9);
    const QRectF circulo(3, 3, 18, 18);
    // A book with its cover; with metade the cover hides only the left half of the white page, and
    // the title line is shortened to stay on it.
    auto livro = [&](const QColor& capa, bool metade) {
        p.setPen(QPen(capa.darker(130), 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.setBrush(capa);
        p.drawRoundedRect(metade ? QRectF(4, 4, 8, 16) : QRectF(4, 4, 16, 16), 2, 2);
        p.setPen(QPen(Qt::white, 1.2));
        p.drawLine(QPointF(7, 8), QPointF(metade ? 10 : 17, 8));
    };
    // The white tick, which needs a filled disc under it to be seen.
    auto visto = [&] {
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 8.5)}));
    };
    switch (quadro) {
    case 1: livro(cinza, false); break;
    case 2: livro(ambar, true); break;
    case 3:
        p.setPen(QPen(cinza, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(circulo);
        break;
    case 4:
        p.setPen(QPen(ambar.darker(120), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(circulo);
        p.setPen(Qt::NoPen);
        p.setBrush(ambar);
        // Starts at twelve o'clock and turns anticlockwise by 180 degrees, filling the left half
        // of the circle, the same side as the half-covered book of frame 2.
        p.drawPie(circulo.adjusted(2, 2, -2, -2), 90 * 16, 180 * 16);
        break;
    case 5:
    case 6:
        p.setPen(Qt::NoPen);
        p.setBrush(verde);
        p.drawEllipse(circulo);
        visto();
        if (quadro == 6) { // printed: a small blue page at the corner
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(azul);
            p.drawRect(QRectF(14, 13, 9, 10));
        }
        break;
    case 7: // audio
        p.setPen(Qt::NoPen);
        p.setBrush(azul);
        p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(8, 9), QPointF(13, 4), QPointF(13, 20), QPointF(8, 15),
                                 QPointF(4, 15)}));
        p.setPen(QPen(azul, 1.8));
        p.setBrush(Qt::NoBrush);
        // Both arcs run from -60 to +60 degrees, so they open around three o'clock as waves
        // leaving the loudspeaker.
        p.drawArc(QRectF(10, 7, 8, 10), -60 * 16, 120 * 16);
        p.drawArc(QRectF(9, 4, 13, 16), -60 * 16, 120 * 16);
        break;
    case 8: // video
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x3a, 0x2f));
        p.drawRoundedRect(QRectF(2, 5, 20, 14), 3, 3);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(9, 8.5), QPointF(16, 12), QPointF(9, 15.5)}));
        break;
    case 9: // exercises
        p.setPen(QPen(QColor(0x6a, 0x3d, 0x9a), 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(4, 2, 15, 20), 2, 2);
        p.setPen(QPen(QColor(0x6a, 0x3d, 0x9a), 1.6));
        for (int y : {8, 12, 16})
            p.drawLine(QPointF(7, y), QPointF(16, y));
        break;
    default: break;
    }
    return img;
}

// Filled with the colour of the window's top band, so the logo blends into it. The title starts at
// x 92, which leaves the abbreviation 86 pixels before the two texts would overlap.
QImage siglaDoLivro()
{
    QImage img(354, 40, QImage::Format_RGB32);
    img.fill(kTealEscuro);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0xff, 0xe0, 0x82));
    p.setFont(fonte(22, true));
    p.drawText(QRect(6, 0, 100, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KELU"));
    p.setPen(kMenta);
    p.setFont(fonte(15, false));
    p.drawText(QRect(92, 0, 260, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("English · Book 1"));
    return img;
}

// Creates the folder first, since QImage::save doesn't. Comparing with a QByteArray compares the
// text and not the pointers; JPG gets quality 92 and other formats Qt's default, -1.
bool salva(const QImage& img, const QString& caminho, const char* formato)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    return img.save(caminho, formato, formato == QByteArray("JPG") ? 92 : -1);
}

// Writes the bytes unchanged, with no text mode and so no line end conversion, which is why the
// icon files can go through it too. A short write counts as failure.
bool salvaTexto(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The movie's sound: a burst as column 2 comes in (frames 2 to 7) and another as column 3 does
// (frames 8 to 13), each whole inside the stretch the menu plays.
QString somDoFilme()
{
    QString expressao;
    // Each burst adds a term that between() turns on for its stretch and that is zero elsewhere.
    // Column 2's burst becomes +between(t,0.250,0.509)*0.5*sin(2*PI*660*t).
    for (const SomDoMenu& s : {kSomColuna02, kSomColuna03})
        expressao += QStringLiteral("+between(t,%1,%2)*0.5*sin(2*PI*%3*t)")
                         .arg(s.inicioMs / 1000.0, 0, 'f', 3)
                         .arg((s.inicioMs + s.ms) / 1000.0, 0, 'f', 3)
                         .arg(s.hz);
    // mid(1) drops the first term's plus sign. The quotes keep ffmpeg from reading the commas
    // inside between() as filter separators. The length is that of the pictures, 14 / 12 = 1.167
    // seconds.
    return QStringLiteral("aevalsrc='%1':s=44100:c=mono:d=%2").arg(expressao.mid(1)).arg(double(kQuadros) / kTaxa, 0, 'f', 3);
}

// The movie's pictures as VP8, every picture a key frame so the menu's jumps land exactly.
bool codificaFilme(const QImage& fundo, const QString& caminho)
{
    // The lambda holds fundo by reference, so it may run only while the caller's image is alive.
    // Pictures are painted on request by frame number, each from a fresh crop, so they don't
    // depend on the order asked for.
    return media::encodeWebm(caminho, kFilme.size(), kTaxa, kQuadros, [&](int n) { return quadroDoFilme(fundo, n); },
                             QStringLiteral("800k"), 1, somDoFilme());
}

} // namespace

// Each later step is written as "call && ok", with the call first: a failure is remembered but the
// remaining files are still attempted. With ok first, one failure would skip the steps after it.
bool writeMenuPictures(const QString& bookRootHostPath, const QString& commonRootHostPath)
{
    const QString pasta = QDir(commonRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/TLA_MNU"));
    const QImage fundo = fundoDaJanela();
    bool ok = salva(fundo, pasta + QStringLiteral("/Tla_Mnu.jpg"), "JPG");

    HotSpotMap mapa;
    mapa.setSize(kJanela);
    for (int i = 0; i < 8; ++i)
        mapa.addArea(QString::number(i), kBotoes[i].lugar);
    ok = salvaTexto(pasta + QStringLiteral("/Tla_Mnu.HSP"), mapa.toText().toUtf8()) && ok;

    for (const Botao& b : kBotoes) {
        for (int aspecto : {1, 2}) {
            // Each look is the background under the button with the button's face on it.
            QImage img = fundo.copy(b.lugar);
            QPainter p(&img);
            pintaBotao(p, b, aspecto, b.lugar.topLeft());
            // Ends the painting before the image is saved, as the painter would otherwise stay
            // active on it until the end of the block.
            p.end();
            ok = salva(img, pasta + u'/' + QLatin1String(b.raiz) + (aspecto == 1 ? "_MM.jpg" : "_MC.jpg"), "JPG") && ok;
        }
    }
    // PNG keeps the transparent surroundings of the icons, which JPG can't store.
    for (int quadro = 1; quadro <= 9; ++quadro)
        ok = salva(icone(quadro), pasta + QStringLiteral("/ICONEMNU%1.png").arg(quadro), "PNG") && ok;

    ok = codificaFilme(fundo, pasta + QStringLiteral("/Tla_Mnu.webm")) && ok;
    // Frame 0 has column 1 alone and frame 7 is the first with column 2 whole; these numbers
    // follow from the growth steps in quadroDoFilme.
    ok = salvaTexto(pasta + QStringLiteral("/Tla_Mnu.stops"),
                    "# The frames where the menu movie stands still: no column open, column 2 open.\n0 7\n")
         && ok;

    // The pointer pictures the menu shares: a hand that clicks and a cross of arrows.
    const QString icones = QDir(commonRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/ICONES"));
    QImage clique(32, 32, QImage::Format_ARGB32);
    clique.fill(Qt::transparent);
    {
        // The inner block ends the painter before the finished image is turned into icon bytes
        // below.
        QPainter p(&clique);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(6, 2), QPointF(6, 24), QPointF(11, 19), QPointF(15, 28), QPointF(19, 26),
                                 QPointF(15, 17), QPointF(22, 17)}));
    }
    QImage mover(32, 32, QImage::Format_ARGB32);
    mover.fill(Qt::transparent);
    {
        QPainter p(&mover);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.setBrush(Qt::black);
        for (const QPolygonF& ponta : {QPolygonF({QPointF(16, 1), QPointF(12, 6), QPointF(20, 6)}),
                                        QPolygonF({QPointF(16, 31), QPointF(12, 26), QPointF(20, 26)}),
                                        QPolygonF({QPointF(1, 16), QPointF(6, 12), QPointF(6, 20)}),
                                        QPolygonF({QPointF(31, 16), QPointF(26, 12), QPointF(26, 20)})})
            p.drawPolygon(ponta);
    }
    ok = salvaTexto(icones + QStringLiteral("/MClick.ico"), pel::iconFileBytes(clique)) && ok;
    ok = salvaTexto(icones + QStringLiteral("/MMove.ico"), pel::iconFileBytes(mover)) && ok;

    // The logo belongs to one book and goes under the book's root, while the files above go under
    // the common root.
    const QString livro = QDir(bookRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/TLA_MNU"));
    ok = salva(siglaDoLivro(), livro + QStringLiteral("/SIGLAMNUKE01.jpg"), "JPG") && ok;
    return ok;
}

} // namespace pel::mkcourse
