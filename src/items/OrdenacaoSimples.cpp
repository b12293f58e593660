#include "items/OrdenacaoSimples.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace pel {

namespace {

const QString ArrayName = QStringLiteral("OrdenacaoSimples");

// The character a key types, counting Ctrl with a letter as its control character (Ctrl+V is 22),
// so that the box's filter sees pasting and selecting keys as the keys they are.
int typedCode(const QKeyEvent* key)
{
    const int ascii = keyAsciiOf(key);
    if (ascii < 0 && (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return key->key() - Qt::Key_A + 1;
    return ascii;
}

} // namespace

OrdenacaoSimples::OrdenacaoSimples(QWidget* parent)
    : BoxedItem(parent), text1_(new QLineEdit(this)), command1_(new QPushButton(this))
{
    l1_ = {1260, 120, 0, 0};
    p1_ = {1260, 120, 705, 270};
    setBox(text1_);
    text1_->setFont(itemFont(12, true));

    // The parking button lies under the number box, where it is never seen.
    command1_->setFocusPolicy(Qt::NoFocus);
    command1_->setFlat(true);
    command1_->lower();
    text1_->setFrame(false);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setMaxLength(2);
    text1_->setFocusPolicy(Qt::StrongFocus);
    text1_->setContextMenuPolicy(Qt::NoContextMenu);
    text1_->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, &OrdenacaoSimples::numberChanged);
    for (QWidget* w : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(picture1_),
                       static_cast<QWidget*>(label3_), static_cast<QWidget*>(label4_),
                       static_cast<QWidget*>(text1_)})
        watchMouse(w);
    setMouseTracking(true);

    Move(0, 0, 2970, 525);
    setLocked(false);
    applyColors();
    setTexto(QStringLiteral("Ordenacao Simples"));
}

void OrdenacaoSimples::readProperties(const OrdenacaoSimples& from)
{
    ItemControl::readProperties(from);
    setTexto(from.Texto());
}

bool OrdenacaoSimples::Label3V() const
{
    return !label3_->isHidden();
}

bool OrdenacaoSimples::Locked() const
{
    return text1_->isReadOnly();
}

void OrdenacaoSimples::setLocked(bool locked)
{
    text1_->setReadOnly(locked);
    // The parking button takes the focus exactly while the box refuses it.
    command1_->setEnabled(locked);
}

QWidget* OrdenacaoSimples::tabTarget() const { return text1_; }

QString OrdenacaoSimples::Default() const
{
    return text1_->text();
}

void OrdenacaoSimples::setDefault(const QString& value)
{
    setLocked(!value.isEmpty());
    WriteOption(value);
}

void OrdenacaoSimples::WriteOption(const QString& Temp)
{
    // The two-character limit is the student's; a number written by the program may be longer.
    if (Temp.size() > text1_->maxLength())
        text1_->setMaxLength(int(Temp.size()));
    text1_->setText(Temp);
}

QString OrdenacaoSimples::Texto() const
{
    return label1_->text();
}

void OrdenacaoSimples::setTexto(const QString& text)
{
    label1_->setText(text);
    l1_.setSize(labelSizeTwips(label1_));
    setWidth(l1_.left() + l1_.width() + 500);
    relayout();
}

void OrdenacaoSimples::setArquivoAudio(const QString& path)
{
    arquivoAudio_ = path;
    setAudioHabilitado(audioFileExists(path));
}

void OrdenacaoSimples::setAudioHabilitado(bool on)
{
    audioHabilitado_ = on && audioFileExists(arquivoAudio_);
    QString icon;
    if (audioHabilitado_)
        icon = itemicon::Sound;
    else if (RefazResposta())
        icon = itemicon::Erase;
    setPointer(text1_, icon);
    setPointer(this, icon);
}

void OrdenacaoSimples::setBoxTextAndControl(const QString& icon)
{
    setPointer(text1_, icon);
    setPointer(label1_, icon);
    setPointer(this, icon);
}

void OrdenacaoSimples::clearSelection()
{
    text1_->setCursorPosition(0);
    text1_->deselect();
}

void OrdenacaoSimples::parkFocus()
{
    if (command1_->isVisible() && command1_->isEnabled())
        command1_->setFocus();
}

void OrdenacaoSimples::setModoOperacao(int mode)
{
    modoOperacao_ = mode;
    switch (mode) {
    case 0:
        setEnabled(true);
        clearSelection();
        setLocked(true);
        parkFocus();
        setBoxTextAndControl(audioHabilitado_ ? itemicon::Sound : QString());
        break;
    case 1:
        setEnabled(true);
        clearSelection();
        setLocked(true);
        parkFocus();
        setBoxTextAndControl(corrigido_ ? QString() : itemicon::Click);
        break;
    case 2:
        setEnabled(true);
        clearSelection();
        setLocked(false);
        if (text1_->isVisible())
            text1_->setFocus();
        boxFore_ = itemcolor::Blue;
        applyColors();
        setCorrigido(false);
        setPointer(text1_, itemicon::Write);
        setPointer(label1_, QString());
        break;
    case 3:
        setEnabled(false);
        clearSelection();
        setLocked(true);
        setCorrigido(false);
        setBoxTextAndControl(QString());
        break;
    default:
        return;
    }
    setPointer(this, pointerIcon(label1_));
}

