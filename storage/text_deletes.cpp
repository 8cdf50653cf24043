#include "storage/text_deletes.h"

#include "common/id_list.h"
#include "storage/statement_builders.h"

bool HasOwnIds() { return !OwnerConditionIds().isEmpty(); }

CString OwnerConditionText(const CString& prefix) { return BuildOwnerCondition(prefix); }

CString AndOwner(const CString& clause) { return clause + QStringLiteral(" AND ") + OwnerConditionText(); }

CString Quoted(const CString& value) { return QLatin1Char('\'') + EscapeSqlQuotes(value) + QLatin1Char('\''); }

TextDelete MakeTextDelete(int tableNumber, const CString& condition) {
  TextDelete change;
  change.statement = MakeDeleteQuery(change.request, tableNumber, condition);
  return change;
}

bool RunTextDelete(DatabaseInterface& db, int familyBit, const TextDelete& change, const TypedRecordSender& typed,
                   TypedRecordRule rule) {
  return ExecuteAndMirror(db, familyBit, {change.statement, {}, change.request}, typed, rule);
}

void MirrorTextDelete(int familyBit, const TextDelete& change, const TypedRecordSender& typed, TypedRecordRule rule) {
  MirrorChange(familyBit, {change.statement, {}, change.request}, typed, rule);
}
