#pragma once
// The format of a student's database: the rows of the course the student has
// reached with the answers, marks, points and times, the workbook objects that
// print them, and the log of the last activity. Kept as data, so that the
// template, the upgrade and the tests share one description.
#include "core/TableFormat.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace pel::db {
class Database;
}

namespace pel {

// Default of the setting that holds the password the student database (and
// its template and the save files) is opened with. Only the setting's
// default lives here: callers pass the setting's value, and it is never
// logged or shown.
inline constexpr char kStudentDatabasePasswordDefault[] = "KUMBEZtrof";

// The template's file name, in the content root (disc) or the common data folder (local).
inline constexpr char kStudentTemplateFileName[] = "ALUNO.MDB";

// Every table of the student file, in the order the database layer opens
// them, then the tables opened on demand (the save module's lesson print
// links and the activity log). Each table carries its primary key and every
// named index, so a file made from this format is already up to date.
const QList<TableFormat>& studentDatabaseFormat();

// The table of that name (case-insensitive), or nullptr.
const TableFormat* findStudentTable(const QString& name);

// Creates every table and index of the format in an empty database.
void createStudentDatabase(db::Database& database);

// The print adjustment of a workbook page is the ObjetosImpressao row with
// this object name and index; its PosicaoEsquerda and PosicaoSuperior hold the shift.
inline constexpr char kPrintAdjustmentObject[] = "Ajuste";
inline constexpr int kPrintAdjustmentIndex = 1;

// The activity log holds one entry at a time: one Atividade_Executada row
// and one row in the detail table of its kind.
inline constexpr char kActivityTable[] = "Atividade_Executada";

// The detail table of an activity kind ("EX", "ST", "CL", "PR", "LC", "VD",
// "VT", "VL"), or an empty text for any other kind.
QString activityDetailTable(const QString& tipo);

using ActivityDetail = QList<QPair<QString, QVariant>>; // column, value

// Replaces the logged activity: when the log holds an entry, all six tables
// are emptied; then the entry and its detail row (CodLicao and the given
// columns) are added. One transaction, so a failure leaves the previous
// entry. 3265 for a column the detail table lacks, 5 for an unknown kind.
void replaceActivity(db::Database& database, int codLicao, const QString& tipo, int ocorrencia,
                     const ActivityDetail& detail);

} // namespace pel
