// The page steps' decisions across the sample course's sections: from each screen, where the
// forward and the back step go (screen, question, a section's end and which), and the window's
// step from the same screen landing there, as the player always went.
#include "player/PlayerFixture.h"

#include "player/LinhasObjetos.h"
#include "player/PassosSecao.h"
#include "scoreboard/ModCaminhos.h"
#include "scoreboard/frmSSB.h"

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <stdexcept>

namespace pel::test {
namespace {

class PassosSecaoTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        abreCatalogoMensagens();
    }
    void TearDown() override
    {
        // The score board goes now, while the run it belongs to still lives.
        app.forms.unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PlayerFixture::TearDown();
    }
    frmExercicios* mostra(const TelaAmostra& t)
    {
        frmExercicios* p = abre(t);
        p->show();
        return p;
    }
    int questaoCursor() const { return app.bd.rsQuestoes->intValue("CodQuestao"); }
};

struct CasoAvanco {
    TelaAmostra tela;
    PassoAvanco::Tipo tipo;
    int destino; // Tela: the screen reached
    int questao; // the question cursor's afterwards
    bool mudouQuestao;
    SituacaoFim situacao; // FimSecao: which end
};
void PrintTo(const CasoAvanco& c, std::ostream* os) { *os << "forward from " << c.tela.tela; }

constexpr auto kTela = PassoAvanco::Tela;
constexpr auto kFim = PassoAvanco::FimSecao;
constexpr auto S1 = SituacaoFim::S1;
constexpr auto S4 = SituacaoFim::S4;

const CasoAvanco kCasosAvanco[] = {
    // An ordinary section: its first screen, its last (the usual end).
    {{1, 1, "OT", 1, 111}, kTela, 112, 2, true, S4},
    {{1, 1, "OT", 2, 112}, kFim, 0, 2, false, S4},
    // A gap section of one screen.
    {{1, 3, "FI", 1, 131}, kFim, 0, 1, false, S4},
    {{4, 3, "FI", 1, 431}, kTela, 432, 2, true, S4},
    {{4, 3, "FI", 2, 432}, kFim, 0, 2, false, S4},
    // Timed tests and practice tests.
    {{1, 4, "PT", 1, 141}, kTela, 142, 2, true, S4},
    {{3, 4, "PT", 2, 342}, kTela, 343, 3, true, S4},
    {{3, 4, "PT", 4, 344}, kTela, 345, 5, true, S4},
    {{1, 6, "PL", 1, 161}, kTela, 162, 2, true, S4},
    {{2, 6, "PM", 1, 261}, kTela, 262, 2, true, S4},
    {{2, 6, "PM", 2, 262}, kFim, 0, 2, false, S4},
    {{3, 5, "PS", 1, 351}, kTela, 352, 2, true, S4},
    {{3, 5, "PS", 2, 352}, kFim, 0, 2, false, S4},
    // Ordering, matching, dragging, two boxes.
    {{1, 5, "OT", 1, 151}, kTela, 152, 2, true, S4},
    {{1, 5, "OT", 2, 152}, kFim, 0, 2, false, S4},
    {{2, 5, "OT", 1, 251}, kTela, 252, 2, true, S4},
    {{2, 5, "OT", 2, 252}, kFim, 0, 2, false, S4},
    {{4, 4, "OT", 1, 441}, kTela, 442, 2, true, S4},
    // A question on two screens, a question-only screen between two questions.
    {{3, 6, "OT", 1, 361}, kTela, 1361, 1, false, S4},
    {{3, 6, "OT", 1, 1361}, kTela, 362, 2, true, S4},
    {{3, 6, "OT", 2, 362}, kTela, 363, 3, true, S4},
    {{3, 6, "OT", 3, 363}, kTela, 1363, 3, false, S4},
    {{3, 6, "OT", 3, 1363}, kFim, 0, 3, false, S4},
    {{4, 2, "OT", 1, 421}, kTela, 1421, 1, false, S4},
    {{4, 2, "OT", 1, 1421}, kTela, 422, 2, true, S4},
    {{4, 2, "OT", 2, 422}, kFim, 0, 2, false, S4},
    // The book's last exercise: both cursors run off their tables.
    {{4, 5, "OT", 1, 451}, kFim, 0, 1, false, S1},
};

class PassoAvancoTest : public PassosSecaoTest, public ::testing::WithParamInterface<CasoAvanco> {};

