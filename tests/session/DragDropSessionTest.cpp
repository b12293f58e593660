// Drag and drop through the real windows, on lesson 2's word-bank screen ("This is my ___.",
// "He is my ___.", "We are a ___." with mother, brother, family, teacher, student and friend): a word let go over
// a box reaches the correction and the student's database, and goes back to its place in the
// bank; a word let go elsewhere fills nothing; the keys are ignored while a word is held.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/MovLabel.h"
#include "player/frmExercicios.h"

#include <QTest>

namespace pel::test {
namespace {

class DragDropSessionTest : public StudentSession {
protected:
    frmExercicios* abrePalavras()
    {
        frmExercicios* p = abreSecao(2, "Exercises", 5);
        if (p)
            EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, "DD");
        return p;
    }

    // The student's rows of the screen's answers.
    QList<QVariantMap> respostas()
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 AND CodQuestao = 1 "
                           "ORDER BY CodExercicio");
    }

    static QPoint lugar(const DragDropOrigem* w) { return {w->Left(), w->Top()}; }
};

TEST_F(DragDropSessionTest, AWordDroppedIntoABoxIsCorrectedAtOnceAndGoesBackToTheBank)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1]; // "This is my ___.": mother
    DragDropOrigem* mae = palavraDoBanco(p, "mother");
    ASSERT_TRUE(caixa && mae);
    const QPoint antes = lugar(mae);

    arrasta(mae, caixa);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 3000))
        << "box: " << caixa->Text().toStdString() << "; " << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixa->Text(), "mother");
    const QList<QVariantMap> linhas = respostas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    // The word stands again at its place in the bank; the drag is over.
    EXPECT_TRUE(mae->Visible());
    EXPECT_EQ(lugar(mae), antes);
    EXPECT_FALSE(p->selecao.blnArrastoIniciado());
    EXPECT_EQ(p->estadoCorrecao.intDDSelecionado, 0);
    EXPECT_FALSE(p->objetos.ConteudoResposta[2]->Corrigido());
}

// The running points on the window are the points the student's rows hold: a box right at
// its second try shows what is stored for it (80 % of its ten points), and each drop leaves the shown
// total equal to the stored sum.
TEST_F(DragDropSessionTest, TheShownPointsAreTheStoredOnesAfterASecondTry)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    const auto guardados = [&] {
        double soma = 0;
        for (const QVariantMap& r : respostas())
            soma += r["PontosResposta"].toDouble();
        return soma;
    };
    const auto pontosDaCaixa = [&](int caixa) {
        for (const QVariantMap& r : respostas())
            if (r["CodExercicio"].toInt() == caixa)
                return r["PontosResposta"].toDouble();
        return 0.0;
    };
    const auto mostrados = [&] { return p->fxlblTotPtsSec->Caption().section(" / ", 0, 0).toDouble(); };
    const struct {
        int caixa;
        const char* palavra;
        double pontosCaixa; // 0: wrong, a try left
        const char* percentual;
    } passos[] = {
        {1, "mother", 10.0, "100%"},
        {2, "teacher", 0.0, nullptr},
        {2, "brother", 8.0, "80%"},
        {3, "family", 10.0, "100%"},
    };
    for (const auto& passo : passos) {
        SCOPED_TRACE(passo.palavra);
        ConteudoResposta* caixa = p->objetos.ConteudoResposta[passo.caixa];
        DragDropOrigem* w = palavraDoBanco(p, passo.palavra);
        ASSERT_TRUE(caixa && w);
        arrasta(w, caixa);
        const bool certo = passo.pontosCaixa > 0;
        ASSERT_TRUE(waitUntil([&] {
            return !p->estadoCorrecao.blnCorrigindo() && (certo ? caixa->Corrigido() : caixa->Text().isEmpty());
        }, 5000)) << caixasMostradas().join(" | ").toStdString();
        EXPECT_NEAR(pontosDaCaixa(passo.caixa), passo.pontosCaixa, 1e-6);
        EXPECT_NEAR(mostrados(), guardados(), 1e-6) << p->fxlblTotPtsSec->Caption().toStdString();
        if (passo.percentual)
            EXPECT_EQ(p->fxlblTotPerc->Caption().toStdString(), passo.percentual);
    }
    EXPECT_EQ(p->fxlblTotPtsSec->Caption().toStdString(), "28.00 / 40.00");
}

