// The section's restart clearing the screen in place: the window is switched off while the
// screen's answers go and comes back on whichever way the clear ends.
#include "PlayerFixture.h"

#include "MessageContent.h"
#include "base/Error.h"
#include "common/BoxAnswerer.h"
#include "core/ModMsg.h"

#include <QStringList>

namespace pel::test {

namespace {

// A player whose erase of one answer the test chooses: it lists the objects it is given and,
// when asked, fails on one, as a database error would.
class JogadorReinicio : public frmExercicios {
public:
    using frmExercicios::frmExercicios;
    QStringList apagados;
    QString falhaEm;
    bool desligadaAoApagar = false;

protected:
    void ApagaResposta(int, const QString& nome, int indice) override
    {
        desligadaAoApagar = !isEnabled();
        apagados << QStringLiteral("%1(%2)").arg(nome).arg(indice);
        if (nome == falhaEm)
            pel::raise(3021);
    }
};

} // namespace

class ReiniciaSecaoFixture : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        abreCatalogoMensagens();
    }

    JogadorReinicio* abreJogador()
    {
        posiciona({1, 1, "OT", 1, 111});
        auto j = std::make_unique<JogadorReinicio>(app, abertura);
        JogadorReinicio* p = j.get();
        player = std::move(j);
        p->Form_Load();
        p->show();
        return p;
    }
};

TEST_F(ReiniciaSecaoFixture, TheWindowIsBackOnAfterTheInPlaceClearWhicheverWayItEnds)
{
    JogadorReinicio* p = abreJogador();
    BoxAnswerer caixas(app); // message 201 answered Yes
    // Nothing answered yet: the first unfinished screen is the one shown, cleared in place.
    p->ButtonBarraExercicios_Click(9);
    EXPECT_TRUE(p->desligadaAoApagar);
    EXPECT_TRUE(p->isEnabled());
    EXPECT_TRUE(p->apagados.contains(QStringLiteral("TrueFalse(1)"))) << p->apagados.join(", ").toStdString();
    for (const QString& apagado : p->apagados)
        EXPECT_FALSE(apagado.startsWith(QStringLiteral("Check"))) << "marks are only emptied";

    p->apagados.clear();
    p->falhaEm = QStringLiteral("TrueFalse");
    EXPECT_THROW(p->ButtonBarraExercicios_Click(9), Error);
    EXPECT_FALSE(p->apagados.isEmpty());
    EXPECT_TRUE(p->isEnabled()) << "a failed clear leaves the window usable";
}

} // namespace pel::test
