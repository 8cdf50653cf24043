/*
 * Adds one placeholder for each value, so sql and values stay in step; the parentheses hold the
 * ORs together when a caller appends AND terms.
 */
#include "storage/owner_condition.h"

#include "common/id_list.h"

OwnerCondition MakeOwnerCondition(const CString& prefix) {
  OwnerCondition condition;
  condition.values = OwnerConditionIds();
  if (condition.values.isEmpty()) {
    condition.sql = QStringLiteral("(1=0)");
    return condition;
  }
  QStringList parts;
  for (int i = 0; i < condition.values.size(); ++i) parts << prefix + QStringLiteral("sOwnerId=?");
  condition.sql = QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
  return condition;
}
