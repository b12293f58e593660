// The forward step's ends of a section, its bad input, and the section score's modes and
// number texts, on the sample course's lesson database changed row by row for each case, in the
// real exercise window offscreen.
#include "player/PlayerFixture.h"

#include "MessageContent.h"
#include "common/BoxAnswerer.h"
#include "core/ModMsg.h"
#include "player/AudioExercicio.h"
#include "player/LinhasObjetos.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QCoreApplication>
#include <QLocale>

namespace pel::test {
namespace {

class ForwardStepCasesTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        abreCatalogoMensagens();
        // The cases at the book's end take lesson 3's last section for it: the sample's lesson 4,
        // which follows, is left out.
        for (const char* tabela : {"Secoes", "Questoes", "Exercicios"})
            lesson(QStringLiteral("DELETE FROM %1 WHERE CodLicao = 4").arg(QLatin1String(tabela)));
    }
    void TearDown() override
    {
        // The score board goes now, while the run it belongs to still lives.
        app.forms.unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(QLocale::c());
        PlayerFixture::TearDown();
    }

public:
    using PlayerFixture::lesson;
    // Lesson 3's last section without its third question: its information screen 362 ends it.
    void semTerceiraQuestao()
    {
        for (const char* tabela : {"Questoes", "Exercicios"})
            lesson(QStringLiteral("DELETE FROM %1 WHERE CodLicao = 3 AND CodSecao = 6 AND CodQuestao = 3")
                       .arg(QLatin1String(tabela)));
    }
    void novaSecao(int licao, int secao)
    {
        lesson("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MenuLicao, Tabela) VALUES (?, ?, 'OT',"
               " 'More', 0, 0)",
               {licao, secao});
    }
    void questao(int licao, int secao, int q)
    {
        lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao, IndicaLivre)"
               " VALUES (?, ?, 'OT', ?, 'TF', 0)",
               {licao, secao, q});
    }
    void exercicio(int licao, int secao, int q)
    {
        lesson("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
               " IndicaLivre, IndicaExemplo) VALUES (?, ?, 'OT', ?, 1, 1, 0, 0)",
               {licao, secao, q});
    }
    frmSSB* placar() const { return app.forms.find<frmSSB>(); }

    struct Caso {
        std::function<void(ForwardStepCasesTest&)> prepara;
        TelaAmostra tela;
        QVariantList exercicioAtual; // where the exercise cursor stands; empty: on no row
        bool avancaSSB;
    };
    // One end of a section: the score board over the screen it keeps.
    void fimDeSecao(const Caso& c)
    {
        c.prepara(*this);
        frmExercicios* p = abre(c.tela);
        p->show();
        p->telas.setIntUltimaTela(p->telas.UltimaTelaSecao());
        db::Recordset& ex = *app.bd.rsExercicios;
        if (c.exercicioAtual.isEmpty())
            linhas::busca(ex, "PrimaryKey", {9, 9, "OT", 9, 9, 9});
        else
            ASSERT_TRUE(linhas::busca(ex, "PrimaryKey", c.exercicioAtual));

        p->AvancaPagina_Click();
        EXPECT_EQ(app.bd.intTelaAtual, c.tela.tela);
        ASSERT_TRUE(placar()) << "the score board takes over";
        EXPECT_TRUE(app.geral.blnSSBAtivo);
        EXPECT_EQ(p->AvancaSSB, c.avancaSSB);
        EXPECT_TRUE(p->GoToSSB);
        EXPECT_FALSE(p->blnNavegando());
        EXPECT_TRUE(p->toolbarButtonEnabled(12));
        EXPECT_TRUE(p->toolbarButtonEnabled(13));
        EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), c.tela.secao) << "the section stays current";
    }
};

