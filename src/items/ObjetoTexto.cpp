/*
 * Presents a rich text widget as an item, passing text, RTF, selection and colours through to it.
 * Selection positions count text characters and are mapped to document positions wherever a cursor
 * is needed. A click on a corrected item with audio first stops the running sound and the slider,
 * then starts a one-shot timer whose tick plays the file. Those steps can destroy the item, so
 * they report whether it still exists. Focus that reaches the text is handed to a hidden button.
 */
#include "items/ObjetoTexto.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/SomItens.h"
#include "widgets/RichLabel.h"
#include "widgets/Rtf.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <utility>

namespace pel {

// Climbs from the parent upwards, so the widget itself is not considered. Gives null for a null
// widget or when no ancestor is a TextItemHost.
TextItemHost* findTextItemHost(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<TextItemHost*>(const_cast<QWidget*>(w)))
            return host;
    return nullptr;
}

// Stops the sound through the player if there is one, otherwise through the item's host. False
// means the item was destroyed meanwhile, and the caller must then not touch it.
bool interruptSoundForClick(ItemControl* item)
{
    const QPointer<ItemControl> self(item);
    TextItemHost* player = findTextItemHost(item);
    if (player)
        player->somItens().InterrompeAudio();
    else if (ItemHost* h = item->host())
        h->somItens().MediaStop();
    if (!self)
        return false;
    if (player && player->toolbarButtonEnabled(20))
        player->ButtonBarraExercicios_Click(20);
    // Asked a second time because the button's action ran after the first test.
    return self;
}

// Has the same contract as interruptSoundForClick: after false the item is gone. The player and
// the host each have their own slider to quiet.
bool quietSliderForClick(ItemControl* item)
{
    const QPointer<ItemControl> self(item);
    if (TextItemHost* player = findTextItemHost(item)) {
        player->somItens().stopSliderTimer();
        player->somItens().disableSliderEQ();
    }
    if (ItemHost* h = item->host()) {
        h->setNavegacaoAtiva(false);
        h->somItens().MontaSliderEQDisable();
    }
    return self;
}

namespace richtext {

// An empty value gives 0 and a string is read as a number through val. Another type that does not
// convert to an integer raises error 13.
OleColor colorFrom(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return OleColor(toLong32(val(value.toString())));
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    if (!ok)
        pel::raise(13);
    return OleColor(n);
}

namespace {

OleColor colorOf(const QTextCharFormat& format)
{
    // Text without a foreground brush has no colour of its own and counts as 0.
    return format.foreground().style() == Qt::NoBrush ? 0 : fromQColor(format.foreground().color());
}

} // namespace

// Gives the one colour shared by the text from "from" up to but not including "to", or nullopt at
// the first difference. An empty range answers with the format at the caret.
std::optional<OleColor> rangeColor(const QTextDocument& doc, int from, int to)
{
    if (from >= to) {
        QTextCursor at(const_cast<QTextDocument*>(&doc));
        // The character count includes the final paragraph separator, so "abc" counts 4 and its
        // last valid position is 3.
        at.setPosition(std::clamp(from, 0, std::max(0, doc.characterCount() - 1)));
        return colorOf(at.charFormat());
    }
    std::optional<OleColor> found;
    for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Skips fragments that only touch the range: one at 5 with length 3 ends before 8, so
            // a range starting at 8 leaves it out.
            if (fragment.position() + fragment.length() <= from || fragment.position() >= to)
                continue;
            const OleColor color = colorOf(fragment.charFormat());
            if (found && *found != color)
                return std::nullopt;
            found = color;
        }
    }
    // Empty paragraphs have no fragments, so the format of the first paragraph in the range
    // answers.
    if (!found)
        return colorOf(QTextCursor(doc.findBlock(from)).charFormat());
    return found;
}

QVariant wholeColorValue(const QTextDocument& doc)
{
    // One less than the count leaves out the final paragraph separator.
    const auto color = rangeColor(doc, 0, doc.characterCount() - 1);
    return color ? QVariant(quint32(*color)) : QVariant();
}

void colorAll(QTextDocument& doc, OleColor color)
{
    QTextCharFormat format;
    format.setForeground(toQColor(color));
    QTextCursor all(&doc);
    // The edit block makes both format changes a single undo step.
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    // The paragraph's own format is what text typed into an empty paragraph takes.
    all.mergeBlockCharFormat(format);
    all.endEditBlock();
}

} // namespace richtext

