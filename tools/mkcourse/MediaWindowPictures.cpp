/*
 * Paints the pictures of the audio player, word list, video window and vocabulary panel, and
 * writes click maps for the first three. Each writer paints a background, draws the buttons in
 * their Normal look and saves it, then cuts each button's place out of that picture and paints the
 * other looks over the cut-outs. Maps are filled from the same rectangles as the pictures, so the
 * two agree. A failed save makes the result false but does not stop the remaining files. Two
 * spoken recordings are only queued on MediaJobs and are complete once its finish() has returned.
 */
#include "MediaWindowPictures.h"

#include "MediaJobs.h"
#include "widgets/HotSpotMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace pel::mkcourse {

namespace {

// A button of a bar: its name stem, its place on the bar's picture and its symbol.
enum Simbolo { Anterior, Tocar, Pausar, Parar, Proximo, Menu, Minimizar, Sair };
// The place is in the coordinates of the whole window or bar picture; code that paints a cut-out
// moves it to the origin and keeps only its size.
struct Botao {
    const char* nome;
    QRect lugar;
    Simbolo simbolo;
};

// Play bar of the audio section player: 800 x 39, the buttons at the window's twips / 15.
const QSize kBarraAudio(800, 39);
// The order matters: the index becomes the area's name in the click map, and escreveBotoes sends
// the first four to another folder than the last two. Places may overlap (Pla reaches x 332, Pse
// starts at 328), but the inset in pintaBotao keeps their faces to 286-330 and 331-381. The gap
// before Prx is filled by the slider track.
const std::array<Botao, 6> kBotoesAudio = {{{"Ant", {239, 0, 39, 39}, Anterior},
                                            {"Pla", {283, 0, 50, 39}, Tocar},
                                            {"Pse", {328, 0, 56, 39}, Pausar},
                                            {"Stp", {379, 0, 50, 39}, Parar},
                                            {"Prx", {533, 0, 39, 39}, Proximo},
                                            {"Mnu", {575, 0, 39, 39}, Menu}}};
const QSize kBarraMnz(800, 31);
const std::array<Botao, 2> kBotoesMnz = {{{"MNZ", {748, 0, 24, 20}, Minimizar}, {"SAIX", {772, 0, 24, 20}, Sair}}};
// The video window: 386 x 417, its bar at 340.
const QSize kJanelaVideo(386, 417);
// Same order as the audio bar, since escreveBotoes and the map loop treat both arrays alike. The
// gap between Stp, which ends at x 200, and Prx at 306 holds the slider track.
const std::array<Botao, 6> kBotoesVideo = {{{"Ant", {23, 340, 28, 31}, Anterior},
                                            {"Pla", {51, 340, 52, 31}, Tocar},
                                            {"Pse", {99, 340, 57, 31}, Pausar},
                                            {"Stp", {150, 340, 51, 31}, Parar},
                                            {"Prx", {306, 340, 29, 31}, Proximo},
                                            {"Mnu", {334, 340, 29, 31}, Menu}}};

const QColor kAzul(0x2a, 0x4d, 0x7a);
const QColor kAzulClaro(0xd6, 0xe2, 0xf2);
const QColor kLaranja(0xf0, 0x8c, 0x1e);
const QColor kCinza(0xa8, 0xab, 0xb0);

// SobrePausado is an extra look that escreveBotoes draws only for the Parar button, and only when
// asked to.
enum Aspecto { Normal, Sobre, Pressionado, Desabilitado, SobrePausado };

bool salva(const QImage& img, const QString& caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    // The format follows the suffix in either case, so "Use_Bok.bmp" and "Qdo_Nm.BMP" become
    // bitmaps and anything else a JPEG, for which 92 is the quality.
    const QString sufixo = QFileInfo(caminho).suffix().toUpper();
    return img.save(caminho, sufixo == u"BMP" ? "BMP" : "JPG", 92);
}

bool salvaMapa(const HotSpotMap& mapa, const QString& caminho)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    const QByteArray texto = mapa.toText().toUtf8();
    // A short write counts as a failure, so a full disk is reported and not taken for a finished
    // map.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texto) == texto.size();
}

