#include "widgets/CtlFtHint.h"
#include "widgets/CtlFtHintRtf.h"
#include "widgets/RichLabel.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "PrintQString.h"

using namespace pel;

namespace {

// A form with one word box that answers to a window handle, as the word list player's are.
struct HintFixture {
    QWidget form;
    RichLabel* word = nullptr;
    QWidget* elsewhere = nullptr;
    std::unique_ptr<CtlFtHint> hint = std::make_unique<CtlFtHint>(&form);
    static constexpr int WordHandle = 0x7A000001;

    HintFixture()
    {
        form.resize(400, 300);
        word = new RichLabel(&form);
        word->setGeometry(20, 20, 120, 40);
        word->setText(QStringLiteral("casa"));
        word->setProperty("hwnd", WordHandle);
        elsewhere = new QWidget(&form);
        elsewhere->setGeometry(200, 200, 100, 50);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        // A move to where the pointer already is is no move: start away from the word.
        QTest::mouseMove(elsewhere, QPoint(10, 10));
    }

    TooltipWindow* tip() const { return hint->tooltipWindow(); }
    // The pointer comes to rest on the word.
    void restOnWord(QPoint at = QPoint(30, 15)) { QTest::mouseMove(word->viewport(), at); }
    bool waitShown(int ms = 2000) { return QTest::qWaitFor([&] { return tip()->isVisible(); }, ms); }
};

} // namespace

TEST(CtlFtHint, CreatesItsTooltipWindowWithTheDefaults)
{
    CtlFtHint hint;
    TooltipWindow* w = TooltipWindow::fromHandle(hint.hTT());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, hint.tooltipWindow());
    EXPECT_EQ(CtlFtHint::windowFromHandle(hint.hTT()), w);
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->styleWord(), TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    EXPECT_EQ(w->tipBkColor(), 0x00FFFFu);
    EXPECT_EQ(w->tipTextColor(), 0u);
    EXPECT_EQ(w->delayTime(TTDT_INITIAL), 60);
    EXPECT_EQ(w->delayTime(TTDT_AUTOPOP), 90000);
    EXPECT_EQ(w->maxTipWidth(), 200);
    EXPECT_FALSE(w->isVisible());

    // Each property written by name reaches the window at once.
    hint.setProperty("BkColor", 0x00C0FFFFu);
    hint.setProperty("TxtColor", 0x000000FFu);
    hint.setProperty("DelayTime", 1000);
    hint.setProperty("VisibleTime", 3000);
    hint.setProperty("TipWidth", -1);
    EXPECT_EQ(w->tipBkColor(), 0x00C0FFFFu);
    EXPECT_EQ(w->tipTextColor(), 0x000000FFu);
    EXPECT_EQ(w->delayTime(TTDT_INITIAL), 1000);
    EXPECT_EQ(w->delayTime(TTDT_AUTOPOP), 3000);
    EXPECT_EQ(w->maxTipWidth(), -1);

    const int handle = hint.hTT();
    { CtlFtHint other; EXPECT_NE(other.hTT(), handle); }
}

TEST(CtlFtHint, StyleReplacesTheWholeStyleWordAndNeedsTheWindow)
{
    CtlFtHint hint;
    TooltipWindow* w = hint.tooltipWindow();
    struct Case {
        int style;
        quint32 word;
    };
    for (const Case& c : {Case{1, TTS_ALWAYSTIP}, Case{2, TTS_BALLOON}, Case{3, TTS_BALLOON},
                          Case{0, TTS_BALLOON}, Case{1, TTS_ALWAYSTIP}}) {
        hint.setProperty("Style", c.style);
        EXPECT_EQ(w->styleWord(), c.word) << c.style;
    }

    // Without a window nothing is sent anywhere; the value is still kept.
    hint.sethTT(0);
    hint.setStyle(2);
    hint.setBkColor(0x123456);
    EXPECT_EQ(w->styleWord(), TTS_ALWAYSTIP);
    EXPECT_EQ(w->tipBkColor(), 0x00FFFFu);
    EXPECT_EQ(hint.Style(), 2);
}

