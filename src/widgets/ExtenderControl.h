#pragma once
// What the host window gives every control it holds (the picture and label
// controls, the drawing and slider controls of the screens, the exercise
// items): place and size in twips (kept exactly as written; the widget is
// placed on whole pixels), Visible, Enabled, Index, Tag, Move, ZOrder,
// Refresh, and a window handle by which the scrolling canvas finds the
// control again.
#include <QWidget>

class QMouseEvent;

namespace pel {

class ExtenderControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisibleFlag)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFlag)
    Q_PROPERTY(QString Name READ Name)
    Q_PROPERTY(int Index READ Index WRITE setIndex)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)
    Q_PROPERTY(int hwnd READ hwnd)

public:
    // Handles come from two ranges apart: the item controls' and the other controls'.
    enum class HandleRange { Controls, Items };

    explicit ExtenderControl(QWidget* parent = nullptr, HandleRange range = HandleRange::Controls);
    ~ExtenderControl() override;

    // The control whose hwnd is given, or nullptr.
    static ExtenderControl* fromHandle(int hwnd);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setLeft(int twips) { Move(twips, top_, width_, height_); }
    void setTop(int twips) { Move(left_, twips, width_, height_); }
    void setWidth(int twips) { Move(left_, top_, twips, height_); }
    void setHeight(int twips) { Move(left_, top_, width_, twips); }
    bool Visible() const { return !isHidden(); }
    void setVisibleFlag(bool visible) { setVisible(visible); }
    virtual bool Enabled() const { return isEnabled(); }
    virtual void setEnabledFlag(bool enabled) { setEnabled(enabled); }
    QString Name() const { return objectName(); }
    int Index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    int hwnd() const { return handle_; }

    Q_INVOKABLE void Move(int left);
    Q_INVOKABLE void Move(int left, int top);
    Q_INVOKABLE void Move(int left, int top, int width);
    Q_INVOKABLE void Move(int left, int top, int width, int height);
    Q_INVOKABLE void ZOrder(int position = 0);
    Q_INVOKABLE virtual void Refresh() { repaint(); }

    // A loaded element takes its template's place and size.
    void readProperties(const ExtenderControl& from);

protected:
    // The width or height in twips has changed (also while the control is hidden, when the
    // widget itself hears of its size only once shown).
    virtual void sizeChanged() {}

    // Mouse position of an event in twips of the widget it was given to.
    static QPointF twipsOf(const QMouseEvent* event);

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int index_ = 0;
    QString tag_;
    int handle_ = 0;
};

// Places a widget given in twips on whole pixels.
void placeInTwips(QWidget* widget, double left, double top, double width, double height);

} // namespace pel
