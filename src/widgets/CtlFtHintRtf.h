#pragma once
// The rich-text hint control: one rich text box, mHintRtfBox, that it sizes
// to its content. A tooltip shows plain text only, so the word list player
// shows a formatted explanation by asking this control for a filler text as
// large as the box (ResizeRTF), giving that filler to a tooltip in the tip's
// own colours and making the box a child of the tooltip window: the tip grows
// to the filler's size and the box is seen inside it.
//
// Sizes and places are twips.
#include "base/Colors.h"
#include "widgets/RichLabel.h"

#include <QPointer>
#include <QWidget>

namespace pel {

class CtlFtHintRtf : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Members", "blnVisible:w lngTop:w lngLeft:w lngRightMargin:w strTextRtf:w "
                           "lngWidth:w lngHeight:w corBackColor:w hwnd:r ResizeRTF:op")
    Q_PROPERTY(bool blnVisible READ blnVisible WRITE setblnVisible)
    Q_PROPERTY(int lngTop READ lngTop WRITE setlngTop)
    Q_PROPERTY(int lngLeft READ lngLeft WRITE setlngLeft)
    Q_PROPERTY(int lngRightMargin READ lngRightMargin WRITE setlngRightMargin)
    Q_PROPERTY(QString strTextRtf READ strTextRtf WRITE setstrTextRtf)
    Q_PROPERTY(int lngWidth READ lngWidth WRITE setlngWidth)
    Q_PROPERTY(int lngHeight READ lngHeight WRITE setlngHeight)
    Q_PROPERTY(quint32 corBackColor READ corBackColor WRITE setcorBackColor)
    Q_PROPERTY(int hwnd READ hwnd)

public:
    explicit CtlFtHintRtf(QWidget* parent = nullptr);
    // The box goes with the control wherever the host has put it.
    ~CtlFtHintRtf() override;

    // The box whose handle is given, or nullptr.
    static QWidget* windowFromHandle(int hwnd);

    bool blnVisible() const;
    void setblnVisible(bool visible);
    int lngTop() const { return boxTop_; }
    void setlngTop(int twips);
    int lngLeft() const { return boxLeft_; }
    void setlngLeft(int twips);
    int lngRightMargin() const;
    void setlngRightMargin(int twips);
    QString strTextRtf() const { return textRtf_; }
    void setstrTextRtf(const QString& rtf);
    // The control's width (height) and the box's, both set to the value.
    int lngWidth() const { return width_; }
    void setlngWidth(int twips);
    int lngHeight() const { return height_; }
    void setlngHeight(int twips);
    OleColor corBackColor() const { return backColor_; }
    void setcorBackColor(OleColor color);
    // The box's window handle.
    int hwnd() const { return handle_; }

    // Sizes the box to its content and returns a filler text at least as large as the box,
    // of two or more equal lines of "o".
    Q_INVOKABLE QString ResizeRTF();

    // The box, nullptr once a window it was made a child of has taken it along.
    RichLabel* mHintRtfBox() const { return box_; }
    int boxWidth() const { return boxWidth_; }
    int boxHeight() const { return boxHeight_; }

private:
    void placeBox();

    QPointer<RichLabel> box_;
    int handle_ = 0;
    int boxLeft_ = 360, boxTop_ = 240, boxWidth_ = 1575, boxHeight_ = 735;
    int width_ = 0, height_ = 0;
    QString textRtf_;
    OleColor backColor_ = 0;
};

} // namespace pel
