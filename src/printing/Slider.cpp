/*
 * Shows a ruler for a measurement from -10 to +10 millimetres, set by dragging a marker, with the
 * arrow keys or by typing. Both ways meet in posicao_, a pixel from 0 to 160 with zero at 80.
 * Typed text passes through ValidaNumero and PosicaoDoTexto to the marker; dragging writes the
 * text with the box's signals blocked, so it does not come back as typing. Selection switches
 * between the two modes. intValor_ follows typing at once, but marker moves only when the button
 * or key is released.
 */
#include "printing/Slider.h"
#include "base/FilterGuard.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace pel {

namespace {

// 160 pixels stand for 20 millimetres, so a millimetre is 8 pixels and a quarter of one is 2.
constexpr int kEscala = 160;
constexpr int kZero = 80;
const QColor kCinza(0x80, 0x80, 0x80);
const QString kRotulos[3] = {QStringLiteral("-10"), QStringLiteral("0"), QStringLiteral("+10")};

// A label's text colour in every state: a fixed ruler's marker is disabled and still black.
void pintaRotulo(QLabel* rotulo, const QColor& cor)
{
    QPalette p = rotulo->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

// A point is accepted as well as a comma; ValidaNumero writes a comma for either.
bool virgula(QChar c) { return c == u',' || c == u'.'; }

// Rounds halves to even, as the value texts are read.
int arredondaPar(double v) { return int(std::nearbyint(v)); }

// A plain child widget that hands its painting to a callback, so the owner can draw the scale from
// its own state. The callback refers to the owner, which as the parent also destroys this child.
class Escala : public QWidget {
public:
    Escala(QWidget* parent, std::function<void(QWidget*)> pinta) : QWidget(parent), pinta_(std::move(pinta)) {}

protected:
    void paintEvent(QPaintEvent*) override { pinta_(this); }

private:
    std::function<void(QWidget*)> pinta_;
};

} // namespace

// Rounds the decimals to the nearest quarter and writes them with two digits; a single decimal
// counts as tenths. "3,4" is read as 40 and gives "3,50", "2,12" gives "2,00" and "2,13" gives
// "2,25". From 88 on, the value goes to the next whole number away from zero.
QString AjustaEscala(const QString& texto)
{
    const int v = int(texto.indexOf(u','));
    // A negative whole number ("-1") is whole millimetres: read as decimals it would become 0.
    if (v < 0 && texto.startsWith(u'-'))
        return texto.size() > 1 ? texto + QStringLiteral(",00") : QStringLiteral("0,00");
    QString decimais = v < 0 ? texto : texto.mid(v + 1);
    if (decimais.size() == 1)
        decimais += u'0';
    const int n = arredondaPar(decimais.toDouble());
    const QString antes = v < 0 ? QString() : texto.left(v + 1);
    if (n < 13)
        return antes + QStringLiteral("00");
    if (n < 38)
        return antes + QStringLiteral("25");
    if (n < 63)
        return antes + QStringLiteral("50");
    if (n < 88)
        return antes + QStringLiteral("75");
    // Carries into the digit before the comma: "3,90" gives "4,00" and "-3,90" gives "-4,00". With
    // no digit there, nothing can be carried and the decimals just become zeros.
    const bool negativo = texto.startsWith(u'-');
    if (v < 1 || !texto.at(v - 1).isDigit())
        return antes + QStringLiteral("00");
    const int digito = texto.at(v - 1).digitValue() + 1;
    // A 9 that carries, or a whole part of two digits, ends at the limit of the scale: "9,90" and
    // "10,90" both give "10,00".
    if (digito >= 10 || (v >= 2 && texto.at(v - 2).isDigit()))
        return negativo ? QStringLiteral("-10,00") : QStringLiteral("10,00");
    return texto.left(v - 1) + QString::number(digito) + QStringLiteral(",00");
}

// Rebuilds the text from the characters that fit, choosing the rule by a character's place in the
// input, not in the result. Typing 3, 4 and 5 shows "3", "3,4" and "3,50". Characters that fit no
// rule are dropped, as is everything after the sixth place. Completed values such as "3,50" or
// "-10,00" come through unchanged.
QString ValidaNumero(const QString& texto)
{
    QString r;
    bool negativo = false;
    // Set once the whole part is 10 or -10. Later decimals are then written as 0, which keeps the
    // value on the scale.
    bool dez = false;
    const auto temVirgula = [&] { return r.contains(u','); };
    const auto poeVirgula = [&] {
        if (!temVirgula())
            r += u',';
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const int pos = i + 1;
        const bool digito = c.isDigit();
        const bool marca = virgula(c);
        if (pos == 1) {
            if (c == u'-') {
                r = QStringLiteral("-");
                negativo = true;
            } else if (marca) {
                r = QStringLiteral("0,");
            } else if (digito) {
                r = c;
            }
        } else if (pos == 2 && negativo) {
            if (digito)
                r += c;
            else if (marca && !temVirgula())
                r += QStringLiteral("0,");
        } else if (pos == 2) {
            // 10 is the only whole part with two digits, so any other second digit becomes the
            // first decimal: "12" turns into "1,2".
            if (digito && c != u'0') {
                poeVirgula();
                r += c;
            } else if (c == u'0') {
                // A zero after 1 makes 10, and after a larger digit it becomes a decimal, so "50"
                // turns into "5,0". A second zero after "0" is replaced by the comma.
                if (temVirgula())
                    r += c;
                else if (r == u"0")
                    r += u',';
                else if (r == u"1") {
                    r = QStringLiteral("10");
                    dez = true;
                } else if (!r.isEmpty() && r.back().isDigit())
                    r += QStringLiteral(",0");
            } else if (marca) {
                poeVirgula();
            }
        } else if (pos == 3 && negativo) {
            // The rules of the second place, moved on by one because the sign holds the first.
            if (digito && c != u'0') {
                poeVirgula();
                r += c;
            } else if (c == u'0') {
                if (temVirgula())
                    r += c;
                else if (r == u"-1") {
                    r = QStringLiteral("-10");
                    dez = true;
                } else
                    r += QStringLiteral(",0");
            } else if (marca) {
                poeVirgula();
            }
        } else if (pos == 3) {
            if (digito) {
                if (!temVirgula()) {
                    // After 10 the third digit brings in only the comma, so "100" gives "10,".
                    r += u',';
                    if (!dez)
                        r += c;
                } else {
                    r += dez ? QChar(u'0') : c;
                }
            } else if (marca) {
                poeVirgula();
            }
        } else if (pos == 4 && negativo) {
            if (digito) {
                if (r == u"-10")
                    r += u',';
                else
                    r += dez ? QChar(u'0') : c;
            } else if (marca) {
                poeVirgula();
            }
        } else if (pos == 4 && dez) {
            r += u'0';
        } else if (pos == 4) {
            if (!digito)
                continue;
            // The second decimal completes the number, so it is rounded to a quarter at once.
            r += c;
            r = AjustaEscala(r);
            const int v = int(r.indexOf(u','));
            if (v >= 0)
                r = r.left(v + 3);
        } else if (pos == 5) {
            if (dez)
                r += u'0';
            else if (negativo && digito)
                r = AjustaEscala(r + c);
        } else if (pos == 6) {
            if (negativo && dez)
                r += u'0';
        }
    }
    return r;
}

// Converts the whole part and the decimals separately, at 8 pixels a millimetre: "3,25" gives 24 +
// 2 + 80 = 106. Text without a comma is converted in one go.
int PosicaoDoTexto(const QString& texto)
{
    const int v = int(texto.indexOf(u','));
    if (v < 0)
        return arredondaPar(texto.toDouble() * 8 + kZero);
    const int inteiro = arredondaPar(texto.left(v).toDouble() * 8);
    QString decimais = texto.mid(v + 1, 2);
    if (decimais.size() == 1)
        decimais += u'0';
    int fracao = arredondaPar(decimais.toInt() * 0.08);
    // The sign is read from the text because a whole part of "-0" becomes 0 and loses it: "-0,50"
    // gives 0 - 4 + 80 = 76.
    if (texto.startsWith(u'-'))
        fracao = -fracao;
    return inteiro + fracao + kZero;
}

Slider::Slider(QWidget* parent, int orientation, bool fixed) : QWidget(parent), orientation_(orientation), fixed_(fixed)
{
    setFocusPolicy(Qt::StrongFocus);
    Label1 = new QLabel(this);
    Text1 = new QLineEdit(this);
    Text1->setAlignment(Qt::AlignRight);
    Unit = new QLabel(QStringLiteral("mm"), this);
    Picture1 = new Escala(this, [this](QWidget* w) { pintaEscala(w); });
    Marcador = new QLabel(this);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Text1), static_cast<QWidget*>(Unit)})
        w->setFont(f);
    Marcador->setFont(f);
    // Text1 is not filtered: it handles its own mouse while enabled, and while disabled its
    // presses reach mousePressEvent.
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(Marcador),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Unit)})
        w->installEventFilter(this);
    Label1->setWordWrap(true);
    connect(Text1, &QLineEdit::textChanged, this, [this] { textoMudou(); });
    connect(Text1, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box completes a half-typed number, "3,4" to "3,50". setText then runs
        // textoMudou, which moves the marker to match.
        const QString ajustado = AjustaEscala(Text1->text());
        if (ajustado != Text1->text())
            Text1->setText(ajustado);
    });
    // These come last because they lay out and colour the children created above.
    DesenhaRegua();
    AplicaFixo();
}

