/*
 * Lets a test describe a page of answers in a few calls, print it and read back what was drawn.
 * The insert helpers come first, then print() or printOptions(), and after that the readers, which
 * look through the drawn items for texts and places. Rows are tied together by the numbers a test
 * passes in: a field must repeat the question, block and exercise of its answer, and an option
 * field also the option's number.
 */
#pragma once
// A student's section with answers, options and their print objects on page 5, printed into the
// open document of the printing control.
#include "PrintingFixture.h"

#include "printing/ImprimeRespostas.h"
#include "printing/PaginaImpressao.h"

namespace pel::test {

// The helpers write lesson 1, section 1, kind EX and page 5 as literals in their SQL, so changing
// one of these means changing it in every helper and in SetUp.
class PaginaRespostas : public PrintingFixture {
protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        student("INSERT INTO Identificacao (Obra, Livro, NomeAluno, Turma) VALUES ('KE', '01', 'ANA', '3B')");
        student("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (1, 1, 'EX')");
        // These current codes must equal the literals in the inserts, or the rows would not belong
        // to the section and page being printed.
        app.menu.CodLicaoAtual = 1;
        app.menu.CodSecaoAtual = 1;
        app.menu.CodPaginaAtual = 5;
    }
    void question(int q, const QString& tipo, bool livre = false)
    {
        // The free flag decides what an unanswered item shows: a free question stays blank, while
        // an ES question without it would be open to a message.
        student("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao, IndicaLivre) "
                "VALUES (1, 1, 'EX', ?, ?, ?)",
                {q, tipo, livre});
    }
    void block(int q, int b, const QString& tipo)
    {
        // The block's type governs correction unless it is NT, which falls back on the question's:
        // in an MC question a TF block gives TF and an NT block gives MC.
        student("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, TipoBloco) "
                "VALUES (1, 1, 'EX', ?, ?, ?)",
                {q, b, tipo});
    }
    void exercise(int q, int b, int e, bool livre = false)
    {
        // Answers print without this row too; a test adds it to mark the exercise as free or to
        // give a reference label its exercise.
        student("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                "IndicaLivre) VALUES (1, 1, 'EX', ?, ?, ?, ?)",
                {q, b, e, livre});
    }
    void answer(int q, int b, int e, const QVariant& cr1, bool certo, const QVariant& cr2 = {},
                const QString& gabarito = {})
    {
        // The answer code is fixed at 1, so an exercise holds one answer. A null cr1 means
        // unanswered. A wrong answer with a cr2 prints that instead: "first try" with "second try"
        // prints "second try".
        student("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                "CodResposta, ConteudoResposta1, ConteudoResposta2, CertoErrado, Gabarito) "
                "VALUES (1, 1, 'EX', ?, ?, ?, 1, ?, ?, ?, ?)",
                {q, b, e, cr1, cr2, certo, gabarito});
    }
    // A print object of page 5 and its link to answer (q, b, e, 1).
    void field(int q, int b, int e, const QString& name, int index, int left, int top, int width,
               const QString& campo = "ConteudoResposta1", int start = 1, int maxLen = 60, int size = 10)
    {
        // Name and index identify the object on the page, so fields sharing a name need different
        // indexes. A positive start is a line number; in reference labels a negative one is a
        // character position, so -1, -21 and -41 with a maxLen of 20 cut consecutive slices. The
        // height of 300 is the one placeOf() counts on.
        student("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto, PosicaoEsquerda, "
                "PosicaoSuperior, Altura, Largura, TipoLetra, TamanhoLetra, Negrito, MaxLen, Start) "
                "VALUES (5, ?, ?, ?, ?, 300, ?, 'Arial', ?, ?, ?, ?)",
                {name, index, left, top, width, size, false, maxLen, start});
        // Several objects may link to one answer, which is how a long text is spread over its
        // lines.
        student("INSERT INTO RespostasFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                "CodExercicio, CodResposta, CodPagina, NomeObjeto, IndiceObjeto, CampoRelacao) "
                "VALUES (1, 1, 'EX', ?, ?, ?, 1, 5, ?, ?, ?)",
                {q, b, e, name, index, campo});
    }
    // A recorded option of answer (q, b, e, 1).
    void option(int q, int b, int e, int o, const QString& text, bool right, const QVariant& mascara = {})
    {
        student("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, "
                "CodOpcao, ConteudoOpcao, StatusOpcao, Mascara) VALUES (1, 1, 'EX', ?, ?, ?, 1, ?, ?, ?, ?)",
                {q, b, e, o, text, right, mascara});
    }
    // A print object of page 5 and its link to option (q, b, e, 1, o).
    void optionField(int q, int b, int e, int o, const QString& name, int index, int left, int top, int width,
                     const QString& campo, const QVariant& marcador = {}, int start = 1, const QVariant& tipo = {},
                     int size = 10, int maxLen = 60)
    {
        student("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto, PosicaoEsquerda, "
                "PosicaoSuperior, Altura, Largura, TipoLetra, TamanhoLetra, Negrito, MaxLen, Start, Tipo) "
                "VALUES (5, ?, ?, ?, ?, 300, ?, 'Arial', ?, ?, ?, ?, ?)",
                {name, index, left, top, width, size, false, maxLen, start, tipo});
        student("INSERT INTO OpcoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                "CodExercicio, CodResposta, CodOpcao, CodPagina, NomeObjeto, IndiceObjeto, CampoRelacao, Marcador) "
                "VALUES (1, 1, 'EX', ?, ?, ?, 1, ?, 5, ?, ?, ?, ?)",
                {q, b, e, o, name, index, campo, marcador});
    }
    // Prints page 5's options into the open document.
    void printOptions()
    {
        open();
        AbreRecordsetsImpressao(app, m);
        MontaConsultasImpressao(m);
        // Cleared just before printing, so that a true afterwards comes from this run.
        m.blnImprimiuAlgo = false;
        ImprimeOpcoes(app, m, "5");
    }
    // Prints page 5's answers into the open document.
    void print()
    {
        open();
        // The rows must already be inserted, and the recordsets are opened before the queries are
        // set up on m. A second run in the same test first discards the document with KillDoc.
        AbreRecordsetsImpressao(app, m);
        MontaConsultasImpressao(m);
        m.blnImprimiuAlgo = false;
        ImprimeRespostas(app, m, "5");
    }
    QStringList texts()
    {
        // Keeps the order of drawing, so comparing the list also checks the sequence of printing;
        // an empty text leaves no entry.
        QStringList r;
        for (const Drawn& d : drawnOf(Drawn::Text))
            r << d.text;
        return r;
    }
    QStringList textsDownThePage()
    {
        QList<Drawn> d = drawnOf(Drawn::Text);
        // The stable sort keeps the drawing order of texts at exactly the same height.
        std::stable_sort(d.begin(), d.end(), [](const Drawn& a, const Drawn& b) { return a.topLeft.y() < b.topLeft.y(); });
        QStringList r;
        for (const Drawn& x : d)
            r << x.text;
        return r;
    }
    Drawn textDrawn(const QString& text)
    {
        for (const Drawn& d : drawnOf(Drawn::Text))
            if (d.text == text)
                return d;
        // Records the failure without stopping the test, because gtest's fatal assertions cannot
        // be used in a function that returns a value; the caller goes on with an empty item.
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    // Where an upright object's text goes: its place snapped, centred in its 300-twip height less 15.
    QPointF placeOf(int left, int top)
    {
        // The text height depends on the current font, so the size is set before measuring. It
        // stays changed on the printer afterwards.
        printer.setFontSize(12.25);
        // With a text height of 240, half the spare room is 30, already on the grid, and less 15
        // leaves 15: a top of 3000 becomes 3015. Calibration is left out, so the result fits
        // multipliers of 1 and zero offsets.
        const int dy = ArredondaQuinze(float((300 - printer.TextHeight("a")) / 2)) - 15;
        return QPointF(ArredondaQuinze(left), ArredondaQuinze(top + dy));
    }
};

} // namespace pel::test
