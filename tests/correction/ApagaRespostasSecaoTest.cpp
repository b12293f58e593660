// Erasing a whole section on real lesson and student databases made by the project's own
// schema code: two sections of one lesson and one of another, each with rows at every level,
// print links to shared and own pages, identification objects and page adjustments.
#include "correction/ApagaRespostasSecao.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "database/Dump.h"
#include "widgets/PrintQString.h"

#include <gtest/gtest.h>

namespace pel::test {
namespace {

const char* const kChave[] = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                              "CodResposta", "CodOpcao"};
// The content tables below the lesson, each with the length of its key.
const QList<QPair<QString, int>> kConteudo = {
    {"Secoes", 3},     {"SecoesFornecemImpressao", 3},     {"Questoes", 4},  {"QuestoesFornecemImpressao", 7},
    {"Blocos", 5},     {"BlocosFornecemImpressao", 7},     {"Exercicios", 6}, {"ExerciciosFornecemImpressao", 7},
    {"Respostas", 7},  {"RespostasFornecemImpressao", 7},  {"Opcoes", 8},     {"OpcoesFornecemImpressao", 8},
};

using Secao = QVariantList; // CodLicao, CodSecao, TipoSecao

const Secao A = {1, 1, "EX"};
const Secao B = {1, 2, "EX"};
const Secao C = {2, 1, "EX"};

class ApagaRespostasSecaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.bd.dbLivro = db::Database::create(tmp.file("KE1.mdb"));
        createLessonDatabase(*app.bd.dbLivro);
        app.bd.dbAluno = db::Database::create(tmp.file("Aluno.mdb"));
        createStudentDatabase(*app.bd.dbAluno);
    }

    db::Database& aluno() { return *app.bd.dbAluno; }

    // A row of the table with the section's key, the lower key columns 1, and the columns given.
    void linha(const QString& tabela, const Secao& s, const QStringList& colunas = {},
               const QVariantList& valores = {})
    {
        int n = 3;
        for (const auto& [t, tamanho] : kConteudo)
            if (t == tabela)
                n = tamanho;
        QStringList nomes;
        QVariantList todos = s;
        for (int i = 0; i < n; ++i)
            nomes << QLatin1String(kChave[i]);
        for (int i = 3; i < n; ++i)
            todos << 1;
        nomes += colunas;
        todos += valores;
        aluno().Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, nomes.join(", "), QStringList(nomes.size(), "?").join(", ")),
                        todos);
    }
    void objeto(int pagina, const QString& nome)
    {
        aluno().Execute("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto) VALUES (?, ?, 1)",
                        {pagina, nome});
    }
    void paginas(const QList<int>& codigos)
    {
        for (int p : codigos)
            aluno().Execute("INSERT INTO Paginas (CodPagina) VALUES (?)", {p});
    }
    // A print link of the level ("Opcoes", "Secoes", ...) and the page object it names.
    void vinculo(const QString& nivel, const Secao& s, int pagina, const QString& nome)
    {
        linha(nivel + "FornecemImpressao", s, {"CodPagina", "NomeObjeto", "IndiceObjeto"}, {pagina, nome, 1});
        objeto(pagina, nome);
    }
    void identificacao(int pagina, const QString& nome)
    {
        aluno().Execute("INSERT INTO IdentificacaoForneceImpressao (Obra, Livro, CodPagina, NomeObjeto, "
                        "IndiceObjeto, CampoRelacao) VALUES ('KE', '01', ?, ?, 1, 'NomeAluno')",
                        {pagina, nome});
        objeto(pagina, nome);
    }
    void ajuste(int pagina) { objeto(pagina, QLatin1String(kPrintAdjustmentObject)); }
    // The section's rows at every level: one question, block and exercise, two answers, one option.
    void conteudo(const Secao& s)
    {
        app.bd.dbLivro->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (?, ?, ?)", s);
        for (const char* t : {"Secoes", "Questoes", "Blocos", "Exercicios"})
            linha(t, s);
        linha("Respostas", s);
        aluno().Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                        "CodResposta) VALUES (?, ?, ?, 1, 1, 1, 2)",
                        s);
        linha("Opcoes", s);
    }

    // Lessons 1 (sections A and B) and 2 (section C). Page 10 holds links of A and B, page 11
    // only links of A, page 12 A's section link and three identification objects, page 20 B's
    // links, page 30 C's.
    void curso()
    {
        aluno().Execute("INSERT INTO Licoes (CodLicao) VALUES (1)");
        aluno().Execute("INSERT INTO Licoes (CodLicao) VALUES (2)");
        for (const Secao& s : {A, B, C})
            conteudo(s);
        paginas({10, 11, 12, 20, 30});
        vinculo("Opcoes", A, 10, "OpA");
        vinculo("Respostas", A, 10, "RespA");
        vinculo("Exercicios", A, 11, "ExA");
        vinculo("Blocos", A, 11, "BloA");
        vinculo("Questoes", A, 11, "QueA");
        vinculo("Secoes", A, 12, "SecA");
        vinculo("Opcoes", B, 20, "OpB");
        vinculo("Respostas", B, 10, "RespB");
        vinculo("Secoes", B, 20, "SecB");
        vinculo("Secoes", C, 30, "SecC");
        for (int p : {10, 11, 12, 20})
            ajuste(p);
        for (int p : {10, 12})
            for (const char* nome : {"Id1", "Id2", "Id3"})
                identificacao(p, nome);
        identificacao(20, "Id1");
    }

    // The tables opened, the student's cursor on the section and the lesson's elsewhere.
    void abre(const Secao& s)
    {
        if (!app.bd.rsSecoesAluno) {
            AbreTabelasLivro(app);
            AbreTabelasAluno(app);
        }
        app.bd.rsSecoes->MoveLast();
        app.bd.rsSecoesAluno->setIndex("PrimaryKey");
        app.bd.rsSecoesAluno->Seek("=", s);
        ASSERT_FALSE(app.bd.rsSecoesAluno->NoMatch());
    }

    // The rows the query gives, each as its values joined by blanks, sorted.
    QStringList linhas(const QString& select)
    {
        QStringList out;
        auto rs = aluno().OpenDynaset(select);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList valores;
            for (const QString& f : rs->fieldNames())
                valores << rs->text(f);
            out << valores.join(' ');
        }
        out.sort();
        return out;
    }
    int conta(const QString& tabela, const Secao& s)
    {
        auto rs = aluno().OpenDynaset(
            QStringLiteral("SELECT * FROM %1 WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?").arg(tabela), s);
        return rs->RecordCount();
    }
    QStringList objetos() { return linhas("SELECT CodPagina, NomeObjeto FROM ObjetosImpressao"); }
    QStringList paginas() { return linhas("SELECT CodPagina FROM Paginas"); }
    QString tudo()
    {
        QString texto;
        QTextStream out(&texto);
        db::dump(aluno(), out);
        return texto;
    }
    // The section's rows in every content table: all of them (and the links counted) or none.
    void esperaConteudo(const Secao& s, bool presente, const QMap<QString, int>& vinculos)
    {
        for (const auto& [tabela, tamanho] : kConteudo) {
            SCOPED_TRACE(tabela.toStdString());
            const int linhasConteudo = tabela == u"Respostas" ? 2 : 1;
            const int esperado = tabela.endsWith("FornecemImpressao") ? vinculos.value(tabela) : linhasConteudo;
            EXPECT_EQ(conta(tabela, s), presente ? esperado : 0);
        }
    }

    TempDir tmp;
    App app;
};

