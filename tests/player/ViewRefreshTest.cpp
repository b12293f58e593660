// The view refresh on sample screens: numbers shown, typed boxes limited, marks ordered, stored
// answers put back through their routine, the locked view of a first passage, the activity log.
#include "player/PlayerFixture.h"

#include "items/LateBound.h"

namespace pel::test {
namespace {

// A player that notes which stored-answer routine ran for which control, and that starts its
// section on another screen than the one shown (for the locked view).
class Observado : public frmExercicios {
public:
    using frmExercicios::frmExercicios;
    QStringList respostas;
    int primeiraTela = 0;

protected:
    void CarregaRespostaObjeto(ControlArrayBase* c, int i) override
    {
        respostas << QStringLiteral("Objeto %1(%2)").arg(c->name()).arg(i);
    }
    void CarregaRespostaAluno(ControlArrayBase* c, int i) override
    {
        respostas << QStringLiteral("Aluno %1(%2)").arg(c->name()).arg(i);
    }
    int CarregaTelasQuestoes() override { return primeiraTela ? primeiraTela : app_.bd.intTelaAtual; }
};

class ViewRefreshTest : public PlayerFixture {
protected:
    Observado* abreObservado(const TelaAmostra& t, int primeiraTela = 0)
    {
        posiciona(t);
        auto* o = new Observado(app, abertura);
        o->primeiraTela = primeiraTela;
        player.reset(o);
        o->Form_Load();
        return o;
    }

    void secaoDoAluno(int licao, int secao, const char* tipo)
    {
        app.bd.dbAluno->Execute(QStringLiteral("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, RefazErro)"
                                               " VALUES (?, ?, ?, 0, 0)"),
                                {licao, secao, QString::fromLatin1(tipo)});
    }

    // The logged exercise screen, or 0.
    int telaRegistrada()
    {
        auto rs = app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT CodTela FROM Exercicio_Executado"));
        return rs->Eof() ? 0 : rs->intValue("CodTela");
    }
};

// Numbers with a caption are shown over their items; a number whose mask writes nothing stays
// hidden. The activity line names the section and the question.
TEST_F(ViewRefreshTest, NumbersShownWhenTheyHaveACaption)
{
    lesson("UPDATE Exercicios SET Mascara = 'nenhuma' WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1"
           " AND CodExercicio = 2");
    frmExercicios* p = abreObservado({1, 1, "OT", 1, 111});
    EXPECT_TRUE(p->objetos.NumeroQuestao[1]->Visible());
    EXPECT_TRUE(p->objetos.NumeroTrueFalse[1]->Visible());
    EXPECT_TRUE(p->objetos.NumeroTrueFalse[2]->Caption().isEmpty());
    EXPECT_FALSE(p->objetos.NumeroTrueFalse[2]->Visible());
    EXPECT_FALSE(p->objetos.TrueFalse[1]->isHidden());
    EXPECT_EQ(getMember(p->objetos.EnunciadoQuestao[1], "RightMargin").toInt(), 9400); // the statement's width
    // The sample's ordinary sections are of a kind the title names by no word; the section's
    // last question is its second.
    EXPECT_EQ(p->fxLblAtv->Caption(), QStringLiteral(" - 1/2"));
}

// Every control row gets its stored answer back through the routine of its section's kind, and
// only when the student has the section.
TEST_F(ViewRefreshTest, StoredAnswersByKindOfSection)
{
    Observado* o = abreObservado({1, 1, "OT", 1, 111});
    EXPECT_TRUE(o->respostas.isEmpty());
    player.reset();

    secaoDoAluno(1, 1, "OT");
    o = abreObservado({1, 1, "OT", 1, 111});
    EXPECT_TRUE(o->respostas.contains(QStringLiteral("Objeto TrueFalse(3)")));
    EXPECT_TRUE(o->respostas.contains(QStringLiteral("Objeto Linha(1)")));
    EXPECT_TRUE(o->respostas.contains(QStringLiteral("Objeto EnunciadoQuestao(1)")));
    EXPECT_TRUE(o->respostas.contains(QStringLiteral("Objeto ImagemQuestao(1)")));
    player.reset();

    secaoDoAluno(1, 4, "PT");
    o = abreObservado({1, 4, "PT", 1, 141});
    ASSERT_FALSE(o->respostas.isEmpty());
    for (const QString& r : o->respostas)
        EXPECT_TRUE(r.startsWith(QStringLiteral("Aluno "))) << r.toStdString();
}

// A gap mark without its sign lies behind its gap line; the gap lines come to the front.
TEST_F(ViewRefreshTest, EmptyMarksLieBehindTheirGaps)
{
    frmExercicios* p = abreObservado({1, 3, "FI", 1, 131});
    const auto pos = [&](QWidget* w) { return p->children().indexOf(w); };
    EXPECT_LT(pos(p->objetos.Check1[1]), pos(p->objetos.Tracejado[1]));
    p->objetos.Check1[1]->setCaption(QStringLiteral("a"));
    app.bd.rsObjetos->MoveFirst();
    p->VisibleOn(QStringLiteral("Avanca"));
    EXPECT_GT(pos(p->objetos.Check1[1]), pos(p->objetos.Tracejado[1]));
}

// The first passage through a branching or gap section: the first screen is open and logged; any
// other screen is shown locked (items done, gaps closed) and not logged.
TEST_F(ViewRefreshTest, LockedViewOfAFirstPassage)
{
    abertura.blnPrimeiraPassagem = true;
    frmExercicios* p = abreObservado({1, 3, "FI", 1, 131});
    EXPECT_TRUE(p->objetos.Tracejado[1]->isEnabled());
    EXPECT_FALSE(p->objetos.Tracejado[1]->Corrigido());
    EXPECT_EQ(telaRegistrada(), 131);
    player.reset();
    app.bd.dbAluno->Execute(QStringLiteral("DELETE FROM Exercicio_Executado"));
    app.bd.dbAluno->Execute(QStringLiteral("DELETE FROM Atividade_Executada"));

    p = abreObservado({1, 3, "FI", 1, 131}, 130);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_FALSE(p->objetos.Tracejado[i]->isEnabled()) << i;
        EXPECT_TRUE(p->objetos.Tracejado[i]->Corrigido()) << i;
    }
    EXPECT_EQ(telaRegistrada(), 0);
    player.reset();

