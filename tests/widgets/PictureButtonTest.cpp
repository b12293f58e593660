#include "widgets/PictureButton.h"

#include "common/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using namespace pel;

namespace {

QByteArray jpeg(const QColor& color, QSize size = {70, 45})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8
        && std::abs(a.blue() - b.blue()) < 8;
}

// A window holding one button away from its edges, shown offscreen.
struct Fixture {
    QWidget window;
    PictureButton* button = new PictureButton(&window);
    Fixture()
    {
        window.resize(300, 200);
        button->move(50, 50);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QColor shownColor() const { return button->grab().toImage().pixelColor(10, 10); }
    QPoint centre() const { return button->rect().center(); }
};

const QColor NormalColor(200, 0, 0), OverColor(0, 200, 0), PressedColor(0, 0, 200), DisabledColor(128, 128, 128);

} // namespace

TEST(PictureButton, ShowsEachLooksPictureAndClicks)
{
    test::TempDir dir;
    // Names differ in case from the request, as on the course disc.
    dir.write("cai/sim_nm.jpg", jpeg(NormalColor));
    dir.write("cai/Sim_MM.JPG", jpeg(OverColor));
    dir.write("cai/SIM_mc.Jpg", jpeg(PressedColor));
    dir.write("cai/SIM_DS.JPG", jpeg(DisabledColor));
    Fixture f;
    PictureButton& b = *f.button;
    ASSERT_TRUE(b.loadPictures(dir.file("cai"), "SIM", ".JPG"));
    EXPECT_FALSE(b.showsText());
    EXPECT_EQ(b.size(), QSize(70, 45)) << "takes the normal picture's size";
    QSignalSpy clicks(&b, &QAbstractButton::clicked);

    struct Step {
        const char* what;
        std::function<void()> act;
        PictureButton::Look look;
        QColor color;
    };
    const Step steps[] = {
        {"at rest", [] {}, PictureButton::Normal, NormalColor},
        {"pointer over", [&] { QTest::mouseMove(&b, f.centre()); }, PictureButton::MouseOver, OverColor},
        {"pressed", [&] { QTest::mousePress(&b, Qt::LeftButton, {}, f.centre()); }, PictureButton::Pressed, PressedColor},
        {"released over it", [&] { QTest::mouseRelease(&b, Qt::LeftButton, {}, f.centre()); }, PictureButton::MouseOver, OverColor},
        {"pointer gone", [&] { QTest::mouseMove(&f.window, QPoint(250, 180)); }, PictureButton::Normal, NormalColor},
        {"disabled", [&] { b.setEnabled(false); }, PictureButton::Disabled, DisabledColor},
        {"enabled again", [&] { b.setEnabled(true); }, PictureButton::Normal, NormalColor},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(b.look(), s.look) << s.what;
        EXPECT_EQ(b.shownPixmap().cacheKey(), b.picture(s.look).cacheKey()) << s.what;
        EXPECT_TRUE(near(f.shownColor(), s.color)) << s.what << " " << qPrintable(f.shownColor().name());
    }
    EXPECT_EQ(clicks.count(), 1);

    // A disabled button does not click.
    b.setEnabled(false);
    QTest::mouseClick(&b, Qt::LeftButton, {}, f.centre());
    EXPECT_EQ(clicks.count(), 1);
}

TEST(PictureButton, LooksWithoutAPictureShowTheNormalOne)
{
    test::TempDir dir;
    dir.write("OK_NM.JPG", jpeg(NormalColor));
    Fixture f;
    PictureButton& b = *f.button;
    ASSERT_TRUE(b.loadPictures(dir.path(), "OK"));
    QTest::mouseMove(&b, f.centre());
    QTest::mousePress(&b, Qt::LeftButton, {}, f.centre());
    EXPECT_EQ(b.look(), PictureButton::Pressed);
    EXPECT_EQ(b.shownPixmap().cacheKey(), b.picture(PictureButton::Normal).cacheKey());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, f.centre());
    b.setEnabled(false);
    EXPECT_TRUE(near(f.shownColor(), NormalColor));
}