ObjetoTexto::ObjetoTexto(QWidget* parent)
    : ItemControl(parent), texto_(new RichLabel(this)), command1_(new QPushButton(this))
{
    somSegueArquivo_ = true;
    font_ = new ItemFont(itemFont(10, false), this);
    connect(font_, &ItemFont::changed, this, [this] { texto_->setFont(font_->font()); });
    texto_->setFont(font_->font());

    // The parking button lies under the text, where it is never seen.
    placeTwips(command1_, QRect(270, -90, 405, 285));
    // This keeps Tab and clicks from reaching the button, while setFocus in eventFilter still
    // works.
    command1_->setFocusPolicy(Qt::NoFocus);
    command1_->setFlat(true);
    command1_->lower();
    texto_->setFocusPolicy(Qt::NoFocus);
    texto_->installEventFilter(this);
    // A scroll area receives its mouse events on the viewport, so that is the element mouseOn
    // compares with.
    watchMouse(texto_->viewport());
    setMouseTracking(true);

    tmrTocaAudio_.setEnabled(false);
    tmrTocaAudio_.setOneShot(true);
    tmrTocaAudio_.setInterval(1);
    connect(&tmrTocaAudio_, &Timer::tick, this, &ObjetoTexto::playClickedSound);

    setBackColor(itemcolor::White);
    Move(0, 0, 1785, 255);
    setText(QStringLiteral(" "));
    // Colouring formats the content already in the document, so it follows the first text.
    setForeColor(itemcolor::Black);
}

void ObjetoTexto::readProperties(const ObjetoTexto& from)
{
    ItemControl::readProperties(from);
    setText(from.Text());
}

void ObjetoTexto::resizeEvent(QResizeEvent* event)
{
    ItemControl::resizeEvent(event);
    texto_->setGeometry(rect());
}

