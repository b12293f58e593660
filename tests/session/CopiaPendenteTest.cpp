// A gap line left while it waits for its key to be copied, through the real windows on lesson 3's
// branching section ("You play [football] with a ball."): the toolbar's Next shows the key and
// closes the line wrong before the screen goes, and the student's own try stays the answer
// recorded for it.
#include "session/SessaoIP.h"

#include "base/Wait.h"
#include "canvas/ObjCheck.h"
#include "items/Tracejado.h"
#include "items/TracejadoCorrecao.h"

#include <QTest>

namespace pel::test {
namespace copiapendente {

enum : int { Anterior = 1, Proxima = 4 };

class CopiaPendenteTest : public SessaoIP {
protected:
    QVariantMap respostaDaLinha() const
    {
        const QList<QVariantMap> linhas = linhasAluno(
            "SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 2 AND TipoSecao = 'IP' AND CodQuestao = 3");
        EXPECT_EQ(linhas.size(), 1);
        return linhas.value(0);
    }
};

// Wrong at the first try, then Next without copying the key: the dots that fill the empty gap so
// that the line can be closed are no try of the student's, so the second try stays empty and the
// first keeps what she typed. Back on the screen the line shows its key in red with the wrong mark.
TEST_F(CopiaPendenteTest, ALineLeftUncopiedKeepsTheStudentsTryAndComesBackWithItsKey)
{
    frmExercicios* p = linhaAposSegundaEscolha();
    ASSERT_TRUE(p);

    ASSERT_EQ(elementos(p->objetos.Tracejado).size(), 1);
    ASSERT_TRUE(p->objetos.Tracejado.exists(1));
    Tracejado* linha = p->objetos.Tracejado[1];
    GapBox* caixa = linha->box(linha->gapNumbers().value(0));
    digita(linha, 1, QStringLiteral("tennis"));
    QTest::keyClick(caixa, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return linha->ChanceCorrecao() == 3; }, 5000)) << "the key is to be copied";
    ASSERT_TRUE(caixa->text().isEmpty());

    botaoBarra(Proxima);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == 324; }, 10000));
    const QVariantMap r = respostaDaLinha();
    EXPECT_EQ(r.value("ConteudoResposta1").toString().toStdString(), "You play [tennis] with a ball.");
    EXPECT_TRUE(r.value("ConteudoResposta2").isNull()) << r.value("ConteudoResposta2").toString().toStdString();
    EXPECT_FALSE(r.value("CertoErrado").toBool());
    EXPECT_FLOAT_EQ(r.value("PontosResposta").toFloat(), 0.f);
    EXPECT_EQ(r.value("Gabarito").toString().toStdString(), "[football]");

    marca("T"); // the way back opens once this screen is answered
    ASSERT_TRUE(p->toolbarButtonEnabled(Anterior));
    botaoBarra(Anterior);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == 323; }, 10000)) << app->bd.intTelaAtual;
    ASSERT_TRUE(p->objetos.Tracejado.exists(1));
    Tracejado* vista = p->objetos.Tracejado[1];
    GapBox* gabarito = vista->box(vista->gapNumbers().value(0));
    EXPECT_TRUE(vista->Corrigido());
    EXPECT_EQ(gabarito->text().toStdString(), "football");
    EXPECT_EQ(gabarito->textColor(), itemcolor::Red);
    EXPECT_EQ(p->objetos.Check1[1]->Caption(), "C");
}

} // namespace copiapendente
} // namespace pel::test
