#pragma once
// The tooltip hint control: it owns one tooltip window and attaches tips to
// other windows, named by their handles. The control has no surface of its
// own; all it shows is the tooltip window, which the host may also give child
// windows (the word list player puts a rich-text box inside it).
//
// The tooltip window stands in for the common-controls tooltip: it is told
// what to do by the same requests (colours, delay times, maximum width, style
// word, add a tool), watches the mouse on each tool's window itself, shows
// the tool's text once the pointer has rested there for the initial delay,
// and hides it again after the auto-pop time, when the pointer leaves the
// tool or a button is pressed on it.
#include "base/Colors.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pel {

// Tooltip window styles.
inline constexpr quint32 TTS_ALWAYSTIP = 0x01;
inline constexpr quint32 TTS_NOPREFIX = 0x02;
inline constexpr quint32 TTS_BALLOON = 0x40;
// Tool flags.
inline constexpr quint32 TTF_IDISHWND = 0x01;
inline constexpr quint32 TTF_CENTERTIP = 0x02;
inline constexpr quint32 TTF_SUBCLASS = 0x10;
// Delay-time kinds.
inline constexpr int TTDT_AUTOPOP = 2;
inline constexpr int TTDT_INITIAL = 3;

// The tool record a tool is added with (the 40-byte layout, without lParam).
struct ToolRecord {
    quint32 cbSize = 0;
    quint32 uFlags = 0;
    int hwnd = 0;
    int uId = 0;
    QRect rect;
    int hinst = 0;
    QByteArray lpszText; // ANSI (Windows-1252)
};

class TooltipWindow : public QWidget {
    Q_OBJECT

public:
    TooltipWindow();
    ~TooltipWindow() override;

    // The window whose handle is given, or nullptr.
    static TooltipWindow* fromHandle(int handle);
    int handle() const { return handle_; }

    OleColor tipBkColor() const { return bkColor_; }
    void setTipBkColor(OleColor color);
    OleColor tipTextColor() const { return textColor_; }
    void setTipTextColor(OleColor color);
    // TTDT_INITIAL or TTDT_AUTOPOP, in milliseconds; a negative time restores the default.
    int delayTime(int which) const;
    void setDelayTime(int which, int ms);
    // In pixels; negative means no maximum (one line, line breaks not honoured).
    int maxTipWidth() const { return maxTipWidth_; }
    int setMaxTipWidth(int pixels);
    quint32 styleWord() const { return style_; }
    void setStyleWord(quint32 style);
    // Copies the record; the tool's window (hwnd) is found by its handle and watched when the
    // record asks for TTF_SUBCLASS.
    bool addTool(const ToolRecord& record);
    const QList<ToolRecord>& tools() const { return records_; }

    // The text as the tip shows it (prefix characters removed unless TTS_NOPREFIX).
    QString shownText() const;
    // The tool whose tip is up, nullptr when none.
    QWidget* activeTool() const { return shown_ ? current_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tool {
        QPointer<QWidget> window;
        int record = 0;
    };
    const Tool* toolOf(QObject* watched) const;
    void pointerRests(const Tool& tool, const QPoint& globalPos);
    void popUp();
    void pop();
    QRect textRectFor(const QString& text) const;
    QMargins frameMargins() const;

    int handle_ = 0;
    OleColor bkColor_;
    OleColor textColor_;
    int initialDelay_;
    int autoPop_;
    int maxTipWidth_ = -1;
    quint32 style_ = 0;
    QList<ToolRecord> records_;
    QList<Tool> tools_;

    QPointer<QWidget> current_;
    int currentRecord_ = -1;
    QPoint pointer_;
    bool shown_ = false;
    bool popped_ = false; // timed out: not again until the pointer leaves the tool
    QTimer initialTimer_;
    QTimer autoPopTimer_;
};

class CtlFtHint : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Members", "BkColor:w TxtColor:w DelayTime:w VisibleTime:w TipWidth:w Style:w "
                           "SetToolTipObj2:op hTT:v")
    Q_PROPERTY(quint32 BkColor READ BkColor WRITE setBkColor)
    Q_PROPERTY(quint32 TxtColor READ TxtColor WRITE setTxtColor)
    Q_PROPERTY(int DelayTime READ DelayTime WRITE setDelayTime)
    Q_PROPERTY(int VisibleTime READ VisibleTime WRITE setVisibleTime)
    Q_PROPERTY(int TipWidth READ TipWidth WRITE setTipWidth)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(int hTT READ hTT WRITE sethTT)

public:
    explicit CtlFtHint(QWidget* parent = nullptr);
    // The tooltip window it made goes with it, and with it any window the host made its child.
    ~CtlFtHint() override;

    // The widget whose window handle is given: any widget that answers to "hwnd" by name
    // with that value (the controls' windows, the tooltip windows); nullptr when none.
    static QWidget* windowFromHandle(int hwnd);

    // The values last written; each is sent to the window hTT names at once.
    OleColor BkColor() const { return bkColor_; }
    void setBkColor(OleColor color);
    OleColor TxtColor() const { return txtColor_; }
    void setTxtColor(OleColor color);
    int DelayTime() const { return delayTime_; }
    void setDelayTime(int ms);
    int VisibleTime() const { return visibleTime_; }
    void setVisibleTime(int ms);
    int TipWidth() const { return tipWidth_; }
    void setTipWidth(int pixels);
    int Style() const { return style_; }
    // 1 makes the window's style TTS_ALWAYSTIP alone, 2 TTS_BALLOON alone; nothing while hTT is 0.
    void setStyle(int style);

    int hTT() const { return hTT_; }
    void sethTT(int handle) { hTT_ = handle; }

    Q_INVOKABLE void SetToolTipObj2(int objhwnd, const QString& sTipText, bool bCenter);

    // The record reused for every tool added.
    const ToolRecord& toolRecord() const { return record_; }
    // The tooltip window this control made (whatever hTT now says).
    TooltipWindow* tooltipWindow() const { return window_; }

private:
    TooltipWindow* target() const;

    int hTT_ = 0;
    OleColor bkColor_ = 0;
    OleColor txtColor_ = 0;
    int delayTime_ = 0;
    int visibleTime_ = 0;
    int tipWidth_ = 0;
    int style_ = 0;
    ToolRecord record_;
    QPointer<TooltipWindow> window_;
};

} // namespace pel
