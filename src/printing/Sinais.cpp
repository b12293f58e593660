/*
 * Draws the answer signs and option marks of a workbook page as lines and ellipses on the print
 * control, and writes item numbers in a chosen style. Both sign functions set the pen from the
 * font size and then draw by kind; on a turned page the box's height runs along X. Pen width and
 * current position belong to the shared control, so they stay changed for whatever is drawn next.
 * Option marks take their shape from the current row of m.rsImpressao, which must be open by then.
 */
#include "printing/Sinais.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "database/Database.h"
#include "printing/ModImpressao.h"
#include "printing/PaginaImpressao.h"
#include "printing/PrintPRO.h"

namespace pel {

// Widths are in the control's dots of 4.8 twips. From 10 to 29 integer division adds one dot every
// two sizes: 10 and 11 give 5, 12 gives 6, 29 gives 14.
int LarguraTracoSinal(int t)
{
    if (t >= 6 && t <= 9)
        return 4;
    if (t >= 10 && t <= 29)
        return 5 + (t - 10) / 2;
    if (t >= 30 && t <= 37)
        return 16;
    if (t == 48)
        return 20;
    if (t == 72)
        return 24;
    return 0;
}

namespace {

void ajustaTraco(PrintPRO& p, int tamanho)
{
    // A width of 0 keeps the pen as the previous drawing left it.
    if (const int w = LarguraTracoSinal(tamanho))
        p.DrawWidth = w;
}

} // namespace

void DesenhaSinal(ModImpressao& m, qint32& x, qint32& y, qint32& Largura, qint32& Altura, int& tipo,
                  int& TamanhoLetra)
{
    PrintPRO& p = *m.PrintPRO1;
    ajustaTraco(p, TamanhoLetra);
    const double w = Largura, h = Altura;
    // x and y are captured by reference, so a shift made before the call moves the tick. A 90 by
    // 60 box at (100, 200) gives strokes from (100, 230) to (130, 260) to (190, 200).
    auto check = [&] {
        p.DrawLine(x, y + h / 2, x + w / 3, y + h);
        p.DrawLine(x + w / 3, y + h, x + w, y);
    };
    switch (tipo) {
    case SinalCheckMarcador:
        x += 30;
        check();
        break;
    case SinalXisCaixa:
        x += 30;
        p.DrawLine(x, y, x + w, y + h);
        p.DrawLine(x, y + h, x + w, y);
        break;
    case SinalXisGrande:
        // The large cross overrides the width taken from the font size and reaches past its box,
        // by one width on each side and a fifth of the height above and below. A 100 by 50 box at
        // (1000, 1000) is crossed from (900, 990) to (1200, 1060).
        p.DrawWidth = 2;
        p.DrawLine(x - w, y - h / 5, x + 2 * w, y + h + h / 5);
        p.DrawLine(x - w, y + h + h / 5, x + 2 * w, y - h / 5);
        break;
    case SinalCheck:
        x += 30;
        if (TamanhoLetra == 20)
            y -= 30;
        check();
        break;
    default:
        break;
    }
    // The lines moved the position to their ends, so it is set to the sign's corner, with any
    // shift included.
    p.CurrentX = x;
    p.CurrentY = y;
}

void DesenhaSinalGirado(ModImpressao& m, qint32 PosicaoSuperior, qint32 PosicaoEsquerda, qint32 Largura,
                        qint32 Altura, int tipo, int TamanhoLetra)
{
    PrintPRO& p = *m.PrintPRO1;
    ajustaTraco(p, TamanhoLetra);
    // The distance from the top is subtracted, so objects lower on the page get a smaller X.
    // TextHeight depends on the control's current font, which must therefore be set before the
    // call.
    const double d = ArredondaQuinze(float(10262.7 - PosicaoSuperior * double(m.sngMultX) -
                                           p.TextHeight(QStringLiteral("a")) - m.sngDeslocX - m.intAjusteSuperior + 15));
    const double g = ArredondaQuinze(float(PosicaoEsquerda * double(m.sngMultX) - m.sngDeslocY + m.intAjusteEsquerda - 45));
    const double A = Altura, W = Largura;
    switch (tipo) {
    // The upright tick after a quarter turn: a point (px, py) of the box lands at (d + A - py, g +
    // px). This kind uses a box 30 twips smaller both ways. DrawLineTo carries on from the end of
    // DrawLine.
    case SinalCheckMarcador:
        p.DrawLine(d + (A - 30) / 2, g, d, g + (W - 30) / 3);
        p.DrawLineTo(d + A - 30, g + W - 30);
        break;
    case SinalXisCaixa:
        p.DrawLine(d, g, d + A, g + W);
        p.DrawLine(d, g + W, d + A, g);
        break;
    case SinalXisGrande:
        p.DrawWidth = 2;
        p.DrawLine(d - A, g - W / 5, d + 2 * A, g + W + W / 5);
        p.DrawLine(d - A, g + W + W / 5, d + 2 * A, g - W / 5);
        break;
    case SinalCheck:
        p.DrawLine(d + A / 2, g, d, g + W / 3);
        p.DrawLineTo(d + A, g + W);
        break;
    default:
        break;
    }
    p.CurrentX = PosicaoSuperior;
    p.CurrentY = PosicaoEsquerda;
}

void DesenhaMarca(ModImpressao& m, qint32 x, qint32 y)
{
    PrintPRO& p = *m.PrintPRO1;
    p.DrawWidth = 4;
    tenta([&] {
        const db::Recordset& rs = *m.rsImpressao;
        const double w = m.sngMultX * rs.doubleValue(QStringLiteral("Largura"));
        const double h = m.sngMultY * rs.doubleValue(QStringLiteral("Altura"));
        const QString tipo = rs.text(QStringLiteral("Tipo")).toLower();
        if (tipo == QStringLiteral("elipse")) {
            // DrawCircle wants the larger half-axis: a 400 by 200 box gives aspect 0.5 and radius
            // 200, a 200 by 400 box aspect 2 and again radius 200. A width of zero takes aspect 1,
            // which avoids the division.
            const double aspecto = w > 0 ? h / w : 1;
            p.DrawCircle(x + w / 2, y + h / 2 - 30, aspecto < 1 ? w / 2 : h / 2, Qt::black, aspecto);
        } else if (tipo == QStringLiteral("retângulo")) {
            p.DrawLine(x, y, x + w, y + h, Qt::black, true);
        } else if (tipo == QStringLiteral("sublinhado")) {
            p.DrawLine(x + 25, y + h - 30, x + w, y + h - 30, Qt::black);
        }
    });
    m.blnImprimiuAlgo = true;
}

QString FormataNumeracao(const QString& numero, const QVariant& mascara)
{
    const QString mask = mascara.isNull() ? QString() : mascara.toString();
    // The letter masks add this number to the code just before a or A, so they need 1 to 26; 3
    // gives c or C. Mask names must match in case.
    const int n = int(val(numero));
    if (mask == QStringLiteral("alfaminusc"))
        return QString(QChar(n + 96));
    if (mask == QStringLiteral("alfamaiusc"))
        return QString(QChar(n + 64));
    if (mask == QStringLiteral("romano")) {
        // Numbers outside 1 to 30 stay as given. Inside, the tens become X and the table gives the
        // units: 24 is XX and IV, 30 is XXX and an empty unit.
        if (n < 1 || n > 30)
            return numero;
        static const char* const unidades[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
        return QString(n / 10, QLatin1Char('X')) + QString::fromLatin1(unidades[n % 10]);
    }
    if (mask == QStringLiteral("assinalador"))
        return QStringLiteral("X");
    return numero;
}

} // namespace pel