// Draws a symbol around the centre of r, with every measure a multiple of t, so one drawing serves
// all button sizes. It changes the painter's pen and brush without restoring them; pintaBotao does
// that around the call.
void pintaSimbolo(QPainter& p, const QRectF& r, Simbolo s, const QColor& cor)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cor);
    const QPointF c = r.center();
    // The shorter side decides: a 50 x 39 button has a face of 44 x 31, so t is 31 * 0.28 = 8.68
    // pixels.
    const double t = std::min(r.width(), r.height()) * 0.28;
    // The tip lies 0.8 t from x on the side it points to and the base 0.6 t on the other; the
    // height is 2 t about the centre line.
    auto triangulo = [&](double x, bool direita) {
        QPainterPath path;
        if (direita) {
            path.moveTo(x - t * 0.6, c.y() - t);
            path.lineTo(x + t * 0.8, c.y());
            path.lineTo(x - t * 0.6, c.y() + t);
        } else {
            path.moveTo(x + t * 0.6, c.y() - t);
            path.lineTo(x - t * 0.8, c.y());
            path.lineTo(x + t * 0.6, c.y() + t);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (s) {
    case Anterior:
        triangulo(c.x() - t * 0.5, false);
        triangulo(c.x() + t * 0.6, false);
        break;
    case Tocar:
        triangulo(c.x(), true);
        break;
    case Pausar:
        // The bars run from -0.8 t to -0.25 t and from 0.25 t to 0.8 t, which keeps the pair
        // centred with a gap of half t.
        p.drawRect(QRectF(c.x() - t * 0.8, c.y() - t, t * 0.55, 2 * t));
        p.drawRect(QRectF(c.x() + t * 0.25, c.y() - t, t * 0.55, 2 * t));
        break;
    case Parar:
        p.drawRect(QRectF(c.x() - t * 0.85, c.y() - t * 0.85, t * 1.7, t * 1.7));
        break;
    case Proximo:
        triangulo(c.x() - t * 0.6, true);
        triangulo(c.x() + t * 0.5, true);
        break;
    case Menu:
        // Three bars 0.7 t apart; taking off 0.18 t, half a bar's thickness, centres each on its
        // line.
        for (int i = -1; i <= 1; ++i)
            p.drawRect(QRectF(c.x() - t, c.y() + i * t * 0.7 - t * 0.18, 2 * t, t * 0.36));
        break;
    case Minimizar:
        p.drawRect(QRectF(c.x() - t * 1.2, c.y() + t * 0.6, t * 2.4, t * 0.5));
        break;
    case Sair: {
        // This symbol alone is made of lines, so it needs a pen where the others are filled shapes
        // without one. The minimum keeps it visible on small buttons: a 24 x 20 button gives t =
        // 3.36 and a width of about 1.5, raised to 2.
        QPen pen(cor, std::max(2.0, t * 0.45));
        p.setPen(pen);
        p.drawLine(QPointF(c.x() - t, c.y() - t), QPointF(c.x() + t, c.y() + t));
        p.drawLine(QPointF(c.x() + t, c.y() - t), QPointF(c.x() - t, c.y() + t));
        break;
    }
    }
}

// One look of a button, drawn into its place.
void pintaBotao(QPainter& p, const QRect& lugar, Simbolo s, Aspecto a)
{
    // The same painter draws one button after another, so its pen, brush and antialiasing are put
    // back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves a rim of the background visible around the face. Pressionado moves face and
    // symbol together one pixel right and down, so the button seems to sink.
    const QRectF face = QRectF(lugar).adjusted(3, 4, -3, -4).translated(a == Pressionado ? 1 : 0, a == Pressionado ? 1 : 0);
    // These are the colours of the Normal look, which is why its case below changes nothing. All
    // fills are opaque, because the other looks are painted over a cut-out that already shows the
    // Normal button.
    QColor fundo = kAzulClaro;
    QColor borda = kAzul;
    QColor simbolo = kAzul;
    switch (a) {
    case Normal:
        break;
    case Sobre:
        fundo = QColor(0xff, 0xf1, 0xd6);
        borda = kLaranja;
        simbolo = kLaranja.darker(130);
        break;
    case SobrePausado:
        fundo = QColor(0xff, 0xe0, 0xe0);
        borda = QColor(0xc0, 0x30, 0x30);
        simbolo = borda;
        break;
    case Pressionado:
        fundo = kAzul;
        borda = kAzul.darker(140);
        simbolo = Qt::white;
        break;
    case Desabilitado:
        fundo = QColor(0xe4, 0xe4, 0xe4);
        borda = kCinza;
        simbolo = kCinza;
        break;
    }
    p.setPen(QPen(borda, 1.5));
    p.setBrush(fundo);
    p.drawRoundedRect(face, 5, 5);
    pintaSimbolo(p, face, s, simbolo);
    p.restore();
}

// Makes a vertical gradient with a dark line along the top row. The gradient fill covers the whole
// image, which matters because a new QImage starts with undefined pixels.
QImage fundoBarra(QSize tamanho)
{
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, tamanho.height());
    g.setColorAt(0, QColor(0x5b, 0x7d, 0xaa));
    g.setColorAt(1, QColor(0x23, 0x3f, 0x66));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(0x17, 0x2a, 0x45));
    p.drawLine(0, 0, tamanho.width(), 0);
    return img;
}

