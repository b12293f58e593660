/*
 * Refreshes the database and message state held in App: the identification table and catalogues
 * open first, then the project name is read, and last the encouragement set is opened and counted.
 */
#include "core/CriaMenu.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/PlainBox.h"
#include "database/Database.h"
#include "platform/Shutdown.h"

namespace pel {

namespace {

[[noreturn]] void failAndEnd(App& app, const QString& description)
{
    showPlainBox(description, app.geral.strTituloProjeto);
    endProgram();
}

} // namespace

void CriaMenu(App& app)
{
    ModGeral& geral = app.geral;
    ModBD& bd = app.bd;
    ModMsg& msg = app.msg;

    if (!geral.blnModoSupervisor)
        bd.rsIdentificacao = bd.dbLivro->OpenTable(QStringLiteral("Identificacao"));
    AbreCatalogo(msg, *bd.dbMensagens, geral.strIdioma, geral.strIdiomaLivro);

    try {
        geral.strProjeto = ProjetoDoLivro(bd);
        if (geral.blnModoSupervisor)
            return;

        msg.rsMsgEstimulo = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT CodMsg, DescricaoMsg FROM MsgEstimulo WHERE Aleatoria <> 0 ORDER BY CodMsg"));
        // Both ends at once mean no rows, so there is no last row to move to.
        if (msg.rsMsgEstimulo->Eof() && msg.rsMsgEstimulo->Bof())
            return;
        // A DAO-style dynaset counts only the rows visited so far; reaching the last makes
        // RecordCount complete.
        msg.rsMsgEstimulo->MoveLast();
        msg.intQtdMsgEstimulo = msg.rsMsgEstimulo->RecordCount();
    } catch (const Error& e) {
        failAndEnd(app, e.text());
    }
}

} // namespace pel
