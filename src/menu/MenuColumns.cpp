// What the three column builders share: placing a caption, the caption routines, the item
// looks, and clearing and collapsing the columns.
#include "menu/frmMenu.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "widgets/FxControls.h"
#include "menu/MenuMovieOverlay.h"
#include "platform/AnimationPlayer.h"

#include <QLabel>
#include <QPointer>

namespace pel {

namespace {

// Fills, highlights, clears and folds the menu's three columns of caption labels, keeping them in
// step with the movie's icons and variables. ColocaTexto writes a caption twice: whole into a row
// of the shared vetItensMenu table, and possibly broken in two into the label. linhaDoItem later
// goes back from a clicked label to its row, so TiraEnter must undo the break exactly. Clearing
// the labels and folding the movie are separate steps, and the caller combines them. Several
// routines run pending events, so a caller has to reckon with clicks arriving, or the form going
// away, before they return.
constexpr int kEfeitoLimpo = 0;
constexpr int kEfeitoColocado = 99;
constexpr int kEfeitoHover = 20;
// Lengths in characters above which a caption is broken in two; column 2 has the lower limit.
constexpr int kMaxLegenda = 24;
constexpr int kMaxLegendaColuna02 = 14;

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

OleColor corDaColuna(int coluna)
{
    switch (coluna) {
    case 1: return frmMenu::kCorColuna01;
    case 2: return frmMenu::kCorColuna02;
    default: return frmMenu::kCorColuna03;
    }
}

} // namespace

// Slots count from 1 and entry 0 is not handed out. A null result is a normal answer for a
// position outside the column: FormataItem(2, 0), which an empty clicked position would give after
// toInt, simply does nothing.
FxLabel* frmMenu::itemColuna(int coluna, int posicao) const
{
    if (posicao < 1)
        return nullptr;
    switch (coluna) {
    case 1: return posicao < int(FXColuna01.size()) ? FXColuna01[posicao] : nullptr;
    case 2: return posicao < int(FXColuna02.size()) ? FXColuna02[posicao] : nullptr;
    case 3: return posicao < int(FXColuna03.size()) ? FXColuna03[posicao] : nullptr;
    default: return nullptr;
    }
}

// Takes out just the carriage return that QuebraLinhaMenu puts in. The space before the break is
// still in the caption, so the result equals the text stored in the table row.
QString frmMenu::TiraEnter(const QString& texto)
{
    QString s = texto;
    s.remove(QChar(13));
    return s;
}

// Nothing is put in place of the breaks, so words parted by a break alone run together.
QString frmMenu::StripCRMenu(const QString& texto) const
{
    QString s = texto;
    s.remove(QChar(13));
    s.remove(QChar(10));
    return s;
}

QString frmMenu::StripAsterisco(const QString& texto) const
{
    QString s = texto;
    s.remove(QLatin1Char('*'));
    return trimBlanks(s);
}

// instr counts from 1 and gives 0 for not found. "Unit one two" breaks after position 5, or after
// position 9 when the second space is asked for. With just one space and pblnSegundoEspaco set,
// the second search gives 0 and the text stays whole; it does not fall back to the first space.
QString frmMenu::QuebraLinhaMenu(const QString& texto, bool pblnSegundoEspaco)
{
    int n = instr(texto, QStringLiteral(" "));
    if (pblnSegundoEspaco && n != 0)
        n = instr(n + 1, texto, QStringLiteral(" "));
    if (n == 0)
        return texto;
    return left(texto, n) + QChar(13) + mid(texto, n + 1);
}

// pintPosicao is the row in vetItensMenu, pintVarPosicao the slot within the column. The two are
// checked apart: a row out of range still gets its label set, and a slot out of range still gets
// its icon and row.
void frmMenu::ColocaTexto(const QString& pstrTexto, int pintPosicao, int pintVarPosicao, int pintColuna,
                          int pintIcone, const QString& pstrLicaoSecaoPL, bool /*pblnFI*/, bool pblnPT)
{
    ModMenu& m = app_.menu;
    iconeAlvo(QStringLiteral("iconcol") + doisDigitos(pintColuna) + "_" + doisDigitos(pintVarPosicao), pintIcone);

    if (pintPosicao >= 1 && pintPosicao < m.vetItensMenu.size()) {
        ItemMenu& linha = m.vetItensMenu[pintPosicao];
        linha.texto = pstrTexto;
        linha.coluna = doisDigitos(pintColuna);
        linha.posicao = doisDigitos(pintVarPosicao);
        // An empty argument keeps the lesson and section the row already holds.
        if (!pstrLicaoSecaoPL.isEmpty())
            linha.licaoSecao = pstrLicaoSecaoPL;
    }

    FxLabel* item = itemColuna(pintColuna, pintVarPosicao);
    if (!item)
        return;
    const bool longa = pstrTexto.size() > kMaxLegenda;
    QString legenda = pstrTexto;
    if (pintColuna == 1) {
        QRect lugar = item->geometry();
        // Column 1 stands in two stacks: slots 1 to 13 at 1950 twips from the left, slots 14 and
        // up at 4750.
        lugar.moveLeft(twipsToPixels(pintVarPosicao > 13 ? 4750 : 1950));
        lugar.setWidth(twipsToPixels(2235));
        item->setGeometry(lugar);
        if (longa)
            legenda = QuebraLinhaMenu(pstrTexto, false);
    } else if (pintColuna == 2) {
        // From 25 characters the break is at the first space. From 15 to 24 it is at the second
        // space when pblnPT is set, so a caption of that length with a single space stays on one
        // line.
        if (longa)
            legenda = QuebraLinhaMenu(pstrTexto, false);
        else if (pstrTexto.size() > kMaxLegendaColuna02)
            legenda = QuebraLinhaMenu(pstrTexto, pblnPT);
    } else if (longa) {
        legenda = QuebraLinhaMenu(pstrTexto, false);
    }
    item->setCaption(legenda);
    item->setEffect(kEfeitoColocado);
}

// Splits a trailing number off the caption: "Section 12" has its last space at 8, which gives the
// title "Section" and the number 12. The number becomes the current lesson in the "Licoes" menu,
// unless pintLic gives one, and the current section in other menus. A last word that does not
// start with a digit sets the number to 0; a caption without a space leaves the earlier number
// standing.
void frmMenu::TrataItem(const QString& pstrTexto, int pintLic)
{
    ModMenu& m = app_.menu;
    const int p = instrRev(StripAsterisco(pstrTexto), QStringLiteral(" "));
    if (p == 0) {
        strTituloItem = pstrTexto;
        return;
    }
    const QString depois = mid(pstrTexto, p + 1);
    // isDigit also accepts digits of other scripts, so the code limit keeps to 0 to 9.
    if (!depois.isEmpty() && depois.at(0).isDigit() && depois.at(0).unicode() < 128) {
        strTituloItem = left(pstrTexto, p - 1);
        m.intNumeroItem = toInteger16(val(depois));
        if (m.MenuAtual != u"Licoes")
            m.CodSecaoAtual = m.intNumeroItem;
        else
            m.CodLicaoAtual = pintLic != 0 ? qint16(pintLic) : m.intNumeroItem;
    } else {
        strTituloItem = pstrTexto;
        m.intNumeroItem = 0;
    }
}

// Returns 0 when no row matches, which is why the search starts at row 1. In column 1 the row
// number must also equal the slot; for the other columns the first row with the text is taken.
int frmMenu::linhaDoItem(const QString& legenda, int coluna, int posicao) const
{
    const ModMenu& m = app_.menu;
    const QString procurada = TiraEnter(legenda);
    for (int linha = 1; linha < m.vetItensMenu.size(); ++linha) {
        if (m.vetItensMenu[linha].texto != procurada)
            continue;
        if (coluna == 1 && linha != posicao)
            continue;
        return linha;
    }
    return 0;
}

// The highlighted label is raised above its neighbours and set in bold at size 9 instead of 10.
// The plain look restores the column's own colour, so this also serves to remove a highlight.
void frmMenu::FormataItem(int pintColuna, int pintPosicao, bool pblnNegrito)
{
    FxLabel* item = itemColuna(pintColuna, pintPosicao);
    if (!item)
        return;
    if (pblnNegrito) {
        item->raise();
        item->setFontBold(true);
        item->setFontSize(9);
        item->setBackColor(kCorRealce);
    } else {
        item->setBackColor(corDaColuna(pintColuna));
        item->setFontBold(false);
        item->setFontSize(10);
    }
}

QString frmMenu::LegendaItem(int pintColuna, int pintPosicao) const
{
    const FxLabel* item = itemColuna(pintColuna, pintPosicao);
    return item ? item->Caption() : QString();
}

// Takes the hover look off the whole menu before giving it to one item, so two items do not show
// it together. A position outside the column, such as 0, just clears it. A highlighted item keeps
// its colour and gets the effect alone.
void frmMenu::RealcaItem(int pintPosicao, int pintColuna)
{
    for (int coluna = 1; coluna <= 3; ++coluna)
        for (int posicao = 1; posicao <= slotsDaColuna(coluna); ++posicao) {
            FxLabel* item = itemColuna(coluna, posicao);
            if (item->Caption().isEmpty())
                continue;
            if (item->BackColor() != kCorRealce && item->BackColor() != corDaColuna(coluna))
                item->setBackColor(corDaColuna(coluna));
            // The hover look lasts while the pointer is over the item, highlighted or not.
            if (item->Effect() == kEfeitoHover)
                item->setEffect(kEfeitoColocado);
        }
    if (FxLabel* item = itemColuna(pintColuna, pintPosicao); item && !item->Caption().isEmpty()) {
        if (item->BackColor() != kCorRealce)
            item->setBackColor(kCorHover);
        item->setEffect(kEfeitoHover);
    }
    doEvents();
}

void frmMenu::LimpaMenu()
{
    for (int i = 1; i <= 26; ++i) {
        iconeAlvo(alvoIndicador(1, i), 0);
        iconeAlvo(alvoIcone(1, i), 0);
        defineVariavel(variavelItem(1, i), QStringLiteral(" "));
        FxLabel* item = FXColuna01[i];
        item->setEffect(kEfeitoLimpo);
        item->hide();
        FormataItem(1, i, false);
        item->setCaption(QString());
    }
    // Shows the 26 labels hidden above again, now with empty captions.
    reiniciaColunas();
}

// Indexes the labels without a check, so the form must have built slots 1 to 26, 1 to 9 and 1 to
// 12 before this runs.
void frmMenu::reiniciaColunas()
{
    ModMenu& m = app_.menu;
    m.intColuna = m.intPosicao01 = m.intPosicao03 = 1;
    intPosicaoTabela = intPosicao02 = 1;
    m.strPosicao01Clicada = m.strPosicao02Clicada = m.strPosicao03Clicada = QStringLiteral("01");
    m.strLicaoSecaoPTPL = QStringLiteral("01");
    for (int i = 1; i <= 26; ++i) {
        FXColuna01[i]->setBackColor(kCorColuna01);
        FXColuna01[i]->show();
    }
    for (int i = 1; i <= 9; ++i)
        FXColuna02[i]->setBackColor(kCorColuna02);
    for (int i = 1; i <= 12; ++i)
        FXColuna03[i]->setBackColor(kCorColuna03);
}

void frmMenu::LimpaSubMenu()
{
    ModMenu& m = app_.menu;
    // Empty means that no item of column 2 is chosen; FXColuna02_Click tests this before it
    // removes an old highlight.
    m.strPosicao02Clicada.clear();
    m.strPosicao03Clicada = QStringLiteral("01");
    // Columns 2 and 3 use the rows after column 1's.
    for (int linha = std::max<int>(1, m.intPosicao01); linha < m.vetItensMenu.size(); ++linha)
        m.vetItensMenu[linha] = ItemMenu{};
    for (int coluna = 2; coluna <= 3; ++coluna)
        for (int i = 1; i <= slotsDaColuna(coluna); ++i) {
            iconeAlvo(alvoIndicador(coluna, i), 0);
            iconeAlvo(alvoIcone(coluna, i), 0);
            defineVariavel(variavelItem(coluna, i), coluna == 2 ? QStringLiteral(" ") : QString());
            FxLabel* item = itemColuna(coluna, i);
            item->setEffect(kEfeitoLimpo);
            item->hide();
            FormataItem(coluna, i, false);
            item->setCaption(QString());
            item->setTag(QString());
            item->setFontSize(10);
        }
}

// Clears column 3 but leaves the rows of columns 1 and 2, picking rows by their column mark
// because the columns share one table.
void frmMenu::LimpaSecoes(int /*pintNumLicao*/)
{
    ModMenu& m = app_.menu;
    const QPointer<frmMenu> self(this);
    m.strPosicao03Clicada = QStringLiteral("01");
    m.intPosicao03 = 0;
    for (int linha = 1; linha < m.vetItensMenu.size(); ++linha)
        if (m.vetItensMenu[linha].coluna == u"03")
            m.vetItensMenu[linha] = ItemMenu{};
    for (int i = 1; i <= 12; ++i) {
        iconeAlvo(alvoIcone(3, i), 0);
        defineVariavel(variavelItem(3, i), QString());
        FxLabel* item = FXColuna03[i];
        item->setCaption(QString());
        item->setTag(QString());
        item->hide();
        item->setBackColor(kCorColuna03);
        item->setFontBold(false);
        item->setFontSize(10);
        doEvents();
        // The events just run may have destroyed the form, and the next pass would touch its
        // labels. Callers need a guard of their own for the same reason.
        if (!self)
            return;
    }
}

void frmMenu::RecolheTerceiraColuna()
{
    // Back to the frame where only column 2 is open; from below it there is nothing to fold.
    recolheAte(kQuadroColuna02Aberta);
}

// Folds column 3 as well, since the initial frame lies before both.
void frmMenu::RecolheSegundaColuna()
{
    recolheAte(kQuadroInicial);
}

// Folding goes backwards only: at or before the wanted frame nothing happens, so a second call
// does no harm.
void frmMenu::recolheAte(int quadro)
{
    if (Flash->CurrentFrame() <= quadro)
        return;
    // One jump to where the columns stand folded, on the screen as off it. A step back is a seek
    // that the media engine holds the program in until the one before has landed (some 300 ms),
    // and the pictures of the steps between never reach the screen: stepping would only leave the
    // emptied columns standing still for seconds.
    Flash->Stop();
    Flash->GotoFrame(quadro);
    desenhoFilme->update();
    // On the screen events run as after a step, so that a click may come in while the columns fold.
    if (Flash->isVisible())
        doEvents();
}

// The first caption with an asterisk is enough to show the legend. Without one the legend is left
// as it was, not hidden.
void frmMenu::MostraLegendaVideos()
{
    for (int i = 1; i <= 26; ++i)
        if (FXColuna01[i]->Caption().contains(QLatin1Char('*'))) {
            fxlblVideos->show();
            doEvents();
            return;
        }
}

} // namespace pel
