/*
 * Builds a lesson database and a student database in temporary files, opens the tables over them
 * in the shared application object, and runs a ModSSB whose requests to its surroundings end up in
 * servicos. A test first adds rows with section, lessonAnswer and studentAnswer, then calls
 * standOn to choose the current section, and only then drives ssb. Lesson and student rows are
 * written under the same key columns, always in lesson 1, which is also the lesson ssb is set to.
 */
#pragma once
// A lesson and a student database made by code, with the shared tables open,
// the message box of the run, and the score module over a recording stand-in
// for the player, the option-path walk, the board and the grade animation.
#include "core/MessageBoxFixture.h"
#include "core/ModBD.h"
#include "scoreboard/ModSSB.h"

#include <optional>

namespace pel::test {

// Records what the score computations ask of the windows around them.
class ServicosGravados : public ServicosSSB {
public:
    // Hands over the totals a test has put in corretos and total instead of counting anything.
    void ContaRespostas(ModSSB& ssb) override
    {
        ssb.sngPontosCorretos = corretos;
        ssb.sngTotalRespostas = total;
        ++contagens;
    }
    // With no parada the walk reports no stop and leaves the path fields of ssb as they were.
    // Otherwise the list must hold four numbers in the order question, block, exercise, answer:
    // {2, 1, 3, 1} stops at question 2, block 1, exercise 3, answer 1.
    bool PercorreCaminhos(ModSSB& ssb) override
    {
        if (!parada)
            return false;
        ssb.intQuestaoCaminho = qint16(parada->at(0));
        ssb.intBlocoCaminho = qint16(parada->at(1));
        ssb.intExercicioCaminho = qint16(parada->at(2));
        ssb.intRespostaCaminho = qint16(parada->at(3));
        return true;
    }
    void DesabilitaPrimeiraPendente() override { ++desabilitacoes; }
    void ColocaAnimacao(double percentual) override { animacoes << percentual; }

    float corretos = 0, total = 0;
    int contagens = 0;
    std::optional<QList<int>> parada; // the answer key where the walk stops
    int desabilitacoes = 0;
    QList<double> animacoes;
};

// A lesson answer's worth and flags.
struct LessonRow {
    double max = 1;
    // These belong to the exercise and question rows, not to the answer, so they take effect only
    // in the call that creates the row.
    bool example = false, freeExercise = false, freeQuestion = false;
    QString blockKind = "NT", questionKind = "NT";
};

// A student answer as the correction recorded it.
struct StudentRow {
    bool right = false;
    double points = 0;
    // Not null by default, so the answer counts as given; a test passes QVariant() for one left
    // empty.
    QVariant content = "x";
    QVariant key = {}; // Gabarito
    bool example = false, freeExercise = false, freeQuestion = false;
};

class ScoreFixture : public MessageBoxFixture {
protected:
    void SetUp() override
    {
        MessageBoxFixture::SetUp();
        database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                          {105, "Voce ainda nao pode imprimir #@|.", "POR"});
        AbreCatalogo(app->msg, *database, "POR", "ING");

        app->bd.dbLivro = db::Database::create(tmp.file("KE1.mdb"));
        createLessonDatabase(*app->bd.dbLivro);
        AbreTabelasLivro(*app);
        auto aluno = db::Database::create(tmp.file("ALUNO.MDB"));
        createStudentDatabase(*aluno);
        // The file is closed after its tables are made and opened again through the workspace, so
        // the student tables are read through wsAluno.
        aluno->Close();
        app->bd.wsAluno = std::make_shared<db::Workspace>();
        app->bd.dbAluno = app->bd.wsAluno->OpenDatabase(tmp.file("ALUNO.MDB"), {true, false, {}});
        AbreTabelasAluno(*app);
        ssb = std::make_unique<ModSSB>(*app, &servicos);
        ssb->intLicaoAtual = 1;
    }

    void TearDown() override
    {
        // The score module works on app, so it goes before the base class takes its part down.
        ssb.reset();
        MessageBoxFixture::TearDown();
    }