TEST(CtlFtHint, SetToolTipObj2FillsTheReusedRecordInAnsi)
{
    CtlFtHint hint;
    hint.SetToolTipObj2(0x7A000010, QStringLiteral("ação €5 ✓"), false);
    ToolRecord r = hint.toolRecord();
    EXPECT_EQ(r.cbSize, 40u);
    EXPECT_EQ(r.uFlags, 0x11u);
    EXPECT_EQ(r.hwnd, 0x7A000010);
    EXPECT_EQ(r.uId, 0x7A000010);
    EXPECT_EQ(r.lpszText, QByteArray("a\xe7\xe3o \x80" "5 ?"));

    hint.SetToolTipObj2(0x7A000011, QStringLiteral("b"), true);
    EXPECT_EQ(hint.toolRecord().uFlags, 0x13u);
    ASSERT_EQ(hint.tooltipWindow()->tools().size(), 2);
    EXPECT_EQ(hint.tooltipWindow()->tools()[0].lpszText, r.lpszText);
}

// The word list player's settings: a plain rectangle, one second's rest, up to 90 seconds,
// its own text in its background colour.
TEST(CtlFtHint, WordListSettingsGiveAPlainTipInOneColour)
{
    HintFixture f;
    f.hint->setDelayTime(1000);
    f.hint->setBkColor(0xC0FFFF);
    f.hint->setTxtColor(0xC0FFFF);
    f.hint->setStyle(1);
    f.hint->setVisibleTime(90000);
    f.hint->SetToolTipObj2(HintFixture::WordHandle, QStringLiteral("oooooooooo\r\noooooooooo"), false);

    f.restOnWord();
    QApplication::processEvents();
    EXPECT_FALSE(f.tip()->isVisible()) << "not before the pointer has rested";
    ASSERT_TRUE(f.waitShown(3000));
    EXPECT_EQ(f.tip()->activeTool(), f.word);

    const QImage shot = f.tip()->grab().toImage();
    const QColor back(0xFF, 0xFF, 0xC0);
    // Square corners and no text to be seen: everything inside the border is the background.
    EXPECT_NE(shot.pixelColor(0, 0), back);
    for (int y = 1; y < shot.height() - 1; ++y)
        for (int x = 1; x < shot.width() - 1; ++x)
            ASSERT_EQ(shot.pixelColor(x, y), back) << x << "," << y;
    // Two lines, below the pointer.
    const int line = QFontMetrics(f.tip()->font()).height();
    EXPECT_GE(f.tip()->height(), 2 * line);
    EXPECT_GT(f.tip()->y(), f.word->viewport()->mapToGlobal(QPoint(30, 15)).y());

    // Further moves on the word keep the tip where it is.
    const QPoint placed = f.tip()->pos();
    f.restOnWord(QPoint(60, 20));
    QApplication::processEvents();
    EXPECT_TRUE(f.tip()->isVisible());
    EXPECT_EQ(f.tip()->pos(), placed);
}

TEST(CtlFtHint, TipGoesWhenThePointerLeavesIsPressedOrTimesOut)
{
    HintFixture f;
    f.hint->setDelayTime(20);
    f.hint->setStyle(1);
    f.hint->SetToolTipObj2(HintFixture::WordHandle, QStringLiteral("casa"), false);

    // Leaving the word.
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    EXPECT_FALSE(f.tip()->isVisible());
    EXPECT_EQ(f.tip()->activeTool(), nullptr);
    QTest::qWait(100);
    EXPECT_FALSE(f.tip()->isVisible());

    // A press: not again until the pointer has left the word.
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    QTest::mousePress(f.word->viewport(), Qt::LeftButton, {}, QPoint(30, 15));
    QTest::mouseRelease(f.word->viewport(), Qt::LeftButton, {}, QPoint(30, 15));
    EXPECT_FALSE(f.tip()->isVisible());
    f.restOnWord(QPoint(40, 15));
    QTest::qWait(100);
    EXPECT_FALSE(f.tip()->isVisible());
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    f.restOnWord();
    EXPECT_TRUE(f.waitShown());

    // The visible time runs out: likewise.
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    f.hint->setVisibleTime(50);
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.tip()->isVisible(); }, 2000));
    f.restOnWord(QPoint(50, 15));
    QTest::qWait(100);
    EXPECT_FALSE(f.tip()->isVisible());

    // The word going away takes the tip with it.
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    f.hint->setVisibleTime(90000);
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    delete f.word;
    EXPECT_FALSE(f.tip()->isVisible());
}

