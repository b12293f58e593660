/*
 * Paints the exercise toolbar and its parts into JPEG files, together with the hot-spot map of its
 * buttons. The places come from the player's own button table, in twips, and area() turns them
 * into pixels for the background, the map and the single pictures alike, so that the three agree.
 * pintaBotao draws a button in any look, either straight onto the background or, through botao,
 * into a picture of its own. The background must be finished before the slider's ground is cut out
 * of it. A failed save doesn't stop the later ones; it only makes the final result false.
 */
#include "ToolbarPictures.h"

#include "player/BarraExercicios.h"
#include "widgets/HotSpotMap.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace pel::mkcourse {

namespace {

const QSize kWindow(800, 600);
const QColor kFace(0x2d, 0x5f, 0xa8);
// The ground under the toolbar, behind the buttons' round corners and on the covers; sharing one
// colour lets separately saved pictures blend into the background.
const QColor kBand(0xdd, 0xe8, 0xf4);
const QColor kGold(0xf2, 0xb7, 0x05);

// The place of a button on the 800 x 600 picture (15 twips to a pixel).
QRect area(const BotaoBarra& b)
{
    // Whole-number division drops the remainder: 1000 twips become 66 pixels.
    return QRect(b.left / 15, b.top / 15, b.width / 15, b.height / 15);
}

// Each button's symbol and its caption in the three book languages (POR, ING, ESP); the small
// buttons carry their symbol alone.
struct Rotulo {
    const char* simbolo;
    const char* por;
    const char* ing;
    const char* esp;
};
// The rows stand in the order of tabelaBotoesBarra(), because one index serves both tables. Row 5
// is the audio button, and lugarDoSlider counts on 18 for play and 20 for stop, so a row can't be
// moved in one table alone.
const Rotulo kRotulos[kBotoesBarra] = {
    {"Aa", "Palavras", "Words", "Palabras"},   {"\u25C0", "Voltar", "Back", "Volver"},
    {"\u232B", "Apagar", "Erase", "Borrar"},   {"\u2713", "Corrigir", "Check", "Corregir"},
    {"\u25B6", "Avançar", "Next", "Avanzar"},  {"\u266A", "Som", "Sound", "Sonido"},
    {"T\u266A", "Texto", "Text", "Texto"},     {"R\u266A", "Respostas", "Answers", "Respuestas"},
    {"?", "Ajuda", "Help", "Ayuda"},           {"\u21BA", "Reiniciar", "Restart", "Reiniciar"},
    {"\u2192", "Pendente", "Pending", "Pendiente"}, {"|\u25C0", "Início", "First", "Inicio"},
    {"\u2605", "Pontos", "Score", "Puntos"},   {"\u2261", "Menu", "Menu", "Menú"},
    {"\u25A4", "Imprimir", "Print", "Imprimir"}, {"_", "", "", ""},
    {"X", "", "", ""},                         {"I", "", "", ""},
    {"\u25B6", "", "", ""},                    {"\u2016", "", "", ""},
    {"\u25A0", "", "", ""},                    {"\u00BF", "", "", ""},
    {"\u00A1", "", "", ""},
};

QString legenda(const Rotulo& r, const QString& idioma)
{
    // Any language other than "ING" and "ESP" gets the Portuguese caption; the comparison is
    // case-sensitive.
    return QString::fromUtf8(idioma == u"ING" ? r.ing : idioma == u"ESP" ? r.esp : r.por);
}

enum class Look { Normal, Over, Pressed, Disabled };

QFont fonte(int pixels, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // The floor of 6 pixels keeps the size valid when it is worked out from a very low button.
    f.setPixelSize(std::max(6, pixels));
    f.setBold(bold);
    return f;
}

// One button in a look, filling the rectangle r of the painter's device.
void pintaBotao(QPainter& p, const QRect& r, const QString& simbolo, const QString& texto, Look look, bool riscado)
{
    const QColor face = look == Look::Over      ? QColor(0x4f, 0x86, 0xd6)
                        : look == Look::Pressed ? QColor(0x16, 0x33, 0x66)
                        : look == Look::Disabled ? QColor(0xc8, 0xc8, 0xc8)
                                                 : kFace;
    const QColor tinta = look == Look::Disabled ? QColor(0x93, 0x93, 0x93) : look == Look::Over ? kGold : Qt::white;
    // The background uses one painter for all its buttons, so pen, brush, font and smoothing are
    // put back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Covers the whole rectangle first: botao hands over an image with undefined pixels, and the
    // rounded face leaves the corners bare.
    p.fillRect(r, kBand);
    const int raio = std::min(r.width(), r.height()) / 5;
    QRect corpo = r.adjusted(1, 1, -1, -1);
    // The face is one pixel smaller than r on each side, so the pressed shift of one pixel still
    // stays inside r.
    if (look == Look::Pressed)
        corpo.translate(1, 1);
    p.setPen(look == Look::Over ? QPen(kGold, 2) : Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(corpo, raio, raio);
    p.setPen(tinta);
    // Without a caption the symbol takes three quarters of the face's height. A button 11 pixels
    // high has a face of 9, which gives a letter of 6.
    if (texto.isEmpty()) {
        p.setFont(fonte(corpo.height() * 3 / 4, true));
        p.drawText(corpo, Qt::AlignCenter, simbolo);
    } else {
        // A tall face puts the symbol above the caption, a lower one puts them side by side. With
        // a face 54 pixels high, the upper part ends 32 pixels below the top and is 33 high, so
        // the symbol is 22 pixels; the caption has the 22 rows from there down.
        const bool alto = corpo.height() >= 50;
        QRect cima = corpo, baixo = corpo;
        if (alto) {
            cima.setBottom(corpo.top() + corpo.height() * 3 / 5);
            baixo.setTop(cima.bottom());
            p.setFont(fonte(cima.height() * 2 / 3, true));
            p.drawText(cima, Qt::AlignCenter, simbolo);
            // The longer captions of some languages ("Respuestas") get a smaller letter to fit.
            int tamanho = 12;
            // Stops at 8 pixels even if the caption is still wider than its row less 4 pixels.
            while (tamanho > 8 && QFontMetrics(fonte(tamanho, true)).horizontalAdvance(texto) > baixo.width() - 4)
                --tamanho;
            p.setFont(fonte(tamanho, true));
            p.drawText(baixo, Qt::AlignHCenter | Qt::AlignTop, texto);
        } else {
            p.setFont(fonte(corpo.height() / 2, true));
            p.drawText(corpo.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, simbolo);
            p.setFont(fonte(13, true));
            p.drawText(corpo.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, texto);
        }
    }
    // Drawn last so that the stroke lies over the symbol; in the disabled look it takes the grey
    // of the symbol instead of red.
    if (riscado) {
        // Audio switched off: the note struck through.
        p.setPen(QPen(look == Look::Disabled ? tinta : QColor(0xe0, 0x30, 0x30), 3));
        p.drawLine(corpo.topLeft() + QPoint(8, 8), corpo.bottomRight() - QPoint(8, 8));
    }
    p.restore();
}

bool salva(const QImage& figura, const QString& arquivo)
{
    // The folder must exist already, since saving doesn't create it; the result is false if the
    // file can't be written.
    return figura.save(arquivo, "JPG", 92);
}

QImage botao(const QRect& r, const QString& simbolo, const QString& texto, Look look, bool riscado)
{
    QImage figura(r.size(), QImage::Format_RGB32);
    QPainter p(&figura);
    pintaBotao(p, QRect(QPoint(0, 0), r.size()), simbolo, texto, look, riscado);
    return figura;
}

QImage capa(const QSize& tamanho, const QString& texto)
{
    QImage figura(tamanho, QImage::Format_RGB32);
    figura.fill(kBand);
    QPainter p(&figura);
    p.setPen(QColor(0x7a, 0x92, 0xb0));
    p.setFont(fonte(11, false));
    p.drawText(figura.rect(), Qt::AlignCenter, texto);
    return figura;
}

// The statement slider's place on the toolbar, as the player puts it: to the right of the
// audio bar's stop button, as high as its play button, 1065 twips wide.
QRect lugarDoSlider(const std::array<BotaoBarra, kBotoesBarra>& tabela)
{
    const BotaoBarra& tocar = tabela[18];
    const BotaoBarra& parar = tabela[20];
    // Left edge, width and gap are added in twips and divided once, so they are rounded only once.
    // The gap of 90 twips is 6 pixels and the width of 1065 is 71.
    return QRect((parar.left + parar.width + 90) / 15, tocar.top / 15, 1065 / 15, tocar.height / 15);
}

// The slider's background: the toolbar under it with a groove where its bar runs.
QImage trilhoDoSlider(const QImage& fundo, const QRect& lugar, bool habilitado)
{
    // Copying the finished background keeps whatever lies under the slider, so its picture shows
    // no seam on the toolbar.
    QImage figura = fundo.copy(lugar);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(habilitado ? QColor(0x9d, 0xb4, 0xd2) : QColor(0xd4, 0xd4, 0xd4));
    p.drawRoundedRect(QRectF(3, figura.height() / 2.0 - 3, figura.width() - 6, 4), 2, 2);
    return figura;
}

// The slider's lever: a small upright knob.
QImage alavancaDoSlider(const QSize& tamanho, bool habilitado)
{
    QImage figura(tamanho, QImage::Format_RGB32);
    figura.fill(kBand);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(habilitado ? kFace.darker(140) : QColor(0xa0, 0xa0, 0xa0));
    p.setBrush(habilitado ? kFace : QColor(0xc8, 0xc8, 0xc8));
    // The half-pixel inset puts the middle of the thin outline on pixel centres, which keeps it
    // sharp and inside the image.
    p.drawRoundedRect(QRectF(figura.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    return figura;
}

} // namespace

bool writeToolbarPictures(const QString& commonRootHostPath, const QString& bookLanguage)
{
    const QString pasta = QDir(commonRootHostPath).filePath(QStringLiteral("IMAGEM/SISTEMA/TLA_ECC"));
    if (!QDir().mkpath(pasta))
        return false;
    auto arquivo = [&](const QString& nome) { return pasta + QLatin1Char('/') + nome; };
    const auto& tabela = tabelaBotoesBarra();
    // Each later step has its save on the left of "&& ok", so it is still carried out after an
    // earlier failure.
    bool ok = true;

    // The background: content area, title strip, the bottom and right bands with every button in
    // its enabled look.
    QImage fundo(kWindow, QImage::Format_RGB32);
    fundo.fill(Qt::white);
    {
        // The painter lives only in this block, so it has let go of the image before the image is
        // saved and copied.
        QPainter p(&fundo);
        p.fillRect(QRect(0, 0, 800, 34), kBand);
        p.fillRect(QRect(0, 462, 800, 138), kBand);
        p.fillRect(QRect(672, 210, 128, 290), kBand);
        p.setPen(QColor(0x9d, 0xb4, 0xd2));
        p.drawLine(0, 34, 800, 34);
        p.drawLine(0, 462, 672, 462);
        p.drawLine(672, 210, 672, 462);
        for (int i = 0; i < kBotoesBarra; ++i) {
            const Rotulo& r = kRotulos[i];
            pintaBotao(p, area(tabela[size_t(i)]), QString::fromUtf8(r.simbolo), legenda(r, bookLanguage),
                       Look::Normal, false);
        }
    }
    ok = salva(fundo, arquivo(QStringLiteral("Tla_Ecc.jpg"))) && ok;

    HotSpotMap mapa;
    mapa.setSize(kWindow);
    // The area's name is the button's index as text, and its rectangle is the one the button was
    // painted in.
    for (int i = 0; i < kBotoesBarra; ++i)
        mapa.addArea(QString::number(i), area(tabela[size_t(i)]));
    QFile hsp(arquivo(QStringLiteral("Tla_Ecc.hsp")));
    // A failed write returns -1, hence the test for zero or more.
    ok = hsp.open(QIODevice::WriteOnly) && hsp.write(mapa.toText().toUtf8()) >= 0 && ok;
    hsp.close();

    // Each button's own pictures, and the audio-off ones at the audio button's place.
    const std::pair<const char*, Look> looks[] = {{"_MM", Look::Over}, {"_MC", Look::Pressed}, {"_DS", Look::Disabled}};
    // No "_NM" file is made here, because the background already shows these buttons in their
    // normal look.
    for (int i = 0; i < kBotoesBarra; ++i) {
        const Rotulo& r = kRotulos[i];
        const QRect lugar = area(tabela[size_t(i)]);
        for (const auto& [sufixo, look] : looks)
            ok = salva(botao(lugar, QString::fromUtf8(r.simbolo), legenda(r, bookLanguage), look, false),
                       arquivo(QLatin1String(tabela[size_t(i)].stem) + QLatin1String(sufixo) + QStringLiteral(".jpg")))
                 && ok;
    }
    const Rotulo& som = kRotulos[5];
    const QRect lugarSom = area(tabela[5]);
    for (const auto& [sufixo, look] : looks)
        ok = salva(botao(lugarSom, QString::fromUtf8(som.simbolo), legenda(som, bookLanguage), look, true),
                   arquivo(QStringLiteral("AudOf") + QLatin1String(sufixo) + QStringLiteral(".jpg")))
             && ok;
    // The audio-off button does need a normal picture, as the background shows the audio button
    // without the stroke.
    ok = salva(botao(lugarSom, QString::fromUtf8(som.simbolo), legenda(som, bookLanguage), Look::Normal, true),
               arquivo(QStringLiteral("AudOf_NM.jpg")))
         && ok;

    // The statement slider, enabled and disabled.
    const QRect slider = lugarDoSlider(tabela);
    // The lever is 2 pixels lower than its ground.
    const QSize alavanca(8, slider.height() - 2);
    for (bool habilitado : {true, false}) {
        ok = salva(trilhoDoSlider(fundo, slider, habilitado),
                   arquivo(habilitado ? QStringLiteral("SldfndNM.jpg") : QStringLiteral("SldfndDS.jpg")))
             && ok;
        ok = salva(alavancaDoSlider(alavanca, habilitado),
                   arquivo(habilitado ? QStringLiteral("Sld_pon.jpg") : QStringLiteral("Sld_ponD.jpg")))
             && ok;
    }

    // The floating audio panel (2220 x 315 twips): its frame, its grip, and play, pause and stop
    // in their normal and mouse-over looks.
    {
        QImage painel(148, 21, QImage::Format_RGB32);
        painel.fill(kBand);
        QPainter p(&painel);
        p.setPen(QColor(0x7a, 0x92, 0xb0));
        // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle's size;
        // without the -1 they would fall outside the image.
        p.drawRect(painel.rect().adjusted(0, 0, -1, -1));
        // This painter is still in scope at the save, so it is ended by hand.
        p.end();
        ok = salva(painel, arquivo(QStringLiteral("SldEQ_Fnd.jpg"))) && ok;
        QImage alca(18, 18, QImage::Format_RGB32);
        alca.fill(kBand);
        QPainter g(&alca);
        g.setPen(QPen(kFace, 2));
        // Three lines, at heights 4, 9 and 14.
        for (int y = 4; y <= 14; y += 5)
            g.drawLine(3, y, 14, y);
        g.end();
        ok = salva(alca, arquivo(QStringLiteral("SldEQ_Alc.jpg"))) && ok;
        const std::pair<const char*, QSize> botoesPainel[] = {
            {"\u25B6", {14, 11}}, {"\u2016", {17, 11}}, {"\u25A0", {14, 11}}};
        // The files are numbered from 1: SldEQ1NM.jpg is play in its normal look, SldEQ3MM.jpg is
        // stop with the pointer over it.
        for (int i = 0; i < 3; ++i) {
            const auto& [simbolo, tamanho] = botoesPainel[i];
            for (const auto& [sufixo, look] : {std::pair{"NM", Look::Normal}, std::pair{"MM", Look::Over}})
                ok = salva(botao(QRect(QPoint(0, 0), tamanho), QString::fromUtf8(simbolo), QString(), look, false),
                           arquivo(QStringLiteral("SldEQ%1%2.jpg").arg(i + 1).arg(QLatin1String(sufixo))))
                     && ok;
        }
    }

    // Covers and the writing-mode indicator's ground.
    ok = salva(capa({110, 56}, QString()), arquivo(QStringLiteral("Tam_Car.jpg"))) && ok;
    ok = salva(capa({53, 56}, QString()), arquivo(QStringLiteral("Tam_VFI.jpg"))) && ok;
    ok = salva(capa({46, 56}, QString()), arquivo(QStringLiteral("Tam_Som.jpg"))) && ok;
    ok = salva(capa({130, 32}, QString()), arquivo(QStringLiteral("Tam_Esc.jpg"))) && ok;
    QImage mec(100, 32, QImage::Format_RGB32);
    mec.fill(QColor(0xff, 0xf6, 0xd5));
    ok = salva(mec, arquivo(QStringLiteral("FundoMEC.jpg"))) && ok;
    return ok;
}

} // namespace pel::mkcourse
