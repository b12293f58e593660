/*
 * Builds the program's message box, shows it and, where an answer is needed, waits for it.
 * MostraMensagem checks its arguments, resets the one frmMensagem kept in app.forms, lets
 * ConfiguraBotoesMensagem choose words and base places, grows the box with its wrapped text and
 * fills the list of types 25 to 27; AjustaLayoutMensagem settles the final places just before the
 * box is shown. State travels in app.mensagem: intLayoutBotoes steers the layout steps after the
 * buttons are chosen, and a nonzero intRespostaMsg ends the wait. Places and sizes are reckoned in
 * twips and converted from pixels where Qt supplies them.
 */
#include "core/MostraMensagem.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Timer.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/CaixaOpcoesSecao.h"
#include "core/HostFolders.h"
#include "core/PlainBox.h"
#include "core/WindowUtilities.h"
#include "core/frmMensagem.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "platform/Pointer.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"

#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>

namespace pel {

// Thirty-one empty slots stand ready, the same number PreencheSecoesMensagem restores after its
// sort. The builder of the section-options box is held as a member, so another can be put in its
// place; MostraMensagem tests it before the call.
ModMensagem::ModMensagem() : vetArquivosSalvos(31), MontaCaixaOpcoesSecao(pel::MontaCaixaOpcoesSecao) {}

namespace {

// Stand-ins for "#" and "|" inside values, shown as the characters themselves.
constexpr char16_t LiteralHash = 0xE023;
constexpr char16_t LiteralBar = 0xE07C;

// The width of the measuring label without text, about whose centre it grows.
constexpr int BlankLabelWidth = 180;

// The folder button stands this much higher than the folder field beside it.
constexpr int FolderButtonRise = 270;
// Room between the text's last line and the folder button of the folder box.
constexpr int FolderButtonGap = 60;

// The values index the table in wordsOf, so the order here and the order of its rows must change
// together.
enum Language { Portuguese, Spanish, English };

// The first five are word codes that name a button's pictures and serve as keys in TextoBotao;
// they are not captions. The last two, drive and folderPrefix, are shown as they stand.
struct Words {
    const char* yes;
    const char* no;
    const char* cancel;
    const char* close;
    const char* retry;
    const char* drive;
    const char* folderPrefix;
};

const Words& wordsOf(Language l)
{
    static const Words table[] = {
        {"SIM", "NAO", "CAN", "FCJ", "REP", "em", "de "},
        {"SI", "NO", "CAN", "CRV", "REP", "en", "de "},
        {"YES", "NO", "CAC", "CLW", "RET", "on", "from "},
    };
    return table[l];
}

// The button language: the system catalogue knows three word sets, the book catalogue two.
Language buttonLanguage(int catalogo, const QString& idioma)
{
    // "ING" gives English in both catalogues. "POR" gives Portuguese for the system catalogue but
    // Spanish for the book, which has no Portuguese words; an unknown code falls the same way as
    // "POR".
    if (idioma == u"ING")
        return English;
    if (catalogo == 1 && idioma != u"ESP")
        return Portuguese;
    return Spanish;
}

QString buttonLanguageCode(const App& app, int catalogo)
{
    return catalogo == 1 ? app.geral.strIdiomaMsg : app.geral.strIdiomaLivro;
}

ServicosMensagemExercicios* player(App& app)
{
    // Null when the window is not loaded or does not offer this interface, so callers test the
    // result before use.
    return dynamic_cast<ServicosMensagemExercicios*>(app.forms.find(QStringLiteral("frmExercicios")));
}

ServicosMensagemMenu* menu(App& app)
{
    return dynamic_cast<ServicosMensagemMenu*>(app.forms.find(QStringLiteral("frmMenu")));
}

// The box's strip and logos are the same files for every box: decoded once and kept by file,
// as the other pictures, and read again only when the file changes. They lie in the folder of
// the box's pictures, found once for the box.
QPixmap loadPicture(const QString& hostFolder, const QString& name)
{
    return hostFolder.isEmpty() ? QPixmap() : QPixmap::fromImage(pictureIgnoringCase(hostFolder, name));
}

int lineWidth(int tamanhoFonte)
{
    // Characters to a line, not a measured width. Of the sizes MostraMensagem accepts (8, 10, 12
    // and 14), 10 is the one that takes the default of 85.
    switch (tamanhoFonte) {
    case 8:
        return 78;
    case 12:
        return 57;
    case 14:
        return 46;
    default:
        return 85;
    }
}

int roundTwips(double value)
{
    return int(roundHalfEven(value));
}

bool shown(const QWidget* w)
{
    // Asks for the widget's own hidden flag. isVisible would be false for every child while the
    // box itself is still hidden, and the layout is worked out before the box is shown.
    return !w->isHidden();
}

void centreIn(QWidget* w, int width)
{
    setTwipsLeft(w, roundTwips((width - twipsOf(w).width()) / 2.0));
}

int bottomOf(const QWidget* w)
{
    const QRect r = twipsOf(w);
    // The edge just past the widget. QRect::bottom would give one less, as it names the last row
    // inside; rightOf adds the width for the same reason.
    return r.y() + r.height();
}

int rightOf(const QWidget* w)
{
    const QRect r = twipsOf(w);
    return r.x() + r.width();
}

void moveBy(QWidget* w, int dx, int dy)
{
    QRect r = twipsOf(w);
    r.translate(dx, dy);
    setTwips(w, r);
}

// The buttons' words and visible controls by layout kind, and their places.
void ConfiguraBotoesMensagem(App& app, frmMensagem& box, int tipo, int catalogo, const QString& folder)
{
    ModMensagem& m = app.mensagem;
    const QString idioma = buttonLanguageCode(app, catalogo);
    // The call also writes m.intLayoutBotoes, which the switch below and the later layout steps
    // read. It has to come before them.
    const QStringList words = PalavrasBotoes(tipo, catalogo, idioma, &m.intLayoutBotoes);
    // value() gives an empty string for a word the type lacks, so a box with fewer buttons leaves
    // no word of an earlier box behind.
    m.strBotao1 = words.value(0);
    m.strBotao2 = words.value(1);
    m.strBotao3 = words.value(2);
    const Words& w = wordsOf(buttonLanguage(catalogo, idioma));
    // The caption goes in before the automatic sizing further down, which measures it. Type 26
    // shows the prefix followed by the save folder.
    if (tipo == 25)
        box.textoDrive->setText(QLatin1String(w.drive));
    else if (tipo == 26)
        box.textoDrive->setText(QLatin1String(w.folderPrefix) + m.strDiretorioMsg);

    struct Place {
        QPoint b1, b2, b3;
        int fundoLeft; // INT_MIN keeps it
        int mensagemLeft;
        int fxBottonTop;
    };
    // A value no real place takes, so that layout 8 can leave Fundo where it stands; 0 would be a
    // valid place.
    const int keep = std::numeric_limits<int>::min();
    Place place{};
    int visibleButtons = 0;
    bool list = false, folderText = false, wordLabel = false;
    // These are the places for a box whose text needs no extra room. MostraMensagem reads them
    // back afterwards and shifts them by the growth of the text, so a number changed here also
    // moves the grown boxes.
    switch (m.intLayoutBotoes) {
    case 1:
        place = {{650, 1200}, {}, {}, -2000, 1150, 1950};
        visibleButtons = 1;
        break;
    case 2:
        place = {{100, 1200}, {1200, 1200}, {}, -2000, 1150, 1950};
        visibleButtons = 2;
        break;
    case 3:
        place = {{100, 1200}, {1200, 1200}, {2300, 1200}, -970, 1700, 1950};
        visibleButtons = 3;
        break;
    case 4:
        place = {{1200, 1600}, {2500, 1600}, {3650, 1100}, 350, 1850, 2350};
        visibleButtons = 3;
        folderText = true;
        setTwips(box.txtProcuraDir, QRect(200, 1150, 3400, twipsOf(box.txtProcuraDir).height()));
        break;
    case 5:
        place = {{200, 2500}, {1300, 2500}, {3350, 1850}, 150, 1350, 3280};
        visibleButtons = 3;
        list = folderText = wordLabel = true;
        setTwips(box.cmbLicaoMsg, QRect(165, 1100, 3240, 345));
        setTwipsLeft(box.textoDrive, 320);
        setTwipsTop(box.textoDrive, 1500);
        setTwips(box.txtProcuraDir, QRect(900, 1450, 3400, twipsOf(box.txtProcuraDir).height()));
        break;
    case 6:
        place = {{300, 1900}, {1400, 1900}, {}, -1800, 1350, 2650};
        visibleButtons = 2;
        list = wordLabel = true;
        setTwips(box.cmbLicaoMsg, QRect(165, 1100, 3240, 345));
        setTwipsLeft(box.textoDrive, 1170);
        setTwipsTop(box.textoDrive, 1500);
        break;
    case 8:
        place = {{300, 1900}, {1400, 1900}, {}, keep, 1350, 2650};
        visibleButtons = 2;
        list = true;
        setTwips(box.cmbLicaoMsg, QRect(165, 1100, 4000, 345));
        break;
    default:
        // Serves layout 0, the box without buttons.
        place = {{}, {}, {}, -2000, 1150, 1150};
        break;
    }
    box.setLessonListVisible(list);
    box.txtProcuraDir->setVisible(folderText);
    box.textoDrive->setVisible(wordLabel);
    if (wordLabel)
        frmMensagem::autoSize(box.textoDrive);
    if (place.fundoLeft != keep)
        setTwipsLeft(box.Fundo, place.fundoLeft);
    setTwipsLeft(box.Mensagem, place.mensagemLeft);
    setTwipsTop(box.FxBotton, place.fxBottonTop);

    const QPoint places[] = {place.b1, place.b2, place.b3};
    // Slot i takes word i and place i. A slot past visibleButtons is hidden and skipped, and keeps
    // the size and place it had.
    const QStringList slotWords = {m.strBotao1, m.strBotao2, m.strBotao3};
    for (int i = 0; i < 3; ++i) {
        PictureButton* b = box.buttons()[i];
        b->setVisible(i < visibleButtons);
        if (i >= visibleButtons)
            continue;
        const QString word = slotWords[i];
        QString from = folder;
        if (word == u"FIND" && !QFileInfo::exists(folder + "/FIND_NM.JPG")) {
            // The find picture may also lie in the data folder's system pictures.
            const QString alternative = hostFolderOf(app.geral.PathDados + "Imagem\\Sistema\\");
            if (!alternative.isEmpty())
                from = alternative;
        }
        b->setText(TextoBotao(word));
        // A missing picture leaves a plain text button.
        if (from.isEmpty() || !b->loadPictures(from, word))
            b->resize(twipsToPixels(QSize(1050, 670)));
        // The size comes from the loaded pictures or from the fallback above, in pixels, while the
        // place is in twips; the button must have its size before this line.
        setTwips(b, QRect(places[i], pixelsToTwips(b->size())));
    }
}

// The text with its highlight markers removed; the text from each "#" to the next "|" in
// the highlight colour.
void ColoreMarcadores(QTextDocument& doc, OleColor highlight)
{
    struct Mark {
        int position; // in the text without markers
        bool start;
    };
    // Compiled once, and searched for as it is: each compiling of a pattern costs more than the search
    // through a message, and a search that ignores case compiles its own copy.
    static const QRegularExpression marker(QStringLiteral("[#|]"));
    constexpr auto asIs = QTextDocument::FindCaseSensitively;
    QList<Mark> marks;
    int removed = 0;
    // Each marker is removed as soon as it is found, so the next position already counts in the
    // text without markers. In "a #b| c" the "#" is found at 2, and after its removal the "|" is
    // found at 3.
    for (QTextCursor found = doc.find(marker, 0, asIs); !found.isNull();
         found = doc.find(marker, found.selectionStart(), asIs)) {
        const bool start = found.selectedText() == u"#";
        const int at = found.selectionStart();
        found.removeSelectedText();
        marks.append({at, start});
        ++removed;
        found.setPosition(at);
    }
    // Each mark colours from its position onward, and later marks paint over earlier ones, so they
    // must be applied in text order. For "a b c" with a start at 2 and an end at 3, everything
    // from 2 turns to the highlight, then everything from 3 turns black, which leaves "b"
    // highlighted.
    for (const Mark& mark : std::as_const(marks)) {
        QTextCursor c(&doc);
        c.setPosition(mark.position);
        // The reach is capped at 5000 characters and at the last cursor position. characterCount
        // includes the closing paragraph mark, hence the 1 taken off; a cursor set past the end
        // would not move.
        c.setPosition(std::min(mark.position + 5000, doc.characterCount() - 1), QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(mark.start ? toQColor(highlight) : QColor(Qt::black));
        c.mergeCharFormat(f);
    }
}

// Literal "#" and "|" of filled values become themselves again.
void RestauraLiterais(QTextDocument& doc)
{
    // Has to run after ColoreMarcadores: a "#" restored earlier would be taken for a marker and
    // removed. insertText replaces the character just found, and the search goes on behind it.
    for (const auto& [from, to] : {std::pair{LiteralHash, u'#'}, std::pair{LiteralBar, u'|'}}) {
        for (QTextCursor c = doc.find(QString(QChar(from))); !c.isNull(); c = doc.find(QString(QChar(from)), c))
            c.insertText(QString(QChar(to)));
    }
}

QString semLiterais(QString text)
{
    // The same exchange as RestauraLiterais for a plain string, used for the label that measures
    // the text. One character replaces one character, so the line breaks stay right.
    return text.replace(QChar(LiteralHash), u'#').replace(QChar(LiteralBar), u'|');
}

void PreencheLicoesMensagem(App& app, frmMensagem& box)
{
    // The lessons come from the captions of the menu's first column. Without the menu the list
    // stays empty, but the placing below is still done.
    if (ServicosMensagemMenu* mn = menu(app)) {
        for (const ItemColunaMenu& item : mn->FXColuna01()) {
            const QString upper = item.Caption.toUpper();
            // The book's videos hold no work to save, whatever their item is called.
            if (trimBlanks(item.Caption).isEmpty() || upper.contains(u"LISTENING") || upper.contains(u"TRAILER")
                || item.Tag.contains(u"LC") || item.Tag == u"VT")
                continue;
            box.cmbLicaoMsg->addItem(mn->StripCRMenu(mn->StripAsterisco(item.Caption)));
        }
    }
    if (box.cmbLicaoMsg->count() > 0)
        box.cmbLicaoMsg->setCurrentIndex(0);
    // From here the controls are stacked in one column on the list: the text box centred over it,
    // the word centred 120 twips below it, and the folder field 120 below the word. The word is
    // placed before the folder field, whose top is read from it.
    QRect list = twipsOf(box.cmbLicaoMsg);
    list.setWidth(3000);
    setTwips(box.cmbLicaoMsg, list);
    setTwipsLeft(box.MensagemRtf, list.x() + (list.width() - twipsOf(box.MensagemRtf).width()) / 2);
    const QRect word = twipsOf(box.textoDrive);
    setTwips(box.textoDrive, QRect(list.x() + (list.width() - word.width()) / 2, list.y() + list.height() + 120,
                                   word.width(), word.height()));
    QRect folder = twipsOf(box.txtProcuraDir);
    setTwips(box.txtProcuraDir,
             QRect(folder.x(), bottomOf(box.textoDrive) + 120, 3000, folder.height()));
    const int w1 = twipsOf(box.Button1).width();
    // Two buttons of the first one's width with 180 between them, centred as a pair. In a box 3700
    // wide with buttons of 1050 the pair takes 2280, so the buttons start at 710 and 1940.
    // AjustaLayoutMensagem places them anew when blnModoSalvarRestaurar is set; otherwise, with
    // three buttons visible, these places stand.
    const int pair = 2 * w1 + 180;
    const int left = (twipsOf(&box).width() - pair) / 2;
    setTwipsLeft(box.Button1, left);
    setTwipsLeft(box.Button2, left + w1 + 180);
}

void PreencheSecoesMensagem(App& app, frmMensagem& box)
{
    ModMensagem& m = app.mensagem;
    // The hidden sorted list puts each entry at its place among the texts before it.
    QComboBox* sorted = box.cmbOrdenarRest;
    // Each entry keeps its file beside it (the item's data) through the sort.
    sorted->clear();
    // The first empty slot ends the list; entries after a gap would not be seen.
    for (int i = 0; i < m.vetArquivosSalvos.size(); ++i) {
        const QString& e = m.vetArquivosSalvos[i];
        if (e.isEmpty())
            break;
        int at = 0;
        // Equal texts go behind those already there, so duplicates keep their order. The order is
        // that of text, not of numbers: "10/1" comes before "2/1".
        while (at < sorted->count() && QString::compare(sorted->itemText(at), e, Qt::CaseInsensitive) <= 0)
            ++at;
        sorted->insertItem(at, e, m.vetNomesArquivosSalvos.value(i));
    }
    QStringList entries;
    // Both arrays are emptied and refilled in the sorted order, so that slot i holds the entry and
    // the file of line i in the visible list. Sorting one without the other would pair a section
    // with the wrong file.
    m.vetArquivosSalvos = QStringList(31);
    m.vetNomesArquivosSalvos = QStringList(31);
    for (int i = 0; i < sorted->count(); ++i) {
        entries << sorted->itemText(i);
        if (i < 31) {
            m.vetArquivosSalvos[i] = entries[i];
            m.vetNomesArquivosSalvos[i] = sorted->itemData(i).toString();
        }
    }

    ServicosMensagemMenu* mn = menu(app);
    // Signals stay off while the list fills, because a combo box selects its first item by itself
    // as soon as one is added.
    QSignalBlocker quiet(box.cmbLicaoMsg);
    for (const QString& entry : std::as_const(entries)) {
        const int barra = int(entry.indexOf(QLatin1Char('/')));
        // "3/2" is lesson 3, section 2. Section 0 stands for the whole lesson, so "3/0" is listed
        // as "Lesson 3" or "Lección 3".
        const int licao = toLong32(val(trimBlanks(entry.left(barra))));
        const int secao = toLong32(val(trimBlanks(entry.mid(barra + 1))));
        QString nome;
        if (secao != 0) {
            if (mn)
                nome = mn->NomeSecao(licao, secao);
            // A section the lesson database lacks is listed by its save entry.
            if (nome.isEmpty())
                nome = entry;
        } else {
            nome = (app.geral.strIdiomaLivro == u"ING" ? QStringLiteral("Lesson ") : QStringLiteral("Lección "))
                + QString::number(licao);
        }
        box.cmbLicaoMsg->addItem(nome);
    }
    quiet.unblock();
    if (box.cmbLicaoMsg->count() > 0) {
        // The first item is already current after filling, and selecting it again would send no
        // change signal. Going through -1 makes the second call a real change that listeners hear.
        box.cmbLicaoMsg->setCurrentIndex(-1);
        box.cmbLicaoMsg->setCurrentIndex(0);
    }
}

void PreencheImpressoras(App& app, frmMensagem& box)
{
    ServicosMensagemMenu* mn = menu(app);
    if (!mn)
        return;
    QSignalBlocker quiet(box.cmbLicaoMsg);
    const QStringList names = mn->impressoras();
    box.cmbLicaoMsg->addItems(names);
    quiet.unblock();
    // indexOf gives -1 when the current printer is not among the names, and the list then shows no
    // selection. As in PreencheSecoesMensagem, the step through -1 makes sure a found printer is
    // announced, even the first.
    const int current = int(names.indexOf(mn->impressoraAtual()));
    box.cmbLicaoMsg->setCurrentIndex(-1);
    box.cmbLicaoMsg->setCurrentIndex(current);
}

} // namespace

// Moves the box off the exercise control the student is working on. It tries above, below, right
// and left of the control in that order, and then the player's own corner. Without the player, or
// with a null control rectangle, the box stays where it was centred.
void PosicionaMensagemExercicio(App& app, frmMensagem& box)
{
    ServicosMensagemExercicios* servicos = player(app);
    QWidget* playerWindow = app.forms.find(QStringLiteral("frmExercicios"));
    if (!servicos || !playerWindow)
        return;
    const QRect controle = servicos->controleAtual();
    if (controle.isNull())
        return;
    const QRect p = pixelsToTwips(QRect(playerWindow->pos(), playerWindow->size()));
    const QPoint tampao = servicos->posicaoTampao();
    const QRect b = twipsOf(&box);
    // The control's rectangle is relative to the player window and the box's is not, so the
    // window's position is added before the two are compared.
    const int cLeft = p.x() + controle.x();
    const int cTop = p.y() + controle.y();
    const int cRight = cLeft + controle.width();
    const int cBottom = cTop + controle.height();
    // Edges that merely touch do not overlap here, but the corner test below counts its borders,
    // so a box starting exactly on the control's edge is moved too.
    const bool overlaps = b.x() < cRight && cLeft < b.x() + b.width() && b.y() < cBottom && cTop < b.y() + b.height();
    const bool cornerInside = b.x() >= cLeft && b.x() <= cRight && b.y() >= cTop && b.y() <= cBottom;
    if (!overlaps && !cornerInside)
        return;
    int x = b.x();
    // With the control's top at 3000 and a box 1500 high, y is 1460. A player starting at 500
    // leaves it there; one starting at 2000 has no room above, and the place below is tried. x
    // changes from the third try on.
    int y = cTop - b.height() - 40; // above the control
    if (p.y() > y) {
        y = cBottom + 40; // below it
        if (y + b.height() > tampao.y()) {
            x = cRight + 40; // to its right
            y = cTop;
            if (x + b.width() > tampao.x() + p.width()) {
                x = cLeft - b.width(); // to its left
                if (x < 0) {
                    x = p.x();
                    y = p.y();
                }
            }
        }
    }
    // Kept inside the player, testing where the box stood before the move.
    if (p.y() > b.y())
        y = p.y();
    if (p.x() > b.x())
        x = p.x();
    // The later tests overwrite the earlier ones: a box that stuck out both above and below ends
    // at the lower limit.
    if (b.y() + b.height() > p.y() + p.height())
        y = tampao.y() - b.height();
    if (b.x() + b.width() > p.x() + p.width())
        x = p.x() + p.width() - b.width();
    setTwips(&box, QRect(x, y, b.width(), b.height()));
}

namespace {

void centreOnScreenOrPlayer(App& app, frmMensagem& box)
{
    // Centring comes first, because PosicionaMensagemExercicio judges and corrects the place the
    // box has at that moment.
    CentralizaForm(&box, 0);
    if (app.geral.strFormAtivo == u"FrmExercicios")
        PosicionaMensagemExercicio(app, box);
}

// Works on the final width of the box, so it must run after MostraMensagem has stopped changing
// it. It centres the controls, finds the lowest one above the buttons, hangs the buttons below
// that and sets the height from them.
void AjustaLayoutMensagem(App& app, frmMensagem& box)
{
    ModMensagem& m = app.mensagem;
    const int width = twipsOf(&box).width();
    QList<PictureButton*> visible;
    for (PictureButton* b : box.buttons())
        if (shown(b))
            visible << b;
    if (visible.size() == 1) {
        centreIn(visible[0], width);
    } else if (visible.size() == 2 || (visible.size() == 3 && m.blnModoSalvarRestaurar)) {
        // The pair is centred with 140 between the buttons: two of 1050 in a box of 3500 start at
        // 630 and 1820. In save and restore mode the third button belongs beside the folder field
        // and is left out of the sum; in other modes three buttons keep their places.
        const int w1 = twipsOf(box.Button1).width();
        const int w2 = twipsOf(box.Button2).width();
        const int left = (width - (w1 + w2 + 140)) / 2;
        setTwipsLeft(box.Button1, left);
        setTwipsLeft(box.Button2, left + w1 + 140);
    }

    centreIn(box.Mensagem, width);
    // In layout 5 the list is the column on which PreencheLicoesMensagem stacked the text, the
    // word and the folder field; moving it alone would break that line.
    if (m.intLayoutBotoes != 5)
        centreIn(box.cmbLicaoMsg, width);
    if (m.intLayoutBotoes == 6) {
        const QString whole = box.textoDrive->text();
        const int listWidth = twipsOf(box.cmbLicaoMsg).width();
        QString caption = whole;
        // Each pass drops one more folder level; a caption without folders left stays.
        while (twipsOf(box.textoDrive).width() > listWidth) {
            // The cut is made in the caption without its dots, so the dots do not pile up: "de
            // C:\A\B" becomes "de C:\A..." and then "de C:...". The whole folder remains readable
            // in the tooltip set below.
            const qsizetype cut = caption.lastIndexOf(QLatin1Char('\\'));
            if (cut < 0)
                break;
            caption = caption.left(cut);
            box.textoDrive->setText(caption + QStringLiteral("..."));
            frmMensagem::autoSize(box.textoDrive);
        }
        // Reached when no backslash is left to cut at and the caption is still too wide; it is
        // then clipped to the list's width.
        if (twipsOf(box.textoDrive).width() > listWidth)
            setTwipsWidth(box.textoDrive, listWidth);
        centreIn(box.textoDrive, width);
        box.textoDrive->setToolTip(m.strDiretorioMsg);
    }
    if (m.intLayoutBotoes == 8)
        centreIn(box.MensagemRtf, width);

    // A box without buttons ends here and keeps the height MostraMensagem gave it.
    if (!shown(box.Button1))
        return;
    // The bottom of the lowest visible control, below which the buttons go. The cases run from the
    // most particular box to the plain one: two options, three options, a list without a folder
    // field, a folder field, and last the text alone.
    int lowest;
    bool button3Too = false;
    if (shown(box.Option1) && !shown(box.Option3)) {
        // Option 2 stands above option 1 when the two exchanged places.
        lowest = std::max(bottomOf(box.Option1), bottomOf(box.Option2));
    } else if (shown(box.Option2) && shown(box.Option3)) {
        lowest = bottomOf(box.Option3);
    } else if (shown(box.cmbLicaoMsg) && !shown(box.txtProcuraDir)) {
        lowest = shown(box.textoDrive) ? bottomOf(box.textoDrive) : bottomOf(box.cmbLicaoMsg);
    } else if (shown(box.txtProcuraDir)) {
        lowest = bottomOf(box.txtProcuraDir);
        // The folder button belongs to the field rather than to the row of answers, so it follows
        // the field's place and button3Too stays false.
        setTwipsTop(box.Button3, twipsOf(box.txtProcuraDir).y() - FolderButtonRise);
        setTwipsLeft(box.Button3, rightOf(box.txtProcuraDir) + 50);
    } else {
        // The text box shows the text that the hidden measuring label was placed for.
        lowest = std::max(bottomOf(box.Mensagem), bottomOf(box.MensagemRtf));
        button3Too = true;
    }
    setTwipsTop(box.Button1, lowest + 90);
    setTwipsTop(box.Button2, lowest + 90);
    if (button3Too)
        setTwipsTop(box.Button3, lowest + 90);
    centreIn(box.Option1, width);
    centreIn(box.Option2, width);
    // Both options were just centred on their own widths; the wider one starts further left, and
    // taking its edge for both lines up their circles.
    const int optionLeft = twipsOf(box.Option1).width() >= twipsOf(box.Option2).width() ? twipsOf(box.Option1).x()
                                                                                          : twipsOf(box.Option2).x();
    setTwipsLeft(box.Option1, optionLeft);
    setTwipsLeft(box.Option2, optionLeft);
    if (shown(box.Option3)) {
        // The third option lines up with the other two, whatever this font's widths.
        QRect third = twipsOf(box.Option3);
        third.moveLeft(optionLeft);
        third.setWidth(width - optionLeft);
        setTwips(box.Option3, third);
    }
    // Replaces any height set before for a box with buttons, so the bottom margin below them is
    // 120 whatever the text did.
    setTwipsHeight(&box, bottomOf(box.Button1) + 120);
}

// The text box shows its first line, whatever its content made it scroll to.
void MostraInicio(RichLabel* rtf)
{
    QTextCursor start(rtf->document());
    rtf->setTextCursor(start);
    rtf->verticalScrollBar()->setValue(0);
}

} // namespace

QString ValorLiteral(const QString& value)
{
    // Guards a value against being read as markup: a file called "a#1" would otherwise lose its
    // "#" and colour the text after it. MostraMensagem puts the characters back once the colours
    // are set.
    QString v = value;
    return v.replace(u'#', QChar(LiteralHash)).replace(u'|', QChar(LiteralBar));
}

QString PreencheMensagem(QString text, const QStringList& values)
{
    // The values are guarded and the text is not, so "#" and "|" written in the message itself
    // still mark the highlight.
    QStringList literal;
    for (const QString& value : values)
        literal << ValorLiteral(value);
    return PreencheMarcadores(std::move(text), literal);
}

QString QuebraLinhasMensagem(const QString& text, int tamanhoFonte)
{
    // Highlight markers are still in the text here and count towards the width, while a guarded
    // "#" or "|" counts as the single character it will be.
    const int width = lineWidth(tamanhoFonte);
    QString result;
    QString rest = text;
    const auto breakAtBlank = [&] {
        // The blank stays at the end of the line it closes. At size 14 the width is 46: a text of
        // 60 characters whose last blank within the first 46 is at index 40 gives a line of 41 and
        // a rest of 19. Each break takes at least one character, so the loop ends.
        const qsizetype blank = rest.left(width).lastIndexOf(u' ');
        if (blank < 0) {
            // A run without blanks breaks hard at the line width.
            result += rest.left(width) + u'\n';
            rest = rest.mid(width);
        } else {
            result += rest.left(blank + 1) + u'\n';
            rest = rest.mid(blank + 1);
        }
    };
    for (;;) {
        // q counts the characters up to and including the next line break, and is 0 when there is
        // none. A line that carries its own break thus has one character less to use, while a last
        // line may fill the whole width.
        const qsizetype q = rest.indexOf(u'\n') + 1;
        if (q > width) {
            breakAtBlank();
        } else if (q != 0) {
            result += rest.left(q);
            rest = rest.mid(q);
        } else if (rest.size() <= width) {
            return result + rest;
        } else {
            breakAtBlank();
        }
    }
}

// Gives the word codes in button order and writes the layout kind through the pointer, which may
// be null. Types without buttons give an empty list and layout 0, so the pointer's target does not
// keep the layout of an earlier box.
QStringList PalavrasBotoes(int tipo, int catalogo, const QString& idioma, int* layout)
{
    const Language lang = buttonLanguage(catalogo, idioma);
    const Words& w = wordsOf(lang);
    const QString yes = QLatin1String(w.yes), no = QLatin1String(w.no), cancel = QLatin1String(w.cancel),
                  close = QLatin1String(w.close), retry = QLatin1String(w.retry);
    // Type 3 alone uses this word. It is the usual close word for the system catalogue and one
    // with its own code, "CLWN" or "CRVT", for the book; TextoBotao gives both the same caption as
    // the usual ones.
    QString close3 = close;
    if (catalogo != 1)
        close3 = idioma == u"ING" ? QStringLiteral("CLWN") : QStringLiteral("CRVT");
    struct Row {
        int layout;
        QStringList words;
    };
    const QString ok = QStringLiteral("OK"), ssb = QStringLiteral("SSB"), imp = QStringLiteral("IMP"),
                  cal = QStringLiteral("CAL"), find = QStringLiteral("FIND");
    Row row{0, {}};
    // The layout must agree with the number of words: 1, 2 and 3 are plain rows, 4 adds the folder
    // field, 5 the lesson list and folder field, 6 and 8 a list with two buttons. Types 19 and 25
    // share their words and differ in layout alone.
    switch (tipo) {
    case 1: row = {1, {ok}}; break;
    case 2: row = {2, {ok, cancel}}; break;
    case 3: row = {2, {ok, close3}}; break;
    case 4: row = {2, {yes, no}}; break;
    case 5: row = {3, {yes, no, cancel}}; break;
    case 6: row = {3, {yes, no, close}}; break;
    case 7: row = {2, {retry, QStringLiteral("OKOK")}}; break;
    case 8: row = {2, {retry, cancel}}; break;
    case 9: row = {2, {retry, close}}; break;
    case 10: row = {3, {retry, yes, no}}; break;
    case 11: row = {2, {ssb, cancel}}; break;
    case 12: row = {2, {ssb, close}}; break;
    case 13: row = {3, {ssb, yes, no}}; break;
    case 14: row = {2, {ssb, ok}}; break;
    case 15: row = {2, {imp, cancel}}; break;
    case 16: row = {2, {imp, close}}; break;
    case 17: row = {3, {imp, yes, no}}; break;
    case 18: row = {2, {imp, ok}}; break;
    case 19: row = {4, {ok, cancel, find}}; break;
    case 20: row = {2, {cal, cancel}}; break;
    case 21: row = {2, {cal, close}}; break;
    case 22: row = {3, {cal, yes, no}}; break;
    case 23: row = {2, {cal, ok}}; break;
    case 25: row = {5, {ok, cancel, find}}; break;
    case 26: row = {6, {ok, cancel}}; break;
    case 27: row = {8, {ok, cancel}}; break;
    default: break; // 0, 24 and negative types: no buttons
    }
    if (layout)
        *layout = row.layout;
    return row.words;
}

QString TextoBotao(const QString& palavra)
{
    static const QHash<QString, QString> texts = {
        {"SIM", "Sim"},          {"SI", QString::fromUtf8("Sí")}, {"YES", "Yes"},
        {"NAO", QString::fromUtf8("Não")}, {"NO", "No"},          {"CAN", "Cancelar"},
        {"CAC", "Cancel"},       {"FCJ", "Fechar"},               {"CRV", "Cerrar"},
        {"CLW", "Close"},        {"CRVT", "Cerrar"},              {"CLWN", "Close"},
        {"REP", "Repetir"},      {"RET", "Retry"},                {"OK", "OK"},
        {"OKOK", "OK"},          {"SSB", "SSB"},                  {"IMP", "IMP"},
        {"CAL", "CAL"},          {"FIND", "..."},
    };
    // A word without an entry is shown as its own code.
    return texts.value(palavra, palavra);
}

QStringList TodasPalavrasBotoes()
{
    // The same twenty words that are keys in TextoBotao; a new button word belongs in both places.
    return {"SIM", "SI", "YES", "NAO", "NO", "CAN", "CAC", "FCJ", "CRV", "CLW", "CRVT", "CLWN", "REP", "RET",
            "OK", "OKOK", "SSB", "IMP", "CAL", "FIND"};
}

QString JanelaDesabilitada(const QString& strFormAtivo)
{
    const QString ativo = strFormAtivo.toUpper();
    // The opening window is not disabled by a box. Other names are compared without regard to
    // case, and one that is not in the table, an empty one included, counts as the exercise
    // window.
    if (ativo == u"FRMABERTURA")
        return {};
    static const QHash<QString, QString> names = {
        {"FRMMENU", "frmMenu"},           {"FRMCAIXA", "frmCaixa"},       {"FRMSSB", "frmSSB"},
        {"FRMIMPRESSAO", "frmImpressao"}, {"FRMPALAVRAS", "frmPalavras"}, {"FRMSECOESAUDIO", "frmSecoesAudio"},
    };
    return names.value(ativo, QStringLiteral("frmExercicios"));
}

// Shows texto, which is a message number or the text itself, in a box of the given type. The call
// returns at once for a box that needs no answer and otherwise stays until there is one, which the
// caller then finds in intRespostaMsg. Events are handled inside the call, so other code may run,
// and even close the box, before it returns.
void MostraMensagem(App& app, const QString& texto, int tipo, int tamanhoFonte, int catalogo, int modal,
                    const QString& rtf, int teclasDesligadas)
{
    ModMensagem& m = app.mensagem;
    const bool exercicio = app.geral.strFormAtivo == u"FrmExercicios";
    m.intTipoCaixaMsg = tipo;
    m.blnMensagemModal = modal;
    m.blnOpcaoVerCorrigidas = true;
    m.blnRefazErroMsg = false;
    if (exercicio)
        if (auto* p = player(app))
            p->estado().TempClickBarra = true;

    if (m.blnSemArquivoSalvo)
        return;
    if (tipo == 25 || tipo == 26) {
        m.strLicaoMsg.clear();
        m.strSecaoMsg.clear();
        m.strArquivoSalvoMsg.clear();
    }
    if (tipo == 26) {
        // The menu looks for the saves before the box is touched, and the flag is read again
        // straight after, so that nothing is shown when there is nothing to choose.
        if (auto* mn = menu(app))
            mn->ListaArquivosSalvos();
        if (m.blnSemArquivoSalvo)
            return;
    }

    // Faults are gathered so that one plain box names them all. Types below 0 and type 24 pass
    // this test and give a box without buttons.
    QStringList invalid;
    if (tipo > 27)
        invalid << QStringLiteral("Tipo de Caixa de Mensagens [%1] Invalido!").arg(tipo);
    if (tamanhoFonte < 8 || tamanhoFonte > 14 || tamanhoFonte == 9 || tamanhoFonte == 11 || tamanhoFonte == 13)
        invalid << QStringLiteral("Tamanho de Fonte [%1] Invalido!").arg(tamanhoFonte);
    if (catalogo != 0 && catalogo != 1)
        invalid << QStringLiteral("Tipo de Mensagem [%1] Invalido!").arg(catalogo);
    if (!invalid.isEmpty()) {
        showPlainBox(invalid.join(u'\n'), app.geral.strTituloProjeto);
        return;
    }

    // Cleared before the box can be answered: the wait at the end runs until this is nonzero, and
    // an old answer would end it at once.
    m.intRespostaMsg = 0;
    frmMensagem* existing = app.forms.find<frmMensagem>();
    // A box that was closed but is still listed is dropped and built anew; one still open is used
    // again, which is why the lists, options, timer and tooltips of the last message are reset
    // below.
    if (existing && existing->isUnloaded()) {
        app.forms.unload(frmMensagem::formName());
        existing = nullptr;
    }
    // The pointer turns null by itself when the box is destroyed. Both doEvents and the final wait
    // can let that happen.
    QPointer<frmMensagem> box = existing ? existing : app.forms.load<frmMensagem>();
    box->timerMsg->setEnabled(false);
    box->timerMsg->setInterval(4000);
    // A box fresh from being built has nothing in them to clear.
    if (box->cmbLicaoMsg->count() > 0)
        box->cmbLicaoMsg->clear();
    if (!box->txtProcuraDir->text().isEmpty())
        box->txtProcuraDir->clear();
    box->Mensagem->hide();
    for (QRadioButton* o : {box->Option1, box->Option2, box->Option3})
        o->hide();
    box->Button3->setToolTip(QString());
    box->textoDrive->setToolTip(QString());

    const bool infantil = m.blnInfantil;
    const QString pictures = hostFolderOf(app.geral.PathCaiMsg);
    box->fximgTarja->setPixmap(loadPicture(pictures, QStringLiteral("Tarja.JPG")));
    box->fximgLogo->setPixmap(loadPicture(pictures, infantil ? QStringLiteral("IMSGLOGO.JPG") : QStringLiteral("MSGLOGO.JPG")));
    box->fximgKELU->setPixmap(loadPicture(pictures, QStringLiteral("MSGKELU.JPG")));
    // The label's top is set here and its left edge by ConfiguraBotoesMensagem; the automatic
    // sizing then works from both.
    setTwipsTop(box->Mensagem, bottomOf(box->fximgTarja) + 100);

    ConfiguraBotoesMensagem(app, *box, tipo, catalogo, pictures);
    // The font must be in place before the label is sized, since every growth below derives from
    // that measurement.
    QFont font = box->Mensagem->font();
    font.setPointSize(tamanhoFonte);
    box->Mensagem->setFont(font);

    QString text = texto;
    // Any numeric text is taken as a message number: "201" shows message 201, not the figure. The
    // lookup also leaves the catalogue's current record on that message, which the alignment test
    // further down relies on.
    if (isNumeric(texto))
        text = TextoMensagem(app, toLong32(val(texto)), catalogo == 1 ? CatalogoSistema : CatalogoLivro);
    // The log keeps what the student was told, for the teacher and the tests that read it.
    qInfo().noquote() << "message box:" << QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "));
    const QString wrapped = QuebraLinhasMensagem(text, tamanhoFonte);
    box->Mensagem->setText(semLiterais(wrapped));
    // The label grows about its centre from the blank label's width at its place.
    setTwipsWidth(box->Mensagem, BlankLabelWidth);
    frmMensagem::autoSize(box->Mensagem);
    if (tipo == 19 || tipo == 25) {
        // A text wider than the folder and save boxes wraps inside them and makes them taller.
        setTwipsLeft(box->Mensagem, twipsOf(box->Mensagem).x() + twipsOf(box->Mensagem).width() / 2 - 1750);
        frmMensagem::autoSize(box->Mensagem, 3500);
    }

    if (modal == 1) {
        // The name is the one the window is registered under. Disabling keeps the student from
        // working behind a box that must be answered.
        const QString name = JanelaDesabilitada(app.geral.strFormAtivo);
        if (!name.isEmpty())
            if (QWidget* w = app.forms.find(name))
                w->setEnabled(false);
    }

    const int layout = m.intLayoutBotoes;
    // The request holds for one box: it is taken and cleared at once, so the next message is an
    // ordinary one.
    const bool opcoesSecao = m.blnCaixaOpcoesSecao;
    m.blnCaixaOpcoesSecao = false;
    if (opcoesSecao && m.MontaCaixaOpcoesSecao) {
        m.MontaCaixaOpcoesSecao(app, *box);
    } else {
        // Growth with the text.
        const int threshold = layout == 3 ? 3240 : 2100;
        const int labelWidth = twipsOf(box->Mensagem).width();
        int dx = layout != 8 && labelWidth > threshold ? labelWidth - threshold : 0;
        if (dx > 6170) {
            // At the cap the label gets a fixed width of 9000 and a start left of the box; later
            // steps shift and centre it.
            dx = 6170;
            setTwipsWidth(box->Mensagem, 9000);
            setTwipsLeft(box->Mensagem, -3000);
        }
        const int dxh = roundTwips(dx / 2.0);
        // Read before the buttons move, because dy is added to it again when the window's height
        // is set.
        const int base = bottomOf(box->Button1) + 50;
        // A label up to 285 high costs no extra height; one of 855 pushes the buttons down by 570.
        // The growth stops at 4260.
        const int dy = std::clamp(twipsOf(box->Mensagem).height() - 285, 0, 4260);
        for (PictureButton* b : box->buttons())
            moveBy(b, dxh, dy);
        setTwipsLeft(box->Fundo, twipsOf(box->Fundo).x() + dx + 200);
        setTwipsTop(box->FxBotton, twipsOf(box->FxBotton).y() + dy);
        setTwipsLeft(box->Mensagem, twipsOf(box->Mensagem).x() + dxh);

        // The text box over the measuring label.
        QFont rtfFont = box->Mensagem->font();
        box->MensagemRtf->setFont(rtfFont);
        // The font taken by the box is its text's already: set again, it would lay the text out again.
        if (box->MensagemRtf->document()->defaultFont() != rtfFont)
            box->MensagemRtf->document()->setDefaultFont(rtfFont);
        const QRect label = twipsOf(box->Mensagem);
        setTwips(box->MensagemRtf, QRect(label.x(), label.y(), label.width() + 40, label.height()));
        // Exercise messages are set left and others centred. In the writing blocks "EL" and "BM"
        // message 201, or a question of those types, is centred as well.
        bool left = false;
        if (exercicio) {
            left = true;
            if (auto* p = player(app)) {
                const QString bloco = p->posicaoAluno().TipoBloco();
                const QString questao = p->posicaoAluno().TipoQuestao();
                const bool blocoEscrita = bloco == u"EL" || bloco == u"BM";
                bool msg201 = false;
                try {
                    // Looks at the record the last system lookup stopped on, which is this message
                    // when it came as a number from that catalogue. No other lookup may come in
                    // between. A failed read counts as "not 201".
                    msg201 = app.msg.rsMsgSistema && !app.msg.rsMsgSistema->Eof() && !app.msg.rsMsgSistema->Bof()
                        && app.msg.rsMsgSistema->intValue(QStringLiteral("CodigoMsg")) == 201;
                } catch (const Error&) {
                }
                if (blocoEscrita && (msg201 || questao == u"EL" || questao == u"BM"))
                    left = false;
            }
        }
        // The wrap is set first and the text, its colours and its alignment reach the box's layout
        // as one change: each of them alone lays the whole text out again.
        box->MensagemRtf->setRightMargin(twipsOf(box->MensagemRtf).width());
        QTextDocument& doc = *box->MensagemRtf->document();
        QTextCursor all(&doc);
        all.beginEditBlock();
        // A ready RTF text replaces what is drawn; the box is still measured from the plain text
        // in the label.
        if (!rtf.isEmpty())
            box->MensagemRtf->setTextRtf(rtf);
        else
            box->MensagemRtf->setText(wrapped);
        // In save and restore mode the text keeps any "#" and "|" as ordinary characters and gets
        // no colour.
        if (!m.blnModoSalvarRestaurar)
            ColoreMarcadores(doc, exercicio ? OleColor(0x8000) : OleColor(0xFF0000));
        RestauraLiterais(doc);
        // Laid out, measured for the view and drawn before the box is first seen: the text's lines
        // keep their shaped glyphs for all of it instead of shaping the text again each time.
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        // Selected after the text is in, so that the alignment reaches all its paragraphs.
        all.select(QTextCursor::Document);
        QTextBlockFormat align;
        align.setAlignment(left ? Qt::AlignLeft : Qt::AlignHCenter);
        all.mergeBlockFormat(align);
        all.endEditBlock();

        // The window's size by layout kind.
        QRect window = twipsOf(box);
        const int height = base + dy;
        int kindWidth = 2480;
        switch (layout) {
        case 0:
            // Type 0 closes by the timer; the other types without buttons share its layout but
            // start no timer.
            if (tipo == 0) {
                box->timerMsg->setInterval(4000);
                box->timerMsg->setEnabled(true);
            }
            break;
        case 3:
            kindWidth = 3500;
            break;
        case 4: {
            kindWidth = 3380;
            setTwipsLeft(box->MensagemRtf, twipsOf(box->txtProcuraDir).x());
            // The folder field goes down as far as the text grew, and far enough below its last
            // line that the folder button beside it, which stands higher, leaves the text whole.
            QRect folder = twipsOf(box->txtProcuraDir);
            // With the field at 1150, no text growth and the text ending at 900, the field goes
            // down to 900 + 270 + 60 = 1230. FxBotton has already moved by dy, so it gets just the
            // 80 left over.
            const int top =
                std::max(folder.y() + dy, bottomOf(box->MensagemRtf) + FolderButtonRise + FolderButtonGap);
            moveBy(box->FxBotton, 0, top - folder.y() - dy);
            folder.moveTop(top);
            setTwips(box->txtProcuraDir, folder);
            break;
        }
        case 5: {
            moveBy(box->cmbLicaoMsg, dxh, dy);
            moveBy(box->textoDrive, dxh, dy);
            const QRect list = twipsOf(box->cmbLicaoMsg);
            QRect folder = twipsOf(box->txtProcuraDir);
            // setLeft keeps the right edge and so alters the width; the width must be set after
            // it. The field's top is settled later by PreencheLicoesMensagem.
            folder.setLeft(list.x());
            folder.setWidth(list.width());
            setTwips(box->txtProcuraDir, folder);
            kindWidth = 3700;
            break;
        }
        case 6:
            moveBy(box->cmbLicaoMsg, dxh, dy);
            moveBy(box->textoDrive, dxh, dy);
            kindWidth = 3600;
            break;
        case 8:
            moveBy(box->cmbLicaoMsg, dxh, dy);
            kindWidth = 4800;
            break;
        default:
            break;
        }
        window.setSize(QSize(dx + kindWidth, height));
        setTwips(box, window);
        // Narrow boxes are widened to 3500, and the text is centred again because its place was
        // worked out for the smaller width.
        if (window.width() < 3500) {
            window.setWidth(3500);
            setTwips(box, window);
            setTwipsLeft(box->MensagemRtf, window.width() / 2 - twipsOf(box->MensagemRtf).width() / 2 - 20);
            if (layout == 1)
                setTwipsLeft(box->Button1, window.width() / 2 - twipsOf(box->Button1).width() / 2 - 90);
        }

        // The lists are filled after the window has its size, since the lesson box centres its
        // buttons in that width.
        if (tipo == 25)
            PreencheLicoesMensagem(app, *box);
        else if (tipo == 26)
            PreencheSecoesMensagem(app, *box);
        else if (tipo == 27)
            PreencheImpressoras(app, *box);
        // A disabled text box takes neither clicks nor focus, which leaves the keyboard to the
        // buttons.
        box->MensagemRtf->setEnabled(false);
        centreOnScreenOrPlayer(app, *box);
    }

    // Final width: the widest visible text control with a margin. An option of the
    // section-options box counts with the room its caption needs in this font.
    const auto needed = [](QWidget* w) {
        int width = twipsOf(w).width();
        if (qobject_cast<QRadioButton*>(w))
            width = std::max(width, pixelsToTwips(w->sizeHint().width()));
        return width;
    };
    QWidget* widest = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(box->MensagemRtf), static_cast<QWidget*>(box->Mensagem),
                       static_cast<QWidget*>(box->Option1), static_cast<QWidget*>(box->Option2),
                       static_cast<QWidget*>(box->Option3)})
        if (shown(w) && (!widest || needed(w) > needed(widest)))
            widest = w;
    if (widest && needed(widest) + 240 > twipsOf(box).width()) {
        // Text capped at 9000 gives a text box of 9040, and with the margin a window of 9280 where
        // the layout alone had reckoned 8650.
        setTwipsWidth(box, needed(widest) + 240);
        centreIn(widest, twipsOf(box).width());
    }
    const int width = twipsOf(box).width();
    if (menu(app)) {
        static const QStringList testKinds = {"PT", "PL", "PS", "PM"};
        if (testKinds.contains(app.menu.TipoSecaoAtual) && m.blnVarianteTeste)
            centreIn(box->Mensagem, width);
    }
    if (twipsOf(box->Mensagem).width() > twipsOf(box->Option1).width()
        || twipsOf(box->Mensagem).width() > twipsOf(box->Option2).width())
        centreIn(box->Mensagem, width);
    setTwipsLeft(box->fximgLogo, -5);
    setTwipsLeft(box->fximgKELU, width - twipsOf(box->fximgKELU).width() - 90);
    // The width may just have changed, so the box is centred once more. The section-options box
    // keeps the place its builder gave it.
    if (!opcoesSecao)
        centreOnScreenOrPlayer(app, *box);
    if (tipo == 19 || tipo == 25) {
        // This lookup moves the system catalogue's current record to 207, so it must stay behind
        // the test for message 201.
        m.strDicaBotao3 = TextoMensagem(app, 207, CatalogoSistema);
        box->Button3->setToolTip(m.strDicaBotao3);
    }

