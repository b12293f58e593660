#pragma once
// The moving label: a passive label that the exercise player fills with a
// copy of an answer word (text, font, colours, place) and shows beside a gap,
// a wrong answer next to its gap for instance. It sizes itself to its text and
// never moves itself.
#include "items/ItemControl.h"

class QLabel;

namespace pel {

class MovLabel : public ItemControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "MaxPoints:v AuthorMode:v Font:v "
                "ShowFont:op Sun:op InvertLabelColor:op ResetColor:op Texto:rw InvertColor:op VerifySame:op "
                "ForeColor:rw BackColor:rw hwnd:r")
    Q_PROPERTY(qint16 MaxPoints READ MaxPoints WRITE setMaxPoints)

public:
    explicit MovLabel(QWidget* parent = nullptr);

    // Authoring only: kept for its place, read by no one.
    qint16 MaxPoints() const { return maxPoints_; }
    void setMaxPoints(qint16 points) { maxPoints_ = points; }

    QString Texto() const override;
    void setTexto(const QString& text) override;
    quint32 ForeColor() const override { return labelFore_; }
    void setForeColor(quint32 color) override;
    quint32 BackColor() const override { return labelBack_; }
    void setBackColor(quint32 color) override;

    // Nothing uses the looks on a moving label; they keep their place and do nothing.
    void ResetColor() override {}
    void InvertColor() override {}
    void InvertLabelColor() override {}
    Q_INVOKABLE void Sun(qint16 nTopI, qint16 nTopF, qint16 nLeftI, qint16 nLeftF) {}

    // State and inner element, for the host's tests and tools.
    QLabel* textLabel() const { return label1_; }
    bool following() const { return follow_; }

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;

private:
    void applyColors();
    void relayout();

    QLabel* label1_;
    QRect l1_{15, 15, 0, 0};
    OleColor labelFore_ = itemcolor::Black, labelBack_ = itemcolor::White;
    qint16 maxPoints_ = 0;
    // Gates following the pointer, which the label never does: presses and releases clear it
    // and nothing sets it.
    bool follow_ = false;
};

} // namespace pel
