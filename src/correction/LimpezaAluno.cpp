/*
 * Deletes content rows from the student's database, and the print rows that lost their content.
 * One table drives the print cleanup: it gives each content level its content table, its link
 * table and the length of its key, and the SQL is built from these. Orphans are found by comparing
 * links with content, so content rows must be deleted before the cleanup runs. The two erase
 * functions open no transaction themselves; a caller that wants them undone together runs them
 * inside emTransacao.
 */
#include "correction/LimpezaAluno.h"

#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"

#include <QSet>

#include <tuple>

namespace pel {

const char* const kCamposChave[7] = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                                     "CodResposta"};

// n must stay within 0 to 7, the size of the column list. For n = 2 the result is "CodLicao = ?
// AND CodSecao = ?"; for 0 it is empty.
QString condicaoChave(int n)
{
    QStringList partes;
    for (int i = 0; i < n; ++i)
        partes << QStringLiteral("%1 = ?").arg(QLatin1String(kCamposChave[i]));
    return partes.join(QStringLiteral(" AND "));
}


namespace {

// One column longer than kCamposChave, because the option level also needs CodOpcao.
const char* const kChave[] = {"CodLicao",   "CodSecao",     "TipoSecao",   "CodQuestao",
                              "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};

// A content level and the table of its print links; colunas: the key columns of the level.
struct Nivel {
    const char* conteudo;
    const char* vinculos;
    // Used as a prefix length into kChave, so it can't exceed 8.
    int colunas;
};

// The key length jumps from 1 to 3 because a section is identified by its code and its kind
// together.
const Nivel kNiveis[] = {
    {"Licoes", "LicoesFornecemImpressao", 1},         {"Secoes", "SecoesFornecemImpressao", 3},
    {"Questoes", "QuestoesFornecemImpressao", 4},     {"Blocos", "BlocosFornecemImpressao", 5},
    {"Exercicios", "ExerciciosFornecemImpressao", 6}, {"Respostas", "RespostasFornecemImpressao", 7},
    {"Opcoes", "OpcoesFornecemImpressao", 8},
};

// The links of the level, in the section (the lesson's own links: in the lesson), whose content
// row is gone.
QString orfaos(const Nivel& n)
{
    const QString t = QLatin1String(n.vinculos);
    QStringList escopo;
    // The lesson level has one key column and binds one value; the deeper levels bind three.
    // escopoDe must cut the value list to the same length.
    for (int i = 0; i < std::min(n.colunas, 3); ++i)
        escopo << QStringLiteral("%1.%2 = ?").arg(t, QLatin1String(kChave[i]));
    QStringList liga;
    // The full key is compared here, not just the scope: a question link is orphaned when no
    // Questoes row matches all four columns.
    for (int i = 0; i < n.colunas; ++i)
        liga << QStringLiteral("c.%2 = %1.%2").arg(t, QLatin1String(kChave[i]));
    return QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2 c WHERE %3)")
        .arg(escopo.join(QStringLiteral(" AND ")), QLatin1String(n.conteudo), liga.join(QStringLiteral(" AND ")));
}

QVariantList escopoDe(const Nivel& n, const QVariantList& secao) { return secao.mid(0, std::min(n.colunas, 3)); }

bool existe(db::Database& aluno, const QString& select, const QVariantList& valores)
{
    return !aluno.OpenDynaset(select, valores)->Eof();
}

// Whether some print link (of content or of the identification) names the page object.
bool objetoNomeado(db::Database& aluno, const QVariantList& objeto)
{
    for (const Nivel& n : kNiveis)
        if (aluno.tableExists(QLatin1String(n.vinculos)) &&
            existe(aluno,
                   QStringLiteral("SELECT 1 FROM %1 WHERE CodPagina = ? AND NomeObjeto = ? AND IndiceObjeto = ?")
                       .arg(QLatin1String(n.vinculos)),
                   objeto))
            return true;
    // An identification link also keeps an object, although paginaEmUso doesn't count it as
    // keeping the page.
    return existe(aluno,
                  QStringLiteral("SELECT 1 FROM IdentificacaoForneceImpressao WHERE CodPagina = ? AND NomeObjeto = ? "
                                 "AND IndiceObjeto = ?"),
                  objeto);
}

// Whether a content row is still printed on the page.
bool paginaEmUso(db::Database& aluno, int pagina)
{
    for (const Nivel& n : kNiveis)
        if (aluno.tableExists(QLatin1String(n.vinculos)) &&
            existe(aluno, QStringLiteral("SELECT 1 FROM %1 WHERE CodPagina = ?").arg(QLatin1String(n.vinculos)),
                   {pagina}))
            return true;
    return false;
}

} // namespace

