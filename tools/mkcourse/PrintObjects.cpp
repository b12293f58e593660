#include "PrintObjects.h"

#include "BookRows.h"

#include <memory>

namespace pel::mkcourse {

namespace {

// A print object's place on its page, in twips; every object is one line of 300 twips.
struct Box {
    int left, top, width;
};

// The answers of a page that stand one under the other.
constexpr int kAnswerStep = 500;
// A one-character answer marked with the large cross when wrong (true or false, ordering,
// matching): the cross reaches one box width left and right of the box, so the box is narrow
// and its key stands clear of the cross.
constexpr int kCrossedWidth = 300;
constexpr int kCrossedKeyGap = 300;
// Any other answer: a box of a few words, its key right beside it.
constexpr int kTextWidth = 3000;
constexpr int kKeyGap = 150;
// A free text fills lines of at least this many characters up to the next break, each line an
// object under the one before, enough of them for a few sentences.
constexpr int kFreeLines = 6;
constexpr int kFreeLineStep = 350;
constexpr int kFreeWidth = 6500;
constexpr int kFreeLineLength = 36;

class PrintObjectWriter {
public:
    explicit PrintObjectWriter(Rows& rows) : rows_(rows) {}

    // Page 1 takes the answers of lesson 1's first section, page 2 that section's summary and
    // the gap lines of its section listed apart, page 3 the summary of lesson 2's first section,
    // page 4 the ordering and matching answers of lesson 1's fifth section, page 5 lesson 2's word
    // choice, dragged words and written answers. Every page carries the student's name and class.
    void write()
    {
        for (int page = 1; page <= 5; ++page) {
            rows_.add("Paginas", {{"CodPagina", page},
                                  {"ImagemPagina", QStringLiteral("PAG%1.jpg").arg(page, 2, 10, QLatin1Char('0'))},
                                  {"TipoImagem", "JPG"}});
            for (const char* field : {"NomeAluno", "Turma"}) {
                printObject(page, field, 1, {1200, qstrcmp(field, "Turma") == 0 ? 1100 : 700, 5000});
                rows_.add("IdentificacaoForneceImpressao", {{"Obra", kBook},
                                                            {"Livro", kBookPart},
                                                            {"CodPagina", page},
                                                            {"NomeObjeto", field},
                                                            {"IndiceObjeto", 1},
                                                            {"CampoRelacao", field}});
            }
        }
        // Page 1: the true-or-false letters and the chosen option of lesson 1, section 1.
        Key key{1, 1, QStringLiteral("OT"), 1, 1, 0, 1};
        for (int e = 1; e <= 3; ++e) {
            key.exercise = e;
            answerObjects(key, 1, e, 1500, 3000 + e * kAnswerStep);
        }
        optionMarks(Key{1, 1, QStringLiteral("OT"), 2, 1, 1, 1}, 1, 5500, 500);
        rows_.add("SecoesFornecemImpressao", Key{1, 1, QStringLiteral("OT")}.to(kSectionLevel) +
                                                 Values{{"CodPagina", 1}, {"NomeObjeto", "ToDo"}, {"IndiceObjeto", 1}});
        printObject(1, "ToDo", 1, {1200, 8000, 6000});
        // The section summaries: lesson 1's first section on page 2, lesson 2's on page 3.
        const struct {
            int lesson, page;
        } summaries[] = {{1, 2}, {2, 3}};
        for (const auto& r : summaries) {
            rows_.add("SecoesFornecemImpressao", Key{r.lesson, 1, QStringLiteral("OT")}.to(kSectionLevel) +
                                                     Values{{"CodPagina", r.page}, {"NomeObjeto", "Resumo"}, {"IndiceObjeto", 1}});
            printObject(r.page, "Resumo", 1, {1200, 9000, 6000});
        }
        // Page 2: the gap lines of lesson 1's section listed apart.
        key = Key{1, 3, QStringLiteral("FI"), 1, 1, 0, 1};
        for (int e = 1; e <= 2; ++e) {
            key.exercise = e;
            answerObjects(key, 2, e, 1500, 3000 + e * 700);
        }
        // Pages 4 and 5: the other item kinds, an answer box each, counted on from 4 on the page.
        const struct {
            int page, lesson, section, question, exercise;
        } answers[] = {
            {4, 1, 5, 1, 1}, {4, 1, 5, 1, 2}, {4, 1, 5, 1, 3}, // ordering
            {4, 1, 5, 2, 2}, {4, 1, 5, 2, 1}, {4, 1, 5, 2, 3}, // matching, by target
            {5, 2, 1, 2, 1}, {5, 2, 1, 2, 2},                  // true or false
            {5, 2, 5, 1, 1}, {5, 2, 5, 1, 2}, {5, 2, 5, 1, 3}, // dragged words
            {5, 2, 5, 2, 1}, {5, 2, 5, 2, 2},                  // a written answer, a free text
        };
        int index[6] = {};
        for (const auto& a : answers) {
            const int i = ++index[a.page];
            answerObjects(Key{a.lesson, a.section, QStringLiteral("OT"), a.question, 1, a.exercise, 1}, a.page, i, 1500,
                          2000 + i * kAnswerStep);
        }
        // Lesson 2's word choice: its options on page 5, under the answers.
        optionMarks(Key{2, 1, QStringLiteral("OT"), 1, 1, 1, 1}, 5, 8500, 400);
    }

private:
    // What an answer's objects are laid out by.
    struct Answer {
        QString kind;   // its question's correction mode
        QString key;    // its first option, the answer key
        bool free = false;
    };

