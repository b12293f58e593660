#pragma once
// The road of a branching section ("IP") as the student's recorded work gives it: each option
// names in its Caminho the question that follows when the student's answer selects it. The
// exercise player steps along it; the score counts only the questions on it.
//
// The student's text is never put into a criterion: the rows are read by their key with bound
// values and the texts compared here.
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/App.h"
#include "database/Database.h"

#include <QList>
#include <QSet>
#include <QVariant>

#include <functional>
#include <optional>

namespace pel {

namespace caminhoip {

// A Caminho text read by its leading digits; anything that names no question is 0.
inline qint16 numeroCaminho(const QVariant& valor)
{
    const double d = val(valor.toString());
    return d >= 1 && d <= 32767 ? qint16(d) : qint16(0);
}

// One row read off a query, by column name.
using LinhaIP = QVariantMap;

inline LinhaIP linhaDe(const db::Recordset& rs)
{
    LinhaIP l;
    for (const QString& campo : rs.fieldNames())
        l.insert(campo, rs.value(campo));
    return l;
}

inline bool verdade(const QVariant& v) { return v.toInt() != 0 || v.toBool(); }

// The rows of one section in a table of the lesson or student database, in key order.
class SecaoIP {
public:
    SecaoIP(App& app, const QVariantList& secao) : app_(app), secao_(secao) {}

    QList<LinhaIP> linhas(db::Database& base, const char* tabela, const QString& onde = {},
                        const QVariantList& params = {}) const
    {
        const bool opcoes = qstrcmp(tabela, "Opcoes") == 0;
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?")
                          .arg(QLatin1String(tabela));
        if (!onde.isEmpty())
            sql += QStringLiteral(" AND ") + onde;
        if (qstrcmp(tabela, "Questoes") == 0)
            sql += QStringLiteral(" ORDER BY CodQuestao");
        else
            sql += opcoes ? QStringLiteral(" ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao")
                          : QStringLiteral(" ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta");
        QList<LinhaIP> lista;
        auto rs = base.OpenDynaset(sql, secao_ + params);
        for (; !rs->Eof(); rs->MoveNext())
            lista << linhaDe(*rs);
        return lista;
    }
    QList<LinhaIP> aluno(const char* tabela, const QString& onde = {}, const QVariantList& params = {}) const
    {
        return linhas(*app_.bd.dbAluno, tabela, onde, params);
    }
    QList<LinhaIP> livro(const char* tabela, const QString& onde = {}, const QVariantList& params = {}) const
    {
        return linhas(*app_.bd.dbLivro, tabela, onde, params);
    }

    // The student's first answer row of the question, which stands for it.
    std::optional<LinhaIP> respostaAluno(qint16 q) const
    {
        const QList<LinhaIP> r = aluno("Respostas", QStringLiteral("CodQuestao = ?"), {q});
        return r.isEmpty() ? std::nullopt : std::optional<LinhaIP>(r.first());
    }
    QList<LinhaIP> opcoesAluno(qint16 q) const { return aluno("Opcoes", QStringLiteral("CodQuestao = ?"), {q}); }
    QString tipoQuestao(qint16 q) const
    {
        const QList<LinhaIP> r = livro("Questoes", QStringLiteral("CodQuestao = ?"), {q});
        return r.isEmpty() ? QString() : r.first().value("TipoQuestao").toString();
    }
    // The lesson's right option of the question: where its path goes when nothing else decides.
    qint16 caminhoCerto(qint16 q) const
    {
        for (const LinhaIP& o : livro("Opcoes", QStringLiteral("CodQuestao = ?"), {q}))
            if (verdade(o.value("StatusOpcao")))
                return numeroCaminho(o.value("Caminho"));
        return 0;
    }
    qint16 primeiraQuestao() const
    {
        const QList<LinhaIP> q = livro("Questoes");
        return q.isEmpty() ? qint16(0) : qint16(q.first().value("CodQuestao").toInt());
    }

