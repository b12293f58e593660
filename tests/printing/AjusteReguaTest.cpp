// The input masks and conversions of the page adjustment and the calibration ruler, the grade
// sentence bands and the points text of the section summary, and the simple message box.
#include "common/WhenUp.h"
#include "printing/AjustePagina.h"
#include "printing/FrmAdvanced.h"
#include "printing/Message.h"
#include "printing/ResumoSecao.h"
#include "printing/Slider.h"
#include "printing/frmWiz.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace pel::test {
namespace {

// NormalizaValorAjuste works on text still being typed, so a single decimal stays as it is and
// rounding to a quarter waits for the second one. "7,3" is kept, but "7,37" becomes "7,25", which
// is 0,12 away while "7,50" is 0,13 away.
TEST(NormalizaValorAjuste, TypedTextsBecomeQuartersOfZeroToTen)
{
    // The comma goes after the first digit unless the digits begin with 10: "20" gives "2,0" but
    // "100" gives "10,0". Letters are dropped, so "x" ends up as an empty box.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"7", "7"},        {"75", "7,5"},     {",5", "0,5"},     {".5", "0,5"},     {"7.", "7,"},
        {"7,3", "7,3"},    {"7,37", "7,25"},  {"7,372", "7,25"}, {"7,13", "7,25"},  {"7,12", "7,00"},
        {"7,88", "8,00"},  {"9,9", "9,9"},    {"9,95", "10,00"}, {"10", "10"},      {"100", "10,0"},
        {"1000", "10,00"}, {"105", "10,0"},   {"00", "0,"},      {"20", "2,0"},     {"7a5", "7,5"},
        {"", ""},          {"7,500000", "7,50"}, {"x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizaValorAjuste(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
}

TEST(NormalizaValorAjuste, QuarterRoundingAndLeavingTheBox)
{
    // Unlike the typing mask, ArredondaQuarto also rounds a single decimal and writes two, so
    // "9,9" becomes "10,00". Negative values round by their size, mirroring the positive ones.
    const struct {
        const char* in;
        const char* out;
    } quartos[] = {{"3,12", "3,00"}, {"3,13", "3,25"}, {"3,37", "3,25"}, {"3,38", "3,50"}, {"3,62", "3,50"},
                   {"3,63", "3,75"}, {"3,87", "3,75"}, {"3,88", "4,00"}, {"9,9", "10,00"}, {"-9,9", "-10,00"},
                   {"3,5", "3,50"}};
    for (const auto& q : quartos)
        EXPECT_EQ(ArredondaQuarto(QString::fromUtf8(q.in)), QString::fromUtf8(q.out)) << q.in;
    // CompletaValorAjuste pads unfinished text to two decimals, and an empty box counts as zero.
    EXPECT_EQ(CompletaValorAjuste(""), "0,00");
    EXPECT_EQ(CompletaValorAjuste("7,"), "7,00");
    EXPECT_EQ(CompletaValorAjuste("7,5"), "7,50");
    EXPECT_EQ(CompletaValorAjuste("7,25"), "7,25");
}

// Every quarter millimetre the guides can stand on writes an adjustment that shows a quarter
// writing the same adjustment again: viewing and saving a page never moves its print.
TEST(AjustePagina, TheWriteAndItsInverseForEveryQuarter)
{
    // k counts quarters from 0 to 10 mm. Dividing by 4 is exact in binary, so v carries no
    // rounding error and the comparisons below need no tolerance.
    for (int k = 0; k <= 40; ++k) {
        const double v = k / 4.0;
        const int gravado = AjusteDoValor(v);
        // One quarter is worth 15 stored units. The remainder test also holds below 7 mm, where
        // the stored number is negative.
        EXPECT_EQ(gravado % 15, 0) << v;
        const double mostrado = ValorDoAjuste(gravado);
        EXPECT_EQ(AjusteDoValor(mostrado), gravado) << v << " shows " << mostrado;
        EXPECT_EQ(std::fmod(mostrado * 4, 1.0), 0.0);
    }
    // A guide at 7 mm means no adjustment, and the stored number counts from there: 7.5 is two
    // quarters above, so 30, and 6.75 is one below, so -15.
    EXPECT_EQ(AjusteDoValor(7.0), 0);
    EXPECT_EQ(AjusteDoValor(7.25), 15);
    EXPECT_EQ(AjusteDoValor(6.75), -15);
    EXPECT_EQ(AjusteDoValor(7.5), 30);
    EXPECT_EQ(TextoValorAjuste(ValorDoAjuste(15)), "7,25");
    EXPECT_EQ(TextoValorAjuste(ValorDoAjuste(-15)), "6,75");
    EXPECT_EQ(TextoValorAjuste(ValorDoAjuste(30)), "7,50");
    EXPECT_EQ(TextoValorAjuste(ValorDoAjuste(0)), "7,00");
    // A stored value no quarter writes shows the nearest quarter.
    EXPECT_EQ(AjusteDoValor(ValorDoAjuste(17)), 15);
}

TEST(AreaAjuste, MarksStopAtTheScaleEndsAndArrowsStepAQuarter)
{
    AreaAjuste area;
    area.resize(340, 290);
    area.DesenhaReguasPagina();
    area.DesenhaGuias();
    EXPECT_DOUBLE_EQ(area.valorX(), 7.0);
    int gravacoes = 0;
    QObject::connect(&area, &AreaAjuste::gravaAjuste, [&] { ++gravacoes; });
    // The Right key lowers X by a quarter, from 7.0 to 6.75, while Up raises Y. Each press also
    // emits gravaAjuste once, which gives the count of two below.
    QTest::keyClick(&area, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(area.valorX(), 6.75);
    EXPECT_EQ(area.TextX->text(), "6,75");
    EXPECT_EQ(area.ajusteEsquerda(), -15);
    QTest::keyClick(&area, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(area.valorY(), 7.25);
    EXPECT_EQ(gravacoes, 2);
    // The first argument picks the X guide. A positive distance lowers the value, as the Right key
    // does, and distances far outside the area stop at 0 or 10.
    area.moveGuia(true, 100000);
    EXPECT_DOUBLE_EQ(area.valorX(), 0.0);
    area.moveGuia(true, -100000);
    EXPECT_DOUBLE_EQ(area.valorX(), 10.0);
    // Typed values are masked and move the guide without writing.
    area.TextX->setText("75");
    EXPECT_EQ(area.TextX->text(), "7,5");
    EXPECT_DOUBLE_EQ(area.valorX(), 7.5);
    area.TextY->setText("99999");
    EXPECT_EQ(area.TextY->text(), "10,00");
    EXPECT_DOUBLE_EQ(area.valorY(), 10.0);
    // The count is still two, so neither moveGuia nor a changed text emits gravaAjuste.
    EXPECT_EQ(gravacoes, 2);
}

TEST(Slider, ValidaNumeroAndAjustaEscala)
{
    // This scale goes below zero, so a lone "-" has to survive or no negative value could be
    // typed. "100" stops at "10," here, where the page adjustment box gives "10,0".
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"53", "5,3"},     {"5,37", "5,25"},  {",5", "0,5"},     {"-5,38", "-5,50"}, {"10,5", "10,0"},
                 {"100", "10,"},    {"1000", "10,0"},  {"-10", "-10"},    {"-100", "-10,"},   {"-1000", "-10,0"},
                 {"50", "5,0"},     {"x5", ",5"},        {"9,9", "9,9"},    {"-", "-"},         {"5,0000", "5,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ValidaNumero(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(AjustaEscala("9,9"), "10,00");
    EXPECT_EQ(AjustaEscala("-3,95"), "-4,00");
    EXPECT_EQ(AjustaEscala("5"), "50");
    EXPECT_EQ(AjustaEscala("-1"), "-1,00"); // not 0: leaving "-1" keeps -1 mm
    EXPECT_EQ(AjustaEscala("10,0"), "10,00");
    // Positions run 8 to the millimetre with zero at 80: 80 + 2.5 * 8 = 100, and 80 - 5.5 * 8 =
    // 36.
    EXPECT_EQ(PosicaoDoTexto("2,50"), 100);
    EXPECT_EQ(PosicaoDoTexto("-5,50"), 36);
}

TEST(Slider, DragsTypesAndLimits)
{
    Slider regua(nullptr, Slider::Horizontal);
    regua.Selection("Picture");
    // At 8 pixels to the millimetre a quarter takes 2 pixels, so 7 pixels hold three whole
    // quarters, or 0,75.
    regua.arrastaMarcador(7); // 7 pixels move it 6
    EXPECT_EQ(regua.Text1->text(), "0,75");
    regua.soltaMarcador();
    // Value counts 120 to the millimetre: 0.75 * 120 = 90, and the scale ends at 10 mm give 1200
    // and -1200.
    EXPECT_EQ(regua.Value(), 90);
    regua.arrastaMarcador(1000);
    regua.soltaMarcador();
    EXPECT_EQ(regua.Text1->text(), "10,00");
    EXPECT_EQ(regua.Value(), 1200);
    regua.arrastaMarcador(-1000);
    regua.soltaMarcador();
    EXPECT_EQ(regua.Value(), -1200);
    regua.Selection("Text");
    // Typed text reaches Value at once, without the soltaMarcador call that ends a drag.
    regua.Text1->setText("2,50");
    EXPECT_EQ(regua.Value(), 300);
    // Out of range typing stays within the scale.
    regua.Text1->setText("9999");
    EXPECT_EQ(regua.Text1->text(), "10,00");
    EXPECT_LE(regua.Value(), 1200);
    Slider fixa(nullptr, Slider::Vertical, true);
    // The ruler is never shown, so isVisible would be false even for a box meant to be seen;
    // isHidden tells the two apart.
    EXPECT_TRUE(fixa.Text1->isHidden());
}

TEST(ResumoSecao, GradeBandsAndPointsTexts)
{
    // The band follows the share of right answers: 99% gives 39, 95% gives 38, 80% and 90% give
    // 37, 60% gives 36, 40% gives 35 and 30% gives 0. A zero total also gives 0, even with 5 right
    // answers.
    const struct {
        int certas, comGabarito, mensagem;
    } bandas[] = {{10, 10, 39}, {9, 10, 37}, {19, 20, 38}, {8, 10, 37}, {6, 10, 36}, {4, 10, 35},
                  {3, 10, 0},   {0, 0, 0},   {5, 0, 0},    {99, 100, 39}};
    for (const auto& b : bandas)
        EXPECT_EQ(MensagemConceito(b.certas, b.comGabarito), b.mensagem) << b.certas << "/" << b.comGabarito;
    // The decimal mark comes from the default locale, so the expected texts hold whether it is a
    // point or a comma.
    const QString d = QLocale().decimalPoint();
    EXPECT_EQ(TextoPontos("12"), "12");
    EXPECT_EQ(TextoPontos("12" + d + "00"), "12");
    EXPECT_EQ(TextoPontos("12" + d + "5"), "12" + d + "50");
}

TEST(TextosImpressao, ChangeStringFormataValorInsereDado)
{
    // The spaces around the searched text are ignored and every match is replaced; InsereDado
    // below fills just the first match.
    EXPECT_EQ(ChangeString("a@b@c", " @ ", "x"), "axbxc");
    EXPECT_EQ(ChangeString("a@b", "@@", "x"), "a@b");
    EXPECT_EQ(FormataValor("1350"), "1.350");
    // The digits are thousandths padded to four places, so 1.35 gives "1350" and 0 gives "0000".
    EXPECT_EQ(FatorEmDigitos(1.338f), "1338");
    EXPECT_EQ(FatorEmDigitos(1.35f), "1350");
    EXPECT_EQ(FatorEmDigitos(0), "0000");
    EXPECT_EQ(InsereDado("a@b@", "@", "XY"), "aXYb@");
    EXPECT_EQ(InsereDado("a@b", "@@", "X"), "a@b");
}

// Answers the next Message box shown by calling act on it.
void quandoAparecer(const std::function<void(Message&)>& act)
{
    // Call this before Send, which returns only once the box has closed.
    pel::test::whenUp<Message>(act);
}

TEST(Message, ButtonsLanguagesTimeOutAndEsc)
{
    {
        Message box;
        quandoAparecer([](Message& b) {
            EXPECT_EQ(b.YesBtn->text(), "Sí");
            EXPECT_EQ(b.CancelBtn->text(), "Cancelar");
            EXPECT_TRUE(b.NoBtn->isHidden());
            // At 15 twips to the pixel, 320 twips are 21.3 pixels, which come out as 21; the 40
            // twips in the next case are 2.7 and come out as 3.
            EXPECT_EQ(b.CancelBtn->x() - (b.YesBtn->x() + b.YesBtn->width()), 21); // 320 twips
            QTest::mouseClick(b.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(box.Send("T", 2, "Text", 0, 3, 5), Message::Cancel);
    }
    {
        Message box;
        quandoAparecer([](Message& b) {
            EXPECT_EQ(b.OkBtn->text(), "Ok");
            EXPECT_EQ(b.NoBtn->x() - (b.OkBtn->x() + b.OkBtn->width()), 3); // 40 twips
            EXPECT_EQ(b.YesBtn->text(), "Yes");
            QTest::mouseClick(b.NoBtn, Qt::LeftButton);
        });
        EXPECT_EQ(box.Send("T", 1, "Text", 0, 0, 10), Message::No);
    }
    {
        Message box; // a time-out closes the box with 0
        // Nothing is set up to answer this box, so only the time-out of 50 lets Send return.
        EXPECT_EQ(box.Send("T", 4, "Text", 50, 1, 8), 0);
    }
    {
        Message box; // no button, no time-out: Esc closes it with 0
        quandoAparecer([](Message& b) { QTest::keyClick(&b, Qt::Key_Escape); });
        EXPECT_EQ(box.Send("T", 0, "Text", 0, 1, 6), 0);
    }
    {
        Message box; // with buttons Esc does nothing: the buttons answer
        quandoAparecer([](Message& b) {
            QTest::keyClick(&b, Qt::Key_Escape);
            // The box must still be open here, because the click that follows supplies the answer
            // Send returns.
            EXPECT_TRUE(b.isVisible());
            QTest::mouseClick(b.YesBtn, Qt::LeftButton);
        });
        EXPECT_EQ(box.Send("T", 0, "Text", 0, 2, 3), Message::Yes);
    }
}

} // namespace
} // namespace pel::test