// The six ends of a section: each shows the score board over the screen it keeps; only the usual
// end (S4) leaves the section to the board's next-section command alone.
TEST_F(ForwardStepCasesTest, S1TheBooksLastExercise)
{
    fimDeSecao({[](auto&) {}, {3, 6, "OT", 3, 1363}, {3, 6, "OT", 3, 1, 2}, true});
}
TEST_F(ForwardStepCasesTest, S2AQuestionOfAnotherSectionAfterTheLastExercise)
{
    fimDeSecao({[](auto& t) {
                    t.novaSecao(3, 7);
                    t.questao(3, 7, 1);
                },
                {3, 6, "OT", 3, 1363}, {3, 6, "OT", 3, 1, 2}, true});
}
TEST_F(ForwardStepCasesTest, S3AnExercisePastTheLastQuestion)
{
    fimDeSecao({[](auto& t) { t.exercicio(3, 9, 1); }, {3, 6, "OT", 3, 1363}, {3, 6, "OT", 3, 1, 2}, true});
}
TEST_F(ForwardStepCasesTest, S4TheUsualEnd)
{
    fimDeSecao({[](auto&) {}, {1, 1, "OT", 2, 112}, {1, 1, "OT", 2, 1, 1}, false});
}
// The question cursor stands on a question the screen does not show (the screen holds the next
// question's exercise): the re-check passes that question and reaches the next section.
TEST_F(ForwardStepCasesTest, S5TheReCheckReachesTheNextSection)
{
    fimDeSecao({[](auto& t) {
                    t.semTerceiraQuestao();
                    t.novaSecao(3, 7);
                    t.questao(3, 7, 1);
                    t.exercicio(3, 7, 1);
                    t.exercicio(3, 6, 2);
                    t.lesson("INSERT INTO ExerciciosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao,"
                             " CodBloco, CodExercicio, CodTela, NomeObjeto, IndiceObjeto)"
                             " VALUES (3, 6, 'OT', 2, 1, 1, 362, 'TextoExercicio', 1)");
                },
                {3, 6, "OT", 2, 362}, {3, 6, "OT", 1, 1, 1}, true});
}
TEST_F(ForwardStepCasesTest, S6AnInformationScreenEndsTheBook)
{
    fimDeSecao({[](auto& t) { t.semTerceiraQuestao(); }, {3, 6, "OT", 2, 362}, {}, true});
}

// Bad content ends the step with the screen kept or the score board, never in a loop. A
// section without questions after the lesson's last: the board's next-section stops there.
TEST_F(ForwardStepCasesTest, ASectionWithoutQuestions)
{
    novaSecao(3, 7);
    frmExercicios* p = abre({3, 6, "OT", 3, 1363});
    p->show();
    p->telas.setIntUltimaTela(p->telas.UltimaTelaSecao());
    p->AvancaPagina_Click();
    ASSERT_TRUE(placar());
    p->ProximaSecaoSSB();
    EXPECT_EQ(app.bd.intTelaAtual, 1363);
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), 6);
    EXPECT_EQ(app.bd.rsQuestoes->intValue("CodQuestao"), 3);
    for (int b : {2, 3, 4})
        EXPECT_FALSE(p->toolbarButtonEnabled(b)) << b;
    EXPECT_FALSE(p->blnNavegando());
}

// A screen without objects: it becomes the screen, empty, and the toolbar still follows.
TEST_F(ForwardStepCasesTest, AScreenWithoutObjects)
{
    lesson("DELETE FROM Objetos WHERE CodTela = 112");
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->show();
    p->telas.setIntUltimaTela(112);
    p->AvancaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, 112);
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 1) << "the template alone";
    EXPECT_EQ(p->objetos.MultiplaEscolha.count(), 1);
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_EQ(p->cursor().shape(), Qt::ArrowCursor);
    p->AvancaPagina_Click();
    EXPECT_TRUE(placar()) << "on from the empty screen: the section's end";
}

