#pragma once
// What the items made of a text and a small framed answer box share: the text (with an optional
// picture above it), the box and its frame, the colours they are drawn in, and the handlers that
// treat them alike. The true-or-false item, the ordering item and the matching target are built
// on it; each places the elements its own way.
#include "items/MarkedItem.h"

class QLabel;

namespace pel {

class BoxedItem : public MarkedItem {
    Q_OBJECT

public:
    QString Texto() const override;
    void setTexto(const QString& text) override;
    quint32 ForeColor() const override { return label1Fore_; }
    void setForeColor(quint32 color) override;
    quint32 BackColor() const override { return label1Back_; }
    void setBackColor(quint32 color) override;
    // A result of 0 marks the item right and 2 wrong, 1 adds no mark; each leaves it corrected and
    // disabled.
    void setResultadoCorrecao(int result) override;

    // The look of the item whose sound is playing.
    Q_INVOKABLE void FormataPlay();

    // Inner elements and looks, for the host's tests and tools.
    QLabel* itemLabel() const { return label1_; }
    OleColor answerColor() const { return boxFore_; }
    OleColor wrongAnswerColor() const { return label4Fore_; }
    OleColor itemForeColor() const { return label1Fore_; }
    OleColor itemBackColor() const { return label1Back_; }
    OleColor controlBackColor() const { return surfaceColor(); }
    QRect itemTwips() const { return l1_; }
    QRect frameTwips() const { return s1_; }

signals:
    void Change(int Index);

protected:
    explicit BoxedItem(QWidget* parent);

    // The box is made by the item, which hands it over before the first applyColors().
    void setBox(QWidget* box) { box_ = box; }
    void applyColors();
    // The text in the screen's colour on the item's own back colour.
    void textLook();
    // The text's colours and the item's own back colour.
    void setLook(OleColor textFore, OleColor textBack, OleColor surface);
    // The width a new text gives the item: room for the text and 500 twips beyond it.
    virtual void fitWidthToText();

    // The same pointer over the box, the text and the item itself.
    void setPointers(const QString& icon);
    // The modes the student does not type in (0 and 1): the item enabled, its pointer telling what
    // a click does.
    void browse(int mode);
    // The mode that only shows the item (3): disabled, not corrected, the plain pointer; with
    // `homeToFocus`, a Home keystroke to the widget focused once the item is disabled.
    void showOnly(bool homeToFocus);
    // The mark with its caption, shown at that place.
    void showMark(const QString& caption, QPoint twips);
    // No mark, no caption, and no wrong answer beside the box.
    void clearMark();
    // What a click on the item does first: the page change is cleared, the shared player and the
    // statement slider are stopped and, when `play`, the item's sound is played. The sound's wait
    // lets other events run, which may unload the item: false when it is gone.
    bool clickSound(ItemHost& h, bool play);

    // With a picture: the picture at the top and the text under it. The size the item takes, with
    // `margin` right of the wider of the two and `gap` under the text; the picture alone when the
    // text is a single blank.
    QSize stackUnderPicture(int margin, int gap);
    // Places every element and gives the item its size.
    void placeElements(const QRect& boxTwips, int width, int height);

    // The frame around the box.
    void paintEvent(QPaintEvent* event) override;

    QLabel* label1_;
    // Places in twips of the text and of the frame; the item sets them.
    QRect l1_, s1_;
    OleColor label1Fore_ = itemcolor::Black, label1Back_ = itemcolor::White;
    OleColor boxFore_ = itemcolor::Green, boxBack_ = itemcolor::White;
    OleColor label4Fore_ = itemcolor::Black;
    OleColor shapeColor_ = itemcolor::Black;

private:
    QWidget* box_ = nullptr;
};

} // namespace pel
