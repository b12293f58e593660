#include "correction/ApagaRespostasSecao.h"

#include "base/Error.h"
#include "core/App.h"
#include "correction/LimpezaAluno.h"
#include "database/Database.h"

namespace pel {

namespace {

bool busca(db::Recordset& rs, const char* indice, const QVariantList& chave)
{
    rs.setIndex(QLatin1String(indice));
    rs.Seek(QStringLiteral("="), chave);
    return !rs.NoMatch();
}

QVariantList chaveSecao(const db::Recordset& rs)
{
    return {rs.value(QStringLiteral("CodLicao")), rs.value(QStringLiteral("CodSecao")),
            rs.value(QStringLiteral("TipoSecao"))};
}

void apaga(ModBD& bd, const QVariantList& secao)
{
    db::Database& aluno = *bd.dbAluno;
    const QString condicao = QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ?");
    for (const char* t : {"Opcoes", "Respostas", "Exercicios", "Blocos", "Questoes"})
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(t), condicao), secao);
    // The lesson's cursor is left on the section the caller goes on with.
    busca(*bd.rsSecoes, "PrimaryKey", secao);
    aluno.Execute(QStringLiteral("DELETE FROM Secoes WHERE ") + condicao, secao);
    const bool licaoVazia = !busca(*bd.rsSecoesAluno, "Index3", {secao.at(0)});
    if (licaoVazia)
        aluno.Execute(QStringLiteral("DELETE FROM Licoes WHERE CodLicao = ?"), {secao.at(0)});
    apagaImpressaoOrfa(aluno, secao);
    busca(*bd.rsSecoesAluno, "Index3", {secao.at(0)});
}

} // namespace

void ApagaRespostasSecao(App& app)
{
    ModBD& bd = app.bd;
    db::Recordset& secoesAluno = *bd.rsSecoesAluno;
    const QVariantList secao = chaveSecao(secoesAluno);
    const QString indice = secoesAluno.Index();
    const QByteArray posicao = secoesAluno.Bookmark();

    // Every row of the section goes, or none does.
    db::Database& aluno = *bd.dbAluno;
    try {
        emTransacao(aluno, [&] { apaga(bd, secao); });
    } catch (...) {
        try {
            // The section row is back: so is the cursor the caller set on it.
            secoesAluno.setIndex(indice);
            secoesAluno.setBookmark(posicao);
        } catch (const Error&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

} // namespace pel
