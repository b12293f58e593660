#pragma once
// The lesson queries the answer look routines share: an answer's box and option links and
// a screen object's row, by bound key values. Private to the player's sources.
#include "database/Database.h"
#include "items/ControlArray.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace pel {

// Element i of an array, or nullptr when the array or the element is not there.
inline QWidget* elementoDe(const ControlArrayBase* a, int i) { return a ? a->element(i) : nullptr; }

} // namespace pel

namespace pel::consulta {

inline QString condicaoResposta()
{
    return QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? "
                          "AND CodExercicio = ? AND CodResposta = ?");
}

// The answer's box links (seven key values), in the table's order or by IndiceObjeto.
inline std::unique_ptr<db::Recordset> linksResposta(db::Database& livro, const QVariantList& k, bool porIndice = false)
{
    return livro.OpenDynaset(QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE ") + condicaoResposta() +
                                 (porIndice ? QStringLiteral(" ORDER BY IndiceObjeto") : QString()),
                             k);
}

// The answer's option links (seven key values).
inline std::unique_ptr<db::Recordset> linksOpcoes(db::Database& livro, const QVariantList& k)
{
    return livro.OpenDynaset(QStringLiteral("SELECT * FROM OpcoesPreenchemObjetos WHERE ") + condicaoResposta(), k);
}

// The object row of that name and index on a screen; at its end when there is none.
inline std::unique_ptr<db::Recordset> objetoTela(db::Database& livro, int tela, const QString& nome, int indice)
{
    return livro.OpenDynaset(
        QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?"),
        {tela, nome, indice});
}

inline bool vazia(const db::Recordset& rs) { return rs.Eof() && rs.Bof(); }

} // namespace pel::consulta
