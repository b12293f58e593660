#pragma once
// Context help: the help file of the message language, opened at the topic that the help
// database gives for a screen's help key.
#include "database/Database.h"

#include <QString>
#include <memory>

class QWidget;

namespace pel {

struct ModAjuda {
    QString strArquivoAjuda;                 // the program's help file (a Windows path)
    std::shared_ptr<db::Database> dbHelp;    // Help.mdb, open for the whole run
    std::unique_ptr<db::Recordset> rsContextos; // table Contextos, index "PrimaryKey"
};

// Makes the text the program's help file; the screens pass it back to MostraAjuda.
void DefineArquivoAjuda(const QString& arquivo);

// Opens PathHelp & arquivo (a Windows path) as dbHelp and its table Contextos as rsContextos
// with the index "PrimaryKey": exclusive and read-only in disc mode, shared and writable in
// local mode. A help database already open (a restart) is closed first. Database errors
// (3024 missing file, ...) reach the caller.
void AbreContextosAjuda(const QString& PathHelp, const QString& arquivo);

// Opens the help file (a Windows path) at the topic of the help key: the key's IndiceHelp in
// Contextos, the key "0A" when the key is missing; the file's default topic when neither is
// there or the file does not map the number. Returns the help window's handle, 0 when the
// file could not be opened (a window then says why).
int MostraAjuda(QWidget* janela, const QString& arquivoAjuda, const QString& chave);

// Closes every open help window.
void FechaAjuda(QWidget* janela);

} // namespace pel
