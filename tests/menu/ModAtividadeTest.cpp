// The activity log on real lesson, student and message databases: what each kind writes,
// what is refused, and how the resume question names the logged activity.
#include "menu/ModAtividade.h"

#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MessageDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"

#include <gtest/gtest.h>

namespace pel {
namespace {

// Each test gets freshly made book, student and message databases in a temporary folder. Tests
// write through registra, or RegistraAtividade itself, and read back raw rows with rows() or a
// parsed entry with LeAtividade.
class ModAtividadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.bd.dbLivro = db::Database::create(tmp.file("KE1.mdb"));
        createLessonDatabase(*app.bd.dbLivro);
        // The book holds lessons 1 and 2 alone, which is what makes lesson 9 a refused one in the
        // incomplete-activity test.
        for (int licao : {1, 2})
            app.bd.dbLivro->Execute("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (?, ?)",
                                    {licao, QString("Lesson %1").arg(licao)});
        // The one audio section of the book. An "LC" entry passes no name and is expected to pick
        // up "Listening one" from here.
        app.bd.dbLivro->Execute("INSERT INTO SecoesAudios (CodLicao, CodSecaoAudio, TipoSecaoAudio, TituloSecaoAudio) "
                                "VALUES (2, 1, 'LC', 'Listening one')");
        app.bd.dbAluno = db::Database::create(tmp.file("Aluno.mdb"));
        createStudentDatabase(*app.bd.dbAluno);
        // The catalogue words the question is made of.
        app.bd.dbMensagens = db::Database::create(tmp.file("BancoMsg.Mdb"));
        createTables(*app.bd.dbMensagens, messageDatabaseFormat());
        const QList<QPair<int, QString>> words = {
            {56, "Lesson"},      {59, "Section"},       {64, "Question"},  {72, "Practice Test"},
            {125, "Situation"},  {126, "Cloze text"},   {127, "Audio text"}, {133, "Listen and complete"},
            {134, "Video"},      {141, "Listening"},    {143, "Text activity"}, {145, "Videos of the book"}};
        // The resume question is expected to show these words in capitals, so 56 "Lesson" comes
        // out as "LESSON 2" for lesson 2.
        for (const auto& [number, text] : words)
            app.bd.dbMensagens->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, 'ING')",
                                        {number, text});
        AbreCatalogo(app.msg, *app.bd.dbMensagens, "ING", "ING");
        AbreTabelasLivro(app);
    }

    // Every row of a log table, its columns joined by "|".
    QStringList rows(const QString& table)
    {
        QStringList out;
        // Columns come in the table's own field order, so an expected "1|EX|2" reads lesson, kind,
        // occurrence. An empty table gives an empty list.
        auto rs = app.bd.dbAluno->OpenTable(table);
        const QStringList names = rs->fieldNames();
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (const QString& name : names)
                values << rs->text(name);
            out << values.join('|');
        }
        return out;
    }

    // nome is taken by value because RegistraAtividade writes back into its name argument; the
    // copy lets callers pass literals and keeps that change from them.
    void registra(qint16 licao, const QString& tipo, qint16 ocorrencia, const QString& tipoSecao = {},
                  QString nome = {}, qint16 questao = 0, qint16 tela = 0, qint16 quantidade = 0, qint16 quadro = 0)
    {
        RegistraAtividade(app, licao, tipo, ocorrencia, tipoSecao, nome, questao, tela, quantidade, quadro);
    }

    // Declared before app so that it is destroyed after it: the databases app holds are let go
    // before their folder is removed.
    test::TempDir tmp;
    App app;
};

TEST_F(ModAtividadeTest, EachActivityReplacesTheWholeLog)
{
    // Three screens of one question are logged in turn. The single row left, "1|OT|Family
    // words|1|5", carries the last screen, 5, and the name without its outer blanks.
    for (qint16 tela : {3, 4, 5})
        registra(1, "EX", 2, "OT", "  Family words ", 1, tela);
    EXPECT_EQ(rows("Atividade_Executada"), QStringList{"1|EX|2"});
    EXPECT_EQ(rows("Exercicio_Executado"), QStringList{"1|OT|Family words|1|5"});

    // Leaving a video after the screens: only the video is left.
    registra(2, "VL", 3, {}, {}, 0, 0, 4);
    EXPECT_EQ(rows("Atividade_Executada"), QStringList{"2|VL|3"});
    EXPECT_TRUE(rows("Exercicio_Executado").isEmpty());
    EXPECT_EQ(rows("Video_Executado"), QStringList{"2|4"});

    // A listening part takes its name from the lesson's current audio section.
    app.bd.rsSecoesAudios->MoveFirst();
    // The name argument is empty, so "Listening one" in the row can only come from the record
    // rsSecoesAudios was just moved to. The 7 is the quantity.
    registra(2, "LC", 1, {}, {}, 0, 0, 7);
    EXPECT_TRUE(rows("Video_Executado").isEmpty());
    EXPECT_EQ(rows("AudioLC_Executado"), QStringList{"2|7|Listening one"});

    // The quantity argument comes before the frame, but the row holds the frame first: quantity 2
    // and frame 6 are stored as "2|6|2" after lesson 2.
    registra(2, "ST", 1, {}, {}, 0, 0, 2, 6);
    EXPECT_EQ(rows("Situacao_Executada"), QStringList{"2|6|2"});
    registra(1, "CL", 2, {}, {}, 0, 0, 3);
    EXPECT_EQ(rows("AudioTexto_Executado"), QStringList{"1|3"});
    EXPECT_EQ(rows("Atividade_Executada"), QStringList{"1|CL|2"});
}

