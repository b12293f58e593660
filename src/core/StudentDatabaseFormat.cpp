/*
 * Builds the table list of a student's database in memory and writes the log of the last activity
 * into such a database. Small helpers make columns, key prefixes and indexes, and buildFormat
 * joins them into one list, which is built once and then shared by lookup, creation and the
 * activity log. A new activity is first checked against that list, because its column names go
 * into the statement text. Only then does a transaction clear the old log and add the entry with
 * its detail row, so a refused call leaves the database untouched.
 */
#include "core/StudentDatabaseFormat.h"

#include "base/Error.h"
#include "database/Database.h"
#include "database/Rollback.h"

namespace pel {

namespace {

using T = ColumnType;
using Columns = QList<ColumnFormat>;

// Text sizes as in the lesson format: the student copy holds the same values.
constexpr int kKind = 2;
// Also the size of the image type in Paginas, so a change here reaches more than the book columns.
constexpr int kCode = 10;  // book code and part
constexpr int kLang = 20;  // language names
constexpr int kName = 50;  // object, column and student names, classes, fonts, masks
constexpr int kTitle = 100;
constexpr int kFile = 255;
constexpr int kTime = 20;  // "hh:mm:ss" times

// The name is read as Latin-1, so column names must stay within that set. Size is given for Text
// columns only; the other types keep 0.
ColumnFormat c(const char* name, T type, int size = 0) { return {QString::fromLatin1(name), type, size}; }

// The content key chain down to level n (lesson, section, kind, question,
// block, exercise, answer, option).
Columns key(int n)
{
    // The order is part of the format: every content table takes the front of this list as its
    // key. Moving or inserting a column changes the keys and indexes of all levels below it.
    static const Columns all = {c("CodLicao", T::Short),    c("CodSecao", T::Short),    c("TipoSecao", T::Text, kKind),
                                c("CodQuestao", T::Short),  c("CodBloco", T::Short),    c("CodExercicio", T::Short),
                                c("CodResposta", T::Short), c("CodOpcao", T::Short)};
    // key(1) gives CodLicao alone and key(3) adds CodSecao and TipoSecao. A number above eight
    // still gives the eight columns, without an error.
    return all.mid(0, n);
}

// Turns column descriptions into the bare names an index needs, in the same order, so a key and
// the columns it covers come from one source.
QStringList names(const Columns& columns)
{
    QStringList out;
    for (const ColumnFormat& column : columns)
        out << column.name;
    return out;
}

// These three columns identify one object on a page. They are the primary key of ObjetosImpressao
// and are repeated in the print link tables, so both sides must keep the same types and size.
Columns pageObject() { return {c("CodPagina", T::Short), c("NomeObjeto", T::Text, kName), c("IndiceObjeto", T::Short)}; }

// A print link: the workbook object that prints a column of the content row.
Columns printLink() { return pageObject() + Columns{c("CampoRelacao", T::Text, kName), c("Marcador", T::Short)}; }

// Both flags are set here and both are cleared in ix, which makes every other index of the format.
IndexFormat primaryKey(const QStringList& columns) { return {QStringLiteral("PrimaryKey"), columns, true, true}; }

// The number makes the name, so ix(2, ...) is "Index2" wherever it stands in its row. Numbering
// starts again in each table, and code that seeks by index name depends on it.
IndexFormat ix(int number, const QStringList& columns)
{
    return {QStringLiteral("Index%1").arg(number), columns, false, false};
}

// Lets an index be written as one readable text in the table below.
QStringList list(const char* columns)
{
    QStringList out;
    // Trimming is needed because the texts have a space after each comma: "Obra, Livro" splits
    // into "Obra" and " Livro", and the second would match no column. An empty text would give one
    // empty name, not an empty list.
    for (const QString& name : QString::fromLatin1(columns).split(QLatin1Char(',')))
        out << name.trimmed();
    return out;
}

// Each row gives a table's name, its columns and its indexes, with empty braces where there is no
// index. Rows of content tables start with key(n) and add their own columns with +.
QList<TableFormat> buildFormat()
{
    // Column names of the key down to section kind, question, block, exercise, answer and option.
    // Each content level uses its own list as primary key, and the shorter ones as indexes for
    // reading all rows under a parent.
    const QStringList S = names(key(3));
    const QStringList Q = names(key(4));
    const QStringList B = names(key(5));
    const QStringList E = names(key(6));
    const QStringList R = names(key(7));
    const QStringList O = names(key(8));
    // A list of one column, so that it can be joined with +. Secoes writes the same column out
    // itself, because there it stands between others.
    const Columns mask = {c("Mascara", T::Text, kName)};

    return {
        {"Identificacao",
         {c("Obra", T::Text, kCode), c("Livro", T::Text, kCode), c("NomeAluno", T::Text, kName),
          c("Turma", T::Text, kName), c("IdiomaLivro", T::Text, kLang), c("IdiomaSetup", T::Text, kLang),
          c("NaoMostraBVImp", T::Bit)},
         {}},
        {"IdentificacaoForneceImpressao",
         Columns{c("Obra", T::Text, kCode), c("Livro", T::Text, kCode)} + pageObject() +
             Columns{c("CampoRelacao", T::Text, kName), c("NomeAluno", T::Text, kName), c("Turma", T::Text, kName),
                     c("IdiomaLivro", T::Text, kLang), c("IdiomaSetup", T::Text, kLang)},
         {ix(1, list("Obra, Livro, CodPagina")), ix(2, list("Obra, Livro, CodPagina, NomeObjeto, IndiceObjeto")),
          ix(3, list("CodPagina"))}},
        {"ObjetosImpressao",
         pageObject() + Columns{c("PosicaoEsquerda", T::Single), c("PosicaoSuperior", T::Single),
                                c("Altura", T::Single), c("Largura", T::Single), c("TipoLetra", T::Text, kName),
                                c("TamanhoLetra", T::Single), c("Negrito", T::Bit), c("MaxLen", T::Short),
                                c("Start", T::Short), c("Fixado", T::Bit), c("Tipo", T::Text, kName),
                                c("Cor", T::Long), c("Conteudo", T::Memo)},
         {primaryKey(names(pageObject())), ix(1, list("CodPagina")), ix(2, list("NomeObjeto, CodPagina"))}},
        {"Paginas",
         {c("CodPagina", T::Short), c("ImagemPagina", T::Text, kFile), c("TipoImagem", T::Text, kCode),
          c("Impressa", T::Bit)},
         {primaryKey(list("CodPagina"))}},
        {"Licoes", {c("CodLicao", T::Short), c("TituloLicao", T::Text, kTitle)}, {primaryKey(list("CodLicao"))}},
        {"Secoes",
         key(3) + Columns{c("NomeSecao", T::Text, kTitle), c("Mascara", T::Text, kName), c("Tabela", T::Bit),
                          c("MaxPontosSecao", T::Short), c("Fechado", T::Bit), c("PodeImprimir", T::Bit),
                          c("Impresso", T::Bit), c("RefazErro", T::Bit), c("PontosSecao", T::Single),
                          c("TempoGasto", T::Text, kTime), c("TempoPT", T::Text, kTime)},
         {primaryKey(S), ix(1, list("CodLicao, CodSecao")), ix(2, list("CodLicao, CodSecao, Fechado")),
          ix(3, list("CodLicao")), ix(4, list("CodLicao, TipoSecao"))}},
        {"SecoesFornecemImpressao", key(3) + pageObject(), {primaryKey(S + names(pageObject())), ix(1, S)}},
        {"Questoes",
         key(4) + Columns{c("TipoQuestao", T::Text, kKind), c("IndicaLivre", T::Bit)} + mask +
             Columns{c("PontosQuestao", T::Single)},
         {primaryKey(Q), ix(1, S)}},
        {"QuestoesFornecemImpressao", key(7) + printLink(), {ix(1, Q), ix(2, S)}},
        {"Blocos", key(5) + Columns{c("TipoBloco", T::Text, kKind)} + mask, {primaryKey(B), ix(1, S)}},
        {"BlocosFornecemImpressao", key(7) + printLink(), {ix(1, S)}},
        {"Exercicios",
         key(6) + Columns{c("IndicaExemplo", T::Bit), c("IndicaLivre", T::Bit)} + mask +
             Columns{c("Corrigido", T::Bit), c("PontosExercicio", T::Single)},
         {primaryKey(E), ix(1, S), ix(2, E)}},
        {"ExerciciosFornecemImpressao", key(7) + printLink(), {ix(1, S)}},
        {"Respostas",
         key(7) + Columns{c("ConteudoResposta1", T::Memo), c("ConteudoResposta2", T::Memo), c("CertoErrado", T::Bit),
                          c("AcertoParcial", T::Bit), c("Copiou", T::Bit), c("PontosResposta", T::Single),
                          c("Gabarito", T::Memo), c("InicioFrase", T::Bit)} +
             mask,
         {primaryKey(R), ix(1, B), ix(2, S), ix(3, E), ix(4, Q)}},
        {"RespostasFornecemImpressao", key(7) + printLink(),
         {primaryKey(R + names(pageObject())), ix(1, S), ix(2, R)}},
        {"Opcoes",
         key(8) + Columns{c("ConteudoOpcao", T::Memo), c("StatusOpcao", T::Bit), c("Caminho", T::Short),
                          c("AudioOpcao", T::Text, kFile)} +
             mask,
         {primaryKey(O),
          ix(1, list("CodLicao, CodSecao, TipoSecao, CodQuestao, Codbloco, CodExercicio, CodResposta, StatusOpcao")),
          ix(2, S + list("Caminho")), ix(3, S), ix(4, O + list("StatusOpcao")), ix(5, S + list("Caminho")),
          ix(6, R + list("StatusOpcao"))}},
        {"OpcoesFornecemImpressao", key(8) + printLink(),
         {ix(1, O),
          ix(2, list("CodLicao, CodSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao, CodPagina, "
                        "NomeObjeto, IndiceObjeto")),
          ix(3, S), ix(4, R)}},
        // Opened on demand by the save module; sought by page on Index1.
        {"LicoesFornecemImpressao", key(1) + printLink(), {ix(1, list("CodPagina"))}},
        // The activity log, opened on demand by the menu.
        {kActivityTable, {c("CodLicao", T::Short), c("Tipo", T::Text, kKind), c("Ocorrencia", T::Short)}, {}},
        {"Exercicio_Executado",
         {c("CodLicao", T::Short), c("TipoSecao", T::Text, kKind), c("NomeSecao", T::Text, kTitle),
          c("CodQuestao", T::Short), c("CodTela", T::Short)},
         {}},
        {"Situacao_Executada", {c("CodLicao", T::Short), c("Quadro", T::Short), c("QtdSituacoes", T::Short)}, {}},
        {"AudioTexto_Executado", {c("CodLicao", T::Short), c("QtdAudios", T::Short)}, {}},
        {"AudioLC_Executado",
         {c("CodLicao", T::Short), c("QtdAudios", T::Short), c("NomeSecao", T::Text, kTitle)},
         {}},
        {"Video_Executado", {c("CodLicao", T::Short), c("QtdVideos", T::Short)}, {}},
    };
}

// The order in which a new activity empties the log: details first, the entry last.
const char* const kActivityLog[] = {"Exercicio_Executado", "Situacao_Executada", "AudioTexto_Executado",
                                    "Video_Executado",     "AudioLC_Executado",  kActivityTable};

} // namespace

const QList<TableFormat>& studentDatabaseFormat()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Later calls do no building.
    static const QList<TableFormat> format = buildFormat();
    return format;
}

