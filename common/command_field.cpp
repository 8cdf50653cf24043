#include "common/command_field.h"

CString CommandFieldText(const CString& value) {
  CString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c == u'\t') {
      out += u' ';
    } else if (c == u'\f') {
      continue;
    } else if (c == u'\r') {
      if (i + 1 < value.size() && value.at(i + 1) == u'\n') ++i;
      out += QStringLiteral("<BR>");
    } else if (c == u'\n') {
      out += QStringLiteral("<BR>");
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

CString ReplaceLineBreakMarks(CString field) {
  field.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  field.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
  return field;
}

}  // namespace

qsizetype CommandWordIndex(const CStringArray& rawFields) {
  for (qsizetype i = 0; i < rawFields.size(); ++i) {
    if (!rawFields[i].isEmpty()) return i;
  }
  return -1;
}

void SplitCommandLine(const CString& text, CString& word, CStringArray& args) {
  word.clear();
  args.clear();
  const CStringArray fields = text.split(QLatin1Char('\t'));
  const qsizetype at = CommandWordIndex(fields);
  if (at < 0) return;
  word = fields[at];
  for (qsizetype i = at + 1; i < fields.size(); ++i) args.append(ReplaceLineBreakMarks(fields[i]));
}

bool HasCommandSeparator(const CString& value) {
  for (const QChar c : value) {
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f') return true;
  }
  return false;
}
