#include "common/command_field.h"

#include <algorithm>

namespace {

CString FieldText(const CString& value, bool keepLineBreaks) {
  CString out;
  out.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value.at(i);
    if (c == u'\t') {
      out += u' ';
    } else if (c == u'\f') {
      continue;
    } else if (keepLineBreaks) {
      out += c;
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

}  // namespace

CString CommandFieldText(const CString& value) { return FieldText(value, false); }

CString CommandFieldTextKeepingLineBreaks(const CString& value) { return FieldText(value, true); }

namespace {

bool IsLineBreakMarkAt(const CString& text, qsizetype at) {
  if (at + 4 > text.size() || text.at(at + 3) != u'>') return false;
  const QChar b = text.at(at + 1);
  const QChar r = text.at(at + 2);
  return (b == u'B' && r == u'R') || (b == u'b' && r == u'r');
}

// "<BR>" and "<br>" (not mixed case) become line breaks, in one pass: a field without
// a mark is handed back as it is, and no replacement can make a new mark.
CString ReplaceLineBreakMarks(const CString& field) {
  qsizetype at = field.indexOf(u'<');
  while (at >= 0 && !IsLineBreakMarkAt(field, at)) at = field.indexOf(u'<', at + 1);
  if (at < 0) return field;
  CString out;
  out.reserve(field.size());
  qsizetype from = 0;
  for (; at >= 0; at = field.indexOf(u'<', from)) {
    out.append(field.constData() + from, at - from);
    const bool mark = IsLineBreakMarkAt(field, at);
    out.append(mark ? QChar(u'\n') : QChar(u'<'));
    from = at + (mark ? 4 : 1);
  }
  out.append(field.constData() + from, field.size() - from);
  return out;
}

}  // namespace

qsizetype CommandWordIndex(const CStringArray& rawFields) {
  for (qsizetype i = 0; i < rawFields.size(); ++i) {
    if (!rawFields[i].isEmpty()) return i;
  }
  return -1;
}

// Splits in one walk over the line with the argument list sized once: every received
// line comes through here on the receive thread, and lists grown field by field cost
// it a reallocation every few fields.
void SplitCommandLine(const CString& text, CString& word, CStringArray& args) {
  word.clear();
  args.clear();
  const qsizetype size = text.size();
  qsizetype from = 0;
  qsizetype end = 0;
  for (;; from = end + 1) {
    end = text.indexOf(u'\t', from);
    if (end < 0) end = size;
    if (end > from) break;
    if (end == size) return;  // every field is empty
  }
  word = text.mid(from, end - from);
  if (end == size) return;
  const QChar* const data = text.constData();
  args.reserve(std::count(data + end, data + size, QChar(u'\t')));
  while (end < size) {
    from = end + 1;
    end = text.indexOf(u'\t', from);
    if (end < 0) end = size;
    args.append(ReplaceLineBreakMarks(text.mid(from, end - from)));
  }
}

bool HasCommandSeparator(const CString& value) {
  for (const QChar c : value) {
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f') return true;
  }
  return false;
}
