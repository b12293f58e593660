// Where a dropped word lands, on lesson 2's word-bank screen in the real window: the word goes into
// every box its rectangle meets, touching edges included, and into no box a pixel away; a box
// that shows its mark, or is not taking clicks, keeps its text. The drop is resolved here without
// the correction that follows it (the student's "typing" mark is off), so that each case starts
// from empty boxes.
#include "common/StudentSession.h"

#include "canvas/ObjCheck.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/LateBound.h"
#include "player/frmExercicios.h"

namespace pel::test {
namespace {

class SoltaPalavraTest : public StudentSession {
protected:
    // Empties the boxes, puts the word so that its top left lies at (dx, dy) twips from box 1's
    // top left and resolves the drop; the texts of the three boxes after it.
    QStringList solta(frmExercicios* p, int dx, int dy, int altura = 0)
    {
        for (ConteudoResposta* c : elementos(p->objetos.ConteudoResposta))
            c->setText(QString());
        ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
        DragDropOrigem* palavra = p->objetos.DragDropOrigem[1];
        palavra->Move(caixa->Left() + dx, caixa->Top() + dy, palavra->Width(), altura ? altura : palavra->Height());
        p->estadoCorrecao.Action.clear();
        p->estadoCorrecao.intDDSelecionado = 1;
        p->SoltaPalavraNaLacuna(p->objetos.DragDropOrigem, 1);
        QStringList textos;
        for (ConteudoResposta* c : elementos(p->objetos.ConteudoResposta))
            textos << c->Text();
        return textos;
    }
};

TEST_F(SoltaPalavraTest, TheWordGoesIntoEveryBoxItMeets)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(elementos(p->objetos.ConteudoResposta).size(), 3);
    ConteudoResposta* c1 = p->objetos.ConteudoResposta[1];
    ConteudoResposta* c2 = p->objetos.ConteudoResposta[2];
    DragDropOrigem* w = p->objetos.DragDropOrigem[1];
    ASSERT_TRUE(w);
    const QString t = w->Texto();
    const int px = 15; // one pixel in twips
    ASSERT_GT(c2->Top(), c1->Top() + c1->Height()) << "the boxes stand apart, one a row";

    struct Caso {
        const char* nome;
        int dx, dy, altura;
        QStringList textos;
    };
    const Caso casos[] = {
        {"inside", 0, 0, 0, {t, "", ""}},
        {"its right edge on the box's left edge", -w->Width(), 0, 0, {t, "", ""}},
        {"a pixel left of the box", -w->Width() - px, 0, 0, {"", "", ""}},
        {"its left edge on the box's right edge", c1->Width(), 0, 0, {t, "", ""}},
        {"a pixel right of the box", c1->Width() + px, 0, 0, {"", "", ""}},
        {"its bottom edge on the box's top edge", 0, -w->Height(), 0, {t, "", ""}},
        {"a pixel above the box", 0, -w->Height() - px, 0, {"", "", ""}},
        {"a pixel below the box", 0, c1->Height() + px, 150, {"", "", ""}},
        {"tall enough to meet two boxes", 0, 0, c2->Top() - c1->Top() + px, {t, t, ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(solta(p, c.dx, c.dy, c.altura), c.textos);
    }
}

TEST_F(SoltaPalavraTest, AMarkedBoxOrOneNotTakingClicksKeepsItsText)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->objetos.Check[1]) << "each box has its mark place";
    p->objetos.Check[1]->setCaption(QStringLiteral("A"));
    EXPECT_EQ(solta(p, 0, 0), (QStringList{"", "", ""}));
    p->objetos.Check[1]->setCaption(QString());
    setMember(p->objetos.ConteudoResposta[1], QStringLiteral("ModoOperacao"), 0);
    EXPECT_EQ(solta(p, 0, 0), (QStringList{"", "", ""}));
    setMember(p->objetos.ConteudoResposta[1], QStringLiteral("ModoOperacao"), 1);
    EXPECT_EQ(solta(p, 0, 0).value(0), p->objetos.DragDropOrigem[1]->Texto());
}

} // namespace
} // namespace pel::test
