#pragma once
// A screen with a slider set up as the hosts do it: 1065 x 300 twips, the bar at 60 and 915 twips
// wide, a lever picture of 120 x 120 twips, MinValue 1, MaxValue 7950 (a scale of 10 value units
// a twip), Interval 100. Pictures lie under C:\IMG\.
#include "common/TempDir.h"
#include "platform/DriveFixture.h"
#include "platform/Drives.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace pel::test {

template <class S>
class SliderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.write("c/IMG/Sld_pon.jpg", pngBytes(8, 8, Qt::darkRed));
        tmp.write("c/IMG/SldfndNM.jpg", pngBytes(71, 20, Qt::lightGray));
        tmp.write("c/IMG/Broken.jpg", "not a picture at all");
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
        screen.resize(200, 100);
    }

    // The host's set-up order; the screen is shown with it.
    S* makeSlider(int barLeft = 60)
    {
        S* s = new S(&screen);
        s->Move(0, 0, 1065, 300);
        s->setShadow(false);
        s->setBarLeft(barLeft);
        s->setBarHeight(30);
        s->setBarWidth(915);
        s->setLeverPicture(Lever);
        s->setMinValue(1);
        s->setMaxValue(7950);
        s->setInterval(100);
        s->setValue(1);
        s->setTRANSPARENT(false);
        s->setEnabledFlag(true);
        s->show();
        screen.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&screen));
        return s;
    }

    // A point of a part given in twips from its left edge, in the part's pixels.
    static QPoint at(double twipsX, int y = 1) { return QPoint(int(twipsX / 15), y); }

    static inline const QString Lever = QStringLiteral("C:\\IMG\\Sld_pon.jpg");
    static inline const QString Background = QStringLiteral("C:\\IMG\\SldfndNM.jpg");

    TempDir tmp;
    QWidget screen;
};

} // namespace pel::test
