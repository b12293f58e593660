#pragma once
// The checks the program makes on a database of its own when it opens it, run by dbdump before
// it lists the file: a file the program would refuse as damaged is refused here too, with what
// is wrong, instead of being listed with rows missing.
namespace pel::db {
class Database;
}

namespace pel::dbdump {

// Raises 3343, naming the file and what is wrong, when the program would refuse the file: every
// file must pass the check the program makes on its lesson database at start (a page lost or a
// tree broken hides rows); a student's file also the check the program makes when it opens one.
void checkAsTheProgramDoes(db::Database& database);

} // namespace pel::dbdump