    static void insert(db::Database& db, const QString& table, const QStringList& columns, const QVariantList& values)
    {
        // Names are pasted into the SQL and values are bound, one placeholder per column, so both
        // lists need the same length and order.
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                   values);
    }
    static QStringList key(int levels)
    {
        // The columns run from the widest level to the narrowest, so a prefix names a row: 4
        // columns for a question, 5 for a block, 6 for an exercise, 7 for an answer, 8 for an
        // option.
        return QStringList{"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                           "CodResposta", "CodOpcao"}
            .mid(0, levels);
    }
    // Inserts a row unless its key is there already.
    static void ensure(db::Database& db, const QString& table, const QVariantList& k,
                       const QStringList& more = {}, const QVariantList& values = {})
    {
        QStringList where;
        for (const QString& c : key(k.size()))
            where << c + " = ?";
        auto rs = db.OpenDynaset("SELECT * FROM " + table + " WHERE " + where.join(" AND "), k);
        // A row already there keeps its old values, whatever is passed in more and values.
        if (rs->RecordCount() == 0)
            insert(db, table, key(k.size()) + more, k + values);
    }

    void section(int s, const QString& kind, bool tabela = false)
    {
        insert(*app->bd.dbLivro, "Secoes", {"CodLicao", "CodSecao", "TipoSecao", "NomeSecao", "Tabela"},
               {1, s, kind, "Section " + QString::number(s), tabela});
    }

    using Lesson = LessonRow;
    // A lesson answer with its question, block and exercise.
    void lessonAnswer(int s, const QString& kind, int q, int b, int e, int r, Lesson l = {})
    {
        db::Database& db = *app->bd.dbLivro;
        // Several answers may share these parent rows, so they are added once; the answer itself
        // is inserted without a check.
        ensure(db, "Questoes", {1, s, kind, q}, {"IndicaLivre", "TipoQuestao"}, {l.freeQuestion, l.questionKind});
        ensure(db, "Blocos", {1, s, kind, q, b}, {"TipoBloco"}, {l.blockKind});
        ensure(db, "Exercicios", {1, s, kind, q, b, e}, {"IndicaExemplo", "IndicaLivre"}, {l.example, l.freeExercise});
        insert(db, "Respostas", key(7) + QStringList{"MaxPontosResposta"}, {1, s, kind, q, b, e, r, l.max});
    }
    // A screen link of a lesson answer (or of its option 1).
    void onScreen(int s, const QString& kind, int q, int b, int e, int r, int screen, bool option = false,
                  const QString& object = "Tracejado")
    {
        QVariantList k = {1, s, kind, q, b, e, r};
        // The eighth key value makes key() add CodOpcao as well.
        if (option)
            k << 1;
        insert(*app->bd.dbLivro, option ? "OpcoesPreenchemObjetos" : "RespostasPreenchemObjetos",
               key(k.size()) + QStringList{"CodTela", "NomeObjeto", "IndiceObjeto"}, k + QVariantList{screen, object, 1});
    }

    using Student = StudentRow;
    void studentAnswer(int s, const QString& kind, int q, int b, int e, int r, Student a = {})
    {
        db::Database& db = *app->bd.dbAluno;
        ensure(db, "Questoes", {1, s, kind, q}, {"IndicaLivre"}, {a.freeQuestion});
        ensure(db, "Exercicios", {1, s, kind, q, b, e}, {"IndicaExemplo", "IndicaLivre"}, {a.example, a.freeExercise});
        insert(db, "Respostas", key(7) + QStringList{"CertoErrado", "PontosResposta", "ConteudoResposta1", "Gabarito"},
               {1, s, kind, q, b, e, r, a.right, a.points, a.content, a.key});
    }
    void studentSection(int s, const QString& kind)
    {
        insert(*app->bd.dbAluno, "Secoes", {"CodLicao", "CodSecao", "TipoSecao", "PodeImprimir"}, {1, s, kind, false});
    }

    // The player stands on a section: rsSecoes on its row.
    void standOn(int s, const QString& kind)
    {
        // The index has to be chosen before Seek, and section() must have added the row. A failed
        // assertion leaves only this function, with the previous section still current in ssb.
        app->bd.rsSecoes->setIndex("PrimaryKey");
        app->bd.rsSecoes->Seek("=", {1, s, kind});
        ASSERT_FALSE(app->bd.rsSecoes->NoMatch());
        ssb->intSecaoAtual = qint16(s);
        ssb->strTipoSecaoAtual = kind;
    }

    // Declared before ssb, which keeps a pointer to it, so that it is destroyed after it.
    ServicosGravados servicos;
    std::unique_ptr<ModSSB> ssb;
};

} // namespace pel::test
