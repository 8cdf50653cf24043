#include "storage/store_statements.h"

#include "common/id_list.h"
#include "common/session_state.h"
#include "storage/database_interface.h"
#include "storage/server_database_mirror.h"
#include "storage/table_definition.h"

BoundCondition& BoundCondition::And(const CString& clause, const CStringArray& clauseValues) {
  sql = sql.isEmpty() ? clause : sql + QStringLiteral(" AND ") + clause;
  values.append(clauseValues);
  return *this;
}

BoundCondition StrictOwnerCondition(const CString& prefix) {
  BoundCondition condition;
  GetMyOwnerIds(condition.values);
  if (condition.values.isEmpty()) {
    condition.sql = QStringLiteral("(1=0)");
    return condition;
  }
  QStringList parts;
  for (int i = 0; i < condition.values.size(); ++i) parts << prefix + QStringLiteral("sOwnerId=?");
  condition.sql = QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
  return condition;
}

namespace {

StatementCondition AsStatementCondition(const BoundCondition& where) { return {where.sql, where.values}; }

}  // namespace

BuiltStatement BuildStoreInsert(int table, const ColumnMap& columns) {
  BuiltStatement built;
  BuildInsertStatement(built.sql, built.request, table, columns, built.values);
  return built;
}

BuiltStatement BuildStoreUpdate(int table, const BoundCondition& where, const ColumnMap& columns) {
  BuiltStatement built;
  BuildUpdateStatement(built.sql, built.request, table, AsStatementCondition(where), columns, built.values);
  return built;
}

BuiltStatement BuildStoreDelete(int table, const BoundCondition& where) {
  BuiltStatement built;
  BuildDeleteStatement(built.sql, built.request, table, AsStatementCondition(where), built.values);
  return built;
}

CString InlineBoundValues(const BoundCondition& where) { return InlineConditionValues(AsStatementCondition(where)); }

bool IsTypedRecordModeFor(int familyBit) { return IsMirrorFamilyOn(familyBit) && IsTypedRecordMode(); }

void MirrorBuilt(int familyBit, const BuiltStatement& built) {
  MirrorChange(familyBit, {built.sql, built.values, built.request}, {}, TypedRecordRule::Ignored);
}

void MirrorStatementText(int familyBit, const CString& sql, const Json::Value& request) {
  MirrorChange(familyBit, {sql, {}, request}, {}, TypedRecordRule::Ignored);
}

bool RunBuilt(DatabaseInterface& db, const BuiltStatement& built) {
  return !built.sql.isEmpty() && db.Execute(built.sql, built.values);
}