TEST_P(PassoAvancoTest, DecisionAndStep)
{
    const CasoAvanco& c = GetParam();
    frmExercicios* p = mostra(c.tela);
    const PassoAvanco passo = p->passos.passoAvanco();
    EXPECT_EQ(passo.tipo, c.tipo);
    EXPECT_EQ(passo.questao, c.questao);
    EXPECT_EQ(passo.mudouQuestao, c.mudouQuestao);
    if (c.tipo == kTela)
        EXPECT_EQ(passo.tela, c.destino);
    else
        EXPECT_EQ(passo.situacao, c.situacao);

    // The window's step from the same screen carries it out.
    p = mostra(c.tela);
    p->AvancaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, c.tipo == kTela ? c.destino : c.tela.tela);
    EXPECT_EQ(questaoCursor(), c.questao);
    EXPECT_EQ(p->telas.intQuestaoAtual(), c.questao);
    EXPECT_EQ(app.forms.find<frmSSB>() != nullptr, c.tipo == kFim) << "the score board comes at a section's end";
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), c.tela.secao);
    EXPECT_FALSE(p->blnNavegando());
}

INSTANTIATE_TEST_SUITE_P(Curso, PassoAvancoTest, ::testing::ValuesIn(kCasosAvanco));

struct CasoVolta {
    TelaAmostra tela;
    PassoVolta::Tipo tipo;
    int destino, questao;
    bool mudouQuestao;
    int decisao = -1; // the decision's screen when not destino: 0 leaves it to the rebuild
};
void PrintTo(const CasoVolta& c, std::ostream* os) { *os << "back from " << c.tela.tela; }

const CasoVolta kCasosVolta[] = {
    // A section's first screen keeps the screen.
    {{1, 1, "OT", 1, 111}, PassoVolta::PrimeiraTela, 0, 1, false},
    {{1, 3, "FI", 1, 131}, PassoVolta::PrimeiraTela, 0, 1, false},
    {{3, 6, "OT", 1, 361}, PassoVolta::PrimeiraTela, 0, 1, false},
    {{4, 5, "OT", 1, 451}, PassoVolta::PrimeiraTela, 0, 1, false},
    // The previous question's last screen.
    {{1, 1, "OT", 2, 112}, PassoVolta::Tela, 111, 1, true},
    {{1, 4, "PT", 2, 142}, PassoVolta::Tela, 141, 1, true},
    {{1, 5, "OT", 2, 152}, PassoVolta::Tela, 151, 1, true},
    {{3, 4, "PT", 5, 345}, PassoVolta::Tela, 344, 4, true},
    {{4, 3, "FI", 2, 432}, PassoVolta::Tela, 431, 1, true},
    {{4, 2, "OT", 2, 422}, PassoVolta::Tela, 1421, 1, true},
    // Within a question on two screens; to and from a question-only screen.
    {{3, 6, "OT", 1, 1361}, PassoVolta::Tela, 361, 1, false},
    {{3, 6, "OT", 2, 362}, PassoVolta::Tela, 1361, 1, true},
    // A question without exercises: the rebuild shows its statement's screen.
    {{3, 6, "OT", 3, 363}, PassoVolta::Tela, 362, 2, true, 0},
    {{3, 6, "OT", 3, 1363}, PassoVolta::Tela, 363, 3, false},
    {{4, 2, "OT", 1, 1421}, PassoVolta::Tela, 421, 1, false},
};

class PassoVoltaTest : public PassosSecaoTest, public ::testing::WithParamInterface<CasoVolta> {};

TEST_P(PassoVoltaTest, DecisionAndStep)
{
    const CasoVolta& c = GetParam();
    frmExercicios* p = mostra(c.tela);
    const PassoVolta passo = p->passos.passoVolta();
    EXPECT_EQ(passo.tipo, c.tipo);
    EXPECT_EQ(passo.tela, c.decisao >= 0 ? c.decisao : c.destino);
    EXPECT_EQ(passo.questao, c.questao);
    EXPECT_EQ(passo.mudouQuestao, c.mudouQuestao);

    p = mostra(c.tela);
    p->VoltaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, c.tipo == PassoVolta::Tela ? c.destino : c.tela.tela);
    EXPECT_EQ(questaoCursor(), c.questao);
    EXPECT_EQ(p->telas.intQuestaoAtual(), c.questao);
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), c.tela.secao);
    if (c.tipo == PassoVolta::PrimeiraTela)
        for (int b : {1, 2, 3})
            EXPECT_FALSE(p->toolbarButtonEnabled(b)) << b;
    EXPECT_FALSE(p->blnNavegando());
}

INSTANTIATE_TEST_SUITE_P(Curso, PassoVoltaTest, ::testing::ValuesIn(kCasosVolta));

