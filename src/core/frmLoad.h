#pragma once
// The loading window: a banner and a bar that climbs while the start runs.
#include "base/Timer.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <functional>

namespace pel {

class frmLoad : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmLoad"); }

    frmLoad();
    ~frmLoad() override;

    // Runs the bar to its end in about five steps of 100 ms, without yielding. The steps keep
    // their pace from the first: painting one does not push the next later, and work that
    // outlasts one step is made up by the steps after it. The work given runs once, within the
    // wait for the first step at which ready() holds, or for the last step (at once when the bar
    // is full already); it must show nothing.
    void Finaliza(const std::function<void()>& meanwhile = {}, const std::function<bool()>& ready = {});

    QLabel* lbFT1;
    QProgressBar* prgBarLoading;
    Timer tmrLoadingFT;
    int intPassoCarga = 1;

protected:
    bool event(QEvent* e) override;

private:
    void Form_Activate();
    void tmrLoadingFT_Timer();
    void centre();

    bool activatedOnce_ = false;
};

} // namespace pel
