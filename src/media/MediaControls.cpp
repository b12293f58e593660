/*
 * Draws the pictures and captions of the media windows and turns Qt's mouse and tooltip events
 * into the signals those windows listen to. Setters such as setPicture store a value and ask for a
 * repaint, and paintEvent draws from what is stored. In the picture control a mouse event first
 * updates the region under the pointer and then emits its signal, so a handler reads the
 * HotSpotIndex of that same event. repassaMovimento feeds a picture the moves made over another
 * widget, and VDTTip catches tooltip events with an event filter and lets a signal handler supply
 * the text.
 */
#include "media/MediaControls.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace pel {

void aplicaPonteiro(QWidget* widget, int codigo)
{
    if (!widget)
        return;
    switch (codigo) {
    case 0:
        widget->unsetCursor();
        break;
    case 1:
        widget->setCursor(Qt::ArrowCursor);
        break;
    // Any code besides 0 and 1 gives the hand, unknown ones included.
    default:
        widget->setCursor(Qt::PointingHandCursor);
        break;
    }
}

QPixmap carregaFigura(const QString& winPath)
{
    if (winPath.trimmed().isEmpty())
        return {};
    try {
        return ExtenderControl::loadPictureFile(winPath);
    } catch (const Error&) {
        // The loader reports failure by an Error; here it becomes a null picture, which paintEvent
        // takes as nothing to draw.
        return {};
    }
}

// ---- FxPicture ----

FxPicture::FxPicture(QWidget* parent) : ExtenderControl(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and the region would not
    // follow a free pointer.
    setMouseTracking(true);
}

void FxPicture::setPictureFile(const QString& winPath)
{
    // The name is kept even when the file gives no picture, and setPicture leaves it alone:
    // pictureFile() tells what was last asked for, not what is shown.
    arquivo_ = winPath;
    setPicture(carregaFigura(winPath));
}

void FxPicture::setPicture(const QPixmap& picture)
{
    figura_ = picture;
    update();
}

void FxPicture::setMousePointer(int codigo)
{
    ponteiro_ = codigo;
    aplicaPonteiro(this, codigo);
}

void FxPicture::setHotSpotFile(const QString& winPath)
{
    // Emptied first, so a missing or unreadable file leaves no regions instead of those of the
    // previous map.
    mapa_ = HotSpotMap();
    try {
        if (fileExists(winPath))
            mapa_ = HotSpotMap::load(toHostPath(winPath));
    } catch (const Error&) {
    }
}

int FxPicture::HotSpotIndex() const
{
    if (regiao_.isEmpty())
        return -1;
    bool ok = false;
    const int indice = regiao_.toInt(&ok);
    // A region named "3" gives 3; a name that is not a number gives -1, like no region.
    return ok ? indice : -1;
}

void FxPicture::readProperties(const FxPicture& from)
{
    ExtenderControl::readProperties(from);
    // The picture, its file name and the hot-spot map are not taken over.
    esticada = from.esticada;
    setMousePointer(from.ponteiro_);
}

void FxPicture::acompanha(const QPoint& pos)
{
    QPoint p = pos;
    // The map is in picture pixels: with an 800-pixel-wide picture stretched over 400, x = 100
    // becomes 100 * 800 / 400 = 200. The size tests keep the division from meeting a zero.
    if (esticada && !figura_.isNull() && width() > 0 && height() > 0)
        p = QPoint(pos.x() * figura_.width() / width(), pos.y() * figura_.height() / height());
    regiao_ = mapa_.hotSpotAt(p);
}

void FxPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (corFundo.isValid())
        painter.fillRect(rect(), corFundo);
    if (figura_.isNull())
        return;
    if (esticada)
        painter.drawPixmap(rect(), figura_);
    else
        painter.drawPixmap(0, 0, figura_);
}

void FxPicture::mousePressEvent(QMouseEvent* event)
{
    acompanha(event->position().toPoint());
    // Pressing another button while the left one is held clears the flag, and no click follows.
    pressionado_ = event->button() == Qt::LeftButton;
    emit MouseDown(event->button(), event->position().toPoint());
}

void FxPicture::mouseMoveEvent(QMouseEvent* event)
{
    acompanha(event->position().toPoint());
    emit MouseMove(event->buttons(), event->position().toPoint());
}

void FxPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    acompanha(pos);
    const bool clique = pressionado_ && event->button() == Qt::LeftButton && rect().contains(pos);
    pressionado_ = false;
    // The click is decided and the flag cleared before MouseUp goes out, because its handler may
    // destroy this control; Click is then dropped.
    const QPointer<FxPicture> self(this);
    emit MouseUp(event->button(), pos);
    if (clique && self)
        emit Click();
}

// ---- FxCaption ----

FxCaption::FxCaption(QWidget* parent) : ExtenderControl(parent)
{
    setMouseTracking(true);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    setFont(f);
}

void FxCaption::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

