// Where redoing the wrong exercises starts: the screen of the section's first answer that the
// student got wrong, partly right or has not given.
#include "player/PlayerFixture.h"

namespace pel::test {
namespace {

// The student's answer 1 of an exercise of block 1 of lesson 1.
struct RespostaAluno {
    int secao;
    const char* tipo;
    int questao, exercicio;
    bool certo, parcial;
};

struct CasoRefaz {
    const char* nome;
    QStringList livro; // changes to the lesson database
    QList<RespostaAluno> respostas;
    TelaAmostra tela;
    int errada;
};

void PrintTo(const CasoRefaz& c, std::ostream* os) { *os << c.nome; }

class RefazErrosTest : public PlayerFixture {
protected:
    void grava(const QList<RespostaAluno>& respostas)
    {
        for (const RespostaAluno& r : respostas)
            app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao,"
                                                   " CodBloco, CodExercicio, CodResposta, CertoErrado, AcertoParcial)"
                                                   " VALUES (1, ?, ?, ?, 1, ?, 1, ?, ?)"),
                                    {r.secao, QString::fromLatin1(r.tipo), r.questao, r.exercicio, r.certo, r.parcial});
    }
};

class PrimeiraTelaErradaTest : public RefazErrosTest, public ::testing::WithParamInterface<CasoRefaz> {};

// Lesson 1's first section: three true-or-false answers on screen 111, a choice on 112.
const QList<RespostaAluno> kQuestao1Certa = {{1, "OT", 1, 1, true, false},
                                             {1, "OT", 1, 2, true, false},
                                             {1, "OT", 1, 3, true, false}};
// The branching section's path through question 2; question 3 is reached by another option.
const QList<RespostaAluno> kCaminhoPela2 = {{2, "IP", 1, 1, true, false}, {2, "IP", 2, 1, true, false}};
const TelaAmostra kSecao1 = {1, 1, "OT", 1, 111};
const TelaAmostra kRamificada = {1, 2, "IP", 1, 121};

const CasoRefaz kCasosRefaz[] = {
    {"wrong on the later screen", {}, kQuestao1Certa + QList<RespostaAluno>{{1, "OT", 2, 1, false, false}}, kSecao1,
     112},
    {"partly right counts as wrong",
     {},
     kQuestao1Certa + QList<RespostaAluno>{{1, "OT", 2, 1, true, true}},
     kSecao1,
     112},
    {"not given", {}, kQuestao1Certa, kSecao1, 112},
    {"an earlier answer not given",
     {},
     {{1, "OT", 1, 1, true, false}, {1, "OT", 1, 3, true, false}, {1, "OT", 2, 1, false, false}},
     {1, 1, "OT", 2, 112},
     111},
    {"a wrong answer whose screen has no objects is passed over",
     {"UPDATE RespostasPreenchemObjetos SET CodTela = 999 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
      " AND CodExercicio = 2"},
     {{1, "OT", 1, 1, true, false}, {1, "OT", 1, 2, false, false}, {1, "OT", 1, 3, true, false},
      {1, "OT", 2, 1, false, false}},
     kSecao1,
     112},
    {"all right and given", {}, kQuestao1Certa + QList<RespostaAluno>{{1, "OT", 2, 1, true, false}}, kSecao1, 0},
    // Question 3 is reached by a right option too, but not on the student's road: nothing to redo.
    {"a branch not taken, though a right option leads there", {}, kCaminhoPela2, kRamificada, 0},
    {"branch only through a wrong option",
     {"UPDATE Opcoes SET StatusOpcao = 0 WHERE CodLicao = 1 AND CodSecao = 2 AND Caminho = 3"},
     kCaminhoPela2,
     kRamificada,
     0},
    {"branch worth no points",
     {"UPDATE Respostas SET MaxPontosResposta = 0 WHERE CodLicao = 1 AND CodSecao = 2 AND CodQuestao = 3"},
     kCaminhoPela2,
     kRamificada,
     0},
};

TEST_P(PrimeiraTelaErradaTest, FirstScreenToRedo)
{
    const CasoRefaz& c = GetParam();
    for (const QString& sql : c.livro)
        lesson(sql);
    grava(c.respostas);
    EXPECT_EQ(constroi(c.tela)->telas.PrimeiraTelaErrada(), c.errada);
    EXPECT_EQ(player->telas.intTelaErrada(), c.errada);
}