QString Slider::Caption() const { return Label1->text(); }
void Slider::setCaption(const QString& caption)
{
    Label1->setText(caption);
    // A new caption may wrap to another height, which moves everything below it.
    dispoe();
}

void Slider::setOrientation(int orientation)
{
    orientation_ = orientation;
    DesenhaRegua();
}

void Slider::setFixed(bool fixed)
{
    fixed_ = fixed;
    AplicaFixo();
}

void Slider::DesenhaRegua()
{
    // An orientation that is neither of the two leaves text and layout as they were.
    if (orientation_ != Vertical && orientation_ != Horizontal)
        return;
    {
        // Blocked so that textoMudou does not take the reset for typing.
        QSignalBlocker b(Text1);
        Text1->setText(QStringLiteral("0,00"));
        Text1->selectAll();
    }
    // The remembered selection covers the whole text, so entering text mode selects all of it
    // until the ruler mode has stored another.
    intSelInicio = 0;
    intSelTamanho = int(Text1->text().size());
    blnTextoNegativo = false;
    dispoe();
}

// Lays the parts out from the top down, each placed from the geometry of the one before, so the
// order of the calls matters. The marker gets its text and size first because the vertical caption
// box is measured with its width.
void Slider::dispoe()
{
    if (orientation_ != Vertical && orientation_ != Horizontal)
        return;
    const bool h = orientation_ == Horizontal;
    Marcador->setText(h ? QStringLiteral("\u25B2") : QStringLiteral("\u25C0"));
    Marcador->adjustSize();
    // A fixed ruler hides the value box; a height of 0 lets the vertical scale move up into its
    // place.
    const int alturaTexto = fixed_ ? 0 : 19;
    // The caption's box; a caption longer than its box wraps and the box grows to hold it whole.
    int largura = h ? (fixed_ ? kEscala + 3 : 102) : 82 + Marcador->width() + 1;
    const int altura = fixed_ ? (h ? 18 : 36) : 19;
    const QFontMetrics fm(Label1->font());
    // The caption wraps between words, so the box must be at least as wide as the longest one.
    for (const QString& palavra : Label1->text().split(u' ', Qt::SkipEmptyParts))
        largura = std::max(largura, fm.horizontalAdvance(palavra) + 2);
    Label1->setAlignment(h && !fixed_ ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    Label1->setGeometry(3, 3, largura, std::max(altura, Label1->heightForWidth(largura)));
    Unit->adjustSize();
    if (h) {
        Text1->setGeometry(Label1->x() + Label1->width() + 3, Label1->y() + (Label1->height() - 18) / 2, 40, 18);
        Unit->move(Text1->x() + Text1->width() + 2, Text1->y() + 1);
        // Three pixels more than the scale's length leave a margin at both ends, as the ticks run
        // from pixel 1 to 161.
        Picture1->setGeometry(3, Label1->y() + Label1->height() + 3, kEscala + 3, 82);
    } else {
        Text1->setGeometry(3, Label1->y() + Label1->height() + 4, 42, alturaTexto);
        Unit->move(Text1->x() + Text1->width() + 4, Text1->y() + 1);
        Picture1->setGeometry(3, Text1->y() + Text1->height() + 4, 82, kEscala + 3);
    }
    // The marker is placed from Picture1's geometry, so this has to follow the lines that set it.
    colocaMarcador(posicao_);
    // The control is sized to its widest part; the unit counts only when it is shown.
    int larguraControle = std::max(Label1->x() + Label1->width(), fixed_ ? 0 : Unit->x() + Unit->width()) + 3;
    if (h) {
        larguraControle = std::max(larguraControle, Picture1->width() + 8);
        resize(larguraControle, Picture1->y() + Picture1->height() + Marcador->height() + 4);
    } else {
        larguraControle = std::max(larguraControle, Picture1->width() + 9 + Marcador->width());
        resize(larguraControle, Picture1->y() + Picture1->height() + 6);
    }
    Picture1->update();
}

// A fixed ruler only shows a position: box and unit disappear and the marker is disabled, yet
// drawn black. Otherwise the marker is grey here until ativo_ has been set by choosing the ruler.
void Slider::AplicaFixo()
{
    Text1->setVisible(!fixed_);
    Unit->setVisible(!fixed_);
    Marcador->setEnabled(!fixed_);
    dispoe();
    pintaMarcador(fixed_ || ativo_ ? QColor(Qt::black) : kCinza);
}

void Slider::pintaMarcador(const QColor& cor)
{
    pintaRotulo(Marcador, cor);
    corTrilho_ = cor;
    // The track is painted by the slider and not by the label, so the slider needs a repaint of
    // its own.
    update();
}

// The vertical track runs through the marker's centre, so the marker must be in place first. The
// horizontal one lies 11 pixels below the scale.
QLine Slider::linha1() const
{
    const QRect e = Picture1->geometry();
    if (orientation_ == Horizontal) {
        const int y = e.y() + e.height() + 11;
        return QLine(e.x() + 1, y, e.x() + e.width() - 2, y);
    }
    const int x = Marcador->x() + Marcador->width() / 2;
    return QLine(x, e.y() + 1, x, e.y() + e.height() - 1);
}

// The pointer line turns black with ruler mode or on a fixed ruler, without asking ativo_ as the
// ticks do.
QColor Slider::corPonteiro() const { return blnModoRegua || fixed_ ? QColor(Qt::black) : kCinza; }

void Slider::paintEvent(QPaintEvent*)
{
    // The marker's track, under the marker.
    QPainter p(this);
    p.setPen(QPen(corTrilho_, 1));
    p.drawLine(linha1());
}

// Moves only the marker and the pointer. Writing the text, recording intValor_ and keeping posicao
// within 0 to 160 are left to the callers. The marker is centred on pixel posicao + 1 of Picture1,
// the one where pintaEscala draws the pointer.
void Slider::colocaMarcador(int posicao)
{
    posicao_ = posicao;
    if (orientation_ == Horizontal)
        Marcador->move(Picture1->x() + posicao - Marcador->width() / 2 + 1, Picture1->y() + Picture1->height() + 1);
    else
        Marcador->move(Picture1->x() + Picture1->width() + 2, Picture1->y() + posicao - Marcador->height() / 2 + 1);
    Picture1->update();
}

QFont Slider::fonteEscala()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(16); // 12 points
    return f;
}

