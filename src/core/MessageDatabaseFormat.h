#pragma once
// The format of the message database BancoMsg.Mdb (and of the calibration wizard's
// MsgCalib.Mdb, which holds one table of the same kind): the two catalogues, the
// error texts, the error kinds of typed answers and their colours, the grade bands,
// the activity messages and the menu's practice-test wording.
#include "core/TableFormat.h"

namespace pel {

const QList<TableFormat>& messageDatabaseFormat();
const QList<TableFormat>& calibrationMessageDatabaseFormat();

} // namespace pel
