// What the window probe tells a test driver while the menu opens a section, through the real
// windows on the sample course: the opening shows the player, yields, reads the statement and
// only then puts up the gap section's instructions, so a driver that took the shown player for
// ready would click into the box's arrival.
#include "session/SessaoSondada.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "core/frmMensagem.h"
#include "player/frmExercicios.h"

#include <QJsonObject>
#include <QTimer>

namespace pel::test {
namespace sondaabertura {

class SondaAberturaTest : public SessaoSondada {};

// From the moment the player shows until the instruction box comes, the probe calls the player
// still building; once the box is answered and the opening over, it no longer does.
TEST_F(SondaAberturaTest, ThePlayerIsStillBuildingUntilTheGapSectionsInstructionsHaveCome)
{
    ASSERT_TRUE(windowProbeListens());
    ASSERT_TRUE(entra());
    escolheLicao(2);
    escolheGrupo(QStringLiteral("Listen and complete"));

    const QString m215 = TextoMensagem(*app, 215, CatalogoSistema);
    ASSERT_FALSE(m215.isEmpty());
    int vistas = 0;
    QStringList prontoAntesDaCaixa;
    bool perguntando = false;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        frmExercicios* p = player();
        const auto* caixa = app->forms.find<frmMensagem>();
        const bool caixaVeio = caixasMostradas().join(u'|').contains(m215) || (caixa && caixa->isVisible());
        if (perguntando || !p || !p->isVisible() || !p->isEnabled() || caixaVeio)
            return;
        perguntando = true;
        const QJsonObject estado = askProbe(caminho());
        perguntando = false;
        const QJsonObject jogador = estado.value("player").toObject();
        if (!jogador.value("visible").toBool())
            return;
        ++vistas;
        if (!jogador.value("building").toBool())
            prontoAntesDaCaixa << QStringLiteral("screen %1").arg(jogador.value("screen").toInt());
    });
    vigia.start();
    frmExercicios* p = escolheSecao(3);
    vigia.stop();
    ASSERT_TRUE(p);
    ASSERT_TRUE(caixasMostradas().join(u'|').contains(m215)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_GT(vistas, 0) << "the probe was never asked while the player showed before the box";
    EXPECT_TRUE(prontoAntesDaCaixa.isEmpty())
        << "the probe called the player ready before the instructions came, " << prontoAntesDaCaixa.size()
        << " times: " << prontoAntesDaCaixa.join(", ").toStdString();

    ASSERT_TRUE(waitUntil([&] { return !app->abertura.blnAbrindoSecao; }, kEspera));
    EXPECT_FALSE(askProbe(caminho()).value("player").toObject().value("building").toBool());
}

} // namespace sondaabertura
} // namespace pel::test
