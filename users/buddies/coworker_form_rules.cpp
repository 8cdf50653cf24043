// The co-worker form's rules without a window (coworker_form_rules.h).
#include "users/buddies/coworker_form_rules.h"

#include <json/json.h>

#include "common/json_helpers.h"
#include "common/url_template.h"

namespace {

// Looks the key up through a const reference, so a missing key reads as null and adds nothing to
// the reply. Null, numbers and other non-string values all come back as empty text.
CString JsonText(const Json::Value& object, const char* key) {
  const Json::Value& value = object[key];
  return value.isString() ? CString::fromStdString(value.asString()) : CString();
}

}  // namespace

CString FillCoworkerLookupAddress(const CString& templateText, const char* placeholder, const CString& value) {
  CString address = templateText;
  ReplacePlaceholder(address, placeholder, UrlEncodedUtf8(value));
  return address;
}

CString FillCoworkerSubmitAddress(const CString& templateText, const CoworkerSubmitValues& values) {
  CString address = templateText;
  ReplacePlaceholder(address, "[EMAIL]", UrlEncodedUtf8(values.email));
  ReplacePlaceholder(address, "[NAME]", UrlEncodedUtf8(values.name));
  ReplacePlaceholder(address, "[COMPANY]", UrlEncodedUtf8(values.company));
  ReplacePlaceholder(address, "[MYID]", UrlEncodedUtf8(values.ownId));
  ReplacePlaceholder(address, "[ATTACH]", UrlEncodedUtf8(values.attachKey));
  ReplacePlaceholder(address, "[PHONE]", UrlEncodedUtf8(values.phone));
  return address;
}

CoworkerLookup ReadCoworkerLookup(const CString& reply) {
  CoworkerLookup lookup;
  Json::Value root;
  // Text that is no JSON object leaves result empty, so NothingFound() is false for it: only a
  // readable answer saying "nothing" counts as no match.
  if (!ParseJsonText(reply, root) || !root.isObject()) return lookup;
  lookup.result = JsonText(root, "result");
  lookup.message = JsonText(root, "message");
  const Json::Value& list = root["list"];
  // Result and message are already set here, so an answer without a list still carries the
  // service's message.
  if (!list.isArray()) return lookup;
  for (const Json::Value& item : list) {
    // Skipped because a lookup by key is valid only on an object.
    if (!item.isObject()) continue;
    lookup.entries.push_back({JsonText(item, "name"), JsonText(item, "company"), JsonText(item, "phone"),
                              JsonText(item, "visiblephone"), JsonText(item, "email"), JsonText(item, "agreement"),
                              JsonText(item, "promise")});
  }
  return lookup;
}

CString CoworkerMenuLine(const CoworkerEntry& entry) {
  return entry.name + QLatin1Char('(') + entry.company + QStringLiteral(") ") + entry.visiblePhone;
}

CoworkerPhoneFields SplitCoworkerPhone(const CString& phone) {
  CoworkerPhoneFields fields;
  CString digits = phone;
  digits.remove(QLatin1Char('-'));
  // "010-1234-5678" becomes 11 characters and splits into "010", "1234" and "5678"; "011-234-5678"
  // has 10 and gets the middle "234". At 7 or fewer, split stays false and the fields stay empty.
  if (digits.size() <= 7) return fields;
  fields.split = true;
  fields.prefix = digits.left(3);
  fields.middle = digits.mid(3, digits.size() - 7);
  fields.last = digits.right(4);
  return fields;
}

CString CoworkerDocumentCopyName(const CString& base, const CString& sourcePath) {
  // Without a slash the index is -1 and mid(0) keeps the whole text. The dot is then sought in the
  // file name alone, so "/a.b/form" adds no extension while "/a.b/form.pdf" gives "agreemen.pdf".
  const qsizetype slash = sourcePath.lastIndexOf(QLatin1Char('/'));
  const CString fileName = sourcePath.mid(slash + 1);
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? base : base + fileName.mid(dot);
}

CString CoworkerUploadKey(const CString& ownId, const CString& timeKey) {
  // "kim" with "12345678901234567" gives "kim_12345678901234"; a shorter time key is used whole.
  return ownId + QLatin1Char('_') + timeKey.left(14);
}
