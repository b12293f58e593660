/*
 * Edits a printer's two scale factors as four digits without the decimal mark, 1338 standing for
 * 1.338. The constructor reads the pair in use through the wizard's file object and keeps its
 * digits as the starting texts. From then on the enabled state of OkBtn stands for an unsaved
 * edit, and the closing paths go by it to decide whether to ask. Saving from either button ends in
 * salva, which checks the range and writes. The window works on the wizard's own state, so the
 * wizard has to outlive it.
 */
#include "printing/FrmAdvanced.h"

#include "base/Twips.h"
#include "core/App.h"
#include "printing/Calibracao.h"
#include "printing/Message.h"
#include "printing/ModImpressao.h"
#include "printing/frmWiz.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace pel {

QString ChangeString(const QString& nString, const QString& nChar, const QString& nChar2)
{
    // A search text that is not exactly one character after trimming, a blank for instance, leaves
    // nString as it is. The replacement may have any length, so the result can be shorter or
    // longer.
    const QString c = nChar.trimmed();
    if (c.size() != 1)
        return nString;
    QString r;
    for (QChar ch : nString)
        r += ch == c.at(0) ? nChar2 : QString(ch);
    return r;
}

QString FormataValor(const QString& nValor)
{
    // Expects the four digits of a factor below 10: "1338" gives "1" and "338", joined as "1.338".
    return nValor.left(1) + u'.' + nValor.mid(1, 3);
}

QString FatorEmDigitos(float fator)
{
    // Rounded, not cut, because a float such as 1.334 times 1000 may fall just under 1334. The
    // zeros on the left keep four digits, so 0 gives "0000".
    return QString::number(std::lround(double(fator) * 1000)).rightJustified(4, u'0');
}

