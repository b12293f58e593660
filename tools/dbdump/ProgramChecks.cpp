#include "ProgramChecks.h"

#include "base/Error.h"
#include "core/StudentFile.h"
#include "database/Database.h"

#include <QFileInfo>

namespace pel::dbdump {

namespace {

// A student's file (or its template) names its student; a lesson database has no such column.
bool isShapedAsStudentFile(db::Database& database)
{
    return database.tableExists(QStringLiteral("Identificacao"))
           && database.fieldExists(QStringLiteral("Identificacao"), QStringLiteral("NomeAluno"));
}

} // namespace

void checkAsTheProgramDoes(db::Database& database)
{
    const QString file = QFileInfo(database.hostPath()).fileName();
    // Always the whole check, never the stamp the program keeps to skip it: whoever runs dbdump
    // wants the file as it is now.
    database.checkWhole();
    if (isShapedAsStudentFile(database) && !isStudentDatabase(database))
        raise(3343, file + QStringLiteral(": a student's file without all of the student tables"));
}

} // namespace pel::dbdump
