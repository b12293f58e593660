// The look of the answer boxes: the gap that takes the typing next, the tab order, a typed gap
// inverted and restored, on real gaps loaded into the player.
#include "player/PlayerFixture.h"

namespace pel::test {
namespace selecaolacunas {

constexpr quint32 kVerdeClaro = 0x00C0FFC0u;
constexpr quint32 kBranco = 0x00FFFFFFu;
constexpr quint32 kVerde = 0x00008000u;
constexpr quint32 kAmarelo = 0x0000FFFFu;

const TelaAmostra kVF = {1, 1, "OT", 1, 111};

class SelecaoLacunasTest : public PlayerFixture {
protected:
    // The player on screen 111 with n gaps of its own, each with that tab order (rows of the
    // screen, so that the routines that read them find them), numbered from primeiro up.
    frmExercicios* comLacunas(const QList<int>& ordens, int primeiro = 1)
    {
        for (int i = 0; i < ordens.size(); ++i)
            lesson(QStringLiteral("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTabulacao, OrdemTela)"
                                  " VALUES (111, 'ConteudoResposta', ?, ?, 50)"),
                   {primeiro + i, ordens[i]});
        frmExercicios* p = constroi(kVF);
        for (int i = primeiro; i < primeiro + ordens.size(); ++i) {
            pel::ConteudoResposta* g = p->objetos.ConteudoResposta.Load(i);
            g->setText(QString());
            g->setSelColor(quint32(0x00FF0000)); // typed in blue, as an open gap is
            g->setBackColor(kAmarelo);
            g->setEnabled(true);
            g->show();
        }
        p->objetos.contadores().intQtdConteudoResposta = primeiro - 1 + int(ordens.size());
        return p;
    }
};

// A gap that is not free: the named empty gap takes the highlight and the front; a gap with text
// goes white; a corrected one is left alone.
TEST_F(SelecaoLacunasTest, NamedEmptyGapTakesTheHighlight)
{
    frmExercicios* p = comLacunas({1, 2, 3});
    app.geral.strFormAtivo = frmExercicios::formAtivo();
    p->objetos.ConteudoResposta[2]->setText(QStringLiteral("abc"));
    p->objetos.ConteudoResposta[3]->setCorrigido(true);
    p->objetos.ConteudoResposta[1]->lower();

    p->TrataHighLightLacuna(1);
    EXPECT_EQ(p->objetos.ConteudoResposta[1]->BackColor(), kVerdeClaro);
    EXPECT_EQ(p->children().indexOf(p->objetos.ConteudoResposta[1]), p->children().size() - 1);
    EXPECT_EQ(p->objetos.ConteudoResposta[2]->BackColor(), kBranco);
    EXPECT_EQ(p->objetos.ConteudoResposta[3]->BackColor(), kAmarelo);

    // Named with text: it goes white like the others; nothing is highlighted.
    p->TrataHighLightLacuna(2);
    EXPECT_EQ(p->objetos.ConteudoResposta[1]->BackColor(), kBranco);
    EXPECT_EQ(p->objetos.ConteudoResposta[2]->BackColor(), kBranco);
}

// Free gaps: the named one keeps its back when it holds text, the others return to white.
TEST_F(SelecaoLacunasTest, FreeGapWithTextKeepsItsBack)
{
    frmExercicios* p = comLacunas({1, 2});
    for (int i = 1; i <= 2; ++i)
        p->objetos.ConteudoResposta[i]->setLivre(true);
    p->objetos.ConteudoResposta[1]->setText(QStringLiteral("my answer"));
    p->TrataHighLightLacuna(1);
    EXPECT_EQ(p->objetos.ConteudoResposta[1]->BackColor(), kAmarelo);
    EXPECT_EQ(p->objetos.ConteudoResposta[2]->BackColor(), kBranco);
    p->TrataHighLightLacuna(2);
    EXPECT_EQ(p->objetos.ConteudoResposta[2]->BackColor(), kVerdeClaro);
}

// The first open gap in tab order is highlighted and remembered; in a word bank none is, but the
// tab order is still set.
TEST_F(SelecaoLacunasTest, FirstOpenGapInTabOrderIsHighlighted)
{
    for (const char* modo : {"EL", "BP"}) {
        frmExercicios* p = comLacunas({2, 1});
        app.bd.intTelaAtual = 111;
        p->estadoCorrecao.strModoCorrecaoAtual = QString::fromLatin1(modo);
        p->SelecionaObjResposta();
        if (QLatin1String(modo) == QLatin1String("EL")) {
            EXPECT_EQ(p->entrada.intLacunaRealcada(), 2);
            EXPECT_EQ(p->objetos.ConteudoResposta[2]->BackColor(), kVerdeClaro);
            EXPECT_EQ(p->objetos.ConteudoResposta[1]->BackColor(), kAmarelo);
        } else {
            EXPECT_EQ(p->entrada.intLacunaRealcada(), 0);
            EXPECT_EQ(p->objetos.ConteudoResposta[1]->TabIndex(), 2);
            EXPECT_EQ(p->objetos.ConteudoResposta[2]->TabIndex(), 1);
            EXPECT_EQ(p->objetos.ConteudoResposta[2]->BackColor(), kAmarelo);
        }
        player.reset();
        lesson(QStringLiteral("DELETE FROM Objetos WHERE NomeObjeto = 'ConteudoResposta'"));
    }
}

// A question's later screen keeps its items' numbers: a gap alone there as number 3 leaves holes
// below it, and the walks over the gaps and the word bank still reach it.
TEST_F(SelecaoLacunasTest, ALoneGapNumberedAboveTheCountIsReached)
{
    frmExercicios* p = comLacunas({1}, 3);
    app.geral.strFormAtivo = frmExercicios::formAtivo();
    ASSERT_EQ(p->objetos.ConteudoResposta.count(), 2);
    pel::ConteudoResposta* g = p->objetos.ConteudoResposta[3];

    p->TrataHighLightLacuna(3);
    EXPECT_EQ(g->BackColor(), kVerdeClaro) << "the named gap";
    g->setBackColor(kAmarelo);
    g->setLivre(true);
    p->TrataHighLightLacuna(3);
    EXPECT_EQ(g->BackColor(), kVerdeClaro) << "the named free gap";

    // A word of the bank still hidden under its number 3: not every option shows yet.
    p->objetos.DragDropOrigem.Load(3)->hide();
    EXPECT_FALSE(p->TodasOpVisiveis());
    p->objetos.DragDropOrigem[3]->show();
    EXPECT_TRUE(p->TodasOpVisiveis());
}

// A typed gap inverted shows the correction's text on green and comes back to its own back; a
// gap that is not inverted only loses its strike-through.
TEST_F(SelecaoLacunasTest, TypedGapInvertedAndRestored)
{
    frmExercicios* p = comLacunas({1});
    p->estadoCorrecao.strModoCorrecaoAtual = QStringLiteral("EL");
    p->ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
    p->estadoCorrecao.vetStatusCorrecao[2][1] = QStringLiteral("house");
    pel::ConteudoResposta* g = p->objetos.ConteudoResposta[1];

    g->setText(QStringLiteral("hause"));
    p->MudaCorConteudoResposta(1, false);
    EXPECT_EQ(g->Text(), QStringLiteral("hause"));
    EXPECT_EQ(g->BackColor(), kAmarelo);

    p->MudaCorConteudoResposta(1, true);
    EXPECT_EQ(g->BackColor(), kVerde);
    EXPECT_EQ(g->Text(), QStringLiteral("house"));
    EXPECT_EQ(p->strCorFundoSalva, QString::number(kAmarelo));

    p->MudaCorConteudoResposta(1, false);
    EXPECT_EQ(g->BackColor(), kAmarelo);
    EXPECT_EQ(g->Text(), QStringLiteral("house"));
}

// The tab order of the answer items follows the rows, also once they change; a collection with
// only its template is left alone.
TEST_F(SelecaoLacunasTest, TabOrderFromTheRows)
{
    frmExercicios* p = abre(kVF);
    p->CarregarTabIndex();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p->objetos.TrueFalse[i]->TabIndex(), i) << i;
    EXPECT_EQ(p->objetos.ConteudoResposta.count(), 1);

    lesson(QStringLiteral("UPDATE Objetos SET OrdemTabulacao = 10 - OrdemTabulacao WHERE CodTela = 111 AND "
                          "NomeObjeto = 'TrueFalse'"));
    p->CarregarTabIndex();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p->objetos.TrueFalse[i]->TabIndex(), 10 - i) << i;
}

} // namespace selecaolacunas
} // namespace pel::test
