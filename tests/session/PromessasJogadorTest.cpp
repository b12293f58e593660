// The player's own promises, checked after each student command once the window is at rest,
// through the real windows on lesson 1's first section: a state one path left behind for another
// (a correction that never ended, a page step reading as under way with none running, the toolbar
// left grey, the screen's counts not its items) is reported after the student's next key, with
// the key and the place; the same key with nothing left behind reports nothing.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/App.h"
#include "correction/CorrecaoEmCurso.h"
#include "player/frmExercicios.h"
#include "player/VigiaInvariantes.h"

#include <QTest>

#include <functional>
#include <optional>

namespace pel::test {
namespace promessasjogador {

class PromessasJogadorTest : public StudentSession {
protected:
    // This test's student gives every command as an event, as the program's own loop does.
    void SetUp() override
    {
        VigiaInvariantes::defineModo(VigiaInvariantes::Modo::Registra);
        VigiaInvariantes::esqueceRegistradas();
        StudentSession::SetUp();
    }
    void TearDown() override
    {
        StudentSession::TearDown();
        VigiaInvariantes::defineModo(VigiaInvariantes::Modo::Desligado);
        VigiaInvariantes::esqueceRegistradas();
    }

    // The student's harmless key on the window; waits until the watcher had its moment of quiet.
    QStringList teclaEConfere(frmExercicios* p, bool esperaQuebra)
    {
        QTest::keyClick(p, Qt::Key_Shift);
        if (esperaQuebra)
            waitUntil([] { return !VigiaInvariantes::registradas().isEmpty(); }, kEspera);
        else
            waitMs(1000); // three times the watcher's quiet: what it would report is in by then
        const QStringList q = VigiaInvariantes::registradas();
        VigiaInvariantes::esqueceRegistradas();
        return q;
    }
};

TEST_F(PromessasJogadorTest, AStateLeftBehindIsReportedAfterTheNextKeyOnceTheWindowIsAtRest)
{
    frmExercicios* p = abreSecao(1, QStringLiteral("Exercises"), 1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return p->livreParaConferir(); }, kEspera));
    ASSERT_TRUE(teclaEConfere(p, false).isEmpty()) << "a window with nothing left behind broke a promise";

    std::optional<CorrecaoEmCurso> sobra;
    struct Caso {
        const char* deixado;
        std::function<void()> deixa, desfaz;
        const char* promessa;
    };
    const Caso casos[] = {
        {"a correction that never ended", [&] { sobra.emplace(p->estadoCorrecao.correcoes); },
         [&] { sobra.reset(); }, "a correction is under way with the window standing still"},
        {"an ordering correction's flag", [&] { p->estadoCorrecao.Corrigindo = true; },
         [&] { p->estadoCorrecao.Corrigindo = false; },
         "an ordering or matching correction reads as under way with none running"},
        {"a page step's guard", [&] { p->barra.blnBarraOcupada = true; }, [&] { p->barra.blnBarraOcupada = false; },
         "a page step reads as under way with none running"},
        {"the toolbar's lock", [&] { p->DisableButtons(); }, [&] { p->EnableButtons(); },
         "the toolbar is all grey with no item waiting for a try"},
        {"a count of the builder", [&] { ++p->objetos.contadores().intQtdTrueFalse; },
         [&] { --p->objetos.contadores().intQtdTrueFalse; }, "TrueFalse but holds"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.deixado);
        c.deixa();
        const QStringList q = teclaEConfere(p, true);
        c.desfaz();
        ASSERT_EQ(q.size(), 1) << q.join(u'\n').toStdString();
        EXPECT_TRUE(q[0].contains(QLatin1String(c.promessa))) << q[0].toStdString();
        EXPECT_TRUE(q[0].startsWith(QLatin1String("after the key Shift on lesson 1 section 1"))) << q[0].toStdString();
        EXPECT_TRUE(teclaEConfere(p, false).isEmpty()) << "still reported once mended";
    }
}

} // namespace promessasjogador
} // namespace pel::test