    // The option that the student's answer to an answered question selects. regraUnica: a
    // question whose student options are all option 1 follows its right one; regraEL: "EL"
    // and "DD" questions always follow their right option.
    std::optional<LinhaIP> opcaoResultado(qint16 p, bool regraUnica, bool regraEL) const
    {
        const QList<LinhaIP> opcoes = opcoesAluno(p);
        const std::optional<LinhaIP> a = respostaAluno(p);
        const QString k = tipoQuestao(p);
        const auto maiorQue = [&](int n) {
            for (const LinhaIP& o : opcoes)
                if (o.value("CodOpcao").toInt() > n)
                    return true;
            return false;
        };
        const auto primeira = [&](const std::function<bool(const LinhaIP&)>& criterio) -> std::optional<LinhaIP> {
            for (const LinhaIP& o : opcoes)
                if (criterio(o))
                    return o;
            return std::nullopt;
        };
        const auto certa = [](const LinhaIP& o) { return verdade(o.value("StatusOpcao")); };
        if ((regraUnica && !maiorQue(1)) || (regraEL && (k == u"EL" || k == u"DD")) || !a)
            return primeira(certa);
        const bool certoErrado = verdade(a->value("CertoErrado"));
        if (k == u"MS" && !certoErrado && maiorQue(2)) {
            // The very option whose text the student chose; compared here, as the database
            // compares texts (letter case and trailing blanks aside).
            const QString escolhida = rtrimBlanks(a->value("ConteudoResposta1").toString());
            return primeira([&](const LinhaIP& o) {
                return !verdade(o.value("StatusOpcao")) &&
                       rtrimBlanks(o.value("ConteudoOpcao").toString()).compare(escolhida, Qt::CaseInsensitive) == 0;
            });
        }
        return primeira([&](const LinhaIP& o) { return verdade(o.value("StatusOpcao")) == certoErrado; });
    }

    // Where the path goes from a question going forward: the answered question's chosen
    // option, else (unanswered, or no chosen option to follow) the lesson's right option.
    qint16 seguinte(qint16 q) const
    {
        if (respostaAluno(q))
            if (const std::optional<LinhaIP> o = opcaoResultado(q, true, true))
                return numeroCaminho(o->value("Caminho"));
        return caminhoCerto(q);
    }

    // The questions the path passes from the section's first question up to atual, atual
    // included; only atual when the path does not come there.
    QSet<qint16> caminhoAte(qint16 atual) const
    {
        QSet<qint16> passadas;
        for (qint16 q = primeiraQuestao(); q != 0 && !passadas.contains(q); q = seguinte(q)) {
            passadas.insert(q);
            if (q == atual)
                return passadas;
        }
        return {atual};
    }

    // The whole road: as far as the student's answers lead, then along the right options, until
    // a path names no question or turns back to one passed (where the forward step ends too).
    QList<qint16> caminhoCompleto() const
    {
        QList<qint16> passadas;
        for (qint16 q = primeiraQuestao(); q != 0 && !passadas.contains(q); q = seguinte(q))
            passadas << q;
        return passadas;
    }

private:
    App& app_;
    QVariantList secao_;
};

} // namespace caminhoip

// The questions of a branching section's road for its student, in the order walked: from the
// first question along the options the student's answers chose and, past the last answered
// question, along the lesson's right options, up to a path that ends or turns back. The questions
// off it (the branches not taken) do not count in the section's score.
QList<qint16> QuestoesDoCaminhoIP(App& app, const QVariantList& secao);

// A criterion that keeps a branching section's rows to the questions of its road (the column
// names the question); empty for any other kind of section.
QString FiltroCaminhoIP(App& app, const QVariantList& secao, const QString& coluna);
// The same criterion for a road already walked.
QString FiltroQuestoes(const QList<qint16>& caminho, const QString& coluna);

} // namespace pel