// The branching road across the sample course's branching sections, on a new student's file
// or with question 1 of lesson 3's road answered wrong ("A book"): from each screen, where the
// forward and the back step go (the question branched to, its screen, or the path's end) and
// the window's step from the same screen landing there.
struct CasoIP {
    TelaAmostra tela;
    bool avanca;
    bool livroErrado;  // lesson 3's question 1 answered "A book" (wrong, to the remedial question)
    PassoIP::Tipo tipo;
    int desvio;        // the question branched to after the step (QuestaoDesvio)
    int destino;       // Tela: the screen reached
    int questao;       // the question cursor's afterwards
    QList<qint16> caminho; // the questions passed afterwards
    bool visualizacao; // the screen reached is only to be looked at, after the step
    // The decision's word on it (the window's step also weighs the student's section row):
    // -1 none, else whether the question branched to is only to be looked at.
    int vista = -1;
};
void PrintTo(const CasoIP& c, std::ostream* os) { *os << (c.avanca ? "forward from " : "back from ") << c.tela.tela; }

constexpr auto kTelaIP = PassoIP::Tela;
constexpr auto kFimIP = PassoIP::FimCaminho;
constexpr auto kNenhumIP = PassoIP::Nenhum;

const CasoIP kCasosIP[] = {
    // Lesson 1 and 2's roads: a choice of two right places, each a question of its own, and the
    // path's end after it.
    {{1, 2, "IP", 1, 121}, true, false, kTelaIP, 2, 122, 2, {0, 1, 2}, true, 1},
    {{1, 2, "IP", 2, 122}, true, false, kFimIP, 0, 0, 2, {0, 2}, false},
    {{1, 2, "IP", 3, 123}, true, false, kFimIP, 0, 0, 3, {0, 3}, false},
    {{2, 2, "IP", 1, 221}, true, false, kTelaIP, 2, 222, 2, {0, 1, 2}, true, 1},
    {{1, 2, "IP", 2, 122}, false, false, kTelaIP, 1, 121, 1, {0}, true, 1},
    {{1, 2, "IP", 3, 123}, false, false, kTelaIP, 1, 121, 1, {0}, true, 1},
    {{1, 2, "IP", 1, 121}, false, false, kNenhumIP, 0, 0, 1, {0}, false},
    // Lesson 3's road: unanswered, the right option's path past the remedial question; a wrong
    // answer, to the remedial question; the remedial one on to the typed question; the last question's
    // path turning back ends it. Back from the typed question goes to the question whose right
    // option leads there.
    {{3, 2, "IP", 1, 321}, true, false, kTelaIP, 3, 323, 3, {0, 1, 3}, true, 1},
    {{3, 2, "IP", 1, 321}, true, true, kTelaIP, 2, 322, 2, {0, 1, 2}, true, 0},
    {{3, 2, "IP", 2, 322}, true, false, kTelaIP, 3, 323, 3, {0, 2, 3}, true, 1},
    {{3, 2, "IP", 3, 323}, true, false, kTelaIP, 4, 324, 4, {0, 3, 4}, true, 1},
    {{3, 2, "IP", 4, 324}, true, false, kFimIP, 0, 0, 4, {0, 4}, true, 1},
    {{3, 2, "IP", 3, 323}, false, false, kTelaIP, 1, 321, 1, {0}, true, 1},
    {{3, 2, "IP", 3, 323}, false, true, kTelaIP, 1, 321, 1, {0}, false, 0},
    {{3, 2, "IP", 4, 324}, false, false, kTelaIP, 3, 323, 3, {0}, true, 1},
    {{3, 2, "IP", 1, 321}, false, false, kNenhumIP, 0, 0, 1, {0}, false},
};

class PassoIPTest : public PassosSecaoTest, public ::testing::WithParamInterface<CasoIP> {
protected:
    void respondeLivro()
    {
        app.bd.dbAluno->Execute(
            "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
            " ConteudoResposta1, CertoErrado, AcertoParcial) VALUES (3, 2, 'IP', 1, 1, 1, 1, 'A book', 0, 0)");
        app.bd.dbAluno->Execute(
            "INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
            " CodOpcao, ConteudoOpcao, StatusOpcao, Caminho) VALUES (3, 2, 'IP', 1, 1, 1, 1, 2, 'A book', 0, '2')");
    }
};

