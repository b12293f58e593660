/*
 * Holds the behaviour the item controls share: mouse and focus reports, pointers, colours,
 * pictures and text measuring, with error 438 for members a kind does not carry. Mouse events on
 * watched inner elements come through eventFilter and those on the surface through the mouse
 * handlers; both end in mouseOn, where a subclass can call raiseMouse to emit the signals. Focus
 * is followed through the application's focusChanged signal, so that an item and the elements
 * inside it count as one. Measured label sizes are kept in one table for all items.
 */
#include "items/ItemControl.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/PictureCache.h"
#include "base/Wait.h"
#include "base/Twips.h"
#include "items/IconFile.h"
#include "items/ItemFont.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDebug>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace pel {

namespace {

// Does not return, so getters that only call it need no value. metaObject is virtual, so the
// message carries the class name of the object itself and not of this base.
[[noreturn]] void lacks(const ItemControl* control, const char* member)
{
    raise(438, QStringLiteral("%1.%2").arg(QString::fromLatin1(control->metaObject()->className()),
                                           QString::fromLatin1(member)));
}

} // namespace

// Starts at the parent, so a widget that is a host itself is not its own answer. With nested hosts
// the nearest one wins, and a null widget gives null.
ItemHost* findItemHost(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<ItemHost*>(const_cast<QWidget*>(w)))
            return host;
    return nullptr;
}

// Indexes below 1 are not looked at, whatever `from` says, and gaps are passed over: with elements
// 2 and 5 loaded, a search from 3 gives 5.
QWidget* firstLoaded(const ColecoesItens& colecoes, const QString& arrayName, int from)
{
    const int last = colecoes.arrayUBound(arrayName);
    for (int i = std::max(from, 1); i <= last; ++i)
        if (QWidget* w = colecoes.arrayElement(arrayName, i))
            return w;
    return nullptr;
}

// The values are bits that add up: left and middle held together give 1 + 4 = 5.
short mouseButtonOf(Qt::MouseButtons buttons)
{
    short b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}

short shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    short s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

// Letters and digits pass unchanged because Qt's values for them are their ASCII codes. F5 becomes
// 112 + 4 = 116, and a key without an entry here gives 0.
short keyCodeOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return short(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return short(112 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// The keys named in the switch are settled by key, whatever text comes with them. For the others
// only the first UTF-16 unit of the text counts: "a" gives 97, while a control character such as 1
// or 127 gives -1.
int keyAsciiOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return -1;
    return text.at(0).unicode();
}

void setWidgetColors(QWidget* widget, OleColor fore, OleColor back, bool opaque)
{
    QPalette pal = widget->palette();
    const QColor f = toQColor(fore);
    const QColor b = toQColor(back);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, f);
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            pal.setColor(group, role, b);
    }
    setOwnPalette(widget, pal);
    // Only the fill depends on `opaque`; the back colour goes into the palette either way.
    widget->setAutoFillBackground(opaque);
}

void setOwnPalette(QWidget* widget, const QPalette& palette)
{
    const QPalette& own = widget->palette();
    // Equal colours alone are not enough. A palette merely inherited can look the same and would
    // still follow the parent, so the widget must already have one set on it, with the same roles
    // resolved.
    if (widget->testAttribute(Qt::WA_SetPalette) && palette.resolveMask() == own.resolveMask() && palette == own)
        return;
    widget->setPalette(palette);
}

ItemControl::ItemControl(QWidget* parent) : ExtenderControl(parent, HandleRange::Items)
{
    setSurfaceColor(itemcolor::White);
    // The signal tells of every focus change in the application; focusMoved picks out those that
    // enter or leave this item.
    connect(qApp, &QApplication::focusChanged, this, &ItemControl::focusMoved);
}

ItemControl::~ItemControl()
{
    // A box of this item that holds the focus loses it only when the base widget deletes it,
    // after this part of the item is gone: no focus event may come from a half-destroyed item
    // (its handlers would run on a window that may be unloading too).
    disconnect(qApp, &QApplication::focusChanged, this, &ItemControl::focusMoved);
}

