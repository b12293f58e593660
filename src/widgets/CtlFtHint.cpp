/*
 * Attaches hover tips to widgets named by numeric handles and draws them in a frameless window
 * that takes no input. The control passes its settings and tool records to whichever tooltip
 * window its handle names, so the handle must be set before them. The window filters its tools'
 * events: a move starts a delay timer, whose timeout sizes, places and shows the tip, and a second
 * timer hides it again. The filter and both timers share the current tool, its record and the
 * shown and popped flags, which decide whether a tip may come up.
 */
#include "widgets/CtlFtHint.h"

#include "base/Text.h"
#include "widgets/CtlFtHintRtf.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace pel {

namespace {

// The delays a new tooltip window starts with: the double-click time, and ten times that.
constexpr int DefaultInitialDelay = 500;
constexpr int DefaultAutoPop = 5000;

// Between the pointer and a tip that does not point at it (about a pointer's height).
constexpr int PointerHeight = 20;
// Rectangle tips: a one-pixel border and a little room around the text.
constexpr QMargins PlainPadding(4, 2, 4, 2);
// Balloon tips: rounder and roomier, with a stem above that points at the pointer.
constexpr QMargins BalloonPadding(8, 6, 8, 6);
constexpr int StemHeight = 12;
constexpr int StemOffset = 16;
constexpr int BalloonRadius = 6;

// The table holds plain pointers, so a window enters itself when built and must take itself out
// when destroyed.
QHash<int, TooltipWindow*>& windows()
{
    static QHash<int, TooltipWindow*> table;
    return table;
}

QString fromAnsi(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    // Through unsigned char, because a plain char may be signed and would turn bytes from 0x80 up
    // into negative codes.
    for (char c : bytes)
        s += chr(static_cast<unsigned char>(c));
    return s;
}

QByteArray toAnsi(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text)
        bytes += char(asc(c));
    return bytes;
}

// The cast is valid for mouse events only; eventFilter calls this for MouseMove alone.
QPoint globalPosOf(const QEvent* event)
{
    return static_cast<const QMouseEvent*>(event)->globalPosition().toPoint();
}

} // namespace

// --- The tooltip window ----------------------------------------------------------------------

TooltipWindow::TooltipWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput),
      bkColor_(systemColor(SystemColor::InfoBackground)),
      textColor_(systemColor(SystemColor::InfoText)), initialDelay_(DefaultInitialDelay),
      autoPop_(DefaultAutoPop)
{
    // Handles of their own, apart from the controls' ranges.
    static int next = 0x02000000;
    // Counted up before use, so the first handle is 0x02000001; 0 stays free to mean no window.
    handle_ = ++next;
    windows().insert(handle_, this);
    setProperty("hwnd", handle_);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A balloon fills only its rounded body and stem; the rest of the window's rectangle has to
    // show what lies behind it.
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(QApplication::font("QTipLabel"));
    initialTimer_.setSingleShot(true);
    autoPopTimer_.setSingleShot(true);
    connect(&initialTimer_, &QTimer::timeout, this, &TooltipWindow::popUp);
    // The flag is set after the tip is hidden, so that further moves over the same tool do not
    // bring it straight back.
    connect(&autoPopTimer_, &QTimer::timeout, this, [this] {
        pop();
        popped_ = true;
    });
}

TooltipWindow::~TooltipWindow()
{
    // Without this, fromHandle would hand out a pointer to a destroyed window.
    windows().remove(handle_);
    for (const Tool& tool : tools_)
        if (tool.window)
            tool.window->removeEventFilter(this);
}

TooltipWindow* TooltipWindow::fromHandle(int handle)
{
    return handle ? windows().value(handle) : nullptr;
}

void TooltipWindow::setTipBkColor(OleColor color)
{
    bkColor_ = color;
    update();
}

void TooltipWindow::setTipTextColor(OleColor color)
{
    textColor_ = color;
    update();
}

int TooltipWindow::delayTime(int which) const
{
    return which == TTDT_INITIAL ? initialDelay_ : which == TTDT_AUTOPOP ? autoPop_ : 0;
}

// A kind other than the two is ignored. A timer already running keeps its old time; the new one
// counts from the next start.
void TooltipWindow::setDelayTime(int which, int ms)
{
    if (which == TTDT_INITIAL)
        initialDelay_ = ms < 0 ? DefaultInitialDelay : ms;
    else if (which == TTDT_AUTOPOP)
        autoPop_ = ms < 0 ? DefaultAutoPop : ms;
}

