#include "items/TrueFalse.h"

#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace pel {

TrueFalse::TrueFalse(QWidget* parent)
    : BoxedItem(parent), text1_(new QLineEdit(this)), command1_(new QPushButton(this))
{
    l1_ = {1260, 90, 765, 285};
    p1_ = {1260, 90, 705, 270};
    setBox(text1_);
    text1_->setFont(itemFont(9.75, true));

    // The parking button sits under the answer box, where it is never seen.
    command1_->setFocusPolicy(Qt::NoFocus);
    command1_->setFlat(true);
    command1_->lower();
    text1_->setFrame(false);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setMaxLength(1);
    text1_->setFocusPolicy(Qt::StrongFocus);
    text1_->setContextMenuPolicy(Qt::NoContextMenu);
    text1_->installEventFilter(this);
    connect(text1_, &QLineEdit::textChanged, this, [this] { emit Change(Index()); });
    label3_->setCaption(QStringLiteral("A"));
    label4_->raise();
    for (QWidget* w : {static_cast<QWidget*>(label1_), static_cast<QWidget*>(picture1_),
                       static_cast<QWidget*>(label3_), static_cast<QWidget*>(label4_)})
        watchMouse(w);
    watchMouse(text1_);
    setMouseTracking(true);

    Move(0, 0, 2970, 435);
    applyColors();
    setTexto(QStringLiteral("True and False"));
}

void TrueFalse::readProperties(const TrueFalse& from)
{
    ItemControl::readProperties(from);
    setTexto(from.texto_);
    setImage(from.image_);
}

bool TrueFalse::Locked() const
{
    return text1_->isReadOnly();
}

void TrueFalse::setLocked(bool locked)
{
    text1_->setReadOnly(locked);
    // The parking button takes the focus exactly while the box refuses it.
    command1_->setEnabled(locked);
}

QWidget* TrueFalse::tabTarget() const { return text1_; }

QString TrueFalse::Default() const
{
    return text1_->text();
}

void TrueFalse::setDefault(const QString& answer)
{
    setLocked(!answer.isEmpty() && boxFore_ != itemcolor::Green);
    text1_->setText(answer);
}

void TrueFalse::setFundoCaixa(const QVariant& color)
{
    boxBack_ = color.typeId() == QMetaType::QString ? OleColor(toLong32(val(color.toString())))
                                                       : OleColor(color.toLongLong());
    applyColors();
}

void TrueFalse::WriteOption(const QString& Temp)
{
    text1_->setText(Temp);
}

void TrueFalse::EraseAnswer()
{
    text1_->clear();
    label3_->hide();
    label4_->hide();
}

void TrueFalse::setTexto(const QString& text)
{
    texto_ = text;
    label1_->setText(text);
    l1_.setSize(labelSizeTwips(label1_));
    setWidth(l1_.right() + 1 + 500);
    relayout();
}

void TrueFalse::parkFocus()
{
    if (command1_->isVisible())
        command1_->setFocus();
}

void TrueFalse::setModoOperacao(int mode)
{
    modoOperacao_ = qint16(mode);
    switch (mode) {
    case 0:
        setEnabled(true);
        parkFocus();
        for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(label1_), static_cast<QWidget*>(this)})
            setPointer(w, audioHabilitado_ ? itemicon::Sound : QString());
        break;
    case 1:
        setEnabled(true);
        parkFocus();
        for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(label1_), static_cast<QWidget*>(this)})
            setPointer(w, corrigido_ ? QString() : itemicon::Click);
        break;
    case 2:
        setEnabled(true);
        setLocked(false);
        text1_->setCursorPosition(0);
        text1_->deselect();
        command1_->setEnabled(false);
        if (text1_->isVisible())
            text1_->setFocus();
        boxFore_ = itemcolor::Blue;
        applyColors();
        setCorrigido(false);
        setPointer(text1_, itemicon::Write);
        break;
    case 3: {
        setEnabled(false);
        setLocked(true);
        text1_->setCursorPosition(0);
        text1_->deselect();
        // One Home keystroke to the focused widget, processed before the call goes on.
        if (QWidget* focused = QApplication::focusWidget()) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier);
            QApplication::sendEvent(focused, &press);
            QApplication::sendEvent(focused, &release);
        }
        setCorrigido(false);
        for (QWidget* w : {static_cast<QWidget*>(text1_), static_cast<QWidget*>(label1_), static_cast<QWidget*>(this)})
            setPointer(w, QString());
        break;
    }
    default:
        break;
    }
}

