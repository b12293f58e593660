// An item unloaded while its click's sound plays (the sound's wait lets other events run) does
// nothing more once the sound ends: it sends no click and hands the screen no page flag back.
#include "ItemFixture.h"

#include "items/MultiplaEscolha.h"
#include "items/OrdenacaoSimples.h"
#include "items/TrueFalse.h"

#include <QMouseEvent>
#include <QTest>
#include <functional>

using namespace pel;
using namespace pel::test;

namespace {

class UnloadingHost : public FakeHost {
public:
    std::function<void()> duringSound;
    void TocaAudio(const QString& arquivo) override
    {
        FakeHost::TocaAudio(arquivo);
        if (duringSound)
            duringSound();
    }
};

void releaseLeftOn(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        {}, {});
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST_F(ItemFixture, AnItemUnloadedWhileItsClickSoundPlaysDoesNothingOnceItEnds)
{
    UnloadingHost screen;
    screen.resize(900, 700);
    ControlArray<TrueFalse> tfs{QStringLiteral("TrueFalse"), &screen};
    ControlArray<OrdenacaoSimples> oss{QStringLiteral("OrdenacaoSimples"), &screen};
    screen.arrays = {{"TrueFalse", &tfs}, {"OrdenacaoSimples", &oss}};

    TrueFalse* t = tfs.Load(1);
    t->setAuthorMode(false);
    t->setArquivoAudio(Sound);
    t->setAudioHabilitado(true);
    t->setModoOperacao(0);
    t->show();
    screen.navegacao = true;
    screen.duringSound = [&] { delete t; };
    releaseLeftOn(t->itemLabel());
    EXPECT_EQ(screen.played, QStringList{Sound});
    EXPECT_FALSE(screen.navegacao);

    OrdenacaoSimples* o = oss.Load(1);
    o->setAuthorMode(false);
    o->setArquivoAudio(Sound);
    o->setRightAnsw(1);
    o->CheckRight();
    o->show();
    screen.navegacao = true;
    screen.duringSound = [&] { delete o; };
    releaseLeftOn(o->itemLabel());
    EXPECT_EQ(screen.played.size(), 2);
    EXPECT_FALSE(screen.navegacao);   // a gone item does not give the page back

    // A corrected choice option only replays its sound; clicked on a line, it then hands the
    // screen a toolbar click put off meanwhile, which an option gone during the sound cannot.
    ControlArray<MultiplaEscolha> mes{QStringLiteral("MultiplaEscolha"), &screen};
    screen.arrays[QStringLiteral("MultiplaEscolha")] = &mes;
    MultiplaEscolha* m = mes.Load(1);
    m->setAuthorMode(false);
    m->setTexto(QStringLiteral("Option 1"));
    m->Move(0, 600, 3000, 500);
    m->setArquivoAudio(Sound);
    m->CheckRight();
    m->show();
    screen.pending = 0;
    screen.duringSound = [&] { delete m; };
    QTest::mouseClick(m->line(0), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(screen.played.size(), 3);
    EXPECT_EQ(screen.pending, 0);
}
