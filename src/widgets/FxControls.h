#pragma once
// The picture kit's controls every window is built from: a picture (with an optional hot-spot
// map that names the region under the pointer), a caption with its effects, a filled shape and a
// short rich caption. Places and sizes in twips; colours are 0x00BBGGRR values.
//
// Mouse events: the picture and the caption raise their mouse events and then leave the event
// to the widget under them, as a plain widget does, unless the window lets them take the
// pointer (takesPointer).
//
// Pointer codes are the kit's: 0 its default, 1 the arrow, 20 and 99 the pointing hand.
#include "base/Colors.h"
#include "widgets/ExtenderControl.h"
#include "widgets/HotSpotMap.h"

#include <QPixmap>

class QMouseEvent;

namespace pel {

// Sets a widget's pointer by the kit's code. The toolbars set their pictures' pointers on every
// redraw: a pointer the widget already has is left alone.
void applyMousePointer(QWidget* widget, int code);
void setCursorShape(QWidget* widget, Qt::CursorShape shape);

// Lets a window's handlers take the pointer over a picture or caption: every move reaches the
// control, and no mouse event goes on to the widget under it.
void takesPointer(QWidget* control);

// Passes a mouse move over one control on to another at the same place of the screen, so that
// the other's own pointer handling goes on (a button picture over its bar).
void forwardMouseMove(QWidget* from, const QPoint& pos, QWidget* to);

class FxImage;
// A button picture over its bar: its moves go on to the bar (forwardMouseMove), and so does its
// leaving, as a move at the place the pointer went (outside the bar when that is another window or
// none). The bar's hover rule learns of a pointer that went from the picture straight onto another
// control over the bar (a seek bar, a neighbour's picture), which gives the bar no move of its own.
void relayPointer(FxImage* button, QWidget* bar);

// What the picture and the caption share: a back colour shown unless TRANSPARENT, the kit's
// pointer, and the mouse handling (a click is a left press and a release over the control).
class FxControl : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool TRANSPARENT READ TRANSPARENT WRITE setTRANSPARENT)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)

public:
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    bool TRANSPARENT() const { return transparent_; }
    void setTRANSPARENT(bool on);
    int MousePointer() const { return pointer_; }
    void setMousePointer(int code);

protected:
    FxControl(QWidget* parent, bool transparent);

    // A loaded element takes its template's place and these.
    void readProperties(const FxControl& from);
    // Marks a mouse event taken or passed on, and keeps the press that may start a click.
    void notePress(QMouseEvent* event);
    void noteMove(QMouseEvent* event);
    // Whether a release ends a click.
    bool noteRelease(QMouseEvent* event);
    // Sets a property and repaints only when its value changes: windows set their captions and
    // colours again on every refresh, most often to what they already are.
    template <class T>
    void setLook(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        update();
    }

    OleColor backColor_ = 0x00FFFFFFu;
    bool transparent_;

private:
    int pointer_ = 0;
    bool pressed_ = false;
};

// Picture control (FXImage). Its picture is stretched over the control, or with Stretch off
// shown at its own size from the top-left corner. It fills its back colour where the picture
// leaves room unless TRANSPARENT; a border lies inside its rectangle. The hot-spot map is in
// pixels of the picture; the region under the pointer is the area the last mouse event given
// to the control lay in: its index (the area's name as a number, -1 for none) and its name.
class FxImage : public FxControl {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString Filename READ Filename WRITE setFilename)
    Q_PROPERTY(quint32 TransparentColor READ TransparentColor WRITE setTransparentColor)
    Q_PROPERTY(qint16 BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(int HotSpotIndex READ HotSpotIndex)
    Q_PROPERTY(QString HotSpotName READ HotSpotName)

public:
    explicit FxImage(QWidget* parent = nullptr);

    // The picture's file; an empty name shows none. A missing file raises 53, a file that is
    // not a picture 481.
    QString Picture() const { return file_; }
    void setPicture(const QString& name);
    // The content picture's file. Content may name a picture that is not on the disc, or one
    // that cannot be read: the control then shows none instead of stopping the screen's build.
    QString Filename() const { return file_; }
    void setFilename(const QString& name);
    // A window's picture: a blank name or a file that cannot be read shows nothing.
    void setPictureFile(const QString& name);
    // A picture already read.
    void setPicture(const QPixmap& picture);
    // A picture read before from that file, which the control then names as its own.
    void setPicture(const QString& name, const QPixmap& picture);
    void clearPicture() { setPicture(QPixmap()); }
    const QPixmap& pixmap() const { return picture_; }

    quint32 TransparentColor() const { return transparentColor_; }
    void setTransparentColor(quint32 color);
    qint16 BorderWidth() const { return borderWidth_; }
    void setBorderWidth(qint16 width);
    quint32 BorderColor() const { return borderColor_; }
    void setBorderColor(quint32 color);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);

    // A blank name, a missing file or one that cannot be read leaves no hot spots.
    void setHotSpotFile(const QString& name);
    const HotSpotMap& hotSpots() const { return hotSpots_; }
    int HotSpotIndex() const;
    QString HotSpotName() const { return region_; }

    // A loaded element takes its template's place, size and look (stretch, back colour,
    // transparency, pointer handling), not its picture.
    void readProperties(const FxImage& from);