// Erasing A takes every row and link of A and what its pages held only for A; B, C and the
// objects of B on a shared page stay, the lesson row stays while B is left. A page that still
// prints B keeps its fixed objects (adjustment, identification); pages that printed only A go
// whole. Erasing B then takes the lesson row too.
TEST_F(ApagaRespostasSecaoTest, ErasesTheSectionAndWhatOnlyItsLinksHeld)
{
    curso();
    abre(A);
    ApagaRespostasSecao(app);

    esperaConteudo(A, false, {});
    esperaConteudo(B, true,
                   {{"OpcoesFornecemImpressao", 1}, {"RespostasFornecemImpressao", 1}, {"SecoesFornecemImpressao", 1}});
    esperaConteudo(C, true, {{"SecoesFornecemImpressao", 1}});
    EXPECT_EQ(objetos(), QStringList({"10 Ajuste", "10 Id1", "10 Id2", "10 Id3", "10 RespB", "20 Ajuste", "20 Id1",
                                      "20 OpB", "20 SecB", "30 SecC"}));
    EXPECT_EQ(linhas("SELECT CodPagina, NomeObjeto FROM IdentificacaoForneceImpressao"),
              QStringList({"10 Id1", "10 Id2", "10 Id3", "20 Id1"}));
    EXPECT_EQ(paginas(), QStringList({"10", "20", "30"}));
    EXPECT_EQ(linhas("SELECT CodLicao FROM Licoes"), QStringList({"1", "2"}));
    // The lesson's cursor on the erased section; the student's on the lesson's remaining one.
    EXPECT_EQ(app.bd.rsSecoes->text("CodSecao"), "1");
    EXPECT_EQ(app.bd.rsSecoes->text("CodLicao"), "1");
    EXPECT_EQ(app.bd.rsSecoesAluno->Index(), "Index3");
    ASSERT_FALSE(app.bd.rsSecoesAluno->NoMatch());
    EXPECT_EQ(app.bd.rsSecoesAluno->text("CodSecao"), "2");

    abre(B);
    ApagaRespostasSecao(app);
    esperaConteudo(B, false, {});
    esperaConteudo(C, true, {{"SecoesFornecemImpressao", 1}});
    EXPECT_EQ(objetos(), QStringList({"30 SecC"}));
    EXPECT_EQ(paginas(), QStringList({"30"}));
    EXPECT_TRUE(linhas("SELECT CodPagina FROM IdentificacaoForneceImpressao").isEmpty());
    EXPECT_EQ(linhas("SELECT CodLicao FROM Licoes"), QStringList({"2"}));
    EXPECT_EQ(app.bd.rsSecoes->text("CodSecao"), "2");
    EXPECT_TRUE(app.bd.rsSecoesAluno->NoMatch());
}

