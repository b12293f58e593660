#pragma once
// The picture kit's controls that the media windows are built from: a picture control (with an
// optional hot-spot map that names the region under the pointer), a caption control, and the
// tooltip control that asks its window for the text when it pops up. Places and sizes in twips.
//
// Pointer codes are the kit's: 0 its default, 1 the arrow, 20 and 99 the pointing hand.
#include "canvas/ExtenderControl.h"
#include "widgets/HotSpotMap.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QMouseEvent;

namespace pel {

// Sets a widget's pointer by the kit's code.
void aplicaPonteiro(QWidget* widget, int codigo);

// A picture file given as a Windows path; a null picture when the name is blank, the file is
// missing or it is not a picture (the windows go on without it).
QPixmap carregaFigura(const QString& winPath);

// Picture control (FXImage). Shows its picture at its own size from its top-left corner, or,
// with `esticada`, stretched over the whole control. The hot-spot map is in pixels of the
// picture; the region under the pointer is the area the last mouse event given to the
// control lay in: its index (the area's name as a number, -1 for none) and its name.
class FxPicture : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
    Q_PROPERTY(int HotSpotIndex READ HotSpotIndex)
    Q_PROPERTY(QString HotSpotName READ HotSpotName)

public:
    explicit FxPicture(QWidget* parent = nullptr);

    // The file as a Windows path; a blank name or a missing file shows nothing.
    void setPictureFile(const QString& winPath);
    QString pictureFile() const { return arquivo_; }
    void setPicture(const QPixmap& picture);
    void clearPicture() { setPicture(QPixmap()); }
    const QPixmap& picture() const { return figura_; }
    // Shows the picture stretched over the control.
    bool esticada = false;
    // Shown where the control has no picture; invalid: nothing is painted there.
    QColor corFundo;

    int MousePointer() const { return ponteiro_; }
    void setMousePointer(int codigo);

    void setHotSpotFile(const QString& winPath);
    const HotSpotMap& hotSpots() const { return mapa_; }
    int HotSpotIndex() const;
    QString HotSpotName() const { return regiao_; }

    // A loaded element takes its template's place, size and pointer.
    void readProperties(const FxPicture& from);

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
    void acompanha(const QPoint& pos);

    QString arquivo_;
    QPixmap figura_;
    HotSpotMap mapa_;
    QString regiao_;
    int ponteiro_ = 0;
    bool pressionado_ = false;
};

// Caption control (FXLabel). Its caption follows the old label rule: "&&" shows one "&" and a
// single "&" marks the next character (drawn plainly here). It may show a picture, stretched
// over it, under the caption; with a second colour its back is a vertical gradient.
class FxCaption : public ExtenderControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)

public:
    explicit FxCaption(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    // The caption as the student sees it.
    QString shownText() const;

    void setBackColor(quint32 color);
    void setBackColor2(quint32 color);
    void setForeColor(quint32 color);
    // No back colour: what lies under the control shows through.
    void setTransparent(bool on);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return figura_; }
    void setAlignment(Qt::Alignment alignment);
    void setFontSize(double points, bool bold = false);

    int MousePointer() const { return ponteiro_; }
    void setMousePointer(int codigo);

    void readProperties(const FxCaption& from);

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
    QPixmap figura_;
    OleColor backColor_ = 0x00FFFFFFu;
    OleColor backColor2_ = 0;
    bool gradiente_ = false;
    OleColor foreColor_ = 0;
    bool transparent_ = true;
    Qt::Alignment alinhamento_ = Qt::AlignLeft | Qt::AlignVCenter;
    int ponteiro_ = 0;
    bool pressionado_ = false;
};

// Passes a mouse move over a button picture on to the bar's hot-spot picture, at the same
// place of the screen, so that the bar's own pointer handling goes on.
void repassaMovimento(QWidget* de, const QPoint& pos, FxPicture* barra);

// Tooltip control (VDTTip). Watches the controls attached to it; when a tip is about to pop up
// over one of them it raises Popup with the control's name and index and the pointer's place
// in pixels of that control. The handler sets the text (nothing shows while it stays empty)
// and may set ExtraOffX and ExtraOffY, pixels added to the tip's place.
class VDTTip : public QObject {
    Q_OBJECT

public:
    explicit VDTTip(QObject* parent = nullptr);

    void attach(QWidget* control);
    int ExtraOffX = 0;
    int ExtraOffY = 0;
    // The last text shown, for tests.
    QString textoMostrado() const { return mostrado_; }

    // Runs the pop-up as the pointer at pos (pixels of the control) would; returns the text.
    QString popupAt(QWidget* control, const QPoint& pos);

signals:
    void Popup(const QString& controlName, int index, int hwnd, QString& text, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString mostrado_;
};

} // namespace pel
