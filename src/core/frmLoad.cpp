#include "core/frmLoad.h"

#include "base/Colors.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "base/Wait.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <chrono>
#include <utility>

namespace pel {
namespace {

// The banner: the course's name in white on the banner colour.
QPixmap bannerPicture(QSize size, const QColor& colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(size.height() * 6 / 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("KELU"));
    return picture;
}

} // namespace

frmLoad::frmLoad()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(twipsToPixels(QSize(4845, 1035)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setCursor(Qt::WaitCursor);

    lbFT1 = new QLabel(this);
    lbFT1->setObjectName(QStringLiteral("lbFT1"));
    lbFT1->setGeometry(twipsToPixels(QRect(0, 0, 4845, 825)));
    lbFT1->hide();

    prgBarLoading = new QProgressBar(this);
    prgBarLoading->setObjectName(QStringLiteral("prgBarLoading"));
    prgBarLoading->setGeometry(twipsToPixels(QRect(0, 840, 4845, 195)));
    prgBarLoading->setRange(0, 100);
    prgBarLoading->setTextVisible(false);

    tmrLoadingFT.setInterval(100);
    tmrLoadingFT.setEnabled(false);
    connect(&tmrLoadingFT, &Timer::tick, this, &frmLoad::tmrLoadingFT_Timer);

    // Load
    intPassoCarga = 1;
    prgBarLoading->setValue(0);
    lbFT1->setPixmap(bannerPicture(lbFT1->size(), toQColor(rgb(74, 89, 140))));
    centre();
}

frmLoad::~frmLoad()
{
    tmrLoadingFT.setEnabled(false);
    activatedOnce_ = false;
}

void frmLoad::centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->geometry().center());
        move(frame.topLeft());
    }
}

bool frmLoad::event(QEvent* e)
{
    // Hidden is unloaded: the old window's timer went with it. A tick after the unload would
    // yield, and that yield may delete the window under the tick.
    if (e->type() == QEvent::Hide)
        tmrLoadingFT.setEnabled(false);
    // A window shown modeless becomes the active one: its first showing counts as its activation
    // also where no window manager activates it.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !activatedOnce_)) {
        const bool handled = QWidget::event(e);
        Form_Activate();
        return handled;
    }
    return QWidget::event(e);
}

void frmLoad::Form_Activate()
{
    setWindowState(Qt::WindowNoState);
    centre();
    if (activatedOnce_)
        return;
    activatedOnce_ = true;
    lbFT1->show();
    doEvents();
    tmrLoadingFT.setEnabled(true);
    doEvents();
}

void frmLoad::tmrLoadingFT_Timer()
{
    const QPointer<frmLoad> self(this);
    doEvents();
    if (!self || isHidden())
        return;
    tmrLoadingFT.setEnabled(false);
    prgBarLoading->setValue(intPassoCarga * 4);
    if (intPassoCarga < 24) {
        ++intPassoCarga;
        tmrLoadingFT.setEnabled(true);
    }
}

void frmLoad::Finaliza(const std::function<void()>& meanwhile, const std::function<bool()>& ready)
{
    const int maximum = prgBarLoading->maximum();
    const int start = prgBarLoading->value();
    int step = static_cast<int>(roundHalfEven((maximum - start) / 5.0));
    if (step == 0)
        step = 1;
    std::function<void()> work = meanwhile;
    const auto runWork = [&work] {
        if (work)
            std::exchange(work, {})();
    };
    if (start == maximum)
        runWork();
    // The original slept here: the student's keys and clicks wait, and the bar climbs only by
    // these steps, its own timer stopped. The engine's news and the reads of the movie loaded ahead
    // come through the event loop, so the waits let those in: the movie is ready when the bar is.
    tmrLoadingFT.setEnabled(false);
    constexpr auto pace = std::chrono::milliseconds(100);
    const auto begin = std::chrono::steady_clock::now();
    for (int n = 1; prgBarLoading->value() != maximum; ++n) {
        const int value = std::min(start + step * n, maximum);
        if (work && (value == maximum || (ready && ready())))
            runWork();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(begin + n * pace
                                                                                 - std::chrono::steady_clock::now());
        if (left.count() > 0)
            pauseMs(int(left.count()));
        prgBarLoading->setValue(value);
        prgBarLoading->repaint();
    }
}

} // namespace pel
