// The score board's buttons while a row the student chose is being taken: the row's grade movie
// loads and the hidden player is rebuilt on its section, and both yield to the student's clicks.
#include "session/LivroDaSessao.h"

#include "core/ModMsg.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

namespace pel::test {
namespace refazdoplacar {

constexpr int kPlacar = 12;

class RefazDoPlacarTest : public StudentSession {
protected:
    QList<QVariantMap> respostas(int licao, int secao) const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ?", {licao, secao});
    }
    // Lesson 1: section 1 answered True throughout, then section 5 reached by the board's row, and
    // the board asked for there: section 5's board is up, and its row 1 (section 1) has answers.
    frmSSB* placarDaSecao5()
    {
        frmExercicios* p = abreSecao(1, "Exercises", 1);
        if (!p)
            return nullptr;
        for (TrueFalse* item : elementos(p->objetos.TrueFalse))
            digita(item, "T");
        botaoBarra(kPlacar);
        if (!placarAberto())
            return nullptr;
        placar()->LinhaClick(3);
        placar()->tmrResume_Timer();
        placar()->ButtonSSB_Click(2);
        botaoBarra(kPlacar);
        if (!placarAberto())
            return nullptr;
        return app->bd.intTelaAtual == 151 ? placar() : nullptr;
    }
};

// Redo pressed and accepted while the chosen row is being taken: the board runs no command inside
// the row's load (it would redo the section left and leave the student with no window at all);
// it stands on the row, whose Redo then works as ever.
TEST_F(RefazDoPlacarTest, RedoPressedWhileAChosenRowIsTakenWaitsForTheRow)
{
    frmSSB* b = placarDaSecao5();
    ASSERT_TRUE(b);
    ASSERT_FALSE(respostas(1, 1).isEmpty());
    const QString m201 = TextoMensagem(*app, 201, CatalogoSistema).left(20);
    const auto redoPerguntado = [&] {
        return std::count_if(caixasMostradas().cbegin(), caixasMostradas().cend(),
                             [&](const QString& t) { return t.contains(m201); });
    };

    // The row's movie loads while other events run: the press comes in that yield, the row taken
    // and the player not yet rebuilt on its section.
    bool clicou = false;
    const auto abre = b->AbreSecaoSelecionada;
    b->AbreSecaoSelecionada = [&, abre](frmSSB& janela) {
        clicou = true;
        respondeCaixa(1);
        clica(b->ImageButton[3]);
        abre(janela);
    };
    b->LinhaClick(1);
    b->tmrResume_Timer();
    ASSERT_TRUE(clicou);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(placarAberto()) << "the board went";
    EXPECT_TRUE(placar()->isVisible());
    EXPECT_EQ(redoPerguntado(), 0);
    EXPECT_EQ(moduloSSB(*app).intLinhaSelecionada, 1);
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 1);
    EXPECT_FALSE(respostas(1, 1).isEmpty());

    // Once the row is taken, Redo is the row's section's.
    placar()->AbreSecaoSelecionada = abre;
    respondeCaixa(1);
    clica(placar()->ImageButton[3]);
    EXPECT_EQ(redoPerguntado(), 1);
    EXPECT_FALSE(placar());
    ASSERT_TRUE(player());
    EXPECT_TRUE(player()->isVisible());
    EXPECT_EQ(app->bd.intTelaAtual, 111);
    EXPECT_TRUE(respostas(1, 1).isEmpty());
}

} // namespace refazdoplacar
} // namespace pel::test