// Every wrong word of a box is kept in the student's row, the first try and then the second, and
// both stand struck out above the box again when the student comes back to the screen.
TEST_F(DragDropSessionTest, BothWrongWordsOfABoxAreStoredAndShownAgainOnReturn)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1]; // "This is my ___.": mother
    ASSERT_TRUE(caixa);
    const auto linha = [&] {
        const QList<QVariantMap> linhas = respostas();
        return linhas.size() == 1 ? linhas[0] : QVariantMap{};
    };

    arrasta(palavraDoBanco(p, "teacher"), caixa);
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo() && caixa->Text().isEmpty(); }, 5000))
        << caixasMostradas().join(" | ").toStdString();
    ASSERT_FALSE(caixa->Corrigido()) << "a second try is left";
    EXPECT_EQ(linha().value("ConteudoResposta1").toString().toStdString(), "teacher");
    EXPECT_TRUE(linha().value("ConteudoResposta2").isNull());
    EXPECT_EQ(linha().value("CertoErrado").toInt(), 0);

    arrasta(palavraDoBanco(p, "friend"), caixa);
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo() && caixa->Corrigido(); }, 5000));
    EXPECT_EQ(linha().value("ConteudoResposta1").toString().toStdString(), "teacher");
    EXPECT_EQ(linha().value("ConteudoResposta2").toString().toStdString(), "friend");
    EXPECT_EQ(linha().value("CertoErrado").toInt(), 0);
    EXPECT_EQ(linha().value("PontosResposta").toDouble(), 0.0);

    const auto riscadas = [&] {
        QStringList textos;
        for (MovLabel* l : elementos(p->objetos.LabelDD))
            if (l->isVisible())
                textos << l->Texto();
        textos.sort();
        return textos.join(", ").toStdString();
    };
    EXPECT_EQ(riscadas(), "friend, teacher");
    p->AvancaPagina_Click();
    p->VoltaPagina_Click();
    ASSERT_TRUE(waitUntil([&] { return p->objetos.ConteudoResposta[1] && p->objetos.ConteudoResposta[1]->Corrigido(); }, 5000));
    EXPECT_EQ(riscadas(), "friend, teacher");
}

// A box wrong at both tries taken back by its retry (a double click, confirmed): the box is empty
// and open again, and the eraser, with nothing left to erase, is off and looks off.
TEST_F(DragDropSessionTest, TheEraserIsOffAfterAConfirmedRetry)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1]; // "This is my ___.": mother
    ASSERT_TRUE(caixa);
    for (const char* palavra : {"teacher", "friend"}) {
        arrasta(palavraDoBanco(p, palavra), caixa);
        ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 5000)) << palavra;
    }
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000));

    const qsizetype caixas = caixasMostradas().size();
    respondeCaixa(1);
    clicaDuplo(caixa);
    ASSERT_EQ(caixasMostradas().size(), caixas + 1) << "the retry is asked";
    ASSERT_TRUE(waitUntil([&] { return !caixa->Corrigido() && caixa->Text().isEmpty(); }, 5000));
    EXPECT_TRUE(respostas().isEmpty());
    EXPECT_FALSE(p->toolbarButtonEnabled(2)) << "the eraser is on with nothing to erase";
    EXPECT_EQ(p->ImageButtonExercicios[2]->Picture(), p->barra.DisabPic.figura(3)) << "the eraser looks on";
}

TEST_F(DragDropSessionTest, AWordDroppedOutsideEveryBoxGoesBackToItsPlaceAndFillsNothing)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    DragDropOrigem* irmao = palavraDoBanco(p, "brother");
    DragDropOrigem* professor = palavraDoBanco(p, "teacher");
    ASSERT_TRUE(irmao && professor);
    const QPoint antes = lugar(irmao);

    arrasta(irmao, professor); // onto another word of the bank, over no box
    EXPECT_EQ(lugar(irmao), antes);
    EXPECT_TRUE(irmao->Visible());
    for (ConteudoResposta* caixa : elementos(p->objetos.ConteudoResposta)) {
        EXPECT_TRUE(caixa->Text().isEmpty());
        EXPECT_FALSE(caixa->Corrigido());
    }
    EXPECT_TRUE(respostas().isEmpty());
}

// A wrong word with a second try left: once the box that says so has gone, the toolbar is the
// student's again (the menu, the way on), with the eraser and the check still grey; the box waits
// for its second word all the same.
TEST_F(DragDropSessionTest, AfterAWrongWordWithATryLeftTheToolbarComesBack)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[2]; // "He is my ___.": brother
    ASSERT_TRUE(caixa);
    arrasta(palavraDoBanco(p, "teacher"), caixa);
    ASSERT_TRUE(waitUntil([&] {
        return !p->estadoCorrecao.blnCorrigindo() && caixa->Text().isEmpty() && !app->mensagem.blnMensagemAberta;
    }, kEspera)) << caixasMostradas().join(" | ").toStdString();
    ASSERT_FALSE(caixa->Corrigido()) << "a second try is left";
    for (int botao : {13, 4, 12})
        EXPECT_TRUE(p->toolbarButtonEnabled(botao)) << "button " << botao << " stayed grey";
    for (int botao : {2, 3})
        EXPECT_FALSE(p->toolbarButtonEnabled(botao)) << "button " << botao;

    arrasta(palavraDoBanco(p, "brother"), caixa);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, kEspera)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixa->Text(), "brother");
}

TEST_F(DragDropSessionTest, KeysAreIgnoredWhileAWordIsHeld)
{
    frmExercicios* p = abrePalavras();
    ASSERT_TRUE(p);
    DragDropOrigem* familia = palavraDoBanco(p, "family");
    ASSERT_TRUE(familia);
    QWidget* pega = familia->wordLabel();
    QTest::mousePress(pega, Qt::LeftButton, {}, pega->rect().center());
    ASSERT_TRUE(p->selecao.blnArrastoIniciado());
    p->setToolbarButtonEnabled(4, true);
    p->barra.comandosDespachados.clear();
    for (int codigo : {123, 13, 122}) // F12, Enter, F11
        tecla(codigo);
    EXPECT_TRUE(p->barra.comandosDespachados.isEmpty());
    QTest::mouseRelease(pega, Qt::LeftButton, {}, pega->rect().center());
    EXPECT_FALSE(p->selecao.blnArrastoIniciado());
    EXPECT_TRUE(respostas().isEmpty());
}

} // namespace
} // namespace pel::test
