/*
 * Runs one selectable option made of stacked text labels, an optional picture, a mark and a
 * painted ellipse or rectangle. Each Line in lines_ holds the colours, underline and strike now in
 * force, and applyLine pushes them to its label, so a state change edits the Line first. setTexto
 * rebuilds the lines and relayout computes all places in twips. A click goes from mouseOn through
 * click to selectByLook, which clears the other options of the group before it changes this one.
 * CheckRight, CheckWrong and CheckNull show a correction, and click selects nothing while
 * corrigido_ is set.
 */
#include "items/MultiplaEscolha.h"

#include "base/Twips.h"
#include "items/ItemFont.h"
#include "items/MarkGlyph.h"
#include "items/SomItens.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace pel {

namespace {

// Both codes match in upper or lower case, so "pl" counts as well. The answer decides which rule
// hover uses to reset the other options.
bool isSectionPT(const QString& tipoSecao)
{
    return tipoSecao.compare(u"PT", Qt::CaseInsensitive) == 0 || tipoSecao.compare(u"PL", Qt::CaseInsensitive) == 0;
}

} // namespace

MultiplaEscolha::MultiplaEscolha(QWidget* parent) : MarkedItem(parent), label2_(new QLabel(this))
{
    somSegueArquivo_ = true;
    p1_ = {540, 150, 765, 285};
    l3_ = {1305, 30, 480, 360};
    l4_ = {30, 135, 285, 285};
    // A new font changes the measured size of each label, so all lines are applied again before
    // relayout reads their rects.
    connect(font_, &ItemFont::changed, this, [this] {
        for (Line& line : lines_)
            applyLine(line);
        relayout();
    });
    label3_->setCaption(QStringLiteral("A"));
    // The letter label is hidden, but its text is still the store behind RightAnsw.
    label2_->hide();
    label2_->setFont(itemFont(12, false));
    label4_->setAttribute(Qt::WA_TranslucentBackground);
    placeTwips(label2_, l2_);
    placeTwips(label4_, l4_);
    setWidgetColors(label2_, foreColor_, normalBack_, true);
    // No line exists yet, so relayout returns at once if this resize reaches it.
    Move(0, 0, 2085, 510);
    // This creates the first line. BackColor, ForeColor, hover and others take lines_.front()
    // without a test, so the list must not be empty once construction is over.
    setTexto(QStringLiteral("MultiplaEscolha"));
}

// Pushes a Line's state to its label. The font goes in before the measuring, since the size
// depends on it; the line keeps its position and only its size is renewed.
void MultiplaEscolha::applyLine(Line& line)
{
    QFont f = font_->font();
    f.setUnderline(line.underline);
    f.setStrikeOut(line.strike);
    line.label->setFont(f);
    line.rect.setSize(labelSizeTwips(line.label));
    setWidgetColors(line.label, line.fore, line.back, true);
    placeTwips(line.label, line.rect);
}

// Appends a line and returns a reference into lines_, which holds only until the list next
// changes. The label becomes a child of the control.
MultiplaEscolha::Line& MultiplaEscolha::addLine(const QString& text, int top)
{
    Line line;
    line.label = new QLabel(text, this);
    if (!lines_.isEmpty()) {
        // A new line starts with the look of the first one, as a copy of it would.
        const Line& first = lines_.front();
        line.fore = first.fore;
        line.back = first.back;
        line.underline = first.underline;
        line.strike = first.strike;
    } else {
        line.fore = foreColor_;
        line.back = normalBack_;
    }
    line.rect.moveTo(15, top);
    watchMouse(line.label);
    // A child made after its parent is on screen stays hidden until it is shown.
    line.label->show();
    lines_.append(line);
    // The list holds a copy of the local Line, so the stored element is the one to measure and
    // style.
    applyLine(lines_.back());
    return lines_.back();
}

