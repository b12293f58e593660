/*
 * Adjusts the horizontal and vertical position of a printed page with two values from 0 to 10 mm,
 * typed in boxes or set by moving guides along rulers. The free functions clean typed text,
 * convert millimetres to and from the stored integer adjustment, and read or write it per page.
 * AreaAjuste keeps each box and its guide in step and emits gravaAjuste when a value is to be
 * stored, without touching the database. DesenhaReguasPagina must run before guides are placed,
 * because their positions derive from the ruler ends. Ruler and guide positions are twips, 180 per
 * millimetre, with zero at the right and bottom ends.
 */
#include "printing/AjustePagina.h"

#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "core/App.h"
#include "database/Database.h"
#include "printing/PaginaImpressao.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace pel {

namespace {

bool marcaDecimal(QChar c) { return c == u',' || c == u'.'; }

// The decimals after the comma as hundredths (a single digit counts as tens).
int centesimos(const QString& decimais)
{
    // Decimals past the second are cut, not rounded: "137" counts as 13. Empty text gives 0,
    // because toInt returns 0 when it fails.
    QString d = decimais.left(2);
    if (d.size() == 1)
        d += u'0';
    return d.toInt();
}

} // namespace

// Rounds to the nearest quarter by comparing the hundredths with the midpoints: "7,30" gives
// "7,25" and "7,40" gives "7,50". Text without a comma comes back unchanged.
QString ArredondaQuarto(const QString& texto)
{
    const int virgula = int(texto.indexOf(u','));
    if (virgula < 0)
        return texto;
    const int n = centesimos(texto.mid(virgula + 1));
    const QString antes = texto.left(virgula);
    if (n < 13)
        return antes + QStringLiteral(",00");
    if (n < 38)
        return antes + QStringLiteral(",25");
    if (n < 63)
        return antes + QStringLiteral(",50");
    if (n < 88)
        return antes + QStringLiteral(",75");
    // From 88 hundredths up the value goes to the next whole number, worked on the text itself:
    // "7,90" becomes "8,00".
    const bool negativo = texto.startsWith(u'-');
    // With no digit before the comma the whole part counts as zero, so ",9" gives "1,00" and "-,9"
    // gives "-1,00".
    if (antes.isEmpty() || !antes.back().isDigit())
        return antes + QStringLiteral("1,00");
    const int digito = antes.back().digitValue() + 1;
    // Only the last digit is incremented, so a 9 has no carry and goes straight to ten. The second
    // test keeps "10,9" at "10,00" instead of turning its last 0 into 1.
    if (digito >= 10 || antes.endsWith(QStringLiteral("10")))
        return negativo ? QStringLiteral("-10,00") : QStringLiteral("10,00");
    return antes.left(antes.size() - 1) + QString::number(digito) + QStringLiteral(",00");
}

// Rebuilds the text from at most five characters, choosing the rule by each character's position
// in the input. A skipped character still uses up its position. The comma is supplied when
// missing, so "75" becomes "7,5" and "735" goes through "7,35" to "7,25". The result reads as a
// value from 0 to 10, since minus signs are dropped too.
QString NormalizaValorAjuste(const QString& texto)
{
    QString r;
    bool dez = false;
    const auto temVirgula = [&] { return r.contains(u','); };
    const auto arredondaSePreciso = [&] {
        const int v = int(r.indexOf(u','));
        // Rounding waits for the second decimal; otherwise "7,3" would jump to a quarter while the
        // student is still typing.
        if (v >= 0 && r.size() - v - 1 >= 2) {
            r = ArredondaQuarto(r);
            r = r.left(int(r.indexOf(u',')) + 3);
        }
    };
    for (int i = 0; i < texto.size() && i < 5; ++i) {
        const QChar c = texto.at(i);
        const bool decimal = marcaDecimal(c);
        if (!decimal && !c.isDigit())
            continue;
        switch (i + 1) {
        case 1:
            // A leading decimal mark gets its zero: "," becomes "0,". A typed point is also turned
            // into a comma.
            r = decimal ? QStringLiteral("0,") : QString(c);
            break;
        case 2:
            if (decimal) {
                if (!temVirgula())
                    r += u',';
            } else if (c == u'0') {
                if (temVirgula())
                    r += u'0';
                else if (r == u"0")
                    r = QStringLiteral("0,");
                else if (r == u"1") {
                    // A 1 followed by 0 is the one case where two digits stand before the comma.
                    // After 7, the same 0 is a decimal: "70" becomes "7,0".
                    r = QStringLiteral("10");
                    dez = true;
                } else
                    r += QStringLiteral(",0");
            } else {
                if (!temVirgula() && !r.isEmpty())
                    r += u',';
                r += c;
            }
            break;
        case 3:
            if (decimal) {
                if (!temVirgula())
                    r += u',';
            } else if (dez) {
                // Nothing lies beyond 10 mm: the ten form takes only zeros.
                r += temVirgula() ? QStringLiteral("0") : QStringLiteral(",0");
            } else {
                if (!temVirgula())
                    r += u',';
                r += c;
                arredondaSePreciso();
            }
            break;
        case 4:
            if (dez) {
                r += u'0';
            } else if (c.isDigit()) {
                r += c;
                arredondaSePreciso();
            }
            break;
        case 5:
            if (dez)
                r += u'0';
            break;
        }
    }
    return r;
}

