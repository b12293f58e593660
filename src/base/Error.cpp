/*
 * Turns an old error number into a thrown Error with a readable text. The throwing function looks
 * the text up in one fixed table and appends the caller's detail, so the number and its wording
 * stay paired wherever an error is raised.
 */
#include "base/Error.h"

#include <QHash>

namespace pel {

QString errorText(int number)
{
    // Built on the first call and shared by later ones. Lookup is by number, so the order of the
    // entries has no meaning, but each number should appear once.
    static const QHash<int, const char*> texts = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {13, "Type mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {67, "Too many files"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {438, "Object doesn't support this property or method"},
        {3001, "Invalid argument."},
        {3010, "Table already exists."},
        {3019, "Operation invalid without a current index."},
        {3020, "Update or CancelUpdate without AddNew or Edit."},
        {3021, "No current record."},
        {3022, "The changes you requested to the table were not successful because they would create duplicate values in the index, primary key, or relationship."},
        {3024, "Couldn't find file."},
        {3031, "Not a valid password."},
        {3034, "You tried to commit or rollback a transaction without first beginning a transaction."},
        {3045, "Couldn't use the file; file already in use."},
        {3061, "Too few parameters."},
        {3075, "Syntax error in query expression."},
        {3078, "The database engine can't find the input table or query."},
        {3027, "Cannot update. Database or object is read-only."},
        {3159, "Not a valid bookmark."},
        {3167, "Record is deleted."},
        {3204, "Database already exists."},
        {3251, "Operation is not supported for this type of object."},
        {3283, "Primary key already exists."},
        {3314, "The field can't contain a Null value because its Required property is set to True."},
        {3262, "Couldn't lock table; currently in use by another person or process."},
        {3265, "Item not found in this collection."},
        {3343, "Unrecognized database format."},
        {3349, "Numeric field overflow."},
        {3356, "You attempted to open a database that is already opened exclusively by another user."},
        {3375, "Table already has an index with this name."},
        {3376, "Table doesn't exist."},
        {3380, "Field already exists in table."},
        {3420, "Object invalid or no longer set."},
    };
    // A number without an entry is no failure here: it gets the general text.
    const auto it = texts.constFind(number);
    return it != texts.constEnd() ? QString::fromLatin1(it.value())
                                  : QStringLiteral("Application-defined or object-defined error");
}

// Does not return, so callers may use it as the last statement of a branch that yields no value.
void raise(int number, const QString& detail)
{
    // With 53 and "a.txt" the text becomes "File not found: a.txt"; without detail no colon is
    // added.
    QString text = errorText(number);
    if (!detail.isEmpty())
        text += QStringLiteral(": ") + detail;
    // The number is passed on even when the table lacks it, so a handler can still test for it.
    throw Error(number, text);
}

} // namespace pel
