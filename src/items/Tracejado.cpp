// The gap-line item: its creation, the versions of its answer and their splitting into labels
// and gaps, the layout and painting of its segments, and its looks and state members.
#include "items/Tracejado.h"

#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/PlainBox.h"
#include "items/ItemFont.h"
#include "items/TracejadoHost.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace pel {

// The search starts at the parent, so the widget itself is not considered, and the nearest host
// above it wins. The result is nullptr when there is none.
TracejadoHost* findTracejadoHost(const QWidget* widget)
{
    for (const QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<TracejadoHost*>(const_cast<QWidget*>(w)))
            return host;
    return nullptr;
}

namespace {

const QString UnclosedMessage = QStringLiteral("Voce esqueceu de fechar o colchete, verifique sua expressao.");
const QString MisplacedMessage = QStringLiteral("Erro no posicionamento dos colchetes. Verifique.");

// One blank is what the constructor stores for an unused version, so it counts as absent, just
// like an empty text.
bool isBlankOrEmpty(const QString& text)
{
    return text.isEmpty() || text == u" ";
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Tracejado: creation, versions, splitting

Tracejado::Tracejado(QWidget* parent) : ItemControl(parent), command1_(new QPushButton(this))
{
    font_ = new ItemFont(itemFont(12, true), this);
    connect(font_, &ItemFont::changed, this, [this] {
        // The font object is the template label's; the template box takes it too. Loaded
        // elements take it when the item is next built.
        Seg& t = segs_[0];
        t.label->setFont(font_->font());
        t.box->setFont(font_->font());
    });
    setChanceCorrecao(1);
    vetTextoPresente_.fill(true);

    // The templates of the three arrays, never shown.
    Seg& t = segs_[0];
    // Entry 0 stays in the map through every rebuild. New segments copy its fonts, and code
    // reading segs_.rbegin() relies on it to find an entry even when the text gives no segments.
    t.label = newLabel(0);
    t.label->setText(QString());
    t.labelRect = QRect(435, 15, 60, 285);
    placeTwips(t.label, t.labelRect);
    t.box = newBox(0);
    t.boxRect = QRect(15, 15, 345, 285);
    placeTwips(t.box, t.boxRect);
    t.line = Line{15, 345, 330, 2, labelFore_, false};

    command1_->setFlat(true);
    placeTwips(command1_, QRect(90, -300, 75, 195));
    command1_->setEnabled(false);

    // The sound is started from the event loop, after the handler that started the timer has
    // returned.
    tmrTocaAudio_.setSingleShot(true);
    tmrTocaAudio_.setInterval(1);
    connect(&tmrTocaAudio_, &QTimer::timeout, this, &Tracejado::playClickAudio);

    setMouseTracking(true);
    setAcceptDrops(true);
    setSurfaceColor(itemcolor::White);
    Move(0, 0, 2970, 1245);
    // The saved properties of the template, read as the setters would (without their yield).
    vetTextos_[0] = QStringLiteral("Tracejado ");
    for (int i = 2; i <= Versions; ++i)
        vetTextos_[i - 1] = QStringLiteral(" ");
    // Set by hand because the texts are stored here without setVersion, which otherwise finds the
    // longest one.
    intTextoMaior_ = 1;
    segs_[0].label->setText(vetTextos_[0]);
    SeparaRespostas();
    MontaLacunas();
}

void Tracejado::readProperties(const Tracejado& from)
{
    ItemControl::readProperties(from);
    // Going through setVersion splits and builds the non-blank texts; blank ones are only stored.
    for (int i = 1; i <= Versions; ++i)
        setVersion(i, from.version(i));
}

TracejadoHost* Tracejado::gapHost() const
{
    return findTracejadoHost(this);
}

QString Tracejado::studentName() const
{
    const TracejadoHost* h = gapHost();
    return h ? h->studentName() : QString();
}

void Tracejado::setVersion(int i, const QString& text)
{
    // Versions count from 1 while the arrays count from 0, hence the i - 1 below. Numbers outside
    // the range are ignored.
    if (i < 1 || i > Versions)
        return;
    QString stored = text;
    while (stored.endsWith(QChar(13)) || stored.endsWith(QChar(10)))
        stored.chop(1);
    vetTextos_[i - 1] = stored;

    // Finds the longest version again from scratch. The strict comparison lets the lowest number
    // win a tie, and 0 remains only when each version is empty.
    intTextoMaior_ = 0;
    qsizetype longest = 0;
    for (int k = 1; k <= Versions; ++k)
        if (vetTextos_[k - 1].size() > longest) {
            longest = vetTextos_[k - 1].size();
            intTextoMaior_ = k;
        }
    segs_[0].label->setText(intTextoMaior_ ? vetTextos_[intTextoMaior_ - 1] : QString());

    // A blank version is stored, but the segments on screen stay as they are.
    if (isBlankOrEmpty(text))
        return;
    intTopo_ = 0;
    intDireitaMax_ = 0;
    // Splitting must come before building, which takes the answers and the gap widths from it.
    SeparaRespostas();
    MontaLacunas();
    // This lets waiting events run, so other handlers may act before the call returns.
    if (i == 1)
        doEvents();
}

void Tracejado::countPresent()
{
    intQtdTextos_ = 0;
    for (int i = 1; i <= Versions; ++i) {
        vetTextoPresente_[i - 1] = !isBlankOrEmpty(vetTextos_[i - 1]);
        if (vetTextoPresente_[i - 1])
            ++intQtdTextos_;
    }
}

void Tracejado::SeparaRespostas()
{
    countPresent();
    for (int i = 1; i <= Versions; ++i) {
        auto& answers = vetRespostas_[i - 1];
        auto& gaps = vetEhLacuna_[i - 1];
        answers.fill(QString());
        gaps.fill(false);
        const gaptext::Parsed parsed = gaptext::parse(gaptext::prepare(vetTextos_[i - 1]));
        // s numbers runs and gaps together and n only the gaps; line breaks count in neither. For
        // run, gap, run, gap, the second and fourth places are marked as gaps and their answers
        // are stored as first and second. MontaLacunas counts the same way with j and n, so the
        // two must change together.
        int s = 0, n = 0;
        for (const gaptext::Segment& seg : parsed.segments) {
            if (seg.kind == gaptext::Segment::Break)
                continue;
            ++s;
            if (seg.kind != gaptext::Segment::Gap)
                continue;
            gaps[s - 1] = true;
            ++n;
            QString answer = seg.text;
            if (answer.contains(gaptext::NameMarker)) {
                // The marker is replaced by the student's name, so the stored answer is the text
                // the student would really type.
                answer = gaptext::putName(answer, studentName());
                nameFlag_ = true;
            }
            answers[n - 1] = answer;
        }
        if (parsed.error != gaptext::Parsed::None) {
            // With the brackets stripped, setVersion starts a new split of the versions from the
            // beginning. This run must therefore stop here rather than go on with the old text.
            bracketError(i, parsed, true);
            return;
        }
    }
    Refresh();
}

void Tracejado::bracketError(int version, const gaptext::Parsed& parsed, bool splitting)
{
    // An unclosed bracket gives one message; a misplaced one gives two, first the parser's
    // description and then the general text.
    if (parsed.error == gaptext::Parsed::Unclosed) {
        showPlainBox(UnclosedMessage, QString());
    } else {
        showPlainBox(QStringLiteral("FillDivText ") + parsed.description, QString());
        showPlainBox(MisplacedMessage, QString());
    }
    // The version is shown as plain text from now on.
    if (splitting)
        setVersion(version, gaptext::stripBrackets(vetTextos_[version - 1]));
}

QString Tracejado::MaiorResposta(int n) const
{
    QString longest;
    for (int i = 1; i <= Versions; ++i) {
        if (!vetTextoPresente_[i - 1])
            continue;
        const QString answer = trimBlanks(vetRespostas_[i - 1][n - 1]);
        // On equal lengths the later version wins: "sol" in version 1 and "mar" in version 2 give
        // "mar". A version without this gap adds an empty answer, which cannot replace a longer
        // one.
        if (answer.size() >= longest.size())
            longest = answer;
    }
    return longest;
}

int Tracejado::LarguraLacuna(const QString& answer) const
{
    QLabel spare;
    spare.setFont(segs_.at(0).label->font());
    // The width is measured on as many W as the answer has characters, so "rio" is measured as
    // "WWW". Answers of equal length thus get equally wide gaps, whatever their letters.
    spare.setText(QString(answer.size(), QChar(u'W')));
    int width = labelSizeTwips(&spare).width();
    // Slanted letters reach past the measured width, so italics get 30 twips more.
    if (spare.font().italic())
        width += 30;
    return width;
}

// ---------------------------------------------------------------------------------------------
// Layout

QLabel* Tracejado::newLabel(int j)
{
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label1_%1").arg(j));
    // The template label is made before segs_[0] holds one, so its font comes from the font
    // object; later labels copy the template.
    label->setFont(j == 0 ? font_->font() : segs_[0].label->font());
    setWidgetColors(label, labelFore_, backColor_, true);
    label->hide();
    watchMouse(label);
    return label;
}

GapBox* Tracejado::newBox(int j)
{
    auto* box = new GapBox(this);
    box->setObjectName(QStringLiteral("Text1_%1").arg(j));
    box->setFont(j == 0 ? font_->font() : segs_[0].box->font());
    box->hide();
    box->installEventFilter(this);
    // A QTextEdit receives mouse events on its viewport and keys on itself, so both need the
    // filter. boxNumber accepts either one for the same reason.
    box->viewport()->installEventFilter(this);
    connect(box, &QTextEdit::textChanged, this, [this, box] { boxChanged(box); });
    connect(box, &QTextEdit::selectionChanged, this, [box] {
        if (box->text().isEmpty() && box->textCursor().hasSelection())
            box->setCaret(0);
    });
    return box;
}

void Tracejado::unloadSegments()
{
    for (auto it = segs_.begin(); it != segs_.end();) {
        if (it->first == 0) {
            ++it;
            continue;
        }
        // Out of the map before it goes: the box's viewport still sends this filter events while
        // the box is destroyed, and the filter looks boxes up in the map.
        const Seg seg = it->second;
        it = segs_.erase(it);
        // The record is keyed by the box's address, which a later box may receive again, so it
        // must not outlive this box.
        lastText_.remove(seg.box);
        delete seg.label;
        delete seg.box;
    }
}

void Tracejado::placeLabel(Seg& seg)
{
    placeTwips(seg.label, seg.labelRect);
}

void Tracejado::placeBox(Seg& seg)
{
    placeTwips(seg.box, seg.boxRect);
}

// Discards the segments except the template and lays the shown text out anew, left to right and
// line by line. SeparaRespostas must have run for the present texts. Since the boxes are new, text
// typed into the old ones is gone.
void Tracejado::MontaLacunas()
{
    // Stays set through the loop, in which filling a box with its answer raises textChanged.
    building_ = true;
    unloadSegments();
    intTopo_ = 0;
    intDireitaMax_ = 0;

    // The text to show: the longest version, or in show-answer mode the version the
    // student's recorded option names (version 1 when there is none).
    int shown = intTextoMaior_;
    int answersOf = 0;
    if (blnMostraGabarito_) {
        countPresent();
        answersOf = 1;
        // The student's option matters only when there is a choice. With versions 1 and 2 present,
        // a recorded 3 falls back to version 1.
        if (intQtdTextos_ >= 2) {
            const TracejadoHost* h = gapHost();
            const int recorded = h ? h->recordedOptionNumber() : 0;
            // A recorded option without a version of its own would leave the item blank.
            if (recorded >= 1 && recorded <= Versions && vetTextoPresente_[recorded - 1])
                answersOf = recorded;
        }
        shown = answersOf;
    }
    const QString text = shown ? vetTextos_[shown - 1] : QString();
    const gaptext::Parsed parsed = gaptext::parse(gaptext::prepare(text));

    const QFont labelFont = segs_[0].label->font();
    const double size = labelFont.pointSizeF();
    const bool bold = labelFont.bold();
    const bool italic = labelFont.italic();
    // The kind of the previous piece and the start of a line decide where the next piece begins.
    enum { None, Run, Gap } previous = None;
    bool lineStart = true;
    int j = 0, n = 0;
    for (const gaptext::Segment& s : parsed.segments) {
        if (s.kind == gaptext::Segment::Break) {
            const Seg& last = segs_.rbegin()->second;
            // The next line starts below the last label, with a larger step for small fonts. At 12
            // points, a label at 0 and 285 high puts it at 285 + 65 = 350.
            intTopo_ = last.labelRect.top() + last.labelRect.height() + (size < 11 ? 105 : 65);
            // Extra blanks go to the end of the last label. In italics its size is kept, and so is
            // the template's when the text opens with a break.
            if (s.extra > 0) {
                Seg& lastSeg = segs_.rbegin()->second;
                lastSeg.label->setText(lastSeg.label->text() + QString(s.extra, QChar(32)));
                if (!italic && lastSeg.label != segs_[0].label)
                    lastSeg.labelRect.setSize(labelSizeTwips(lastSeg.label));
                placeLabel(lastSeg);
            }
            lineStart = true;
            continue;
        }
        ++j;
        // Copied before segs_[j] adds the new entry, after which rbegin() would give the new
        // segment itself.
        const Seg prev = segs_.rbegin()->second;
        Seg& seg = segs_[j];
        seg.label = newLabel(j);
        int left = 15;
        if (s.kind == gaptext::Segment::Gap) {
            ++n;
            const bool named = s.text.contains(gaptext::NameMarker);
            // This label stays hidden. It holds the longest answer of the versions, from which the
            // height, the width and the typing limit of the gap are taken.
            const QString labelText = named ? s.text : MaiorResposta(n);
            seg.label->setText(labelText);
            seg.labelRect = QRect(QPoint(0, 0), labelSizeTwips(seg.label));
            seg.box = newBox(j);
            seg.box->setBack(backColor_);
            QFont boxFont = segs_[0].box->font();
            boxFont.setPointSizeF(labelFont.pointSizeF());
            boxFont.setBold(bold);
            boxFont.setItalic(italic);
            boxFont.setStrikeOut(labelFont.strikeOut());
            boxFont.setUnderline(labelFont.underline());
            seg.box->setFont(boxFont);
            int width = LarguraLacuna(labelText);
            if (blnMostraGabarito_) {
                // Red goes before orange when both flags are set; green is left for neither.
                seg.box->setSelColor(blnGabaritoVermelho_ ? itemcolor::Red
                                     : blnGabaritoParcial_ ? itemcolor::Orange
                                                           : itemcolor::Green);
                seg.box->applyAlignment(alignment_ == 1   ? Qt::AlignLeft
                                        : alignment_ == 2 ? Qt::AlignRight
                                                          : Qt::AlignHCenter);
                if (named) {
                    seg.box->setText(gaptext::putName(labelText, studentName()));
                    nameFlag_ = true;
                } else {
                    seg.box->setText(vetRespostas_[answersOf - 1][n - 1]);
                    // The width follows the longest answer, not the one shown, so the gap is as
                    // wide as it was for typing.
                    width = LarguraLacuna(MaiorResposta(n));
                }
                seg.box->setLocked(true);
            }
            lastText_.insert(seg.box, seg.box->text());
            // The limit follows the longest answer: a gap answered by "sol" or "marte" takes 5
            // characters in either case.
            seg.box->setMaxLength(int(labelText.size()));
            // A gap touches the run before it, but two gaps in a row are kept 100 twips apart:
            // after a box at 15 that is 600 wide, the next starts at 715.
            if (j == 1 || lineStart)
                left = 15;
            else if (previous == Run)
                left = prev.labelRect.left() + prev.labelRect.width();
            else
                left = prev.boxRect.left() + prev.boxRect.width() + 100;
            seg.labelRect.moveTo(left, intTopo_);
            seg.boxRect = QRect(left, intTopo_, width, std::max(285, seg.labelRect.height()));
            placeLabel(seg);
            placeBox(seg);
            const int boxBottom = seg.boxRect.top() + seg.boxRect.height();
            // Only a bold font above 11 points gets the thicker line, 30 twips below the box; bold
            // at exactly 11 points gets the thin one at 10.
            if (size < 11)
                seg.line = Line{left, left + width, boxBottom + 10, 1, labelFore_, true};
            else if (size > 11 && bold)
                seg.line = Line{left, left + width, boxBottom + 30, 2, labelFore_, true};
            else
                seg.line = Line{left, left + width, boxBottom + 10, 1, labelFore_, true};
            seg.box->show();
            intDireitaMax_ = std::max({intDireitaMax_, seg.boxRect.left() + seg.boxRect.width() + 15,
                                       seg.labelRect.left() + seg.labelRect.width() + 15});
            previous = Gap;
        } else {
            seg.label->setText(s.text);
            seg.labelRect = QRect(QPoint(0, 0), labelSizeTwips(seg.label));
            if (italic)
                seg.labelRect.setWidth(seg.labelRect.width() + 30);
            // The mirror of the rule for gaps: a run touches the gap before it and stays 100 twips
            // from another run.
            if (j == 1 || lineStart)
                left = 15;
            else if (previous == Gap)
                left = prev.boxRect.left() + prev.boxRect.width();
            else
                left = prev.labelRect.left() + prev.labelRect.width() + 100;
            seg.labelRect.moveTo(left, intTopo_);
            placeLabel(seg);
            seg.label->show();
            intDireitaMax_ = std::max(intDireitaMax_, seg.labelRect.left() + seg.labelRect.width() + 15);
            previous = Run;
        }
        lineStart = false;
    }
    building_ = false;
    if (parsed.error != gaptext::Parsed::None) {
        // Passing false only shows the messages; the text is not replaced from here, so building
        // does not start itself again.
        bracketError(shown, parsed, false);
        return;
    }
    Refresh();
}

void Tracejado::resizeToContents()
{
    const Seg& lastLabel = segs_.rbegin()->second;
    const Seg* lastBox = nullptr;
    // Looks for the last real gap, leaving out the template box, which has no place on screen.
    for (auto it = segs_.rbegin(); it != segs_.rend(); ++it)
        if (it->first > 0 && it->second.box) {
            lastBox = &it->second;
            break;
        }
    int height = 0;
    // With a gap on the last line, its underline sets the height. For a box bottom at 285 in plain
    // 12 points, the line is at 295 and the height is 295 + 20 = 315; in bold it is 315 + 40 =
    // 355. Otherwise the last label decides.
    if (lastBox && lastBox->boxRect.top() == lastLabel.labelRect.top()) {
        const QFont f = segs_.at(0).label->font();
        const int extra = f.pointSizeF() < 11 ? 40 : (f.bold() ? 40 : 20);
        height = lastBox->line.y + extra;
    } else {
        height = lastLabel.labelRect.top() + lastLabel.labelRect.height() + 55;
    }
    Move(Left(), Top(), intDireitaMax_, height);
}

void Tracejado::paintPass()
{
    // A blink shows and hides the boxes itself.
    if (piscando_)
        return;
    if (!authorMode_)
        for (GapBox* b : gapBoxes())
            b->setVisible(true);
    for (GapBox* b : gapBoxes()) {
        // Each box sets the button again, so the last box decides whether it ends up enabled. On a
        // corrected item the focus goes to the player's button, provided the player is enabled.
        if (b->locked() || corrigido_) {
            command1_->setEnabled(true);
            if (corrigido_)
                if (TracejadoHost* h = gapHost(); h && h->playerEnabled())
                    h->focusPlayerCommand1();
        } else {
            b->raise();
            command1_->setEnabled(false);
        }
    }
    resizeToContents();
}

void Tracejado::Refresh()
{
    // Showing boxes, moving the focus and resizing happen here and not in paintEvent, where they
    // would ask for further painting.
    paintPass();
    update();
}

void Tracejado::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const auto& [j, seg] : segs_) {
        if (j == 0 || !seg.line.visible)
            continue;
        const Line& l = seg.line;
        painter.setPen(QPen(toQColor(l.color), l.width, Qt::SolidLine, Qt::FlatCap));
        // A line one pixel wide is centred on half a pixel to fill a single row; at two pixels, a
        // whole coordinate covers two rows exactly.
        const double y = twipsToPixels(l.y) + (l.width == 1 ? 0.5 : 0.0);
        painter.drawLine(QPointF(twipsToPixels(l.x1), y), QPointF(twipsToPixels(l.x2), y));
    }
}

