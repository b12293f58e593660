#pragma once
// The keys typed into a window while a correction runs. The correction waits (its blink, its
// sound) and moves the focus on to the next open item when it is over: a key typed meanwhile was
// meant for the item being corrected, not for the next one, which the student has not looked at
// yet. While a TeclasRetidas lives it holds those keys back, and when it ends it lets them go
// without effect.
#include "widgets/WindowProbe.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

namespace pel {

class TeclasRetidas : public QObject {
public:
    explicit TeclasRetidas(QWidget* janela);
    ~TeclasRetidas() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> janela_;
    // Keys whose press was held: their release is held with it. A release of a key pressed
    // before (the key that started the correction) goes on as it came.
    std::vector<int> pressionadas_;
    InputHeldNote held_;
};

} // namespace pel
