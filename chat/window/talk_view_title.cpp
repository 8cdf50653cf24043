/*
 * Builds the title, member and count texts of a chat room, and the key and address of its picture.
 * BuildTalkTitle picks the SITE11 or the standard form, then cuts the result at its first line
 * feed, so neither form has to deal with multi-line names. Ids and names arrive as comma-separated
 * lists matched by position. Nothing is kept between calls.
 */
#include "chat/window/talk_view_title.h"

#include "common/id_list.h"

namespace {

const CString kPersons = QStringLiteral(u"명");

// Splitting an empty text would give one empty entry, which the callers would count as a member.
CStringArray Split(const CString& text) {
  return text.isEmpty() ? CStringArray() : text.split(QLatin1Char(','));
}

// Marker and text go in with one arg call, so a "%2" inside a room name stays as typed. Count 3
// with "Lunch" gives "(3명) Lunch".
CString CountedTitle(int count, const CString& text) {
  return QStringLiteral("(%1%2) %3").arg(count).arg(kPersons, text);
}

// The passed name up to its first blank, unless the blank is the first character or
// there is none.
CString FirstWord(const CString& name) {
  const int blank = name.indexOf(QLatin1Char(' '));
  return blank > 0 ? name.left(blank) : name;
}

CString CutBeforeHash(const CString& name) {
  const int hash = name.indexOf(QLatin1Char('#'));
  return hash > 0 ? name.left(hash) : name;
}

TalkTitleTexts Site11Title(const TalkTitleInput& in) {
  TalkTitleTexts out;
  out.title = in.conference ? in.passedName : in.storedName;
  const CStringArray names = Split(in.memberNames);
  CStringArray shown;
  for (const CString& name : names) shown << CutBeforeHash(name);
  out.memberText = shown.join(QStringLiteral(", "));
  const bool counted = in.roomId.startsWith(QLatin1String("GROUP_")) || in.conference;
  // The count includes the user, since the names are not filtered here; other rooms get a single
  // blank.
  out.countText = counted ? QStringLiteral("(%1)").arg(names.size()) : QStringLiteral(" ");
  return out;
}

TalkTitleTexts StandardTitle(const TalkTitleInput& in) {
  CStringArray ids = Split(in.memberIds);
  CStringArray names = Split(in.memberNames);
  // A list holding just the user is left alone, so the title still has a name to show.
  if (in.memberIds != in.ownId) {
    for (int i = 0; i < ids.size(); ++i) {
      if (StripIdSuffix(ids[i]) != in.ownId) continue;
      ids.removeAt(i);
      // Removed at the same index to keep both lists parallel; the name list may be shorter.
      if (i < names.size()) names.removeAt(i);
      break;
    }
  }
  TalkTitleTexts out;
  if (!in.storedName.isEmpty()) {
    // The 1 stands for the user removed above: ids "a,b,me" give "(3명)". The member text stays
    // empty on this path.
    out.title = CountedTitle(static_cast<int>(names.size()) + 1, in.passedName);
    return out;
  }
  CString text;
  for (int i = 0; i < ids.size(); ++i) {
    if (!text.isEmpty()) text += QStringLiteral(", ");
    const std::optional<CString> record = in.findUser ? in.findUser(ids[i]) : std::nullopt;
    // value(i) yields an empty name when the list is too short, where names[i] would be out of
    // range.
    text += TalkMemberDisplay(ids[i], names.value(i), record, in.method);
  }
  out.memberText = text;
  out.title = names.size() > 1 ? CountedTitle(static_cast<int>(names.size()) + 1, text) : text;
  return out;
}

}  // namespace

CString TalkMemberDisplay(const CString& id, const CString& passedName, const std::optional<CString>& record,
                          const CString& method) {
  // Without a record there are no parts, so the methods fall back to the passed name. Record
  // "A#B#C" gives "C A B" for PART NAME, "C A" for PART NAMEONLY, "A" for NAMEONLY and "A B" by
  // default.
  const CStringArray p = record ? record->split(QLatin1Char('#')) : CStringArray();
  const int parts = static_cast<int>(p.size());
  if (method == QLatin1String("PART NAME")) return parts > 2 ? p[2] + " " + p[0] + " " + p[1] : passedName;
  if (method == QLatin1String("PART NAMEONLY")) return parts > 2 ? p[2] + " " + p[0] : passedName;
  if (method == QLatin1String("NAME ID")) {
    const CString name = parts > 1 ? p[0] + " " + p[1] : passedName;
    return name + "(" + id + ")";
  }
  if (method == QLatin1String("NAMEONLY")) return parts > 1 ? p[0] : FirstWord(passedName);
  return parts > 1 ? p[0] + " " + p[1] : passedName;
}

TalkTitleTexts BuildTalkTitle(const TalkTitleInput& input) {
  TalkTitleTexts out = input.site11 ? Site11Title(input) : StandardTitle(input);
  const int lineFeed = out.title.indexOf(QLatin1Char('\n'));
  if (lineFeed >= 0) out.title.truncate(lineFeed);
  return out;
}

// With own id "me", "a,me,b" gives "a&b". A room of the user alone gives an empty key, which
// TalkPictureUrl replaces with the own id.
CString BuildTalkMemberKey(const CString& memberIds, const CString& ownId) {
  CStringArray others;
  for (const CString& id : Split(memberIds))
    if (id != ownId) others << id;
  return others.join(QLatin1Char('&'));
}

CString TalkPictureUrl(const CString& host, int port, const CString& memberKey, const CString& ownId,
                       bool groupRoom) {
  CString key = memberKey.isEmpty() ? ownId : memberKey;
  CStringArray parts = key.split(QLatin1Char('&'));
  // The key "a&b&c&d&e" becomes "a&b&c&d"; four ids or fewer stay as they are.
  if (parts.size() >= 5) key = parts.mid(0, 4).join(QLatin1Char('&'));
  return QStringLiteral("http://%1:%2/%3%4.jpg").arg(host).arg(port).arg(groupRoom ? "[40:40]" : "", key);
}