// ---------------------------------------------------------------------------------------------
// Looks, state members

qint16 Tracejado::Alignment() const
{
    return alignment_ == 1 ? 0 : alignment_ == 2 ? 1 : 2;
}

void Tracejado::setAlignment(qint16 alignment)
{
    alignment_ = alignment;
    // The rebuild makes new, empty boxes outside show-answer mode, so changing the alignment drops
    // what was typed.
    SeparaRespostas();
    MontaLacunas();
    aligning_ = true;
    const Qt::Alignment a = alignment == 1 ? Qt::AlignLeft : alignment == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    for (GapBox* b : gapBoxes())
        if (!b->locked())
            b->applyAlignment(a);
    aligning_ = false;
}

bool Tracejado::Locked() const
{
    const GapBox* last = nullptr;
    // The last gap answers for the whole item. Without gaps the search ends at the template box,
    // so last is not null after the loop.
    for (auto it = segs_.rbegin(); it != segs_.rend() && !last; ++it)
        last = it->second.box;
    return last->locked();
}

void Tracejado::setLocked(bool locked)
{
    // The template box is included, which gives Locked a value to report when the text has no
    // gaps.
    for (auto& [j, seg] : segs_)
        if (seg.box) {
            seg.box->setLocked(locked);
            seg.box->update();
            doEvents();
        }
}