    const bool hasCr = text.contains(u'\r');
    if (exercicio) {
        // These fixed heights last for boxes without buttons; with buttons, AjustaLayoutMensagem
        // sets the height again.
        auto* p = player(app);
        if (p && p->tmrMsgEstAtivo())
            setTwipsHeight(box, layout == 0 ? 1300 : (hasCr ? 1500 : 1300));
    } else if (app.geral.strFormAtivo == u"FrmImpressao" && (m.blnSalvandoRestaurando || m.blnImprimindoPagina)) {
        setTwipsHeight(box, hasCr ? bottomOf(box->MensagemRtf) + 180 : 1300);
    }
    // Like the section-options request, this flag counts for one message.
    m.blnImprimindoPagina = false;

    // Events are handled before the box is used again, and one of them may close it; the test
    // below has to stay directly after this call.
    doEvents();
    if (!box)
        return;
    // Its buttons and height set while it is hidden: the box is first drawn as the student sees it,
    // not drawn, resized and drawn again.
    AjustaLayoutMensagem(app, *box);
    box->show();
    box->raise();
    // A box to answer is reached with the mouse even while a command holds the pointer elsewhere
    // (the toolbar's commands hold it in the toolbar's row); a box without buttons goes by itself.
    const QList<PictureButton*> buttons = box->buttons();
    if (std::any_of(buttons.cbegin(), buttons.cend(), [](const PictureButton* b) { return !b->isHidden(); }))
        yieldClipCursorTo(box);
    // A box that waits for its answer takes the keyboard, so that Enter answers it.
    if (modal == 1 || tipo > 1)
        box->activateWindow();
    // Done after the box is shown, so that scrolling caused by showing it is undone too.
    MostraInicio(box->MensagemRtf);
    if (exercicio)
        if (auto* p = player(app))
            p->estado().TempClickBarra = false;
    m.blnTeclasDesligadas = teclasDesligadas != 0;

    // Boxes of type 0 or 1 that are not modal stay open after the return, with no answer yet. For
    // the others the test asks for the pointer before isUnloaded, as the box may already be
    // destroyed; in that case intRespostaMsg can still be 0.
    if (modal == 1 || tipo > 1) {
        // Also ends when another part closes the box without an answer.
        waitUntil([&] { return m.intRespostaMsg != 0 || !box || box->isUnloaded(); });
    }
}

} // namespace pel