void ItemControl::readProperties(const ItemControl& from)
{
    authorMode_ = false;
    ExtenderControl::readProperties(from);
}

// The handle of a hosted control that is not an item gives nullptr too, through the cast.
ItemControl* ItemControl::fromHandle(int hwnd)
{
    return qobject_cast<ItemControl*>(ExtenderControl::fromHandle(hwnd));
}

void ItemControl::setModoOperacao(int mode)
{
    modoOperacao_ = mode;
}

void ItemControl::setResultadoCorrecao(int result)
{
    // A value outside 0 to 2 is dropped without an error, and the earlier result stays.
    if (result >= 0 && result <= 2)
        resultadoCorrecao_ = result;
}

void ItemControl::setArquivoAudio(const QString& path)
{
    arquivoAudio_ = path;
    // Goes through the virtual setter and not the field, so a subclass's override takes effect as
    // well.
    if (somSegueArquivo_)
        setAudioHabilitado(audioFileExists(path));
}

QString ItemControl::Texto() const { lacks(this, "Texto"); }
void ItemControl::setTexto(const QString&) { lacks(this, "Texto"); }
QString ItemControl::Image() const { lacks(this, "Image"); }
void ItemControl::setImage(const QString&) { lacks(this, "Image"); }
quint32 ItemControl::BackColor() const { return surface_; }
void ItemControl::setBackColor(quint32 color) { setSurfaceColor(color); }
quint32 ItemControl::ForeColor() const { lacks(this, "ForeColor"); }
void ItemControl::setForeColor(quint32) { lacks(this, "ForeColor"); }
void ItemControl::Clear() { lacks(this, "Clear"); }
void ItemControl::ResetColor() { lacks(this, "ResetColor"); }
void ItemControl::InvertColor() { lacks(this, "InvertColor"); }
void ItemControl::InvertLabelColor() { lacks(this, "InvertLabelColor"); }
void ItemControl::CheckRight() { lacks(this, "CheckRight"); }
void ItemControl::CheckWrong() { lacks(this, "CheckWrong"); }
void ItemControl::CheckNull() { lacks(this, "CheckNull"); }
void ItemControl::CheckExample() { lacks(this, "CheckExample"); }
void ItemControl::WriteOption(const QString&) { lacks(this, "WriteOption"); }
void ItemControl::SetFocos() { lacks(this, "SetFocos"); }

// Does not give null: an item without a font raises 438 instead.
QObject* ItemControl::fontObject() const
{
    if (!font_)
        lacks(this, "Font");
    return font_;
}

void ItemControl::setFontObject(QObject* font)
{
    auto* from = qobject_cast<ItemFont*>(font);
    if (!font_ || !from)
        lacks(this, "Font");
    // Only the value is taken over. font_ keeps pointing at the same object, so connections made
    // to it, such as the one in takeTextLabel, stay in force.
    font_->setFont(from->font());
}

// An element that was never given a pointer yields the empty string, the same answer as for the
// plain arrow.
QString ItemControl::pointerIcon(const QWidget* element) const
{
    return pointers_.value(element ? element : this);
}

// The name is recorded even when its file cannot be loaded, so pointerIcon may name an icon while
// the arrow shows. The folder is joined without a separator, so DiretorioIcones must end in one.
// It is read at this moment: changing it later leaves pointers already set as they are.
void ItemControl::setPointer(QWidget* element, const QString& icon)
{
    pointers_.insert(element, icon);
    if (icon.isEmpty())
        element->setCursor(Qt::ArrowCursor);
    else
        element->setCursor(pointerFromFile(diretorioIcones_ + icon));
}

void ItemControl::setSurfaceColor(OleColor color)
{
    surface_ = color;
    setWidgetColors(this, itemcolor::Black, color, true);
}

void ItemControl::placeTwips(QWidget* element, const QRect& twips)
{
    element->setGeometry(twipsToPixels(twips));
}

