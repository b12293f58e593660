#pragma once
// What the exercise player's files share for reading the lesson database's rows (the screen
// objects, their content and link rows) and for setting the members of the controls they build.
// Private to the player's sources.
#include "core/ModBD.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/LeituraJogador.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace pel::linhas {

// The six text collections, and the question-level names that stay while the question does.
inline bool ehTexto(const QString& nome)
{
    static const QStringList textos = {"EnunciadoQuestao", "TxtIlustrQuestao", "EnunciadoBloco",
                                       "TxtIlustrBloco",   "TextoExercicio",   "TxtIlustrExercicio"};
    return textos.contains(nome);
}
inline bool ehNivelQuestao(const QString& nome)
{
    return nome == u"EnunciadoQuestao" || nome == u"TxtIlustrQuestao" || nome == u"ImagemQuestao";
}

inline const char* const kChave[] = {"CodLicao",   "CodSecao",     "TipoSecao",   "CodQuestao",
                                     "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};

// The first n key columns of the current row.
inline QVariantList chave(const db::Recordset& rs, int n)
{
    QVariantList k;
    k.reserve(n); // built many times in each correction: grown once, not value by value
    for (int i = 0; i < n; ++i)
        k << rs.value(QLatin1String(kChave[i]));
    return k;
}

// Whether two rows share the first n key columns.
inline bool mesmaChave(const db::Recordset& a, const db::Recordset& b, int n)
{
    return chave(a, n) == chave(b, n);
}

// Seeks with "=" on the index; whether a row was found.
inline bool busca(db::Recordset& rs, const char* indice, const QVariantList& k)
{
    rs.setIndex(QLatin1String(indice));
    rs.Seek(QStringLiteral("="), k);
    return !rs.NoMatch();
}

inline bool nulo(const db::Recordset& rs, const char* campo)
{
    return rs.value(QLatin1String(campo)).isNull();
}
inline quint32 cor(const db::Recordset& rs, const char* campo)
{
    return quint32(rs.value(QLatin1String(campo)).toLongLong());
}
inline quint32 corFundo(const db::Recordset& rs)
{
    return nulo(rs, "CorFundo") ? 0x00FFFFFFu : cor(rs, "CorFundo");
}
// Whether the recordset stands on a row (a seek that found nothing leaves it on none).
inline bool temLinha(const db::Recordset* rs)
{
    return naLinha(rs);
}
// Whether a query gave rows.
inline bool temLinhas(const db::Recordset& rs)
{
    return !(rs.Eof() && rs.Bof());
}
// The student table is searched whenever it holds rows: a seek that missed for one exercise
// leaves it at its end, and must not keep the next exercises from being found.
inline bool temLinhas(const db::Recordset* rs)
{
    return rs && !(rs->Eof() && rs->Bof());
}

// A control that may be missing to the front or the back of its window's stack.
inline void paraFrente(QWidget* w)
{
    if (w)
        w->raise();
}
inline void paraTras(QWidget* w)
{
    if (w)
        w->lower();
}

// The key members CodLicao to the given one, from a content or link row.
inline void poeChave(QWidget* w, const db::Recordset& rs, int n)
{
    for (int i = 0; i < n; ++i)
        poe(w, kChave[i], rs.value(QLatin1String(kChave[i])));
}

// The item's correction mode: the question's type under a block of type "NT", else the block's.
inline QString modoCorrecao(const ModBD& bd)
{
    const QString tipoBloco = bd.rsBlocos->text("TipoBloco");
    return tipoBloco == u"NT" ? bd.rsQuestoes->text("TipoQuestao") : tipoBloco;
}

} // namespace pel::linhas