void emTransacao(db::Database& aluno, const std::function<void()>& trabalho)
{
    // Remembered so that a nested call unwinds only its own levels: entered at depth 1, it rolls
    // back until the depth is 1 again and leaves the outer transaction to its owner.
    const int antes = aluno.transactionDepth();
    aluno.beginTransaction();
    try {
        trabalho();
        aluno.commitTransaction();
    } catch (...) {
        while (aluno.transactionDepth() > antes)
            aluno.rollbackTransaction();
        throw;
    }
}

bool apagaSecaoSemRespostas(db::Database& aluno, const QVariantList& secao)
{
    const QString condicao = QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ?");
    if (existe(aluno, QStringLiteral("SELECT 1 FROM Respostas WHERE ") + condicao, secao))
        return false;
    // Goes from the deepest level up, so the section row is the last to go.
    for (const char* t : {"Exercicios", "Blocos", "Questoes", "Secoes"})
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(t), condicao), secao);
    return true;
}

void apagaImpressaoOrfa(db::Database& aluno, const QVariantList& secao)
{
    // Pages and objects are collected while the links still exist, since the links are the only
    // record here of what they named.
    QSet<int> paginas;
    QList<QVariantList> objetos;
    for (const Nivel& n : kNiveis) {
        const QString tabela = QLatin1String(n.vinculos);
        if (!aluno.tableExists(tabela))
            continue;
        const QString onde = orfaos(n);
        const QVariantList escopo = escopoDe(n, secao);
        auto rs = aluno.OpenDynaset(
            QStringLiteral("SELECT DISTINCT CodPagina, NomeObjeto, IndiceObjeto FROM %1 WHERE %2").arg(tabela, onde),
            escopo);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QVariantList objeto = {rs->value(QStringLiteral("CodPagina")), rs->value(QStringLiteral("NomeObjeto")),
                                         rs->value(QStringLiteral("IndiceObjeto"))};
            paginas.insert(objeto.first().toInt());
            objetos << objeto;
        }
        // Same condition and values as the query above, so exactly the links just collected go.
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, onde), escopo);
    }
    // The page's fixed objects are the page's, not the link's: they go with the page.
    for (const QVariantList& objeto : std::as_const(objetos)) {
        const QString nome = objeto.at(1).toString();
        if (nome.compare(QLatin1String(kPrintAdjustmentObject), Qt::CaseInsensitive) == 0 ||
            nome.compare(u"ToDo", Qt::CaseInsensitive) == 0 || objetoNomeado(aluno, objeto))
            continue;
        aluno.Execute(QStringLiteral("DELETE FROM ObjetosImpressao WHERE CodPagina = ? AND NomeObjeto = ? AND "
                                     "IndiceObjeto = ?"),
                      objeto);
    }
    // Pages are judged after the links of all levels are deleted; an earlier test could still find
    // an orphan and keep its page.
    for (const int pagina : std::as_const(paginas)) {
        if (paginaEmUso(aluno, pagina))
            continue;
        for (const char* t : {"IdentificacaoForneceImpressao", "ObjetosImpressao", "Paginas"})
            aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE CodPagina = ?").arg(QLatin1String(t)), {pagina});
    }
}

} // namespace pel
