#include "storage/owner_condition.h"

#include "common/session_state.h"

OwnerCondition MakeOwnerCondition(const CString& prefix) {
  OwnerCondition condition;
  GetMyOwnerIds(condition.values);
  if (condition.values.isEmpty()) condition.values.append(GetOwnerId());
  QStringList parts;
  for (int i = 0; i < condition.values.size(); ++i) parts << prefix + QStringLiteral("sOwnerId=?");
  condition.sql = QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
  return condition;
}
