/*
 * Shows a small window that offers three message languages, stores the chosen one's code in
 * kelu.ini and then ends the program. Form_Load() has to follow the constructor, since it makes
 * the start checks, fills the list and reads the stored code. A choice goes through TraduzTela(),
 * which relabels the window and puts the code into the combo box's Tag. The OK button compares
 * that Tag with strIdiomaInicial and writes only a different, non-empty code; closing the window
 * writes nothing.
 */
#include "language/frmIdioma.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Shutdown.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace pel::language {
namespace {

const char* const kSecao = "InstalacaoVersao5";
const char* const kChave = "IdiomaInst";
const char* const kTag = "Tag";

// item is what the list shows and what textosDoItem() looks up; codigo is what the file stores.
struct Idioma {
    const char* item;
    const char* codigo;
    const char* titulo;
    const char* pergunta;
    const char* confirmacao;
};

// The row order is also the list's order: Form_Load() uses a row's index as the combo box index.
const Idioma kIdiomas[] = {
    {"English", "ING", "Language configuration", "Select message language\nused in KELU v. 5:",
     "Message language was successfully configured."},
    {"Español", "ESP", "Configuración del idioma",
     "Seleccione el idioma de los mensajes que se exhiben en el KELU Vs.5:",
     "El idioma de los mensajes ha sido configurado con éxito."},
    {"Português", "POR", "Configuração do idioma",
     "Selecione o idoma das mensagens que são exibidas no KELU Vs.5:", "O idioma foi configurado com sucesso."},
};

} // namespace

QString DiretorioSistema() { return systemFolder(); }

QString arquivoIni() { return DiretorioSistema() + QStringLiteral("\\kelu.ini"); }

QString LeIdiomaInst()
{
    return readProfileString(QString::fromLatin1(kSecao), QString::fromLatin1(kChave), QString(), 255, arquivoIni());
}

TextosIdioma textosDoItem(const QString& item)
{
    // The match is exact. The empty text of a list with nothing selected matches no row, which
    // leaves encontrado false.
    for (const Idioma& idioma : kIdiomas) {
        if (item == QString::fromUtf8(idioma.item))
            return {true, QString::fromUtf8(idioma.codigo), QString::fromUtf8(idioma.titulo),
                    QString::fromUtf8(idioma.pergunta), QString::fromUtf8(idioma.confirmacao)};
    }
    return {};
}

QString textoConfirmacao(const QString& codigo)
{
    for (const Idioma& idioma : kIdiomas)
        if (codigo == QLatin1String(idioma.codigo))
            return QString::fromUtf8(idioma.confirmacao);
    return {};
}