// Keeps the first label and replaces the others, so the first line's colours survive a new text
// and pass to the new lines. "A", a blank line and "B" separated by CR LF lose the CRs, split into
// three parts and end as two lines.
void MultiplaEscolha::buildLines(const QString& text)
{
    while (lines_.size() > 1)
        delete lines_.takeLast().label;
    QString plain = text;
    plain.remove(QChar(13));
    QStringList parts = plain.split(QChar(10));
    // An empty line has no height of its own; a text of line breaks alone is one empty line.
    parts.removeAll(QString());
    // A text with NTC_ becomes one line holding a single blank, the value that CheckWrong, Clear
    // and relayout test for.
    if (plain.contains(u"NTC_", Qt::CaseInsensitive) || parts.isEmpty())
        parts = QStringList{plain.contains(u"NTC_", Qt::CaseInsensitive) ? QStringLiteral(" ") : QString()};

    int top = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        // A line that contains U+00D1 starts 30 twips below the end of the line above: after one
        // that ends at 240 it starts at 270.
        const int lineTop = top + (parts[k].contains(QChar(0xD1)) ? 30 : 0);
        if (k == 0) {
            if (lines_.isEmpty()) {
                addLine(parts[0], lineTop);
            } else {
                lines_[0].label->setText(parts[0]);
                lines_[0].rect.moveTo(15, lineTop);
                applyLine(lines_[0]);
            }
        } else {
            addLine(parts[k], lineTop);
        }
        top = lines_.back().rect.top() + lines_.back().rect.height();
    }
}

void MultiplaEscolha::setTexto(const QString& text)
{
    // The text is kept as given because the labels may show only a blank for it, and relayout
    // looks for NTC_ here.
    texto_ = text;
    buildLines(text);
    if (!text.toUpper().contains(u"NTC_"))
        relayout();
}

void MultiplaEscolha::setClickMode(qint16 look)
{
    clickMode_ = look;
    relayout();
}

// Reads the number back from the letter: 96 is one below the code of "a", so "c." (99) gives 3 and
// an empty caption gives 0.
qint16 MultiplaEscolha::RightAnsw() const
{
    const QString caption = label2_->text();
    return caption.isEmpty() ? 0 : qint16(caption.at(0).unicode() - 96);
}

void MultiplaEscolha::setRightAnsw(qint16 letter)
{
    // 3 is stored as "c." and 0 as an empty caption.
    label2_->setText(letter == 0 ? QString() : QString(QChar(96 + letter)) + QLatin1Char('.'));
}

QString MultiplaEscolha::MouseIcon() const
{
    const QString icon = pointerIcon();
    // Without an icon the path stays empty instead of naming the bare folder.
    return icon.isEmpty() ? QString() : DiretorioIcones() + icon;
}

quint32 MultiplaEscolha::BackColor() const
{
    // The other looks do not paint their choice as a background, so they answer with selColor_,
    // which is blue while the shape or underline marks them as chosen.
    return clickMode_ == Normal ? lines_.front().back : selColor_;
}

// Changes the resting background as well as the one in sight, so a later ResetColor returns to
// this colour. It also overwrites selColor_ and with it any blue that marked the option as chosen.
void MultiplaEscolha::setBackColor(quint32 color)
{
    normalBack_ = color;
    selColor_ = color;
    setSurfaceColor(color);
    for (Line& line : lines_) {
        line.back = color;
        applyLine(line);
    }
    setWidgetColors(label2_, foreColor_, color, true);
}

quint32 MultiplaEscolha::ForeColor() const
{
    return lines_.front().fore;
}

// Changes the resting text colour too. setLinesFore alone is for passing colours, which ResetColor
// undoes from foreColor_.
void MultiplaEscolha::setForeColor(quint32 color)
{
    foreColor_ = color;
    setLinesFore(color);
    setWidgetColors(label2_, color, normalBack_, true);
}

void MultiplaEscolha::setLines(OleColor fore, OleColor back)
{
    for (Line& line : lines_) {
        line.fore = fore;
        line.back = back;
        applyLine(line);
    }
}

void MultiplaEscolha::setLinesFore(OleColor fore)
{
    for (Line& line : lines_) {
        line.fore = fore;
        applyLine(line);
    }
}

void MultiplaEscolha::setLinesUnderline(bool on)
{
    for (Line& line : lines_) {
        line.underline = on;
        applyLine(line);
    }
}

