#pragma once
// The program ends on SIGTERM and SIGHUP as on its quit command: the lesson's and the student's
// tables and databases are closed (a transaction still open is rolled back), the help windows
// closed, and the program ends through endProgram().
namespace pel {

class App;

void endOnTerminationSignals(App& app);

} // namespace pel