int TooltipWindow::setMaxTipWidth(int pixels)
{
    // Every negative width is stored as -1, and the width set before is returned.
    return std::exchange(maxTipWidth_, pixels < 0 ? -1 : pixels);
}

void TooltipWindow::setStyleWord(quint32 style)
{
    style_ = style;
    update();
}

bool TooltipWindow::addTool(const ToolRecord& record)
{
    // The record is kept and true returned even when no widget is found for it; such a tool is not
    // watched, so its tip does not come up.
    records_.append(record);
    Tool tool;
    // Records are only ever appended, so this index stays valid.
    tool.record = int(records_.size()) - 1;
    if (record.uFlags & TTF_IDISHWND)
        tool.window = CtlFtHint::windowFromHandle(record.uId);
    if (tool.window && (record.uFlags & TTF_SUBCLASS)) {
        // The tool's own window tells us of the mouse; a scroll area hears it on its viewport.
        QWidget* w = tool.window;
        w->installEventFilter(this);
        // Without tracking, moves would arrive only while a button is held down, and resting the
        // pointer would start no wait.
        w->setMouseTracking(true);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            area->viewport()->installEventFilter(this);
            area->viewport()->setMouseTracking(true);
        }
        // By the time destroyed is emitted the QPointer to the widget is already null, so a null
        // current_ covers the case where the tool just destroyed had its tip up or pending.
        connect(w, &QObject::destroyed, this, [this] {
            if (!current_)
                pop();
        });
    }
    tools_.append(tool);
    return true;
}

QString TooltipWindow::shownText() const
{
    if (currentRecord_ < 0 || currentRecord_ >= records_.size())
        return {};
    QString text = fromAnsi(records_[currentRecord_].lpszText);
    if (style_ & TTS_NOPREFIX)
        return text;
    // Like a menu caption: a tab ends the text, "&&" shows one "&" and a lone "&" is dropped.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    QString shown;
    // For example, "Save && &Exit" followed by a tab and "F4" has lost the tab and "F4" by now,
    // and the loop makes it "Save & Exit". An "&" at the very end is dropped too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                shown += text[++i];
            continue;
        }
        shown += text[i];
    }
    return shown;
}

const TooltipWindow::Tool* TooltipWindow::toolOf(QObject* watched) const
{
    // The first match wins, so a window added twice is answered with its earlier record. Tools
    // whose window is gone are skipped.
    for (const Tool& tool : tools_) {
        QWidget* w = tool.window;
        if (!w)
            continue;
        if (watched == w)
            return &tool;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && watched == area->viewport())
            return &tool;
    }
    return nullptr;
}

bool TooltipWindow::eventFilter(QObject* watched, QEvent* event)
{
    const Tool* tool = nullptr;
    switch (event->type()) {
    case QEvent::MouseMove:
        if ((tool = toolOf(watched)))
            pointerRests(*tool, globalPosOf(event));
        break;
    case QEvent::Leave:
        // Passing from the tool into its own viewport is no leaving.
        if ((tool = toolOf(watched)) && watched == tool->window && current_ == tool->window) {
            pop();
            // Cleared so that the next visit to this tool can show its tip again.
            popped_ = false;
            current_ = nullptr;
            currentRecord_ = -1;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        if ((tool = toolOf(watched)) && current_ == tool->window) {
            pop();
            // A press also ends a wait still running, since pop stops both timers; the flag then
            // keeps the tip away until the pointer leaves.
            popped_ = true;
        }
        break;
    case QEvent::Hide:
        if ((tool = toolOf(watched)) && watched == tool->window && current_ == tool->window) {
            pop();
            // popped_ needs no reset here: with no current tool, the next move takes the branch in
            // pointerRests that clears it.
            current_ = nullptr;
            currentRecord_ = -1;
        }
        break;
    default:
        break;
    }
    // The base filter returns false, so the tool still gets every event watched here.
    return QWidget::eventFilter(watched, event);
}

void TooltipWindow::pointerRests(const Tool& tool, const QPoint& globalPos)
{
    // A tip already up stays where it is and does not follow the pointer; one that timed out or
    // was clicked away is not started again.
    if (current_ == tool.window && (shown_ || popped_))
        return;
    // Covers a move straight from one tool to another: the old tip or wait ends before the new
    // tool becomes the current one.
    if (current_ != tool.window) {
        pop();
        popped_ = false;
    }
    current_ = tool.window;
    currentRecord_ = tool.record;
    pointer_ = globalPos;
    // The pointer must rest: every move starts the wait again.
    initialTimer_.start(initialDelay_);
}

// Sizing in popUp and painting both use these margins, so they must agree. A balloon has 9 at the
// sides, 19 above (6 + 1 + 12 for the stem) and 7 below: a text of 100 by 15 gives a window of 118
// by 41. A plain tip has 5 at the sides and 3 above and below.
QMargins TooltipWindow::frameMargins() const
{
    const QMargins border(1, 1, 1, 1);
    if (style_ & TTS_BALLOON)
        return BalloonPadding + border + QMargins(0, StemHeight, 0, 0);
    return PlainPadding + border;
}

QRect TooltipWindow::textRectFor(const QString& text) const
{
    const QFontMetrics fm(font());
    if (maxTipWidth_ < 0) {
        QString line = text;
        // The pair goes first; otherwise one line break would become two spaces.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return {0, 0, fm.horizontalAdvance(line), fm.height()};
    }
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Broken between words at the maximum width; a longer word widens the tip.
    const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, maxTipWidth_), 1 << 20),
                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines);
    // An empty text still gets the height of one line.
    return {0, 0, r.width(), std::max(r.height(), fm.height())};
}