// Gives the lines and the control one icon. controlIcon_ remembers it because hover takes the
// control's pointer away over a corrected option and needs it again afterwards.
void MultiplaEscolha::setAllPointers(const QString& icon)
{
    for (Line& line : lines_)
        setPointer(line.label, icon);
    controlIcon_ = icon;
    controlCustom_ = true;
    setPointer(this, icon);
}

// Modes 0 and 1 differ only in the pointer, 2 opens the option for an answer and 3 disables it. A
// mode outside 0 to 3 is stored and changes nothing else.
void MultiplaEscolha::setModoOperacao(int mode)
{
    modoOperacao_ = mode;
    switch (mode) {
    case 0:
    case 1:
        setEnabled(true);
        setAllPointers(browsePointer(mode));
        break;
    case 2:
        setEnabled(true);
        // foreColor_ is left alone, so the blue lasts only until ResetColor.
        setLinesFore(itemcolor::Blue);
        setCorrigido(false);
        setAllPointers(itemicon::Write);
        break;
    case 3:
        setEnabled(false);
        setAllPointers(QString());
        break;
    default:
        break;
    }
}

void MultiplaEscolha::setAudioHabilitado(bool on)
{
    setAllPointers(enableAudioIfFound(on));
}

// Acts only if a host is there and shows a number label for this index.
void MultiplaEscolha::setNumberLabelColor(OleColor color)
{
    if (ItemHost* h = host(); h && h->colecoes().numberLabelVisible(Index()))
        h->colecoes().setNumberLabelColor(Index(), color);
}

void MultiplaEscolha::setResultadoCorrecao(int result)
{
    // A result outside 0 to 2 leaves the option as it was; the table below would have no entry for
    // it.
    if (result < 0 || result > 2)
        return;
    resultadoCorrecao_ = result;
    static constexpr OleColor colors[] = {itemcolor::Green, itemcolor::Orange, itemcolor::Red};
    // The result's colour becomes the option's own text colour, so that the reset of a group when
    // the student clicks another option of it keeps the result in sight, as a reopened screen shows it.
    foreColor_ = colors[result];
    setLinesFore(foreColor_);
    setCorrigido(true);
    setNumberLabelColor(itemcolor::Black);
    // This also sets selColor_ to white, so a corrected option no longer reads as chosen.
    setBackColor(itemcolor::White);
}

void MultiplaEscolha::ClearCircle()
{
    circleVisible_ = false;
    update();
}

void MultiplaEscolha::ClearUnderline()
{
    setLinesUnderline(false);
}

void MultiplaEscolha::SelecionaME()
{
    if (clickMode_ == Normal)
        setLinesFore(itemcolor::Blue);
    else
        selColor_ = normalBack_;
}

// In the Normal look the surface round the lines turns blue with them. In the other looks only the
// reported colour changes and nothing is repainted.
void MultiplaEscolha::InvertColor()
{
    if (clickMode_ == Normal) {
        setLines(itemcolor::White, itemcolor::Blue);
        setSurfaceColor(itemcolor::Blue);
    } else {
        selColor_ = itemcolor::Blue;
    }
}

void MultiplaEscolha::InvertLabelColor()
{
    if (clickMode_ == Normal) {
        setLines(itemcolor::White, itemcolor::Blue);
        // Unlike InvertColor, the surface keeps its resting colour and only the labels stand out
        // in blue.
        setSurfaceColor(normalBack_);
    } else {
        selColor_ = normalBack_;
    }
}

// Returns the option to its resting colours. In the Normal look a captioned number label follows,
// black once corrected and otherwise in the text colour; the other looks also lose their underline
// and shape.
void MultiplaEscolha::ResetColor()
{
    setLines(foreColor_, normalBack_);
    setSurfaceColor(normalBack_);
    if (clickMode_ == Normal) {
        if (ItemHost* h = host(); h && !h->colecoes().numberLabelCaption(Index()).isEmpty())
            h->colecoes().setNumberLabelColor(Index(), corrigido_ ? itemcolor::Black : lines_.front().fore);
        return;
    }
    selColor_ = normalBack_;
    setLinesUnderline(false);
    ClearCircle();
}