// The looks of each button, cut from the bar's background with the button painted in that look.
bool escreveBotoes(const QImage& barra, const std::array<Botao, 6>& botoes, const QString& pastaAudio,
                   const QString& pastaOutros, bool comPausado)
{
    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        const Botao& b = botoes[i];
        // With the audio folders, Pla goes to "Bot_Bar/Bar_Fdo/Pla_MC.jpg" but Mnu to
        // "Bot_Bar/Mnu_MC.jpg", so two bars can have their own first four buttons and share the
        // last two.
        const QString pasta = i < 4 ? pastaAudio : pastaOutros;
        const std::array<std::pair<const char*, Aspecto>, 3> looks = {
            {{"_MC.jpg", Pressionado}, {"_MM.jpg", Sobre}, {"_DS.jpg", Desabilitado}}};
        for (const auto& [sufixo, aspecto] : looks) {
            // Cutting from the finished bar keeps the gradient around the button, so the small
            // picture fits without a seam when laid over its place.
            QImage img = barra.copy(b.lugar);
            QPainter p(&img);
            pintaBotao(p, QRect(QPoint(0, 0), b.lugar.size()), b.simbolo, aspecto);
            // Painting must end before the image is saved, so that everything drawn is in it.
            p.end();
            // The save stands before "&& ok" so that it still runs after an earlier failure; the
            // other writers here use the same order.
            ok = salva(img, pasta + QLatin1String(b.nome) + QLatin1String(sufixo)) && ok;
        }
        // The fixed name works because the Parar button is called "Stp" in both six-button arrays.
        if (comPausado && b.simbolo == Parar) {
            QImage img = barra.copy(b.lugar);
            QPainter p(&img);
            pintaBotao(p, QRect(QPoint(0, 0), b.lugar.size()), b.simbolo, SobrePausado);
            p.end();
            ok = salva(img, pasta + QStringLiteral("Stp_MM1.jpg")) && ok;
        }
    }
    return ok;
}

// The slider's handle, used unchanged by the audio and video bars.
QImage alavanca()
{
    QImage img(QSize(9, 22), QImage::Format_RGB32);
    img.fill(kLaranja);
    QPainter p(&img);
    p.setPen(kLaranja.darker(150));
    // A one-pixel outline drawn by drawRect reaches one pixel beyond the rectangle's width and
    // height, so both are reduced by one to keep the right and bottom edges inside.
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    return img;
}

// Cuts the track's background out of the bar at de, then draws a groove 10 pixels high and
// centred, with 4 pixels free at each end: for 104 x 39 it spans x 4 to 100 and y 14.5 to 24.5.
QImage trilho(QSize tamanho, const QImage& fundo, QPoint de)
{
    QImage img = fundo.copy(QRect(de, tamanho));
    QPainter p(&img);
    p.setPen(QColor(0x17, 0x2a, 0x45));
    p.setBrush(QColor(0x1a, 0x2e, 0x4a));
    p.drawRoundedRect(QRectF(4, tamanho.height() / 2.0 - 5, tamanho.width() - 8, 10), 4, 4);
    return img;
}

