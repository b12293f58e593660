// The text rules of answers over several boxes and of the numbering masks, by tables of cases.
#include "correction/RespostaParticionada.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace pel::particao {
namespace {

TEST(RespostaParticionada, TheSeparatorIsTheFirstOfTheFourTheOptionHolds)
{
    const QString travessao(QChar(0x2014));
    const struct {
        QString opcao, separador;
    } casos[] = {
        {"I get up . . . I eat", ". . ."},
        {"one... two", "..."},
        {"up - down " + travessao + " up", "-"}, // the hyphen before the em dash
        {"up " + travessao + " down", travessao},
        {"no separator here", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.opcao.toStdString());
        EXPECT_EQ(separadorDe(c.opcao), c.separador);
        EXPECT_EQ(ehParticionada(c.opcao), !c.separador.isEmpty());
    }
}

TEST(RespostaParticionada, ABoxTakesItsStretchOfTheOption)
{
    const struct {
        int start, fim;
        QString esperado;
    } casos[] = {
        {5, 9, "there"},     // characters 5 to 9
        {0, 9, "Hi, there you"}, // a bound of 0: the whole option
        {5, 0, "Hi, there you"},
        {11, 40, "you"},     // past the end: what is there
        {9, 5, ""},          // an end before the start: nothing
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.fim);
        EXPECT_EQ(trecho("Hi, there you", c.start, c.fim), c.esperado);
    }
}

TEST(RespostaParticionada, TheMarkOfABoxShowingTheRightOption)
{
    const struct {
        const char* modo;
        bool abortado, comTrecho, corrigindo;
        int tentativa;
        bool parcial;
        int resultado;
    } casos[] = {
        {"MS", false, false, true, 1, false, 0},  // whole option, first try: right
        {"MS", false, false, true, 3, false, 1},  // a later try: partly right
        {"MS", false, false, false, 1, true, 1},  // outside a correction: the stored flag
        {"MS", false, false, false, 1, false, 0},
        {"MS", false, true, true, 1, true, 1},    // a stretch follows the stored flag
        {"MS", false, true, true, 1, false, 0},
        {"MS", true, false, true, 1, false, 2},   // a failed copy
        {"MC", false, false, true, 1, false, 2},  // other modes show the key as wrong
        {"BP", false, true, false, 1, true, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modo << " abortado " << c.abortado << " trecho " << c.comTrecho
                                        << " corrigindo " << c.corrigindo << " tentativa " << c.tentativa);
        EXPECT_EQ(resultadoCaixa(c.modo, c.abortado, c.comTrecho, c.corrigindo, c.tentativa, c.parcial), c.resultado);
    }
}

TEST(RespostaParticionada, TypedStretchesAreJoinedWithBlanksAroundTheSeparator)
{
    const struct {
        QStringList textos;
        QString separador, esperado;
    } casos[] = {
        {{"one", "two"}, "...", "one ... two"},
        {{"a", "", "c"}, "-", "a -  - c"}, // an empty middle box: two separators in a row
        {{"only"}, "-", "only"},
        {{}, "-", ""},
        {{"a", "b"}, "", "a b"}, // no separator: one blank
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.textos.join('|').toStdString());
        EXPECT_EQ(junta(c.textos, c.separador), c.esperado);
    }
}

TEST(RespostaParticionada, AStoredKeyGivesEachRankItsPieceAndReportsAShortKey)
{
    bool falta = true;
    EXPECT_EQ(pedacoGabarito("I get up___I wash___I eat", 1, &falta), "I wash");
    EXPECT_FALSE(falta);
    EXPECT_EQ(pedacoGabarito("I get up___I wash", 2, &falta), "");
    EXPECT_TRUE(falta);
    EXPECT_EQ(pedacoGabarito("whole", 0, &falta), "whole");
    EXPECT_FALSE(falta);
    EXPECT_EQ(pedacoGabarito("whole", -1, &falta), "");
    EXPECT_TRUE(falta);
}

TEST(RespostaParticionada, TheLongestTextABoxMustHold)
{
    const QStringList opcoes = {"I get up - I wash - I eat", "I eat - I wash - I get up", "go - sleeping"};
    EXPECT_EQ(maiorTrecho(opcoes, " - "), 8); // "I get up", "sleeping"
    EXPECT_EQ(maiorTrecho(opcoes, ""), 25);
    EXPECT_EQ(maiorTrecho({}, "-"), 0);
}

TEST(RespostaParticionada, MasksTurnLabelsBackIntoNumbers)
{
    const struct {
        QString rotulo, mascara;
        int valor;
    } casos[] = {
        {"12", "arabico", 12}, {"3", " ", 3},        {"C", "alfamaiusc", 3}, {"c)", "alfaminusc", 3},
        {"3", "romano", 0},    {"", "alfamaiusc", 0}, {"x", "arabico", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.rotulo + " " + c.mascara).toStdString());
        EXPECT_EQ(ValorMascara(c.rotulo, c.rotulo, c.mascara), c.valor);
    }
}

} // namespace
} // namespace pel::particao
