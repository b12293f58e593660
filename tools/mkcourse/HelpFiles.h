#pragma once
// The sample course's context help: one compiled help file per message language, and the
// help database that maps each screen's help key to its topic's context number.
#include <QList>
#include <QString>

namespace pel::mkcourse {

struct HelpContext {
    QString key;     // the help key a screen asks help for ("BEMVINDO", "SSB", "TF", ...)
    quint32 context; // the topic's context number in every language's help file
};

// Every help key of the program with its context number, the fallback key "0A" first.
const QList<HelpContext>& helpContexts();

// Compiles KELU_<language>.CHM into the folder (a host path) with chmcmd: a default topic
// with a picture and links, and one topic per help key, mapped to its context number.
// language is "POR", "ING" or "ESP". False (with a line on standard error) when chmcmd is
// missing or fails.
bool writeHelpFiles(const QString& folderHostPath, const QString& language);

// Writes the help database (table Contextos: one row per help key) at the host path,
// replacing a file already there.
void writeHelpDatabase(const QString& hostPath);

} // namespace pel::mkcourse
