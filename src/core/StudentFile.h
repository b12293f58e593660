#pragma once
// The student's database file: its name from the name and class the student types, the
// check of that text, the creation from the template, the compaction of an existing file,
// the exclusive open with the upgrade, and the list of the students of the book.
#include <QList>
#include <QPair>
#include <QString>

namespace pel::db {
class Database;
}

namespace pel {

class App;
struct ModGeral;

// The characters the identification box refuses as they are typed:
// " # & * / : < > ? \ |
bool isRejectedCharacter(QChar c);

// Whether a file name may hold the character: no folder separator, drive colon, wildcard or
// control character.
bool cabeEmNomeArquivo(QChar c);

// The save file's name: lesson (three digits), section (two), name, class, book, part,
// ".MDB", in upper case. Name and class go in untrimmed; in them, a dot right after a dot and a
// character no file name may hold become "_", so that the name is always one the save accepts.
QString NomeArquivoSalvo(int licao, int secao, const QString& nomeAluno, const QString& turma, const QString& obra,
                         const QString& livro);

// Whether a name or class (as it will be used: trimmed, upper case) may become part of a
// file name: no refused character, no control character, no ".." and not dots only. The text is checked
// as a whole, so pasted text is covered as well as typed text.
bool isValidStudentText(const QString& text);

// PathDados & "MDBKELU": the folder of the student files.
QString studentFolder(const ModGeral& g);
// The student file of a name and class in this book: folder\<name><class><book><part>.MDB.
QString studentFilePath(const ModGeral& g, const QString& nome, const QString& turma);
// The pattern of the student files of this book: folder\*<book><part>.MDB.
QString studentFilePattern(const ModGeral& g);
// The template: the content root (disc mode) or the common data folder, then "ALUNO.MDB".
QString studentTemplatePath(const ModGeral& g);

// Whether the Windows path names a file directly inside the student folder, and one that is
// not hidden (its name does not begin with a dot).
bool isInStudentFolder(const ModGeral& g, const QString& winPath);

// Makes PathDados and then the student folder when they are missing.
void makeStudentFolder(const ModGeral& g);

// Compacts an existing student file: into TEMP.MDB of the student folder first, which then
// replaces the file in one atomic rename. On any failure the file stays as it was, TEMP.MDB
// is removed, and the error (with the old engine's number) reaches the caller.
void compactStudentFile(const ModGeral& g, const QString& winPath, const QString& password);

// Raises 70 when the student's existing file, or the folder that must take its journal beside it,
// cannot be written: the student could not save any work in it.
void checkStudentFileWritable(const QString& winPath);

// Whether the database holds the student tables the program opens.
bool isStudentDatabase(const db::Database& database);
// Whether its Identificacao row names this book and part.
bool belongsToBook(db::Database& database, const QString& obra, const QString& livro);
// Opens the file read-only to tell whether it is a student database of this book; any
// failure to open it counts as no.
bool isStudentFileOfBook(const QString& hostPath, const QString& password, const QString& obra,
                         const QString& livro);

// The student its Identificacao row names: (NomeAluno, Turma), trimmed; empty without a row.
QPair<QString, QString> studentOfFile(db::Database& database);
// Whether the file's Identificacao row names another student than this name and class (compared
// trimmed, without regard to case). Name and class are glued together in the file's name, so
// two students can make the same name. A file that cannot be read, or has no row, counts as no:
// opening it reports what is wrong with it.
bool namesAnotherStudent(const QString& hostPath, const QString& password, const QString& nome,
                         const QString& turma);

// Opens the student file for the run: a new wsAluno, dbAluno exclusive and writable, the
// upgrade (AtualizaEstruturaAluno), and rsIdentificacaoAluno as a dynaset on Identificacao.
// A student database already open is closed first. A file that is not a student database
// fails with 3343 before anything is changed in it. On failure nothing stays open.
void openStudentFile(App& app, const QString& winPath);

// Creates the student file from the template with its Identificacao row (book, part, name,
// class, book language) and the upgrade, all in a temporary file of the folder that then
// takes the file's name in one rename, and opens it as above. 53 names the template when it
// is missing. Whenever it stops, there is either no file or a whole one; an existing file is
// never replaced.
void createStudentFile(App& app, const QString& winPath);

// The (name, class) pairs of the students of this book, in the order of the folder listing,
// from each file whose ObjetosImpressao has the column Tipo. A file that cannot be read is
// left out (and logged); the others are listed.
QList<QPair<QString, QString>> listStudents(App& app);

// The name of a temporary file beside the file of this name: hidden, unique, ending ".tmp".
QString temporaryName(const QString& name);
// The name of a save's working copy in the data folder, which no list of files takes for a
// student's file or a save file.
QString saveWorkingName(const QString& saveName);
// At start: removes what killed writes leave behind: temporaries of compactions and of
// creations in the students' folder, working copies of saves and restores in the data folder,
// and half-made file copies in both. Student files and save files are never touched (a file is
// opened with the password to tell an older restore's copy from a save of the same name).
void removeLeftoverFiles(const ModGeral& g, const QString& password);
// Removes from a save folder the half-made copies of this book's save files that a killed save
// left there: the folder may be a removable disk the start never sees.
void removeHalfMadeSaves(const ModGeral& g, const QString& winFolder);

} // namespace pel
