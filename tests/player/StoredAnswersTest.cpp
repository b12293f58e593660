// Stored answers on sample screens: the student's rows written into a real student database,
// the screen built again, each item showing its answer with its look and mark; and the eraser
// removing exactly the screen's uncorrected answers.
#include "player/PlayerFixture.h"

#include "base/Error.h"
#include "items/LateBound.h"

namespace pel::test {
namespace storedanswers {

QVariant m(QWidget* w, const char* name) { return getMember(w, QLatin1String(name)); }

// The toolbar's pictures are not what these tests look at.
class SemFiguras : public frmExercicios {
public:
    using frmExercicios::frmExercicios;
    // Whether something enabled the eraser (the toolbar's own rules may later recompute it).
    bool borrachaLigada = false;

    void setToolbarButtonEnabled(int button, bool enabled) override
    {
        if (button == 2 && enabled)
            borrachaLigada = true;
        frmExercicios::setToolbarButtonEnabled(button, enabled);
    }

    // The restored answers' promises each time a wrong word is moved beside its gap.
    QStringList quebradasAoMover;
    void MoveWrongAnswer(int LoopResposta) override
    {
        quebradasAoMover << respostasGuardadas.invariantesQuebradas();
        frmExercicios::MoveWrongAnswer(LoopResposta);
    }

protected:
    void CarregaFigurasBarra() override {}
};

class StoredAnswersTest : public PlayerFixture {
protected:
    frmExercicios* abre(const TelaAmostra& t)
    {
        posiciona(t);
        player = std::make_unique<SemFiguras>(app, abertura);
        player->Form_Load();
        return player.get();
    }

    // Records an answer as the recorder leaves it: the section, question, block and exercise
    // rows, the answer row and the options taken.
    void grava(const QVariantList& k, const QVariant& resposta1, const QString& gabarito, const QVariant& certo,
               const QList<std::pair<QString, bool>>& opcoes = {}, float pontos = 0, bool parcial = false)
    {
        db::Database& a = *app.bd.dbAluno;
        a.Execute("INSERT OR IGNORE INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, RefazErro) VALUES (?, ?, ?, 0, 0)",
                  k.mid(0, 3));
        a.Execute("INSERT OR IGNORE INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (?, ?, ?, ?)",
                  k.mid(0, 4));
        a.Execute("INSERT OR IGNORE INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco)"
                  " VALUES (?, ?, ?, ?, ?)",
                  k.mid(0, 5));
        a.Execute("INSERT OR IGNORE INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                  " Mascara) VALUES (?, ?, ?, ?, ?, ?, 'arabico')",
                  k.mid(0, 6));
        a.Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
                  " ConteudoResposta1, Gabarito, CertoErrado, PontosResposta, AcertoParcial, Copiou)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                  k + QVariantList{resposta1, gabarito, certo.isNull() ? QVariant() : QVariant(certo.toBool() ? -1 : 0),
                                   pontos, parcial ? -1 : 0});
        int n = 0;
        for (const auto& [texto, status] : opcoes)
            a.Execute("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                      " CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao, Caminho) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                      k + QVariantList{++n, texto, status ? -1 : 0});
    }

    void fechaSecao(int licao, int secao, const char* tipo)
    {
        app.bd.dbAluno->Execute("UPDATE Secoes SET Fechado = -1 WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?",
                                {licao, secao, QString::fromLatin1(tipo)});
    }

    int linhas(const char* tabela)
    {
        auto rs = app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(tabela));
        return rs->intValue("n");
    }

    void figura(const char* nome)
    {
        const QByteArray dir = qgetenv("PEL_PLAYER_PNG");
        if (!dir.isEmpty())
            salvaFigura(QString::fromLocal8Bit(dir) + "/" + nome + ".png");
    }
};

