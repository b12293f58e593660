/*
 * Looks up a screen's help key in the open Contextos recordset and shows the help window at the
 * number found. AbreContextosAjuda must have run for keys to resolve; until then MostraAjuda shows
 * the default topic. The state lives in App's ModAjuda, and an Error raised while showing help
 * ends in a failure window instead of reaching the caller.
 */
#include "core/Help.h"

#include "base/Error.h"
#include "core/App.h"
#include "platform/HelpWindow.h"
#include "platform/Paths.h"

#include <optional>

namespace pel {

void DefineArquivoAjuda(const QString& arquivo)
{
    App::current().ajuda.strArquivoAjuda = arquivo;
}

void AbreContextosAjuda(const QString& PathHelp, const QString& arquivo)
{
    App& app = App::current();
    ModAjuda& m = app.ajuda;
    // An exclusive open would refuse the file that the previous run still holds.
    m.rsContextos.reset();
    // dbHelp is a shared pointer, so dropping it need not destroy the database; the explicit Close
    // does not depend on other holders.
    if (m.dbHelp)
        m.dbHelp->Close();
    m.dbHelp.reset();

    db::OpenOptions options;
    options.exclusive = app.geral.blnModoCD;
    options.readOnly = app.geral.blnModoCD;
    m.dbHelp = db::Database::open(toHostPath(PathHelp + arquivo), options);
    m.rsContextos = m.dbHelp->OpenTable(QStringLiteral("Contextos"));
    m.rsContextos->setIndex(QStringLiteral("PrimaryKey"));
}

namespace {

// The context number of the key, else of "0A"; nothing when neither row is there.
std::optional<quint32> contextOf(ModAjuda& m, const QString& chave)
{
    if (!m.rsContextos)
        return std::nullopt;
    try {
        m.rsContextos->Seek(QStringLiteral("="), {chave});
        if (m.rsContextos->NoMatch())
            m.rsContextos->Seek(QStringLiteral("="), {QStringLiteral("0A")});
        if (m.rsContextos->NoMatch())
            return std::nullopt;
        return static_cast<quint32>(m.rsContextos->intValue(QStringLiteral("IndiceHelp")));
    } catch (const Error&) {
        // A failed lookup costs only the topic: the caller treats it like a missing row and opens
        // the default one.
        return std::nullopt;
    }
}

} // namespace

int MostraAjuda(QWidget* janela, const QString& arquivoAjuda, const QString& chave)
{
    const std::optional<quint32> contexto = contextOf(App::current().ajuda, chave);
    HelpWindow* w = nullptr;
    try {
        const QString file = toHostPath(arquivoAjuda);
        w = contexto ? HelpWindow::showContext(file, *contexto) : HelpWindow::showDefault(file);
    } catch (const Error& e) {
        w = HelpWindow::showFailure(arquivoAjuda, e.text());
    }
    return w->failed() ? 0 : w->handle();
}

void FechaAjuda(QWidget* janela)
{
    HelpWindow::closeAll();
}

} // namespace pel
