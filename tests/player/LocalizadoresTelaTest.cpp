// The screen finders on the sample course: the first screen of a question, the screens of the
// current exercise's links, the screen of an answer, the path past questions that show nothing,
// and whether the student has answered a whole question.
#include "player/PlayerFixture.h"

namespace pel::test {
namespace {

using Localizador = frmExercicios;

class LocalizadoresTelaTest : public PlayerFixture {
protected:
    Localizador* localizador(const TelaAmostra& t) { return constroi<Localizador>(t); }

    void linkBloco(int questao, int bloco, int tela)
    {
        lesson("INSERT INTO BlocosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodTela,"
               " NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', ?, ?, ?, 'EnunciadoBloco', 1)",
               {questao, bloco, tela});
    }
};

QString kQ(int licao, int secao, int questao)
{
    return QStringLiteral(" WHERE CodLicao = %1 AND CodSecao = %2 AND CodQuestao = %3").arg(licao).arg(secao).arg(questao);
}

// A question starts on its statement's screen; without one, on its lowest block's screen unless
// an exercise of a lower block comes first; without blocks and exercises, on its answers'.
TEST_F(LocalizadoresTelaTest, FirstScreenOfTheQuestion)
{
    const auto primeira = [&](const TelaAmostra& t) {
        Localizador* l = localizador(t);
        l->telas.setIntTelaDestino(0);
        l->telas.PrimeiraTelaQuestao();
        return l->telas.blnTelaDestinoAchada() ? int(l->telas.intTelaDestino()) : -1;
    };
    EXPECT_EQ(primeira({1, 1, "OT", 2, 0}), 112);
    EXPECT_EQ(primeira({1, 2, "IP", 3, 0}), 123);

    lesson("DELETE FROM QuestoesPreenchemObjetos" + kQ(1, 1, 2));
    lesson("DELETE FROM BlocosPreenchemObjetos" + kQ(1, 1, 2));
    linkBloco(2, 2, 110);
    EXPECT_EQ(primeira({1, 1, "OT", 2, 0}), 112) << "exercise of block 1 before block 2's screen";
    linkBloco(2, 1, 109);
    EXPECT_EQ(primeira({1, 1, "OT", 2, 0}), 109) << "block 1's own screen";

    lesson("DELETE FROM QuestoesPreenchemObjetos" + kQ(1, 1, 1));
    EXPECT_EQ(primeira({1, 1, "OT", 1, 0}), 111) << "answers only";
    lesson("DELETE FROM RespostasPreenchemObjetos" + kQ(1, 1, 1));
    EXPECT_EQ(primeira({1, 1, "OT", 1, 0}), -1) << "nothing on a screen";

    // A workbook section starts on its first exercise screen, whatever its questions show.
    lesson("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (1, 5, 'WP', 'Workbook')");
    for (const int q : {1, 2})
        lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao)"
               " VALUES (1, 5, 'WP', ?, 'EL')",
               {q});
    lesson("INSERT INTO QuestoesPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodTela, NomeObjeto,"
           " IndiceObjeto) VALUES (1, 5, 'WP', 2, 150, 'EnunciadoQuestao', 1)");
    for (const int tela : {153, 152})
        lesson("INSERT INTO ExerciciosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco,"
               " CodExercicio, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 5, 'WP', ?, 1, 1, ?, 'TextoExercicio', 1)",
               {tela - 151, tela});
    EXPECT_EQ(primeira({1, 5, "WP", 2, 0}), 152);
}