void ObjetoTexto::setBorderStyle(int style)
{
    // Other values are ignored and the former border stays.
    if (style != 0 && style != 1)
        return;
    borderStyle_ = style;
    texto_->setFrameStyle(style == 1 ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

QVariant ObjetoTexto::foreColorValue() const
{
    const QVariant color = richtext::wholeColorValue(*texto_->document());
    // Reading the colour also puts the caret back at the start, although the method is const.
    texto_->setSelStart(0);
    return color;
}

void ObjetoTexto::setForeColorValue(const QVariant& color)
{
    setForeColor(richtext::colorFrom(color));
}

quint32 ObjetoTexto::ForeColor() const
{
    // Text of mixed colours gives an empty value, which becomes 0 here; foreColorValue tells the
    // two cases apart.
    return foreColorValue().toUInt();
}

void ObjetoTexto::setForeColor(quint32 color)
{
    richtext::colorAll(*texto_->document(), color);
    texto_->setSelStart(0);
}

quint32 ObjetoTexto::BackColor() const
{
    return surfaceColor();
}

void ObjetoTexto::setBackColor(quint32 color)
{
    setSurfaceColor(color);
    QPalette p = texto_->palette();
    // The text area is filled with Base, and without all three groups the colour would change when
    // the window is inactive or the item disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, toQColor(color));
    setOwnPalette(texto_, p);
}

int ObjetoTexto::SelAlignment() const
{
    return texto_->selAlignment();
}

void ObjetoTexto::setSelAlignment(int alignment)
{
    texto_->setSelAlignment(alignment);
}

int ObjetoTexto::SelLength() const
{
    return texto_->selLength();
}

void ObjetoTexto::setSelLength(int length)
{
    // Only a negative length raises error 380; zero is accepted and leaves just the caret.
    if (length < 0)
        pel::raise(380, QStringLiteral("SelLength"));
    texto_->setSelLength(length);
}

int ObjetoTexto::SelStart() const
{
    return texto_->selStart();
}

void ObjetoTexto::setSelStart(int start)
{
    if (start < 0)
        pel::raise(380, QStringLiteral("SelStart"));
    texto_->setSelStart(start);
}

QString ObjetoTexto::SelRTF() const
{
    const QTextDocument& doc = *texto_->document();
    QTextCursor sel(const_cast<QTextDocument*>(&doc));
    sel.setPosition(rtf::textToDocumentPosition(doc, texto_->selStart()));
    sel.setPosition(rtf::textToDocumentPosition(doc, texto_->selStart() + texto_->selLength()), QTextCursor::KeepAnchor);
    // rtf::write takes a whole document, so the selection is copied into one of its own, with the
    // same default font.
    QTextDocument part;
    part.setDefaultFont(doc.defaultFont());
    QTextCursor(&part).insertFragment(sel.selection());
    return rtf::write(part);
}

// Parses the RTF in a document of its own and puts the result in place of the selection: with
// start 2 and length 3, characters 2 to 4 are replaced. With no selection it is inserted at the
// caret.
void ObjetoTexto::setSelRTF(const QString& rtf)
{
    QTextDocument& doc = *texto_->document();
    QTextDocument given;
    given.setDefaultFont(doc.defaultFont());
    rtf::read(rtf, given);
    const int start = texto_->selStart();
    QTextCursor sel(&doc);
    sel.setPosition(rtf::textToDocumentPosition(doc, start));
    sel.setPosition(rtf::textToDocumentPosition(doc, start + texto_->selLength()), QTextCursor::KeepAnchor);
    sel.insertFragment(QTextDocumentFragment(&given));
    // As in a rich text box, the caret follows the text put in.
    texto_->setSelStart(rtf::documentToTextPosition(doc, sel.position()));
}

int ObjetoTexto::RightMargin() const
{
    return texto_->rightMargin();
}

void ObjetoTexto::setRightMargin(int twips)
{
    texto_->setRightMargin(twips);
}

QString ObjetoTexto::Text() const
{
    return texto_->text();
}

void ObjetoTexto::setText(const QString& text)
{
    texto_->setText(text);
}

QString ObjetoTexto::TextRTF() const
{
    return texto_->textRtf();
}

void ObjetoTexto::setTextRTF(const QString& rtf)
{
    texto_->setTextRtf(rtf);
}

void ObjetoTexto::setPointers(const QString& icon)
{
    setPointer(texto_, icon);
    // The viewport covers the text and has a cursor of its own, so it must be given the same one.
    texto_->viewport()->setCursor(texto_->cursor());
    setPointer(this, icon);
}

void ObjetoTexto::setRefazExercicio(bool on)
{
    refazExercicio_ = on;
    if (on)
        setPointers(itemicon::Erase);
}

void ObjetoTexto::setAudioHabilitado(bool on)
{
    // Asking for audio is not enough: the file must exist, or the pointer falls back to the eraser
    // or to none.
    audioHabilitado_ = on && audioFileExists(arquivoAudio_);
    if (audioHabilitado_)
        setPointers(itemicon::Sound);
    else if (refazExercicio_)
        setPointers(itemicon::Erase);
    else
        setPointers(QString());
}

// Click is emitted whether or not a sound is to follow.
void ObjetoTexto::clickActions()
{
    if (corrigido_ && audioHabilitado_) {
        playOnClick_ = true;
        // Either call may find the item destroyed; after that no member may be used, not even to
        // emit Click.
        if (!interruptSoundForClick(this) || !quietSliderForClick(this))
            return;
        texto_->setSelLength(0);
        // The sound starts once this click is over; a test section ("FI") plays nothing.
        const TextItemHost* player = findTextItemHost(this);
        // Without a player the kind is empty, which is not "FI", so the sound is started.
        const QString kind = player ? player->posicaoAluno().currentSectionKind() : QString();
        if (kind.compare(u"FI", Qt::CaseInsensitive) != 0)
            tmrTocaAudio_.setEnabled(true);
    }
    emit Click(Index());
}

void ObjetoTexto::playClickedSound()
{
    if (!playOnClick_)
        return;
    // Cleared before playing, so one click plays the file once.
    playOnClick_ = false;
    if (ItemHost* h = host())
        h->somItens().TocaAudio(arquivoAudio_);
}

void ObjetoTexto::mouseOn(QWidget* element, QMouseEvent* event)
{
    bool click = event->type() == QEvent::MouseButtonRelease && event->button() == Qt::LeftButton
        && element->rect().contains(event->position().toPoint());
    // The release that ends a double click is no click of its own.
    if (event->type() == QEvent::MouseButtonRelease && std::exchange(afterDblClick_, false))
        click = false;
    // Qt sends press, release, double click, release. The first release has already counted as a
    // click; the second finds this flag and does not.
    if (event->type() == QEvent::MouseButtonDblClick)
        afterDblClick_ = true;
    // Events on the control itself are not raised; they can only lead to a click.
    if (element == this) {
        if (click)
            clickActions();
        return;
    }
    if (element != texto_->viewport())
        return;
    if (event->type() == QEvent::MouseButtonDblClick) {
        emit DblClick(Index());
        return;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The caret goes after the first character, so that no selection is left behind.
        texto_->setSelStart(1);
    }
    // Handlers run by raiseMouse may delete the item, so it is checked before clickActions uses
    // it.
    const QPointer<ObjetoTexto> self(this);
    raiseMouse(element, event);
    if (self && click)
        clickActions();
}

// Passes the focus on to the parking button as soon as the text receives it, then lets the base
// filter see the event as usual.
bool ObjetoTexto::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // The block never keeps the focus.
        if (watched == texto_ && event->type() == QEvent::FocusIn)
            command1_->setFocus();
        return ItemControl::eventFilter(watched, event);
    });
}

} // namespace pel
