#include "common/json_helpers.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/text_codec.h"

namespace {

std::string Utf8(const CString& text) { return qv::ToUtf8(text).toStdString(); }
CString Wide(const std::string& text) { return qv::FromUtf8(text); }

const Json::CharReaderBuilder& ReaderSettings() {
  static const Json::CharReaderBuilder builder = [] {
    Json::CharReaderBuilder b;
    b["collectComments"] = false;  // comments are allowed but never written back
    b["allowComments"] = true;
    b["allowTrailingCommas"] = false;
    b["strictRoot"] = false;
    b["failIfExtra"] = false;
    b["skipBom"] = false;
    return b;
  }();
  return builder;
}

const Json::StreamWriterBuilder& WriterSettings() {
  static const Json::StreamWriterBuilder builder = [] {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    b["emitUTF8"] = true;
    return b;
  }();
  return builder;
}

bool ParseUtf8(const std::string& bytes, Json::Value& out) {
  out = Json::Value();
  try {
    const std::unique_ptr<Json::CharReader> reader(ReaderSettings().newCharReader());
    std::string errors;
    if (reader->parse(bytes.data(), bytes.data() + bytes.size(), &out, &errors)) return true;
  } catch (const std::exception&) {
    // Nesting deeper than the reader allows: treated as not JSON.
  }
  out = Json::Value();
  return false;
}

// The member of an object document, or nullptr when the document is not an object
// or lacks the key.
const Json::Value* FindMember(const Json::Value& root, const CString& key) {
  if (!root.isObject()) return nullptr;
  const std::string name = Utf8(key);
  return root.find(name.data(), name.data() + name.size());
}

bool CanTakeMembers(const Json::Value& target) { return target.isNull() || target.isObject(); }

}  // namespace

bool ParseJsonText(const CString& document, Json::Value& out) { return ParseUtf8(Utf8(document), out); }

bool ParseJsonBytes(std::string_view bytes, Json::Value& out, std::string* error) {
  std::string message;
  try {
    const Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (reader->parse(bytes.data(), bytes.data() + bytes.size(), &out, &message)) return true;
  } catch (const std::exception& tooDeep) {
    message = tooDeep.what();
  }
  if (error) *error = message;
  return false;
}

std::string WriteJsonCompactUtf8(const Json::Value& value) { return Json::writeString(WriterSettings(), value) + "\n"; }

CString WriteJsonCompact(const Json::Value& value) { return Wide(WriteJsonCompactUtf8(value)); }

bool IsJsonText(const CString& text) {
  Json::Value root;
  ParseJsonText(text, root);
  return root.isArray() || root.isObject();
}

CString GetJsonString(const CString& document, const CString& key) {
  Json::Value root;
  ParseJsonText(document, root);
  const Json::Value* member = FindMember(root, key);
  if (member == nullptr) return {};
  switch (member->type()) {
    case Json::stringValue: return Wide(member->asString());
    case Json::booleanValue: return member->asBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return {};
  }
}

int GetJsonInt(const CString& document, const CString& key) {
  constexpr int kFailure = -1;
  Json::Value root;
  ParseJsonText(document, root);
  const Json::Value* member = FindMember(root, key);
  if (member == nullptr) return kFailure;
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  switch (member->type()) {
    case Json::nullValue: return 0;
    case Json::booleanValue: return member->asBool() ? 1 : 0;
    case Json::intValue: {
      const Json::LargestInt v = member->asLargestInt();
      return (v >= kMin && v <= kMax) ? static_cast<int>(v) : kFailure;
    }
    case Json::uintValue: {
      const Json::LargestUInt v = member->asLargestUInt();
      return v <= static_cast<Json::LargestUInt>(kMax) ? static_cast<int>(v) : kFailure;
    }
    case Json::realValue: {
      const double v = member->asDouble();
      return (v >= kMin && v <= kMax) ? static_cast<int>(std::trunc(v)) : kFailure;
    }
    default: return kFailure;
  }
}

CString GetJsonMemberText(const CString& document, const CString& key) {
  Json::Value root;
  ParseJsonText(document, root);
  if (!root.isObject()) return {};
  const Json::Value* member = FindMember(root, key);
  return WriteJsonCompact(member ? *member : Json::Value());
}

void GetJsonValue(const CString& document, const CString& key, Json::Value& out) {
  CString text = document;
  // A byte-order mark (or the "?" it became in an older conversion) before the document.
  if (text.startsWith(QChar(0xFEFF)) || text.startsWith(QLatin1Char('?'))) text.remove(0, 1);
  Json::Value root;
  ParseJsonText(text, root);
  if (!root.isArray() && !root.isObject()) return;
  if (key.isEmpty()) {
    out = root;
    return;
  }
  const Json::Value* member = FindMember(root, key);
  out = member ? *member : Json::Value();
}

void SetJsonString(Json::Value& target, const CString& key, const CString& text, bool force) {
  if (text.isEmpty() && !force) return;
  if (key.isEmpty()) {
    target = Json::Value(Utf8(text));
    return;
  }
  if (!CanTakeMembers(target)) return;
  target[Utf8(key)] = Json::Value(Utf8(text));
}

void SetJsonInt(Json::Value& target, const CString& key, int value) {
  if (!CanTakeMembers(target)) return;
  target[Utf8(key)] = Json::Value(value);
}

void SetJsonValue(Json::Value& target, const CString& key, const Json::Value& value, bool force) {
  if (value.isNull() && !force) return;
  if (!CanTakeMembers(target)) return;
  target[Utf8(key)] = value;
}

namespace {

// The character of a one-letter escape, or a null character for none.
QChar SimpleJsonEscape(QChar letter) {
  switch (letter.unicode()) {
    case '"': return QLatin1Char('"');
    case '\\': return QLatin1Char('\\');
    case '/': return QLatin1Char('/');
    case 'b': return QChar(0x08);
    case 'f': return QChar(0x0C);
    case 'n': return QLatin1Char('\n');
    case 'r': return QLatin1Char('\r');
    case 't': return QLatin1Char('\t');
    default: return QChar();
  }
}

}  // namespace

CString JsonUnescapeText(const CString& text) {
  CString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('\\') || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    const QChar letter = text[i + 1];
    if (letter == QLatin1Char('u') && i + 5 < text.size()) {
      bool ok = false;
      const ushort unit = text.mid(i + 2, 4).toUShort(&ok, 16);
      if (ok) {
        out += QChar(unit);  // surrogate pairs arrive as two escapes and join in UTF-16
        i += 5;
        continue;
      }
    }
    const QChar simple = SimpleJsonEscape(letter);
    if (simple.isNull()) {
      out += text[i];
      continue;
    }
    out += simple;
    ++i;
  }
  return out;
}

Json::Value JsonStringArray(const CStringArray& texts) {
  Json::Value array(Json::arrayValue);
  for (const CString& text : texts) array.append(text.toStdString());
  return array;
}

CStringArray JsonArrayStrings(const Json::Value& array) {
  CStringArray texts;
  if (!array.isArray()) return texts;
  for (const Json::Value& item : array)
    if (item.isString()) texts << QString::fromStdString(item.asString());
  return texts;
}
