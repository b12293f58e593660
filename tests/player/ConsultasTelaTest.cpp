// The screen and section queries on the sample course: whether a screen is done, the section's
// first and last screens and last question, the first screen of each question, and whether a
// section holds free work only.
#include "player/PlayerFixture.h"

namespace pel::test {
namespace consultastela {

// The player with its protected queries in reach.
class Consultado : public frmExercicios {
public:
    using frmExercicios::frmExercicios;
    using frmExercicios::CarregaTelasQuestoes;
};

// Adds to PlayerFixture what the screen queries need: a form built on a given sample screen and
// rows in the student database. Tests change the lesson with lesson() and the student's marks with
// exercicioAluno(), then call consulta() for a new form before the next query, so no answer rests
// on what an earlier form had loaded.
class ConsultasTelaTest : public PlayerFixture {
protected:
    // Callers use the raw pointer for their queries and never delete it.
    Consultado* consulta(const TelaAmostra& t) { return constroi<Consultado>(t); }

    // Lesson 1, section 1, type 'OT' and block 1 are fixed in the statement, so this serves kVF
    // and kEscolha but not questions of other sections. The two marks are QVariant so that a case
    // can store Null as well as -1 or 0.
    void exercicioAluno(int questao, int exercicio, const QVariant& corrigido, const QVariant& livre)
    {
        app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao,"
                                               " CodBloco, CodExercicio, Corrigido, IndicaLivre)"
                                               " VALUES (1, 1, 'OT', ?, 1, ?, ?, ?)"),
                                {questao, exercicio, corrigido, livre});
    }
};

// ---------------------------------------------------------------- TelaCompleta

struct CasoCompleta {
    const char* nome;
    TelaAmostra tela;
    // Run in list order before the form is built. A later statement may narrow an earlier one:
    // IndicaExemplo is set to -1 on the whole question, then back to 0 on exercise 3.
    QStringList livro;  // changes to the lesson database
    // the student's exercises of the question: {exercise, Corrigido, IndicaLivre}
    QList<std::array<QVariant, 3>> exercicios;
    int origens; // ordering sources loaded on the screen (its targets stay 0)
    bool completa;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoCompleta. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CasoCompleta& c, std::ostream* os) { *os << c.nome; }

// The fixture already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TelaCompletaTest : public ConsultasTelaTest, public ::testing::WithParamInterface<CasoCompleta> {};

// The fields are lesson, section, section type, question and screen, in that order.
const TelaAmostra kVF = {1, 1, "OT", 1, 111};     // three true-or-false items
const TelaAmostra kEscolha = {1, 1, "OT", 2, 112}; // one choice of three options
// Starts with a space so that it can be appended to a statement, and further " AND ..." conditions
// can follow it. It must stay above kCasosCompleta, whose strings are built from it: globals of
// one file are initialized in the order they are defined.
const QString kQ1 = QStringLiteral(" WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1");
// Yes/no columns hold -1 for true and 0 for false; an invalid QVariant is stored as Null, a third
// state the queries must handle.
const QVariant kSim = -1, kNao = 0, kNulo = QVariant();

