#pragma once
// The keys typed into a window while the program is busy with a command that started from it.
// While a hold lives the probe says input is held.
#include "widgets/WindowProbe.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace pel {

class TeclasDaJanela : public QObject {
protected:
    explicit TeclasDaJanela(QWidget* janela);
    ~TeclasDaJanela() override;
    // The event as a key, when it is a press or a release typed into the window; null otherwise.
    const QKeyEvent* teclaDaJanela(QObject* watched, QEvent* event) const;

    QPointer<QWidget> janela_;

private:
    InputHeldNote held_;
};

// The keys typed while a correction runs. The correction waits (its blink, its sound) and moves
// the focus on to the next open item when it is over: a key typed meanwhile was meant for the
// item being corrected, not for the next one, which the student has not looked at yet. While a
// TeclasRetidas lives it holds those keys back, and when it ends it lets them go without effect.
class TeclasRetidas : public TeclasDaJanela {
public:
    explicit TeclasRetidas(QWidget* janela) : TeclasDaJanela(janela) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keys whose press was held: their release is held with it. A release of a key pressed
    // before (the key that started the correction) goes on as it came.
    std::vector<int> pressionadas_;
};

// The keys typed while a step that a key started (F12, F9, Enter) builds the next screen. The new
// screen's items show and take clicks before the step ends, and a student who types at once means
// those keys for them: while a TeclasAdiadas lives it holds them back, and when it ends it hands
// them to the window again, in order, to reach whatever then has the focus. The function keys
// typed meanwhile stay without effect: they are steps of their own, not taken while one runs.
class TeclasAdiadas : public TeclasDaJanela {
public:
    explicit TeclasAdiadas(QWidget* janela) : TeclasDaJanela(janela) {}
    ~TeclasAdiadas() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::unique_ptr<QKeyEvent>> adiadas_;
};

} // namespace pel
