#pragma once
// The picture, label, shape and rich-label controls of the exercise player's
// screens (backgrounds, pictures of the content, shadows, sound icons, virtual
// objects and item numbers). They draw into their host window and carry the
// members the player sets by name; place and size in twips as every control of
// a screen.
#include "base/Colors.h"
#include "canvas/ExtenderControl.h"

#include <QPixmap>

namespace pel {

// A picture: its file, an optional transparent colour, a border and its back colour where it
// shows no picture.
class FxImage : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
    Q_PROPERTY(QString Filename READ Filename WRITE setFilename)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool TRANSPARENT READ TRANSPARENT WRITE setTRANSPARENT)
    Q_PROPERTY(quint32 TransparentColor READ TransparentColor WRITE setTransparentColor)
    Q_PROPERTY(qint16 BorderWidth READ BorderWidth WRITE setBorderWidth)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)

public:
    explicit FxImage(QWidget* parent = nullptr);

    // The picture's file as a Windows path; an empty path shows none. A missing file raises 53.
    QString Picture() const { return picturePath_; }
    void setPicture(const QString& winPath);
    const QPixmap& pixmap() const { return picture_; }
    // The content picture's file as a Windows path. Content may name a picture that is not on
    // the disc: the control then shows none instead of stopping the screen's build.
    QString Filename() const { return picturePath_; }
    void setFilename(const QString& winPath);

    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    bool TRANSPARENT() const { return transparent_; }
    void setTRANSPARENT(bool on);
    quint32 TransparentColor() const { return transparentColor_; }
    void setTransparentColor(quint32 color);
    qint16 BorderWidth() const { return borderWidth_; }
    void setBorderWidth(qint16 width);
    quint32 BorderColor() const { return borderColor_; }
    void setBorderColor(quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString picturePath_;
    QPixmap picture_;
    OleColor backColor_ = 0x00FFFFFFu;
    bool transparent_ = false;
    OleColor transparentColor_ = 0;
    bool hasTransparentColor_ = false;
    qint16 borderWidth_ = 0;
    OleColor borderColor_ = 0;
};

// A one-line caption on a back colour (or on nothing when transparent); may show a picture.
class FxLabel : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool TRANSPARENT READ TRANSPARENT WRITE setTRANSPARENT)

public:
    explicit FxLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    bool TRANSPARENT() const { return transparent_; }
    void setTRANSPARENT(bool on);
    void setPixmap(const QPixmap& picture);
    const QPixmap& pixmap() const { return picture_; }

    // A loaded element takes its template's place, caption, colours and picture.
    void readProperties(const FxLabel& from);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QPixmap picture_;
    OleColor backColor_ = 0x00FFFFFFu;
    OleColor foreColor_ = 0;
    bool transparent_ = true;
};

// A filled rectangle: the shadow under a screen object.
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

// A short rich caption that may size itself to its text: the item numbers.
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
    void setAlignment(qint16 alignment) { alignment_ = alignment; update(); }
    // Horizontal offset of the text from where its alignment puts it, in twips.
    qint16 TextX() const { return textX_; }
    void setTextX(qint16 offset) { textX_ = offset; update(); }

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
