#pragma once
// The sample course's message databases, from the text files in messages/.
#include <QString>

namespace pel::mkcourse {

// Writes BancoMsg.Mdb with every table of the message database format and its rows.
void writeMessageDatabase(const QString& hostPath);
// Writes MsgCalib.Mdb, the calibration wizard's catalogue.
void writeCalibrationMessageDatabase(const QString& hostPath);

} // namespace pel::mkcourse
