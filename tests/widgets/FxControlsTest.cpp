/*
 * Drives the picture, caption and shape controls and the tooltip helper through their setters,
 * then checks what comes out: property values read back, pixels of a grabbed image, or signals and
 * events counted. Move, Left, Width and their like work in units of 15 to the pixel, while
 * setGeometry, resize and mouse positions are in pixels. Tests that need real mouse events or the
 * window behind a control put it in a shown window; the others use a bare control. Pictures and
 * maps are written to a temporary folder first, so no test needs files of its own.
 */
#include "base/Error.h"
#include "common/TempDir.h"
#include "widgets/FxControls.h"
#include "widgets/PictureFile.h"
#include "widgets/VDTTip.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace pel;

namespace {

// A picture file of the given size, written by code; returns its host path.
QString pictureFile(const test::TempDir& tmp, const QString& name, QSize size, QColor colour = Qt::red)
{
    // The format is named in the save call, so the file holds a PNG whatever ending the caller's
    // name has. Most callers care only for the size; the colour matters just where pixels are
    // compared.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = tmp.file(name);
    image.save(path, "PNG");
    return path;
}

// A shown top-level window holding the controls under test, so that real mouse events reach them.
struct Window {
    // Controls made with top.get() as parent belong to this widget and are deleted with it, which
    // is why the tests never delete them.
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    Window()
    {
        top->resize(400, 300);
        top->show();
        // Has to be EXPECT: gtest's ASSERT macros return from the function on failure, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top.get()));
    }
};

// Counts the mouse presses and moves that reach a widget.
struct Counter : QObject {
    int presses = 0, moves = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Each comparison adds 0 or 1, so one event raises at most one of the counts.
        presses += e->type() == QEvent::MouseButtonPress;
        moves += e->type() == QEvent::MouseMove;
        // False lets the event go on to the watched widget, so counting does not alter how it is
        // handled.
        return false;
    }
};

} // namespace

