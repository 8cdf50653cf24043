/*
 * Turns a member's "#"-separated detail text into numbered phone entries, puts them into a
 * sub-menu, and maps the chosen command id back to its number. The id is tied to the detail piece,
 * not to the menu position, because MayDialNumber() uses it to pick the matching call right. The
 * question helpers fill in the member's name and position, and the client settings decide on
 * wording and whether to ask.
 */
#include "chat/transcript/member_phone_entries.h"

#include "common/settings_reader.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "platform/menu.h"
#include "storage/org_records.h"

namespace {

constexpr int kExtensionDigits = 7;

INDEX_AND_PHONE Entry(UINT id, const CString& number) { return {id, number, static_cast<int>(KeepDigitsOnly(number).size())}; }

}  // namespace

std::vector<INDEX_AND_PHONE> BuildPhoneEntries(const CString& detailText) {
  const CStringArray pieces = detailText.split(QLatin1Char('#'));
  // value() gives an empty string past the end, so a short detail text yields fewer entries
  // instead of an out-of-range read.
  const CString a = pieces.value(22);
  const CString b = pieces.value(23);
  const CString c = pieces.value(24);
  const CString d = pieces.value(5);
  std::vector<INDEX_AND_PHONE> entries;
  if (!a.isEmpty()) entries.push_back(Entry(kPhoneCommandFirst, a));
  // A repeat is dropped but its id is not reused: with b equal to a, c still gets 90002.
  if (!b.isEmpty() && b != a) entries.push_back(Entry(kPhoneCommandFirst + 1, b));
  if (!c.isEmpty() && c != a && c != b) entries.push_back(Entry(kPhoneCommandFirst + 2, c));
  // One pass: an extension comes before the longer number in front of it.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    // Digit counts 11, 7, 7 become 7, 11, 7 and then 7, 7, 11, so both extensions lead in their
    // old order.
    if (entries[i].digits == kExtensionDigits && entries[i].digits < entries[i - 1].digits)
      std::swap(entries[i], entries[i - 1]);
  }
  // Added after the pass so it stays last; it is not checked for repeats.
  if (!d.isEmpty()) entries.push_back(Entry(kPhoneCommandLast, d));
  return entries;
}

bool AppendPhoneSubMenu(CMenu* menu, const std::vector<INDEX_AND_PHONE>& entries) {
  if (entries.empty()) return false;
  CMenu sub;
  sub.CreatePopupMenu();
  for (const INDEX_AND_PHONE& entry : entries) sub.AppendMenu(MF_STRING, entry.id, entry.number);
  // Detach() gives the handle to the parent menu; otherwise the local CMenu would destroy it on
  // return.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), QStringLiteral(u"전화걸기"));
  return true;
}

CString PhoneNumberOf(const std::vector<INDEX_AND_PHONE>& entries, UINT id) {
  for (const INDEX_AND_PHONE& entry : entries)
    if (entry.id == id) return entry.number;
  return CString();
}

bool MayDialNumber(const User& user, UINT id, const CString& number) {
  // Piece 5 keeps this "0", so a seven-digit number there is refused, while other lengths pass
  // whatever the right is.
  CString right = QStringLiteral("0");
  if (id == kPhoneCommandFirst) right = user.phoneStatus;
  if (id == kPhoneCommandFirst + 1) right = user.phoneStatus2;
  if (id == kPhoneCommandFirst + 2) right = user.phoneStatus3;
  return right == QLatin1String("1") || KeepDigitsOnly(number).size() != kExtensionDigits;
}

CString FillMemberQuestion(CString question, const CString& nameText) {
  const CStringArray pieces = nameText.split(QLatin1Char('#'));
  question.replace(QStringLiteral("[USERNAME]"), pieces.size() > 1 ? pieces.value(0) : nameText);
  if (pieces.value(1).isEmpty()) {
    question.remove(QStringLiteral("[[USERPOSITION]]"));
  } else {
    // Only the inner brackets are part of the match, so "[[USERPOSITION]]" becomes "[Manager]";
    // without a position the branch above removes both pairs.
    question.replace(QStringLiteral("[USERPOSITION]"), pieces.value(1));
  }
  return question;
}

CString CallQuestionFor(const CString& nameText) {
  const CString built = FillMemberQuestion(
      GETSINGLE(CResourceMgr).GetString("ST_MAKE_CALL_MESSAGE2",
                                        QStringLiteral(u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n전화를 거시겠습니까?")),
      nameText);
  // The filled question is only the default here; a text returned from the setting does not pass
  // through the placeholder filling.
  return ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", built);
}

bool CallsWithoutQuestion() {
  return ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") == QLatin1String("N");
}
