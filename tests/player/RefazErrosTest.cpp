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
    {"branch reachable by a right option", {}, kCaminhoPela2, kRamificada, 123},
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
    EXPECT_EQ(constroi(c.tela)->PrimeiraTelaErrada(), c.errada);
    EXPECT_EQ(player->m.intTelaErrada, c.errada);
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
    EXPECT_TRUE(p->blnRefazErro);
    EXPECT_EQ(app.bd.intTelaAtual, 112);
    EXPECT_EQ(p->MultiplaEscolha.count(), 4);
    EXPECT_EQ(p->TrueFalse.count(), 1);
}

// The link to a screen without objects is passed over with a line in the log that names it.
TEST_F(RefazErrosTest, AnswerOnAMissingScreenIsLogged)
{
    struct Jogador : frmExercicios {
        using frmExercicios::frmExercicios;
        using frmExercicios::TelaDaResposta;
    };
    lesson("UPDATE RespostasPreenchemObjetos SET CodTela = 999 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
           " AND CodExercicio = 2");
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
            if (tipo == QtWarningMsg)
                avisos << texto;
        });
    const bool achou = constroi<Jogador>(kSecao1)->TelaDaResposta(1, 1, QStringLiteral("OT"), 1, 1, 2, 1);
    qInstallMessageHandler(anterior);
    EXPECT_FALSE(achou);
    EXPECT_EQ(player->m.intTelaDaResposta, 0);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("screen 999, which has no objects: skipped")))
        << avisos[0].toStdString();
}

} // namespace
} // namespace pel::test