// The folder p must end in a slash, because file names are simply appended to it. The bar picture,
// its map and the top bar are kept in variables, since the word list further down reuses them.
bool escreveAudio(const QString& p)
{
    bool ok = true;
    // Play bar.
    QImage barra = fundoBarra(kBarraAudio);
    {
        // The inner block ends the painter before the bar is saved and cut up.
        QPainter pt(&barra);
        for (const Botao& b : kBotoesAudio)
            pintaBotao(pt, b.lugar, b.simbolo, Normal);
    }
    ok = salva(barra, p + "TLA_FDO/BAR_FDO/Bar_Fdo.JPG") && ok;
    // Areas are named "0" to "5" by position in the array, so reordering the buttons would change
    // which name belongs to which place.
    HotSpotMap mapa;
    mapa.setSize(kBarraAudio);
    for (int i = 0; i < 6; ++i)
        mapa.addArea(QString::number(i), kBotoesAudio[i].lugar);
    ok = salvaMapa(mapa, p + "TLA_FDO/BAR_FDO/Bar_Fdo.HSP") && ok;
    ok = escreveBotoes(barra, kBotoesAudio, p + "Bot_Bar/Bar_Fdo/", p + "Bot_Bar/", true) && ok;
    // The track covers x 428 to 531, between Stp, whose place ends at 428, and Prx, which starts
    // at 533.
    ok = salva(trilho(QSize(104, 39), barra, QPoint(428, 0)), p + "TLA_FDO/BAR_FDO/Sld_Fdo.JPG") && ok;
    ok = salva(alavanca(), p + "TLA_FDO/BAR_FDO/Sld_Pon.JPG") && ok;

    // Top bar.
    QImage topo(kBarraMnz, QImage::Format_RGB32);
    {
        QPainter pt(&topo);
        QLinearGradient g(0, 0, 0, kBarraMnz.height());
        // The play bar's two colours in reverse order, so this bar gets lighter downwards.
        g.setColorAt(0, QColor(0x23, 0x3f, 0x66));
        g.setColorAt(1, QColor(0x5b, 0x7d, 0xaa));
        pt.fillRect(topo.rect(), g);
        for (const Botao& b : kBotoesMnz)
            pintaBotao(pt, b.lugar, b.simbolo, Normal);
    }
    ok = salva(topo, p + "BAR_MNZ/Bar_Mnz.JPG") && ok;
    HotSpotMap mapaTopo;
    mapaTopo.setSize(kBarraMnz);
    for (int i = 0; i < 2; ++i)
        mapaTopo.addArea(QString::number(i), kBotoesMnz[i].lugar);
    ok = salvaMapa(mapaTopo, p + "BAR_MNZ/Bar_Mnz.HSP") && ok;
    // These two buttons get no disabled look, which is one reason they do not go through
    // escreveBotoes; the other is that it takes exactly six.
    for (const Botao& b : kBotoesMnz)
        for (const auto& [sufixo, aspecto] : {std::pair<const char*, Aspecto>{"_MM.jpg", Sobre}, {"_MC.jpg", Pressionado}}) {
            QImage img = topo.copy(b.lugar);
            QPainter pt(&img);
            pintaBotao(pt, QRect(QPoint(0, 0), b.lugar.size()), b.simbolo, aspecto);
            pt.end();
            ok = salva(img, p + "BAR_MNZ/" + QLatin1String(b.nome) + QLatin1String(sufixo)) && ok;
        }

    // The word list: its play bar has the audio bar's places, with its own four first buttons,
    // and its title picture covers the window (800 x 600) with the minimise and exit areas.
    ok = salva(barra, p + "TLA_PAL/BAR_PAL/Bar_Pal.JPG") && ok;
    ok = salvaMapa(mapa, p + "TLA_PAL/BAR_PAL/Bar_Pal.HSP") && ok;
    // Only the first four pictures land in the new folder. Prx and Mnu are written to "Bot_Bar/" a
    // second time, with the same content because the bar has not changed.
    ok = escreveBotoes(barra, kBotoesAudio, p + "Bot_Bar/Bar_Pal/", p + "Bot_Bar/", true) && ok;
    QImage titulo(QSize(800, 600), QImage::Format_RGB32);
    titulo.fill(QColor(0xdd, 0xe4, 0xee));
    {
        QPainter pt(&titulo);
        // The top bar is drawn at the origin, so the button places from kBotoesMnz hold for this
        // larger picture too and go into its map unshifted.
        pt.drawImage(0, 0, topo);
    }
    ok = salva(titulo, p + "TLA_PAL/IMG_PAL/TLA_PAL.JPG") && ok;
    HotSpotMap mapaTitulo;
    mapaTitulo.setSize(titulo.size());
    for (int i = 0; i < 2; ++i)
        mapaTitulo.addArea(QString::number(i), kBotoesMnz[i].lugar);
    ok = salvaMapa(mapaTitulo, p + "TLA_PAL/IMG_PAL/TLA_PAL.HSP") && ok;

    // The instruction band: a book on the left, the text lies over the rest.
    QImage uso(QSize(558, 35), QImage::Format_RGB32);
    uso.fill(QColor(0xdd, 0xe4, 0xee));
    {
        QPainter pt(&uso);
        pt.setRenderHint(QPainter::Antialiasing);
        pt.setPen(QPen(kAzul, 1.5));
        pt.setBrush(QColor(0xf7, 0xf9, 0xfc));
        pt.drawRoundedRect(QRectF(1, 1, 556, 33), 8, 8);
        pt.setBrush(kLaranja);
        pt.drawRect(QRectF(18, 8, 11, 19));
        pt.drawRect(QRectF(30, 8, 11, 19));
    }
    // The suffix makes salva write this one as a bitmap, without JPEG losses.
    ok = salva(uso, p + "Use_Bok.bmp") && ok;

    // Frame buttons.
    for (const auto& [nome, realce] : {std::pair<const char*, bool>{"Qdo_Nm.BMP", false}, {"Qdo_Hl.BMP", true}}) {
        QImage q(QSize(96, 64), QImage::Format_RGB32);
        QPainter pt(&q);
        QLinearGradient g(0, 0, 0, 64);
        g.setColorAt(0, realce ? QColor(0xff, 0xf3, 0xb0) : QColor(0xf4, 0xf6, 0xfa));
        g.setColorAt(1, realce ? QColor(0xf5, 0xc4, 0x42) : QColor(0xc9, 0xd2, 0xe0));
        pt.fillRect(q.rect(), g);
        pt.setPen(QPen(realce ? kLaranja.darker(120) : kAzul, realce ? 3 : 1));
        pt.drawRect(q.rect().adjusted(1, 1, -2, -2));
        pt.end();
        ok = salva(q, p + "TLA_FDO/IMG_FDO/" + QLatin1String(nome)) && ok;
    }
    // Both frame pictures have the same size, so one map with a single area over the whole picture
    // serves them both.
    HotSpotMap quadro;
    quadro.setSize(QSize(96, 64));
    quadro.addArea(QStringLiteral("0"), QRect(0, 0, 96, 64));
    ok = salvaMapa(quadro, p + "TLA_FDO/IMG_FDO/Quadro.hsp") && ok;
    return ok;
}

