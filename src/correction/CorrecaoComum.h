#pragma once
// Small helpers the correction's source files share: late-bound member access on
// the item controls, the answer key an item or a row carries, and the seeks the
// correctors make on the shared lesson cursors.
#include "database/Database.h"
#include "items/LateBound.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace pel::corr {

// The answer box controls' name, and the separator between the parts of a several-gap option.
inline const QString kCR = QStringLiteral("ConteudoResposta");
inline const QString kSeparador = QStringLiteral("___");

// A part of a several-gap option: column i of the row, "" past its end.
inline QString parte(const QStringList& linha, int i) { return i < linha.size() ? linha[i] : QString(); }

inline QVariant get(const QWidget* w, const char* name) { return getMember(w, QString::fromLatin1(name)); }
inline void set(QWidget* w, const char* name, const QVariant& v) { setMember(w, QString::fromLatin1(name), v); }
inline QVariant call(QWidget* w, const char* name, const QVariantList& args = {})
{
    return callMember(w, QString::fromLatin1(name), args);
}

// The answer key an item shows: CodLicao .. CodResposta.
struct Chave {
    qint16 L = 0, S = 0, Q = 0, B = 0, E = 0, R = 0;
    QString T;

    static Chave of(const QWidget* item)
    {
        Chave k;
        k.L = qint16(get(item, "CodLicao").toInt());
        k.S = qint16(get(item, "CodSecao").toInt());
        k.T = get(item, "TipoSecao").toString();
        k.Q = qint16(get(item, "CodQuestao").toInt());
        k.B = qint16(get(item, "CodBloco").toInt());
        k.E = qint16(get(item, "CodExercicio").toInt());
        k.R = qint16(get(item, "CodResposta").toInt());
        return k;
    }
    static Chave of(const db::Recordset& rs)
    {
        Chave k = questao(rs);
        k.B = qint16(rs.intValue("CodBloco"));
        k.E = qint16(rs.intValue("CodExercicio"));
        k.R = qint16(rs.intValue("CodResposta"));
        return k;
    }
    // The question part only (L, S, T, Q), from a row of Questoes or any lower table.
    static Chave questao(const db::Recordset& rs)
    {
        Chave k;
        k.L = qint16(rs.intValue("CodLicao"));
        k.S = qint16(rs.intValue("CodSecao"));
        k.T = rs.text("TipoSecao");
        k.Q = qint16(rs.intValue("CodQuestao"));
        return k;
    }
    QVariantList exercicio() const { return {L, S, T, Q, B, E}; }
    QVariantList resposta() const { return {L, S, T, Q, B, E, R}; }
    bool operator==(const Chave&) const = default;
};

inline constexpr quint32 kSelecionado = 0xFF0000; // the colour a chosen option is painted

// The rows of a table recordset that share the key of a seek on its index: the seek, then
// the walk that stops at the end of the table or of the key's rows.
template <class F>
void percorre(db::Recordset& rs, const char* indice, const Chave& k, F&& visita)
{
    rs.setIndex(QString::fromLatin1(indice));
    rs.Seek("=", k.resposta());
    if (rs.NoMatch())
        return;
    while (!rs.Eof() && Chave::of(rs) == k) {
        if (!visita())
            return;
        rs.MoveNext();
    }
}

inline std::unique_ptr<db::Recordset> consultaOpcoes(db::Database& livro, const Chave& k)
{
    return livro.OpenDynaset(QStringLiteral("SELECT * FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND "
                                            "TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND "
                                            "CodExercicio = ? AND CodResposta = ?"),
                             k.resposta());
}

// A word that starts a sentence: its first letter in upper case, the rest as written.
inline QString inicioFrase(const QString& texto, bool inicio)
{
    if (!inicio || texto.isEmpty())
        return texto;
    return texto.left(1).toUpper() + texto.mid(1);
}

// Whether a recordset stands on a row.
inline bool temLinha(const db::Recordset& rs) { return rs.onRow(); }

inline void seek(db::Recordset& rs, const char* indice, const QVariantList& key)
{
    rs.setIndex(QString::fromLatin1(indice));
    rs.Seek("=", key);
}

inline bool secaoUmaChance(const QString& tipo) { return tipo == "PM" || tipo == "PS"; }

// The old Val: the leading number of a text (blanks skipped), 0 when it holds none.
inline qint16 valorInteiro(const QString& text)
{
    QString digits;
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        digits += text[i++];
    for (; i < text.size(); ++i) {
        if (text[i].isDigit())
            digits += text[i];
        else if (!text[i].isSpace())
            break;
    }
    return qint16(digits.toInt());
}

} // namespace pel::corr
