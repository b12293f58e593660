#pragma once
// The world the crash test kills writes in, shared by the test and its child program: a C:
// drive with the data folder and the student ANA of class 3B, whose file holds answers in
// four sections of two lessons; the disc in D: (student template, lesson and message
// databases); a pen drive in E: with a save of lesson 7. Each write of the program runs on a
// copy of it in a child process; the test then does what the next login does.
#include "core/App.h"
#include "database/Database.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace pel::crash {

// The writes the child program runs, by the name it is given.
inline const QStringList kOperations = {"answer", "save", "restore", "compact", "create", "screen", "section"};

// The folder the saves go to (empty at start) and the one holding the save of lesson 7.
inline constexpr const char* kSaveFolder = "E:\\NOVOS";
inline constexpr const char* kSavedFolder = "E:\\SALVOS";
// The student a creation makes.
inline constexpr const char* kNewName = "BIA";
inline constexpr const char* kNewClass = "4C";

// The program as it stands after its start: drives, paths, book, lesson database and
// message catalogue. The student's file is not open.
struct Program {
    explicit Program(const QString& root);
    ~Program();
    std::shared_ptr<db::Database> messages;
    std::unique_ptr<App> app;
    QString root;
};

// Builds the world under root (an empty folder).
void buildWorld(const QString& root);

// The student file of a name and class (Windows path).
QString studentFile(const App& app, const QString& nome, const QString& turma);

// Every answer of a student database: "lesson/section/kind/question/block/exercise/answer=text".
QSet<QString> answers(db::Database& database);
// The answers a key prefix (lesson, section, kind[, question, block, exercise]) covers.
QSet<QString> answersUnder(const QSet<QString>& all, const QString& prefix);

// The answer the recording writes as its i-th, as answers() lists it.
QString recordedAnswer(int i);
// What the child records: that many answers, each in its own transaction.
inline constexpr int kRecordedAnswers = 25;
// The key prefixes the two erases cover.
inline constexpr const char* kErasedScreen = "7/2/EX/1/1/1/";
inline constexpr const char* kErasedSection = "7/1/EX/";

} // namespace pel::crash