void TrueFalse::setCorrigido(bool corrected)
{
    corrigido_ = corrected;
    setTabStop(!corrected);
    text1_->setFocusPolicy(corrected ? Qt::ClickFocus : Qt::StrongFocus);
}

void TrueFalse::setResultadoCorrecao(int result)
{
    if (result < 0 || result > 2)
        return;
    resultadoCorrecao_ = result;
    if (result == 0)
        CheckRight();
    else if (result == 2)
        CheckWrong();
    setCorrigido(true);
    setEnabled(false);
}

QString TrueFalse::rightLetter() const
{
    if (options_.isEmpty())
        return {};
    return rightAnsw_ ? options_.left(1) : options_.right(1);
}

int TrueFalse::markOffset() const
{
    const int size = font_->wholeSize();
    if (size <= 10)
        return 90;
    if (size <= 12)
        return 110;
    if (size <= 16)
        return 90;
    return 0;
}

void TrueFalse::showMark(const QString& caption, int left)
{
    label3_->setCaption(caption);
    l3_.moveTo(left, t1_.top() - markOffset());
    placeTwips(label3_, l3_);
    label3_->show();
}

void TrueFalse::CheckRight()
{
    label1Back_ = boxBack_;
    boxFore_ = itemcolor::Green;
    text1_->setText(text1_->text().toUpper());
    setLocked(true);
    applyColors();
    showMark(QStringLiteral("A"), 175);
    label4_->hide();
    setCorrigido(true);
    relayout();
}

void TrueFalse::CheckWrong()
{
    label1Back_ = boxBack_;
    const QString student = text1_->text();
    label4_->setText(student);
    boxFore_ = itemcolor::Red;
    const QString last = options_.right(1);
    text1_->setText(student == last ? options_.left(1) : last);
    setLocked(true);
    applyColors();
    showMark(QStringLiteral("C"), 225);
    label4_->show();
    label4_->raise();
    setCorrigido(true);
    relayout();
}

void TrueFalse::CheckNull()
{
    label1Back_ = boxBack_;
    boxFore_ = itemcolor::Green;
    if (text1_->text().isEmpty())
        text1_->setText(rightLetter());
    setLocked(true);
    applyColors();
    label3_->hide();
    label4_->hide();
    setCorrigido(true);
    relayout();
}

void TrueFalse::CheckExample()
{
    label1Fore_ = itemcolor::Black;
    label1Back_ = itemcolor::White;
    boxFore_ = itemcolor::Black;
    text1_->setText(rightLetter());
    setLocked(true);
    applyColors();
    showMark(QString(), l3_.left());
    label4_->hide();
    setCorrigido(true);
}

void TrueFalse::Clear()
{
    const ItemHost* h = host();
    label1Fore_ = h ? h->screenForeColor() : itemcolor::Black;
    label1Back_ = normalBack_;
    label3_->setCaption(QString());
    label3_->hide();
    label4_->clear();
    setPointer(label1_, QString());
    setPointer(this, QString());
    setRefazResposta(false);
    setCorrigido(false);
    text1_->clear();
    setLocked(false);
    applyColors();
}

void TrueFalse::ResetColor()
{
    if (!exerciseScreenActive())
        return;
    if (!rightAnsw_) {
        label1Fore_ = itemcolor::Black;
        label1Back_ = itemcolor::White;
        applyColors();
    }
    setSurfaceColor(itemcolor::White);
}

void TrueFalse::InvertColor()
{
    label1Fore_ = itemcolor::White;
    label1Back_ = itemcolor::Green;
    applyColors();
    setSurfaceColor(itemcolor::Green);
}

void TrueFalse::InvertLabelColor()
{
    label1Fore_ = itemcolor::White;
    label1Back_ = itemcolor::Green;
    applyColors();
    setSurfaceColor(itemcolor::White);
}

void TrueFalse::SetFocos()
{
    if (text1_->isEnabled())
        text1_->setFocus();
}

