#pragma once
// The common error handler of the save and restore procedures: it turns a run-time error
// into a message from the error table and says whether the failing statement runs again.
#include <functional>

namespace pel {

class App;
class Error;

// The system message of a full disk outside the copy of a save (@ = the drive).
inline constexpr int kMsgDiscoCheio = 253;

// Shows the error's message (modal, system catalogue) and returns true when the failing
// statement should run again (retry chosen for 52, 70 and 75). Error 61 in the copy of a save
// deletes the save file being written first; elsewhere it names the data folder's full drive
// (message 253); a number the table lacks shows system message 63. Never throws.
bool TrataErro(App& app, int numeroErro);
bool TrataErro(App& app, const Error& erro);

// Runs a statement under the error handler: a failure goes to TrataErro and the statement
// runs again while it answers retry. Returns whether the statement completed.
bool ExecutaComTrataErro(App& app, const std::function<void()>& statement);

} // namespace pel