bool Tracejado::Enabled() const
{
    const GapBox* last = nullptr;
    // Searches as Locked does, with the template box as the last resort.
    for (auto it = segs_.rbegin(); it != segs_.rend() && !last; ++it)
        last = it->second.box;
    return !last->testAttribute(Qt::WA_Disabled);
}

void Tracejado::setEnabledFlag(bool enabled)
{
    for (auto& [j, seg] : segs_)
        if (seg.box) {
            seg.box->setEnabled(enabled);
            seg.box->update();
            doEvents();
        }
}

void Tracejado::setBackColor(quint32 color)
{
    // Stored as well as applied, because segments built later take their background from here.
    backColor_ = color;
    setSurfaceColor(color);
    for (auto& [j, seg] : segs_) {
        setWidgetColors(seg.label, labelFore_, color, true);
        if (seg.box)
            seg.box->setBack(color);
    }
}

void Tracejado::setForeColor(quint32 color)
{
    labelFore_ = color;
    for (auto& [j, seg] : segs_) {
        setWidgetColors(seg.label, color, backColor_, true);
        seg.line.color = color;
    }
    // The underlines are drawn by paintEvent, so their new colour appears only after a repaint.
    update();
}

QList<int> Tracejado::segmentNumbers() const
{
    QList<int> numbers;
    for (const auto& [j, seg] : segs_)
        if (j > 0)
            numbers << j;
    return numbers;
}