// A question whose screen rows are missing: no screen to go to; past it lies the next section,
// so the section ends rather than moving on silently.
TEST_F(ForwardStepCasesTest, AQuestionWithoutScreenRows)
{
    for (const char* tabela : {"QuestoesPreenchemObjetos", "BlocosPreenchemObjetos", "ExerciciosPreenchemObjetos",
                               "RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"})
        lesson(QStringLiteral("DELETE FROM %1 WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2")
                   .arg(QLatin1String(tabela)));
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->show();
    p->AvancaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, 111);
    EXPECT_TRUE(placar());
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), 1);
    EXPECT_FALSE(p->blnNavegando());
}

// The scoring mode by section kind and Tabela, and the points line's title with it.
TEST_F(ForwardStepCasesTest, ScoreModeTable)
{
    struct Caso {
        int licao, secao;
        const char* tipo;
        int questao;
        bool tabela, modoPontos;
    } const casos[] = {
        {1, 4, "PT", 1, true, false}, {1, 4, "PT", 1, false, true}, {1, 6, "PL", 1, true, false},
        {1, 6, "PL", 1, false, true}, {2, 6, "PM", 1, true, false}, {3, 5, "PS", 1, false, true},
        {1, 3, "FI", 1, false, false}, {1, 3, "FI", 1, true, false}, {1, 1, "OT", 1, true, true},
        {1, 2, "IP", 1, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 Tabela %2").arg(c.tipo).arg(c.tabela).toStdString());
        lesson("UPDATE Secoes SET Tabela = ? WHERE CodLicao = ? AND CodSecao = ?", {c.tabela ? -1 : 0, c.licao, c.secao});
        frmExercicios* p = constroi({c.licao, c.secao, c.tipo, c.questao, 0});
        p->ContaRespostas();
        EXPECT_EQ(p->estadoCorrecao.blnModoPontos, c.modoPontos);
        EXPECT_EQ(p->fxlblPtsSecao->Caption(), TextoMensagem(app, c.modoPontos ? 154 : 160, CatalogoLivro));
    }
    frmExercicios* p = constroi({1, 1, "OT", 1, 0});
    EXPECT_EQ(p->audio().QTDQuestoes(1, "OT", 1), 2);
    EXPECT_EQ(p->audio().QTDQuestoes(1, "IP", 2), 3);
    EXPECT_EQ(p->audio().QTDQuestoes(1, "OT", 9), 0);
}

// The points with a decimal comma drop empty decimals ("0" for nothing); with a decimal point they
// stay as formatted with two decimals. The percentage reads the same with either separator.
TEST_F(ForwardStepCasesTest, ScoreTextsByTheDecimalSeparator)
{
    struct Caso {
        float certos, total, percentual;
        const char *pontos, *texto, *percentualTexto;
    } const casos[] = {
        {7, 10, 0, "7.00 / 10.00", "7 / 10", ""},
        {7.5f, 10, 100, "7.50 / 10.00", "7,50 / 10", "100%"},
        {0, 0, 33.333f, "0.00 / 0.00", "0 / 0", "33.33%"},
        {2.25f, 3.5f, 50, "2.25 / 3.50", "2,25 / 3,50", "50%"},
    };
    for (const QLocale& local : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        QLocale::setDefault(local);
        const bool virgula = local.decimalPoint() == QStringLiteral(",");
        frmExercicios* p = constroi({1, 1, "OT", 1, 0});
        for (const Caso& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(local.name()).arg(c.certos).toStdString());
            p->pontuacao.setSngTotalRespostas(c.total);
            p->ColocaPercent(c.certos, c.percentual);
            EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QString::fromLatin1(virgula ? c.texto : c.pontos));
            QString percentual = QString::fromLatin1(c.percentualTexto);
            if (virgula)
                percentual.replace(u'.', u',');
            EXPECT_EQ(p->fxlblTotPerc->Caption(), percentual);
            EXPECT_EQ(p->fxlblPerc->isVisibleTo(p), c.percentual != 0);
        }
    }
}

