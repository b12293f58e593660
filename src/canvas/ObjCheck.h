#pragma once
// One correction mark beside an answer: a letter of the mark font "CheckDORV" ("A" right, "B"
// partly right, "C" wrong, "O" as the correction writes it) shown without any background, so
// that only the mark's own pixels cover what lies beneath.
//
// RemoveFundo makes that see-through look: the control paints a pure white canvas with the glyph
// over it, copies what its window then holds into a picture, and shows that picture with every
// pure white pixel transparent. Each Caption or ForeColor write, each Refresh and each showing
// rebuilds it; a hidden mark's picture, taken without the canvas, is copied when it is first
// asked for or painted.
//
// The old picture calls keep their names and roles in our own terms: a drawing context is named
// by its window's handle, a bitmap handle names a copied image until a picture takes it over.
// Our displays are never palette-based, so no palette is ever built (hPal is 0).
#include "base/Colors.h"
#include "widgets/ExtenderControl.h"

#include <QImage>
#include <QObject>
#include <QPixmap>

namespace pel {

class ItemFont;

// A picture object: an image that the picture owns.
class StdPicture : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Handle READ Handle)
    Q_PROPERTY(int Width READ Width)
    Q_PROPERTY(int Height READ Height)

public:
    StdPicture(int handle, QImage image, int hPal, QObject* parent = nullptr);

    int Handle() const { return handle_; }
    // The size in twips, as the old picture objects gave it (in their own units).
    int Width() const { return image_.width() * 15; }
    int Height() const { return image_.height() * 15; }
    const QImage& image() const { return image_; }
    int palette() const { return hPal_; }

private:
    int handle_;
    QImage image_;
    int hPal_;
};

class ObjCheck : public ExtenderControl {
    Q_OBJECT
    Q_CLASSINFO("Members", "AutoSize:rw Caption:rw Font:r ForeColor:rw Refresh:op RemoveFundo:op "
                           "CreateBitmapPicture:op hDCToPicture:op hwnd:r")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QObject* Font READ Font)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit ObjCheck(QWidget* parent = nullptr);
    ~ObjCheck() override;

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    QString Caption() const;
    void setCaption(const QString& caption);
    // LabelFont: changing its name, size or boldness re-applies it to the glyph.
    QObject* Font() const;
    quint32 ForeColor() const;
    void setForeColor(quint32 color);

    Q_INVOKABLE void Refresh() override { RemoveFundo(); }
    Q_INVOKABLE void RemoveFundo();
    // Takes over the bitmap named by hBmp (and its palette) as a picture that owns it; a handle
    // that names no bitmap raises 481.
    Q_INVOKABLE QObject* CreateBitmapPicture(int hBmp, int hPal);
    // Copies a rectangle (pixels) of what the window named by hDCSrc holds into a new picture;
    // a handle that names no window raises 5.
    Q_INVOKABLE QObject* hDCToPicture(int hDCSrc, int LeftSrc, int TopSrc, int WidthSrc, int HeightSrc);

    // What the control shows now, for tests and tools: the picture and the glyph label's tag.
    StdPicture* picture() const;
    QString labelTag() const { return labelTag_; }
    QWidget* glyphLabel() const { return label_; }
    // Whether the picture is see-through where it is pure white.
    bool masked() const { return masked_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // With AutoSize the control keeps the glyph label's size.
    void sizeChanged() override { fitToLabel(); }

private:
    // What the window holds now: the white canvas while it is painted (when shown), and the glyph.
    QImage windowPixels(bool canvas) const;
    // The see-through picture of what the window holds, with or without its white canvas.
    void takePicture(bool canvas);
    // The picture of a mark that was hidden when it was rebuilt, taken now.
    void takePendingPicture() const;
    void labelChanged();
    void fitToLabel();
    bool markFont() const;
    void setPicture(StdPicture* picture);

    QWidget* label_ = nullptr;
    ItemFont* labelFont_ = nullptr;
    bool autoSize_ = true;
    QString labelTag_;
    StdPicture* picture_ = nullptr;
    QImage shown_;
    bool masked_ = false;
    bool opaque_ = true;
    bool pending_ = false; // rebuilt while hidden; the picture is not taken yet
};

} // namespace pel
