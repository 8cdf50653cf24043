#pragma once
// JSON in HTTP bodies, inter-process payloads, server-database records and query
// requests goes through these helpers, so that the rest of the program handles only
// wide texts. Documents, keys and string values are UTF-8 at the library boundary;
// written JSON keeps non-ASCII characters as they are (no \u escapes).
//
// The readers never let a library error escape: on any failure they give their
// failure value ("" for texts, -1 for numbers, false for tests). A member that
// holds -1 therefore reads like a failure in GetJsonInt; test IsJsonText first
// where that matters.
#include <json/json.h>

#include <string>
#include <string_view>

#include "platform/win_types.h"

// Parses a document; false, with `out` null, when it is not JSON. Comments are
// allowed; text after the top value is ignored.
bool ParseJsonText(const CString& document, Json::Value& out);

// Parses bytes with the library's default rules (comments and trailing commas
// allowed, a leading byte-order mark skipped); false when they are not JSON, nesting
// deeper than the reader allows included. `error` (when given) gets the reader's message.
bool ParseJsonBytes(std::string_view bytes, Json::Value& out, std::string* error = nullptr);

// Compact JSON ending in a line feed, as the server and the peers expect it.
std::string WriteJsonCompactUtf8(const Json::Value& value);
CString WriteJsonCompact(const Json::Value& value);

// True when the top value is an array or an object.
bool IsJsonText(const CString& text);

// The text with the escapes of a JSON string resolved ("\\", "\/", "\n", "\u00e9"
// ...); an escape that is not one stays as it stands.
CString JsonUnescapeText(const CString& text);

// A string member as it stands, a null member "", a boolean "true" or "false";
// "" when the document is not an object, the key is missing, or the member is a
// number, an array or an object.
CString GetJsonString(const CString& document, const CString& key);

// An integer member within 32 bits, an unsigned one below 2^31, a real one cut
// towards zero when it lies within 32 bits, a boolean 1 or 0, a null member 0;
// -1 otherwise (not an object, key missing, string, array, object, out of range).
int GetJsonInt(const CString& document, const CString& key);

// The member written as compact JSON with its line feed; "null\n" for a missing
// key; "" when the document is not an object.
CString GetJsonMemberText(const CString& document, const CString& key);

// With an empty key the whole top value, else the member (null when missing, and
// for any key on an array). `out` is left untouched when the document is neither
// an array nor an object. A leading byte-order mark is dropped first.
void GetJsonValue(const CString& document, const CString& key, Json::Value& out);

// Writers. Setting a member on a null target makes it an object; an existing member
// is replaced. A target that is neither null nor an object cannot take members and
// is left as it is.
// Sets target[key] to the text when it is not empty or `force` is set; an empty key
// makes the target itself that string value.
// A list of texts as a JSON array of strings, and back (items that are not strings
// are passed over; anything but an array gives no texts).
Json::Value JsonStringArray(const CStringArray& texts);
CStringArray JsonArrayStrings(const Json::Value& array);
void SetJsonString(Json::Value& target, const CString& key, const CString& text, bool force = false);
void SetJsonInt(Json::Value& target, const CString& key, int value);
// Sets target[key] to a copy of the value when it is not null or `force` is set.
void SetJsonValue(Json::Value& target, const CString& key, const Json::Value& value, bool force = false);
