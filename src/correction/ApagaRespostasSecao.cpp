#include "correction/ApagaRespostasSecao.h"

#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"

namespace pel {

namespace {

using Membro = std::unique_ptr<db::Recordset> ModBD::*;

// A level of the student's content: its rows and its print links, each with the index that
// orders them by section.
struct Nivel {
    Membro linhas;
    const char* indiceLinhas;
    Membro vinculos;
    const char* indiceVinculos;
};

// Below the section, from the lowest level up.
const Nivel kNiveis[] = {
    {&ModBD::rsOpcoesAluno, "Index3", &ModBD::rsOpcoesFornecemImpressaoAluno, "Index3"},
    {&ModBD::rsRespostasAluno, "Index2", &ModBD::rsRespostasFornecemImpressaoAluno, "Index1"},
    {&ModBD::rsExerciciosAluno, "Index1", &ModBD::rsExerciciosFornecemImpressaoAluno, "Index1"},
    {&ModBD::rsBlocosAluno, "Index1", &ModBD::rsBlocosFornecemImpressaoAluno, "Index1"},
    {&ModBD::rsQuestoesAluno, "Index1", &ModBD::rsQuestoesFornecemImpressaoAluno, "Index2"},
};
const Nivel kSecao = {&ModBD::rsSecoesAluno, "PrimaryKey", &ModBD::rsSecoesFornecemImpressaoAluno, "Index1"};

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

// Whether the recordset stands on a row of the section; kinds compare as the database compares
// them, without case and trailing blanks.
bool daSecao(const db::Recordset& rs, const QVariantList& secao)
{
    return !rs.Eof() && rs.intValue(QStringLiteral("CodLicao")) == secao.at(0).toInt() &&
           rs.intValue(QStringLiteral("CodSecao")) == secao.at(1).toInt() &&
           rtrimBlanks(rs.text(QStringLiteral("TipoSecao")))
                   .compare(rtrimBlanks(secao.at(2).toString()), Qt::CaseInsensitive) == 0;
}

// Removes the print link the recordset stands on, with the page object it names and what of its
// page would otherwise be left behind.
void removeVinculo(ModBD& bd, db::Recordset& vinculo)
{
    db::Recordset& objetos = *bd.rsObjetosImpressaoAluno;
    db::Recordset& identificacao = *bd.rsIdentificacaoForneceImpressaoAluno;
    const QVariant pagina = vinculo.value(QStringLiteral("CodPagina"));
    auto apagaObjeto = [&](const db::Recordset& de) {
        if (busca(objetos, "PrimaryKey",
                  {de.value(QStringLiteral("CodPagina")), de.value(QStringLiteral("NomeObjeto")),
                   de.value(QStringLiteral("IndiceObjeto"))}))
            objetos.Delete();
    };
    apagaObjeto(vinculo);
    // Up to two identification objects of the page go with each link.
    for (int vez = 0; vez < 2; ++vez)
        if (busca(identificacao, "Index3", {pagina})) {
            apagaObjeto(identificacao);
            identificacao.Delete();
        }
    if (busca(objetos, "Index2", {QLatin1String(kPrintAdjustmentObject), pagina}))
        objetos.Delete();
    if (!busca(objetos, "Index1", {pagina}) && busca(*bd.rsPaginasAluno, "PrimaryKey", {pagina}))
        bd.rsPaginasAluno->Delete();
    vinculo.Delete();
}

// The section's print links at the level, then its rows there; nothing when the level holds no
// row of the section.
void apagaNivel(ModBD& bd, const Nivel& nivel, const QVariantList& secao)
{
    db::Recordset& linhas = *(bd.*nivel.linhas);
    if (!busca(linhas, nivel.indiceLinhas, secao))
        return;
    db::Recordset& vinculos = *(bd.*nivel.vinculos);
    if (busca(vinculos, nivel.indiceVinculos, secao))
        for (; daSecao(vinculos, secao); vinculos.MoveNext())
            removeVinculo(bd, vinculos);
    for (; daSecao(linhas, secao); linhas.MoveNext())
        linhas.Delete();
}

void apaga(ModBD& bd, const QVariantList& secao)
{
    for (const Nivel& nivel : kNiveis)
        apagaNivel(bd, nivel, secao);
    // The lesson's cursor is left on the section the caller goes on with.
    busca(*bd.rsSecoes, "PrimaryKey", secao);
    apagaNivel(bd, kSecao, secao);
    if (!busca(*bd.rsSecoesAluno, "Index3", {secao.at(0)}) &&
        busca(*bd.rsLicoesAluno, "PrimaryKey", {secao.at(0)}))
        bd.rsLicoesAluno->Delete();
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
    const int antes = aluno.transactionDepth();
    aluno.beginTransaction();
    try {
        apaga(bd, secao);
        aluno.commitTransaction();
    } catch (...) {
        try {
            while (aluno.transactionDepth() > antes)
                aluno.rollbackTransaction();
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
