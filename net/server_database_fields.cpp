#include "net/server_database_fields.h"

namespace {

constexpr char16_t kEscape = 0x1B;

struct EscapedChar {
  char16_t plain;
  char16_t letter;
};
constexpr EscapedChar kEscapes[] = {{kEscape, u'e'}, {u'\t', u't'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\f', u'f'}};

bool PlainFor(char16_t letter, char16_t& plain) {
  for (const EscapedChar& e : kEscapes) {
    if (letter == e.letter) {
      plain = e.plain;
      return true;
    }
  }
  return false;
}

}  // namespace

CString EncodeServerDatabaseField(const CString& text) {
  CString encoded;
  encoded.reserve(text.size());
  for (const QChar c : text) {
    bool escaped = false;
    for (const EscapedChar& e : kEscapes) {
      if (c.unicode() == e.plain) {
        encoded += QChar(kEscape);
        encoded += QChar(e.letter);
        escaped = true;
        break;
      }
    }
    if (!escaped) encoded += c;
  }
  return encoded;
}

CString DecodeServerDatabaseField(const CString& text) {
  CString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t original = 0;
    if (text[i].unicode() == kEscape && i + 1 < text.size() && PlainFor(text[i + 1].unicode(), original)) {
      plain += QChar(original);
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The escapes are ASCII, so UTF-8 bytes decode the same way.
std::string DecodeServerDatabaseField(const std::string& utf8) {
  std::string plain;
  plain.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    char16_t original = 0;
    if (utf8[i] == static_cast<char>(kEscape) && i + 1 < utf8.size() &&
        PlainFor(static_cast<unsigned char>(utf8[i + 1]), original)) {
      plain += static_cast<char>(original);
      ++i;
    } else {
      plain += utf8[i];
    }
  }
  return plain;
}
