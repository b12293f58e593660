#pragma once
// The keys typed into a window while a correction runs. The correction waits (its blink, its
// sound) and meanwhile parks the focus on a hidden button: a key typed then would land there and
// vanish. While a TeclasRetidas lives it holds those keys back, and when it ends it hands them, in
// the order typed, to the widget that has the focus by then, the item the student goes on with.
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QKeyEvent;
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
    std::vector<std::unique_ptr<QKeyEvent>> retidas_;
    // Keys whose press was held: their release is held with it. A release of a key pressed
    // before (the key that started the correction) goes on as it came.
    std::vector<int> pressionadas_;
};

} // namespace pel