TEST_P(PassoIPTest, DecisionAndStep)
{
    const CasoIP& c = GetParam();
    if (c.livroErrado)
        respondeLivro();
    frmExercicios* p = mostra(c.tela);
    const PassoIP passo = c.avanca ? p->passos.passoAvancoIP(0) : p->passos.passoVoltaIP();
    EXPECT_EQ(passo.tipo, c.tipo);
    EXPECT_EQ(passo.questao, c.desvio);
    EXPECT_EQ(passo.tela, c.tipo == kTelaIP ? c.destino : 0);
    EXPECT_EQ(passo.mudouQuestao, c.tipo == kTelaIP);
    EXPECT_EQ(passo.passada, c.avanca ? c.tela.questao : 0);
    EXPECT_EQ(passo.visualizacao ? int(*passo.visualizacao) : -1, c.vista);
    EXPECT_EQ(questaoCursor(), c.questao);
    EXPECT_EQ(p->telas.intQuestaoAtual(), c.questao);

    // The window's step from the same screen carries it out.
    p = mostra(c.tela);
    p->telas.setIntUltimaTela(p->telas.UltimaTelaSecao());
    if (c.avanca)
        p->AvancaPagina_Click();
    else
        p->VoltaPagina_Click();
    EXPECT_EQ(app.bd.intTelaAtual, c.tipo == kTelaIP ? c.destino : c.tela.tela);
    EXPECT_EQ(questaoCursor(), c.questao);
    EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, c.desvio);
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, c.caminho);
    EXPECT_EQ(p->telas.blnModoVisualizacao(), c.visualizacao);
    EXPECT_EQ(app.forms.find<frmSSB>() != nullptr, c.tipo == kFimIP) << "the score board comes at the path's end";
    EXPECT_EQ(app.bd.rsSecoes->intValue("CodSecao"), c.tela.secao);
    EXPECT_FALSE(p->blnNavegando());
}

INSTANTIATE_TEST_SUITE_P(Curso, PassoIPTest, ::testing::ValuesIn(kCasosIP));

// The road's bookkeeping after the student's steps: sound along lesson 3's road and after the
// board's walk that rebuilds the path; each flag or path a path left behind is reported.
TEST_F(PassosSecaoTest, RoadBookkeepingLeftBehindIsReported)
{
    frmExercicios* p = mostra({3, 2, "IP", 1, 321});
    PassosSecao& passos = p->passos;
    p->AvancaPagina_Click();
    ASSERT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1, 3}));
    EXPECT_EQ(passos.invariantesQuebradas(), QStringList());
    // The walk asked to rebuild the path clears the request.
    passos.blnRecalculaCaminho() = true;
    ModCaminhos(app).PercorreCaminhos(p->vetQuestoesIP(), p->blnRecalculaCaminho());
    EXPECT_EQ(passos.invariantesQuebradas(), QStringList());

    const struct {
        std::function<void()> deixa;
        const char* quebra;
    } casos[] = {
        {[&] { passos.blnRecalculaCaminho() = true; },
         "a rebuild of the student's path is asked with no walk to do it"},
        {[&] { passos.setPassoIP(true); },
         "a forward step on the branching road reads as under way with none running"},
        {[&] { p->estadoCorrecao.vetQuestoesIP = {}; }, "the student's path has lost its placeholder entry 0"},
        {[&] { p->estadoCorrecao.vetQuestoesIP = {3, 4}; }, "the student's path has lost its placeholder entry 0"},
        {[&] { passos.retomaNavegacao(); }, "a page step reads as under way with none running"},
        {[&] { passos.setMudouSecao(true); }, "a section entered reads as new with no step building it"},
    };
    for (const auto& c : casos) {
        const QList<qint16> caminho = p->estadoCorrecao.vetQuestoesIP;
        c.deixa();
        EXPECT_EQ(passos.invariantesQuebradas(), QStringList{QString::fromLatin1(c.quebra)});
        passos.blnRecalculaCaminho() = false;
        passos.setPassoIP(false);
        passos.fimNavegacao();
        passos.setMudouSecao(false);
        p->estadoCorrecao.vetQuestoesIP = caminho;
    }
}

// A page step's scope: under way while it lives, over on any way out, and the section it entered
// no longer new; a scope whose window went meanwhile leaves nothing to touch.
TEST_F(PassosSecaoTest, APageStepEndsWithItsScope)
{
    frmExercicios* p = mostra({1, 1, "OT", 1, 111});
    PassosSecao& passos = p->passos;
    const auto passoQueFalha = [&] {
        PassoPagina passo(passos);
        EXPECT_TRUE(p->blnNavegando());
        passos.setMudouSecao(true);
        throw std::runtime_error("the build failed");
    };
    EXPECT_THROW(passoQueFalha(), std::runtime_error);
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_FALSE(passos.MudouSecao());
    EXPECT_EQ(passos.invariantesQuebradas(), QStringList());

    auto passo = std::make_unique<PassoPagina>(passos);
    player.reset();
    passo.reset(); // the window is gone: the scope ends without it
}

} // namespace
} // namespace pel::test