// Names are matched without regard to case from the folder's list, which is read again once the
// folder changed: a look added to the folder shows on the next button, one taken away goes.
TEST(PictureButton, TheNextButtonFindsTheLooksTheFolderHasNow)
{
    test::TempDir dir;
    dir.write("ok_nm.jpg", jpeg(NormalColor));
    // The folder changed later than the list was read, as a copy onto the disc leaves it.
    auto mudaPasta = [&, segundos = 0]() mutable {
        const timespec later[2] = {{time(nullptr) + ++segundos, 0}, {time(nullptr) + segundos, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(dir.path()).constData(), later, 0), 0);
    };
    auto sobre = [&] {
        Fixture f;
        EXPECT_TRUE(f.button->loadPictures(dir.path(), "OK"));
        return f.button->picture(PictureButton::MouseOver);
    };
    EXPECT_TRUE(sobre().isNull());
    dir.write("ok_mm.jpg", jpeg(OverColor));
    mudaPasta();
    EXPECT_TRUE(near(sobre().toImage().pixelColor(5, 5), OverColor)) << "the look added";
    // Rewritten in place, with a stamp of its own as a later copy has: the folder keeps its time.
    dir.write("ok_mm.jpg", jpeg(PressedColor, {60, 40}));
    const timespec reescrita[2] = {{time(nullptr) + 30, 0}, {time(nullptr) + 30, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(dir.file("ok_mm.jpg")).constData(), reescrita, 0), 0);
    EXPECT_TRUE(near(sobre().toImage().pixelColor(5, 5), PressedColor)) << "the look rewritten";
    ASSERT_TRUE(QFile::remove(dir.file("ok_mm.jpg")));
    mudaPasta();
    EXPECT_TRUE(sobre().isNull()) << "the look taken away";
}

TEST(PictureButton, MissingNormalPictureGivesATextButtonThatStillClicks)
{
    test::TempDir dir;
    dir.write("NAO_MM.JPG", jpeg(OverColor));
    dir.write("broken_NM.JPG", QByteArray("not a picture"));
    for (const char* base : {"NAO", "broken", "absent"}) {
        Fixture f;
        PictureButton& b = *f.button;
        b.setProperty("Caption", QStringLiteral("Não"));
        EXPECT_FALSE(b.loadPictures(dir.path(), base)) << base;
        EXPECT_TRUE(b.property("ShowsText").toBool()) << base;
        EXPECT_TRUE(b.shownPixmap().isNull()) << base;
        EXPECT_EQ(b.text(), QStringLiteral("Não"));
        EXPECT_GT(b.width(), b.fontMetrics().horizontalAdvance(QStringLiteral("Não"))) << "sized for its caption";
        QSignalSpy clicks(&b, &QAbstractButton::clicked);
        QTest::mouseClick(&b, Qt::LeftButton, {}, f.centre());
        EXPECT_EQ(clicks.count(), 1) << base;
    }
}

// Text buttons of the same colours in different windows share the faces the style draws; a button
// of other colours still draws its own, and one of the first colours after it draws as they did.
TEST(PictureButton, TextButtonsDrawTheColoursOfTheirOwnPalette)
{
    const auto drawn = [](const QColor& face) {
        Fixture f;
        PictureButton& b = *f.button;
        b.setText(QStringLiteral("OK"));
        b.resize(70, 45);
        if (face.isValid()) {
            QPalette p = b.palette();
            p.setColor(QPalette::Button, face);
            b.setPalette(p);
        }
        return b.grab().toImage();
    };
    const QImage plain = drawn({});
    EXPECT_EQ(drawn({}), plain) << "a new window's button with the same colours";
    const QImage red = drawn(QColor(220, 0, 0));
    const QColor face = red.pixelColor(6, red.height() / 2);
    EXPECT_GT(face.red(), face.green() + 100) << "drawn in its own colour, not a face kept for others";
    EXPECT_NE(red, plain);
    EXPECT_EQ(drawn({}), plain) << "the first colours again after other ones";
}