// A redo of the wrong answers that leaves none wrong: message 131 and the student's redo ends.
TEST_F(ForwardStepCasesTest, RedoEndsAtTheFullScore)
{
    frmExercicios* p = constroi({1, 1, "OT", 1, 0});
    app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, RefazErro, PontosSecao)"
                                           " VALUES (1, 1, 'OT', -1, 0)"));
    linhas::busca(*app.bd.rsSecoesAluno, "PrimaryKey", {1, 1, "OT"});
    p->telas.setBlnRefazErro(true);
    p->pontuacao.setSngTotalRespostas(4);
    p->ColocaPercent(3, 0);
    auto secao = [&] { return app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Secoes")); };
    EXPECT_TRUE(secao()->boolValue("RefazErro"));
    EXPECT_FLOAT_EQ(float(secao()->doubleValue("PontosSecao")), 3.0f);
    p->ColocaPercent(4, 0);
    EXPECT_FALSE(secao()->boolValue("RefazErro"));
    EXPECT_FLOAT_EQ(float(secao()->doubleValue("PontosSecao")), 4.0f);
    const QString m131 = TextoMensagem(app, 131, CatalogoSistema);
    if (!m131.isEmpty())
        EXPECT_EQ(p->fxlblMensagem->Caption(), m131);
    EXPECT_TRUE(p->telas.blnRefazErro()) << "the player's own flag stays";

    // The same points again leave the file as it is; points changed in the file meanwhile are
    // written over.
    p->telas.setBlnRefazErro(false);
    const quint64 antes = app.bd.dbAluno->dataVersion();
    p->ColocaPercent(4, 0);
    EXPECT_EQ(app.bd.dbAluno->dataVersion(), antes);
    app.bd.dbAluno->Execute(QStringLiteral("UPDATE Secoes SET PontosSecao = 1"));
    p->ColocaPercent(4, 0);
    EXPECT_FLOAT_EQ(float(secao()->doubleValue("PontosSecao")), 4.0f);
}

// Leaving a test the student has not finished asks message 71 with the test's name: no keeps the
// student on the test with its answers, the board up again as it stood, yes deletes them and opens
// the next section.
TEST_F(ForwardStepCasesTest, LeavingAnUnfinishedTestAsks)
{
    frmExercicios* p = abre({1, 4, "PT", 2, 142});
    p->show();
    app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Licoes (CodLicao) VALUES (1)"));
    app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado) VALUES (1, 4, 'PT', 0)"));
    app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco,"
                                           " CodExercicio, CodResposta) VALUES (1, 4, 'PT', 1, 1, 1, 1)"));
    const auto respostas = [&] {
        return app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Respostas WHERE CodSecao = 4"))->RecordCount();
    };
    BoxAnswerer caixas(app);

    caixas.actions << BoxAnswerer::press(2);
    p->ProximaSecaoSSB();
    ASSERT_GE(caixas.texts.size(), 1);
    const QString m71 = TextoMensagem(app, 71, CatalogoLivro);
    if (m71.contains(u'@'))
        EXPECT_TRUE(caixas.texts[0].contains(TextoMensagem(app, 72, CatalogoLivro))) << caixas.texts[0].toStdString();
    EXPECT_EQ(app.bd.intTelaAtual, 142);
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), 4);
    EXPECT_EQ(respostas(), 1);
    EXPECT_TRUE(app.forms.find<frmSSB>()) << "the board is up again";
    EXPECT_TRUE(p->toolbarButtonEnabled(4));
    EXPECT_FALSE(p->blnNavegando());

    const qsizetype antes = caixas.texts.size();
    caixas.actions << BoxAnswerer::press(1);
    p->ProximaSecaoSSB();
    EXPECT_EQ(caixas.texts.size(), antes + 1);
    EXPECT_EQ(respostas(), 0);
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), 5);
    EXPECT_EQ(app.bd.intTelaAtual, 151);
    EXPECT_FALSE(p->blnNavegando());
}

} // namespace
} // namespace pel::test