signals:
    // Position in pixels of the control.
    void MouseDown(Qt::MouseButton button, const QPoint& pos);
    void MouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void MouseUp(Qt::MouseButton button, const QPoint& pos);
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showPicture(QPixmap picture);
    // A picture without transparent parts stretched over the whole control hides what lies behind
    // it: the window then does not paint that first (the toolbar's pictures are redrawn several
    // times in each correction, over a full-window background).
    void noteCoverage();
    void follow(const QPoint& pos);

    QString file_;
    QPixmap picture_;
    OleColor transparentColor_ = 0;
    bool hasTransparentColor_ = false;
    qint16 borderWidth_ = 0;
    OleColor borderColor_ = 0;
    bool stretch_ = true;
    HotSpotMap hotSpots_;
    QString region_;
};

// Caption control (FXLabel). A caption on its back colour (a vertical gradient to a second
// colour once one is given), or on nothing when TRANSPARENT; it may show a picture stretched
// under the caption. A carriage return breaks the line; with WordWrap long lines wrap at words;
// with UseMnemonic "&&" shows one "&" and a single "&" marks the next character (drawn plainly).
// Effect gives its frame: 0 flat, 99 a soft frame, 20 the stronger frame of a pointed item;
// a framed caption stands 4 pixels in from the sides.
class FxLabel : public FxControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(bool UseMnemonic READ UseMnemonic WRITE setUseMnemonic)
    Q_PROPERTY(int Effect READ Effect WRITE setEffect)
    Q_PROPERTY(int EffectSpeed READ EffectSpeed WRITE setEffectSpeed)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)

public:
    enum EffectKind { EffectFlat = 0, EffectPointed = 20, EffectFramed = 99 };

    explicit FxLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The caption as the student sees it.
    QString shownText() const;

    void setBackColor2(quint32 color);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    void setPicture(const QPixmap& picture);
    const QPixmap& pixmap() const { return picture_; }
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool UseMnemonic() const { return useMnemonic_; }
    void setUseMnemonic(bool on);
    int Effect() const { return effect_; }
    void setEffect(int effect);
    // Kept for the callers that set it; the frame is drawn at once.
    int EffectSpeed() const { return effectSpeed_; }
    void setEffectSpeed(int speed) { effectSpeed_ = speed; }
    double FontSize() const { return font().pointSizeF(); }
    void setFontSize(double points);
    bool FontBold() const { return font().bold(); }
    void setFontBold(bool bold);

    // A loaded element takes its template's place, caption, picture and look.
    void readProperties(const FxLabel& from);

signals:
    void MouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    QPixmap picture_;
    OleColor backColor2_ = 0;
    bool gradient_ = false;
    OleColor foreColor_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap_ = false;
    bool useMnemonic_ = false;
    int effect_ = EffectFlat;
    int effectSpeed_ = 0;
};

// A filled rectangle: the shadow under a screen object. It never takes the pointer from what
// lies under it.
class FxShape : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(quint32 FillColor READ FillColor WRITE setFillColor)

public:
    explicit FxShape(QWidget* parent = nullptr);

    quint32 FillColor() const { return fillColor_; }
    void setFillColor(quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OleColor fillColor_ = 0x00808080u;
};

// A short rich caption (bold Arial) that may size itself to its text: the item numbers.
// Alignment 0 left, 1 right, 2 centred.
class FxRText : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(double FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(qint16 Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(qint16 TextX READ TextX WRITE setTextX)

public:
    explicit FxRText(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    qint16 Alignment() const { return alignment_; }
    void setAlignment(qint16 alignment);
    // Horizontal offset of the text from where its alignment puts it, in twips.
    qint16 TextX() const { return textX_; }
    void setTextX(qint16 offset);

    void readProperties(const FxRText& from);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToText();

    QString caption_;
    bool autoSize_ = false;
    OleColor foreColor_ = 0;
    double fontSize_ = 12;
    qint16 alignment_ = 0;
    qint16 textX_ = 0;
};

} // namespace pel