// Places label i near the start, in the middle or near the end of the scale, using the measured
// size of its text.
QRect Slider::rotuloEscala(int i) const
{
    const QFontMetrics fm(fonteEscala());
    const QString& rotulo = kRotulos[i];
    const QSize texto(fm.horizontalAdvance(rotulo), fm.height());
    const int largura = Picture1->width(), altura = Picture1->height();
    if (orientation_ == Horizontal) {
        const int x = i == 0 ? 4 : i == 1 ? (largura - texto.width() - 2) / 2 : largura - texto.width() - 6;
        return QRect(QPoint(x, int(altura / 2.4)), texto);
    }
    const int y = i == 0 ? 5 : i == 1 ? (altura - texto.height()) / 2 - 1 : altura - texto.height() - 1;
    return QRect(QPoint((largura - texto.width() - 3) / 2, y), texto);
}

void Slider::pintaEscala(QWidget* w)
{
    QPainter p(w);
    p.fillRect(w->rect(), Qt::white);
    const bool h = orientation_ == Horizontal;
    const QColor tinta = fixed_ || (ativo_ && blnModoRegua) ? QColor(Qt::black) : kCinza;
    p.setPen(tinta);
    // The size across the scale, in either direction, from which the marks of the opposite edge
    // are drawn.
    const int largura = h ? w->height() : w->width();
    for (int i = 0; i <= 20; ++i) {
        // Marks stand one millimetre apart: longest at -10, 0 and +10, medium at -5 and +5, short
        // elsewhere. Mark 10 falls on pixel 81, where the pointer is also drawn for position 80.
        const int a = i % 10 == 0 ? 16 : i % 5 == 0 ? 12 : 8;
        const int t = i * 8 + 1;
        if (h) {
            p.drawLine(t, 0, t, a);
            p.drawLine(t, largura - 1, t, largura - 1 - a - 2);
        } else {
            p.drawLine(0, t, a, t);
            p.drawLine(largura - 1, t, largura - 1 - a - 2, t);
        }
    }
    p.setFont(fonteEscala());
    for (int i = 0; i < 3; ++i)
        p.drawText(rotuloEscala(i), Qt::AlignLeft | Qt::AlignTop, kRotulos[i]);
    p.setPen(QPen(corPonteiro(), 1));
    if (h)
        p.drawLine(posicao_ + 1, 0, posicao_ + 1, largura);
    else
        p.drawLine(0, posicao_ + 1, largura, posicao_ + 1);
}

