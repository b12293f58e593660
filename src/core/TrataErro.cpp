#include "core/TrataErro.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "database/Database.h"
#include "platform/Paths.h"

#include <QDebug>

namespace pel {

namespace {

void showModal(App& app, const QString& text, int tipo)
{
    MostraMensagem(app, text, tipo, 10, 1, 1);
}

void arrowPointers(App& app)
{
    for (const QString& name : {QStringLiteral("frmMensagem"), QStringLiteral("frmMenu")})
        if (QWidget* w = app.forms.find(name))
            w->setCursor(Qt::ArrowCursor);
}

// The generic message says nothing of the cause: the log keeps it.
void mostraGenerica(App& app, int numeroErro, const QString& texto)
{
    qWarning().noquote() << "error handler: error" << numeroErro << (texto.isEmpty() ? errorText(numeroErro) : texto);
    showModal(app, TextoMensagem(app, 63, CatalogoSistema), 1);
}

// The full disk of the data folder (the student's file, the working copies), named by its drive; the
// error table's own text where the catalogue lacks the message.
QString discoCheio(App& app, const QString& descricao)
{
    db::Recordset* rs = app.msg.rsMsgSistema.get();
    if (!rs)
        return descricao;
    rs->FindFirst(QStringLiteral("CodigoMsg = ?"), {kMsgDiscoCheio});
    if (rs->NoMatch())
        return descricao;
    const QString drive = app.geral.PathDados.left(2);
    return PreencheMensagem(rs->text(QStringLiteral("DescricaoMsg")), {drive});
}

bool trata(App& app, int numeroErro, const QString& texto)
{
    try {
        ModMensagem& m = app.mensagem;
        db::Recordset* rs = app.msg.rsCodigodoErro.get();
        if (rs)
            rs->FindFirst(QStringLiteral("CodigodoErro = ?"), {numeroErro});
        if (!rs || rs->NoMatch()) {
            mostraGenerica(app, numeroErro, texto);
            return false;
        }
        const QString descricao = rs->text(QStringLiteral("descricaoErro"));
        m.blnSalvandoRestaurando = false;
        switch (numeroErro) {
        case 52:
        case 70:
        case 75:
            showModal(app, descricao, 8);
            if (m.intRespostaMsg == 1) {
                arrowPointers(app);
                return true;
            }
            return false;
        case 61:
            qWarning().noquote() << "error handler: error 61" << texto;
            if (m.strArquivoSalvar.isEmpty()) {
                // Not the copy of a save to the chosen folder: a write of the student's work in
                // the data folder, which the student is told by its drive.
                showModal(app, discoCheio(app, descricao), 1);
                return false;
            }
            // The partly written save file goes before the student reads why.
            try {
                if (fileExists(m.strArquivoSalvar))
                    removeFile(m.strArquivoSalvar);
            } catch (const Error& e) {
                qWarning().noquote() << "could not delete the partial save file:" << e.text();
            }
            showModal(app, descricao, 1);
            return false;
        case 57:
        case 76:
            showModal(app, descricao, 1);
            return false;
        case 71:
            showModal(app, descricao, 4);
            return false;
        default:
            mostraGenerica(app, numeroErro, texto);
            return false;
        }
    } catch (const Error& e) {
        qWarning().noquote() << "error handler could not show error" << numeroErro << ":" << e.text();
        return false;
    }
}

} // namespace

bool TrataErro(App& app, int numeroErro)
{
    return trata(app, numeroErro, QString());
}

bool TrataErro(App& app, const Error& erro)
{
    return trata(app, erro.number(), erro.text());
}

bool ExecutaComTrataErro(App& app, const std::function<void()>& statement)
{
    for (;;) {
        try {
            statement();
            return true;
        } catch (const Error& e) {
            if (!TrataErro(app, e))
                return false;
        }
    }
}

} // namespace pel