// Sets the common look of a corrected option and wipes earlier strikes. A shape appears only in
// the two looks that have one, so in the Normal look circleVisible_ ends false even with
// shapeShown true.
void MultiplaEscolha::markLines(OleColor color, bool shapeShown)
{
    for (Line& line : lines_) {
        line.fore = color;
        line.back = normalBack_;
        line.strike = false;
        line.underline = clickMode_ == Sublinhado;
        applyLine(line);
    }
    circleVisible_ = shapeShown && (clickMode_ == Elipse || clickMode_ == Retangulo);
    circleOval_ = clickMode_ == Elipse;
    circleColor_ = color;
    update();
}

// Shared end of CheckRight and CheckWrong. Once label3_ is shown, selectByLook refuses further
// choices. relayout comes last because the mark is placed from the final size of the last line.
void MultiplaEscolha::showMark(const QString& caption)
{
    selColor_ = normalBack_;
    setSurfaceColor(normalBack_);
    label3_->setCaption(caption);
    label3_->show();
    label4_->hide();
    setCorrigido(true);
    relayout();
}

void MultiplaEscolha::CheckRight()
{
    markLines(itemcolor::Green, true);
    showMark(QStringLiteral("A"));
}

void MultiplaEscolha::CheckWrong()
{
    // markLines clears every strike, so it must run before the loop that sets them.
    markLines(foreColor_, true);
    // Looks 1 to 3 keep their shape or underline as the sign of the choice. Normal, and any value
    // outside 0 to 3, has only the strike to show it.
    if (clickMode_ == Normal || clickMode_ < 0 || clickMode_ > 3) {
        // The chosen option is struck through; a line of a single blank stays as it is.
        for (Line& line : lines_) {
            line.strike = line.label->text() != u" ";
            applyLine(line);
        }
    }
    showMark(QStringLiteral("C"));
}

// Shows the option in green like CheckRight, but with neither mark label, and puts it back in
// browse mode.
void MultiplaEscolha::CheckNull()
{
    markLines(itemcolor::Green, true);
    selColor_ = normalBack_;
    setWidgetColors(label2_, foreColor_, normalBack_, true);
    setCorrigido(true);
    setNumberLabelColor(itemcolor::Black);
    // markLines has just given the lines the old resting background, so white has to be set after
    // it.
    setBackColor(itemcolor::White);
    setModoOperacao(0);
    label3_->hide();
    label4_->hide();
    relayout();
}

void MultiplaEscolha::Clear()
{
    for (Line& line : lines_) {
        line.fore = foreColor_;
        line.back = normalBack_;
        // CheckWrong does not strike a line of a single blank, so there is nothing to take off it
        // here.
        if (line.label->text() != u" ")
            line.strike = false;
        line.underline = false;
        applyLine(line);
    }
    ClearCircle();
    if (clickMode_ != Normal) {
        selColor_ = normalBack_;
        setSurfaceColor(normalBack_);
    }
    resultadoCorrecao_ = 0;
    label3_->hide();
    label4_->hide();
    // setResultadoCorrecao may have made green, orange or red the resting colour; black replaces
    // it, or the next ResetColor would bring the result's colour back.
    setForeColor(itemcolor::Black);
    setCorrigido(false);
    setAudioHabilitado(false);
}

// Walks the host's control array from index 1 up to its upper bound. The cast drops elements of
// another type, and without a host the list is empty.
QList<MultiplaEscolha*> MultiplaEscolha::otherOptions() const
{
    QList<MultiplaEscolha*> others;
    const ItemHost* h = host();
    if (!h)
        return others;
    const QString array = QStringLiteral("MultiplaEscolha");
    const int last = h->colecoes().arrayUBound(array);
    for (int i = 1; i <= last; ++i)
        if (auto* option = qobject_cast<MultiplaEscolha*>(h->colecoes().arrayElement(array, i)); option && option != this)
            others.append(option);
    return others;
}