// For an ordinary question each exercise needs a row with Corrigido or IndicaLivre other than 0,
// and Null counts as other than 0: {3, 0, Null} is done, {2, 0, 0} is open. With the answer links
// moved to screen 118, screen 111 is not done even with three corrected rows. In ordering ('OR')
// the last untouched exercise decides, in matching ('AC') the first, and it must be an example.
// One source against 0 targets makes a matching screen done unless an exercise object stands on
// it.
const CasoCompleta kCasosCompleta[] = {
    {"untouched", kVF, {}, {}, 0, false},
    {"all corrected", kVF, {}, {{1, kSim, kNao}, {2, kSim, kNao}, {3, kSim, kNao}}, 0, true},
    {"corrected or free", kVF, {}, {{1, kSim, kNao}, {2, kNao, kSim}, {3, kSim, kNao}}, 0, true},
    {"one open", kVF, {}, {{1, kSim, kNao}, {2, kNao, kNao}, {3, kSim, kNao}}, 0, false},
    {"one missing", kVF, {}, {{1, kSim, kNao}, {3, kSim, kNao}}, 0, false},
    {"null marks count as done", kVF, {}, {{1, kNulo, kNao}, {2, kNulo, kNao}, {3, kNao, kNulo}}, 0, true},
    {"options untouched", kEscolha, {}, {}, 0, false},
    {"options corrected", kEscolha, {}, {{1, kSim, kNao}}, 0, true},
    {"statement and picture only",
     kVF,
     {"UPDATE RespostasPreenchemObjetos SET CodTela = 118" + kQ1},
     {{1, kSim, kNao}, {2, kSim, kNao}, {3, kSim, kNao}},
     0,
     false},
    {"ordering, untouched examples",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'OR'" + kQ1, "UPDATE Exercicios SET IndicaExemplo = -1" + kQ1},
     {},
     0,
     true},
    {"ordering, untouched examples by Null",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'OR'" + kQ1, "UPDATE Exercicios SET IndicaExemplo = NULL" + kQ1},
     {},
     0,
     true},
    {"ordering, the last untouched is no example",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'OR'" + kQ1, "UPDATE Exercicios SET IndicaExemplo = -1" + kQ1,
      "UPDATE Exercicios SET IndicaExemplo = 0" + kQ1 + " AND CodExercicio = 3"},
     {},
     0,
     false},
    {"matching, the first untouched is an example",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'AC'" + kQ1,
      "UPDATE Exercicios SET IndicaExemplo = -1" + kQ1 + " AND CodExercicio = 1"},
     {},
     0,
     true},
    {"matching, the first untouched is no example",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'AC'" + kQ1,
      "UPDATE Exercicios SET IndicaExemplo = -1" + kQ1 + " AND CodExercicio > 1"},
     {},
     0,
     false},
    {"matching, sources and targets differ, no exercise object",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'AC'" + kQ1},
     {},
     1,
     true},
    {"matching, sources and targets differ, an exercise object",
     kVF,
     {"UPDATE Questoes SET TipoQuestao = 'AC'" + kQ1,
      "INSERT INTO ExerciciosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
      " CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 1, 1, 1, 111, 'TextoExercicio', 1)"},
     {},
     1,
     false},
    {"free question without answer boxes", kVF, {"UPDATE Questoes SET IndicaLivre = -1" + kQ1}, {}, 0, true},
};

TEST_P(TelaCompletaTest, ScreenDone)
{
    const CasoCompleta& c = GetParam();
    // Both databases are changed before the form is built, so the form is constructed over the
    // case's rows.
    for (const QString& sql : c.livro)
        lesson(sql);
    for (const auto& e : c.exercicios)
        exercicioAluno(c.tela.questao, e[0].toInt(), e[1], e[2]);
    Consultado* p = consulta(c.tela);
    // Written by hand after construction, because kVF is a true-or-false screen with no ordering
    // sources of its own. Setting 1 while the targets stay 0 is what makes the two counts differ.
    p->objetos.contadores().intQtdOrdenacaoOrigem = c.origens;
    EXPECT_EQ(p->telas.TelaCompleta(c.tela.tela), c.completa);
}

// Cases are numbered by their place in the table: "one open" runs as
// Casos/TelaCompletaTest.ScreenDone/3. Inserting a case in the middle shifts the later numbers.
INSTANTIATE_TEST_SUITE_P(Casos, TelaCompletaTest, ::testing::ValuesIn(kCasosCompleta));

