/*
 * Works out where the menu's slots lie, builds the names of the movie's targets and variables, and
 * paints icons, slot texts and column titles over the movie. What to show is read from the movie
 * at paint time; the overlay itself keeps just the pictures, the movie pointer and the origin. The
 * movie's targetChanged signal therefore only has to ask for a repaint. Positions start as window
 * twips, are turned into pixels and are then shifted by the origin into the overlay's own
 * coordinates.
 */
#include "menu/MenuMovieOverlay.h"

#include "base/Twips.h"
#include "platform/AnimationPlayer.h"

#include <QFontMetrics>
#include <QPainter>

namespace pel {

namespace {

constexpr int kLadoIcone = 24;
// Tops of column 1's thirteen rows; slot n and slot n + 13 share a top.
constexpr int kTopos01[13] = {1140, 1620, 2085, 2550, 3000, 3465, 3915, 4365, 4830, 5280, 5760, 6255, 6735};
const QColor kCorTitulo(Qt::white);
// Sizes of a column title, in pixels: a long title is drawn smaller, down to the least.
constexpr int kTituloMaior = 13;
constexpr int kTituloMenor = 9;

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

int slotsDaColuna(int coluna)
{
    switch (coluna) {
    case 1: return 26;
    case 2: return 9;
    case 3: return 12;
    default: return 0;
    }
}

QRect retanguloItemMenu(int coluna, int posicao)
{
    // This guards the table of tops below and gives callers a null rectangle to test for. It also
    // leaves column 3 as the only one that can reach the default case.
    if (posicao < 1 || posicao > slotsDaColuna(coluna))
        return {};
    switch (coluna) {
    // Slots 14 to 26 form a second block to the right with the same tops: slot 16 gives (16 - 1) %
    // 13 = 2, so its top is 2085, as for slot 3.
    case 1: return {posicao > 13 ? 4750 : 1950, kTopos01[(posicao - 1) % 13], 2235, 465};
    // Slots are 585 twips apart, so slot 3 has its top at 1605 + 2 * 585 = 2775.
    case 2: return {7850, 1605 + (posicao - 1) * 585, 1450, 555};
    default: return {9900, 1470 + (posicao - 1) * 480, 1305, 450};
    }
}

QString alvoIcone(int coluna, int posicao) { return "iconcol" + doisDigitos(coluna) + "_" + doisDigitos(posicao); }
QString alvoIndicador(int coluna, int posicao) { return "indcol" + doisDigitos(coluna) + "_" + doisDigitos(posicao); }
QString variavelItem(int coluna, int posicao) { return "col" + doisDigitos(coluna) + "_" + doisDigitos(posicao); }

MenuMovieOverlay::MenuMovieOverlay(AnimationPlayer* movie, QPoint origin)
    : QWidget(movie), movie_(movie), origin_(origin)
{
    // The overlay covers the whole movie, so without this it would take the clicks and moves meant
    // for what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(movie->rect());
    connect(movie, &AnimationPlayer::targetChanged, this, [this] { update(); });
}

void MenuMovieOverlay::setIcon(int frame, const QPixmap& picture)
{
    // The frame number is the index itself: entry 0 stays unused and the ten entries serve frames
    // 1 to 9. Other numbers are ignored.
    if (frame >= 1 && frame < int(icons_.size()))
        icons_[frame] = picture;
    update();
}

QRect MenuMovieOverlay::retanguloIcone(int coluna, int posicao) const
{
    const QRect item = twipsToPixels(retanguloItemMenu(coluna, posicao));
    if (item.isNull())
        return {};
    // Leaves 3 pixels between icon and label and centres the icon on the label's height. A label
    // at left 130 and 31 pixels high puts the icon at left 103, 3 pixels below the label's top.
    return QRect(item.left() - kLadoIcone - 3, item.top() + (item.height() - kLadoIcone) / 2, kLadoIcone, kLadoIcone)
        .translated(-origin_);
}

bool MenuMovieOverlay::colunaVisivel(int coluna) const
{
    const int quadro = movie_->CurrentFrame();
    if (coluna == 2)
        return quadro >= 7;
    if (coluna == 3)
        return quadro > 7;
    return true;
}

void MenuMovieOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(11);
    for (int coluna = 1; coluna <= 3; ++coluna) {
        if (!colunaVisivel(coluna))
            continue;
        for (int posicao = 1; posicao <= slotsDaColuna(coluna); ++posicao) {
            // The slot variable lies under its label: it shows only where no label covers it.
            const QString valor = movie_->GetVariable(variavelItem(coluna, posicao)).trimmed();
            if (!valor.isEmpty()) {
                p.setFont(fonte);
                p.setPen(QColor(0x40, 0x40, 0x40));
                p.drawText(twipsToPixels(retanguloItemMenu(coluna, posicao)).translated(-origin_), Qt::AlignCenter,
                           valor);
            }
            const int quadro = movie_->TCurrentFrame(alvoIcone(coluna, posicao));
            // The range test must come before the array access, since the frame comes from the
            // movie and 0 stands for no icon.
            if (quadro >= 1 && quadro < int(icons_.size()) && !icons_[quadro].isNull())
                p.drawPixmap(retanguloIcone(coluna, posicao), icons_[quadro]);
        }
    }
    p.setPen(kCorTitulo);
    for (int coluna = 2; coluna <= 3; ++coluna) {
        if (!colunaVisivel(coluna))
            continue;
        // simplified() turns line breaks and runs of blanks into single blanks, because the title
        // is measured and drawn as one line.
        const QString texto = movie_->GetVariable("Titulo" + doisDigitos(coluna)).simplified();
        if (texto.isEmpty())
            continue;
        const QRect faixa = faixaTitulo(coluna);
        p.setFont(fonteTitulo(texto, faixa.width()));
        // Only a title too long even for the least size loses its end.
        p.drawText(faixa, Qt::AlignCenter, p.fontMetrics().elidedText(texto, Qt::ElideRight, faixa.width()));
    }
}

QRect MenuMovieOverlay::faixaTitulo(int coluna) const
{
    // The titles stand on the panels' title bands, above the first slot.
    const QRect primeiro = twipsToPixels(retanguloItemMenu(coluna, 1)).translated(-origin_);
    if (primeiro.isNull())
        return {};
    // The band starts at the icons' left edge, not the labels', and ends 2 pixels above the first
    // slot.
    return QRect(primeiro.left() - kLadoIcone - 3, 2, primeiro.right() - primeiro.left() + kLadoIcone + 3,
                 primeiro.top() - 4);
}

QFont MenuMovieOverlay::fonteTitulo(const QString& texto, int largura)
{
    QFont titulo(QStringLiteral("Arial"));
    titulo.setBold(true);
    // Bold is set before measuring because it widens the text. Sizes 13 down to 9 are tried; if
    // none fits, the font leaves the loop at 9 and paintEvent shortens the title.
    for (int pixels = kTituloMaior; pixels >= kTituloMenor; --pixels) {
        titulo.setPixelSize(pixels);
        if (QFontMetrics(titulo).horizontalAdvance(texto) <= largura)
            break;
    }
    return titulo;
}

} // namespace pel
