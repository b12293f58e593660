#pragma once
// The sample course's message databases, from the text files in messages/.
#include <QString>

namespace pel::mkcourse {

// Writes BancoMsg.Mdb with every table of the message database format and its rows. The sample
// book's own rows (its practice-test wording in MenuPT) are in its language ("POR", "ING" or
// "ESP"), taken from the rows of the book of that language.
void writeMessageDatabase(const QString& hostPath, const QString& bookLanguage = QStringLiteral("ING"));
// The text of a book message (MsgLivro) in a language; empty when there is none.
QString bookMessage(int code, const QString& language);
// Writes MsgCalib.Mdb, the calibration wizard's catalogue.
void writeCalibrationMessageDatabase(const QString& hostPath);

} // namespace pel::mkcourse
