// The keystroke sender: what a key text in the brace notation sends, as the focused widget
// receives it (key going down "+", going up "-"), and the inverted marks the toolbar types.
#include "player/BarraExercicios.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace pel::test {
namespace {

// A focused line that writes down every key event it is sent.
class Gravador : public QLineEdit {
public:
    QStringList eventos;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString nome = k->key() == Qt::Key_unknown ? k->text() : QKeySequence(k->key()).toString();
            eventos << (e->type() == QEvent::KeyPress ? QStringLiteral("+") : QStringLiteral("-")) + nome;
        }
        return QLineEdit::event(e);
    }
};

class TeclasEnviadasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        linha.show();
        linha.activateWindow();
        linha.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &linha; }));
    }
    QStringList envia(const QString& teclas)
    {
        linha.clear();
        linha.eventos.clear();
        VbSendKeys(teclas);
        QTest::qWait(20);
        return linha.eventos;
    }
    Gravador linha;
};

TEST_F(TeclasEnviadasTest, KeyTextsSendTheirKeys)
{
    struct Caso {
        const char* teclas;
        QStringList eventos;
    };
    const Caso casos[] = {
        {"{LEFT 3}", {"+Left", "-Left", "+Left", "-Left", "+Left", "-Left"}},
        {"~", {"+Return", "-Return"}},
        {"{~}", {"+Return", "-Return"}},
        {"+a", {"+Shift", "+A", "-A", "-Shift"}},
        // A character that needs Shift in a group already shifted: Shift is held once.
        {"+{A}", {"+Shift", "+A", "-A", "-Shift"}},
        {"B", {"+Shift", "+B", "-B", "-Shift"}},
        // The prefixes go down in their order and up in the same order.
        {"^%{DEL}", {"+Control", "+Alt", "+Del", "-Del", "-Control", "-Alt"}},
        {"{F12}", {"+F12", "-F12"}},
        // A count of 0 sends nothing but the prefixes.
        {"+{F12 0}", {"+Shift", "-Shift"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        EXPECT_EQ(envia(QString::fromLatin1(c.teclas)), c.eventos);
    }
    EXPECT_EQ(envia(QStringLiteral("{F12 10}")).size(), 20) << "ten times down and up";
}

TEST_F(TeclasEnviadasTest, TextAndBracesTypeTheirCharacters)
{
    struct Caso {
        const char* teclas;
        const char* texto;
    };
    const Caso casos[] = {
        {"{abc}", "abc"},         // a brace group that names no key is text
        {"{ab 2}", "abab"},       // with its count
        {"{ab", "{ab"},           // an opening brace with no closing one types itself
        {"{{}", "{"},             // the brace itself
        {"(x)", "(x)"},           // no grouping with parentheses
        {"a b?", "a b?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        envia(QString::fromLatin1(c.teclas));
        EXPECT_EQ(linha.text(), QString::fromLatin1(c.texto));
    }
}

// The toolbar's inverted marks: Alt held around the keypad digits of the character's code.
TEST_F(TeclasEnviadasTest, KeypadDigitsUnderAltTypeTheInvertedMarks)
{
    linha.clear();
    Egg egg;
    egg.KeyDown(18);
    VbSendKeys(QStringLiteral("{NUMPAD0}{NUMPAD1}{NUMPAD9}{NUMPAD1}"));
    egg.KeyUp(18);
    egg.KeyDown(18);
    VbSendKeys(QStringLiteral("{NUMPAD0}{NUMPAD1}{NUMPAD6}{NUMPAD1}"));
    egg.KeyUp(18);
    QTest::qWait(20);
    EXPECT_EQ(linha.text(), QStringLiteral("¿¡"));
    // Without Alt the digits are typed as they are.
    envia(QStringLiteral("{NUMPAD0}{NUMPAD1}{NUMPAD9}{NUMPAD1}"));
    EXPECT_EQ(linha.text(), QStringLiteral("0191"));
}

} // namespace
} // namespace pel::test
