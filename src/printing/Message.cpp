/*
 * Shows a modal message box with a title, a picture, a text and a choice of buttons, and returns
 * the value of the button pressed, or 0 after a time-out or Esc. The constructor creates the
 * controls once, with the buttons hidden; each Send then sets texts, sizes and positions anew and
 * blocks in exec() until done() is called. The result travels through Retorno, which the button
 * handlers set before they close the box. The layout is reckoned in twips and converted to pixels
 * when applied.
 */
#include "printing/Message.h"

#include "base/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace pel {

namespace {

constexpr int kLarguraBotao = 1005;
constexpr int kAlturaBotao = 375;

} // namespace

Message::Message(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Message"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label"));
    Label->setWordWrap(true);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    f.setBold(true);
    Label->setFont(f);
    Label->setStyleSheet(QStringLiteral("color: #000080"));
    Image1 = new QLabel(this);
    Image1->setGeometry(twipsToPixels(QRect(195, 270, 555, 555)));
    YesBtn = new QPushButton(QStringLiteral("Yes"), this);
    NoBtn = new QPushButton(QStringLiteral("No"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    OkBtn = new QPushButton(QStringLiteral("Ok"), this);
    const std::pair<QPushButton*, int> botoes[4] = {{YesBtn, Yes}, {NoBtn, No}, {CancelBtn, Cancel}, {OkBtn, Ok}};
    for (const auto& [b, valor] : botoes) {
        // The object name is taken from the English caption here, so it stays the same when Send
        // translates the caption.
        b->setObjectName(b->text() + QStringLiteral("Btn"));
        b->resize(twipsToPixels(QSize(kLarguraBotao, kAlturaBotao)));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, v = valor] {
            Retorno = v;
            done(v);
        });
    }
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // Retorno is left alone: Send has already set it to 0, which is then the answer for a
    // time-out.
    connect(Timer1, &QTimer::timeout, this, [this] { done(0); });
}

// The value is a sum of 1 for Yes, 2 for No, 4 for Cancel and 8 for Ok, so 11 is Ok, No and
// Cancel. The list order is the order on screen, from left to right. Sums not listed, such as 6 or
// 9, give a box without buttons.
QList<int> Message::BotoesDoValor(int ButtonsValue)
{
    switch (ButtonsValue) {
    case 1: return {Yes};
    case 2: return {No};
    case 3: return {Yes, No};
    case 4: return {Cancel};
    case 5: return {Yes, Cancel};
    case 7: return {Yes, No, Cancel};
    case 8: return {Ok};
    case 10: return {Ok, No};
    case 11: return {Ok, No, Cancel};
    case 12: return {Ok, Cancel};
    default: return {};
    }
}

int Message::Send(const QString& Title, int Image, const QString& MessageText, int Time, int Language, int ButtonsValue)
{
    Retorno = 0;
    setWindowTitle(u' ' + Title);
    Label->setText(MessageText);
    Label->setGeometry(twipsToPixels(930), twipsToPixels(255), twipsToPixels(5025), 10);
    // The width must be set first, because the height of the wrapped text depends on it; the
    // window height below is built on this result.
    Label->resize(Label->width(), Label->heightForWidth(Label->width()));
    // A time-out left from an earlier Send must not close this box; a Time of 0 means none.
    Timer1->stop();
    if (Time != 0) {
        Timer1->setInterval(Time);
        Timer1->start();
    }
    static const char* const legendas[4][3] = {
        {"Yes", "No", "Cancel"}, {"Yes", "No", "Cancel"}, {"Sim", "Não", "Cancelar"}, {"Sí", "No", "Cancelar"}};
    // A language outside 1 to 3 falls back to row 0, the English captions.
    const int l = Language >= 1 && Language <= 3 ? Language : 0;
    YesBtn->setText(QString::fromUtf8(legendas[l][0]));
    NoBtn->setText(QString::fromUtf8(legendas[l][1]));
    CancelBtn->setText(QString::fromUtf8(legendas[l][2]));
    OkBtn->setText(QStringLiteral("Ok"));
    static const QStyle::StandardPixmap figuras[5] = {QStyle::SP_CustomBase, QStyle::SP_MessageBoxInformation,
                                                      QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
                                                      QStyle::SP_MessageBoxCritical};
    // Entry 0 of figuras is a filler so that Image indexes it directly; any other value clears the
    // picture of an earlier call.
    Image1->setPixmap(Image >= 1 && Image <= 4 ? style()->standardIcon(figuras[Image]).pixmap(32, 32) : QPixmap());

    const QList<int> mostrados = BotoesDoValor(ButtonsValue);
    const int labelTwips = pixelsToTwips(Label->height());
    int largura = 6500;
    int altura = 960 + 255 + labelTwips;
    if (!mostrados.isEmpty())
        altura += -15 + kAlturaBotao;
    else
        largura = 930 + 5025 - 900;
    setFixedSize(twipsToPixels(QSize(largura, altura)));
    // Centring uses width() and height(), so it has to come after setFixedSize.
    if (QScreen* s = QApplication::primaryScreen())
        move((s->geometry().width() - width()) / 2, (s->geometry().height() - height()) / 2);

    for (QPushButton* b : {YesBtn, NoBtn, CancelBtn, OkBtn})
        b->hide();
    const auto botao = [this](int v) {
        return v == Yes ? YesBtn : v == No ? NoBtn : v == Cancel ? CancelBtn : OkBtn;
    };
    // Worked in twips: a label 600 high with buttons gives altura 1815 + 360 = 2175 and topo 1130.
    const int topo = altura - kLarguraBotao - 40;
    int total = 0;
    for (int i = 0; i < mostrados.size(); ++i) {
        total += kLarguraBotao;
        // Ok followed by No stand 40 apart, other neighbours 320. The placing loop below must use
        // the same gaps or the row is off centre: Yes, No, Cancel take 3655, so x starts at 1422.
        if (i > 0)
            total += (mostrados[i] == No && mostrados[i - 1] == Ok) ? 40 : 320;
    }
    int x = (largura - total) / 2;
    QWidget* anterior = nullptr;
    for (int i = 0; i < mostrados.size(); ++i) {
        if (i > 0)
            x += (mostrados[i] == No && mostrados[i - 1] == Ok) ? 40 : 320;
        QPushButton* b = botao(mostrados[i]);
        b->move(twipsToPixels(x), twipsToPixels(topo));
        b->show();
        // Tab follows the row on screen, which differs from the order of creation when Ok comes
        // first.
        if (anterior)
            setTabOrder(anterior, b);
        anterior = b;
        x += kLarguraBotao;
    }
    exec();
    return Retorno;
}

void Message::keyPressEvent(QKeyEvent* event)
{
    // Esc closes a box that has no button and no time-out, which could not be closed otherwise;
    // a box with buttons is answered by them.
    if (event->key() == Qt::Key_Escape) {
        if (YesBtn->isHidden() && NoBtn->isHidden() &&
            CancelBtn->isHidden() && OkBtn->isHidden() && !Timer1->isActive()) {
            Retorno = 0;
            done(0);
        }
        // Esc ends here even when the box stays open, so QDialog does not handle it.
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog also calls this when the window system asks the window to close; doing nothing keeps the
// box open. The buttons and the timer are unaffected, as they call done() directly.
void Message::reject()
{
    // The window has no close box: only the buttons, the time-out or Esc (above) close it.
}

} // namespace pel
