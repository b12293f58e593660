#pragma once
// The rollback in a handler that goes on to report the failure that stopped a transaction.
namespace pel::db {

class Database;

// Rolls back the innermost level of the database's transaction after a failure inside it. A
// rollback that fails as well is logged, never thrown over the failure that caused it.
void rollbackAfterFailure(Database& database) noexcept;

} // namespace pel::db