// True or false in an ordinary section: a right answer shows its letter with the right mark, a
// wrong one the wrong mark and is open for a redo, an item without a row stays as built; the
// question is noted as corrected.
TEST_F(StoredAnswersTest, TrueFalseAnswersComeBackMarked)
{
    posiciona({1, 1, "OT", 1, 111});
    grava(chave(111, "TrueFalse", 1), "T", "T", true);
    grava(chave(111, "TrueFalse", 2), "T", "F", false);
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    figura("stored-truefalse");

    QWidget* certo = p->objetos.TrueFalse[1];
    EXPECT_TRUE(m(certo, "Corrigido").toBool());
    EXPECT_EQ(m(certo, "ResultadoCorrecao").toInt(), 0);
    EXPECT_EQ(m(certo, "Default").toString(), QStringLiteral("T"));
    EXPECT_EQ(m(certo, "ModoOperacao").toInt(), 0);

    QWidget* errado = p->objetos.TrueFalse[2];
    EXPECT_TRUE(m(errado, "Corrigido").toBool());
    EXPECT_EQ(m(errado, "ResultadoCorrecao").toInt(), 2);
    EXPECT_TRUE(m(errado, "RefazResposta").toBool());

    QWidget* sem = p->objetos.TrueFalse[3];
    EXPECT_FALSE(m(sem, "Corrigido").toBool());
    EXPECT_TRUE(m(sem, "Default").toString().isEmpty());
    EXPECT_EQ(p->respostasGuardadas.intCodQuestaoCorrigida(), 1);
    EXPECT_EQ(p->estadoCorrecao.Action, QStringLiteral(" "));
}

// Multiple choice in an ordinary section, wrong answer: the key shows the right option without
// a mark, the wrong choice is struck out and red, every option is closed.
TEST_F(StoredAnswersTest, WrongChoiceShowsKeyAndStruckChoice)
{
    posiciona({1, 1, "OT", 2, 112});
    grava(chave(112, "MultiplaEscolha", 1), "I'm ten.", "I'm fine, thanks.", false, {{"I'm ten.", false}});
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    figura("stored-choice-wrong");

    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(m(p->objetos.MultiplaEscolha[i], "Tag").toString(), QStringLiteral("C")) << i;
        EXPECT_TRUE(m(p->objetos.MultiplaEscolha[i], "Corrigido").toBool()) << i;
        EXPECT_TRUE(m(p->objetos.MultiplaEscolha[i], "RefazResposta").toBool()) << i;
    }
    EXPECT_NE(m(p->objetos.MultiplaEscolha[1], "ResultadoCorrecao").toInt(), 2);
    EXPECT_EQ(m(p->objetos.MultiplaEscolha[2], "ResultadoCorrecao").toInt(), 2);
    EXPECT_EQ(m(p->objetos.MultiplaEscolha[2], "ModoOperacao").toInt(), 0);
    EXPECT_NE(m(p->objetos.MultiplaEscolha[3], "ResultadoCorrecao").toInt(), 2);
    EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, QStringLiteral("MS"));
}

// A right choice after a wrong try: the key gets the right mark, the earlier wrong try its
// wrong mark.
TEST_F(StoredAnswersTest, RightChoiceAfterWrongTry)
{
    posiciona({1, 1, "OT", 2, 112});
    grava(chave(112, "MultiplaEscolha", 1), "I'm fine, thanks.", "I'm fine, thanks.", true,
          {{"I'm from Brazil.", false}, {"I'm fine, thanks.", true}});
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    EXPECT_TRUE(m(p->objetos.MultiplaEscolha[1], "Checked").toBool());
    EXPECT_NE(m(p->objetos.MultiplaEscolha[1], "ResultadoCorrecao").toInt(), 2);
    EXPECT_EQ(m(p->objetos.MultiplaEscolha[3], "ResultadoCorrecao").toInt(), 2);
    EXPECT_NE(m(p->objetos.MultiplaEscolha[2], "ResultadoCorrecao").toInt(), 2);
}

// An open timed test shows the student's current answers without marks and open for change;
// once the test is closed the same rows come back marked.
TEST_F(StoredAnswersTest, TimedTestOpenThenClosed)
{
    posiciona({1, 4, "PT", 1, 141});
    grava(chave(141, "TrueFalse", 1), "T", "F", false);
    frmExercicios* p = abre({1, 4, "PT", 1, 141});
    QWidget* tf = p->objetos.TrueFalse[1];
    EXPECT_FALSE(m(tf, "Corrigido").toBool());
    EXPECT_EQ(m(tf, "Default").toString(), QStringLiteral("T"));
    // Restored clickable (1), then the screen's sound pass leaves the open test's answer without
    // sound: listen mode (0), which only takes the click pointer off.
    EXPECT_EQ(m(tf, "ModoOperacao").toInt(), 0);
    EXPECT_FALSE(m(tf, "AudioHabilitado").toBool());
    EXPECT_FALSE(m(tf, "RefazResposta").toBool());
    EXPECT_EQ(p->respostasGuardadas.intCodQuestaoCorrigida(), 0);

    player.reset();
    fechaSecao(1, 4, "PT");
    p = abre({1, 4, "PT", 1, 141});
    tf = p->objetos.TrueFalse[1];
    EXPECT_TRUE(m(tf, "Corrigido").toBool());
    EXPECT_EQ(m(tf, "ResultadoCorrecao").toInt(), 2);
    EXPECT_FALSE(m(tf, "RefazResposta").toBool());
}