void OrdenacaoSimples::setResultadoCorrecao(int result)
{
    if (result != 0 && result != 2)
        return;
    resultadoCorrecao_ = result;
    if (result == 0)
        CheckRight();
    else
        CheckWrong();
    setCorrigido(true);
}

void OrdenacaoSimples::showMark(const QString& caption, int top)
{
    label3_->setCaption(caption);
    l3_.moveTo(225, top);
    placeTwips(label3_, l3_);
    label3_->show();
}

void OrdenacaoSimples::CheckRight()
{
    textLook();
    boxFore_ = itemcolor::Green;
    applyColors();
    WriteOption(QString::number(rightAnsw_));
    setLocked(true);
    label4_->hide();
    const int s = font_->wholeSize();
    showMark(QStringLiteral("A"), s <= 11 ? t1_.top() - 125 : s <= 16 ? t1_.top() - 105 : t1_.top());
    setCorrigido(true);
}

void OrdenacaoSimples::CheckWrong()
{
    textLook();
    const QString student = text1_->text();
    boxFore_ = itemcolor::Red;
    applyColors();
    WriteOption(QString::number(rightAnsw_));
    setLocked(true);
    label4Fore_ = itemcolor::Black;
    applyColors();
    label4_->setText(student);
    label4_->show();
    label4_->raise();
    const int s = font_->wholeSize();
    showMark(QStringLiteral("C"), s <= 16 ? s1_.top() - 45 : s1_.top());
    setCorrigido(true);
}

void OrdenacaoSimples::CheckExample()
{
    textLook();
    boxFore_ = itemcolor::Black;
    applyColors();
    WriteOption(QString::number(rightAnsw_));
    setLocked(true);
    label4_->hide();
    label3_->setCaption(QString());
    label3_->show();
    setCorrigido(true);
}

void OrdenacaoSimples::CheckNull()
{
    textLook();
    boxFore_ = itemcolor::Blue;
    applyColors();
    WriteOption(QString::number(rightAnsw_));
    setLocked(true);
    label4_->hide();
    label3_->hide();
    setCorrigido(true);
}

void OrdenacaoSimples::Clear()
{
    const ItemHost* h = host();
    label1Fore_ = h ? h->screenForeColor() : itemcolor::Black;
    label1Back_ = itemcolor::White;
    label3_->setCaption(QString());
    label3_->hide();
    label4_->clear();
    setPointer(label1_, QString());
    setCorrigido(false);
    text1_->clear();
    text1_->setMaxLength(2);
    setLocked(false);
    boxFore_ = itemcolor::Blue;
    applyColors();
    setRefazResposta(false);
    setAudioHabilitado(false);
}

void OrdenacaoSimples::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    if (rightAnsw_ == 0)
        textLook();
    setSurfaceColor(normalBack_);
}

void OrdenacaoSimples::InvertColor()
{
    if (!exerciseScreenActive())
        return;
    label1Fore_ = host()->screenForeColor();
    label1Back_ = itemcolor::Green;
    applyColors();
    setSurfaceColor(itemcolor::Green);
}

void OrdenacaoSimples::InvertLabelColor()
{
    label1Fore_ = normalBack_;
    label1Back_ = itemcolor::Green;
    applyColors();
    setSurfaceColor(normalBack_);
}

void OrdenacaoSimples::FormataPlay()
{
    label1Fore_ = itemcolor::Black;
    label1Back_ = itemcolor::PaleCyan;
    applyColors();
    setSurfaceColor(itemcolor::PaleCyan);
}

void OrdenacaoSimples::SetFocos()
{
    if (text1_->isEnabled() && text1_->isVisible())
        text1_->setFocus();
}

bool OrdenacaoSimples::filterKey(int ascii)
{
    if (ascii >= '0' && ascii <= '9') {
        // The box holds two digits at most; a third is refused.
        return text1_->text().size() - text1_->selectedText().size() >= 2;
    }
    if (ascii == 13)
        return true;
    text1_->clear();
    return true;
}

void OrdenacaoSimples::numberChanged()
{
    if (authorMode_)
        return;
    const QString text = text1_->text();
    if (text.startsWith(QLatin1Char('0'))) {
        // A leading zero is refused; the emptied box reports its own change.
        text1_->clear();
    }
    if (text1_->text().size() <= 2)
        text1_->setMaxLength(2);
    try {
        answer_ = text1_->text().isEmpty() ? 0 : toInteger16(val(text1_->text()));
    } catch (const Error&) {
        // A number written by the program beyond the 16-bit range counts as no answer.
        answer_ = 0;
    }
    emit Change(Index());
    if (ItemHost* h = host())
        h->clickPendingToolbarButton();
}

OrdenacaoSimples* OrdenacaoSimples::sibling(int index) const
{
    const ItemHost* h = host();
    return h ? qobject_cast<OrdenacaoSimples*>(h->arrayElement(ArrayName, index)) : nullptr;
}

