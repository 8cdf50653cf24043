/*
 * Builds the JSON object that names a document and the people who may edit it. The people come
 * either from the line or from the room, never from both, as two parallel arrays of ids and names.
 * These are renamed by login where asked and joined with commas again.
 */
#include "chat/window/coedit_attendees.h"

#include <json/json.h>

#include "common/json_helpers.h"

namespace {

constexpr int kLoginNamePart = 9;
constexpr int kNamePart = 0;

struct Attendees {
  CStringArray ids;
  CStringArray names;
};

Attendees SplitAttendees(const CString& ids, const CString& names) {
  Attendees people;
  people.ids = ids.split(QLatin1Char(','));
  people.names = names.split(QLatin1Char(','));
  // Splitting an empty text gives one empty piece, which would count as an attendee.
  if (ids.isEmpty()) people.ids.clear();
  while (people.names.size() < people.ids.size()) people.names.append(CString());
  // The ids set the count: for ids "a,b" the names "X,Y,Z" lose Z, and the name "X" alone is
  // followed by an empty one.
  people.names.resize(people.ids.size());
  return people;
}

void NameByLogin(Attendees& people, const CoEditUserRecord& userRecord) {
  for (qsizetype i = 0; i < people.ids.size(); ++i) {
    CString record;
    if (!userRecord || !userRecord(people.ids[i], record)) continue;
    const CStringArray parts = record.split(QLatin1Char('#'));
    // A record with fewer than ten parts or an empty login name changes neither id nor name.
    if (parts.size() <= kLoginNamePart || parts[kLoginNamePart].isEmpty()) continue;
    people.ids[i] = parts[kLoginNamePart];
    people.names[i] = parts[kNamePart];
  }
}

}  // namespace

CString CoEditAttendeesJson(const CString& lineJson, const CString& memberIds, const CString& memberNames,
                            bool nameLogin, const CoEditUserRecord& userRecord) {
  Json::Value line;
  // A line that is no JSON object counts as an empty one, so "filename" and "fileLength" come out
  // as null.
  if (!ParseJsonText(lineJson, line) || !line.isObject()) line = Json::Value(Json::objectValue);
  const CString lineIds = GetJsonString(lineJson, QStringLiteral("sUserIds"));
  Attendees people = lineIds.isEmpty() ? SplitAttendees(memberIds, memberNames)
                                       : SplitAttendees(lineIds, GetJsonString(lineJson, QStringLiteral("sUserNames")));
  if (nameLogin) NameByLogin(people, userRecord);
  Json::Value object(Json::objectValue);
  object["filename"] = line["filename"];
  object["fileLength"] = line["fileLength"];
  SetJsonString(object, QStringLiteral("sUserIds"), people.ids.join(QLatin1Char(',')), true);
  SetJsonString(object, QStringLiteral("sUserNames"), people.names.join(QLatin1Char(',')), true);
  return WriteJsonCompact(object);
}