// Chooses which part takes input, the value box or the ruler; any other name only repaints the
// scale. The mode flag, the box's enabled state and the colours change together here, so a mode
// change should go through this method.
void Slider::Selection(const QString& Objeto)
{
    if (Objeto == u"Text") {
        blnModoRegua = false;
        // Enabled first, as a disabled box cannot take the focus given below.
        Text1->setEnabled(true);
        // The caret comes back where it was, moved with a sign typed or removed since.
        const bool negativo = Text1->text().startsWith(u'-');
        int inicio = intSelInicio;
        // With the caret at 2 in "3,50", a drag to "-1,00" brings it back at 3, still just behind
        // the comma.
        if (negativo && !blnTextoNegativo)
            ++inicio;
        else if (!negativo && blnTextoNegativo && inicio >= 1)
            --inicio;
        inicio = std::clamp(inicio, 0, int(Text1->text().size()));
        Text1->setSelection(inicio, std::clamp(intSelTamanho, 0, int(Text1->text().size()) - inicio));
        Text1->setFocus();
        pintaMarcador(kCinza);
        pintaRotulo(Unit, Qt::black);
    } else if (Objeto == u"Picture") {
        // Saved only when leaving text mode. On a second press on the ruler the box is already
        // disabled, and the texts written while dragging have moved its caret.
        if (Text1->isEnabled()) {
            intSelInicio = Text1->hasSelectedText() ? Text1->selectionStart() : Text1->cursorPosition();
            intSelTamanho = int(Text1->selectedText().size());
            blnTextoNegativo = Text1->text().startsWith(u'-');
        }
        blnModoRegua = true;
        ativo_ = true;
        Text1->setEnabled(false);
        pintaMarcador(Qt::black);
        pintaRotulo(Unit, kCinza);
        // The slider takes the focus itself, so that the arrow keys reach keyPressEvent.
        setFocus();
    }
    Picture1->update();
}

