#pragma once
// The student's copies of the workbook's print objects: each print link that the recording of an
// answer adds brings the linked object, its page and the page's fixed objects (the "ToDo" fields
// and the identification fields with their links) from the lesson database into the student's,
// and marks the page as to be printed again. The printing reads only these copies.
#include <QString>
#include <QtGlobal>

namespace pel {

class App;

// Copies print object (CodPagObj, NomeObjImp, IndiceObjImp) and its page, resets the page's
// Impressa, then completes the page's fixed objects. Rows the lesson lacks are skipped; rows the
// student has are kept. Database errors reach the caller (the recording code).
void GravarObjetosImp(App& app, qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp);

// The page's "ToDo" objects and its identification links for the current book, with their objects.
void GravarObjetosImpToDo(App& app, qint16 CodPagObj);

} // namespace pel
