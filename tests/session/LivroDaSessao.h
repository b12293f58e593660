#pragma once
// Helpers of the session tests that change the sample disc or look for a word of the bank or an
// option of a choice.
#include "common/StudentSession.h"

#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"
#include "items/DragDropOrigem.h"
#include "items/MultiplaEscolha.h"
#include "player/frmExercicios.h"

#include <QDir>

#include <functional>

namespace pel::test {

// Runs a change on the book's lesson database of the disc in folder d (before a suite's tests).
inline void alteraLivro(const QString& d, const std::function<void(db::Database&)>& altera)
{
    db::OpenOptions opcoes;
    opcoes.password = QString::fromLatin1(kLessonDatabasePasswordDefault);
    for (const QString& banco : QDir(d).entryList({QStringLiteral("KE*.mdb")}, QDir::Files)) {
        auto livro = db::Database::open(d + "/" + banco, opcoes);
        altera(*livro);
        livro->Close();
    }
}

// Makes a section of the book a timed test: its kind changes in every table that keys rows by
// section.
inline void tornaProva(db::Database& livro, int licao, int secao)
{
    for (const QString& tabela : livro.tableNames()) {
        const QStringList campos = livro.OpenDynaset(QStringLiteral("SELECT * FROM ") + tabela)->fieldNames();
        if (campos.contains(QStringLiteral("CodSecao")) && campos.contains(QStringLiteral("TipoSecao")))
            livro.Execute(QStringLiteral("UPDATE %1 SET TipoSecao = 'PT' WHERE CodLicao = ? AND CodSecao = ?").arg(tabela),
                          {licao, secao});
    }
}

// The element of one of the player's collections whose text reads so ("word", "option" name it
// in the failure).
template <class Colecao>
auto itemDeTexto(const Colecao& colecao, const QString& texto, const char* nome)
{
    for (auto* w : elementos(colecao))
        if (w->Texto() == texto)
            return w;
    ADD_FAILURE() << "no " << nome << " " << texto.toStdString();
    return decltype(colecao.at(1))(nullptr);
}

// The bank's word of that text on the player's screen.
inline DragDropOrigem* palavraDoBanco(frmExercicios* p, const QString& texto)
{
    return itemDeTexto(p->objetos.DragDropOrigem, texto, "word");
}

// The choice's option of that text on the player's screen.
inline MultiplaEscolha* opcaoDaEscolha(frmExercicios* p, const QString& texto)
{
    return itemDeTexto(p->objetos.MultiplaEscolha, texto, "option");
}

} // namespace pel::test
