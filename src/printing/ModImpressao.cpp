#include "printing/ModImpressao.h"

#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "printing/PrintPRO.h"

#include <QWidget>

namespace pel {

namespace {

void habilitaJanelaImpressao(App& app, bool enabled)
{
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
    // Hand-over: the calibration wizard window plugs in here once it exists.
    habilitaJanelaImpressao(app, false);
    if (QWidget* wiz = app.forms.find(QStringLiteral("frmWiz"))) {
        wiz->show();
        wiz->lower();
    } else {
        habilitaJanelaImpressao(app, true);
    }
}

ModImpressao::ModImpressao() = default;
ModImpressao::~ModImpressao() = default;

ServicosImpressao& ModImpressao::host()
{
    if (servicos)
        return *servicos;
    if (!defaultServicos_)
        defaultServicos_ = std::make_unique<ServicosImpressao>();
    return *defaultServicos_;
}

} // namespace pel