// Every item kind of the sample course: a screen is done once each of its question's exercises
// is corrected for the student, and not while any one is untouched or open.
TEST_F(ConsultasTelaTest, ScreenDoneByItemKind)
{
    // Each entry is a different question. The student's rows stay from one pass to the next, so a
    // repeated question would fail its "untouched" check.
    const struct {
        const char* tipo;
        TelaAmostra tela;
    } casos[] = {{"true-or-false", kVF},
                 {"single choice", kEscolha},
                 {"multiple choice", {2, 1, "OT", 1, 211}},
                 {"gap lines", {1, 3, "FI", 1, 131}},
                 {"ordering", {1, 5, "OT", 1, 151}},
                 {"matching", {1, 5, "OT", 2, 152}},
                 {"dragged words", {2, 5, "OT", 1, 251}},
                 {"answer boxes", {2, 5, "OT", 2, 252}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        const TelaAmostra& t = c.tela;
        // The question's key in the order of the four placeholders that open each statement below;
        // further values are appended after it.
        const QVariantList questao = {t.licao, t.secao, QString::fromLatin1(t.tipo), t.questao};
        EXPECT_FALSE(consulta(t)->telas.TelaCompleta(t.tela)) << "untouched";
        // The order by block and exercise is what gives MoveLast() below a definite exercise to
        // reopen.
        const auto exercicios = app.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT CodBloco, CodExercicio FROM Exercicios WHERE CodLicao = ? AND CodSecao = ?"
                           " AND TipoSecao = ? AND CodQuestao = ? ORDER BY CodBloco, CodExercicio"),
            questao);
        // With no exercises the loop would insert nothing and MoveLast() would have no row to
        // stand on, so the test stops here.
        ASSERT_FALSE(exercicios->Eof());
        for (; !exercicios->Eof(); exercicios->MoveNext())
            app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao,"
                                                   " CodBloco, CodExercicio, Corrigido, IndicaLivre)"
                                                   " VALUES (?, ?, ?, ?, ?, ?, -1, 0)"),
                                    questao + QVariantList{exercicios->value(QStringLiteral("CodBloco")),
                                                           exercicios->value(QStringLiteral("CodExercicio"))});
        EXPECT_TRUE(consulta(t)->telas.TelaCompleta(t.tela)) << "all corrected";
        exercicios->MoveLast(); // an answered exercise: a matching source has no answer of its own
        // IndicaLivre was stored as 0, so clearing Corrigido alone reopens the exercise. The block
        // is not in the condition: an exercise with the same number in another block of the
        // question is reopened too, which still leaves the screen open.
        app.bd.dbAluno->Execute(QStringLiteral("UPDATE Exercicios SET Corrigido = 0 WHERE CodLicao = ? AND CodSecao = ?"
                                               " AND TipoSecao = ? AND CodQuestao = ? AND CodExercicio = ?"),
                                questao + QVariantList{exercicios->value(QStringLiteral("CodExercicio"))});
        EXPECT_FALSE(consulta(t)->telas.TelaCompleta(t.tela)) << "one open";
    }
}

// A free question's screen is done exactly when every answer box holds text, whatever the
// student's rows say.
TEST_F(ConsultasTelaTest, FreeQuestionIsDoneWhenEveryBoxHoldsText)
{
    // Gives screen 111 an answer box at index 1; the next insert links it to the answer of
    // exercise 1.
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, QtdCaracteres, Acerto, TipoLetra, TamanhoLetra) VALUES"
           " (111, 'ConteudoResposta', 1, 40, 900, 5000, 450, 5000, 40, 0, 'Arial', 12)");
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
           " CodResposta, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 1, 1, 1, 1, 111, 'ConteudoResposta', 1)");
    lesson("UPDATE Questoes SET IndicaLivre = -1" + kQ1);
    // All three exercises are stored as corrected, which would complete an ordinary question. The
    // first check below still expects false, so the rows cannot be what decides.
    for (int e = 1; e <= 3; ++e)
        exercicioAluno(1, e, kSim, kNao);
    frmExercicios* p = abre(kVF);
    // One more than the single box added above, just as the three options of screen 112 give a
    // count of 4. The box must exist before its text can be set.
    ASSERT_EQ(p->objetos.ConteudoResposta.count(), 2);
    EXPECT_FALSE(p->telas.TelaCompleta(111));
    // Only the text changes between the two checks; no row is written and no new form is built.
    p->objetos.ConteudoResposta[1]->setText(QStringLiteral("Anna"));
    EXPECT_TRUE(p->telas.TelaCompleta(111));
}

// ---------------------------------------------------------------- last screen, first screens