// The exercise's first link on the screen shown leaves the finder's result alone; on another
// screen it becomes the result; no link gives the direction's sentinel.
TEST_F(LocalizadoresTelaTest, ScreensOfTheCurrentExercise)
{
    const struct {
        int telaAtual;
        const char* direcao;
        int bloco, exercicio; // intBlocoAtual, nExerc: the backward option search
        int inicio;           // the results as the navigation sets them before the search
        int telaExercicio, telaResposta, telaOpcao;
        bool outra;
    } casos[] = {
        {112, "Avanca", 0, 0, 9999, 9999, 9999, 9999, false},
        {111, "Avanca", 0, 0, 9999, 112, 9999, 112, true},
        {113, "Volta", 1, 1, -1, 112, -1, 112, true},
        {113, "Volta", 1, 2, -1, 112, -1, -1, true},
        {112, "Volta", 1, 1, 500, 500, -1, 500, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.telaAtual).arg(QLatin1String(c.direcao)).arg(c.exercicio).toStdString());
        Localizador* l = localizador({1, 1, "OT", 2, c.telaAtual});
        app.bd.rsExercicios->setIndex(QStringLiteral("PrimaryKey"));
        app.bd.rsExercicios->Seek(QStringLiteral("="), {1, 1, QStringLiteral("OT"), 2, 1, 1});
        l->telas.setIntBlocoAtual(qint16(c.bloco));
        l->telas.setNExerc(c.exercicio);
        l->telas.reiniciaLocalizadores(qint16(c.inicio));
        const QString direcao = QString::fromLatin1(c.direcao);
        l->telas.LocalizaTelaExercicio(direcao);
        l->telas.LocalizaTelaResposta(direcao);
        l->telas.LocalizaTelaOpcao(direcao);
        EXPECT_EQ(l->telas.intTelaExercicio(), c.telaExercicio);
        EXPECT_EQ(l->telas.intTelaResposta(), c.telaResposta);
        EXPECT_EQ(l->telas.intTelaOpcao(), c.telaOpcao);
        EXPECT_EQ(l->telas.blnOutraTelaAchada(), c.outra);
    }
}

// The screen of an answer through its answer links, else its option links; 0 for none.
TEST_F(LocalizadoresTelaTest, ScreenOfAnAnswer)
{
    Localizador* l = localizador({1, 1, "OT", 1, 111});
    const QString ex = QStringLiteral("OT");
    EXPECT_TRUE(l->telas.TelaDaResposta(1, 1, ex, 1, 1, 2, 1));
    EXPECT_EQ(l->telas.intTelaDaResposta(), 111);
    EXPECT_FALSE(l->telas.TelaDaResposta(1, 1, ex, 2, 1, 1, 1));
    EXPECT_EQ(l->telas.intTelaDaResposta(), 112);
    EXPECT_FALSE(l->telas.TelaDaResposta(1, 1, ex, 1, 1, 9, 1));
    EXPECT_EQ(l->telas.intTelaDaResposta(), 0);
}

// A question that places nothing of its own on a screen is passed along its first option's path.
TEST_F(LocalizadoresTelaTest, PathPastQuestionsThatShowNothing)
{
    Localizador* l = localizador({1, 2, "IP", 1, 121});
    const QString ip = QStringLiteral("IP");
    EXPECT_EQ(l->telas.CaminhoQuestaoPropaganda(1, 2, ip, 1), 1);
    EXPECT_EQ(l->telas.CaminhoQuestaoPropaganda(1, 2, ip, 2), 2);

    // Question 2 keeps only its statement; its first option leads to question 3.
    lesson("DELETE FROM RespostasPreenchemObjetos" + kQ(1, 2, 2));
    lesson("UPDATE Opcoes SET Caminho = 3" + kQ(1, 2, 2));
    EXPECT_EQ(l->telas.CaminhoQuestaoPropaganda(1, 2, ip, 2), 3);
    // With no option either, the path ends on it.
    lesson("DELETE FROM Opcoes" + kQ(1, 2, 2));
    EXPECT_EQ(l->telas.CaminhoQuestaoPropaganda(1, 2, ip, 2), 2);
    // A path that turns back on itself ends where it comes back.
    lesson("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
           " CodOpcao, Caminho) VALUES (1, 2, 'IP', 2, 1, 1, 1, 1, 3)");
    lesson("DELETE FROM RespostasPreenchemObjetos" + kQ(1, 2, 3));
    lesson("UPDATE Opcoes SET Caminho = 2" + kQ(1, 2, 3));
    EXPECT_EQ(l->telas.CaminhoQuestaoPropaganda(1, 2, ip, 2), 2);
}

TEST_F(LocalizadoresTelaTest, WholeQuestionAnswered)
{
    Localizador* l = localizador({1, 1, "OT", 1, 111});
    EXPECT_FALSE(l->telas.RespostasCompletasQuestao(1, *app.bd.rsQuestoes));
    for (int e = 1; e <= 3; ++e) {
        app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao,"
                                               " CodBloco, CodExercicio, CodResposta) VALUES (1, 1, 'OT', 1, 1, ?, 1)"),
                                {e});
        EXPECT_EQ(l->telas.RespostasCompletasQuestao(1, *app.bd.rsQuestoes), e == 3) << e;
    }
    EXPECT_FALSE(l->telas.RespostasCompletasQuestao(2, *app.bd.rsQuestoes));
}

} // namespace
} // namespace pel::test