// Both numbers must match: an option of exercise 5, answer 2 leaves the options of exercise 5,
// answer 3 alone.
QList<MultiplaEscolha*> MultiplaEscolha::group() const
{
    QList<MultiplaEscolha*> members;
    for (MultiplaEscolha* option : otherOptions())
        if (option->exercicioGroup_ == exercicioGroup_ && option->respostaGroup_ == respostaGroup_)
            members.append(option);
    return members;
}

void MultiplaEscolha::deselectInGroup()
{
    // Looks 1 to 3 take the shape or underline off the other options and, so that only one
    // option of the group reads as chosen, their selection colour and blue text as well.
    for (MultiplaEscolha* option : group()) {
        // This option's own look decides what is taken off the others; theirs is not asked.
        if (clickMode_ == Sublinhado)
            option->ClearUnderline();
        else
            option->ClearCircle();
        if (option->selColor_ == itemcolor::Blue) {
            option->selColor_ = option->normalBack_;
            option->setLinesFore(option->foreColor_);
        }
    }
}

void MultiplaEscolha::click(bool fromLine)
{
    // The sound's wait and the Click's handlers let other events run: the option may be gone.
    const QPointer<MultiplaEscolha> self(this);
    if (corrigido_) {
        // A corrected option only replays its sound: no selection and no Click.
        if (!arquivoAudio_.isEmpty() && audioHabilitado_)
            if (ItemHost* h = host()) {
                h->setNavegacaoAtiva(false);
                h->somItens().TocaAudio(arquivoAudio_);
            }
    } else {
        selectByLook();
        // The look changes before the signal, so a handler that reads BackColor sees the new
        // choice.
        emit Click(Index());
    }
    // A toolbar click put off while the item held the focus follows a click on a line,
    // whatever the option's state.
    if (fromLine && self)
        if (ItemHost* h = host())
            h->clickPendingToolbarButton();
}

// Toggles the choice: a second click on a chosen option takes it back. Options in authoring mode,
// or with the mark label showing, do not react.
void MultiplaEscolha::selectByLook()
{
    if (!authorMode_ && label3_->isHidden()) {
        switch (clickMode_) {
        case Normal:
            for (MultiplaEscolha* option : group())
                option->ResetColor();
            // A first line still on its resting background means not chosen, so it turns white on
            // blue. The next click finds it blue and ResetColor undoes it.
            if (lines_.front().back == normalBack_)
                InvertLabelColor();
            else
                ResetColor();
            if (ItemHost* h = host())
                h->AtualizaBarraExercicios();
            break;
        case Elipse:
        case Retangulo:
            deselectInGroup();
            if (circleVisible_) {
                circleVisible_ = false;
                setLinesFore(foreColor_);
                selColor_ = normalBack_;
            } else {
                circleOval_ = clickMode_ == Elipse;
                // The shape spans the whole control here; the next relayout sets it 15 twips in
                // from the top and left.
                circle_ = QRect(0, 0, Width(), Height());
                circleColor_ = itemcolor::Blue;
                circleVisible_ = true;
                setLinesFore(itemcolor::Blue);
                selColor_ = itemcolor::Blue;
            }
            update();
            break;
        case Sublinhado:
            deselectInGroup();
            // In this look the first line's underline is the chosen state, as circleVisible_ is
            // for the two shapes.
            if (lines_.front().underline) {
                setLinesFore(foreColor_);
                setLinesUnderline(false);
                selColor_ = normalBack_;
            } else {
                setLinesFore(itemcolor::Blue);
                setLinesUnderline(true);
                selColor_ = itemcolor::Blue;
            }
            break;
        default:
            break;
        }
    }
}

void MultiplaEscolha::ClicaME()
{
    click(false);
}