// Ordinary sections end where the lesson's last ordinary section ends (here its section 5, the
// last before its practice test); a section listed apart ends at its own last screen, or at a
// question after its last answer.
TEST_F(ConsultasTelaTest, LastScreenOfTheSection)
{
    // Section 7 gets a question but no object links, so no screen can be found for it and 0 is
    // expected.
    lesson("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (1, 7, 'WP', 'Workbook')");
    lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao) VALUES (1, 7, 'WP', 1, 'EL')");
    const struct {
        TelaAmostra tela;
        int ultima;
    } casos[] = {{{1, 1, "OT", 1, 111}, 152}, {{1, 2, "IP", 2, 122}, 152}, {{1, 4, "PT", 1, 141}, 152},
                 {{1, 3, "FI", 1, 131}, 131}, {{1, 7, "WP", 1, 171}, 0}};
    // Sections of type OT, IP and PT all give 152, the screen of section 5's second question,
    // wherever the form was opened. FI and WP are the types listed apart.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela.tela);
        EXPECT_EQ(consulta(c.tela)->telas.UltimaTelaSecao(), c.ultima);
    }

    // Question 2 gets neither exercises nor answers, only a statement on screen 132. That link
    // alone moves the end of the section from 131 to 132.
    lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao) VALUES (1, 3, 'FI', 2, 'EL')");
    lesson("INSERT INTO QuestoesPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodTela, NomeObjeto,"
           " IndiceObjeto) VALUES (1, 3, 'FI', 2, 132, 'EnunciadoQuestao', 1)");
    EXPECT_EQ(consulta({1, 3, "FI", 1, 131})->telas.UltimaTelaSecao(), 132);
}

// The section's first screen and last question, from any of its questions; a first question
// without objects of its own starts where its first links are.
TEST_F(ConsultasTelaTest, FirstScreenAndLastQuestion)
{
    // The forms stand mostly on a later question, so the result must come from the section and not
    // from the open screen: opened at question 3 on screen 123, section 2 still starts at 121.
    const struct {
        TelaAmostra tela;
        int primeira, ultima;
    } casos[] = {{{1, 1, "OT", 2, 112}, 111, 2}, {{1, 2, "IP", 3, 123}, 121, 3}, {{1, 3, "FI", 1, 131}, 131, 1},
                 {{2, 1, "OT", 2, 212}, 211, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela.tela);
        Consultado* p = consulta(c.tela);
        EXPECT_EQ(p->CarregaTelasQuestoes(), c.primeira);
        EXPECT_EQ(p->telas.UltimaQuestao(), c.ultima);
    }
    // Question 1 loses its statement links and its answer links move to 118. The result is 118
    // although question 2 is on the lower screen 112: the first question decides, not the lowest
    // screen.
    lesson("DELETE FROM QuestoesPreenchemObjetos" + kQ1);
    lesson("UPDATE RespostasPreenchemObjetos SET CodTela = 118" + kQ1);
    EXPECT_EQ(consulta({1, 1, "OT", 2, 112})->CarregaTelasQuestoes(), 118);
}

// The activity line counts the question against the section's last one.
TEST_F(ConsultasTelaTest, ActivityLineShowsTheLastQuestion)
{
    // Question 2 is open and the section's last is 3, hence "2/3".
    EXPECT_TRUE(abre({1, 2, "IP", 2, 122})->fxLblAtv->Caption().endsWith(QStringLiteral(" - 2/3")))
        << player->fxLblAtv->Caption().toStdString();
    EXPECT_EQ(player->telas.intUltimaQuestao(), 3);
}

