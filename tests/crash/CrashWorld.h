#pragma once
// The world the crash test kills writes in, shared by the test and its child program: a C:
// drive with the data folder and the student ANA of class 3B, whose file holds answers in
// four sections of two lessons; the disc in D: (student template, lesson and message
// databases); a pen drive in E: with a save of lesson 7. Each write of the program runs on a
// copy of it in a child process; the test then does what the next login does.
#include "core/App.h"
#include "database/Database.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace pel::crash {

// The writes the child program runs, by the name it is given.
inline const QStringList kOperations = {"answer",   "save",        "restore",  "compact", "create", "screen", "section",
                                        "activity", "calibration", "settings", "close",   "end",    "timing", "entry",
                                        "adjust",   "identification"};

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
// The key prefixes the two erases cover. The erased screen shows the three answers of its
// exercise in answer boxes 1 to 3, each with its print object on page 72.
inline constexpr const char* kErasedScreen = "7/2/EX/1/1/1/";
inline constexpr const char* kErasedSection = "7/1/EX/";
inline constexpr int kErasedScreenNumber = 72;
inline constexpr int kErasedScreenAnswers = 3;

// The activity log: the world's entry (an audio situation of lesson 9 at frame 7), then what
// the child writes, one entry after another: its i-th (1 up) an exercise screen i of section
// 9.1 for odd i, a list of i videos of lesson 9 for even i.
inline constexpr int kActivityWrites = 20;

// The calibration file (C:\WINDOWS\KELUPri2.ini) holds two printers; the child calibrates the
// first again and again: its step 2r-1 the wizard's write of round r (offsets and both factor
// pairs), its step 2r the change of the factors of round r.
inline constexpr const char* kCalibratedPrinter = "Printer A";
inline constexpr const char* kOtherPrinter = "Printer B";
inline constexpr int kCalibrationRounds = 6;
// The calibrated printer's keys and values after that many steps (0: as the world has them),
// and the whole file then (the other printer's section first, as the world has it).
QList<QPair<QString, QString>> calibrationAfter(int step);
QByteArray calibrationFile(int step);
inline constexpr const char* kCalibrationFile = "c/WINDOWS/KELUPri2.ini";

// The edition's setting file (C:\WINDOWS\SYSTEM\kelu.ini): the language setter stores one
// language after another, the i-th (1 up) being settingAfter(i); the world holds settingAfter(0).
inline constexpr int kSettingWrites = 13; // not a multiple of 3: the last state is not the first
QString settingAfter(int step);
QByteArray settingFile(int step);
inline constexpr const char* kSettingFile = "c/WINDOWS/SYSTEM/kelu.ini";

// The timed test 9.2 "PT" that the child closes: one exercise of kTestAnswers answers on
// screen 92 (the screen shown is another), the right option of answer r "right r"; the student
// gave "right r" for even r and "wrong r" for odd r.
inline constexpr int kTestAnswers = 10;
inline constexpr int kTestScreen = 92;
inline constexpr int kShownScreen = 91;

// The section whose end the child reaches (8.1, open in the world): the player closes it.
inline constexpr const char* kEndedSection = "CodLicao = 8 AND CodSecao = 1 AND TipoSecao = 'EX'";

// The timed test 10.1 "PT" the child leaves again and again, its time stored each time: the i-th
// (1 up) time is timeSpent(i). Neither the lesson nor the section has a row in the world, so
// the first time stored makes both.
inline constexpr int kTimings = 12;
QString timeSpent(int step);

// The child enters the timed test 9.2 (the test the close uses, under way) and chooses to do it
// again: its answers are erased.
inline constexpr const char* kEnteredTest = "9/2/PT/";

// The page adjustment of page 72, stored again and again: its i-th (1 up) offsets are
// adjustmentAfter(i); the world has none.
inline constexpr int kAdjustments = 12;
inline QPair<int, int> adjustmentAfter(int step) { return {7 * step, -5 * step}; }

} // namespace pel::crash
