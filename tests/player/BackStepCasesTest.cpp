// The back step's search on the sample course's lesson database changed row by row for each
// case, in the real exercise window offscreen: which earlier screen each layout of links leads
// to, where the walk stops, and which link of a question's last exercise names its screen.
#include "player/PlayerFixture.h"

#include "player/LinhasObjetos.h"

namespace pel::test {
namespace {

// Lesson 3's last section: question 1 on screens 361 (exercises 1 and 2) and 1361 (exercise 3),
// question 2 only a statement on 362, question 3 on 363 and 1363.
const char* const kSemLinkE2[] = {
    "DELETE FROM RespostasPreenchemObjetos WHERE CodLicao = 3 AND CodSecao = 6 AND CodQuestao = 1 AND CodExercicio = 2",
    "DELETE FROM Objetos WHERE CodTela = 361 AND NomeObjeto = 'TrueFalse' AND IndiceObjeto = 2"};
// Exercises 2 and 3 of question 1 in a second block.
const char* const kBloco2[] = {
    "INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, TipoBloco, Mascara, SinalMascara)"
    " VALUES (3, 6, 'OT', 1, 2, 'TF', 'alfaminusc', ')')",
    "UPDATE Exercicios SET CodBloco = 2 WHERE CodLicao = 3 AND CodSecao = 6 AND CodQuestao = 1 AND CodExercicio > 1",
    "UPDATE Respostas SET CodBloco = 2 WHERE CodLicao = 3 AND CodSecao = 6 AND CodQuestao = 1 AND CodExercicio > 1",
    "UPDATE Opcoes SET CodBloco = 2 WHERE CodLicao = 3 AND CodSecao = 6 AND CodQuestao = 1 AND CodExercicio > 1",
    "UPDATE RespostasPreenchemObjetos SET CodBloco = 2 WHERE CodLicao = 3 AND CodSecao = 6 AND CodQuestao = 1"
    " AND CodExercicio > 1"};
QString opcaoNaTela(int exercicio, int tela)
{
    return QStringLiteral("INSERT INTO OpcoesPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco,"
                          " CodExercicio, CodResposta, CodOpcao, CodTela, NomeObjeto, IndiceObjeto)"
                          " VALUES (3, 6, 'OT', 1, 1, %1, 1, 1, %2, 'MultiplaEscolha', 9)")
        .arg(exercicio)
        .arg(tela);
}

struct CasoVolta {
    const char* nome;
    QStringList livro; // changes to the lesson database
    TelaAmostra tela;
    int destino, questao;
    const char* enunciado; // the statement a question change brings (the window opened on a
                           // question's later screen has none of its own to keep)
};
void PrintTo(const CasoVolta& c, std::ostream* os) { *os << c.nome; }

QStringList mais(std::initializer_list<const char*> a, QStringList b = {})
{
    QStringList l;
    for (const char* s : a)
        l << QString::fromLatin1(s);
    return l + b;
}

const CasoVolta kCasosVolta[] = {
    {"an earlier exercise of the question on another screen", {}, {3, 6, "OT", 1, 1361}, 361, 1, nullptr},
    {"an exercise without links is passed over",
     mais({kSemLinkE2[0], kSemLinkE2[1]}),
     {3, 6, "OT", 1, 1361},
     361,
     1,
     nullptr},
    {"an earlier block of the question on an earlier screen",
     mais({kSemLinkE2[0], kSemLinkE2[1], kBloco2[0], kBloco2[1], kBloco2[2], kBloco2[3], kBloco2[4]}),
     {3, 6, "OT", 1, 1361},
     361,
     1,
     nullptr},
    {"options and answers on two screens: the later", {opcaoNaTela(2, 362)}, {3, 6, "OT", 1, 1361}, 362, 1,
     nullptr},
    {"each exercise walked with its own key, options too",
     mais({kSemLinkE2[0], kSemLinkE2[1]}, {opcaoNaTela(1, 362)}),
     {3, 6, "OT", 1, 1361},
     362,
     1,
     nullptr},
    {"a question without exercises on its statement screen", {}, {3, 6, "OT", 3, 363}, 362, 2, "Read this first"},
    {"a question-only screen to the last exercise of the question before",
     {},
     {3, 6, "OT", 2, 362},
     1361,
     1,
     "Read and mark"},
    {"the question's later screen back to its first", {}, {3, 6, "OT", 3, 1363}, 363, 3, nullptr},
    {"the next question's first screen back to the last exercise", {}, {1, 1, "OT", 2, 112}, 111, 1,
     "Listen and mark"},
};

class BackStepCasesTest : public PlayerFixture, public ::testing::WithParamInterface<CasoVolta> {
protected:
    QString enunciado() const
    {
        for (int i = 1; i <= player->objetos.EnunciadoQuestao.UBound(); ++i)
            if (player->objetos.EnunciadoQuestao.exists(i))
                return player->objetos.EnunciadoQuestao.at(i)->Text();
        return {};
    }
};

TEST_P(BackStepCasesTest, LandsOn)
{
    const CasoVolta& c = GetParam();
    for (const QString& sql : c.livro)
        lesson(sql);
    frmExercicios* p = abre(c.tela);
    p->show();
    p->VoltaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, c.destino);
    EXPECT_EQ(app.bd.rsQuestoes->intValue("CodQuestao"), c.questao);
    EXPECT_EQ(p->telas.intQuestaoAtual(), c.questao);
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), c.tela.secao) << "the step never leaves the section";
    if (c.enunciado)
        EXPECT_TRUE(enunciado().contains(QString::fromLatin1(c.enunciado))) << enunciado().toStdString();
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_EQ(p->cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Casos, BackStepCasesTest, ::testing::ValuesIn(kCasosVolta));

