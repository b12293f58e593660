#include "printing/frmBemVindoImp.h"

#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModMsg.h"
#include "core/TrataErro.h"
#include "database/Database.h"
#include "widgets/RichLabel.h"
#include "widgets/Rtf.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace pel {

namespace {

// A message of the system catalogue, or nothing when the catalogue lacks it.
bool mensagem(App& app, int numero, QString& texto)
{
    try {
        if (!app.msg.rsMsgSistema)
            return false;
        app.msg.rsMsgSistema->FindFirst(QStringLiteral("CodigoMsg = ?"), {numero});
        if (app.msg.rsMsgSistema->NoMatch())
            return false;
        texto = app.msg.rsMsgSistema->text(QStringLiteral("DescricaoMsg"));
        return true;
    } catch (...) {
        return false;
    }
}

// The title bar a window without the desktop's frame draws for itself: its caption, white on the
// program's blue, kept to the window's title as the window's opener sets it.
class BarraTitulo : public QLabel {
public:
    BarraTitulo(QWidget* janela, int altura) : QLabel(janela)
    {
        setGeometry(0, 0, janela->width(), altura);
        setIndent(6);
        setAutoFillBackground(true);
        QPalette cores = palette();
        cores.setColor(QPalette::Window, QColor(0x1F, 0x4E, 0x8C));
        cores.setColor(QPalette::WindowText, Qt::white);
        setPalette(cores);
        QFont fonte = font();
        fonte.setBold(true);
        setFont(fonte);
        setText(janela->windowTitle());
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowTitleChange && watched == parent())
            setText(static_cast<QWidget*>(watched)->windowTitle());
        return false;
    }
};

// A text box that only shows its text: no frame, no scroll bars, the text from its first line.
// It is disabled to refuse input only, so its text keeps its colours on its own ground.
QTextEdit* caixaTexto(QWidget* pai, const QRect& twips)
{
    auto* t = new RichLabel(pai);
    t->setGeometry(twipsToPixels(twips));
    t->setEnabled(false);
    QPalette p = t->palette();
    p.setColor(QPalette::Disabled, QPalette::Base, p.color(QPalette::Active, QPalette::Base));
    t->setPalette(p);
    return t;
}

} // namespace

void MostraTextoRico(QTextEdit* caixa, const QString& texto)
{
    if (rtf::isRtf(texto))
        rtf::read(texto, *caixa->document());
    else
        caixa->setPlainText(texto);
    caixa->moveCursor(QTextCursor::Start);
}

frmBemVindoImp::frmBemVindoImp(App& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("frmBemVindoImp"));
    // Its OK button closes it; it stands without a frame of the desktop's, as the print window
    // it comes over does.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(QSize(9030, 6300)));
    setAutoFillBackground(true);
    QPalette cinza = palette();
    cinza.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(cinza);
    setWindowTitle(QStringLiteral("Form2"));

    const QRect caixas[5] = {{150, 0, 8835, 555}, {150, 900, 8835, 1185}, {150, 2430, 8835, 1485},
                             {150, 4260, 8835, 645}, {150, 4950, 8835, 525}};
    for (int i = 0; i < 5; ++i)
        rtfInstrucoes[i] = caixaTexto(this, caixas[i]);
    const auto link = [this](const QString& nome, int topo) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        l->move(twipsToPixels(150), twipsToPixels(topo));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(13);
        f.setUnderline(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #000080"));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    fxlblCalImp = link(QStringLiteral("fxlblCalImp"), 600);
    fxlblCalPag = link(QStringLiteral("fxlblCalPag"), 2100);
    fxlblImp = link(QStringLiteral("fxlblImp"), 3930);
    chkNaoMostrar = new QCheckBox(QStringLiteral("chkNaoMostrar"), this);
    chkNaoMostrar->setObjectName(QStringLiteral("chkNaoMostrar"));
    chkNaoMostrar->move(twipsToPixels(120), twipsToPixels(5550));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsToPixels(QRect(120, 5880, 1035, 375)));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    QString t;
    if (mensagem(app_, 116, t))
        setWindowTitle(t);
    const std::pair<QLabel*, int> links[3] = {{fxlblCalImp, 118}, {fxlblCalPag, 119}, {fxlblImp, 120}};
    for (const auto& [l, n] : links)
        if (mensagem(app_, n, t))
            AjustaRotulo(l, t);
    const int textos[5] = {122, 123, 124, 125, 121};
    for (int i = 0; i < 5; ++i)
        if (mensagem(app_, textos[i], t))
            MostraTextoRico(rtfInstrucoes[i], t);
    if (mensagem(app_, 117, t)) {
        chkNaoMostrar->setText(t);
        chkNaoMostrar->adjustSize();
    }
}

void frmBemVindoImp::AjustaRotulo(QLabel* link, const QString& texto)
{
    link->setText(texto);
    const QFontMetrics fm(link->font());
    link->resize(std::max(link->width(), fm.horizontalAdvance(texto) + 2), fm.height());
}

void frmBemVindoImp::done(int r)
{
    if (chkNaoMostrar->isChecked()) {
        db::Recordset& id = *app_.bd.rsIdentificacaoAluno;
        try {
            id.MoveFirst();
            id.Edit();
            id.setValue(QStringLiteral("NaoMostraBVImp"), true);
            id.Update();
        } catch (const Error& e) {
            // The choice was not stored (a full disk): the row is left as it was rather than
            // in an edit a later update would write, and the student is told why.
            try {
                id.CancelUpdate();
            } catch (const Error&) {
                // Not editing: the failure came before the edit.
            }
            TrataErro(app_, e);
        }
    }
    QDialog::done(r);
}

bool frmBemVindoImp::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (event->type() == QEvent::MouseButtonRelease) {
            const char* chave = watched == fxlblCalImp ? "CALIBRAIMP" : watched == fxlblCalPag ? "CALIBRAPAG"
                                                      : watched == fxlblImp                ? "IMPRIMEPAG"
                                                                                           : nullptr;
            if (chave) {
                try {
                    MostraAjuda(this, app_.ajuda.strArquivoAjuda, QString::fromLatin1(chave));
                } catch (...) {
                }
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    });
}

frmOrientacao::frmOrientacao(App& app, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrientacao"));
    // No frame of the desktop's, whose close would be a second way out beside Fechar: the window
    // draws its own title bar over its white ground, and a line around it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    constexpr int kBarra = 20;
    setFixedSize(twipsToPixels(QSize(4695, 2145)) + QSize(0, kBarra));
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    auto* moldura = new QFrame(this);
    moldura->setGeometry(rect());
    moldura->setFrameShape(QFrame::Box);
    moldura->setAttribute(Qt::WA_TransparentForMouseEvents);
    new BarraTitulo(this, kBarra);
    txtAjusteFino = caixaTexto(this, {180, 150, 4380, 1380});
    txtAjusteFino->move(txtAjusteFino->pos() + QPoint(0, kBarra));
    Command1 = new QPushButton(QStringLiteral("Fechar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twipsToPixels(QRect(1725, 1635, 1200, 390)).translated(0, kBarra));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    QString t;
    if (mensagem(app, 97, t))
        MostraTextoRico(txtAjusteFino, t);
}

} // namespace pel