// Pads what was left half typed: "" gives "0,00", "7," gives "7,00" and "7,5" gives "7,50". A
// whole number without a comma stays as it is.
QString CompletaValorAjuste(const QString& texto)
{
    if (texto.isEmpty())
        return QStringLiteral("0,00");
    if (texto.endsWith(u','))
        return texto + QStringLiteral("00");
    const int v = int(texto.indexOf(u','));
    if (v >= 0 && texto.size() - v - 1 == 1)
        return texto + u'0';
    return texto;
}

// Turns ruler millimetres into the stored adjustment, with 7 mm as the neutral point: (10 - 7) *
// 180 is 540, so ArredondaQuinze receives 0. At 10 mm it receives about 171 and at 0 mm about
// -399, so larger values give larger adjustments.
int AjusteDoValor(double mm)
{
    const int deslocamento = int(std::lround((10.0 - mm) * 180.0));
    return ArredondaQuinze(float((540 - deslocamento) * 0.3167));
}

// Inverts AjusteDoValor by trying the 41 quarter values from 0 to 10 and keeping the one whose
// adjustment lies closest. An adjustment that matches none exactly still gets a value on the
// ruler.
double ValorDoAjuste(int ajuste)
{
    double melhor = 7.0;
    int melhorDiferenca = INT_MAX;
    for (int k = 0; k <= 40; ++k) {
        const double v = k / 4.0;
        const int diferenca = std::abs(AjusteDoValor(v) - ajuste);
        // When two quarters are equally close, the one nearer to the neutral 7 mm wins, so the
        // answer does not depend on the loop's direction.
        if (diferenca < melhorDiferenca ||
            (diferenca == melhorDiferenca && std::fabs(v - 7.0) < std::fabs(melhor - 7.0))) {
            melhor = v;
            melhorDiferenca = diferenca;
        }
    }
    return melhor;
}

QString TextoValorAjuste(double mm)
{
    // QString::number writes a point whatever the locale, while the boxes and the parsing
    // functions here work with a comma.
    return QString::number(mm, 'f', 2).replace(u'.', u',');
}

double ValorTexto(const QString& texto)
{
    const int v = int(texto.indexOf(u','));
    if (v < 0)
        return texto.toDouble();
    const double inteiro = texto.left(v).toDouble();
    const double decimais = centesimos(texto.mid(v + 1)) / 100.0;
    // The sign is read from the text because the whole part of "-0,25" is zero and cannot carry
    // it; the decimals would otherwise be added.
    return texto.startsWith(u'-') ? inteiro - decimais : inteiro + decimais;
}

// Returns false when the page has no adjustment row and then leaves both output arguments
// untouched, so the caller must have set them beforehand.
bool LeAjustePagina(App& app, int pagina, int& esquerda, int& superior)
{
    auto rs = app.bd.dbAluno->OpenDynaset(
        QStringLiteral(" SELECT * FROM ObjetosImpressao  WHERE CodPagina = ? AND NomeObjeto = 'Ajuste' AND IndiceObjeto = 1 "),
        {pagina});
    if (rs->Eof())
        return false;
    esquerda = rs->intValue(QStringLiteral("PosicaoEsquerda"));
    superior = rs->intValue(QStringLiteral("PosicaoSuperior"));
    return true;
}

