#include "widgets/WindowProbe.h"

#include "base/Wait.h"
#include "common/AskProbe.h"
#include "common/TempDir.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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

// The probe listening on a socket in the folder; the socket's path.
QString startProbeIn(const test::TempDir& dir)
{
    const QString path = dir.path() + QStringLiteral("/probe.socket");
    qputenv("PELMARIN_PROBE", path.toLocal8Bit());
    startWindowProbe();
    qunsetenv("PELMARIN_PROBE");
    return path;
}

} // namespace

// The driver waits on the probe before it types: a key the program takes in a filter of its own
// still counts as taken, and while input is held back (a correction's wait, a pause) the probe
// says so.
TEST(WindowProbeTest, CountsKeysTakenAheadOfTheControlsAndSaysWhenInputIsHeld)
{
    test::TempDir dir;
    const QString path = startProbeIn(dir);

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

// A window busy with a step of its own is shown but not open to input, for as long as a note of
// it lives (the outermost of nested ones); a window that goes while marked leaves no mark behind.
TEST(WindowProbeTest, ABusyWindowIsNotOpenToInputWhileItsNoteLives)
{
    test::TempDir dir;
    const QString path = startProbeIn(dir);

    auto entry = [&](const QString& name) {
        for (const QJsonValue& w : test::askProbe(path).value("windows").toArray())
            if (w["name"].toString() == name)
                return w.toObject();
        return QJsonObject();
    };
    QWidget window;
    window.setObjectName(QStringLiteral("leaving"));
    window.show();
    ASSERT_TRUE(entry(QStringLiteral("leaving")).value("usable").toBool());
    {
        BusyWindowNote outer(&window);
        {
            BusyWindowNote inner(&window);
        }
        const QJsonObject w = entry(QStringLiteral("leaving"));
        EXPECT_TRUE(w.value("visible").toBool());
        EXPECT_TRUE(w.value("busy").toBool());
        EXPECT_FALSE(w.value("usable").toBool());
    }
    EXPECT_FALSE(entry(QStringLiteral("leaving")).value("busy").toBool());
    EXPECT_TRUE(entry(QStringLiteral("leaving")).value("usable").toBool());

    auto* gone = new QWidget;
    {
        BusyWindowNote note(gone);
        delete gone;
        QWidget next;
        next.setObjectName(QStringLiteral("next"));
        next.show();
        EXPECT_TRUE(entry(QStringLiteral("next")).value("usable").toBool());
    }
}

// A click on a grey control of a window open to input (a toolbar button whose picture is switched
// off) reaches no enabled widget, and the probe counts it apart, so that the driver tells it from
// a click lost on an enabled control; a click on a window shut as a whole is neither.
TEST(WindowProbeTest, CountsClicksOnDisabledControlsOfAnOpenWindowApart)
{
    test::TempDir dir;
    const QString path = startProbeIn(dir);

    QWidget window;
    window.resize(200, 100);
    auto* grey = new QPushButton(QStringLiteral("grey"), &window);
    grey->setObjectName(QStringLiteral("grey"));
    grey->setGeometry(10, 10, 80, 30);
    grey->setEnabled(false);
    auto* live = new QPushButton(QStringLiteral("live"), &window);
    live->setGeometry(100, 10, 80, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QJsonObject before = test::askProbe(path);
    QTest::mouseClick(grey, Qt::LeftButton);
    QJsonObject after = test::askProbe(path);
    EXPECT_EQ(after.value("input").toInteger(), before.value("input").toInteger());
    EXPECT_EQ(after.value("refused").toInteger(), before.value("refused").toInteger() + 1);
    EXPECT_EQ(after.value("refusedAt")["name"].toString(), QStringLiteral("grey"));

    QTest::mouseClick(live, Qt::LeftButton);
    const QJsonObject taken = test::askProbe(path);
    EXPECT_GT(taken.value("input").toInteger(), after.value("input").toInteger());
    EXPECT_EQ(taken.value("refused").toInteger(), after.value("refused").toInteger());

    window.setEnabled(false);
    QTest::mouseClick(live, Qt::LeftButton);
    const QJsonObject shut = test::askProbe(path);
    EXPECT_EQ(shut.value("input").toInteger(), taken.value("input").toInteger());
    EXPECT_EQ(shut.value("refused").toInteger(), taken.value("refused").toInteger());
}

// A drawing that lets clicks through is no target: a driver waiting for a control at a point must
// not find one there before the control itself comes.
TEST(WindowProbeTest, ADrawingThatLetsClicksThroughIsNoTarget)
{
    test::TempDir dir;
    const QString path = startProbeIn(dir);

    QWidget window;
    window.resize(200, 100);
    auto* drawing = new QWidget(&window);
    drawing->setObjectName(QStringLiteral("drawing"));
    drawing->setGeometry(0, 0, 200, 100);
    auto* solid = new QWidget(&window);
    solid->setObjectName(QStringLiteral("solid"));
    solid->setGeometry(0, 0, 50, 50);
    drawing->raise();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const auto names = [&] {
        QStringList found;
        for (const QJsonValue& t : test::askProbe(path).value("targets").toArray())
            found << t["name"].toString();
        return found;
    };
    EXPECT_TRUE(names().contains("drawing"));
    drawing->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QStringList seen = names();
    EXPECT_FALSE(seen.contains("drawing")) << seen.join(' ').toStdString();
    EXPECT_TRUE(seen.contains("solid")) << seen.join(' ').toStdString();
}