// outraCopiaRodando may be empty, as Form_Load() tests it first; mensagem is called without a
// test, and an empty std::function throws when called.
frmIdioma::frmIdioma(std::function<bool()> outraCopiaRodando, Mensagem mensagem, QWidget* parent)
    : QDialog(parent), outraCopiaRodando_(std::move(outraCopiaRodando)), mensagem_(std::move(mensagem))
{
    setObjectName(QStringLiteral("frmIdioma"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Configuração do idioma"));
    setFixedSize(twipsToPixels(QSize(3945, 1770)));

    fraIdioma = new QGroupBox(this);
    fraIdioma->setObjectName(QStringLiteral("fraIdioma"));
    fraIdioma->setGeometry(twipsToPixels(QRect(15, 0, 3915, 1395)));

    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSizeF(8.25);
    fonte.setBold(true);
    lblIdioma = new QLabel(QStringLiteral("Selecione o idoma das mensagens que são exibidas no KELU Vs.5:"), fraIdioma);
    lblIdioma->setObjectName(QStringLiteral("lblIdioma"));
    lblIdioma->setGeometry(twipsToPixels(QRect(120, 180, 3660, 615)));
    lblIdioma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblIdioma->setWordWrap(true);
    lblIdioma->setFont(fonte);

    cmbIdioma = new QComboBox(fraIdioma);
    cmbIdioma->setObjectName(QStringLiteral("cmbIdioma"));
    cmbIdioma->setEditable(false);
    cmbIdioma->setGeometry(twipsToPixels(QRect(960, 780, 1935, 315)));
    cmbIdioma->setProperty(kTag, QString());
    connect(cmbIdioma, &QComboBox::currentIndexChanged, this, [this] { TraduzTela(); });
    // activated also comes when the user picks the item already selected, where
    // currentIndexChanged stays silent. After a new pick both come, and TraduzTela() just sets the
    // same texts twice.
    connect(cmbIdioma, &QComboBox::activated, this, [this] { TraduzTela(); });

    cmdAcao = new QPushButton(QStringLiteral("&OK"), this);
    cmdAcao->setObjectName(QStringLiteral("cmdAcao"));
    cmdAcao->setGeometry(twipsToPixels(QRect(2700, 1380, 1215, 375)));
    cmdAcao->setDefault(true);
    connect(cmdAcao, &QPushButton::clicked, this, [this] { cmdAcao_Click(); });
}

QString frmIdioma::tag() const { return cmbIdioma->property(kTag).toString(); }

void frmIdioma::Form_Load()
{
    if (outraCopiaRodando_ && outraCopiaRodando_())
        endProgram(0);
    bool existe = false;
    try {
        // An Error thrown while looking counts as a missing file, so the program ends.
        existe = fileExists(arquivoIni());
    } catch (const Error&) {
        existe = false;
    }
    if (!existe)
        endProgram(0);

    {
        // Filling the list is no choice of the user's: the relabelling below does it once.
        const QSignalBlocker bloqueio(cmbIdioma);
        for (const Idioma& idioma : kIdiomas)
            cmbIdioma->addItem(QString::fromUtf8(idioma.item));
        // addItem() on an empty combo box selects the first item, so without this an unknown
        // stored code would show English as chosen.
        cmbIdioma->setCurrentIndex(-1);
        strIdiomaInicial = LeIdiomaInst();
        // A stored "ESP" selects index 1. An empty or unknown code leaves -1; TraduzTela() then
        // changes nothing and the Tag stays empty.
        for (int i = 0; i < int(std::size(kIdiomas)); ++i)
            if (strIdiomaInicial == QLatin1String(kIdiomas[i].codigo))
                cmbIdioma->setCurrentIndex(i);
    }
    TraduzTela();
}

void frmIdioma::TraduzTela()
{
    const TextosIdioma textos = textosDoItem(cmbIdioma->currentText());
    if (!textos.encontrado)
        return;
    strTitulo = textos.titulo;
    setWindowTitle(textos.titulo);
    lblIdioma->setText(textos.pergunta);
    cmbIdioma->setProperty(kTag, textos.codigo);
}

bool frmIdioma::GravaIdiomaInst(const QString& codigo)
{
    QString motivo;
    // The confirmation is in the language just chosen: "ESP" brings the Spanish text, under the
    // title TraduzTela() left in strTitulo.
    const bool gravado = writeProfileString(QString::fromLatin1(kSecao), QString::fromLatin1(kChave), codigo,
                                            arquivoIni(), &motivo);
    // An empty title is the program's own name, as the old message box had it. A language that
    // did not reach the file is not confirmed: the student program would go on with the old one.
    mensagem_(strTitulo.isEmpty() ? QStringLiteral("Idioma") : strTitulo, gravado ? textoConfirmacao(codigo) : motivo,
              !gravado);
    return gravado;
}

void frmIdioma::cmdAcao_Click()
{
    // No language chosen (the stored value is none of the three) is no choice: an empty value
    // would leave the student program without any of its messages.
    if (!tag().isEmpty() && tag() != strIdiomaInicial)
        GravaIdiomaInst(tag());
    // The program ends after a failed write too, as the result of GravaIdiomaInst() is not looked
    // at.
    endProgram(0);
}

void frmIdioma::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProgram(0);
}

void frmIdioma::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on its owner; without one, on the screen.
    const QWidget* dono = parentWidget();
    const QRect area = dono ? dono->frameGeometry()
                            : (screen() ? screen()->availableGeometry() : QRect(QPoint(), size()));
    // A 263 by 118 window in a 1920 by 1040 area at (0, 0) goes to (959 - 131, 519 - 58) = (828,
    // 461). With neither owner nor screen the two centres are equal and it goes to (0, 0).
    move(area.center() - rect().center());
}

} // namespace pel::language
