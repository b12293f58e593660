/*
 * The printing module's link to the windows around it, and its choice of printer. Page code asks
 * for boxes, the cursor and event handling through host(), which answers with the replaceable
 * servicos object or with defaults built on demand. The default services look windows up by name
 * in app.forms, so a window that is not there is passed over.
 */
#include "printing/ModImpressao.h"

#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "printing/PrintPRO.h"
#include "printing/ResumoSecao.h"
#include "printing/frmWiz.h"
#include "widgets/OwnedWindow.h"

#include <QDir>

#include <QWidget>

namespace pel {

namespace {

void habilitaJanelaImpressao(App& app, bool enabled)
{
    // A hidden print window is not disabled, but enabling reaches it even when hidden, so one that
    // was hidden while disabled does not come back dead.
    if (QWidget* w = app.forms.find(QStringLiteral("frmImpressao")); w && (w->isVisible() || enabled))
        w->setEnabled(enabled);
}

} // namespace

int ServicosImpressao::mensagem(App& app, const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo,
                                int modal)
{
    habilitaJanelaImpressao(app, false);
    MostraMensagem(app, texto, tipoCaixa, tamanhoFonte, catalogo, modal);
    habilitaJanelaImpressao(app, true);
    return app.mensagem.intRespostaMsg;
}

void ServicosImpressao::ponteiroMenu(App& app, int pointer)
{
    if (QWidget* menu = app.forms.find(QStringLiteral("frmMenu")))
        menu->setCursor(pointer == 11 ? Qt::WaitCursor : Qt::ArrowCursor);
}

void ServicosImpressao::DoEvents()
{
    doEvents();
}

void ServicosImpressao::abreAssistenteCalibracao(App& app)
{
    habilitaJanelaImpressao(app, false);
    frmWiz* wiz = app.forms.load<frmWiz>();
    // Over the print window it disables, and owned by it: under it, the student could reach
    // neither, and a window manager would bring the print window over it when it is clicked.
    showOwnedBy(*wiz, app.forms.find(QStringLiteral("frmImpressao")));
}

ModImpressao::ModImpressao()
{
    ImprimeCamposIdentificacao = pel::ImprimeCamposIdentificacao;
    ImprimeResumoSecao = pel::ImprimeResumoSecao;
    ImprimeIdentificacao = pel::ImprimeIdentificacao;
}

ModImpressao::~ModImpressao() = default;

ServicosImpressao& ModImpressao::host()
{
    if (servicos)
        return *servicos;
    // The defaults are built on the first need and kept for the life of the module; a servicos set
    // later still takes precedence.
    if (!defaultServicos_)
        defaultServicos_ = std::make_unique<ServicosImpressao>();
    return *defaultServicos_;
}

QStringList ImpressorasDisponiveis()
{
    return PrintPRO::printerNames() << QString::fromLatin1(kImpressoraPdf);
}

void SelecionaImpressoraPdf(App& app)
{
    SelecionaImpressora(app, QString::fromLatin1(kImpressoraPdf));
}

void SelecionaImpressora(App& app, const QString& nome)
{
    PrintPRO* p = app.impressao.PrintPRO1;
    if (!p)
        return;
    p->SelectPrinter(nome);
    const QString pasta = QDir(toHostPath(app.geral.PathDados)).filePath(QStringLiteral("PDF"));
    // A PDF folder that is already set is kept. The other branch clears just the folder chosen
    // here, so one set elsewhere survives the choice of a real printer and output still goes to
    // it.
    if (nome == QLatin1String(kImpressoraPdf) && p->pdfFolder().isEmpty()) {
        QDir().mkpath(pasta);
        p->setPdfFolder(pasta);
    } else if (nome != QLatin1String(kImpressoraPdf) && p->pdfFolder() == pasta) {
        // A real printer chosen after the PDF printer prints on paper again.
        p->setPdfFolder(QString());
    }
}

} // namespace pel
