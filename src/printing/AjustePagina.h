#pragma once
// The per-page position adjustment of the print window: two millimetre scales (0 to 10) with a
// guide and a mark each and a value box each; the guides stand for the page's top-left corner,
// 7 mm by default. Releasing a mark or pressing an arrow key writes the position as the selected
// pages' 'Ajuste' print object, which the page printer adds to every place of the page.
#include "widgets/CliqueRetido.h"

#include <QLineEdit>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace pel {

class App;

// The input mask of the value boxes: a value of 0 to 10 mm in quarters, with a comma.
QString NormalizaValorAjuste(const QString& texto);
// Rounds the decimals of a value text to a quarter ("00", "25", "50", "75"), carrying into the
// units; 10 is the most ("10,00", "-10,00").
QString ArredondaQuarto(const QString& texto);
// A value box's text when it is left: "" gives "0,00", a bare comma or one decimal are padded.
QString CompletaValorAjuste(const QString& texto);

// The adjustment in printer twips (a multiple of 15) of a guide value in millimetres: 7 mm is
// no adjustment, positive moves the print right or down.
int AjusteDoValor(double mm);
// The quarter millimetre (0 to 10) that shows a stored adjustment: the one whose write gives the
// stored value (the nearest to 7 mm when two quarters write the same), otherwise the one whose
// write comes nearest.
double ValorDoAjuste(int ajuste);
// A value in millimetres as the boxes show it ("7,25").
QString TextoValorAjuste(double mm);
// The millimetres of a value text as typed ("7,5" is 7.5, "-" and "" are 0).
double ValorTexto(const QString& texto);

// The page's stored adjustment (left, top); false when the page has none.
bool LeAjustePagina(App& app, int pagina, int& esquerda, int& superior);
// Writes the page's 'Ajuste' row, adding it when missing.
void GravaAjuste(App& app, int pagina, int esquerda, int superior);

// The adjustment area (fundoBotoes) with its scales, guides, marks and value boxes. Positions
// are twips of the area; 180 twips are 1 mm and guides move in steps of 45 (0.25 mm).
class AreaAjuste : public QWidget {
    Q_OBJECT
public:
    explicit AreaAjuste(QWidget* parent = nullptr);

    QLineEdit* TextX;
    QLineEdit* TextY;
    QLabel* MmX;
    QLabel* MmY;
    QLabel* SliderHor; // the mark under the horizontal scale: moves the vertical guide
    QLabel* SliderVer; // the mark beside the vertical scale: moves the horizontal guide

    int lngReguaX0 = 0, lngReguaX1 = 0, lngReguaY0 = 0, lngReguaY1 = 0;
    bool blnReguaDesenhada = false;
    bool blnMovendoGuia = false;

    // The scales' layout and the guides at 7 mm (once per window).
    void DesenhaReguasPagina();
    void DesenhaGuias();
    // The guides' places (BordaVer.X1 and BordaHor.Y1) and their values in millimetres.
    int guiaVertical() const { return guiaX_; }
    int guiaHorizontal() const { return guiaY_; }
    double valorX() const { return 10.0 - double(guiaX_ - lngReguaX0) / 180.0; }
    double valorY() const { return 10.0 - double(guiaY_ - lngReguaY0) / 180.0; }
    // The adjustment the guides stand for, in printer twips.
    int ajusteEsquerda() const { return AjusteDoValor(valorX()); }
    int ajusteSuperior() const { return AjusteDoValor(valorY()); }
    // Shows a stored adjustment: both boxes and guides, nothing written.
    void mostraAjuste(int esquerda, int superior);
    // Moves a guide by d twips along its scale (a mark move or an arrow key), held in the scale.
    void moveGuia(bool horizontal, int d);

signals:
    // A mark was released or an arrow key pressed: the position is to be written.
    void gravaAjuste();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void colocaGuiaX(int x);
    void colocaGuiaY(int y);
    void textoMudou(QLineEdit* box, bool horizontal);
    void textoSaiu(QLineEdit* box);

    int guiaX_ = 0;
    int guiaY_ = 0;
    bool mudandoTexto_ = false;
    int inicioArrasto_ = 0;
    CliqueRetido cliqueRetido_;
};

} // namespace pel
