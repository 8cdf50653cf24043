#include "storage/like_pattern.h"

#include "storage/statement_builders.h"

namespace {

const QLatin1String kEscapeClause(" ESCAPE '\\'");

}  // namespace

CString ContainsPattern(const CString& text) {
  CString pattern;
  pattern.reserve(text.size() + 2);
  pattern += QLatin1Char('%');
  for (const QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) pattern += QLatin1Char('\\');
    pattern += c;
  }
  pattern += QLatin1Char('%');
  return pattern;
}

CString ContainsCondition(const CString& column) { return column + QLatin1String(" LIKE ?") + kEscapeClause; }

CString ContainsConditionText(const CString& column, const CString& text) {
  return column + QLatin1String(" LIKE '") + EscapeSqlQuotes(ContainsPattern(text)) + QLatin1Char('\'') + kEscapeClause;
}