// Builds the whole window as one picture, with the bar as part of it, so buttons and track are cut
// from the window at its own coordinates. The folder v must end in a slash.
bool escreveVideo(const QString& v)
{
    bool ok = true;
    QImage janela(kJanelaVideo, QImage::Format_RGB32);
    {
        QPainter pt(&janela);
        QLinearGradient g(0, 0, 0, kJanelaVideo.height());
        g.setColorAt(0, QColor(0x23, 0x3f, 0x66));
        g.setColorAt(1, QColor(0x10, 0x1c, 0x30));
        pt.fillRect(janela.rect(), g);
        pt.setPen(QPen(QColor(0x8d, 0xa6, 0xc8), 2));
        pt.setBrush(Qt::black);
        pt.drawRect(QRect(15, 90, 355, 243));
        // This band, y 336 to 374, lies behind the buttons at 340 to 370 and must be filled before
        // they are drawn.
        pt.fillRect(QRect(10, 336, 366, 39), QColor(0x33, 0x55, 0x82));
        for (const Botao& b : kBotoesVideo)
            pintaBotao(pt, b.lugar, b.simbolo, Normal);
    }
    ok = salva(janela, v + "IMG_FDO/TLA_VID.JPG") && ok;
    HotSpotMap mapa;
    mapa.setSize(kJanelaVideo);
    for (int i = 0; i < 6; ++i)
        mapa.addArea(QString::number(i), kBotoesVideo[i].lugar);
    ok = salvaMapa(mapa, v + "IMG_FDO/TLA_VID.HSP") && ok;
    // Both folders are the same, so all six buttons end up together, and no paused look is written
    // for this window.
    ok = escreveBotoes(janela, kBotoesVideo, v + "Bot_Bar/", v + "Bot_Bar/", false) && ok;
    // The track fills x 202 to 304, just between Stp and Prx, and has the buttons' height of 31.
    ok = salva(trilho(QSize(103, 31), janela, QPoint(202, 340)), v + "Bot_Bar/Sld_Fdo.JPG") && ok;
    ok = salva(alavanca(), v + "Bot_Bar/Sld_Pon.JPG") && ok;
    return ok;
}