// Moves in steps of 2 pixels, a quarter of a millimetre; a shorter distance does nothing. The odd
// pixel is cut towards zero, so 5 moves 4 and -5 moves -4. intValor_ is not touched until the
// button or key is released.
void Slider::arrastaMarcador(int distancia)
{
    if (std::abs(distancia) < 2)
        return;
    const int passo = distancia - distancia % 2;
    colocaMarcador(std::clamp(posicao_ + passo, 0, kEscala));
    // The text follows from the position, 106 giving 26 / 8 or "3,25". Without the blocker
    // textoMudou would run and record intValor_ in the middle of the drag.
    QSignalBlocker b(Text1);
    Text1->setText(QString::number((posicao_ - kZero) / 8.0, 'f', 2).replace(u'.', u','));
}

// Ends the drag and records the value, 15 for each pixel from zero: position 106 gives 390.
void Slider::soltaMarcador()
{
    blnMovendoMarca = false;
    intValor_ = (posicao_ - kZero) * 15;
}

void Slider::textoMudou()
{
    // The setText below calls this method again before it returns. The nested call takes this
    // branch, clears the flag and goes on to place the marker from the corrected text.
    if (blnTrocandoTexto) {
        blnTrocandoTexto = false;
    } else {
        const QString antes = Text1->text();
        // Read before setText, which moves the caret to the end.
        const int p = Text1->cursorPosition();
        const QString valido = ValidaNumero(antes);
        if (valido != antes) {
            blnTrocandoTexto = true;
            Text1->setText(valido);
            blnTrocandoTexto = false;
        }
        // Selecting the character after the caret lets the next typed one replace it. The caret
        // moves by the length the correction added: "34" becomes "3,4" and caret 2 becomes 3. At
        // "10,00" it goes back to the start.
        if (valido == u"10,00")
            Text1->setCursorPosition(0);
        else
            Text1->setSelection(std::clamp(p + int(valido.size() - antes.size()), 0, int(valido.size())), 1);
    }
    // Typed values lie within the scale: validation keeps them from -10 to 10.
    colocaMarcador(std::clamp(PosicaoDoTexto(Text1->text()), 0, kEscala));
    // Typing has no release to wait for, so the value is recorded with each change.
    intValor_ = (posicao_ - kZero) * 15;
}