TEST(FxImage, PictureRaisesForAMissingOrBadFileWhileFilenameAndPictureFileShowNone)
{
    test::TempDir tmp;
    const QString good = pictureFile(tmp, QStringLiteral("a.png"), QSize(8, 4));
    const QString bad = tmp.write(QStringLiteral("b.png"), "not a picture");
    const QString missing = tmp.file(QStringLiteral("none.png"));
    FxImage image;

    // The good picture goes in first so that the failing loads below have something to leave in
    // place.
    image.setPicture(good);
    EXPECT_EQ(image.pixmap().size(), QSize(8, 4));
    EXPECT_EQ(image.Picture(), good);
    struct Case {
        QString file;
        int error;
    };
    // Two different failures: a file that is not there gives 53, one that is there but holds no
    // picture gives 481.
    for (const Case& c : {Case{missing, 53}, Case{bad, 481}}) {
        SCOPED_TRACE(c.file.toStdString());
        try {
            image.setPicture(c.file);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    EXPECT_FALSE(image.pixmap().isNull()) << "a failed load keeps the picture shown";

    // Unlike setPicture, this setter takes the missing file without raising: the old picture goes,
    // yet the name reads back as it was given.
    image.setFilename(missing);
    EXPECT_TRUE(image.pixmap().isNull());
    EXPECT_EQ(image.Filename(), missing);
    image.setPictureFile(bad);
    EXPECT_TRUE(image.pixmap().isNull());
    image.setPicture(QString());
    EXPECT_TRUE(image.pixmap().isNull());
}

TEST(FxImage, TheInstalledLocatorTurnsTheProgramsNamesIntoFiles)
{
    test::TempDir tmp;
    // Static because the locator lambda captures nothing and can only reach a variable that
    // outlives the call.
    static QString folder;
    folder = tmp.path();
    pictureFile(tmp, QStringLiteral("logo.png"), QSize(3, 3));
    setFileLocator([](const QString& name) {
        // Takes the part after the last backslash in lower case: "C:\IMAGEM\LOGO.PNG" becomes
        // "logo.png" in the temporary folder. The drive and folder of the program's name play no
        // part.
        const QString host = folder + QLatin1Char('/') + name.section(QLatin1Char('\\'), -1).toLower();
        return QFileInfo(host).isFile() ? host : QString();
    });
    FxImage image;
    image.setPicture(QStringLiteral("C:\\IMAGEM\\LOGO.PNG"));
    // The locator is not tied to this image, so it is taken out before the checks; left in, it
    // would still answer for later tests with a folder that is gone. The picture is already loaded
    // by now.
    setFileLocator(nullptr);
    EXPECT_EQ(image.pixmap().size(), QSize(3, 3));
    // Picture() gives back the program's own name, not the host path the locator found.
    EXPECT_EQ(image.Picture(), "C:\\IMAGEM\\LOGO.PNG");
}

TEST(FxImage, HotSpotUnderThePointerFollowsTheStretchedPicture)
{
    test::TempDir tmp;
    const QString picture = pictureFile(tmp, QStringLiteral("bar.png"), QSize(100, 20));
    const QString map = tmp.write(QStringLiteral("bar.hsp"), "HSP 1\nsize 100 20\nrect 3 50 0 50 20\n");
    Window w;
    auto* bar = new FxImage(w.top.get());
    // 3000 by 600 units are 200 by 40 pixels, exactly twice the picture in both directions.
    bar->Move(0, 0, 200 * 15, 40 * 15);
    bar->setPictureFile(picture);
    bar->setHotSpotFile(map);
    takesPointer(bar);
    bar->show();
    for (const bool stretch : {true, false}) {
        SCOPED_TRACE(stretch);
        bar->setStretch(stretch);
        // The map's area covers picture columns 50 to 99. Stretched, (120, 10) halves to (60, 5)
        // and hits it. The two passes use different columns so that the second is a real move and
        // the index is worked out again.
        QTest::mouseMove(bar, QPoint(stretch ? 120 : 130, 10));
        // Stretched, pixel 120 of the control is pixel 60 of the picture; unstretched 130 lies beyond it.
        EXPECT_EQ(bar->HotSpotIndex(), stretch ? 3 : -1);
        EXPECT_EQ(bar->HotSpotName(), stretch ? "3" : "");
    }
    bar->setHotSpotFile(tmp.file(QStringLiteral("missing.hsp")));
    QTest::mouseMove(bar, QPoint(121, 10));
    EXPECT_EQ(bar->HotSpotIndex(), -1);
}

// A picture that covers its control hides the window behind it, which is then not painted
// there; wherever the picture leaves room (none, a transparent colour, its own size with stretch
// off) the window shows through.
TEST(FxImage, TheWindowShowsWhereverThePictureLeavesRoom)
{
    Window w;
    // The window fills itself green, so a green pixel in the shot means the image left that spot
    // unpainted.
    w.top->setAutoFillBackground(true);
    QPalette green = w.top->palette();
    green.setColor(QPalette::Window, Qt::green);
    w.top->setPalette(green);
    FxImage image(w.top.get());
    image.setGeometry(10, 10, 40, 40);
    image.setTRANSPARENT(true);
    image.show();
    QPixmap blue(8, 8);
    blue.fill(Qt::blue);
    QPixmap halfRed(8, 8);
    halfRed.fill(Qt::red);
    {
        // The upper four rows turn white and the lower four stay red. Stretched from 8 to 40
        // pixels, white fills window rows 10 to 29 and red rows 30 to 49, so the probes at y = 15
        // and y = 45 fall one in each half.
        QPainter p(&halfRed);
        p.fillRect(0, 0, 8, 4, Qt::white);
    }
    struct Case {
        const char* what;
        QPixmap picture;
        bool stretch;
        bool whiteIsTransparent;
        QPoint at;
        QColor seen;
    };
    // The rows run in order on one control. The covering picture comes back after the empty one to
    // show that the window is hidden again. At its own size the picture spans only 10 to 17 in the
    // window, so (12, 12) is on it and (40, 40) beside it.
    const Case cases[] = {
        {"covering picture", blue, true, false, {30, 30}, Qt::blue},
        {"no picture", QPixmap(), true, false, {30, 30}, Qt::green},
        {"covering again", blue, true, false, {30, 30}, Qt::blue},
        {"own size, beside it", blue, false, false, {40, 40}, Qt::green},
        {"own size, on it", blue, false, false, {12, 12}, Qt::blue},
        {"transparent colour", halfRed, true, true, {30, 15}, Qt::green},
        {"transparent colour, opaque part", halfRed, true, true, {30, 45}, Qt::red},
    };
    for (const Case& c : cases) {
        image.setStretch(c.stretch);
        // Never reset afterwards, so rows that need the white colour kept have to stand before
        // these.
        if (c.whiteIsTransparent)
            image.setTransparentColor(0x00FFFFFFu);
        image.setPicture(c.picture);
        const QImage shot = w.top->grab().toImage();
        EXPECT_EQ(shot.pixelColor(c.at), c.seen) << c.what;
    }
}

TEST(FxImage, ALoadedElementTakesItsTemplatesLookButNotItsPicture)
{
    FxImage from;
    from.Move(15, 30, 150, 300);
    from.setStretch(false);
    from.setTRANSPARENT(true);
    from.setMousePointer(99);
    takesPointer(&from);
    from.setPicture(QPixmap(4, 4));
    FxImage to;
    to.readProperties(from);
    // 15, 30, 150 and 300 units at 15 to the pixel.
    EXPECT_EQ(to.geometry(), QRect(1, 2, 10, 20));
    EXPECT_FALSE(to.Stretch());
    EXPECT_TRUE(to.TRANSPARENT());
    EXPECT_EQ(to.MousePointer(), 99);
    // The mark takesPointer left on the template is carried over too, so the new element also
    // keeps the mouse from its parent.
    EXPECT_TRUE(to.testAttribute(Qt::WA_NoMousePropagation));
    EXPECT_TRUE(to.pixmap().isNull());
}

TEST(FxControls, PictureAndCaptionPassTheMouseOnUnlessTheyTakeThePointer)
{
    Window w;
    Counter parent;
    w.top->installEventFilter(&parent);
    auto* image = new FxImage(w.top.get());
    auto* label = new FxLabel(w.top.get());
    image->setGeometry(0, 0, 50, 50);
    label->setGeometry(60, 0, 50, 50);
    image->show();
    label->show();
    QSignalSpy imageClicks(image, &FxImage::Click);
    QSignalSpy labelClicks(label, &FxLabel::Click);

    // Both controls lie apart in the window, so each press can reach the parent only by being
    // passed on. The click signal is expected either way.
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(parent.presses, 2) << "a plain control leaves the press to the window";
    EXPECT_EQ(imageClicks.count(), 1);
    EXPECT_EQ(labelClicks.count(), 1);

    takesPointer(image);
    takesPointer(label);
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(label, QPoint(20, 20));
    // The counts run on from the first round: still 2 presses means neither of the new ones got
    // through, while the clicks went up by one each.
    EXPECT_EQ(parent.presses, 2);
    EXPECT_EQ(parent.moves, 0);
    EXPECT_EQ(imageClicks.count(), 2);
    EXPECT_EQ(labelClicks.count(), 2);

    // A press outside the control and a release over it is no click.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
    // The label is 50 pixels wide, so x = 200 is well outside it: the press lands on the label,
    // the release does not, and the count stays at 2.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(labelClicks.count(), 2);
}

TEST(FxLabel, MnemonicRuleAppliesOnlyWhereAsked)
{
    FxLabel label;
    struct Case {
        const char* caption;
        bool mnemonic;
        const char* shown;
    };
    // With the rule on, "&&" shows as one "&" and a single "&" is dropped, even at the very end
    // where no letter follows. With it off the text shows untouched.
    const Case cases[] = {
        {"Tom && Anna", true, "Tom & Anna"}, {"&Save", true, "Save"}, {"end&", true, "end"},
        {"Tom && Anna", false, "Tom && Anna"}, {"&Save", false, "&Save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        label.setUseMnemonic(c.mnemonic);
        label.setCaption(QString::fromLatin1(c.caption));
        EXPECT_EQ(label.shownText(), QString::fromLatin1(c.shown));
        // Caption() returns the text as set, with its "&" signs, whichever way it is shown.
        EXPECT_EQ(label.Caption(), QString::fromLatin1(c.caption));
    }
}

TEST(FxLabel, ALoadedElementTakesItsTemplatesCaptionAndLook)
{
    FxLabel from;
    from.Move(150, 150, 300, 150);
    from.setCaption(QStringLiteral("first"));
    from.setBackColor(0x00112233u);
    from.setForeColor(0x00445566u);
    from.setTRANSPARENT(false);
    from.setAlignment(Qt::AlignCenter);
    from.setWordWrap(true);
    from.setUseMnemonic(true);
    from.setEffect(FxLabel::EffectFramed);
    from.setFontSize(14);
    from.setFontBold(true);
    FxLabel to;
    to.readProperties(from);
    EXPECT_EQ(to.geometry(), QRect(10, 10, 20, 10));
    EXPECT_EQ(to.Caption(), "first");
    EXPECT_EQ(to.BackColor(), 0x00112233u);
    EXPECT_EQ(to.ForeColor(), 0x00445566u);
    EXPECT_FALSE(to.TRANSPARENT());
    EXPECT_EQ(to.alignment(), Qt::AlignCenter);
    EXPECT_TRUE(to.WordWrap());
    EXPECT_TRUE(to.UseMnemonic());
    // EffectFramed reads back as the plain number 99.
    EXPECT_EQ(to.Effect(), 99);
    EXPECT_EQ(to.FontSize(), 14);
    EXPECT_TRUE(to.FontBold());
}

TEST(FxLabel, AFramedCaptionDrawsItsFrameAndAFlatOneOnlyItsColour)
{
    FxLabel label;
    label.resize(60, 20);
    label.setTRANSPARENT(false);
    label.setBackColor(0x00FFFFFFu);
    // A blank keeps letters out of the shot, so the probed pixel, two in from the left at mid
    // height, can only be background or frame.
    label.setCaption(QStringLiteral(" "));
    const QColor corner = label.grab().toImage().pixelColor(2, 10);
    EXPECT_EQ(corner, QColor(Qt::white));
    label.setEffect(FxLabel::EffectPointed);
    EXPECT_NE(label.grab().toImage().pixelColor(2, 10), QColor(Qt::white));
}

TEST(FxRText, AutoSizeFitsTheCaptionAndKeepsThePlace)
{
    FxRText number;
    number.Move(300, 450, 15, 15);
    number.setCaption(QStringLiteral("12"));
    EXPECT_EQ(number.Width(), 15) << "no fitting while AutoSize is off";
    number.setAutoSize(true);
    // Read with no new caption set in between: turning AutoSize on must fit the present text at
    // once.
    const int narrow = number.Width();
    EXPECT_GT(narrow, 15);
    number.setCaption(QStringLiteral("1234"));
    EXPECT_GT(number.Width(), narrow);
    EXPECT_EQ(number.Left(), 300);
    EXPECT_EQ(number.Top(), 450);
    // Fitted sizes are whole pixels, hence multiples of 15.
    EXPECT_EQ(number.Height() % 15, 0);
}

TEST(ExtenderControl, HandlesFindTheirControlsUntilTheyGo)
{
    auto shape = std::make_unique<FxShape>();
    auto label = std::make_unique<FxLabel>();
    // Kept in a variable because it is looked up again after the shape is gone, when the answer
    // must be null and not a dangling pointer.
    const int handle = shape->hwnd();
    EXPECT_NE(handle, label->hwnd());
    EXPECT_EQ(ExtenderControl::fromHandle(handle), shape.get());
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
    shape.reset();
    EXPECT_EQ(ExtenderControl::fromHandle(handle), nullptr);
}

TEST(VDTTip, ThePopupHandlerGivesTheTextAndSeesTheControlsNameAndIndex)
{
    FxImage button;
    button.setObjectName(QStringLiteral("ImageButtonVideo"));
    button.setIndex(4);
    VDTTip tip;
    tip.attach(&button);
    QString seen;
    int seenIndex = -1;
    // The handler answers by writing into the text reference, so it has to run inside the emit;
    // the direct connection makes sure that popupAt finds the answer when the signal returns.
    QObject::connect(&tip, &VDTTip::Popup, &tip,
                     [&](const QString& name, int index, int, QString& text, int x, int) {
                         seen = name;
                         seenIndex = index;
                         if (x < 50) {
                             text = QStringLiteral("Next");
                             tip.ExtraOffX = 7;
                         }
                     },
                     Qt::DirectConnection);
    EXPECT_EQ(tip.popupAt(&button, QPoint(10, 5)), "Next");
    EXPECT_EQ(seen, "ImageButtonVideo");
    EXPECT_EQ(seenIndex, 4);
    EXPECT_EQ(tip.ExtraOffX, 7);
    // At x = 60 the handler writes neither text nor offset, so the 7 left by the first call shows
    // whether popupAt clears it.
    EXPECT_EQ(tip.popupAt(&button, QPoint(60, 5)), "");
    EXPECT_EQ(tip.ExtraOffX, 0) << "each pop-up starts from no offset";
    EXPECT_EQ(tip.textoMostrado(), "");
}
