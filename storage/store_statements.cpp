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

CString StrictOwnerConditionText(const CString& prefix, qsizetype ownIds) {
  if (ownIds <= 0) return QStringLiteral("(1=0)");
  QStringList parts;
  for (qsizetype i = 0; i < ownIds; ++i) parts << prefix + QStringLiteral("sOwnerId=?");
  return QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

BoundCondition StrictOwnerCondition(const CString& prefix) {
  BoundCondition condition;
  GetMyOwnerIds(condition.values);
  condition.sql = StrictOwnerConditionText(prefix, condition.values.size());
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
