#include "storage/server_row_intake.h"

CString ServerRowInsertHead(const CString& table, const std::vector<CString>& columns) {
  CStringArray names{QStringLiteral("sOwnerId")};
  for (const CString& c : columns) names << c;
  return QStringLiteral("INSERT OR REPLACE INTO ") + table + QStringLiteral(" (") + names.join(QLatin1String(", ")) +
         QStringLiteral(") VALUES ");
}

CStringArray ServerRowValues(const std::vector<CString>& columns, const CString& owner, const CStringArray& fields,
                             qsizetype firstField) {
  CStringArray values{owner};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const qsizetype f = firstField + static_cast<qsizetype>(i);
    if (f < fields.size()) {
      values << fields[f];
    } else {
      // A note row without its hidden-receivers flag has none.
      values << (columns[i] == QLatin1String("sHiddenReceivers") ? QStringLiteral("N") : QStringLiteral(""));
    }
  }
  return values;
}

CString ServerRowPlaceholders(qsizetype count) {
  CString text = QStringLiteral("(");
  for (qsizetype i = 0; i < count; ++i) text += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
  return text + QLatin1Char(')');
}
