#pragma once
// What the answer items with a text, an optional picture and a correction mark share: the
// picture, the mark and the label of the student's wrong answer, their places, the item's font
// and its back colour when nothing marks it. The boxed items and the multiple-choice option are
// built on it; each places the elements its own way.
#include "items/ItemControl.h"

class QLabel;

namespace pel {

class MarkLabel;

class MarkedItem : public ItemControl {
    Q_OBJECT
    // Reached by name only where a kind lists it among its members.
    Q_PROPERTY(bool Label3V READ Label3V)

public:
    // A loaded element takes the template's saved text and picture.
    void readProperties(const MarkedItem& from);

    QString Image() const override { return image_; }
    void setImage(const QString& path) override;

    // Whether the correction mark shows.
    bool Label3V() const;

    // Inner elements, for the host's tests and tools.
    MarkLabel* markLabel() const { return label3_; }
    QLabel* pictureBox() const { return picture1_; }
    QLabel* wrongAnswerLabel() const { return label4_; }
    QRect markTwips() const { return l3_; }
    QRect wrongAnswerTwips() const { return l4_; }

protected:
    explicit MarkedItem(QWidget* parent);

    virtual void relayout() = 0;

    // The pointer over the item in the modes the student does not type in: the sound icon where
    // a click plays the item's sound (0), the click icon until the item is corrected (1).
    QString browsePointer(int mode) const;

    QLabel* picture1_;
    MarkLabel* label3_;
    QLabel* label4_;
    // Places in twips of the picture, the mark and the wrong answer; the item sets them.
    QRect p1_, l3_, l4_;
    OleColor normalBack_ = itemcolor::White;
    QString image_;
    // A layout under way: what it changes does not lay the item out again.
    bool laying_ = false;
};

} // namespace pel
