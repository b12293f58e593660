// Answers kept without a mark, on the sample screens in the real player: a timed test's typed
// item and chosen option recorded as given, a free exercise recorded outside the tests, an
// example and an ordinary item left alone; and the checks for answers still to correct that skip
// them.
#include "PlayerFixture.h"

#include "base/Error.h"
#include "correction/Correcao.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"

#include <QLineEdit>
#include <QTest>

namespace pel::test {

namespace {

enum : int { Corrigir = 3, Reiniciar = 9, Pendente = 10 };

class UncorrectedAnswersTest : public PlayerFixture {
protected:
    QList<QVariantMap> aluno(const QString& sql, const QVariantList& params = {})
    {
        QList<QVariantMap> linhas;
        auto rs = app.bd.dbAluno->OpenDynaset(sql, params);
        for (; !rs->Eof(); rs->MoveNext()) {
            QVariantMap linha;
            for (const QString& nome : rs->fieldNames())
                linha.insert(nome, rs->value(nome));
            linhas << linha;
        }
        return linhas;
    }
    QList<QVariantMap> respostas(int licao, int secao)
    {
        return aluno(
            "SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? ORDER BY CodQuestao, CodExercicio", {licao, secao});
    }
    // The item holds the letter, without the student's key that would have it corrected or
    // recorded at once: the checks below decide.
    void digita(pel::TrueFalse* item, const QString& letra)
    {
        player->estadoCorrecao.Action.clear();
        item->setDefault(letra.toUpper());
    }
    bool botao(int i) const { return player->toolbarButtonEnabled(i); }
};

} // namespace

TEST_F(UncorrectedAnswersTest, ATimedTestsTypedItemIsRecordedAsGivenAndNeverWaits)
{
    frmExercicios* p = abre({1, 4, "PT", 1, 141});
    pel::TrueFalse* item = p->objetos.TrueFalse[1];
    digita(item, "f");
    ASSERT_EQ(item->Default(), "F");
    p->setToolbarButtonEnabled(Corrigir, false);

    EXPECT_TRUE(p->GravaRespostaSemCorrecao("TrueFalse", 1, true, true));
    const auto linhas = respostas(1, 4);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "F");
    EXPECT_FALSE(linhas[0]["CertoErrado"].toBool());
    EXPECT_FLOAT_EQ(linhas[0]["PontosResposta"].toFloat(), 0.f);
    EXPECT_FALSE(item->Corrigido()) << "no mark until the test is corrected";
    // The test can be checked now that it holds an answer; it cannot be restarted while open.
    EXPECT_TRUE(botao(Corrigir));
    EXPECT_FALSE(botao(Reiniciar));

    // A test item never waits for its correction and leaves nothing to do on the screen; by the
    // block's mode alone, though, the answer is there uncorrected.
    EXPECT_TRUE(p->VerifyAnswers());
    EXPECT_FALSE(p->TemExToCheck());
    EXPECT_TRUE(p->VerifyConteudo());
}

TEST_F(UncorrectedAnswersTest, AnOptionChosenAgainInATimedTestReplacesTheFirstChoice)
{
    frmExercicios* p = abre({1, 4, "PT", 2, 142});
    ASSERT_GE(p->objetos.MultiplaEscolha.UBound(), 2);
    EXPECT_TRUE(p->GravaRespostaSemCorrecao("MultiplaEscolha", 1, true, true));
    EXPECT_EQ(p->intTelaPendente, 142);
    EXPECT_EQ(respostas(1, 4).size(), 1);
    app.bd.dbAluno->Execute("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                            " CodResposta, CodOpcao) VALUES (1, 4, 'PT', 2, 1, 1, 1, 1)");
    for (const char* tabela : {"RespostasFornecemImpressao", "OpcoesFornecemImpressao"})
        app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO %1 (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco,"
                                               " CodExercicio, CodResposta, CodPagina, NomeObjeto, IndiceObjeto)"
                                               " VALUES (1, 4, 'PT', 2, 1, 1, 1, 7, 'Texto', 1)")
                                    .arg(QLatin1String(tabela)));
    const auto linhasDaResposta = [&] {
        int n = 0;
        for (const char* tabela : {"Respostas", "Opcoes", "RespostasFornecemImpressao", "OpcoesFornecemImpressao"})
            n += int(aluno(QStringLiteral("SELECT * FROM %1 WHERE CodLicao = 1 AND CodSecao = 4").arg(QLatin1String(tabela)))
                         .size());
        return n;
    };
    ASSERT_EQ(linhasDaResposta(), 4);

    // A write that fails keeps the earlier choice whole.
    auto correcao = std::move(p->clsCorrecao);
    EXPECT_THROW(p->GravaRespostaSemCorrecao("MultiplaEscolha", 2, true, true), Error);
    EXPECT_EQ(linhasDaResposta(), 4);
    EXPECT_EQ(app.bd.dbAluno->transactionDepth(), 0);
    p->clsCorrecao = std::move(correcao);

    EXPECT_TRUE(p->GravaRespostaSemCorrecao("MultiplaEscolha", 2, true, true));
    EXPECT_EQ(respostas(1, 4).size(), 1) << "the first choice's rows went before the second was written";
    EXPECT_EQ(linhasDaResposta(), 1) << "with its print links";
}