QString FxCaption::shownText() const
{
    // "A&&B&C&" gives "A&BC": the pair leaves one "&", the mark before C goes, and so does a lone
    // "&" at the end.
    QString texto;
    for (int i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == QLatin1Char('&') && i + 1 < caption_.size()) {
            ++i; // "&&" gives "&"; "&x" gives "x"
        } else if (caption_[i] == QLatin1Char('&')) {
            continue;
        }
        texto += caption_[i];
    }
    return texto;
}

void FxCaption::setBackColor(quint32 color)
{
    backColor_ = color;
    update();
}

void FxCaption::setBackColor2(quint32 color)
{
    backColor2_ = color;
    // A second colour turns the gradient on, and setBackColor does not turn it off again.
    gradiente_ = true;
    update();
}

void FxCaption::setForeColor(quint32 color)
{
    foreColor_ = color;
    update();
}

void FxCaption::setTransparent(bool on)
{
    transparent_ = on;
    update();
}

void FxCaption::setPicture(const QPixmap& picture)
{
    figura_ = picture;
    update();
}

void FxCaption::setAlignment(Qt::Alignment alignment)
{
    alinhamento_ = alignment;
    update();
}

void FxCaption::setFontSize(double points, bool bold)
{
    QFont f = font();
    f.setPointSizeF(points);
    f.setBold(bold);
    setFont(f);
    update();
}

void FxCaption::setMousePointer(int codigo)
{
    ponteiro_ = codigo;
    aplicaPonteiro(this, codigo);
}

void FxCaption::readProperties(const FxCaption& from)
{
    ExtenderControl::readProperties(from);
    // The caption text and the picture stay with this control; the look is copied.
    backColor_ = from.backColor_;
    backColor2_ = from.backColor2_;
    gradiente_ = from.gradiente_;
    foreColor_ = from.foreColor_;
    transparent_ = from.transparent_;
    alinhamento_ = from.alinhamento_;
    setFont(from.font());
    setMousePointer(from.ponteiro_);
}

void FxCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Transparent leaves out the back only; a picture is still drawn, and the text over it.
    if (!transparent_) {
        if (gradiente_) {
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, toQColor(backColor_, palette()));
            g.setColorAt(1, toQColor(backColor2_, palette()));
            painter.fillRect(rect(), g);
        } else {
            painter.fillRect(rect(), toQColor(backColor_, palette()));
        }
    }
    if (!figura_.isNull())
        painter.drawPixmap(rect(), figura_);
    painter.setPen(toQColor(foreColor_, palette()));
    // A carriage return in a caption breaks the line.
    QString texto = shownText();
    // The pair is replaced first; otherwise "\r\n" would become two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter.drawText(rect(), int(alinhamento_) | Qt::TextWordWrap, texto);
}

void FxCaption::mousePressEvent(QMouseEvent* event)
{
    pressionado_ = event->button() == Qt::LeftButton;
}

void FxCaption::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event->buttons(), event->position().toPoint());
}

void FxCaption::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clique = pressionado_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressionado_ = false;
    // Emitted last, so nothing of the control is touched after a handler that may destroy it.
    if (clique)
        emit Click();
}

// ---- Passing the pointer on ----

void repassaMovimento(QWidget* de, const QPoint& pos, FxPicture* barra)
{
    if (!de || !barra)
        return;
    // Goes through screen coordinates because the two widgets need not be parent and child.
    const QPoint local = barra->mapFromGlobal(de->mapToGlobal(pos));
    QMouseEvent movimento(QEvent::MouseMove, QPointF(local), QPointF(barra->mapToGlobal(local)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    // Delivered before the call returns, so the bar's region is already up to date for the caller.
    QCoreApplication::sendEvent(barra, &movimento);
}

// ---- VDTTip ----

VDTTip::VDTTip(QObject* parent) : QObject(parent) {}

void VDTTip::attach(QWidget* control)
{
    if (control)
        control->installEventFilter(this);
}

QString VDTTip::popupAt(QWidget* control, const QPoint& pos)
{
    // Cleared for each pop-up, so that one tip's shift does not carry over to the next.
    ExtraOffX = 0;
    ExtraOffY = 0;
    QString texto;
    const auto* extender = qobject_cast<ExtenderControl*>(control);
    // The text goes by reference: a handler has to be connected directly to have filled it by the
    // next line. A widget that is not an ExtenderControl reports index and handle 0.
    emit Popup(control->objectName(), extender ? extender->Index() : 0, extender ? extender->hwnd() : 0, texto,
               pos.x(), pos.y());
    mostrado_ = texto;
    return texto;
}

bool VDTTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* control = qobject_cast<QWidget*>(watched);
        auto* ajuda = static_cast<QHelpEvent*>(event);
        const QString texto = popupAt(control, ajuda->pos());
        if (texto.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(control->mapToGlobal(ajuda->pos() + QPoint(ExtraOffX, ExtraOffY)), texto, control);
        // Taking the event keeps the control from showing a tooltip of its own as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pel
