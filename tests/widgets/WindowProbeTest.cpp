#include "widgets/WindowProbe.h"

#include "base/Wait.h"
#include "common/AskProbe.h"
#include "common/TempDir.h"

#include <QApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pel;

namespace {

// A window that takes its keys before the focused control, as the exercise window does, and
// keeps them.
class KeyTaker : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::KeyPress; }
};

} // namespace

// The driver waits on the probe before it types: a key the program takes in a filter of its own
// still counts as taken, and while input is held back (a correction's wait, a pause) the probe
// says so.
TEST(WindowProbeTest, CountsKeysTakenAheadOfTheControlsAndSaysWhenInputIsHeld)
{
    test::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/probe.socket");
    qputenv("PELMARIN_PROBE", path.toLocal8Bit());
    startWindowProbe();
    qunsetenv("PELMARIN_PROBE");

    QLineEdit edit;
    edit.show();
    KeyTaker taker;
    qApp->installEventFilter(&taker);

    const QJsonObject before = test::askProbe(path);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_FALSE(before.value("held").toBool());
    QTest::keyClick(&edit, Qt::Key_F12);
    EXPECT_GT(test::askProbe(path).value("input").toInteger(), before.value("input").toInteger());
    EXPECT_TRUE(edit.text().isEmpty());

    {
        InputHeldNote held;
        EXPECT_TRUE(test::askProbe(path).value("held").toBool());
    }
    EXPECT_FALSE(test::askProbe(path).value("held").toBool());
    // A pause holds input back as well: a press made meanwhile is delivered only after it.
    bool heldInPause = false;
    QTimer::singleShot(0, [&] { heldInPause = test::askProbe(path).value("held").toBool(); });
    pauseMs(300);
    EXPECT_TRUE(heldInPause);
    EXPECT_FALSE(test::askProbe(path).value("held").toBool());
    qApp->removeEventFilter(&taker);
}