    Answer answer(const Key& key)
    {
        db::Database& database = rows_.database();
        const QVariantList chain = {key.lesson, key.section, key.kind, key.question, key.block, key.exercise};
        Answer a;
        auto question = database.OpenDynaset(
            QStringLiteral("SELECT TipoQuestao FROM Questoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                           "AND CodQuestao = ?"),
            chain.mid(0, 4));
        a.kind = question->text(QStringLiteral("TipoQuestao"));
        auto exercise = database.OpenDynaset(
            QStringLiteral("SELECT IndicaLivre FROM Exercicios WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                           "AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?"),
            chain);
        a.free = exercise->boolValue(QStringLiteral("IndicaLivre"));
        auto option = database.OpenDynaset(
            QStringLiteral("SELECT ConteudoOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                           "AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ? AND "
                           "CodOpcao = 1"),
            chain + QVariantList{key.answer});
        if (!option->Eof())
            a.key = option->text(QStringLiteral("ConteudoOpcao"));
        return a;
    }

    // An answer's objects on a page: what the student wrote (through the answer's link; crossed out
    // when wrong) and beside it the key (option 1, through the key's link, which a right answer and
    // a wrong one both record). A free text has lines of its own and no key.
    void answerObjects(Key key, int page, int index, int left, int top)
    {
        const Answer a = answer(key);
        if (a.free) {
            freeTextObjects(key, page, left, top);
            return;
        }
        const bool crossed = a.kind == u"TF" || a.kind == u"OR" || a.kind == u"AC";
        const int width = crossed ? kCrossedWidth : kTextWidth;
        printObject(page, "Resposta", index, {left, top, width});
        rows_.add("RespostasFornecemImpressao", key.to(kAnswerLevel) + printLink(page, "Resposta", index, 0));
        // The key of a gap line is its first gap: the printout reads from Start up to the "]".
        const int gap = int(a.key.indexOf(QLatin1Char('[')));
        const int keyLeft = crossed ? left + 2 * width + kCrossedKeyGap : left + width + kKeyGap;
        printObject(page, "Chave", index, {keyLeft, top, width}, gap < 0 ? 1 : gap + 2);
        key.option = 1;
        rows_.add("OpcoesFornecemImpressao", key.to(kOptionLevel) + printLink(page, "Chave", index, 0, "ConteudoOpcao"));
    }

    void freeTextObjects(const Key& key, int page, int left, int top)
    {
        for (int line = 1; line <= kFreeLines; ++line) {
            printObject(page, "Livre", line, {left, top + (line - 1) * kFreeLineStep, kFreeWidth}, line,
                        kFreeLineLength);
            rows_.add("RespostasFornecemImpressao",
                      key.to(kAnswerLevel) + printLink(page, "Livre", line, 0, "ConteudoLivre"));
        }
    }

    // A choice's options, one under the other: the chosen one gets a cross in its box.
    void optionMarks(Key key, int page, int top, int step)
    {
        for (int o = 1; o <= 3; ++o) {
            key.option = o;
            printObject(page, "Opcao", o, {1500, top + o * step, 300});
            rows_.add("OpcoesFornecemImpressao", key.to(kOptionLevel) + printLink(page, "Opcao", o, 8, "CodOpcao"));
        }
    }

    static Values printLink(int page, const char* name, int index, int marker, const char* field = "ConteudoResposta1")
    {
        return {{"CodPagina", page},
                {"NomeObjeto", name},
                {"IndiceObjeto", index},
                {"CampoRelacao", field},
                {"Marcador", marker}};
    }

    // Every object is a plain one (no shape drawn round it), in the page's usual font.
    void printObject(int page, const char* name, int index, Box box, int start = 1, int maxLen = 60)
    {
        rows_.add("ObjetosImpressao", {{"CodPagina", page},
                                       {"NomeObjeto", name},
                                       {"IndiceObjeto", index},
                                       {"PosicaoEsquerda", box.left},
                                       {"PosicaoSuperior", box.top},
                                       {"Altura", 300},
                                       {"Largura", box.width},
                                       {"TipoLetra", "Arial"},
                                       {"TamanhoLetra", 10},
                                       {"Negrito", false},
                                       {"MaxLen", maxLen},
                                       {"Start", start},
                                       {"Fixado", false},
                                       {"Tipo", "Padrao"}});
    }

    Rows& rows_;
};

} // namespace

void writePrintObjects(Rows& rows)
{
    PrintObjectWriter(rows).write();
}

} // namespace pel::mkcourse
