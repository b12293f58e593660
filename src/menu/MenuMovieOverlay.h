#pragma once
// What the menu movie's targets and variables show, drawn over the converted movie (which
// carries no clips of its own): the progress icon of each slot ("iconcolCC_SS", frames 1 to 9;
// 0 none), the slot variables ("colCC_SS", shown under the item labels), and the column titles
// ("Titulo02", "Titulo03"). Column 2's drawing shows once the movie has opened column 2
// (frame 7 on), column 3's once it plays past that. It takes no input.
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

namespace pel {

class AnimationPlayer;

// Where a slot's label lies on the menu window, in twips (columns 1 to 3, slots from 1).
QRect retanguloItemMenu(int coluna, int posicao);
// Slots of a column (26, 9, 12); 0 for another column.
int slotsDaColuna(int coluna);
// "iconcol01_03" and the like.
QString alvoIcone(int coluna, int posicao);
QString alvoIndicador(int coluna, int posicao);
QString variavelItem(int coluna, int posicao);

class MenuMovieOverlay : public QWidget {
    Q_OBJECT
public:
    // Lies over the whole movie; origin is the movie's top-left corner on the window, in pixels.
    MenuMovieOverlay(AnimationPlayer* movie, QPoint origin);

    // The icon of frame n (1 to 9), drawn 24 pixels square; a null picture draws nothing.
    void setIcon(int frame, const QPixmap& picture);
    // The icon's place for a slot, in the overlay's pixels.
    QRect retanguloIcone(int coluna, int posicao) const;
    // Whether column 2 or 3 shows now, by the movie's frame.
    bool colunaVisivel(int coluna) const;
    // Where the title of column 2 or 3 stands, in the overlay's pixels, and the font it is drawn
    // in: the title's bold face at the largest size, down to a least one, that fits the band.
    QRect faixaTitulo(int coluna) const;
    static QFont fonteTitulo(const QString& texto, int largura);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AnimationPlayer* movie_;
    QPoint origin_;
    std::array<QPixmap, 10> icons_;
};

} // namespace pel