// Runs on each mouse move over the option. It first takes the hover blue off the other uncorrected
// options, which get no call of their own when the pointer leaves them for this one, and then
// turns this one blue if it may be chosen.
void MultiplaEscolha::hover()
{
    if (!exerciseScreenActive() || authorMode_)
        return;
    const bool testSection = isSectionPT(TipoSecao());
    for (MultiplaEscolha* option : otherOptions()) {
        if (option->corrigido_)
            continue;
        // In a test section Livre decides which options are reset. Elsewhere an option whose
        // BackColor reads blue has been chosen and must keep its look.
        if (testSection ? !option->Livre() : option->BackColor() != itemcolor::Blue)
            option->ResetColor();
    }
    // A marked or corrected option does not invite a click: its own pointer goes, and blue text
    // left from an earlier state is reset.
    if (!label3_->isHidden() || corrigido_) {
        controlCustom_ = false;
        setPointer(this, QString());
        if (lines_.front().fore == itemcolor::Blue)
            ResetColor();
        return;
    }
    controlCustom_ = true;
    setPointer(this, controlIcon_);
    switch (clickMode_) {
    case Normal:
        // White text belongs to the chosen state of this look, so hovering must not turn it blue
        // on blue.
        if (lines_.front().fore != itemcolor::White) {
            setLinesFore(itemcolor::Blue);
            if (ItemHost* h = host(); h && !h->colecoes().numberLabelCaption(Index()).isEmpty())
                h->colecoes().setNumberLabelColor(Index(), itemcolor::Blue);
        }
        break;
    case Elipse:
    case Retangulo:
        if (!circleVisible_)
            setLinesFore(itemcolor::Blue);
        break;
    case Sublinhado:
        if (!lines_.front().underline)
            setLinesFore(itemcolor::Blue);
        break;
    default:
        break;
    }
}

void MultiplaEscolha::mouseOn(QWidget* element, QMouseEvent* event)
{
    // Found by elimination: an element that is not the control, the picture or a mark counts as a
    // text line.
    const bool isLine = element != this && element != picture1_ && element != label3_ && element != label4_;
    switch (event->type()) {
    case QEvent::MouseMove:
        raiseMouse(element, event);
        hover();
        break;
    case QEvent::MouseButtonPress:
        if (element != label3_)
            raiseMouse(element, event);
        break;
    case QEvent::MouseButtonRelease:
        // label3_ reports neither press nor release and so cannot select. label4_ reports both but
        // does not click.
        if (element == label3_)
            break;
        raiseMouse(element, event);
        if (element != label4_ && isLeftClick(element, event))
            click(isLine);
        break;
    case QEvent::MouseButtonDblClick:
        if (isLine)
            emit DblClick(Index());
        break;
    default:
        break;
    }
}