QList<int> Tracejado::gapNumbers() const
{
    QList<int> numbers;
    for (const auto& [j, seg] : segs_)
        if (j > 0 && seg.box)
            numbers << j;
    return numbers;
}

QLabel* Tracejado::label(int j) const
{
    const auto it = segs_.find(j);
    return it == segs_.end() ? nullptr : it->second.label;
}

GapBox* Tracejado::box(int j) const
{
    const auto it = segs_.find(j);
    // The result is nullptr for an unknown number and also for a run of text, which has a label
    // but no box.
    return it == segs_.end() ? nullptr : it->second.box;
}

QRect Tracejado::labelTwips(int j) const
{
    const auto it = segs_.find(j);
    return it == segs_.end() ? QRect() : it->second.labelRect;
}

QRect Tracejado::boxTwips(int j) const
{
    const auto it = segs_.find(j);
    return it == segs_.end() ? QRect() : it->second.boxRect;
}

Tracejado::Line Tracejado::line(int j) const
{
    const auto it = segs_.find(j);
    return it == segs_.end() ? Line{} : it->second.line;
}

QWidget* Tracejado::tabTarget() const
{
    const QList<GapBox*> boxes = gapBoxes();
    return boxes.isEmpty() ? nullptr : boxes.first();
}

QList<GapBox*> Tracejado::gapBoxes() const
{
    QList<GapBox*> boxes;
    for (const auto& [j, seg] : segs_)
        if (j > 0 && seg.box)
            boxes << seg.box;
    return boxes;
}