    // A branching section's true/false items and choices are marked done.
    p = abreObservado({3, 2, "IP", 2, 322}, 321);
    EXPECT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    player.reset();
    p = abreObservado({3, 2, "IP", 1, 321}, 320);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(getMember(p->objetos.MultiplaEscolha[i], "Checked").toBool()) << i;
    player.reset();

    // The mark outlives a section left without an answer: it locks no section of another kind,
    // nor one the student has started.
    p = abreObservado({1, 1, "OT", 1, 111}, 110);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(p->objetos.TrueFalse[i]->Corrigido()) << i;
    player.reset();
    secaoDoAluno(1, 3, "FI");
    p = abreObservado({1, 3, "FI", 1, 131}, 130);
    EXPECT_TRUE(p->objetos.Tracejado[1]->isEnabled());
    EXPECT_FALSE(p->objetos.Tracejado[1]->Corrigido());
}

// A typed box is limited to its text: at the load to the whole text, on a page change to the
// text without its blanks; an empty or blank box to the row's count of characters.
TEST_F(ViewRefreshTest, TypedBoxLengthLimit)
{
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, QtdCaracteres, Acerto, TipoLetra, TamanhoLetra) VALUES"
           " (111, 'ConteudoResposta', 1, 40, 900, 5000, 450, 5000, 40, 0, 'Arial', 12)");
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
           " CodResposta, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 1, 1, 1, 1, 111, 'ConteudoResposta', 1)");
    frmExercicios* p = abreObservado({1, 1, "OT", 1, 111});
    pel::ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    EXPECT_EQ(getMember(caixa, "MaxLength").toInt(), 40);

    struct Caso {
        const char* origem;
        const char* texto;
        int limite;
    };
    const Caso casos[] = {{"FormLoad", "teacher ", 8}, {"Avanca", "teacher ", 7}, {"Volta", "  ", 40}};
    for (const Caso& c : casos) {
        setMember(caixa, "MaxLength", 0);
        setMember(caixa, "Text", QString::fromLatin1(c.texto));
        app.bd.rsObjetos->MoveFirst();
        p->VisibleOn(QString::fromLatin1(c.origem));
        EXPECT_EQ(getMember(caixa, "MaxLength").toInt(), c.limite) << c.origem;
    }
}

// With another screen active (the score board rebuilding the player) the screen is refreshed
// but the activity is not logged.
TEST_F(ViewRefreshTest, NoLogWhileAnotherScreenIsActive)
{
    frmExercicios* p = abreObservado({1, 1, "OT", 1, 111});
    EXPECT_EQ(telaRegistrada(), 111);
    app.bd.dbAluno->Execute(QStringLiteral("DELETE FROM Exercicio_Executado"));
    app.bd.dbAluno->Execute(QStringLiteral("DELETE FROM Atividade_Executada"));
    p->objetos.NumeroTrueFalse[1]->hide();
    app.geral.strFormAtivo = QStringLiteral("FrmSSB");
    app.bd.rsObjetos->MoveFirst();
    p->VisibleOn(QStringLiteral("FormLoad"));
    EXPECT_TRUE(p->objetos.NumeroTrueFalse[1]->Visible()); // the screen itself is refreshed
    EXPECT_EQ(telaRegistrada(), 0);
}

} // namespace
} // namespace pel::test
