#pragma once
// What the items made of a text and a small answer box share: the text (with an optional
// picture above it), the box, the correction mark and the label of the student's wrong
// answer, and the colours they are drawn in. The true-or-false item, the ordering item and the
// matching target are built on it; each places the elements its own way.
#include "items/ItemControl.h"

class QLabel;

namespace pel {

class MarkLabel;

class BoxedItem : public ItemControl {
public:
    QString Image() const override { return image_; }
    void setImage(const QString& path) override;
    quint32 ForeColor() const override { return label1Fore_; }
    void setForeColor(quint32 color) override;
    void setBackColor(quint32 color) override;

protected:
    explicit BoxedItem(QWidget* parent);

    // The box is made by the item, which hands it over before the first applyColors().
    void setBox(QWidget* box) { box_ = box; }
    void applyColors();
    // The text in the screen's colour on the item's own back colour.
    void textLook();
    virtual void relayout() = 0;

    QLabel* label1_;
    MarkLabel* label3_;
    QLabel* label4_;
    QLabel* picture1_;
    // Places in twips of the text and of the picture; the item sets them.
    QRect l1_, p1_;
    OleColor label1Fore_ = itemcolor::Black, label1Back_ = itemcolor::White;
    OleColor boxFore_ = itemcolor::Green, boxBack_ = itemcolor::White;
    OleColor label4Fore_ = itemcolor::Black;
    OleColor normalBack_ = itemcolor::White;
    OleColor shapeColor_ = itemcolor::Black;
    QString image_;

private:
    QWidget* box_ = nullptr;
};

} // namespace pel
