#include "storage/store_statements.h"

#include "common/guarded_value.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "storage/database_interface.h"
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

int ColumnKindOf(const TABLE_DEFINITION& table, const CString& column) {
  for (const TABLE_COLUMN& c : table.columns)
    if (c.name == column) return c.kind;
  return 0;
}

Json::Value ParamsOf(const TABLE_DEFINITION& table, const ColumnMap& columns) {
  Json::Value params(Json::arrayValue);
  for (const auto& [column, value] : columns) {
    Json::Value param;
    param["col"] = column.toStdString();
    param["data"] = value.toStdString();
    param["type"] = ColumnKindOf(table, column);
    params.append(param);
  }
  return params;
}

Json::Value RequestOf(int queryType, const TABLE_DEFINITION& table) {
  Json::Value request;
  request["querytype"] = queryType;
  request["tablename"] = table.name.toStdString();
  return request;
}

CString WithWhere(const CString& condition) {
  if (condition.contains(QLatin1String("WHERE"))) return QLatin1Char(' ') + condition;
  return QStringLiteral(" WHERE ") + condition;
}

}  // namespace

BuiltStatement BuildStoreInsert(int table, const ColumnMap& columns) {
  const TABLE_DEFINITION definition = GetTableDefinition(table);
  QStringList names;
  QStringList marks;
  BuiltStatement built;
  for (const auto& [column, value] : columns) {
    names << column;
    marks << QStringLiteral("?");
    built.values << value;
  }
  built.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(definition.name, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
  built.request = RequestOf(1, definition);
  built.request["params"] = ParamsOf(definition, columns);
  return built;
}

BuiltStatement BuildStoreUpdate(int table, const BoundCondition& where, const ColumnMap& columns) {
  const TABLE_DEFINITION definition = GetTableDefinition(table);
  QStringList sets;
  BuiltStatement built;
  for (const auto& [column, value] : columns) {
    sets << column + QStringLiteral("=?");
    built.values << value;
  }
  built.values.append(where.values);
  built.sql = QStringLiteral("UPDATE %1 SET %2").arg(definition.name, sets.join(QLatin1String(", "))) +
              WithWhere(where.sql);
  built.request = RequestOf(2, definition);
  built.request["where"] = WithWhere(InlineConditionValues(where)).trimmed().toStdString();
  built.request["params"] = ParamsOf(definition, columns);
  return built;
}

BuiltStatement BuildStoreDelete(int table, const BoundCondition& where) {
  const TABLE_DEFINITION definition = GetTableDefinition(table);
  BuiltStatement built;
  built.sql = QStringLiteral("DELETE FROM %1").arg(definition.name) + WithWhere(where.sql);
  built.values = where.values;
  built.request = RequestOf(3, definition);
  built.request["where"] = WithWhere(InlineConditionValues(where)).trimmed().toStdString();
  return built;
}

CString InlineConditionValues(const BoundCondition& where) {
  CString out;
  int next = 0;
  for (QChar c : where.sql) {
    if (c == QLatin1Char('?') && next < where.values.size()) {
      out += SqlStringLiteral(where.values[next++]);
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

qv::CGuardedValue<StoreMirror>& Mirror() {
  static qv::CGuardedValue<StoreMirror> mirror;
  return mirror;
}

}  // namespace

void SetStoreMirror(StoreMirror mirror) { Mirror().Set(std::move(mirror)); }

int StoreMirrorFlags() {
  const StoreMirror mirror = Mirror().Get();
  return mirror.flags ? mirror.flags() : 0;
}

bool IsMirrored(int familyBit) { return (StoreMirrorFlags() & familyBit) != 0; }

bool IsTypedRecordMode(int familyBit) {
  const int flags = StoreMirrorFlags();
  return (flags & familyBit) != 0 && (flags & MIRROR_TYPED_RECORDS) != 0;
}

void MirrorBuilt(int familyBit, const BuiltStatement& built) {
  const StoreMirror mirror = Mirror().Get();
  const int flags = mirror.flags ? mirror.flags() : 0;
  if ((flags & familyBit) == 0) return;
  if ((flags & MIRROR_JSON) != 0) {
    if (mirror.sendQuery) mirror.sendQuery(built.request);
  } else if (mirror.sendUpdate) {
    mirror.sendUpdate(built.sql, built.values);
  }
}

void MirrorStatementText(int familyBit, const CString& sql, const Json::Value& request) {
  const StoreMirror mirror = Mirror().Get();
  const int flags = mirror.flags ? mirror.flags() : 0;
  if ((flags & familyBit) == 0) return;
  if ((flags & MIRROR_JSON) != 0) {
    if (mirror.sendQuery) mirror.sendQuery(request);
  } else if (mirror.sendStatement) {
    mirror.sendStatement(sql);
  }
}

void MirrorRecord(const CString& type, const CStringArray& keys) {
  const StoreMirror mirror = Mirror().Get();
  if (mirror.sendRecord) mirror.sendRecord(type, keys);
}

bool RunBuilt(DatabaseInterface& db, const BuiltStatement& built) { return db.Execute(built.sql, built.values); }