// The vocabulary panel over the exercise player: 174 x 578, a title band, the tree and the
// explanation over it, play, pause and stop at the bottom and the exit at the top right; the
// buttons' places are the panel's twips / 15.
const QSize kPainelFI(174, 578);
// Four buttons instead of six, so the panel has its own loop for the looks. Here the name MNZ goes
// with the Sair symbol, and it is the symbol that the loop tests.
const std::array<Botao, 4> kBotoesFI = {{{"PLA", {26, 543, 38, 30}, Tocar},
                                         {"PSE", {68, 543, 38, 30}, Pausar},
                                         {"STP", {110, 543, 38, 30}, Parar},
                                         {"MNZ", {146, 0, 28, 25}, Sair}}};

// Paints the panel and the looks of its buttons into pasta, which must end in a slash. Unlike the
// other windows it gets no click map.
bool escrevePainelFI(const QString& pasta)
{
    bool ok = true;
    QImage painel(kPainelFI, QImage::Format_RGB32);
    {
        QPainter pt(&painel);
        pt.fillRect(painel.rect(), kAzulClaro);
        QLinearGradient g(0, 0, 0, 28);
        g.setColorAt(0, QColor(0x5b, 0x7d, 0xaa));
        g.setColorAt(1, QColor(0x23, 0x3f, 0x66));
        pt.fillRect(QRect(0, 0, kPainelFI.width(), 28), g);
        pt.fillRect(QRect(0, 538, kPainelFI.width(), 40), fundoBarra(QSize(kPainelFI.width(), 40)));
        pt.setPen(kAzul);
        pt.drawRect(painel.rect().adjusted(0, 0, -1, -1));
        for (const Botao& b : kBotoesFI)
            pintaBotao(pt, b.lugar, b.simbolo, Normal);
    }
    ok = salva(painel, pasta + "TLA_FI.JPG") && ok;
    for (const Botao& b : kBotoesFI) {
        std::array<std::pair<const char*, Aspecto>, 3> looks = {
            {{"_MM.jpg", Sobre}, {"_MC.jpg", Pressionado}, {"_DS.jpg", Desabilitado}}};
        for (const auto& [sufixo, aspecto] : looks) {
            if (b.simbolo == Sair && aspecto == Desabilitado)
                continue; // the exit is never disabled
            // The cut-out comes from the painted panel, so it carries the title band behind the
            // exit and the bottom band behind the other three.
            QImage img = painel.copy(b.lugar);
            QPainter pt(&img);
            pintaBotao(pt, QRect(QPoint(0, 0), b.lugar.size()), b.simbolo, aspecto);
            pt.end();
            ok = salva(img, pasta + QLatin1String(b.nome) + QLatin1String(sufixo)) && ok;
        }
    }
    return ok;
}

} // namespace

// The result covers the pictures and maps only. The recordings are made in the background by jobs,
// so the caller must call its finish() to wait for them and learn whether they succeeded.
bool writeMediaWindowPictures(const QString& commonRootHostPath, MediaJobs& jobs)
{
    const QString sons = QDir(commonRootHostPath).filePath(QStringLiteral("SOM/SISTEMA")) + u'/';
    jobs.speech(QStringLiteral("Text"), QStringLiteral("en"), sons + "TEXT.MP3");
    jobs.speech(QStringLiteral("Texto"), QStringLiteral("es"), sons + "TEXTO.MP3");
    const QString sistema = QDir(commonRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA")) + u'/';
    // The trailing slashes are required, because the writers append file names directly.
    bool ok = escreveAudio(sistema + "TLA_AUD/");
    ok = escrevePainelFI(sistema + "TLA_FI/") && ok;
    return escreveVideo(sistema + "TLA_VID/") && ok;
}

bool writeMediaWindowPictures(const QString& commonRootHostPath)
{
    MediaJobs jobs;
    const bool ok = writeMediaWindowPictures(commonRootHostPath, jobs);
    // finish() stands first so that it runs even when a picture failed; the recordings are then
    // still completed and reported.
    return jobs.finish() && ok;
}

} // namespace pel::mkcourse