TEST_F(ModAtividadeTest, IncompleteOrUnknownActivityKeepsThePreviousEntry)
{
    // A valid entry goes in first. Since an accepted activity replaces the whole log, a refusal
    // has to leave both the main row and its detail row untouched.
    registra(1, "EX", 2, "OT", "Greetings", 1, 3);
    // Each case spoils one thing. The blank section kind counts as missing, and the unknown kind
    // is given frame 1 so that a missing frame cannot be the reason it is refused.
    const struct {
        const char* why;
        qint16 licao;
        QString tipo, tipoSecao;
        qint16 questao, tela, quadro;
    } cases[] = {
        {"lesson not in the book", 9, "EX", "OT", 1, 3, 0},
        {"no section kind", 1, "EX", "  ", 1, 3, 0},
        {"no question", 1, "EX", "OT", 0, 3, 0},
        {"no screen", 1, "EX", "OT", 1, 0, 0},
        {"situation without a frame", 1, "ST", "", 0, 0, 0},
        {"unknown kind", 1, "XX", "", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The name "Other" differs from the logged "Greetings", so a refused activity that still
        // reached the detail table would show.
        registra(c.licao, c.tipo, 1, c.tipoSecao, "Other", c.questao, c.tela, 0, c.quadro);
        EXPECT_EQ(rows("Atividade_Executada"), QStringList{"1|EX|2"});
        EXPECT_EQ(rows("Exercicio_Executado"), QStringList{"1|OT|Greetings|1|3"});
    }
}

TEST_F(ModAtividadeTest, SectionWithoutNameIsLoggedWithOneBlank)
{
    // RegistraAtividade is called directly here because registra works on a copy of the name and
    // would hide the change made to it.
    QString nome;
    RegistraAtividade(app, 1, "EX", 2, "PT", nome, 1, 3, 0, 0);
    EXPECT_EQ(nome, " ");
    auto rs = app.bd.dbAluno->OpenTable("Exercicio_Executado");
    EXPECT_EQ(rs->value("NomeSecao").toString(), " ");
}

TEST_F(ModAtividadeTest, ResumeQuestionNamesTheActivity)
{
    // A quantity of 1 leaves the occurrence out and a larger one shows it: "SITUATION" against
    // "SITUATION 3". "PT" ignores the section's name for the catalogue's words, while "WP" uses
    // its own name, trimmed and in capitals.
    const struct {
        QString tipo, tipoSecao, nome;
        qint16 quantidade;
        QString expected;
    } cases[] = {
        {"EX", "OT", "Greetings", 0, R"("LESSON 2", "SECTION 3", "QUESTION 4")"},
        {"EX", "IP", "", 0, R"("LESSON 2", "SECTION 3", "QUESTION 4")"},
        {"EX", "PT", "Test: Hello!", 0, R"("PRACTICE TEST", "QUESTION 4")"},
        {"EX", "WP", " Writing part ", 0, R"("WRITING PART", "QUESTION 4")"},
        {"EX", "FI", "", 0, R"("LESSON 2", "TEXT ACTIVITY", "QUESTION 4")"},
        {"ST", "", "", 1, R"("LESSON 2", "SITUATION")"},
        {"ST", "", "", 2, R"("LESSON 2", "SITUATION 3")"},
        {"CL", "", "", 2, R"("LESSON 2", "LISTEN AND COMPLETE", "CLOZE TEXT" 3)"},
        {"PR", "", "", 1, R"("LESSON 2", "AUDIO TEXT")"},
        {"LC", "", "Listening one", 0, R"("LESSON 2", "LISTENING ONE", "LISTENING")"},
        {"VT", "", "", 1, R"("LESSON 2", "VIDEOS OF THE BOOK")"},
        {"VL", "", "", 5, R"("LESSON 2", "VIDEO 3")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.tipo + "/" + c.tipoSecao).toStdString());
        // Lesson 2, occurrence 3 and question 4 are all different, so each number in the expected
        // text tells which field it came from.
        AtividadeRegistrada a;
        a.licao = 2;
        a.tipo = c.tipo;
        a.ocorrencia = 3;
        a.tipoSecao = c.tipoSecao;
        a.nomeSecao = c.nome;
        a.questao = 4;
        a.quantidade = c.quantidade;
        EXPECT_EQ(ItensAtividade(app, a), c.expected);
    }
}

TEST_F(ModAtividadeTest, LogReadsBackAsWritten)
{
    // With no activity logged yet there is no entry at all, rather than an entry full of zeros.
    EXPECT_FALSE(LeAtividade(app).has_value());
    registra(2, "EX", 3, "PL", "Written part", 4, 12);
    auto a = LeAtividade(app);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->licao, 2);
    EXPECT_EQ(a->tipo, "EX");
    EXPECT_EQ(a->ocorrencia, 3);
    EXPECT_EQ(a->tipoSecao, "PL");
    EXPECT_EQ(a->nomeSecao, "Written part");
    EXPECT_EQ(a->questao, 4);
    EXPECT_EQ(a->tela, 12);

    registra(1, "ST", 2, {}, {}, 0, 0, 3, 5);
    a = LeAtividade(app);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->quadro, 5);
    EXPECT_EQ(a->quantidade, 3);

    // An entry whose detail row is gone offers nothing.
    app.bd.dbAluno->Execute("DELETE FROM Situacao_Executada");
    // The main row in Atividade_Executada is still there; without its detail row the entry counts
    // as absent.
    EXPECT_FALSE(LeAtividade(app).has_value());
}

} // namespace
} // namespace pel
