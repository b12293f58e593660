/*
 * Opens the message tables of one database as recordsets held in ModMsg and finds texts in them by
 * number. AbreCatalogo has to run first; until then a lookup gives a placeholder or an empty text.
 * TextoMensagem and TextoErro search with FindFirst and so move the current record of the shared
 * recordset, which MostraMensagem reads again afterwards. PreencheMarcadores works on a plain
 * string and touches no table.
 */
#include "core/ModMsg.h"

#include "core/App.h"
#include "core/TextUtilities.h"
#include "database/Database.h"

#include <QDebug>
#include <QStringList>

namespace pel {

// Both are defined here, where the database header is included, because ModMsg.h merely declares
// Recordset and unique_ptr needs the whole type to delete it.
ModMsg::ModMsg() = default;
ModMsg::~ModMsg() = default;

void AbreCatalogo(ModMsg& msg, db::Database& dbMensagens, const QString& strIdioma, const QString& strIdiomaLivro)
{
    msg.rsCodigodoErro = dbMensagens.OpenDynaset(
        QStringLiteral("SELECT * FROM CodigodoErro WHERE IdiomaEscolhido = ? ORDER BY CodigodoErro"), {strIdioma});
    msg.rsMsgSistema = dbMensagens.OpenDynaset(
        QStringLiteral("SELECT * FROM MsgSistema WHERE IdiomaMsg = ? ORDER BY CodigoMsg"), {strIdioma});
    msg.rsMsgLivro = dbMensagens.OpenDynaset(
        QStringLiteral("SELECT * FROM MsgLivro WHERE IdiomaMsg = ? ORDER BY CodigoMsg"), {strIdiomaLivro});
}

namespace {

QString missingText(int numero, const QString& idioma)
{
    if (idioma == u"POR")
        return QStringLiteral("(mensagem %1 não encontrada)").arg(numero);
    if (idioma == u"ESP")
        return QStringLiteral("(mensaje %1 no encontrado)").arg(numero);
    return QStringLiteral("(message %1 not found)").arg(numero);
}

} // namespace

QString TextoMensagem(ModMsg& msg, int numero, CatalogoMsg catalogo, const QString& idioma)
{
    db::Recordset* rs = catalogo == CatalogoSistema ? msg.rsMsgSistema.get() : msg.rsMsgLivro.get();
    if (rs) {
        rs->FindFirst(QStringLiteral("CodigoMsg = ?"), {numero});
        if (!rs->NoMatch())
            return rs->text(QStringLiteral("DescricaoMsg"));
    }
    qWarning().noquote() << "message" << numero << "is not in the"
                         << (catalogo == CatalogoSistema ? "system" : "book") << "catalogue for" << idioma;
    return missingText(numero, idioma);
}

QString TextoMensagem(App& app, int numero, CatalogoMsg catalogo)
{
    // The language passed on words the placeholder and the log line; the language of the rows
    // themselves was fixed by AbreCatalogo.
    return TextoMensagem(app.msg, numero, catalogo,
                         catalogo == CatalogoSistema ? app.geral.strIdioma : app.geral.strIdiomaLivro);
}

QString TextoErro(ModMsg& msg, int numeroErro)
{
    if (!msg.rsCodigodoErro)
        return {};
    msg.rsCodigodoErro->FindFirst(QStringLiteral("CodigodoErro = ?"), {numeroErro});
    return msg.rsCodigodoErro->NoMatch() ? QString() : msg.rsCodigodoErro->text(QStringLiteral("descricaoErro"));
}

QString PreencheMarcadores(QString text, const QStringList& values)
{
    // Each value goes into the next marker after the previous value, so a value that
    // holds "@" itself is never filled again.
    qsizetype from = 0;
    // "@ de @" with "a@b" and "c" gives "a@b de c": after the first value the search goes on from
    // 3. Values beyond the last marker are dropped, and markers beyond the last value stay.
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(u'@', from);
        if (at < 0)
            break;
        text.replace(at, 1, value);
        from = at + value.size();
    }
    return text;
}

} // namespace pel
