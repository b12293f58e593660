#pragma once
// Runs work that reads a file nobody vouches for (a legacy database, a help archive) through a
// library that trusts the file, in a forked child. A crash, an endless loop or runaway memory
// of the library then ends the child, not the program: the parent gives up after a time limit,
// kills a child that grows past its memory allowance or answers more than it may, and reads
// what the child wrote to its standard output and error (the library's warnings) without
// letting a flood of repeated lines through.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace pel {

struct ContainedLimits {
    int milliseconds = 60000;
    // Memory the child may take beyond what the program held when it was forked.
    qint64 memoryBytes = qint64(1) << 30;
    // The most the work may hand back.
    qint64 answerBytes = qint64(256) << 20;
    // Distinct warning lines kept; the rest are only counted.
    int warningLines = 20;
};

struct ContainedResult {
    bool ok = false;   // the work returned
    QByteArray answer; // what the work returned, or the text of the error it threw
    // Why the child did not finish, for a message ("" when it finished, ok or not): a time
    // out, the memory allowance, a signal.
    QString failure;
    QStringList warnings; // the distinct lines the child wrote, in order of appearance
    qint64 warningsDropped = 0; // repeated lines and lines past the limit
};

// Runs work in a forked child. The work's pel::Error (and any other exception) comes back as
// ok == false with its text as the answer; the child never returns into the program.
ContainedResult runContained(const std::function<QByteArray()>& work, const ContainedLimits& limits);

} // namespace pel
