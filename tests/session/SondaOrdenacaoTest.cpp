// What the window probe tells a test driver while an ordering block is checked from the toolbar,
// through the real windows on the sample course with the correction's sounds playing: the block's
// items are all taken as corrected before the first is judged, and each judgement waits for its
// sound, so a driver that took the window for still in between would find items shown corrected
// that have no mark and no stored answer yet.
#include "session/SessaoSondada.h"

#include "base/Wait.h"
#include "items/OrdenacaoSimples.h"
#include "player/frmExercicios.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace sondaordenacao {

class SondaOrdenacaoTest : public SessaoSondada {
protected:
    static void SetUpTestSuite()
    {
        SessaoSondada::SetUpTestSuite();
        // Each item's "right" is still heard while the next item waits for its judgement.
        sonsDeCorrecaoLongos();
    }
    void SetUp() override
    {
        SessaoSondada::SetUp();
        dispositivosSom = 1;
    }
};

// "Put the dialogue in order." numbered 3, 1, 2: the first two sent on with Tab, the last only
// typed, then Check. While the probe calls the window still, every item it shows corrected bears
// its mark; at the end the three answers are stored right and the toolbar is back.
TEST_F(SondaOrdenacaoTest, ThePlayerIsStillCorrectingUntilEveryItemOfTheCheckedBlockIsJudged)
{
    ASSERT_TRUE(windowProbeListens());
    frmExercicios* p = abreSecao(1, QStringLiteral("Exercises"), 5);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetos.OrdenacaoSimples.count(), 4);
    const char* numeros[] = {"3", "1", "2"};
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* numero = p->objetos.OrdenacaoSimples[i]->answerBox();
        clica(numero);
        QTest::keyClicks(numero, QString::fromLatin1(numeros[i - 1]));
        if (i < 3)
            QTest::keyClick(numero, Qt::Key_Tab);
    }

    int perguntasNaCorrecao = 0;
    QStringList semMarca;
    bool perguntando = false;
    QTimer vigia;
    vigia.setInterval(50);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (perguntando || !p->estadoCorrecao.Corrigindo)
            return;
        perguntando = true;
        const QJsonObject jogador = askProbe(caminho()).value("player").toObject();
        perguntando = false;
        if (jogador.isEmpty())
            return;
        ++perguntasNaCorrecao;
        if (jogador.value("correcting").toBool() || jogador.value("building").toBool())
            return;
        for (const QJsonValue v : jogador.value("items").toArray()) {
            const QJsonObject item = v.toObject();
            const int i = item.value("index").toInt();
            if (item.value("array").toString() == u"OrdenacaoSimples" && item.value("corrected").toBool()
                && p->objetos.OrdenacaoSimples.exists(i) && !p->objetos.OrdenacaoSimples[i]->Label3V()
                && !semMarca.contains(QStringLiteral("item %1").arg(i)))
                semMarca << QStringLiteral("item %1").arg(i);
        }
    });
    vigia.start();
    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.Corrigindo && !p->estadoCorrecao.TempClickBarra; }, kEspera));
    vigia.stop();

    EXPECT_GT(perguntasNaCorrecao, 0) << "the probe was never asked while the block was being corrected";
    EXPECT_TRUE(semMarca.isEmpty()) << "the probe called the player still with items corrected and unmarked: "
                                    << semMarca.join(", ").toStdString();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(p->objetos.OrdenacaoSimples[i]->Label3V()) << "item " << i;
    const QList<QVariantMap> linhas =
        linhasAluno("SELECT CertoErrado FROM Respostas WHERE CodLicao = 1 AND CodSecao = 5 AND CodQuestao = 1");
    ASSERT_EQ(linhas.size(), 3);
    for (const QVariantMap& l : linhas)
        EXPECT_NE(l["CertoErrado"].toInt(), 0);
    const QJsonObject jogador = askProbe(caminho()).value("player").toObject();
    EXPECT_FALSE(jogador.value("correcting").toBool());
    bool barraDeVolta = false;
    for (const QJsonValue b : jogador.value("toolbar").toArray())
        barraDeVolta = barraDeVolta || (b.toInt() != 8 && b.toInt() < 15);
    EXPECT_TRUE(barraDeVolta) << "toolbar " << QJsonDocument(jogador.value("toolbar").toArray()).toJson().toStdString();
}

} // namespace sondaordenacao
} // namespace pel::test