// On the first screen of a section's first question the step keeps the screen: nothing before
// it can be gone to, erased or checked from here.
TEST_F(BackStepCasesTest, TheSectionsFirstScreenKeepsTheScreen)
{
    for (const TelaAmostra& t : {TelaAmostra{3, 6, "OT", 1, 361}, TelaAmostra{1, 1, "OT", 1, 111}}) {
        SCOPED_TRACE(t.tela);
        frmExercicios* p = abre(t);
        p->show();
        const int itens = p->objetos.TrueFalse.count();
        p->VoltaPagina_Click();
        EXPECT_EQ(app.bd.intTelaAtual, t.tela);
        EXPECT_EQ(p->objetos.TrueFalse.count(), itens) << "the screen is not built again";
        EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), t.secao);
        for (int b : {1, 2, 3})
            EXPECT_FALSE(p->toolbarButtonEnabled(b)) << b;
        EXPECT_TRUE(p->toolbarButtonEnabled(4));
        EXPECT_FALSE(p->blnNavegando());
    }
}

// The screen of a question's last exercise: its option links first, then its answer, its own,
// its block's and its question's links.
struct CasoUltimo {
    const char* nome;
    QStringList livro;
    TelaAmostra questao;
    int destino;
    QVariantList exercicio; // where the exercise cursor is left; empty: where it was
};
void PrintTo(const CasoUltimo& c, std::ostream* os) { *os << c.nome; }

const QString kQ2 = QStringLiteral(" WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2");
const CasoUltimo kCasosUltimo[] = {
    {"options before the exercise's own link",
     {"UPDATE ExerciciosPreenchemObjetos SET CodTela = 500" + kQ2},
     {1, 1, "OT", 2, 0},
     112,
     {1, 1, "OT", 2, 1, 1}},
    {"the answer's link", {}, {1, 1, "OT", 1, 0}, 111, {1, 1, "OT", 1, 1, 3}},
    {"the last exercise's answer, not an earlier one's",
     {"UPDATE RespostasPreenchemObjetos SET CodTela = 500 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
      " AND CodExercicio = 3"},
     {1, 1, "OT", 1, 0},
     500,
     {1, 1, "OT", 1, 1, 3}},
    {"the exercise's own link",
     {"DELETE FROM OpcoesPreenchemObjetos" + kQ2, "UPDATE ExerciciosPreenchemObjetos SET CodTela = 600" + kQ2},
     {1, 1, "OT", 2, 0},
     600,
     {1, 1, "OT", 2, 1, 1}},
    {"the block's link",
     {"DELETE FROM OpcoesPreenchemObjetos" + kQ2, "DELETE FROM ExerciciosPreenchemObjetos" + kQ2,
      "UPDATE BlocosPreenchemObjetos SET CodTela = 700" + kQ2},
     {1, 1, "OT", 2, 0},
     700,
     {1, 1, "OT", 2, 1, 1}},
    {"the question's link",
     {"DELETE FROM OpcoesPreenchemObjetos" + kQ2, "DELETE FROM ExerciciosPreenchemObjetos" + kQ2,
      "DELETE FROM BlocosPreenchemObjetos" + kQ2, "UPDATE QuestoesPreenchemObjetos SET CodTela = 800" + kQ2},
     {1, 1, "OT", 2, 0},
     800,
     {1, 1, "OT", 2, 1, 1}},
    {"the last block's last exercise",
     mais({kBloco2[0], kBloco2[1], kBloco2[2], kBloco2[3], kBloco2[4]},
          {"UPDATE RespostasPreenchemObjetos SET CodTela = 900 WHERE CodLicao = 3 AND CodSecao = 6"
           " AND CodQuestao = 1 AND CodExercicio = 3"}),
     {3, 6, "OT", 1, 0},
     900,
     {3, 6, "OT", 1, 2, 3}},
    {"a question without exercises finds nothing", {}, {3, 6, "OT", 2, 0}, 0, {}},
};

class BuscaTelaVoltaTest : public PlayerFixture, public ::testing::WithParamInterface<CasoUltimo> {};

TEST_P(BuscaTelaVoltaTest, ScreenOfTheLastExercise)
{
    const CasoUltimo& c = GetParam();
    for (const QString& sql : c.livro)
        lesson(sql);
    frmExercicios* p = constroi(c.questao);
    db::Recordset& ex = *app.bd.rsExercicios;
    ASSERT_TRUE(linhas::busca(ex, "PrimaryKey", {1, 1, "OT", 1, 1, 2}));
    p->BuscaTelaVolta();
    EXPECT_EQ(p->telas.intTelaDestino(), c.destino);
    const QVariantList onde = c.exercicio.isEmpty() ? QVariantList{1, 1, "OT", 1, 1, 2} : c.exercicio;
    EXPECT_EQ(linhas::chave(ex, 6), onde);
}

INSTANTIATE_TEST_SUITE_P(Casos, BuscaTelaVoltaTest, ::testing::ValuesIn(kCasosUltimo));

} // namespace
} // namespace pel::test