TEST(CtlFtHint, TextWidthPrefixesAndCentring)
{
    HintFixture f;
    f.hint->setDelayTime(10);
    f.hint->setStyle(1);
    const QString words = QStringLiteral("uma casa amarela & um jardim && flores\tescondidas");
    f.hint->SetToolTipObj2(HintFixture::WordHandle, words, false);
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    // No TTS_NOPREFIX: "&" dropped, "&&" kept as one, cut at the tab.
    EXPECT_EQ(f.tip()->shownText(), QStringLiteral("uma casa amarela  um jardim & flores"));
    const QFontMetrics fm(f.tip()->font());
    EXPECT_LE(f.tip()->width(), 200 + 12) << "broken between words at the maximum width";
    EXPECT_GE(f.tip()->height(), 2 * fm.height());

    // TTS_NOPREFIX (the window's first style) keeps the text as given.
    f.tip()->setStyleWord(TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_EQ(f.tip()->shownText(), words);

    // No maximum: one line, line breaks not honoured.
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    f.hint->setTipWidth(-1);
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    EXPECT_LT(f.tip()->height(), 2 * fm.height());
    EXPECT_GT(f.tip()->width(), 200);

    // The first tool of a window wins; a tool of a window that is not there does nothing.
    f.hint->SetToolTipObj2(0x7A0000FF, QStringLiteral("nada"), false);
    f.hint->SetToolTipObj2(HintFixture::WordHandle, QStringLiteral("outra"), false);
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    EXPECT_EQ(f.tip()->shownText(), words);
}

TEST(CtlFtHint, AWordWiderThanTheMaximumWidensTheTipAndCentring)
{
    HintFixture f;
    const QFontMetrics fm(f.tip()->font());
    const QString wide = QString(40, u'o');
    ASSERT_GT(fm.horizontalAdvance(wide), 200);
    f.hint->setDelayTime(10);
    f.hint->setStyle(1);
    f.hint->SetToolTipObj2(HintFixture::WordHandle, wide + QStringLiteral("\r\n") + wide, false);
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    EXPECT_GE(f.tip()->width(), fm.horizontalAdvance(wide));
    EXPECT_GE(f.tip()->height(), 2 * fm.height());

    // Centred under the word, wherever the pointer rests on it.
    auto centred = std::make_unique<CtlFtHint>(&f.form);
    f.hint.reset();
    centred->setDelayTime(10);
    centred->setStyle(1);
    const QString narrow = QString(12, u'o');
    centred->SetToolTipObj2(HintFixture::WordHandle, narrow, true);
    TooltipWindow* tip = centred->tooltipWindow();
    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    f.restOnWord(QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }, 2000));
    const QPoint wordBottom = f.word->mapToGlobal(QPoint(f.word->width() / 2, f.word->height()));
    EXPECT_NEAR(tip->geometry().center().x(), wordBottom.x(), 1);
    EXPECT_EQ(tip->y(), wordBottom.y());
}

