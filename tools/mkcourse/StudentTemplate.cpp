/*
 * Replaces the student template: removes the old file, creates the database anew, gives it its
 * tables and closes it.
 */
#include "StudentTemplate.h"

#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"

#include <QFile>

namespace pel::mkcourse {

void writeStudentTemplate(const QString& hostPath, const QString& password)
{
    QFile::remove(hostPath);
    const auto database = db::Database::create(hostPath, password);
    createStudentDatabase(*database);
    database->Close();
}

} // namespace pel::mkcourse
