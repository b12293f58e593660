/*
 * Gives the layouts of two message databases as lists of tables, each list built on its first call
 * and kept for the run. Two helpers produce the tables that share a shape, under the name passed
 * in. MsgSistema comes from the same helper in both lists, so its columns and key stay equal in
 * the full database and the calibration one.
 */
#include "core/MessageDatabaseFormat.h"

namespace pel {
namespace {

using T = ColumnType;

// A catalogue: one text per number and language.
TableFormat catalogue(const QString& name)
{
    return {name,
            {{"CodigoMsg", T::Long}, {"DescricaoMsg", T::Memo}, {"IdiomaMsg", T::Text, 3}},
            {{"PrimaryKey", {"CodigoMsg", "IdiomaMsg"}, true, true}}};
}

TableFormat gradeBands(const QString& name)
{
    // Percentual alone is the key, so a percentage has one row. The row carries a message number
    // and not a text, and so needs no language column.
    return {name,
            {{"Percentual", T::Double}, {"CodigoMsg", T::Long}, {"NomeAnimacao", T::Text, 50}},
            {{"PrimaryKey", {"Percentual"}, true, true}}};
}

} // namespace

const QList<TableFormat>& messageDatabaseFormat()
{
    // The key of MsgAtvObra leaves out CodMensagem: CodObra, CodAtividade and CodIdiomaInst
    // together lead to one message number, whereas MsgAtv is keyed by number and language.
    static const QList<TableFormat> format = {
        catalogue("MsgSistema"),
        catalogue("MsgLivro"),
        {"CodigodoErro",
         {{"CodigodoErro", T::Long}, {"descricaoErro", T::Memo}, {"IdiomaEscolhido", T::Text, 3}},
         {{"PrimaryKey", {"CodigodoErro", "IdiomaEscolhido"}, true, true}}},
        // The program reaches the two key columns of TipoErro and MenuPT only through
        // their primary keys, by position.
        {"TipoErro",
         {{"CodTipoErro", T::Short}, {"Idioma", T::Text, 3}, {"CodigoCor", T::Short}, {"Descricao", T::Text, 50}},
         {{"PrimaryKey", {"CodTipoErro", "Idioma"}, true, true}}},
        {"Cores",
         {{"CodigoCor", T::Short}, {"Red", T::Short}, {"Green", T::Short}, {"Blue", T::Short}},
         {{"PrimaryKey", {"CodigoCor"}, true, true}}},
        gradeBands("AnimacaoSSB_PTPL"),
        gradeBands("AnimacaoSSB_OT"),
        {"MsgAtv",
         {{"CodMensagem", T::Long}, {"CodIdiomaInst", T::Text, 3}, {"Mensagem", T::Memo}},
         {{"PrimaryKey", {"CodMensagem", "CodIdiomaInst"}, true, true}}},
        {"MsgAtvObra",
         {{"CodObra", T::Text, 4}, {"CodAtividade", T::Text, 4}, {"CodMensagem", T::Long}, {"CodIdiomaInst", T::Text, 3}},
         {{"PrimaryKey", {"CodObra", "CodAtividade", "CodIdiomaInst"}, true, true}}},
        {"MenuPT",
         {{"CodObra", T::Text, 4}, {"Livro", T::Short}, {"DescPartI", T::Text, 100}, {"DescPartII", T::Text, 100},
          {"Plural", T::Bit}},
         {{"PrimaryKey", {"CodObra", "Livro"}, true, true}}},
    };
    return format;
}

const QList<TableFormat>& calibrationMessageDatabaseFormat()
{
    static const QList<TableFormat> format = {catalogue("MsgSistema")};
    return format;
}

} // namespace pel