namespace {

// A text in a font: what a label's size depends on.
struct TextoNaFonte {
    QFont fonte;
    QString texto;
    bool operator==(const TextoNaFonte&) const = default;
};

// Hashes the same two members that operator== compares, so equal keys always hash alike.
size_t qHash(const TextoNaFonte& t, size_t seed = 0)
{
    return qHashMulti(seed, t.fonte, t.texto);
}

// The sizes measured so far. A screen's items measure their words again at every step of their
// font and text, mostly the same few across the screen; the application's fonts changing may
// change any of them, and they are then measured afresh.
class MedidasDeTexto {
public:
    // The widest line gives the width and the number of lines the height. An empty text still
    // splits into one line, so it measures 0 wide and one line high.
    QSize medida(const QFont& fonte, const QString& texto)
    {
        // True on the first call, and again if the application object has been replaced. The
        // connection to the old object ended with it, so a new one is made and the old sizes are
        // dropped.
        if (aplicacao_ != qApp) {
            aplicacao_ = qApp;
            medidas_.clear();
            QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [this] { medidas_.clear(); });
        }
        TextoNaFonte chave{fonte, texto};
        if (auto it = medidas_.constFind(chave); it != medidas_.cend())
            return *it;
        const QFontMetrics fm(fonte);
        const QStringList lines = texto.split(QLatin1Char('\n'));
        int width = 0;
        for (const QString& line : lines)
            width = std::max(width, fm.horizontalAdvance(line));
        const QSize tamanho = pixelsToTwips(QSize(width, fm.height() * int(lines.size())));
        // Emptying the whole table at 4096 entries bounds its memory; texts still in use are
        // simply measured again.
        if (medidas_.size() >= kMaximo)
            medidas_.clear();
        medidas_.insert(std::move(chave), tamanho);
        return tamanho;
    }

private:
    static constexpr qsizetype kMaximo = 4096;
    QHash<TextoNaFonte, QSize> medidas_;
    QPointer<QCoreApplication> aplicacao_;
};

} // namespace

QSize ItemControl::labelSizeTwips(const QLabel* label)
{
    static MedidasDeTexto medidas;
    return medidas.medida(label->font(), label->text());
}

// A path that raises an error and a file that is not there both give an empty picture without a
// word; only a file that is found but does not decode is logged.
QPixmap ItemControl::loadPicture(const QString& winPath)
{
    QString host;
    try {
        host = existingFile(winPath);
    } catch (const Error&) {
        return {};
    }
    if (host.isEmpty())
        return {};
    const QImage picture = cachedPicture(host);
    // A damaged picture shows as a missing one does; the log names the file for the technician.
    if (picture.isNull())
        qWarning().noquote() << "picture: the file" << winPath << "cannot be shown";
    return QPixmap::fromImage(picture);
}

void ItemControl::showPicture(QLabel* box, QRect& twips, const QString& winPath)
{
    box->setVisible(!winPath.isEmpty());
    const QPixmap picture = winPath.isEmpty() ? QPixmap() : loadPicture(winPath);
    // Set even when empty, so that a picture shown earlier does not stay in the box.
    box->setPixmap(picture);
    if (!picture.isNull())
        twips.setSize(pixelsToTwips(picture.size()));
}

QString ItemControl::activeScreen() const
{
    const ItemHost* h = host();
    return h ? h->strFormAtivo() : QString();
}

bool ItemControl::exerciseScreenActive() const
{
    return activeScreen().compare(u"FrmExercicios", Qt::CaseInsensitive) == 0;
}

bool ItemControl::audioFileExists(const QString& winPath)
{
    return !winPath.isEmpty() && fileExists(winPath);
}

QString ItemControl::enableAudioIfFound(bool on)
{
    // Writes the field directly and not through setAudioHabilitado, so an override of that setter
    // can call this method without calling itself again.
    audioHabilitado_ = on && audioFileExists(arquivoAudio_);
    if (audioHabilitado_)
        return itemicon::Sound;
    return refazResposta_ ? itemicon::Erase : QString();
}

