#pragma once
// Starting other programs named by Windows paths.
//
// The ".EXE rule": a program named NAME.EXE is started as the host program NAME in the same
// folder (matched case-insensitively); a host file named NAME.EXE counts too when it is
// executable. Any other name must itself be an executable host file.
#include <QString>
#include <QStringList>

namespace pel {

// The host program that a Windows program path stands for, or empty when there is none.
QString hostProgram(const QString& winProgram);

// Starts the program without waiting, in the given folder (a Windows path; the current folder
// of the current drive when empty). False when it cannot start.
bool startDetached(const QString& winProgram, const QStringList& args = {},
                   const QString& winWorkingFolder = {});

// Starts the program in the current folder and waits for it to end; its exit code, or -1 when
// it could not start or did not end normally. Paint events go on meanwhile; input does not.
int runAndWait(const QString& winProgram, const QStringList& args = {});

} // namespace pel
