#pragma once
// The signs the printing draws on the workbook page instead of text: ticks, crosses in a box, a
// large cross over a wrong item, a circle, box or underline round a chosen option; and item numbers
// in the course's numbering styles. Coordinates are printer twips.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace pel {

struct ModImpressao;

// Sign kinds.
enum TipoSinal { SinalXisGrande = 0, SinalCheck = 1, SinalXisCaixa = 2, SinalCheckMarcador = 3 };

// The pen width of a sign drawn at a font size; 0 for a size outside the table (the pen stays).
int LarguraTracoSinal(int TamanhoLetra);

// Draws a sign in the box of Largura x Altura whose top-left corner is (x, y) on an upright page;
// ticks and boxed crosses move x 30 twips right (a tick at size 20 also 30 twips up). Leaves the
// control's position at the final x and y.
void DesenhaSinal(ModImpressao& m, qint32& x, qint32& y, qint32& Largura, qint32& Altura, int& tipo,
                  int& TamanhoLetra);
// The same on a turned page, from the object's unconverted page place.
void DesenhaSinalGirado(ModImpressao& m, qint32 PosicaoSuperior, qint32 PosicaoEsquerda, qint32 Largura,
                        qint32 Altura, int tipo, int TamanhoLetra);
// The shape round an option (Tipo of the current rsImpressao row: "elipse", "retângulo",
// "sublinhado") from the printer position (x, y), scaled by the calibration factors.
void DesenhaMarca(ModImpressao& m, qint32 x, qint32 y);
// A number in a numbering mask: "alfaminusc", "alfamaiusc", "arabico", "romano", "assinalador";
// a Null, empty or other mask leaves the number as given.
QString FormataNumeracao(const QString& numero, const QVariant& mascara);

} // namespace pel