TEST(CtlFtHint, WithoutAlwaysTipOnlyForTheActiveWindow)
{
    HintFixture f;
    f.hint->setDelayTime(10);
    f.hint->setStyle(2);
    f.hint->SetToolTipObj2(HintFixture::WordHandle, QStringLiteral("balão"), false);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(f.form.isActiveWindow());
    f.restOnWord();
    QTest::qWait(100);
    EXPECT_FALSE(f.tip()->isVisible());

    QTest::mouseMove(f.elsewhere, QPoint(10, 10));
    QApplication::setActiveWindow(&f.form);
    ASSERT_TRUE(f.form.isActiveWindow());
    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    // A balloon: rounded, with its stem above the body near its left end, the text on the
    // tip's colour.
    const QImage shot = f.tip()->grab().toImage();
    const QColor back = toQColor(f.tip()->tipBkColor());
    const int stem = 12; // the stem's height; it starts 16 pixels from the left
    EXPECT_EQ(shot.pixelColor(shot.width() - 1, shot.height() - 1).alpha(), 0);
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, 2).alpha(), 0);
    EXPECT_EQ(shot.pixelColor(4, 4).alpha(), 0);
    EXPECT_EQ(shot.pixelColor(19, stem - 2), back) << "the stem";
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() - 4), back);
    EXPECT_EQ(shot.pixelColor(4, (stem + shot.height()) / 2), back);
    // Within the border and the room around the text, dark letters.
    bool text = false;
    for (int y = stem + 7; y < shot.height() - 7 && !text; ++y)
        for (int x = 9; x < shot.width() - 9 && !text; ++x)
            text = qGray(shot.pixel(x, y)) < 64;
    EXPECT_TRUE(text) << "the text is seen";
}

// The word list player's way: the box inside the tooltip window, the filler giving the tip its size.
TEST(CtlFtHintRtf, ShownInsideTheTooltip)
{
    HintFixture f;
    auto rtf = std::make_unique<CtlFtHintRtf>(&f.form);
    rtf->setblnVisible(true);
    rtf->setlngTop(10);
    rtf->setlngLeft(10);
    rtf->setlngRightMargin(0);
    rtf->setstrTextRtf(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
                                      "\\f0\\fs20 {\\b casa}: \\cf1 lugar onde se mora\\par\\cf0 a casa}"));
    rtf->setlngHeight(100);
    rtf->setlngWidth(100);
    rtf->setcorBackColor(0xC0FFFF);
    f.hint->setDelayTime(10);
    f.hint->setBkColor(0xC0FFFF);
    f.hint->setTxtColor(0xC0FFFF);
    f.hint->setStyle(1);
    f.hint->setVisibleTime(90000);
    f.hint->SetToolTipObj2(HintFixture::WordHandle, rtf->ResizeRTF(), false);
    QWidget* box = CtlFtHint::windowFromHandle(rtf->hwnd());
    QWidget* tipWindow = CtlFtHint::windowFromHandle(f.hint->hTT());
    ASSERT_EQ(box, rtf->mHintRtfBox());
    ASSERT_EQ(tipWindow, f.tip());
    box->setParent(tipWindow);
    box->move(1, 1);
    box->show();

    f.restOnWord();
    ASSERT_TRUE(f.waitShown());
    EXPECT_GE(f.tip()->width(), box->width());
    EXPECT_GE(f.tip()->height(), box->height());
    const QImage shot = f.tip()->grab().toImage();
    bool blue = false;
    for (int y = 0; y < shot.height() && !blue; ++y)
        for (int x = 0; x < shot.width() && !blue; ++x)
            blue = shot.pixelColor(x, y).blue() > 200 && shot.pixelColor(x, y).red() < 100;
    EXPECT_TRUE(blue) << "the explanation's coloured words are seen in the tip";

    // Unloading the tooltip first takes the box with it; the other control lives on without it.
    f.hint.reset();
    EXPECT_EQ(rtf->mHintRtfBox(), nullptr);
    EXPECT_EQ(rtf->ResizeRTF(), QString());
    rtf->setstrTextRtf(QStringLiteral("x"));
    rtf->setlngWidth(50);
    rtf.reset();
}

TEST(CtlFtHintRtf, UnloadedFirstTakesItsBoxOutOfTheTooltip)
{
    HintFixture f;
    auto rtf = std::make_unique<CtlFtHintRtf>();
    QPointer<QWidget> box = rtf->mHintRtfBox();
    box->setParent(f.tip());
    rtf.reset();
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(f.tip()->findChildren<QWidget*>().isEmpty());
    f.hint.reset();
}
