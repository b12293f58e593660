#pragma once
// Tooltip control (VDTTip) of the picture kit.
#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

namespace pel {

// Tooltip control (VDTTip). Watches the controls attached to it; when a tip is about to pop up
// over one of them it raises Popup with the control's name and index and the pointer's place
// in pixels of that control. The handler sets the text (nothing shows while it stays empty)
// and may set ExtraOffX and ExtraOffY, pixels added to the tip's place.
class VDTTip : public QObject {
    Q_OBJECT

public:
    explicit VDTTip(QObject* parent = nullptr);

    void attach(QWidget* control);
    int ExtraOffX = 0;
    int ExtraOffY = 0;
    // The last text shown, for tests.
    QString textoMostrado() const { return mostrado_; }

    // Runs the pop-up as the pointer at pos (pixels of the control) would; returns the text.
    QString popupAt(QWidget* control, const QPoint& pos);

signals:
    void Popup(const QString& controlName, int index, int hwnd, QString& text, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString mostrado_;
};

} // namespace pel
