#pragma once
// The message catalogue: the system catalogue in the message language, the book
// catalogue in the book language, the error texts, and the book's encouragement
// messages, open for the whole run; the lookup of a text by its number.
#include <QString>
#include <memory>

namespace pel::db {
class Database;
class Recordset;
} // namespace pel::db

namespace pel {

class App;

// Which catalogue a box reads: the book's (0) or the program's (1).
enum CatalogoMsg { CatalogoLivro = 0, CatalogoSistema = 1 };

struct ModMsg {
    ModMsg();
    ~ModMsg();
    std::unique_ptr<db::Recordset> rsMsgSistema;
    std::unique_ptr<db::Recordset> rsMsgLivro;
    std::unique_ptr<db::Recordset> rsCodigodoErro;
    std::unique_ptr<db::Recordset> rsMsgEstimulo;
    int intQtdMsgEstimulo = 0;
};

// Opens rsCodigodoErro, rsMsgSistema and rsMsgLivro on the message database for the
// given languages, in that order, replacing the ones open before.
void AbreCatalogo(ModMsg& msg, db::Database& dbMensagens, const QString& strIdioma, const QString& strIdiomaLivro);

// The text of a message number in a catalogue, with its CR LF line breaks. A number the
// catalogue does not hold gives a placeholder that names it (and a log line), never the
// text of another message.
QString TextoMensagem(ModMsg& msg, int numero, CatalogoMsg catalogo, const QString& idioma);
QString TextoMensagem(App& app, int numero, CatalogoMsg catalogo);

// The text of a run-time error number in the message language; empty when the table
// does not hold it.
QString TextoErro(ModMsg& msg, int numeroErro);

// Fills the "@" markers of a message text with the values in order, one marker per value.
QString PreencheMarcadores(QString text, const QStringList& values);

} // namespace pel
