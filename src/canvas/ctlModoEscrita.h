#pragma once
// The writing-mode indicator of the exercise player: a background picture with a centred caption
// that tells whether typing inserts or overwrites; HighLight turns the caption white on red.
#include "base/Colors.h"
#include "widgets/ExtenderControl.h"

class QLabel;
class QMouseEvent;

namespace pel {

class ctlModoEscrita : public ExtenderControl {
    Q_OBJECT
    Q_CLASSINFO("Members", "HighLight:op Caption:rw hwnd:r ImagemFundo:rw")
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QString ImagemFundo READ ImagemFundo WRITE setImagemFundo)

public:
    explicit ctlModoEscrita(QWidget* parent = nullptr);

    Q_INVOKABLE void HighLight(bool pblnOn);
    QString Caption() const;
    void setCaption(const QString& caption);
    QString ImagemFundo() const { return imagemFundo_; }
    // Stores the name, then loads the picture (a Windows path); one that cannot be loaded raises.
    void setImagemFundo(const QString& winPath);

    QLabel* captionLabel() const { return label_; }
    const QPixmap& background() const { return picture_; }
    bool highlighted() const { return highlighted_; }

signals:
    void Click();
    void MouseMove(short Button, short Shift, float X, float Y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_ = nullptr;
    QString imagemFundo_;
    QPixmap picture_;
    bool highlighted_ = false;
    bool pressed_ = false;
};

} // namespace pel
