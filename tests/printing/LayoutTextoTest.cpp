// Texts prepared for the printed lines: bracketed words, blanks and line breaks, an answer cut
// into the lines of its objects, branching-section lines, sentence starts, correction modes and
// the page number of a page-list line.
#include "PrintingFixture.h"

#include "printing/LayoutTexto.h"
#include "printing/PaginaImpressao.h"

using namespace pel;
using namespace pel::test;

namespace {

using LayoutTexto = PrintingFixture;

TEST(LayoutTextoPuro, BracketsBlanksAndBreaks)
{
    EXPECT_EQ(QuebrasParaEspaco("a\r\nb"), "a  b");
    EXPECT_EQ(RemoveEspacosDuplos("  a   b "), " a b ");
    EXPECT_EQ(TextoColchetes("The [cat] sat on the [mat].", 0), "cat" + QString(12, ' ') + "mat");
    EXPECT_EQ(RemoveEspacosDuplos(TextoColchetes("The [cat] sat on the [mat].", 0)), "cat mat");
    EXPECT_EQ(TextoColchetes("The [cat] sat on the [mat].", 1), "cat mat");
    EXPECT_EQ(TextoColchetes("[a][b]", 0), "ab");
    EXPECT_EQ(TextoColchetes("[a][b]", 1), "a b");

    EXPECT_EQ(ExtraiNumeroFinal(" Page 12"), "12");
    EXPECT_EQ(ExtraiNumeroFinal(" Page 3*"), "3");
    EXPECT_EQ(ExtraiNumeroFinal(" Page twelve"), "");
    EXPECT_EQ(ExtraiNumeroFinal("12"), "");
}

TEST_F(LayoutTexto, AnswerCutIntoItsLines)
{
    struct Line {
        int start, next;
        const char* expected;
    };
    struct Case {
        const char* text;
        int maxLen;
        QList<Line> lines;
    };
    const Case cases[] = {
        {"one two three four", 10, {{1, 2, "one two"}, {2, 1, "three four"}}},
        // No break within the first line's reach: the whole text on it.
        {"abcdefghijklmnop qr", 10, {{1, 2, "abcdefghijklmnop qr"}, {2, 1, ""}}},
        // Three lines; a line ends after a punctuation mark or before a blank.
        {"red,green blue and yellow", 8, {{1, 2, "red,green"}, {2, 3, "blue and"}, {3, 1, "yellow"}}},
        {"a,bcdefghijk lm", 5, {{1, 2, "a,"}, {2, 1, "bcdefghijk lm"}}},
        // The rest fits on a middle line: the rest from where the line begins, never the whole again.
        {"one two three", 10, {{1, 2, "one two"}, {2, 3, "three"}, {3, 1, ""}}},
        // Gap answers print their bracketed words.
        {"I [am] a [student] here", 30, {{1, 1, "am student"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const Line& l : c.lines)
            EXPECT_EQ(LinhaTexto(m, c.text, l.start, l.next, c.maxLen), l.expected);
        EXPECT_EQ(m.intPosLinha, 1);
    }
    // The position found on the first line stands until the next.
    LinhaTexto(m, "one two three four", 1, 2, 10);
    EXPECT_EQ(m.intPosLinha, 9);
}

TEST_F(LayoutTexto, BranchingSectionLines)
{
    EXPECT_EQ(LinhaTextoIP(m, "the quick brown fox jumps", 1, 2), "the quick brown fox");
    EXPECT_EQ(LinhaTextoIP(m, "the quick brown fox jumps", 2, 1), "jumps");
    // Twenty characters without a blank: that line prints nothing and the last line the rest.
    EXPECT_EQ(LinhaTextoIP(m, "abcdefghijklmnopqrstuvwxyz end", 1, 2), "");
    EXPECT_EQ(LinhaTextoIP(m, "abcdefghijklmnopqrstuvwxyz end", 2, 1), "abcdefghijklmnopqrstuvwxyz end");
}

TEST_F(LayoutTexto, SentenceStartsAndCorrectionModes)
{
    student("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (1, 1, 'EX')");
    student("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao) VALUES (1, 1, 'EX', 1, 'MC')");
    student("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, TipoBloco) VALUES "
            "(1, 1, 'EX', 1, 1, 'TF'), (1, 1, 'EX', 1, 2, 'NT')");
    student("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, "
            "InicioFrase) VALUES (1, 1, 'EX', 1, 1, 1, 1, ?), (1, 1, 'EX', 1, 1, 1, 2, ?)",
            {true, false});
    app.menu.CodLicaoAtual = 1;
    app.menu.CodSecaoAtual = 1;
    AbreRecordsetsImpressao(app, m);

    EXPECT_EQ(TipoCorrecaoBloco(m, 1, 1), "TF");
    EXPECT_EQ(TipoCorrecaoBloco(m, 1, 2), "MC");

    m.rsRespostasImp->FindFirst("CodResposta = ?", {1});
    EXPECT_EQ(AplicaInicioFrase(m, "dog\r\nbarks"), "Dog  barks");
    m.rsRespostasImp->FindFirst("CodResposta = ?", {2});
    EXPECT_EQ(AplicaInicioFrase(m, "dog"), "dog");
}

} // namespace
