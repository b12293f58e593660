#pragma once
// The state of the lesson menu that other windows read: the current section's name and
// kind, and the book's practice-test row. The menu window keeps them up to date.
#include "database/Database.h"

#include <QString>

#include <memory>

namespace pel {

struct ModMenu {
    QString NomeSecaoAtual; // name of the current section, as the menu shows it
    QString TipoSecaoAtual; // its kind ("EX", "PT", "IP", ...)
    // The message database's MenuPT, left by a seek on the book (strObra, strLivro):
    // NoMatch tells a book without practice tests, Plural picks the plural wording.
    std::unique_ptr<db::Recordset> rsMenuPT;
};

} // namespace pel
