#include "platform/Keyboard.h"
#include "platform/Pointer.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pel;

namespace {

// Types a text the way the old keystroke sender did: the key of each character, with Shift when needed.
void typeText(const QString& text)
{
    for (const QChar c : text) {
        const short k = vkKeyScan(c);
        if (k < 0)
            continue;
        const int vk = k & 0xFF;
        if (k & 0x100)
            keybdEvent(0x10, mapVirtualKey(0x10, 0), 0);
        keybdEvent(vk, mapVirtualKey(vk, 0), 0);
        keybdEvent(vk, mapVirtualKey(vk, 0), KeyEventKeyUp);
        if (k & 0x100)
            keybdEvent(0x10, mapVirtualKey(0x10, 0), KeyEventKeyUp);
    }
}

void altKeypad(const char* digits)
{
    keybdEvent(0x12, 0, 0);
    for (const char* d = digits; *d; ++d) {
        keybdEvent(0x60 + (*d - '0'), 0, 0);
        keybdEvent(0x60 + (*d - '0'), 0, KeyEventKeyUp);
    }
    keybdEvent(0x12, 0, KeyEventKeyUp);
}

TEST(Keyboard, KeyTables)
{
    EXPECT_EQ(vkKeyScan('a'), 0x41);
    EXPECT_EQ(vkKeyScan('A'), 0x141);
    EXPECT_EQ(vkKeyScan('?'), 0x1BF);
    EXPECT_EQ(vkKeyScan('7'), 0x37);
    EXPECT_EQ(vkKeyScan(' '), 0x20);
    EXPECT_EQ(vkKeyScan(QChar(0xE7)), -1); // "ç" has no key of its own on this layout
    EXPECT_EQ(mapVirtualKey(0x41, 0), 0x1E);
    EXPECT_EQ(mapVirtualKey(0x12, 0), 0x38);
    EXPECT_EQ(mapVirtualKey(0x41, 1), 0);
}

TEST(Keyboard, KeystrokesReachTheFocusedWidgetLater)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &edit; }));

    typeText("a1?Z x");
    EXPECT_EQ(edit.text(), ""); // queued, like the old input queue
    QTest::qWait(20);
    EXPECT_EQ(edit.text(), "a1?Z x");

    altKeypad("0191");
    altKeypad("0161");
    altKeypad("161"); // only codes of the old ANSI code page are composed
    keybdEvent(0x08, 0x0E, 0);
    keybdEvent(0x08, 0x0E, KeyEventKeyUp);
    QTest::qWait(20);
    EXPECT_EQ(edit.text(), QString::fromUtf8("a1?Z x¿"));
}

TEST(Pointer, ConfinementIsRememberedAndKeepsThePointerInside)
{
    const QRect rect(100, 100, 200, 100);
    QCursor::setPos(10, 10);
    clipCursor(rect);
    EXPECT_EQ(clipCursorRect(), rect);
    if (QCursor::pos() == QPoint(10, 10))
        GTEST_SKIP() << "this windowing system does not let a program move the pointer";
    EXPECT_EQ(cursorPos(), QPoint(100, 100));
    QCursor::setPos(500, 150);
    QWidget w;
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(500, 150), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    EXPECT_EQ(cursorPos(), QPoint(299, 150));

    clipCursor({});
    EXPECT_EQ(clipCursorRect(), QGuiApplication::primaryScreen()->virtualGeometry());
    QCursor::setPos(500, 150);
    QApplication::sendEvent(&w, &move);
    EXPECT_EQ(cursorPos(), QPoint(500, 150));
}

// A window to answer, while shown, lets the pointer go anywhere; the confinement stays set and holds
// again once the window is hidden.
TEST(Pointer, AWindowToAnswerSetsTheConfinementAsideWhileShown)
{
    const QRect rect(100, 100, 200, 100);
    QCursor::setPos(10, 10);
    clipCursor(rect);
    if (QCursor::pos() == QPoint(10, 10))
        GTEST_SKIP() << "this windowing system does not let a program move the pointer";
    QWidget w;
    const auto moveTo = [&w](QPoint p) {
        QCursor::setPos(p);
        QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        return cursorPos();
    };
    QWidget box;
    box.setGeometry(400, 300, 100, 50);
    box.show();
    yieldClipCursorTo(&box);
    EXPECT_EQ(moveTo({450, 320}), QPoint(450, 320));
    clipCursor(QRect(0, 0, 50, 50)); // changed while the box is up
    EXPECT_EQ(moveTo({460, 330}), QPoint(460, 330));
    EXPECT_EQ(clipCursorRect(), QRect(0, 0, 50, 50));

    box.hide();
    EXPECT_EQ(moveTo({460, 330}), QPoint(49, 49));
    clipCursor({});
}

} // namespace