INSTANTIATE_TEST_SUITE_P(Casos, PrimeiraTelaErradaTest, ::testing::ValuesIn(kCasosRefaz));

// Opened to redo the wrong exercises, the player starts on the screen of the first wrong answer,
// a later screen than the one the section starts on.
TEST_F(RefazErrosTest, PlayerOpensOnTheFirstWrongScreen)
{
    grava(kQuestao1Certa + QList<RespostaAluno>{{1, "OT", 2, 1, false, false}});
    // The section's option box chose the redo, and the menu marked the student's section.
    app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, RefazErro)"
                                           " VALUES (1, 1, 'OT', -1, -1)"));
    abertura.blnEscolheuRefazErro = true;
    frmExercicios* p = abre(kSecao1);
    EXPECT_TRUE(p->telas.blnRefazErro());
    EXPECT_EQ(app.bd.intTelaAtual, 112);
    EXPECT_EQ(p->objetos.MultiplaEscolha.count(), 4);
    EXPECT_EQ(p->objetos.TrueFalse.count(), 1);
}

// The link to a screen without objects is passed over with a line in the log that names it.
TEST_F(RefazErrosTest, AnswerOnAMissingScreenIsLogged)
{
    lesson("UPDATE RespostasPreenchemObjetos SET CodTela = 999 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
           " AND CodExercicio = 2");
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtWarningMsg)
                avisos << texto;
        });
    const bool achou = constroi(kSecao1)->telas.TelaDaResposta(1, 1, QStringLiteral("OT"), 1, 1, 2, 1);
    qInstallMessageHandler(anterior);
    EXPECT_FALSE(achou);
    EXPECT_EQ(player->telas.intTelaDaResposta(), 0);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("screen 999, which has no objects: skipped")))
        << avisos[0].toStdString();
}


// The searches of the redo mode: from the screen shown, the next or previous screen that holds an
// answer wrong, partly right or not given; the screen shown itself never counts.
struct RespostaSecao {
    int questao, exercicio;
    bool certo, parcial;
};
struct CasoBusca {
    const char* nome;
    QList<RespostaSecao> respostas; // of the section of tela
    TelaAmostra tela;
    bool avancando;
    int errada; // 0: none found
};
void PrintTo(const CasoBusca& c, std::ostream* os) { *os << c.nome; }

// Lesson 1's first section: answers 1 to 3 of question 1 on screen 111, question 2's on 112.
const QList<RespostaSecao> kTudoCerto1 = {{1, 1, true, false}, {1, 2, true, false}, {1, 3, true, false},
                                          {2, 1, true, false}};
// Lesson 3's last section: question 1 on 361 (1 and 2) and 1361 (3), question 3 on 363 and 1363.
QList<RespostaSecao> secao36(std::initializer_list<std::pair<int, int>> erradas, bool parcial = false)
{
    QList<RespostaSecao> r = {{1, 1, true, false}, {1, 2, true, false}, {1, 3, true, false},
                              {3, 1, true, false}, {3, 2, true, false}};
    for (auto [q, e] : erradas)
        for (RespostaSecao& x : r)
            if (x.questao == q && x.exercicio == e)
                x = parcial ? RespostaSecao{q, e, true, true} : RespostaSecao{q, e, false, false};
    return r;
}
const TelaAmostra kTela111 = {1, 1, "OT", 1, 111};
const TelaAmostra kTela112 = {1, 1, "OT", 2, 112};

const CasoBusca kCasosBusca[] = {
    {"all right and given: nothing ahead", kTudoCerto1, kTela111, true, 0},
    {"all right and given: nothing behind", kTudoCerto1, kTela112, false, 0},
    {"partly right counts as wrong",
     {{1, 1, true, false}, {1, 2, true, false}, {1, 3, true, false}, {2, 1, true, true}},
     kTela111,
     true,
     112},
    {"not given counts", {{1, 1, true, false}, {1, 2, true, false}, {1, 3, true, false}}, kTela111, true, 112},
    {"a wrong answer on the screen shown is skipped",
     {{1, 1, true, false}, {1, 2, false, false}, {1, 3, true, false}, {2, 1, true, false}},
     kTela111,
     true,
     0},
    {"back to the wrong answer's screen",
     {{1, 1, true, false}, {1, 2, false, false}, {1, 3, true, false}, {2, 1, true, false}},
     kTela112,
     false,
     111},
    {"forward past right screens", secao36({{3, 2}}), {3, 6, "OT", 1, 361}, true, 1363},
    {"back to the nearest", secao36({{1, 1}, {3, 1}}), {3, 6, "OT", 3, 1363}, false, 363},
    {"back, partly right", secao36({{1, 3}}, true), {3, 6, "OT", 3, 363}, false, 1361},
    {"forward from a question-only screen", secao36({{1, 3}, {3, 1}}), {3, 6, "OT", 2, 362}, true, 363},
    {"back from a question-only screen", secao36({{1, 3}, {3, 1}}), {3, 6, "OT", 2, 362}, false, 1361},
};

