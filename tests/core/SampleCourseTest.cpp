// The sample course's lesson database as the generator writes it holds every kind of item and
// section the program plays, and the content that leads the running program down its rarer
// roads: an answer typed over several boxes, typed answers with more than one right form,
// answer boxes inside a scroll box, options that speak once corrected and a branching section
// with a wrong option whose answer the redo-errors mode offers again.
#include "LessonContent.h"

#include "common/TempDir.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace pel;

namespace {

class SampleCourseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new test::TempDir;
        const QString password = QString::fromLatin1(kLessonDatabasePasswordDefault);
        db::OpenOptions options;
        options.password = password;
        book = db::Database::open(dir->file(mkcourse::writeSampleLessonDatabase(dir->path(), password)), options);
    }
    static void TearDownTestSuite()
    {
        book.reset();
        delete dir;
    }

    // The values of a query's column named v, as a set.
    static QSet<QString> values(const QString& select, const QVariantList& params = {})
    {
        QSet<QString> set;
        for (auto rs = book->OpenDynaset(select, params); !rs->Eof(); rs->MoveNext())
            set.insert(rs->value(QStringLiteral("v")).toString().trimmed());
        return set;
    }
    // The column n of a query's first row.
    static int count(const QString& select, const QVariantList& params = {})
    {
        auto rs = book->OpenDynaset(select, params);
        return rs->Eof() ? 0 : rs->intValue(QStringLiteral("n"));
    }

    static inline test::TempDir* dir = nullptr;
    static inline std::shared_ptr<db::Database> book;
};

TEST_F(SampleCourseTest, EveryKindOfItemQuestionAndSectionIsThere)
{
    const QSet<QString> items = values("SELECT DISTINCT NomeObjeto AS v FROM Objetos");
    for (const char* item : {"TrueFalse", "MultiplaEscolha", "ConteudoResposta", "Tracejado", "OrdenacaoSimples",
                             "OrdenacaoOrigem", "OrdenacaoDestino", "DragDropOrigem", "TextoExercicio",
                             "TxtIlustrQuestao", "ImagemQuestao", "ImagemBloco", "ImagemExercicio", "ScrollBox1",
                             "Linha", "Check", "Check1", "Palavra"})
        EXPECT_TRUE(items.contains(QString::fromLatin1(item))) << item;
    const QSet<QString> questions = values("SELECT DISTINCT TipoQuestao AS v FROM Questoes");
    for (const char* type : {"TF", "MS", "MC", "EL", "OR", "AC", "DD", "BP", "BM"})
        EXPECT_TRUE(questions.contains(QString::fromLatin1(type))) << type;
    const QSet<QString> sections = values("SELECT DISTINCT TipoSecao AS v FROM Secoes");
    for (const char* kind : {"OT", "IP", "FI", "PT", "PS", "PL", "PM"})
        EXPECT_TRUE(sections.contains(QString::fromLatin1(kind))) << kind;
}

// One answer shown by two or more boxes of a "BM" block, whose right option holds a part for
// each box, joined by "___".
TEST_F(SampleCourseTest, AnAnswerIsTypedOverSeveralBoxes)
{
    auto answers = book->OpenDynaset(
        "SELECT r.CodLicao, r.CodSecao, r.TipoSecao, r.CodQuestao, r.CodBloco, r.CodExercicio, r.CodResposta,"
        " COUNT(*) AS Caixas FROM RespostasPreenchemObjetos r JOIN Blocos b ON b.CodLicao = r.CodLicao"
        " AND b.CodSecao = r.CodSecao AND b.TipoSecao = r.TipoSecao AND b.CodQuestao = r.CodQuestao"
        " AND b.CodBloco = r.CodBloco WHERE r.NomeObjeto = 'ConteudoResposta' AND b.TipoBloco = 'BM'"
        " GROUP BY r.CodLicao, r.CodSecao, r.TipoSecao, r.CodQuestao, r.CodBloco, r.CodExercicio, r.CodResposta");
    int several = 0;
    for (; !answers->Eof(); answers->MoveNext()) {
        const int boxes = answers->intValue("Caixas");
        QVariantList key;
        for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio", "CodResposta"})
            key << answers->value(QString::fromLatin1(c));
        const QSet<QString> keys = values("SELECT ConteudoOpcao AS v FROM Opcoes WHERE CodLicao = ? AND CodSecao = ?"
                                          " AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?"
                                          " AND CodResposta = ? AND StatusOpcao <> 0",
                                          key);
        ASSERT_FALSE(keys.isEmpty());
        for (const QString& k : keys)
            EXPECT_EQ(k.split(QStringLiteral("___")).size(), boxes) << k.toStdString();
        several += boxes > 1 ? 1 : 0;
    }
    EXPECT_GE(several, 1);
}

// A typed answer with more than one right form, each of whose options speaks; and in a scroll
// box, answer boxes.
TEST_F(SampleCourseTest, TypedAnswersHaveOtherRightFormsSoundsAndAScrollBox)
{
    const char* typedRight = "FROM Opcoes o JOIN RespostasPreenchemObjetos r ON r.CodLicao = o.CodLicao"
                             " AND r.CodSecao = o.CodSecao AND r.TipoSecao = o.TipoSecao AND r.CodQuestao = o.CodQuestao"
                             " AND r.CodBloco = o.CodBloco AND r.CodExercicio = o.CodExercicio"
                             " AND r.CodResposta = o.CodResposta WHERE r.NomeObjeto = 'ConteudoResposta'"
                             " AND o.StatusOpcao <> 0";
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT o.CodResposta %1 GROUP BY o.CodLicao, o.CodSecao,"
                                   " o.TipoSecao, o.CodQuestao, o.CodBloco, o.CodExercicio, o.CodResposta"
                                   " HAVING COUNT(DISTINCT o.CodOpcao) > 1)")
                        .arg(QLatin1String(typedRight))),
              1)
        << "an answer with two right forms";
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) AS n %1 AND TRIM(COALESCE(o.AudioOpcao, '')) <> ''")
                        .arg(QLatin1String(typedRight))),
              1)
        << "a typed answer whose right option speaks";
    EXPECT_GE(count("SELECT COUNT(*) AS n FROM ObjContemObj WHERE NomeObjetoPai = 'ScrollBox1'"
                    " AND NomeObjetoFilho = 'ConteudoResposta'"),
              2);
}

// A branching section with a wrong option: its answer is one the redo-errors mode offers again.
TEST_F(SampleCourseTest, ABranchingSectionHasAWrongOption)
{
    EXPECT_GE(count("SELECT COUNT(*) AS n FROM Opcoes WHERE TipoSecao = 'IP' AND StatusOpcao = 0"), 1);
}

} // namespace
