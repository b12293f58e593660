#include "database/Database.h"

#include "base/Error.h"

namespace pel::db {

class Connection {};

Database::Database() = default;
Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString& hostPath, const OpenOptions&) { pel::raise(3024, hostPath); }
std::shared_ptr<Database> Database::create(const QString& hostPath, const QString&) { pel::raise(3024, hostPath); }
void Database::Execute(const QString&, const QVariantList&) { pel::raise(3251); }
int Database::RecordsAffected() const { return 0; }
std::unique_ptr<Recordset> Database::OpenTable(const QString& table) { pel::raise(3078, table); }
std::unique_ptr<Recordset> Database::OpenDynaset(const QString&, const QVariantList&) { pel::raise(3251); }
bool Database::tableExists(const QString&) const { return false; }
bool Database::fieldExists(const QString&, const QString&) const { return false; }
QStringList Database::tableNames() const { return {}; }
QList<FieldInfo> Database::fields(const QString& table) const { pel::raise(3078, table); }
QList<IndexInfo> Database::indexes(const QString& table) const { pel::raise(3078, table); }
void Database::Close() {}
QString Database::hostPath() const { return {}; }
bool Database::isOpen() const { return false; }
bool Database::isReadOnly() const { return false; }
bool Database::isExclusive() const { return false; }
void Database::beginTransaction() {}
void Database::commitTransaction() {}
void Database::rollbackTransaction() {}
int Database::transactionDepth() const { return 0; }
Connection& Database::connection() const { return *conn_; }

Workspace::~Workspace() = default;
std::shared_ptr<Database> Workspace::OpenDatabase(const QString& hostPath, const OpenOptions& o) { return Database::open(hostPath, o); }
void Workspace::BeginTrans() {}
void Workspace::CommitTrans() {}
void Workspace::Rollback() {}
void Workspace::Close() {}

void CompactDatabase(const QString& from, const QString&, const QString&) { pel::raise(3024, from); }

Recordset::~Recordset() = default;
QString Recordset::text(const QString& f) const { return value(f).toString(); }
int Recordset::intValue(const QString& f) const { return value(f).toInt(); }
double Recordset::doubleValue(const QString& f) const { return value(f).toDouble(); }
bool Recordset::boolValue(const QString& f) const { return value(f).toDouble() != 0; }

} // namespace pel::db
