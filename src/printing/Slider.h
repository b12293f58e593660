#pragma once
// The millimetre ruler of the calibration wizard: a scale from -10 to +10 mm with a movable
// marker and a value box. The scale runs over 160 pixels, 8 to a millimetre, zero at pixel 80;
// the marker moves in steps of 2 pixels (0.25 mm). Value is the marker's distance from zero in
// screen twips (120 to a millimetre), -1200 to 1200 in steps of 30. A fixed ruler shows only its
// caption and scale.
#include "widgets/CliqueRetido.h"

#include <QColor>
#include <QLine>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace pel {

// The typed text rebuilt into one of: a digit; a digit, a comma and one or two decimals;
// "10,00"; each optionally after "-". "." counts as the comma.
QString ValidaNumero(const QString& texto);
// The decimals rounded to a quarter millimetre, carrying into the units; 10 is the most.
QString AjustaEscala(const QString& texto);
// The pointer position (pixels of the scale) of a value text.
int PosicaoDoTexto(const QString& texto);

class Slider : public QWidget {
    Q_OBJECT
public:
    enum { Vertical = 1, Horizontal = 2 };
    explicit Slider(QWidget* parent = nullptr, int orientation = Vertical, bool fixed = false);

    // "Text" activates the value box, "Picture" the ruler.
    void Selection(const QString& Objeto);
    int Orientation() const { return orientation_; }
    void setOrientation(int orientation);
    bool Fixed() const { return fixed_; }
    void setFixed(bool fixed);
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Enabled() const { return ativo_; }
    int Value() const { return intValor_; }

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Unit;
    QWidget* Picture1;
    QLabel* Marcador; // SliderHor or SliderVer by the orientation

    // The pointer's place in pixels of the scale (0 to 160).
    int posicao() const { return posicao_; }
    // Moves the marker by a distance in pixels as a drag does (even steps, held in the scale).
    void arrastaMarcador(int distancia);
    // Ends a drag or an arrow key: the value follows the marker.
    void soltaMarcador();
    // Where the scale's labels -10, 0 and +10 (i = 0, 1, 2) stand on it.
    QRect rotuloEscala(int i) const;
    // The marker's track beside the scale, in the control's pixels; drawn in the markers' colour.
    QLine linha1() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void DesenhaRegua();
    // Lays the parts out around the caption, the value and the scale as they are.
    void dispoe();
    void AplicaFixo();
    void pintaMarcador(const QColor& cor);
    static QFont fonteEscala();
    void colocaMarcador(int posicao);
    void textoMudou();
    void pintaEscala(QWidget* escala);
    // The pointer line across the scale: black while the ruler part is active or the ruler is
    // fixed, grey otherwise.
    QColor corPonteiro() const;

    int orientation_ = Vertical;
    bool fixed_ = false;
    bool ativo_ = false;
    bool blnModoRegua = false;
    bool blnMovendoMarca = false;
    bool blnTrocandoTexto = false;
    int lngInicioMarca = 0;
    int intSetaPressionada = 0;
    int intSelInicio = 0;
    int intSelTamanho = 0;
    bool blnTextoNegativo = false;
    int posicao_ = 80;
    int intValor_ = 0;
    QColor corTrilho_;
    CliqueRetido cliqueRetido_;
};

} // namespace pel