// Keeps one adjustment per page: the row found by the same key as in LeAjustePagina is edited, and
// a new one is added only when there is none.
void GravaAjuste(App& app, int pagina, int esquerda, int superior)
{
    auto rs = app.bd.dbAluno->OpenDynaset(
        QStringLiteral(" SELECT * FROM ObjetosImpressao  WHERE CodPagina = ? AND NomeObjeto = 'Ajuste' AND IndiceObjeto = 1 "),
        {pagina});
    if (rs->Eof())
        rs->AddNew();
    else
        rs->Edit();
    // The three key fields must be filled for a new row, or later lookups would not find it; on an
    // edit they just repeat the values matched.
    rs->setValue(QStringLiteral("CodPagina"), pagina);
    rs->setValue(QStringLiteral("NomeObjeto"), QStringLiteral("Ajuste"));
    rs->setValue(QStringLiteral("IndiceObjeto"), 1);
    rs->setValue(QStringLiteral("PosicaoEsquerda"), esquerda);
    rs->setValue(QStringLiteral("PosicaoSuperior"), superior);
    rs->Update();
}

// ---- The area --------------------------------------------------------------------------------

AreaAjuste::AreaAjuste(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fundoBotoes"));
    // The area needs keyboard focus itself for the arrow keys to reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    TextX = new QLineEdit(this);
    TextX->setObjectName(QStringLiteral("TextX"));
    TextY = new QLineEdit(this);
    TextY->setObjectName(QStringLiteral("TextY"));
    MmX = new QLabel(QStringLiteral("mm"), this);
    MmY = new QLabel(QStringLiteral("mm"), this);
    SliderHor = new QLabel(QStringLiteral("\u25B2"), this);
    SliderHor->setObjectName(QStringLiteral("SliderHor"));
    SliderVer = new QLabel(QStringLiteral("\u25C0"), this);
    SliderVer->setObjectName(QStringLiteral("SliderVer"));
    for (QLabel* s : {SliderHor, SliderVer}) {
        s->setCursor(s == SliderHor ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        s->adjustSize();
        // The marks are plain labels, so their mouse events are handled in this widget's
        // eventFilter.
        s->installEventFilter(this);
        s->hide();
    }
    for (QLineEdit* t : {TextX, TextY}) {
        t->hide();
        t->installEventFilter(this);
    }
    MmX->hide();
    MmY->hide();
    // textChanged also fires on setText, which is why methods that place the guides themselves
    // block the boxes' signals first.
    connect(TextX, &QLineEdit::textChanged, this, [this] { textoMudou(TextX, true); });
    connect(TextY, &QLineEdit::textChanged, this, [this] { textoMudou(TextY, false); });
    // editingFinished comes on Enter as well as on loss of focus, so either one completes and
    // stores the value.
    connect(TextX, &QLineEdit::editingFinished, this, [this] { textoSaiu(TextX); });
    connect(TextY, &QLineEdit::editingFinished, this, [this] { textoSaiu(TextY); });
}

void AreaAjuste::DesenhaReguasPagina()
{
    const auto coloca = [](QWidget* w, int esquerda, int topo, int largura, int altura) {
        w->setGeometry(twipsToPixels(QRect(esquerda, topo, largura, altura)));
    };
    // Without the blockers, the setText below would run textoMudou and place guides from ruler
    // ends not yet computed.
    QSignalBlocker bx(TextX), by(TextY);
    coloca(TextX, 60, 60, 600, 270);
    coloca(TextY, 60, 420, 600, 270);
    for (QLineEdit* t : {TextX, TextY}) {
        t->setText(QStringLiteral("7,000"));
        t->show();
        t->setEnabled(true);
    }
    for (QLabel* mm : {MmX, MmY}) {
        // The size must be settled first, since the label's width and height enter its own
        // position and then the ruler origin.
        mm->adjustSize();
        mm->show();
    }
    const QLineEdit* caixas[2] = {TextX, TextY};
    QLabel* rotulos[2] = {MmX, MmY};
    for (int i = 0; i < 2; ++i) {
        const QRect r = caixas[i]->geometry();
        rotulos[i]->move(r.right() + 1 + twipsToPixels(30), r.bottom() - rotulos[i]->height() + 1);
    }
    // The rulers start 120 twips past the "mm" labels, so the labels have to be in place by now.
    // Each ruler is 1800 twips long, ten millimetres of 180.
    lngReguaX0 = pixelsToTwips(MmX->x() + MmX->width()) + 120;
    lngReguaY0 = pixelsToTwips(MmY->y() + MmY->height()) + 120;
    lngReguaX1 = lngReguaX0 + 1800;
    lngReguaY1 = lngReguaY0 + 1800;
    blnReguaDesenhada = true;
    update();
}

// Puts both guides at the neutral value: 540 twips from the 10 end is 3 mm, which reads 7 and
// agrees with the boxes' initial text.
void AreaAjuste::DesenhaGuias()
{
    colocaGuiaX(lngReguaX0 + 540);
    colocaGuiaY(lngReguaY0 + 540);
    SliderHor->show();
    SliderVer->show();
    update();
}

// Moves the guide and centres its mark on it, but leaves the box alone; callers keep the text in
// step.
void AreaAjuste::colocaGuiaX(int x)
{
    guiaX_ = x;
    SliderHor->move(twipsToPixels(x) - SliderHor->width() / 2 + 1, twipsToPixels(lngReguaY1 + 600));
    update();
}

void AreaAjuste::colocaGuiaY(int y)
{
    guiaY_ = y;
    SliderVer->move(twipsToPixels(lngReguaX1 + 600), twipsToPixels(y) - SliderVer->height() / 2 + 1);
    update();
}

// Moves a guide by d twips in whole steps of 45, a quarter millimetre, and writes the new value in
// its box. Shorter distances do nothing.
void AreaAjuste::moveGuia(bool horizontal, int d)
{
    if (std::abs(d) < 45)
        return;
    // The remainder has the sign of d, so both directions truncate towards zero: 100 gives 90 and
    // -100 gives -90.
    const int passo = d - d % 45;
    const int atual = horizontal ? guiaX_ : guiaY_;
    const int inicio = horizontal ? lngReguaX0 : lngReguaY0;
    const int fim = horizontal ? lngReguaX1 : lngReguaY1;
    const int p = std::clamp(atual + passo, inicio, fim);
    QLineEdit* caixa = horizontal ? TextX : TextY;
    if (horizontal)
        colocaGuiaX(p);
    else
        colocaGuiaY(p);
    // The guide is already in place; the signal would only send the text back through textoMudou
    // to place it again.
    QSignalBlocker b(caixa);
    caixa->setText(TextoValorAjuste(horizontal ? valorX() : valorY()));
}

// Shows stored adjustments in the boxes and on the guides. For 7 mm the guide lands 1260 twips
// before the zero end, the same spot DesenhaGuias uses.
void AreaAjuste::mostraAjuste(int esquerda, int superior)
{
    const double x = ValorDoAjuste(esquerda);
    const double y = ValorDoAjuste(superior);
    QSignalBlocker bx(TextX), by(TextY);
    TextX->setText(TextoValorAjuste(x));
    TextY->setText(TextoValorAjuste(y));
    colocaGuiaX(lngReguaX1 - int(std::lround(x * 180)));
    colocaGuiaY(lngReguaY1 - int(std::lround(y * 180)));
}

// Cleans the text at each change and moves the guide to match.
void AreaAjuste::textoMudou(QLineEdit* box, bool horizontal)
{
    if (mudandoTexto_)
        return;
    const QString antes = box->text();
    const QString normal = NormalizaValorAjuste(antes);
    if (normal != antes) {
        // The caret is read before setText, which sends it to the end. Shifting it by the change
        // in length keeps it after the typed character: in "75" it goes from 2 to 3 as the text
        // becomes "7,5".
        const int caret = box->cursorPosition();
        // setText emits textChanged at once, so the flag stops this method from entering itself.
        mudandoTexto_ = true;
        box->setText(normal);
        mudandoTexto_ = false;
        box->setCursorPosition(std::clamp(caret + int(normal.size() - antes.size()), 0, int(normal.size())));
    }
    // The typed value moves the guide; it is written when the box is left.
    const int a = int(std::lround(ValorTexto(normal) * 180));
    // The value is subtracted because the scale runs backwards, from 10 at the start to 0 at the
    // end. Normalized text stays within 0 to 10, so no clamp is needed.
    if (horizontal)
        colocaGuiaX(lngReguaX1 - a);
    else
        colocaGuiaY(lngReguaY1 - a);
}

void AreaAjuste::textoSaiu(QLineEdit* box)
{
    const QString completo = CompletaValorAjuste(box->text());
    if (completo != box->text())
        box->setText(completo);
    // What the box shows is what the pages print with: a typed value is kept as soon as the
    // student leaves the box (for another page, the print button, ...), not only by a guide moved
    // afterwards.
    emit gravaAjuste();
}

void AreaAjuste::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!blnReguaDesenhada)
        return;
    QPainter p(this);
    // From here on coordinates are twips; a pen or font size multiplied by TwipsPerPixel comes out
    // in screen pixels.
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11 * TwipsPerPixel);
    p.setFont(f);
    p.setPen(QPen(Qt::black, TwipsPerPixel));
    p.drawLine(lngReguaX1, lngReguaY1, lngReguaX0, lngReguaY1);
    p.drawLine(lngReguaX1, lngReguaY1, lngReguaX1, lngReguaY0);
    const QFontMetrics fm(f);
    for (int i = 0; i <= 10; ++i) {
        // Ticks are longest in the middle and shrink to both ends: 360 twips at 5 and 60 at 0 and
        // 10.
        const int comprimento = 360 - 60 * std::abs(i - 5);
        const QString rotulo = QString::number(10 - i);
        const int x = lngReguaX0 + 180 * i;
        p.drawLine(x, lngReguaY1, x, lngReguaY1 + comprimento);
        p.drawText(QRect(x - 300, lngReguaY1 + comprimento, 600, fm.height()), Qt::AlignHCenter | Qt::AlignTop, rotulo);
        const int y = lngReguaY0 + 180 * i;
        p.drawLine(lngReguaX1, y, lngReguaX1 + comprimento, y);
        p.drawText(QRect(lngReguaX1 + comprimento + 30, y - fm.height() / 2, 600, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   rotulo);
    }
    // The marks' tracks, then the guides.
    p.setPen(QPen(QColor(0xAA, 0xAA, 0xAA), TwipsPerPixel));
    p.drawLine(lngReguaX1, lngReguaY1 + 720, lngReguaX0, lngReguaY1 + 720);
    p.drawLine(lngReguaX1 + 690, lngReguaY1, lngReguaX1 + 690, lngReguaY0);
    // The rulers can be painted before DesenhaGuias has run; the guides are drawn only once their
    // marks are showing.
    if (!SliderHor->isVisible())
        return;
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), TwipsPerPixel));
    p.drawLine(guiaX_, guiaY_, lngReguaX1 + 1500, guiaY_);
    p.drawLine(guiaX_, guiaY_, guiaX_, lngReguaY1 + 1500);
}