void TooltipWindow::popUp()
{
    QWidget* tool = current_;
    // The tool may have been hidden or destroyed during the wait; current_ is then null or not
    // visible.
    if (!tool || !tool->isVisible() || currentRecord_ < 0)
        return;
    // Without TTS_ALWAYSTIP a tip shows only while the tool's window is the active one.
    if (!(style_ & TTS_ALWAYSTIP) && !tool->window()->isActiveWindow())
        return;

    const QMargins m = frameMargins();
    const QSize size = textRectFor(shownText()).size().grownBy(m);
    const bool balloon = style_ & TTS_BALLOON;
    QPoint at;
    // A centred tip hangs from the middle of the tool's lower edge, wherever the pointer is.
    if (records_[currentRecord_].uFlags & TTF_CENTERTIP) {
        const QPoint below = tool->mapToGlobal(QPoint(tool->width() / 2, tool->height()));
        at = QPoint(below.x() - size.width() / 2, below.y());
    } else if (balloon) {
        // The stem's tip is drawn StemOffset from the left edge, so this shift puts it on the
        // pointer.
        at = QPoint(pointer_.x() - StemOffset, pointer_.y());
    } else {
        at = QPoint(pointer_.x(), pointer_.y() + PointerHeight);
    }
    // Kept on the screen the pointer is on.
    if (const QScreen* screen = QGuiApplication::screenAt(pointer_)) {
        const QRect area = screen->availableGeometry();
        // On a screen from 0 to 1919, a balloon 200 wide with the pointer at 1900 would start at
        // 1884 and is moved to 1720. The inner max keeps the upper bound from falling below the
        // lower one, which std::clamp does not allow, when the tip is wider than the screen.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    }
    setGeometry(QRect(at, size));
    shown_ = true;
    show();
    update();
    // With a time of 0 the tip stays up until the pointer leaves, a press or wheel turn comes, or
    // the tool goes.
    if (autoPop_ > 0)
        autoPopTimer_.start(autoPop_);
}

// Stops a wait as well as a visible tip. current_ and popped_ are left to the callers, which set
// them differently for each cause.
void TooltipWindow::pop()
{
    initialTimer_.stop();
    autoPopTimer_.stop();
    shown_ = false;
    hide();
}

void TooltipWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor back = toQColor(bkColor_);
    const QColor border = toQColor(systemColor(SystemColor::WindowFrame));
    const QRect all = rect();
    if (style_ & TTS_BALLOON) {
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixels put the one-pixel outline on pixel centres, so antialiasing does not
        // smear it over two rows.
        const QRectF body = QRectF(all).adjusted(0.5, StemHeight + 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(body, BalloonRadius, BalloonRadius);
        QPainterPath stem;
        stem.moveTo(StemOffset + 0.5, 0.5);
        // The stem runs from its tip at (16.5, 0.5) down to y 13.5, between x 16.5 and 28.5. The
        // body starts at 12.5; that overlap of one pixel lets united() join both into a single
        // outline.
        stem.lineTo(StemOffset + 0.5, body.top() + 1);
        stem.lineTo(StemOffset + StemHeight + 0.5, body.top() + 1);
        stem.closeSubpath();
        path = path.united(stem);
        p.fillPath(path, back);
        p.setPen(border);
        p.drawPath(path);
    } else {
        p.fillRect(all, back);
        p.setPen(border);
        // A rectangle drawn with a one-pixel pen covers one pixel more than its width and height,
        // so without this its right and bottom edges would fall outside the window.
        p.drawRect(all.adjusted(0, 0, -1, -1));
    }
    p.setPen(toQColor(textColor_));
    p.setFont(font());
    const QRect textArea = all.marginsRemoved(frameMargins());
    QString text = shownText();
    int flags = Qt::AlignLeft | Qt::AlignTop;
    // Line breaks and wrapping must be treated as in textRectFor, or the text would not fit the
    // size measured there.
    if (maxTipWidth_ < 0) {
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        flags |= Qt::TextWordWrap;
    }
    p.drawText(textArea, flags, text);
}

// --- The control -----------------------------------------------------------------------------

CtlFtHint::CtlFtHint(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    window_ = new TooltipWindow;
    window_->setStyleWord(TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    // The setters below reach the window through this handle; called earlier, they would only
    // store their values.
    hTT_ = window_->handle();
    // OLE colours keep red in the lowest byte, so this is yellow.
    setBkColor(0x00FFFF);
    setTxtColor(0);
    setDelayTime(60);
    setVisibleTime(90000);
    setTipWidth(200);
}

CtlFtHint::~CtlFtHint()
{
    // The window has no parent to delete it. The one made here is deleted, even if hTT_ now names
    // another; the QPointer is null if it is already gone.
    delete window_.data();
}

QWidget* CtlFtHint::windowFromHandle(int hwnd)
{
    if (hwnd == 0)
        return nullptr;
    if (TooltipWindow* w = TooltipWindow::fromHandle(hwnd))
        return w;
    // The rich-text hint answers with its box's handle: the box is the window.
    if (QWidget* box = CtlFtHintRtf::windowFromHandle(hwnd))
        return box;
    // The last resort goes through every widget of the application; one without the property gives
    // an invalid value and is passed over.
    const auto all = QApplication::allWidgets();
    for (QWidget* w : all) {
        const QVariant h = w->property("hwnd");
        if (h.isValid() && h.toInt() == hwnd)
            return w;
    }
    return nullptr;
}

TooltipWindow* CtlFtHint::target() const
{
    // Null when the handle is 0 or names no living tooltip window; the setters then keep their
    // value without sending it, and it is not sent later when the handle changes.
    return TooltipWindow::fromHandle(hTT_);
}

void CtlFtHint::setBkColor(OleColor color)
{
    bkColor_ = color;
    if (TooltipWindow* w = target())
        w->setTipBkColor(color);
}

void CtlFtHint::setTxtColor(OleColor color)
{
    txtColor_ = color;
    if (TooltipWindow* w = target())
        w->setTipTextColor(color);
}

void CtlFtHint::setDelayTime(int ms)
{
    delayTime_ = ms;
    if (TooltipWindow* w = target())
        w->setDelayTime(TTDT_INITIAL, ms);
}

void CtlFtHint::setVisibleTime(int ms)
{
    visibleTime_ = ms;
    if (TooltipWindow* w = target())
        w->setDelayTime(TTDT_AUTOPOP, ms);
}

void CtlFtHint::setTipWidth(int pixels)
{
    tipWidth_ = pixels;
    if (TooltipWindow* w = target())
        w->setMaxTipWidth(pixels);
}

void CtlFtHint::setStyle(int style)
{
    style_ = style;
    if (hTT_ == 0)
        return;
    TooltipWindow* w = target();
    if (!w)
        return;
    // The whole style word is replaced, so either choice drops TTS_NOPREFIX and "&" and tabs in
    // the text are then interpreted. Style 2 also limits tips to the active window. Other values
    // are only stored.
    if (style == 1)
        w->setStyleWord(TTS_ALWAYSTIP);
    else if (style == 2)
        w->setStyleWord(TTS_BALLOON);
}

void CtlFtHint::SetToolTipObj2(int objhwnd, const QString& sTipText, bool bCenter)
{
    record_.cbSize = 40;
    record_.uFlags = bCenter ? (TTF_IDISHWND | TTF_CENTERTIP | TTF_SUBCLASS)
                             : (TTF_IDISHWND | TTF_SUBCLASS);
    record_.hwnd = objhwnd;
    // With TTF_IDISHWND set, this is the field addTool looks the widget up by.
    record_.uId = objhwnd;
    record_.lpszText = toAnsi(sTipText);
    // addTool appends a copy, so refilling record_ for the next tool leaves earlier ones
    // unchanged.
    if (TooltipWindow* w = target())
        w->addTool(record_);
}

} // namespace pel
