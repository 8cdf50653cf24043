#include "users/detail/user_detail_layout.h"

#include <algorithm>

#include "common/text_convert.h"

CStringArray PaddedDetailItems(const CString& record, int minimum) {
  CStringArray items = record.split(QLatin1Char('#'));
  while (items.size() < minimum) items << CString();
  return items;
}

int FirstDetailHeight(bool configuredLayout, bool webPage) {
  if (configuredLayout) return 165;
  return 561 + (webPage ? 30 : 0);
}

int DefaultRowsHeight(bool photoHidden) {
  constexpr int kHeaders = 3;
  constexpr int kLabelled = 4;
  return (photoHidden ? 45 : 257) + 30 * kHeaders + 50 * kLabelled + 30;
}

int ExtensionGrowth(int extensions) {
  if (extensions >= 3) return 40;
  return extensions == 2 ? 20 : 0;
}

DetailButtons DecideDetailButtons(const DetailButtonRights& r) {
  DetailButtons b;
  if (r.webPage) return b;
  b.chat = r.chatFunction && !(r.ownRecord && r.ownInfoEdit);
  b.note = r.noteFunction && !(r.ownRecord && r.ownInfoEdit);
  b.call = r.useUc && !r.ownRecord;
  b.remote = r.remoteAllowed && !r.ownRecord;
  return b;
}

std::vector<DetailRow> DefaultDetailRows(const CStringArray& items) {
  const auto item = [&items](int i) { return i < items.size() ? items[i] : CString(); };
  return {
      {1, QStringLiteral(u"전화번호"), {}},      {2, QStringLiteral(u"회사"), item(3)},
      {2, QStringLiteral(u"개인"), item(5)},     {1, QStringLiteral(u"이메일"), {}},
      {2, QStringLiteral(u"이메일"), item(4)},   {1, QStringLiteral(u"기타"), {}},
      {2, QStringLiteral(u"업무"), item(11)},
  };
}

std::vector<ConfiguredRow> ParseDetailLayout(const CString& layoutText) {
  std::vector<ConfiguredRow> rows;
  if (layoutText.isEmpty()) return rows;
  for (const CString& piece : layoutText.split(QLatin1Char(','))) {
    const CStringArray parts = piece.split(QLatin1Char(':'));
    if (parts.size() != 3) continue;
    rows.push_back({parts[0], parts[1].toInt(), std::max(parts[2].toInt(), 1)});
  }
  return rows;
}

CString ConfiguredRowValue(const CStringArray& items, const ConfiguredRow& row, bool firstRow, bool infoPublic) {
  CString value = row.index >= 0 && row.index < items.size() ? items[row.index] : CString();
  if (!infoPublic && !firstRow && !value.isEmpty()) return QStringLiteral("****");
  value.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  value.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
  return value;
}

std::vector<EditableField> ParseEditableFields(const CString& editText) {
  std::vector<EditableField> fields;
  if (editText.isEmpty()) return fields;
  for (const CString& piece : editText.split(QLatin1Char(','))) {
    const CStringArray parts = piece.split(QLatin1Char(':'));
    if (parts.size() == 2) fields.push_back({parts[0], parts[1]});
  }
  return fields;
}

CString FillSubmitAddress(const CString& address, const CString& ownId,
                          const std::vector<std::pair<CString, CString>>& placeholderValues) {
  CString filled = address;
  filled.replace(QStringLiteral("[ID]"), ownId);
  for (const auto& [placeholder, value] : placeholderValues) {
    if (placeholder.isEmpty()) continue;
    filled.replace(placeholder, UrlEncodeMultiByte(value.toUtf8()));
  }
  return filled;
}

CString DigitsOf(const CString& number) {
  CString digits;
  for (const QChar c : number)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  return digits;
}

CStringArray ExtraExtensionNumbers(const CStringArray& items) {
  CStringArray numbers;
  for (int i = 22; i <= 24 && i < items.size(); ++i) {
    const CString& number = items[i];
    if (number.isEmpty() || numbers.contains(number)) continue;
    if (DigitsOf(number).size() == 7) numbers << number;
  }
  return numbers;
}

bool IsCallableNumber(const CString& number, const CString& phoneState) {
  return DigitsOf(number).size() != 7 || phoneState == QLatin1String("1");
}

CString WrapDetailText(const CString& text, int width, int limit, const std::function<int(const CString&)>& measure) {
  CStringArray lines;
  CString line;
  int i = 0;
  while (i < text.size()) {
    if (text[i] == QLatin1Char('\n')) {
      lines << line;
      line.clear();
      ++i;
      continue;
    }
    int end = i + 1;  // the piece is the single character unless a break is near
    for (int k = i; k < std::min<int>(text.size(), i + 10); ++k) {
      if (text[k] == QLatin1Char(' ') || text[k] == QLatin1Char('/')) {
        end = k + 1;
        break;
      }
      if (text[k] == QLatin1Char('\n')) {
        end = std::max(k, i + 1);
        break;
      }
    }
    const CString piece = text.mid(i, end - i);
    if (!line.isEmpty() && measure(line + piece) > width) {
      lines << line;
      line = piece;
    } else {
      line += piece;
    }
    i = end;
  }
  if (!line.isEmpty()) lines << line;
  if (limit >= 0 && lines.size() > limit) lines = lines.mid(0, limit);
  return lines.join(QLatin1Char('\n'));
}