bool AreaAjuste::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // A box over the print window holds it: no guide moves, and none is written, behind it.
        if (cliqueRetido_.retem(*this, watched, event))
            return true;
        if (watched == SliderHor || watched == SliderVer) {
            const bool horizontal = watched == SliderHor;
            // Only the mouse cases use it: the slider also gets paints, ...
            auto* mouse = dynamic_cast<QMouseEvent*>(event);
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                blnMovendoGuia = true;
                inicioArrasto_ = horizontal ? mouse->position().toPoint().x() : mouse->position().toPoint().y();
                // Taking the focus lets the arrow keys go on moving the guide after a click, and
                // ends any edit in a box.
                setFocus();
                return true;
            case QEvent::MouseMove:
                if (blnMovendoGuia) {
                    // The pointer is read in the mark's own place, which follows it: the distance from
                    // the press point is what the guide has still to go.
                    const int agora = horizontal ? mouse->position().toPoint().x() : mouse->position().toPoint().y();
                    // Whatever moveGuia drops below a quarter millimetre is not lost: the mark
                    // stays that far behind the pointer, and the next move measures it again.
                    moveGuia(horizontal, pixelsToTwips(agora - inicioArrasto_));
                }
                return true;
            case QEvent::MouseButtonRelease:
                blnMovendoGuia = false;
                // A drag is stored once, at its end, rather than at each step.
                emit gravaAjuste();
                return true;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

// Each arrow press moves one quarter step and asks for it to be stored. Left and Up go towards the
// 10 end, so they raise the value: 7,00 becomes 7,25.
void AreaAjuste::keyPressEvent(QKeyEvent* event)
{
    blnMovendoGuia = true;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveGuia(true, event->key() == Qt::Key_Left ? -45 : 45);
        emit gravaAjuste();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveGuia(false, event->key() == Qt::Key_Up ? -45 : 45);
        emit gravaAjuste();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
    blnMovendoGuia = false;
}

void AreaAjuste::keyReleaseEvent(QKeyEvent* event)
{
    blnMovendoGuia = false;
    QWidget::keyReleaseEvent(event);
}

} // namespace pel
