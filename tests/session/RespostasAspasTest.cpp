// Right answers whose key is written with `` and '' for its double quotes, through the real
// windows: an answer box and a gap line answered with " are judged right and recorded right, the
// key as the correction compared it. And a gap line whose recording fails is given back open, with
// the student's cursors still on rows that exist, so that the next check goes through.
#include "session/LivroDaSessao.h"
#include "session/SecaoLacunas.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "items/Tracejado.h"
#include "player/frmExercicios.h"

#include <QTest>

namespace pel::test {
namespace {

class RespostasAspasTest : public SecaoLacunas {
protected:
    // The sample course with two keys quoted as old course texts quote: the first gap line of
    // lesson 2's gap section and the other right form of lesson 4's "grandmother".
    static void SetUpTestSuite()
    {
        SecaoLacunas::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            for (const auto& [antes, depois] : {std::pair{"This [is] my father.", "This [``is''] my father."},
                                                std::pair{"granny", "``granny''"}})
                livro.Execute(QStringLiteral("UPDATE Opcoes SET ConteudoOpcao = ? WHERE ConteudoOpcao = ?"),
                              {QString::fromLatin1(depois), QString::fromLatin1(antes)});
        });
    }

    // Enter in the gap or box that has the focus; waits for the correction to end.
    bool corrige(frmExercicios* p)
    {
        QWidget* foco = p->window()->focusWidget();
        EXPECT_TRUE(foco);
        if (!foco)
            return false;
        QTest::keyClick(foco, Qt::Key_Return);
        const EstadoCorrecao& s = p->estadoCorrecao;
        return waitUntil(
            [&] { return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso && !app->mensagem.blnMensagemAberta; }, 5000);
    }
    QList<QVariantMap> linhas(const QString& tabela, int licao, int secao, int questao, int exercicio)
    {
        return linhasAluno(QStringLiteral("SELECT * FROM %1 WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ? "
                                          "AND CodExercicio = ?")
                               .arg(tabela),
                           {licao, secao, questao, exercicio});
    }
    GapBox* lacuna(Tracejado* linha) { return linha->box(linha->gapNumbers().value(0)); }
};

// Lesson 4's "My mother's mother is my ...", answered "granny" between double quotes: right, and
// recorded and shown with the double quotes the correction compared, not with the key's `` ''.
TEST_F(RespostasAspasTest, AnAnswerBoxKeyQuotedWithBackquotesIsRecordedAndShownAsCompared)
{
    frmExercicios* p = vaiParaQuestao(abreSecao(4, "Exercises", 4), 2);
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    digita(caixa, "\"granny\"");
    ASSERT_TRUE(corrige(p));
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000)) << caixa->Text().toStdString();
    const QList<QVariantMap> r = linhas("Respostas", 4, 4, 2, 1);
    ASSERT_EQ(r.size(), 1);
    EXPECT_NE(r[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(r[0]["ConteudoResposta1"].toString(), "\"granny\"");
    EXPECT_EQ(r[0]["Gabarito"].toString().trimmed(), "\"granny\"");
    const QList<QVariantMap> opcoes = linhas("Opcoes", 4, 4, 2, 1);
    ASSERT_EQ(opcoes.size(), 1);
    EXPECT_EQ(opcoes[0]["CodOpcao"].toInt(), 2) << "the option recorded is not the one answered";
    EXPECT_EQ(caixa->Text(), "\"granny\"");
}

// Lesson 2's "This [``is''] my father." answered "is" between double quotes: judged right,
// recorded right with the key's option, the line closed green.
TEST_F(RespostasAspasTest, AGapLineKeyQuotedWithBackquotesRecordsARightAnswerTypedWithDoubleQuotes)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1];
    digita(linha, 1, "\"is\"");
    ASSERT_TRUE(corrige(p));
    const QList<QVariantMap> r = linhas("Respostas", 2, 3, 1, 1);
    ASSERT_EQ(r.size(), 1) << "nothing recorded";
    EXPECT_NE(r[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(r[0]["ConteudoResposta1"].toString(), "This [\"is\"] my father.");
    const QList<QVariantMap> opcoes = linhas("Opcoes", 2, 3, 1, 1);
    ASSERT_EQ(opcoes.size(), 1);
    EXPECT_EQ(opcoes[0]["CodOpcao"].toInt(), 1);
    EXPECT_TRUE(linha->Corrigido());
    EXPECT_EQ(lacuna(linha)->textColor(), itemcolor::Green);
}

// The recording of a right gap line fails (the student's file refuses the answer row): the line
// is given back open as it was, the window is not left correcting, and the student's cursors stand
// on no row the failed write had added. Once the file takes rows again, Enter records the line,
// and the next line too.
TEST_F(RespostasAspasTest, AGapLineWhoseRecordingFailsIsGivenBackOpenAndTheNextCheckRecords)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1];
    const qsizetype secoes = linhasAluno("SELECT * FROM Secoes").size();
    app->bd.dbAluno->Execute(QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE INSERT ON Respostas "
                                            "BEGIN SELECT RAISE(ABORT, 'the disk refuses'); END"));
    digita(linha, 1, "\"is\"");
    ASSERT_TRUE(corrige(p));
    EXPECT_EQ(linhasAluno("SELECT * FROM Secoes").size(), secoes) << "the failed write was not undone";
    EXPECT_TRUE(linhas("Respostas", 2, 3, 1, 1).isEmpty());
    EXPECT_FALSE(linha->Corrigido());
    EXPECT_FALSE(lacuna(linha)->locked()) << "the line stays locked at its first try";
    EXPECT_FALSE(linha->Locked());
    EXPECT_EQ(linha->ChanceCorrecao(), 1);
    EXPECT_FALSE(p->estadoCorrecao.blnCorrigindo());

    app->bd.dbAluno->Execute(QStringLiteral("DROP TRIGGER recusa"));
    const qsizetype caixasAntes = caixasMostradas().size();
    clica(lacuna(linha));
    ASSERT_TRUE(corrige(p));
    QList<QVariantMap> r = linhas("Respostas", 2, 3, 1, 1);
    ASSERT_EQ(r.size(), 1) << caixasMostradas().mid(caixasAntes).join(" | ").toStdString();
    EXPECT_NE(r[0]["CertoErrado"].toInt(), 0);
    EXPECT_TRUE(linha->Corrigido());

    digita(p->objetos.Tracejado[2], 1, "parents");
    ASSERT_TRUE(corrige(p));
    r = linhas("Respostas", 2, 3, 1, 2);
    ASSERT_EQ(r.size(), 1) << caixasMostradas().mid(caixasAntes).join(" | ").toStdString();
    EXPECT_NE(r[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(caixasMostradas().size(), caixasAntes) << caixasMostradas().last().toStdString();
    EXPECT_FALSE(p->estadoCorrecao.blnCorrigindo());
}

} // namespace
} // namespace pel::test