int Tracejado::boxNumber(const QObject* box) const
{
    for (const auto& [j, seg] : segs_)
        if (j > 0 && seg.box && (seg.box == box || seg.box->viewport() == box))
            return j;
    // Zero can mean "not found" because real segments count from 1; the template box gives 0 too.
    return 0;
}

GapBox* Tracejado::nextBox(int j) const
{
    // upper_bound starts strictly after j and runs are skipped. With gaps at 2 and 4, 2 leads to
    // 4, and 0 leads to the first gap.
    for (auto it = segs_.upper_bound(j); it != segs_.end(); ++it)
        if (it->second.box)
            return it->second.box;
    return nullptr;
}

GapBox* Tracejado::previousBox(int j) const
{
    // Reversing from lower_bound starts strictly before j: from 4 it looks at run 3 and then
    // returns gap 2. The test on the number keeps the template box from being returned.
    for (auto it = std::make_reverse_iterator(segs_.lower_bound(j)); it != segs_.rend(); ++it)
        if (it->first > 0 && it->second.box)
            return it->second.box;
    return nullptr;
}

int Tracejado::firstGap() const
{
    const QList<int> gaps = gapNumbers();
    // Zero means that the text has no gaps.
    return gaps.isEmpty() ? 0 : gaps.front();
}

} // namespace pel