// A section with only its row loses it and its section-level link; a link of a level that holds
// no row of the section prints nothing and goes too, with its object and page; the lesson row and
// the lesson's own links go with its last section.
TEST_F(ApagaRespostasSecaoTest, LinksOfLevelsWithoutRowsGoToo)
{
    const Secao D = {3, 1, "PT"};
    aluno().Execute("INSERT INTO Licoes (CodLicao) VALUES (3)");
    app.bd.dbLivro->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (3, 1, 'PT')");
    linha("Secoes", D);
    paginas({40, 41, 42});
    vinculo("Secoes", D, 40, "SecD");
    vinculo("Blocos", D, 41, "BloD");
    aluno().Execute("INSERT INTO LicoesFornecemImpressao (CodLicao, CodPagina, NomeObjeto, IndiceObjeto) "
                    "VALUES (3, 42, 'LicD', 1)");
    objeto(42, "LicD");
    abre(D);
    ApagaRespostasSecao(app);

    EXPECT_EQ(conta("Secoes", D), 0);
    EXPECT_EQ(conta("SecoesFornecemImpressao", D), 0);
    EXPECT_EQ(conta("BlocosFornecemImpressao", D), 0);
    EXPECT_TRUE(linhas("SELECT * FROM LicoesFornecemImpressao").isEmpty());
    EXPECT_TRUE(objetos().isEmpty());
    EXPECT_TRUE(paginas().isEmpty());
    EXPECT_TRUE(linhas("SELECT CodLicao FROM Licoes").isEmpty());
}

// A failure at the last level, after the lower levels and their links are gone, leaves the
// student database as it was and the student's cursor on the section; the error reaches the caller.
TEST_F(ApagaRespostasSecaoTest, FailureLeavesEverything)
{
    curso();
    aluno().Execute("CREATE TRIGGER SecaoPresa BEFORE DELETE ON Secoes BEGIN SELECT RAISE(ABORT, 'locked'); END");
    abre(A);
    const QString antes = tudo();

    EXPECT_THROW(ApagaRespostasSecao(app), Error);

    EXPECT_EQ(tudo(), antes);
    EXPECT_EQ(aluno().transactionDepth(), 0);
    EXPECT_EQ(app.bd.rsSecoesAluno->Index(), "PrimaryKey");
    EXPECT_EQ(app.bd.rsSecoesAluno->text("CodSecao"), "1");
    EXPECT_EQ(app.bd.rsSecoesAluno->text("CodLicao"), "1");
    // Nothing is left half-done for the next write.
    aluno().Execute("DROP TRIGGER SecaoPresa");
    ApagaRespostasSecao(app);
    EXPECT_EQ(conta("Secoes", A), 0);
}

} // namespace
} // namespace pel::test
