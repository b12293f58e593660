#pragma once
// Small readings the player's routines share: an item's member by name (read, set, called, there
// at all), a seek and whether a recordset stands on a row after its last seek or find, and a
// message of a catalogue.
#include "database/Database.h"
#include "items/LateBound.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace pel {

inline QVariant le(const QObject* w, const char* membro)
{
    return getMember(w, QLatin1String(membro));
}
inline void poe(QObject* w, const char* membro, const QVariant& valor)
{
    setMember(w, QLatin1String(membro), valor);
}
inline QVariant faz(QObject* w, const char* membro, const QVariantList& argumentos = {})
{
    return callMember(w, QLatin1String(membro), argumentos);
}
inline bool tem(const QObject* w, const char* membro)
{
    return hasMember(w, QLatin1String(membro));
}
inline bool leBool(const QWidget* w, const char* membro)
{
    return le(w, membro).toBool();
}
inline quint32 leCor(const QWidget* w, const char* membro)
{
    return quint32(le(w, membro).toLongLong());
}
inline QString leTexto(const QWidget* w, const char* membro)
{
    return le(w, membro).toString();
}

// Whether the recordset stands on a row after a seek or a find.
inline bool naLinha(const db::Recordset& rs)
{
    return !rs.NoMatch() && !rs.Eof() && !rs.Bof();
}
// The same for a recordset that may not be open.
inline bool naLinha(const db::Recordset* rs)
{
    return rs && naLinha(*rs);
}

// Seeks the key on the named index; whether a row was found.
inline bool achaLinha(db::Recordset& rs, const char* indice, const QVariantList& chave)
{
    rs.setIndex(QLatin1String(indice));
    rs.Seek(QStringLiteral("="), chave);
    return !rs.NoMatch();
}

// The student's section row: the recordset "at its end" is the one of an empty table. A seek
// that found nothing also leaves the engine's cursor at the end; that is no empty table, so the
// section is then looked for again.
inline bool secoesAlunoVazia(const db::Recordset& aluno)
{
    return aluno.Eof() && aluno.RecordCount() == 0;
}

// The text of a message of a catalogue, found as the old code found it; false when the
// catalogue is not open or does not hold the number.
inline bool mensagem(db::Recordset* catalogo, int numero, QString& texto)
{
    if (!catalogo)
        return false;
    catalogo->FindFirst(QStringLiteral("CodigoMsg = ?"), {numero});
    if (catalogo->NoMatch())
        return false;
    texto = catalogo->text(QStringLiteral("DescricaoMsg"));
    return true;
}

} // namespace pel