FrmAdvanced::FrmAdvanced(frmWiz& wiz, QWidget* parent) : QDialog(parent), wiz_(wiz)
{
    setObjectName(QStringLiteral("FrmAdvanced"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(QSize(3330, 1185)) + QSize(0, 20));
    const auto caixa = [this](const QString& nome, const QString& rotulo, int esquerda) {
        auto* l = new QLabel(rotulo, this);
        QFont negrito(QStringLiteral("Liberation Sans"));
        negrito.setBold(true);
        l->setFont(negrito);
        l->setStyleSheet(QStringLiteral("color: #000080"));
        l->move(esquerda, 14);
        auto* t = new QLineEdit(QStringLiteral("0000"), this);
        t->setObjectName(nome);
        t->setMaxLength(4);
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPointSizeF(11.25);
        t->setFont(f);
        t->setGeometry(esquerda + 18, 8, 60, 26);
        return t;
    };
    MultX = caixa(QStringLiteral("MultX"), QStringLiteral("X:"), 10);
    MultY = caixa(QStringLiteral("MultY"), QStringLiteral("Y:"), 112);
    OkBtn = new QPushButton(this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(10, 44, 90, 26);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(112, 44, 90, 26);

    App& app = wiz_.app();
    setWindowTitle(wiz_.textoCalib(39));
    const QString idioma = app.geral.strIdioma.toUpper();
    const bool ing = idioma == u"ING", esp = idioma == u"ESP";
    OkBtn->setText(ing ? QStringLiteral("Save") : esp ? QStringLiteral("Salgar") : QStringLiteral("Salvar"));
    CancelBtn->setText(ing ? QStringLiteral("Exit") : esp ? QStringLiteral("Salir") : QStringLiteral("Sair"));

    blnPreenchendo = true;
    const bool pe = usaFatoresPE(app);
    float x = 0, y = 0;
    bool achou = false;
    if (wiz_.arquivo.VerificaIni(app, wiz_.impressora(), pe ? QStringLiteral("MultXPE") : QStringLiteral("MultX"),
                                 pe ? QStringLiteral("MultYPE") : QStringLiteral("MultY"), x, y, achou)) {
        // True only says that the file exists: when the keys are absent x and y are 0 and the
        // boxes show "0000", as they do without a file.
        strMultXInicial = FatorEmDigitos(x);
        strMultYInicial = FatorEmDigitos(y);
    } else {
        strMultXInicial = strMultYInicial = QStringLiteral("0000");
    }
    MultX->setText(strMultXInicial);
    MultY->setText(strMultYInicial);
    blnPreenchendo = false;
    // setText does not emit textEdited, so neither this filling nor the later zero padding enables
    // the button; only typing does.
    OkBtn->setEnabled(false);

    // Save is offered on any change of either box (not only after the second box changed once).
    connect(MultX, &QLineEdit::textEdited, this, [this](const QString& t) {
        OkBtn->setEnabled(true);
        // Four characters fill the box. Moving the focus ends the edit of MultX, so saiDaCaixa
        // runs at once and may disable the button again.
        if (t.size() == 4)
            MultY->setFocus();
    });
    connect(MultY, &QLineEdit::textEdited, this, [this](const QString& t) {
        OkBtn->setEnabled(true);
        if (t.size() == 4)
            OkBtn->setFocus();
    });
    connect(MultX, &QLineEdit::editingFinished, this, [this] { saiDaCaixa(MultX); });
    connect(MultY, &QLineEdit::editingFinished, this, [this] { saiDaCaixa(MultY); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
}

int FrmAdvanced::mensagem(int numero, int imagem, int botoes)
{
    Message box(this);
    return box.Send(wiz_.TextoCaption, imagem, wiz_.textoCalib(numero), 0, wiz_.app().impressao.intIdiomaMessage,
                    botoes);
}

void FrmAdvanced::saiDaCaixa(QLineEdit* caixa)
{
    // Padding comes before the comparison because the starting texts have four digits: "12"
    // becomes "0012". Typing both starting values back withdraws the offer to save.
    caixa->setText(caixa->text().rightJustified(4, u'0'));
    if (MultX->text().trimmed() == strMultXInicial && MultY->text().trimmed() == strMultYInicial)
        OkBtn->setEnabled(false);
}

bool FrmAdvanced::salva()
{
    if (MultX->text().size() < 4)
        MultX->setText(u'0' + MultX->text());
    else if (MultY->text().size() < 4)
        MultY->setText(u'0' + MultY->text());
    bool okX = false, okY = false;
    const int x = MultX->text().toInt(&okX);
    const int y = MultY->text().toInt(&okY);
    // The range is 1.300 to 1.400 with both ends allowed. A text that is no whole number clears
    // okX or okY and so counts as out of range.
    const bool xBom = okX && x >= 1300 && x <= 1400;
    const bool yBom = okY && y >= 1300 && y <= 1400;
    if (xBom && yBom) {
        wiz_.arquivo.AlteraIni(wiz_.app(), wiz_.impressora(), FormataValor(MultX->text()), FormataValor(MultY->text()));
        OkBtn->setEnabled(false);
        return true;
    }
    // 43 stands for both boxes being out of range, 44 for X alone and 45 for Y alone. The focus
    // goes to X whenever X failed.
    mensagem(!xBom && !yBom ? 43 : !xBom ? 44 : 45, 3, Message::Ok);
    (xBom ? MultY : MultX)->setFocus();
    return false;
}

void FrmAdvanced::OkBtn_Click()
{
    if (MultX->text().trimmed().isEmpty() || MultY->text().trimmed().isEmpty()) {
        mensagem(46, 3, Message::Ok);
        return;
    }
    if (mensagem(42, 2, Message::Yes | Message::Cancel) != Message::Yes)
        return;
    salva();
}

bool FrmAdvanced::CancelBtn_Click()
{
    const bool mudou = MultX->text().trimmed() != strMultXInicial || MultY->text().trimmed() != strMultYInicial;
    // Both conditions count: after a save the texts still differ from the starting ones, but the
    // disabled button shows that nothing is pending.
    if (OkBtn->isEnabled() && mudou) {
        const int r = mensagem(42, 2, Message::Yes | Message::No | Message::Cancel);
        if (r == Message::Yes) {
            if (MultX->text().trimmed().isEmpty() || MultY->text().trimmed().isEmpty()) {
                mensagem(46, 3, Message::Ok);
                return false;
            }
            if (!salva())
                return false;
        } else if (r == Message::No) {
            // Disabling the button drops the edit, so that the closing paths do not ask about it
            // again.
            OkBtn->setEnabled(false);
        } else {
            return false;
        }
    }
    // Set before accept so that reject or closeEvent, if reached from here, passes straight
    // through.
    fechando_ = true;
    accept();
    return true;
}

void FrmAdvanced::reject()
{
    if (fechando_ || !OkBtn->isEnabled()) {
        QDialog::reject();
        return;
    }
    // Any other way out runs Leave first; the window closes in any case.
    CancelBtn_Click();
    // Still visible means that the question was cancelled or the save was refused; the edits are
    // then dropped.
    if (isVisible())
        QDialog::reject();
}

void FrmAdvanced::closeEvent(QCloseEvent* event)
{
    if (!fechando_ && OkBtn->isEnabled())
        CancelBtn_Click();
    QDialog::closeEvent(event);
}

} // namespace pel