// Computes the rects in twips and only then places the widgets. The ellipse look keeps the
// control's size and centres the content in it; the other looks start from the left and resize the
// control to fit.
void MultiplaEscolha::relayout()
{
    if (laying_ || lines_.isEmpty())
        return;
    // The Move further down can cause a resize event, which calls relayout again; the flag ends
    // that inner call at once.
    laying_ = true;
    // An image name of a single blank counts as no picture.
    const bool hasPicture = !image_.isEmpty() && image_ != u" ";
    const bool pictureOnly = hasPicture && texto_.contains(u"NTC_", Qt::CaseInsensitive);
    if (pictureOnly && lines_.front().label->text() != u" ") {
        lines_.front().label->setText(QStringLiteral(" "));
        applyLine(lines_.front());
    }

    int width = Width();
    int height = Height();
    const int glyphWidth = l3_.width();
    const int glyphHeight = l3_.height();
    const int n = int(lines_.size());
    auto rightOf = [](const QRect& r) { return r.left() + r.width(); };
    auto glyphAfterLastLine = [&] {
        const QRect& last = lines_.back().rect;
        // The mark stands 30 twips right of the last line and 60 above its top: a last line at
        // left 15, top 90 and width 600 puts it at 645, 30.
        l3_.moveTo(rightOf(last) + 30, last.top() - 60);
    };
    auto glyphBesidePicture = [&] {
        // Centres the mark on the picture's height and lowers it by 60: with top 25, height 285
        // and a mark of 360 that is 25 + (142 - 180) + 60 = 47.
        l3_.moveTo(rightOf(p1_) + 30, p1_.top() + (p1_.height() / 2 - glyphHeight / 2) + 60);
    };
    auto stackLines = [&] {
        for (int k = 1; k < n; ++k)
            lines_[k].rect.moveTo(lines_[0].rect.left(), lines_[k - 1].rect.top() + lines_[k - 1].rect.height());
    };

    if (clickMode_ == Elipse) {
        if (hasPicture)
            p1_.moveTo((width - p1_.width()) / 2, (height - p1_.height()) / 2);
        if (pictureOnly) {
            glyphBesidePicture();
        } else {
            if (hasPicture) {
                lines_[0].rect.moveTo(p1_.left(), p1_.top() + p1_.height());
            } else {
                int widest = 0;
                for (const Line& line : lines_)
                    widest = std::max(widest, line.rect.width());
                const int h0 = lines_[0].rect.height();
                // Centres the block as if all lines had the first one's height. Three lines of 240
                // in a height of 900 start at 330 - 240 = 90 and end at 810.
                lines_[0].rect.moveTo((width - widest) / 2, (height - h0) / 2 - h0 * (n - 1) / 2);
            }
            stackLines();
            glyphAfterLastLine();
        }
    } else {
        for (Line& line : lines_)
            line.rect.moveLeft(15);
        if (hasPicture)
            p1_.moveTo(clickMode_ == Retangulo || clickMode_ == Sublinhado ? 25 : 15, 25);
        int widestRight = 0;
        for (const Line& line : lines_)
            widestRight = std::max(widestRight, rightOf(line.rect));
        const int lastRight = rightOf(lines_.back().rect);
        if (pictureOnly) {
            lines_[0].rect.moveTop(p1_.top());
            height = p1_.top() + p1_.height() + p1_.top();
            width = rightOf(p1_) + glyphWidth;
            glyphBesidePicture();
        } else if (hasPicture) {
            // Each line is offset by its own height times its index: under a picture ending at
            // 310, lines of 240 start at 310, 550 and 790.
            for (int k = 0; k < n; ++k)
                lines_[k].rect.moveTop(p1_.top() + p1_.height() + lines_[k].rect.height() * k);
            height = p1_.top() + p1_.height() + lines_.back().rect.height() * n + 15;
            // The picture sets the width only if it reaches further right than the widest line and
            // than the last line with its mark.
            if (widestRight < rightOf(p1_) && lastRight + glyphWidth < rightOf(p1_))
                width = rightOf(p1_) + 15;
            else if (widestRight > lastRight)
                width = widestRight + 15;
            else
                width = lastRight + glyphWidth + 15;
            glyphAfterLastLine();
        } else {
            lines_[0].rect.moveTop(30);
            const QRect& last = lines_.back().rect;
            height = last.top() + last.height() + 55;
            // Room for the mark is added only when the last line is the widest. With a mark of
            // 480, a last line ending at 1215 gives 1710; if it ends at 615 below a line ending at
            // 1215, the width is 1230.
            width = lastRight >= widestRight ? widestRight + glyphWidth + 15 : widestRight + 15;
            glyphAfterLastLine();
        }
    }
    circle_ = QRect(15, 15, width - 15, height - 15);
    for (Line& line : lines_)
        placeTwips(line.label, line.rect);
    placeTwips(picture1_, p1_);
    placeTwips(label3_, l3_);
    // Line labels made later stack above older children, so the mark is brought back to the top.
    label3_->raise();
    Move(Left(), Top(), width, height);
    laying_ = false;
    update();
}

void MultiplaEscolha::resizeEvent(QResizeEvent* event)
{
    ItemControl::resizeEvent(event);
    // The ellipse look centres its content in the control, so a new size moves the lines and the
    // picture.
    relayout();
}

void MultiplaEscolha::paintEvent(QPaintEvent*)
{
    if (!circleVisible_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(circleColor_), 1));
    // The half-pixel shift puts the one-pixel pen on whole pixels, and the larger cut at right and
    // bottom keeps the stroke inside the box.
    const QRectF shape = QRectF(twipsToPixels(circle_)).adjusted(0.5, 0.5, -1.5, -1.5);
    if (circleOval_)
        painter.drawEllipse(shape);
    else
        painter.drawRect(shape);
}

} // namespace pel