bool TrueFalse::filterKey(int ascii)
{
    if (authorMode_ || Locked())
        return false;
    const int first = options_.isEmpty() ? -1 : options_.front().unicode();
    const int last = options_.isEmpty() ? -1 : options_.back().unicode();
    if (first >= 0 && (ascii == first || ascii == first + 32 || ascii == last || ascii == last + 32)) {
        const bool shifted = ascii == first + 32 || ascii == last + 32;
        text1_->insert(QString(QChar(shifted ? ascii - 32 : ascii)));
        return true;
    }
    if (ascii == 13)
        return false;
    text1_->clear();
    return true;
}

bool TrueFalse::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (watched == text1_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            short keyCode = keyCodeOf(key->key());
            short shift = shiftStateOf(key->modifiers());
            emit KeyDown(Index(), keyCode, shift);
            const int ascii = keyAsciiOf(key);
            return ascii >= 0 && filterKey(ascii);
        }
        if (watched == text1_ && event->type() == QEvent::FocusIn) {
            // A locked box never keeps the focus once the screen has its items.
            const ItemHost* h = host();
            if (Locked() && !authorMode_ && h && h->arrayCount(QStringLiteral("TrueFalse")) > 1)
                command1_->setFocus();
        }
        return ItemControl::eventFilter(watched, event);
    });
}

void TrueFalse::clickActions()
{
    if (ItemHost* h = host()) {
        h->setNavegacaoAtiva(false);
        h->stopSharedPlayer();
        h->MontaSliderEQDisable();
        if (modoOperacao_ == 0 && audioHabilitado_)
            h->TocaAudio(arquivoAudio_);
    }
    emit Click(Index());
}

void TrueFalse::mouseOn(QWidget* element, QMouseEvent* event)
{
    const bool pointerSource = element == this || element == label1_ || element == picture1_;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (element != picture1_)
            emit DblClick(Index());
        return;
    }
    if (!pointerSource)
        return;
    raiseMouse(element, event);
    if (event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton
        && element->rect().contains(event->position().toPoint()))
        clickActions();
}

void TrueFalse::lockCorrected()
{
    if (corrigido_ && !Locked()) {
        if (boxFore_ == itemcolor::Green) {
            boxFore_ = itemcolor::Black;
            applyColors();
        }
        setLocked(true);
    }
    command1_->setEnabled(Locked());
}

void TrueFalse::relayout()
{
    lockCorrected();

    // The statement's font goes to the answer box and the wrong letter, and the box takes
    // its size from it (300 x 285 at 12 points), framed 30 twips outside.
    const QFont f = font_->font();
    label1_->setFont(f);
    label4_->setFont(f);
    text1_->setFont(f);
    l1_.setSize(labelSizeTwips(label1_));
    const double size = font_->size();
    const int boxWidth = toLong32(345 * size) / 12 - 45;
    if (t1_.width() != boxWidth) {
        t1_.setSize(QSize(boxWidth, toLong32(285 * size) / 12));
        s1_ = t1_.adjusted(-30, -30, 30, 30);
        c1_.moveTo(t1_.topLeft());
    }

    int width = 0;
    int height = 0;
    if (!image_.isEmpty()) {
        p1_.moveTop(25);
        l1_.moveTop(p1_.top() + p1_.height() + 15);
        const int pictureRight = p1_.left() + p1_.width() + 190;
        if (texto_ != u" ") {
            height = l1_.top() + l1_.height() + 90;
            width = std::max(l1_.left() + l1_.width() + 190, pictureRight);
        } else {
            width = pictureRight;
            height = p1_.top() + p1_.height() + p1_.top();
        }
    } else {
        l1_.moveTop(90);
        width = l1_.left() + l1_.width() + 30;
        height = std::max(s1_.top() + s1_.height() + 30, 2 * l1_.top() + l1_.height());
    }
    placeTwips(label1_, l1_);
    placeTwips(text1_, t1_);
    placeTwips(command1_, c1_);
    placeTwips(label3_, l3_);
    placeTwips(label4_, l4_);
    placeTwips(picture1_, p1_);
    Move(Left(), Top(), width, height);
    update();
}

void TrueFalse::paintEvent(QPaintEvent* event)
{
    lockCorrected();
    QPainter painter(this);
    painter.setPen(toQColor(shapeColor_));
    painter.drawRect(twipsToPixels(s1_).adjusted(0, 0, -1, -1));
}

} // namespace pel