void ItemControl::watchMouse(QWidget* element)
{
    element->installEventFilter(this);
    // Without tracking, Qt sends move events only while a button is held down.
    element->setMouseTracking(true);
}

// font_ must exist before this is called. `refit` runs only on later font changes, not for the
// font set here, so the caller does the first layout itself.
void ItemControl::takeTextLabel(QLabel* label, std::function<void()> refit)
{
    connect(font_, &ItemFont::changed, this, [this, label, refit = std::move(refit)] {
        label->setFont(font_->font());
        refit();
    });
    label->setFont(font_->font());
    watchMouse(label);
}

// A press or release names the one button that caused it, a move all the buttons held: dragging
// with left and right gives 3, moving with none gives 0. A double click matches no case and raises
// nothing.
void ItemControl::raiseMouse(QWidget* element, QMouseEvent* event)
{
    const QPointF at = event->position() * TwipsPerPixel;
    const short shift = shiftStateOf(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(Index(), mouseButtonOf(event->button()), shift, float(at.x()), float(at.y()));
        break;
    case QEvent::MouseMove:
        emit MouseMove(Index(), mouseButtonOf(event->buttons()), shift, float(at.x()), float(at.y()));
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(Index(), mouseButtonOf(event->button()), shift, float(at.x()), float(at.y()));
        break;
    default:
        break;
    }
}

// Qt sends the release to the widget that took the press even when the mouse has since left it, so
// the position is tested: letting go outside is no click.
bool ItemControl::isLeftClick(const QWidget* element, const QMouseEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton
           && element->rect().contains(event->position().toPoint());
}

bool ItemControl::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The surface is left out because its events reach mouseOn through the handlers below,
            // and would otherwise be reported twice.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && isAncestorOf(w)) {
                // Turns null if a handler run by mouseOn deletes the element; the return then
                // stops at the first test and does not touch `w`.
                const QPointer<QWidget> vivo(w);
                mouseOn(w, static_cast<QMouseEvent*>(event));
                // A passive element (a label, a picture) would hand the event on to the surface,
                // which must not see it a second time; an entry box keeps its own handling. An
                // element unloaded by what the event did takes it no further.
                return !vivo || w->focusPolicy() == Qt::NoFocus;
            }
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    });
}

// This handler and the three after it do not call the QWidget version, which would ignore the
// event and let it travel on to the parent widget.
void ItemControl::mousePressEvent(QMouseEvent* event)
{
    mouseOn(this, event);
}
void ItemControl::mouseMoveEvent(QMouseEvent* event)
{
    mouseOn(this, event);
}
void ItemControl::mouseReleaseEvent(QMouseEvent* event)
{
    mouseOn(this, event);
}
void ItemControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouseOn(this, event);
}

void ItemControl::focusMoved(QWidget* old, QWidget* now)
{
    // The item and anything inside it count as one place. A move from one inner box to another
    // gives true for both and raises nothing; only crossing the item's border goes further.
    const bool was = old && (old == this || isAncestorOf(old));
    const bool is = now && (now == this || isAncestorOf(now));
    if (was == is)
        return;
    // Captures the direction by value, because the queued call runs after this method has
    // returned.
    const auto avisa = [this, is] {
        if (is)
            emit GotFocus(Index());
        else
            emit LostFocus(Index());
    };
    // A focus lost as another window becomes active (Qt makes that window the active one before it
    // moves the focus) is handed over while Qt still holds the window it leaves: the handler's own
    // event loop (the answer recorded) could delete that window under it. The item tells of such a
    // loss once Qt is done; of a move inside the active window (a click, a key) at once, before the
    // click's own command.
    if (!is && QApplication::activeWindow() != window()) {
        // The item is the call's context, so Qt drops the queued call if the item is deleted
        // first.
        QMetaObject::invokeMethod(this, avisa, Qt::QueuedConnection);
    } else {
        // Qt is still giving the focus: the handler's yields wait for its loop.
        const FocusDelivery entregando;
        avisa();
    }
}

} // namespace pel