void OrdenacaoSimples::skipLockedBoxes()
{
    const ItemHost* h = host();
    if (!h)
        return;
    const int n = h->arrayUBound(ArrayName);
    if (n < 1)
        return;
    bool allLocked = true;
    for (int k = 1; k <= n && allLocked; ++k)
        if (OrdenacaoSimples* item = sibling(k))
            allLocked = item->Locked();
    if (allLocked) {
        command1_->setFocus();
        return;
    }
    // Each box handed the focus runs this same search from its own place, so the focus comes to
    // rest on the first unlocked box after this one, wrapping to the first item; numbers not
    // loaded are passed over.
    QPointer<OrdenacaoSimples> self(this);
    auto loaded = [&](int from) { return qobject_cast<OrdenacaoSimples*>(firstLoaded(*h, ArrayName, from)); };
    QPointer<OrdenacaoSimples> item = sibling(Index());
    for (;;) {
        if (!self || !item || !item->Locked())
            break;
        QPointer<OrdenacaoSimples> next = loaded(item->Index() + 1);
        if (!next) {
            if (!corrigido_)
                if (OrdenacaoSimples* first = loaded(1))
                    first->text1_->setFocus();
            break;
        }
        next->text1_->setFocus();
        item = next;
    }
}

bool OrdenacaoSimples::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (watched == text1_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            short keyCode = keyCodeOf(key->key());
            short shift = shiftStateOf(key->modifiers());
            emit KeyDown(Index(), keyCode, shift);
            if (authorMode_ || Locked())
                return false;
            const int ascii = typedCode(key);
            return ascii >= 0 && filterKey(ascii);
        }
        if (watched == text1_ && event->type() == QEvent::FocusIn && !authorMode_)
            skipLockedBoxes();
        return ItemControl::eventFilter(watched, event);
    });
}

void OrdenacaoSimples::clickActions()
{
    if (authorMode_)
        return;
    if (ItemHost* h = host()) {
        h->setNavegacaoAtiva(false);
        h->stopSharedPlayer();
        h->MontaSliderEQDisable();
        if (corrigido_ && audioHabilitado_)
            h->TocaAudio(arquivoAudio_);
        h->setNavegacaoAtiva(true);
    }
    emit Click(Index());
}

void OrdenacaoSimples::mouseOn(QWidget* element, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (element == text1_ || element == label1_ || element == label3_
            || (element == label4_ && label3_->caption() == u"C"))
            emit DblClick(Index());
        return;
    }
    if (element == label4_) {
        if (event->type() == QEvent::MouseButtonPress)
            raiseMouse(element, event);
        return;
    }
    if (element != this && element != label1_ && element != picture1_)
        return;
    raiseMouse(element, event);
    if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton
        && element->rect().contains(event->position().toPoint()))
        clickActions();
}

void OrdenacaoSimples::relayout()
{
    if (laying_)
        return;
    laying_ = true;
    command1_->setEnabled(Locked());

    const QFont f = font_->font();
    label1_->setFont(f);
    l1_.setSize(labelSizeTwips(label1_));

    int width = 0;
    int height = Height();
    if (!image_.isEmpty()) {
        p1_.moveTop(25);
        l1_.moveTop(p1_.top() + p1_.height() + 15);
        const int pictureRight = p1_.left() + p1_.width() + 660;
        if (label1_->text() != u" ") {
            height = l1_.top() + l1_.height() + 120;
            width = std::max(l1_.left() + l1_.width() + 660, pictureRight);
        } else {
            width = pictureRight;
            height = p1_.height() + 2 * p1_.top();
        }
    } else {
        l1_.moveTop(120);
        width = l1_.left() + l1_.width() + 30;
        const int textHeight = l1_.height() + 2 * l1_.top();
        height = Height() > textHeight ? s1_.top() + s1_.height() : textHeight;
    }

    // The number box, the student's number and the frame follow the item's font: the box is
    // 300 x 285 at 12 points, the frame 180 wider and 60 higher.
    label4_->setFont(f);
    text1_->setFont(f);
    const double size = font_->size();
    const int boxWidth = toLong32(345 * size) / 12 - 45;
    if (t1_.width() != boxWidth) {
        t1_ = QRect(s1_.left() + 90, s1_.top() + 30, boxWidth, toLong32(285 * size) / 12);
        l4_.moveTop(t1_.top());
        s1_.setSize(QSize(t1_.width() + 180, t1_.height() + 60));
        c1_.moveTo(t1_.topLeft());
    }

    placeTwips(label1_, l1_);
    placeTwips(text1_, t1_);
    placeTwips(command1_, c1_);
    placeTwips(label3_, l3_);
    placeTwips(label4_, l4_);
    placeTwips(picture1_, p1_);
    Move(Left(), Top(), width, height);
    update();
    laying_ = false;
}

void OrdenacaoSimples::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(toQColor(shapeColor_));
    painter.drawRect(twipsToPixels(s1_).adjusted(0, 0, -1, -1));
}

} // namespace pel
