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

bool HasCommandSeparator(const CString& value) {
  for (const QChar c : value) {
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f') return true;
  }
  return false;
}