bool Slider::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        // A box over the wizard holds it: the mark is not dragged, nor a part chosen, behind it.
        if (cliqueRetido_.retem(*this, watched, event))
            return true;
        // Null for events other than mouse events; it is read only in the mouse cases below.
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        const bool h = orientation_ == Horizontal;
        if (watched == Marcador && !fixed_) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
                blnMovendoMarca = true;
                lngInicioMarca = h ? int(mouse->position().x()) : int(mouse->position().y());
                Selection(QStringLiteral("Picture"));
                return true;
            case QEvent::MouseMove:
                if (blnMovendoMarca) {
                    // The pointer is read in the marker's own place, which follows it: the distance
                    // from the press point is what the marker has still to go.
                    const int agora = h ? int(mouse->position().x()) : int(mouse->position().y());
                    arrastaMarcador(agora - lngInicioMarca);
                }
                return true;
            case QEvent::MouseButtonRelease:
                soltaMarcador();
                return true;
            default:
                break;
            }
        }
        // A press on the scale chooses ruler mode without moving the marker; on a fixed ruler it
        // is consumed with no effect.
        if (event->type() == QEvent::MouseButtonPress) {
            if (watched == Picture1) {
                if (!fixed_)
                    Selection(QStringLiteral("Picture"));
                return true;
            }
            if (watched == Unit || watched == Label1) {
                // The unit needs no test for a fixed ruler, which hides it, so it gets no presses
                // there.
                if (watched == Unit || !fixed_)
                    Selection(QStringLiteral("Text"));
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    });
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    // The control's own ground, and the value box while the ruler part has it disabled: a press
    // there comes to the control, and gives the student the box to type a measurement in.
    if (!fixed_ && event->button() == Qt::LeftButton)
        Selection(QStringLiteral("Text"));
    event->accept();
}

void Slider::keyPressEvent(QKeyEvent* event)
{
    // Text mode leaves keys to the base class. In ruler mode the presses that arrive are consumed
    // here, even those that move nothing.
    if (!blnModoRegua)
        return QWidget::keyPressEvent(event);
    const bool h = orientation_ == Horizontal;
    // Only the arrows along the scale move the marker, a quarter of a millimetre each time. Up
    // goes towards -10, which the vertical scale has at its top.
    int d = 0;
    if (h && event->key() == Qt::Key_Left)
        d = -2;
    else if (h && event->key() == Qt::Key_Right)
        d = 2;
    else if (!h && event->key() == Qt::Key_Up)
        d = -2;
    else if (!h && event->key() == Qt::Key_Down)
        d = 2;
    if (d != 0)
        arrastaMarcador(d);
    // Nonzero marks a press whose release has still to record the value.
    intSetaPressionada = h ? 1 : 2;
}

void Slider::keyReleaseEvent(QKeyEvent* event)
{
    // Key moves change the marker and text only, so the value is recorded here, once the key comes
    // up.
    if (intSetaPressionada != 0) {
        intValor_ = (posicao_ - kZero) * 15;
        intSetaPressionada = 0;
    }
    QWidget::keyReleaseEvent(event);
}

} // namespace pel
