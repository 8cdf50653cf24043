/*
 * Turns a table number and a map of columns into SQL text with "?" placeholders and the list of
 * values to bind. Each builder checks its input first, so a refusal leaves the caller's values and
 * request untouched. The map's sorted order then keeps names, placeholders and values in step. In
 * the JSON mode the request gets the same change, with the condition's values written into its
 * text.
 */
#include "storage/statement_builders.h"

#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/startup_switches.h"

namespace {

constexpr int kQueryInsert = 1;
constexpr int kQueryUpdate = 2;
constexpr int kQueryDelete = 3;

// One "params" entry per column, in the map's (ascending) order.
bool FillParams(Json::Value& request, const TABLE_DEFINITION& definition, const ColumnValueMap& columns) {
  Json::Value params(Json::arrayValue);
  for (const auto& [name, value] : columns) {
    const TABLE_COLUMN column = FindTableColumn(definition, name);
    // A false return leaves "params" unset; the builders can ignore it because AllColumnsKnown has
    // already refused unknown names.
    if (column.name.isEmpty()) return false;
    Json::Value param(Json::objectValue);
    SetJsonString(param, "col", name);
    SetJsonString(param, "data", value, true);
    SetJsonInt(param, "type", column.kind);
    params.append(param);
  }
  SetJsonValue(request, "params", params, true);
  return true;
}

// Every stored line passes here: the look-up copies nothing.
bool HasTableColumn(const TABLE_DEFINITION& definition, const CString& name) {
  for (const TABLE_COLUMN& column : definition.columns) {
    if (column.name == name) return true;
  }
  return false;
}

// Column names are pasted into the statement, as a placeholder cannot stand for a name; this check
// lets only the definition's names through.
bool AllColumnsKnown(const TABLE_DEFINITION& definition, const ColumnValueMap& columns) {
  for (const auto& entry : columns) {
    if (!HasTableColumn(definition, entry.first)) return false;
  }
  return true;
}

void FillHeader(Json::Value& request, int queryType, const CString& tableName) {
  SetJsonInt(request, "querytype", queryType);
  SetJsonString(request, "tablename", tableName);
}

}  // namespace

CString MakeWhereClause(const CString& condition) {
  if (condition.contains(QLatin1String("WHERE"), Qt::CaseSensitive)) return QLatin1Char(' ') + condition;
  return QStringLiteral(" WHERE ") + condition;
}

CString MakeDeleteQuery(Json::Value& request, int tableNumber, const CString& condition) {
  const CString name = GetTableDefinition(tableNumber).name;
  const CString clause = MakeWhereClause(condition);
  if (IsJsonMirrorMode()) {
    FillHeader(request, kQueryDelete, name);
    SetJsonString(request, "where", clause);
  }
  return QStringLiteral("DELETE FROM ") + name + QLatin1Char(' ') + clause;
}

TABLE_COLUMN FindTableColumn(const TABLE_DEFINITION& definition, const CString& name) {
  for (const TABLE_COLUMN& column : definition.columns) {
    if (column.name == name) return column;
  }
  return {};
}

CString EscapeSqlQuotes(const CString& value) {
  CString text = value;
  // Text that is already escaped would be doubled again, so a value goes through once: it's
  // becomes it''s.
  return text.replace(QLatin1String("'"), QLatin1String("''"));
}

bool IsDigitsOnly(const CString& text) {
  if (text.isEmpty()) return false;
  for (const QChar c : text) {
    // Compared with the ASCII digits, since QChar::isDigit also accepts digits of other scripts:
    // 0915 passes, 09-15 does not.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

CString InlineConditionValues(const StatementCondition& condition) {
  CString text;
  qsizetype next = 0;
  for (const QChar c : condition.sql) {
    // Only the condition's own characters are scanned, so a "?" inside an inserted value stays:
    // a=? AND b=? with x? and y gives a='x?' AND b='y'. Once the values run out, a further "?" is
    // copied unchanged.
    if (c == QLatin1Char('?') && next < condition.values.size()) {
      text += SqlStringLiteral(condition.values[next++]);
    } else {
      text += c;
    }
  }
  return text;
}

bool IsJsonMirrorMode() { return (Switches().useServerDatabase.load() & SDB_JSON) != 0; }

bool BuildInsertStatement(CString& statement, Json::Value& request, int tableNumber, const ColumnValueMap& columns,
                          CStringArray& values) {
  statement.clear();
  const TABLE_DEFINITION& definition = GetTableDefinition(tableNumber);
  if (definition.name.isEmpty() || columns.empty() || !AllColumnsKnown(definition, columns)) return false;
  // Built in one string: every stored line comes through here.
  statement.reserve(32 + definition.name.size() + static_cast<qsizetype>(columns.size()) * 24);
  statement += QStringLiteral("INSERT INTO ") + definition.name + QStringLiteral(" (");
  values.reserve(values.size() + static_cast<qsizetype>(columns.size()));
  bool first = true;
  for (const auto& [name, value] : columns) {
    if (!first) statement += QStringLiteral(", ");
    first = false;
    statement += name;
    values << value;
  }
  // The map is not empty here, so the first "?" is written outright and the loop adds the rest:
  // two columns give (?, ?).
  statement += QStringLiteral(") VALUES (?");
  for (size_t i = 1; i < columns.size(); ++i) statement += QStringLiteral(", ?");
  statement += QLatin1Char(')');
  if (IsJsonMirrorMode()) {
    FillHeader(request, kQueryInsert, definition.name);
    FillParams(request, definition, columns);
  }
  return true;
}

bool BuildUpdateStatement(CString& statement, Json::Value& request, int tableNumber,
                          const StatementCondition& condition, const ColumnValueMap& columns, CStringArray& values) {
  statement.clear();
  const TABLE_DEFINITION& definition = GetTableDefinition(tableNumber);
  if (definition.name.isEmpty() || columns.empty() || !AllColumnsKnown(definition, columns)) return false;
  CStringArray assignments;
  for (const auto& [name, value] : columns) {
    assignments << name + QStringLiteral("=?");
    values << value;
  }
  // Placeholders bind from left to right, so the SET values must precede the condition's: SET
  // sName=? WHERE sMsgId=? takes the name, then the id.
  values << condition.values;
  statement = QStringLiteral("UPDATE ") + definition.name + QStringLiteral(" SET ") +
              assignments.join(QLatin1String(", ")) + MakeWhereClause(condition.sql);
  if (IsJsonMirrorMode()) {
    FillHeader(request, kQueryUpdate, definition.name);
    SetJsonString(request, "where", MakeWhereClause(InlineConditionValues(condition)));
    FillParams(request, definition, columns);
  }
  return true;
}

bool BuildDeleteStatement(CString& statement, Json::Value& request, int tableNumber,
                          const StatementCondition& condition, CStringArray& values) {
  statement.clear();
  if (GetTableDefinition(tableNumber).name.isEmpty()) return false;
  // MakeDeleteQuery also fills its request in the JSON mode. The first call keeps the placeholders
  // for local binding, so its request is thrown away; the second writes the values into the
  // caller's request, and its returned text is dropped.
  Json::Value unused;
  statement = MakeDeleteQuery(unused, tableNumber, condition.sql);
  if (IsJsonMirrorMode()) MakeDeleteQuery(request, tableNumber, InlineConditionValues(condition));
  values << condition.values;
  return true;
}