const TableFormat* findStudentTable(const QString& name) { return findTable(studentDatabaseFormat(), name); }

void createStudentDatabase(db::Database& database) { createTables(database, studentDatabaseFormat()); }

// Codes are compared exactly, so "ex" is an unknown kind although "EX" is known.
QString activityDetailTable(const QString& tipo)
{
    // A table named here must also stand in the format and in kActivityLog. Without the first its
    // columns cannot be checked, and without the second its old rows would outlive the entry they
    // belong to.
    static const QList<QPair<QStringList, QString>> kinds = {
        {{"EX"}, "Exercicio_Executado"},
        {{"ST"}, "Situacao_Executada"},
        {{"CL", "PR"}, "AudioTexto_Executado"},
        {{"LC"}, "AudioLC_Executado"},
        {{"VD", "VT", "VL"}, "Video_Executado"},
    };
    // "VT" matches none of the first four rows and gives Video_Executado from the fifth.
    for (const auto& [codes, table] : kinds)
        if (codes.contains(tipo))
            return table;
    return {};
}

void replaceActivity(db::Database& database, int codLicao, const QString& tipo, int ocorrencia,
                     const ActivityDetail& detail)
{
    // All checks come before the transaction starts, so an unknown kind or column raises with
    // nothing to undo.
    const QString detailTable = activityDetailTable(tipo);
    if (detailTable.isEmpty())
        pel::raise(5, tipo);
    // The detail columns must be columns of the format's table: only then
    // may their names stand in the statement text.
    const TableFormat* format = findStudentTable(detailTable);
    // Columns and values grow side by side and must stay in step, since the statement binds them
    // by position. The lesson comes first in both.
    QStringList columns = {QStringLiteral("CodLicao")};
    QVariantList values = {codLicao};
    for (const auto& [column, value] : detail) {
        bool known = false;
        // Case is ignored in the comparison, but the caller's spelling is what goes into the
        // statement.
        for (const ColumnFormat& formatColumn : format->columns)
            known = known || formatColumn.name.compare(column, Qt::CaseInsensitive) == 0;
        // CodLicao is refused as a detail because it already heads the list from the codLicao
        // argument; a second one would name the column twice.
        if (!known || column.compare(QLatin1String("CodLicao"), Qt::CaseInsensitive) == 0)
            pel::raise(3265, column);
        columns << column;
        values << value;
    }

    database.beginTransaction();
    try {
        // The inner block ends the life of the recordset before any row is deleted, so no open
        // query stands on the log while it is emptied.
        bool hasEntry = false;
        {
            // COUNT(*) gives one row even for an empty table, so N can be read without testing for
            // the end.
            const auto entry = database.OpenDynaset(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(kActivityTable));
            hasEntry = entry->intValue(QStringLiteral("N")) > 0;
        }
        if (hasEntry)
            for (const char* table : kActivityLog)
                database.Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        database.Execute(QStringLiteral("INSERT INTO %1 (CodLicao, Tipo, Ocorrencia) VALUES (?, ?, ?)").arg(kActivityTable),
                         {codLicao, tipo, ocorrencia});
        // One mark for each column, the lesson included: two details give "?, ?, ?".
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1String(", "));
        // Marks can stand for values only, so table and column names are put into the text itself.
        // For lesson 3, kind "ST", Quadro 2 and QtdSituacoes 5, the columns are CodLicao, Quadro,
        // QtdSituacoes and the bound values 3, 2, 5.
        database.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(detailTable, columns.join(QLatin1String(", ")), marks),
                         values);
        // The commit stands inside the try, so a commit that throws also goes through the
        // rollback.
        database.commitTransaction();
    } catch (...) {
        // Runs before the rethrow, which passes the caught exception on to the caller unchanged.
        db::rollbackAfterFailure(database);
        throw;
    }
}

} // namespace pel