TEST_F(UncorrectedAnswersTest, AnOrdinaryItemIsLeftToTheCorrectionButMadeCurrent)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    digita(p->objetos.TrueFalse[2], "t");
    EXPECT_FALSE(p->GravaRespostaSemCorrecao("TrueFalse", 2, true, true));
    EXPECT_TRUE(respostas(1, 1).isEmpty());
    EXPECT_EQ(p->estadoCorrecao.objControleAtual, &p->objetos.TrueFalse);
    EXPECT_EQ(p->estadoCorrecao.intIndiceObjeto, 2);
    EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, "TF");
    // It is the item that waits, and the screen has something to do.
    EXPECT_FALSE(p->VerifyAnswers());
    EXPECT_TRUE(p->TemExToCheck());
}

TEST_F(UncorrectedAnswersTest, AnExampleIsNeitherRecordedNorCountedAndLeavesTheToolbarAlone)
{
    lesson("UPDATE Exercicios SET IndicaExemplo = -1 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1");
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    digita(p->objetos.TrueFalse[1], "t");
    p->setToolbarButtonEnabled(Reiniciar, true);
    p->setToolbarButtonEnabled(Corrigir, false);
    for (const bool porLink : {true, false})
        EXPECT_TRUE(p->GravaRespostaSemCorrecao("TrueFalse", 1, true, porLink));
    EXPECT_TRUE(respostas(1, 1).isEmpty());
    EXPECT_TRUE(botao(Reiniciar));
    EXPECT_FALSE(botao(Corrigir));
    // Every item of the question is an example: nothing waits, nothing is left to do.
    EXPECT_TRUE(p->VerifyAnswers());
    EXPECT_FALSE(p->TemExToCheck());
}

TEST_F(UncorrectedAnswersTest, AFreeExerciseOutsideTheTestsIsRecordedAndOnlyTheRestartFollows)
{
    lesson("UPDATE Exercicios SET IndicaLivre = -1 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
           " AND CodExercicio = 2");
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    digita(p->objetos.TrueFalse[2], "f");
    p->setToolbarButtonEnabled(Reiniciar, false);
    p->setToolbarButtonEnabled(Pendente, true);
    p->setToolbarButtonEnabled(Corrigir, true);
    EXPECT_TRUE(p->GravaRespostaSemCorrecao("TrueFalse", 2, true, true));
    const auto linhas = respostas(1, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 2);
    EXPECT_FALSE(linhas[0]["CertoErrado"].toBool());
    EXPECT_TRUE(botao(Reiniciar)) << "the section holds an answer now";
    EXPECT_TRUE(botao(Pendente));
    EXPECT_TRUE(botao(Corrigir));
    // The ordinary items around it still count.
    EXPECT_TRUE(p->TemExToCheck());
}

TEST_F(UncorrectedAnswersTest, ABlankGapLineOfAFreeQuestionIsNotRecorded)
{
    lesson("UPDATE Questoes SET IndicaLivre = -1 WHERE CodLicao = 1 AND CodSecao = 3");
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    ASSERT_TRUE(p->objetos.Tracejado.exists(1));
    EXPECT_TRUE(p->GravaRespostaSemCorrecao("Tracejado", 1, true, true));
    EXPECT_TRUE(respostas(1, 3).isEmpty());
    // Free lines never count as work left.
    EXPECT_FALSE(p->TemExToCheck());
}

TEST_F(UncorrectedAnswersTest, AClosedSectionHasNothingWaiting)
{
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    pel::Tracejado* linha = p->objetos.Tracejado[1];
    GapBox* caixa = linha->box(linha->gapNumbers().value(0));
    ASSERT_TRUE(caixa);
    caixa->setFocus();
    QTest::keyClicks(caixa, "name");
    ASSERT_FALSE(p->VerifyAnswers());
    app.bd.dbAluno->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado) VALUES (1, 3, 'FI', -1)");
    p->setToolbarButtonEnabled(Corrigir, false);
    EXPECT_TRUE(p->VerifyAnswers());
    EXPECT_FALSE(botao(Corrigir)) << "a closed section's buttons are left alone";
}

} // namespace pel::test