class ProcuraTelaErradaTest : public RefazErrosTest, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(ProcuraTelaErradaTest, NextScreenToRedo)
{
    const CasoBusca& c = GetParam();
    for (const RespostaSecao& r : c.respostas)
        app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao,"
                                               " CodBloco, CodExercicio, CodResposta, CertoErrado, AcertoParcial)"
                                               " VALUES (?, ?, ?, ?, 1, ?, 1, ?, ?)"),
                                {c.tela.licao, c.tela.secao, QString::fromLatin1(c.tela.tipo), r.questao, r.exercicio,
                                 r.certo, r.parcial});
    frmExercicios* p = constroi(c.tela);
    p->telas.setIntTelaErrada(555);
    EXPECT_EQ(p->telas.ProcuraTelaErrada(c.avancando, true), c.errada != 0);
    EXPECT_EQ(p->telas.intTelaErrada(), c.errada) << "a search that finds nothing leaves no screen to move to";
}

INSTANTIATE_TEST_SUITE_P(Casos, ProcuraTelaErradaTest, ::testing::ValuesIn(kCasosBusca));

// In the branching section (question 1's choice leads to 2 or 3; screens 121 to 123) the search
// goes along the student's path; a path that comes back on itself ends the search.
TEST_F(RefazErrosTest, BranchingSectionSearches)
{
    struct Caso {
        const char* nome;
        QList<RespostaAluno> respostas;
        TelaAmostra tela;
        QList<qint16> caminho;
        const char* modo;
        qint16 desvio;
        bool avancando, mover;
        int errada;
        qint16 desvioDepois;
    } const casos[] = {
        {"forward from an unfinished question ends", {}, kRamificada, {0, 1}, "MS", 2, true, true, 0, 2},
        {"forward after a choice: the path's question", kCaminhoPela2, kRamificada, {0, 1}, "MS", 2, true, true,
         122, 2},
        {"forward after a choice whose path leads back to it", kCaminhoPela2, kRamificada, {0, 1}, "MS", 1, true,
         true, 0, 1},
        {"back along the path to a wrong answer",
         {{2, "IP", 1, 1, false, false}, {2, "IP", 3, 1, true, false}},
         {1, 2, "IP", 3, 123},
         {0, 1, 3},
         "TF",
         0,
         false,
         true,
         121,
         1},
        {"back along the path, nothing wrong", kCaminhoPela2, {1, 2, "IP", 2, 122}, {0, 1, 2}, "TF", 0, false, true,
         0, 0},
        {"back along a path that cycles", kCaminhoPela2, {1, 2, "IP", 2, 122}, {0, 1, 2, 1, 2}, "TF", 0, false, true,
         0, 2},
        {"back in number order", {{2, "IP", 1, 1, false, false}, {2, "IP", 2, 1, true, false}},
         {1, 2, "IP", 2, 122}, {0, 1, 2}, "TF", 0, false, false, 121, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        app.bd.dbAluno->Execute(QStringLiteral("DELETE FROM Respostas"));
        grava(c.respostas);
        frmExercicios* p = constroi(c.tela);
        p->estadoCorrecao.vetQuestoesIP = c.caminho;
        p->estadoCorrecao.strModoCorrecaoAtual = QString::fromLatin1(c.modo);
        p->estadoCorrecao.QuestaoDesvio = c.desvio;
        EXPECT_EQ(p->telas.ProcuraTelaErrada(c.avancando, c.mover), c.errada != 0);
        EXPECT_EQ(p->telas.intTelaErrada(), c.errada);
        EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, c.desvioDepois);
    }
}

} // namespace
} // namespace pel::test