// The list is indexed by question number: entry 0 is unused and stays 0, and the length is the
// last question's number plus one. A number with no question, or a question with no objects, holds
// 0.
TEST_F(ConsultasTelaTest, FirstScreenOfEachQuestion)
{
    // The form is opened on the same screen every time, so the differences between the lists come
    // from the arguments alone.
    const auto mapa = [&](int licao, int secao, const char* tipo) {
        Consultado* p = consulta({1, 1, "OT", 1, 111});
        // Seven stale entries go in first. Any 7 left over, or a list still seven long, would show
        // that the mapping kept old contents.
        p->telas.setVetPrimeiraTelaQuestao({7, 7, 7, 7, 7, 7, 7});
        p->telas.MapeiaTelasQuestoes(licao, secao, QString::fromLatin1(tipo));
        return p->telas.vetPrimeiraTelaQuestao();
    };
    EXPECT_EQ(mapa(1, 1, "OT"), (QList<qint16>{0, 111, 112}));
    EXPECT_EQ(mapa(1, 2, "IP"), (QList<qint16>{0, 121, 122, 123}));
    EXPECT_EQ(mapa(1, 9, "OT"), (QList<qint16>{0}));

    // A question 4 after 1 and 2: first without objects, then with exercise objects only, then
    // with a statement.
    lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao) VALUES (1, 1, 'OT', 4, 'TF')");
    // There is no question 3, so entries 3 and 4 are both 0, but for different reasons: one
    // question is absent, the other has no objects yet.
    EXPECT_EQ(mapa(1, 1, "OT"), (QList<qint16>{0, 111, 112, 0, 0}));
    // Screen 116 goes to exercise 2 and is inserted first, then 115 to exercise 1. Expecting 115
    // shows that insertion order does not decide.
    for (const int tela : {116, 115})
        lesson("INSERT INTO ExerciciosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco,"
               " CodExercicio, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 4, 1, ?, ?, 'TextoExercicio', 1)",
               {tela - 114, tela});
    EXPECT_EQ(mapa(1, 1, "OT"), (QList<qint16>{0, 111, 112, 0, 115}));
    lesson("INSERT INTO QuestoesPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodTela, NomeObjeto,"
           " IndiceObjeto) VALUES (1, 1, 'OT', 4, 117, 'EnunciadoQuestao', 1)");
    // The statement's screen 117 replaces 115 although its number is higher: a statement goes
    // before exercise objects.
    EXPECT_EQ(mapa(1, 1, "OT"), (QList<qint16>{0, 111, 112, 0, 117}));
}

// The expected values follow one rule: the answer is false only while some exercise with
// IndicaLivre = 0 belongs to a question that is not free. Null counts as free, and a section with
// nothing in it gives true.
TEST_F(ConsultasTelaTest, SectionOfFreeWorkOnly)
{
    const QString secao = QStringLiteral(" WHERE CodLicao = 1 AND CodSecao = 1 AND TipoSecao = 'OT'");
    const struct {
        const char* nome;
        QStringList livro;
        bool soLivre;
    } casos[] = {
        {"sample", {}, false},
        {"one exercise free", {"UPDATE Exercicios SET IndicaLivre = -1" + kQ1 + " AND CodExercicio = 1"}, false},
        {"every exercise free", {"UPDATE Exercicios SET IndicaLivre = -1" + secao}, true},
        {"Null is free", {"UPDATE Exercicios SET IndicaLivre = NULL" + secao}, true},
        {"every question free",
         {"UPDATE Exercicios SET IndicaLivre = 0" + secao, "UPDATE Questoes SET IndicaLivre = -1" + secao},
         true},
        {"questions without exercises",
         {"UPDATE Questoes SET IndicaLivre = 0" + secao, "DELETE FROM Exercicios" + secao},
         true},
    };
    // The cases share one database and build on each other, so their order matters. "every
    // question free" first sets the exercises back to 0 to undo the Nulls, and the last case
    // clears the questions' marks before deleting the exercises.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : c.livro)
            lesson(sql);
        EXPECT_EQ(consulta(kVF)->telas.SecaoSoLivre(1, 1, QStringLiteral("OT")), c.soLivre);
        // Section 3 is never changed here, so it must stay false in every pass; section 9 has no
        // questions and must stay true.
        EXPECT_FALSE(player->telas.SecaoSoLivre(1, 3, QStringLiteral("FI")));
        EXPECT_TRUE(player->telas.SecaoSoLivre(1, 9, QStringLiteral("OT")));
    }
}

} // namespace consultastela
} // namespace pel::test