// The open test's choice: only the stored option looks selected, its number blue, the eraser
// enabled; nothing is marked.
TEST_F(StoredAnswersTest, TimedTestChoiceSelected)
{
    posiciona({1, 4, "PT", 2, 142});
    grava(chave(142, "MultiplaEscolha", 2), "I'm fine.", " ", false, {{"I'm fine.", false}});
    frmExercicios* p = abre({1, 4, "PT", 2, 142});
    figura("stored-test-choice");
    QWidget* escolhida = p->objetos.MultiplaEscolha[2];
    EXPECT_FALSE(m(escolhida, "Corrigido").toBool());
    EXPECT_EQ(m(escolhida, "BackColor").toUInt(), 0xFF0000u);
    EXPECT_NE(m(p->objetos.MultiplaEscolha[1], "BackColor").toUInt(), 0xFF0000u);
    EXPECT_EQ(m(p->objetos.NumeroME[2], "ForeColor").toUInt(), 0xFF0000u);
    EXPECT_TRUE(static_cast<SemFiguras*>(p)->borrachaLigada);
    for (int i = 1; i <= 2; ++i)
        EXPECT_NE(m(p->objetos.MultiplaEscolha[i], "ResultadoCorrecao").toInt(), 2);
}

// Gap lines: a right gap shows "A" beside it, a wrong one "C"; both are corrected.
TEST_F(StoredAnswersTest, GapLinesWithTheirMarks)
{
    posiciona({1, 3, "FI", 1, 131});
    grava(chave(131, "Tracejado", 1), "name", "name", true, {{"name", true}}, 1);
    grava(chave(131, "Tracejado", 2), "is", "am", false, {{"am", true}});
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    figura("stored-gaps");
    EXPECT_TRUE(m(p->objetos.Tracejado[1], "Corrigido").toBool());
    EXPECT_EQ(m(p->objetos.Tracejado[1], "ResultadoCorrecao").toInt(), 0);
    EXPECT_EQ(p->objetos.Check1[1]->Caption(), QStringLiteral("A"));
    EXPECT_TRUE(m(p->objetos.Tracejado[2], "Corrigido").toBool());
    EXPECT_EQ(m(p->objetos.Tracejado[2], "ResultadoCorrecao").toInt(), 2);
    EXPECT_EQ(p->objetos.Check1[2]->Caption(), QStringLiteral("C"));
}

// A right answer whose points are below the maximum, or partly right, shows "B".
TEST_F(StoredAnswersTest, PartlyRightGapShowsB)
{
    posiciona({1, 3, "FI", 1, 131});
    grava(chave(131, "Tracejado", 1), "nme", "name", true, {{"name", true}}, 0.5f, true);
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    EXPECT_EQ(p->objetos.Check1[1]->Caption(), QStringLiteral("B"));
    EXPECT_EQ(m(p->objetos.Tracejado[1], "ResultadoCorrecao").toInt(), 1);
}

// A wrong dropped word comes back beside its gap: the move reads as under way while it runs, and
// not once the screen stands.
TEST_F(StoredAnswersTest, WrongWordMovedOnlyWhileTheRestoreRuns)
{
    posiciona({2, 5, "OT", 1, 251});
    grava(chave(251, "ConteudoResposta", 1), "teacher", "mother", false);
    auto* p = static_cast<SemFiguras*>(abre({2, 5, "OT", 1, 251}));
    ASSERT_EQ(p->quebradasAoMover.size(), 1) << "the wrong word was not moved";
    EXPECT_EQ(p->quebradasAoMover.first(),
              QStringLiteral("a restored answer's wrong word reads as being moved with no restore running"));
    EXPECT_FALSE(p->respostasGuardadas.blnCarregandoResposta());
    EXPECT_EQ(p->respostasGuardadas.invariantesQuebradas(), QStringList());
}

