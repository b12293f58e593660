#pragma once
// A boxed item whose box is a one-line entry the student types the answer into (the
// true-or-false item and the ordering item). Under the box lies a flat button, never seen, that
// takes the focus while the box is locked. Every key typed into the box is told to the host
// first (KeyDown); an unlocked box then runs it through the item's key filter.
#include "items/BoxedItem.h"

class QLineEdit;
class QPushButton;

namespace pel {

class EntryItem : public BoxedItem {
    Q_OBJECT
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString Default READ Default WRITE setDefault)

public:
    bool Locked() const;
    void setLocked(bool locked);
    // The answer in the box.
    QString Default() const;
    virtual void setDefault(const QString& answer) = 0;

    QWidget* tabTarget() const override;
    // The parking button and the box, for the host's tests and tools.
    QPushButton* focusParking() const { return command1_; }
    QLineEdit* answerBox() const { return text1_; }
    QRect answerBoxTwips() const { return t1_; }

signals:
    void KeyDown(int Index, short& KeyCode, short& Shift);

protected:
    explicit EntryItem(QWidget* parent);

    // The character code the filter sees for a key, -1 for a key that types none.
    virtual int typedCode(const QKeyEvent* key) const;
    // The key filter on a typed character; true when the key was handled here.
    virtual bool filterKey(int ascii) = 0;
    // The box took the focus while the program runs.
    virtual void boxFocused() = 0;

    // The caret at the start, nothing selected.
    void clearSelection();
    // The focus to the parking button, when it is shown and enabled (while the box is locked).
    void parkFocus();
    // The typing mode (2): the box unlocked with nothing selected, focused when shown, its
    // answer in blue, the item not corrected and the writing pointer over the box.
    void openForTyping();
    // The box and the wrong answer beside it take the item's font; the size the box takes in
    // it (300 x 285 at 12 points).
    QSize fontToBox();
    // Places every element, the parking button under the box.
    void placeElements(int width, int height);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* text1_;
    QPushButton* command1_;
    // Places in twips of the box and of the parking button; the item sets them.
    QRect t1_, c1_;
};

} // namespace pel
