// The stacking order of a sample screen: what lies in front after a build and a refresh, the
// shadows a page change keeps, frames behind what they touch, and what a scroll box holds.
#include "player/PlayerFixture.h"

namespace pel::test {
namespace ordemtela {

const TelaAmostra kVF = {1, 1, "OT", 1, 111};  // three true-or-false items in a frame, a shadowed picture
const TelaAmostra kLacunas = {1, 3, "FI", 1, 131}; // two gap lines with their marks

class OrdemTelaTest : public PlayerFixture {
protected:
    // The place of a control in its window's stack: larger is nearer the front.
    static int pilha(const QWidget* w) { return w->parentWidget()->children().indexOf(w); }

    // The shadow slots in use, as "name(index)".
    QStringList sombras() const
    {
        QStringList usadas;
        for (int k = 1; k <= kMaxSombras; ++k)
            if (const EntradaSombra& e = player->objetos.vetSombras[k]; !e.NomeObjeto.isEmpty())
                usadas << QStringLiteral("%1:%2(%3)").arg(k).arg(e.NomeObjeto, e.IndiceObjeto);
        return usadas;
    }
};

// Of two items, the one with the smaller OrdemTela ends in front, whichever way round.
TEST_F(OrdemTelaTest, SmallerScreenOrderEndsInFront)
{
    for (const auto& [primeiro, segundo] : {std::pair{1, 2}, std::pair{2, 1}}) {
        lesson(QStringLiteral("UPDATE Objetos SET OrdemTela = ? WHERE CodTela = 111 AND NomeObjeto = 'TrueFalse'"
                              " AND IndiceObjeto = 1"),
               {primeiro});
        lesson(QStringLiteral("UPDATE Objetos SET OrdemTela = ? WHERE CodTela = 111 AND NomeObjeto = 'TrueFalse'"
                              " AND IndiceObjeto = 2"),
               {segundo});
        frmExercicios* p = abre(kVF);
        if (primeiro < segundo)
            EXPECT_GT(pilha(p->objetos.TrueFalse[1]), pilha(p->objetos.TrueFalse[2]));
        else
            EXPECT_LT(pilha(p->objetos.TrueFalse[1]), pilha(p->objetos.TrueFalse[2]));
        // Each item's number lies over it.
        EXPECT_GT(pilha(p->objetos.NumeroTrueFalse[1]), pilha(p->objetos.TrueFalse[1]));
        player.reset();
        app.bd.rsObjetos.reset();
    }
}

// Straight after a build, before any refresh: each control lies over what its own row made
// (its number, its shadow) and under everything a later row made, its number included.
TEST_F(OrdemTelaTest, BuildStacksEachControlOverItsRowAndUnderTheNext)
{
    for (int i = 1; i <= 3; ++i)
        lesson(QStringLiteral("UPDATE Objetos SET OrdemTela = ?, Sombra = ? WHERE CodTela = 111"
                              " AND NomeObjeto = 'TrueFalse' AND IndiceObjeto = ?"),
               {4 - i, i == 2 ? 1 : 0, i}); // built in index order, the second shadowed
    frmExercicios* p = abre(kVF);
    // The screen taken down as a page change does, and its own rows built again; the
    // question's objects stay.
    desmonta(111);
    p->AbreObjetos(QStringLiteral("SELECT * FROM Objetos WHERE CodTela = 111 AND NomeObjeto NOT IN"
                                  " ('EnunciadoQuestao', 'TxtIlustrQuestao', 'ImagemQuestao') ORDER BY OrdemTela DESC"),
                   {});
    p->CarregarObjetos();

    FxShape* sombra = nullptr;
    for (int k = 1; k <= kMaxSombras; ++k)
        if (p->objetos.vetSombras[k].NomeObjeto == u"TrueFalse" && p->objetos.vetSombras[k].IndiceObjeto == u"2")
            sombra = p->objetos.Sombra[k];
    ASSERT_NE(sombra, nullptr);
    EXPECT_LT(pilha(sombra), pilha(p->objetos.TrueFalse[2]));
    EXPECT_GT(pilha(sombra), pilha(p->objetos.TrueFalse[1]));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_LT(pilha(p->objetos.NumeroTrueFalse[i]), pilha(p->objetos.TrueFalse[i])) << i;
        if (i > 1) {
            EXPECT_GT(pilha(p->objetos.NumeroTrueFalse[i]), pilha(p->objetos.TrueFalse[i - 1])) << i;
            EXPECT_GT(pilha(p->objetos.TrueFalse[i]), pilha(p->objetos.TrueFalse[i - 1])) << i;
        }
    }
}

// The load makes the question's shadows and the screen's; a page change keeps the question's
// only, shown, 120 twips off their object, packed from the first slot.
TEST_F(OrdemTelaTest, PageChangeKeepsOnlyTheQuestionsShadows)
{
    lesson(QStringLiteral("UPDATE Objetos SET Sombra = 1 WHERE CodTela = 111 AND NomeObjeto = 'TrueFalse'"
                          " AND IndiceObjeto = 2"));
    frmExercicios* p = abre(kVF);
    EXPECT_EQ(sombras(), (QStringList{"1:ImagemQuestao(1)", "2:TrueFalse(2)"}));
    EXPECT_EQ(p->objetos.contadores().intQtdSombra, 2);
    EXPECT_LT(pilha(p->objetos.Sombra[2]), pilha(p->objetos.TrueFalse[2]));

    p->OrdenarSombras(111, QStringLiteral("AvancaPagina"));
    EXPECT_EQ(sombras(), QStringList{"1:ImagemQuestao(1)"});
    EXPECT_EQ(p->objetos.contadores().intQtdSombra, 1);
    ASSERT_TRUE(p->objetos.Sombra.exists(1));
    EXPECT_FALSE(p->objetos.Sombra.exists(2));
    FxImage* imagem = p->objetos.ImagemQuestao[1];
    EXPECT_FALSE(p->objetos.Sombra[1]->isHidden());
    EXPECT_EQ(p->objetos.Sombra[1]->Left(), imagem->Left() + 120);
    EXPECT_EQ(p->objetos.Sombra[1]->Top(), imagem->Top() + 120);
    EXPECT_EQ(p->objetos.Sombra[1]->Width(), imagem->Width());
}

// An opaque frame that merely touches the question's text goes behind it and asks for a
// refresh; a transparent frame is never moved.
TEST_F(OrdemTelaTest, OnlyOpaqueFramesGoBehindWhatTheyTouch)
{
    // The frame's top meets the text's bottom edge (1300 + 600).
    lesson(QStringLiteral("UPDATE Objetos SET PosicaoSuperior = 1900 WHERE CodTela = 111 AND NomeObjeto = 'Linha'"));
    frmExercicios* p = abre(kVF);
    QWidget* texto = p->objetos.TxtIlustrQuestao[1];
    pel::Linha* moldura = p->objetos.Linha[1];
    ASSERT_TRUE(moldura->TRANSPARENT());
    moldura->raise();
    p->OrdenaLinhasObjeto(QStringLiteral("TxtIlustrQuestao"), 1);
    EXPECT_GT(pilha(moldura), pilha(texto));
    EXPECT_FALSE(p->m.blnRefreshPendente);

    moldura->setTRANSPARENT(false);
    p->OrdenaLinhasObjeto(QStringLiteral("TxtIlustrQuestao"), 1);
    EXPECT_LT(pilha(moldura), pilha(texto));
    EXPECT_TRUE(p->m.blnRefreshPendente);
}

// After a refresh a mark with its sign lies over its gap line and one without behind it; a
// virtual object's statement number stays hidden; the refresh also holds with the message box
// open.
TEST_F(OrdemTelaTest, RefreshPutsMarksAndNumbersRight)
{
    frmExercicios* p = abre(kLacunas);
    p->objetos.Check1[1]->setCaption(QStringLiteral("A"));
    p->objetos.Check1[1]->lower();
    p->objetos.Check1[2]->raise();
    p->objetos.NumeroQuestao[1]->setTag(QStringLiteral("OV"));
    for (const bool caixaAberta : {false, true}) {
        app.mensagem.blnMensagemAberta = caixaAberta;
        p->RefreshObjetos();
        EXPECT_GT(pilha(p->objetos.Check1[1]), pilha(p->objetos.Tracejado[1])) << caixaAberta;
        EXPECT_LT(pilha(p->objetos.Check1[2]), pilha(p->objetos.Tracejado[2])) << caixaAberta;
        EXPECT_TRUE(p->objetos.NumeroQuestao[1]->isHidden()) << caixaAberta;
        EXPECT_FALSE(p->fxLblAtv->isHidden()) << caixaAberta;
    }
    app.mensagem.blnMensagemAberta = false;
}

// A refresh stops, without error, once another window became the active screen.
TEST_F(OrdemTelaTest, RefreshStopsWhenThePlayerIsNoLongerActive)
{
    frmExercicios* p = abre(kLacunas);
    p->objetos.Check1[2]->raise();
    app.geral.strFormAtivo = QStringLiteral("FrmMenu");
    p->RefreshObjetos();
    EXPECT_GT(pilha(p->objetos.Check1[2]), pilha(p->objetos.Tracejado[2]));
}

// How many objects of a name a scroll box holds: the box's name without regard to case, every
// element with index 0, one element otherwise, nothing for another box or name.
TEST_F(OrdemTelaTest, ObjectsAScrollBoxHolds)
{
    // The last row names a scroll box the screen does not have: it counts for none.
    for (const auto& [pai, filho] :
         {std::pair{"Scrollbox1", 1}, std::pair{"ScrollBox1", 3}, std::pair{"ScrollBox7", 2}})
        lesson(QStringLiteral("INSERT INTO ObjContemObj (CodTelaPai, NomeObjetoPai, IndiceObjetoPai, CodTelaFilho,"
                              " NomeObjetoFilho, IndiceObjetoFilho) VALUES (111, ?, 1, 111, 'TrueFalse', ?)"),
               {QString::fromLatin1(pai), filho});
    frmExercicios* p = constroi(kVF);
    struct Caso {
        const char* nome;
        int caixa, indice, esperado;
    };
    for (const Caso& c : {Caso{"TrueFalse", 1, 0, 2}, Caso{"TrueFalse", 1, 3, 1}, Caso{"TrueFalse", 1, 2, 0},
                          Caso{"truefalse", 1, 1, 1}, Caso{"TextoExercicio", 1, 0, 0}, Caso{"TrueFalse", 2, 0, 0}})
        EXPECT_EQ(p->QtdObjetosScroll(QString::fromLatin1(c.nome), 111, c.caixa, c.indice), c.esperado)
            << c.nome << " box " << c.caixa << " index " << c.indice;
}

} // namespace ordemtela
} // namespace pel::test