// A branching section: the right option's path becomes the branch target and the question is
// noted once, however often the screen is shown.
TEST_F(StoredAnswersTest, BranchTargetFromTheChosenPath)
{
    posiciona({1, 2, "IP", 1, 121});
    const QVariantList k = chave(121, "MultiplaEscolha", 1);
    grava(k, "The library", "The library", true, {{"The library", true}});
    app.bd.dbAluno->Execute("UPDATE Opcoes SET Caminho = 3");
    frmExercicios* p = abre({1, 2, "IP", 1, 121});
    EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, 3);
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1}));

    p->VisibleOn(QStringLiteral("Volta"));
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1}));
}

// Outside branching sections the target and the visited list are left alone.
TEST_F(StoredAnswersTest, NoBranchOutsideBranchingSections)
{
    posiciona({1, 1, "OT", 2, 112});
    grava(chave(112, "MultiplaEscolha", 1), "I'm ten.", "I'm fine, thanks.", false, {{"I'm ten.", false}});
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, 0);
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0}));
}

// The eraser: an answered true-or-false item not yet corrected loses its letter and its
// student rows; a corrected item and the answers of other screens stay.
TEST_F(StoredAnswersTest, EraserRemovesOnlyTheScreensOpenAnswers)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    grava(chave(111, "TrueFalse", 1), "T", "T", true);
    grava(chave(111, "TrueFalse", 2), "F", "F", QVariant());
    grava(chave(112, "MultiplaEscolha", 1), "I'm ten.", "I'm fine, thanks.", false, {{"I'm ten.", false}});
    AbreTabelasAluno(app);
    p->objetos.TrueFalse[1]->setProperty("Corrigido", true);
    setMember(p->objetos.TrueFalse[2], QStringLiteral("Default"), QStringLiteral("F"));

    p->EraseAllAnswers();
    EXPECT_TRUE(m(p->objetos.TrueFalse[2], "Default").toString().isEmpty());
    auto resp = app.bd.dbAluno->OpenDynaset("SELECT CodQuestao, CodExercicio FROM Respostas ORDER BY CodQuestao, CodExercicio");
    QList<std::pair<int, int>> ficaram;
    for (; !resp->Eof(); resp->MoveNext())
        ficaram.append({resp->intValue("CodQuestao"), resp->intValue("CodExercicio")});
    EXPECT_EQ(ficaram, (QList<std::pair<int, int>>{{1, 1}, {2, 1}}));
    // The exercise of the erased answer has no answer left; the section keeps its row.
    auto ex = app.bd.dbAluno->OpenDynaset("SELECT * FROM Exercicios WHERE CodQuestao = 1 AND CodExercicio = 2");
    EXPECT_TRUE(ex->Eof());
    EXPECT_EQ(linhas("Secoes"), 1);
    EXPECT_FALSE(p->toolbarButtonEnabled(2));
    EXPECT_FALSE(p->toolbarButtonEnabled(3));
}

// A chosen option of an open timed test loses its colour and its stored choice; the last answer
// of the section takes the section's rows with it.
TEST_F(StoredAnswersTest, EraserClearsAChosenTestOption)
{
    posiciona({1, 4, "PT", 2, 142});
    grava(chave(142, "MultiplaEscolha", 2), "I'm fine.", " ", false, {{"I'm fine.", false}});
    frmExercicios* p = abre({1, 4, "PT", 2, 142});
    ASSERT_EQ(m(p->objetos.MultiplaEscolha[2], "BackColor").toUInt(), 0xFF0000u);
    p->EraseAllAnswers();
    EXPECT_NE(m(p->objetos.MultiplaEscolha[2], "BackColor").toUInt(), 0xFF0000u);
    EXPECT_EQ(linhas("Respostas"), 0);
    EXPECT_EQ(linhas("Opcoes"), 0);
    EXPECT_EQ(linhas("Secoes"), 0);
    EXPECT_EQ(linhas("Questoes"), 0);
}

// The student rows of one erase go in one transaction: a failure half-way leaves them all.
TEST_F(StoredAnswersTest, FailedEraseLeavesTheRows)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    grava(chave(111, "TrueFalse", 2), "F", "F", QVariant());
    AbreTabelasAluno(app);
    app.bd.dbAluno->Execute("CREATE TRIGGER SecaoPresa BEFORE DELETE ON Secoes BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(p->borracha.EraseFromBDAluno(&p->objetos.TrueFalse, 2, 0), Error);
    EXPECT_EQ(linhas("Respostas"), 1);
}

} // namespace storedanswers
} // namespace pel::test
