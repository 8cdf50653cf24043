/*
 * Cuts "#"-separated directory records into fields, fills users from reply lines and passes
 * results on to windows. FillUserFromLine is the centre: it copies the line's fields first, then
 * derives the telephone states, public flag and tooltip from the information record it has just
 * stored. FieldView does the lookup behind both RecordField and InfoPublicOf, without copying the
 * record. The helpers at the end deliver work later, through posted messages or the application's
 * event queue.
 */
#include "net/directory_reply_helpers.h"

#include <QCoreApplication>
#include <QStringView>
#include <optional>
#include <vector>

#include "common/alert_box.h"

#include "common/queued_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "net/directory_messages.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/window_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

CDBEmulator& ReplyStore() { return ServerDatabaseStore(); }
DirectoryCache& ReplyDirectory() { return ServerDatabaseStore().Directory(); }

namespace {

// The index-th "#" field of a record, found in place (a user's record has some thirty
// fields and one is read for each user of a loading organisation); nothing when the
// record has fewer fields.
std::optional<QStringView> FieldView(QStringView record, int index) {
  if (index < 0) return std::nullopt;
  const QChar* const begin = record.data();
  const QChar* const end = begin + record.size();
  const QChar* start = begin;
  // Each "#" passed raises seen, and the step after it puts start on the next field's first
  // character: in "a#b#c", index 1 stops at "b". A record ending in "#" has a last field that is
  // empty but present, so the caller gets an empty view rather than nothing.
  for (int seen = 0; seen < index; ++start) {
    if (start == end) return std::nullopt;
    if (*start == u'#') ++seen;
  }
  const QChar* stop = start;
  while (stop != end && *stop != u'#') ++stop;
  return QStringView(start, stop);
}

}  // namespace

CString RecordField(const CString& record, int index) {
  const std::optional<QStringView> field = FieldView(record, index);
  return field ? field->toString() : CString();
}

// An empty record counts as one field, since split keeps empty pieces; "a#b" gives 2.
int RecordFieldCount(const CString& record) { return static_cast<int>(record.split('#').size()); }

HWND WindowFromText(const CString& text) {
  bool ok = false;
  const qulonglong value = text.trimmed().toULongLong(&ok);
  return ok ? static_cast<HWND>(value) : 0;
}

bool IsHiddenId(const CString& id) {
  const CString fragment = ReplyStore().GetConfigValue("HIDDEN_ID");
  if (fragment.isEmpty()) return false;
  // The rule works both ways: a user whose own id holds the fragment sees only ids that hold it,
  // and everyone else sees only ids that do not. With no fragment set, nothing is hidden.
  const bool iAmHidden = GetMyUserId().contains(fragment);
  return iAmHidden ? !id.contains(fragment) : id.contains(fragment);
}

int InfoPublicOf(const CString& info, int current) {
  // Literal texts: the setting is read for each user of a loading organisation.
  if (ReadIniCached(QStringLiteral("TREE"), QStringLiteral("USE_USER_INFO_PUBLIC"), QStringLiteral("Client.ini"),
                    QStringLiteral("N")) != QLatin1String("Y")) {
    return current;
  }
  const std::optional<QStringView> field = FieldView(info, 25);
  return field ? field->toInt() : current;
}

namespace {

CString DigitsOnly(const CString& text) {
  CString digits;
  for (const QChar c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// The site that reports several telephones per user: "number:state" pieces joined
// by "#"; each state goes to the telephone its number names.
void ApplyTelephoneStates(User& user, const CString& states) {
  // Both sides are reduced to digits before comparing, so "02-123" in the record matches "02123"
  // in a piece. A telephone without digits is skipped below, otherwise it would match a piece
  // whose number has none either.
  const CString phones[3] = {DigitsOnly(RecordField(user.info, 22)), DigitsOnly(RecordField(user.info, 23)),
                             DigitsOnly(RecordField(user.info, 24))};
  CString* targets[3] = {&user.phoneStatus, &user.phoneStatus2, &user.phoneStatus3};
  for (const CString& piece : states.split('#')) {
    // The search starts at 1 because a piece needs at least one character before its colon to name
    // a telephone.
    const qsizetype colon = piece.indexOf(':', 1);
    if (piece.isEmpty() || colon < 0) continue;
    const CString number = DigitsOnly(piece.left(colon));
    const CString state = piece.mid(colon + 1);
    for (int i = 0; i < 3; ++i) {
      if (!phones[i].isEmpty() && phones[i] == number) *targets[i] = state;
    }
  }
}

}  // namespace

void FillUserFromLine(User& user, const CStringArray& args, bool fullWidthCommas) {
  user.id = ArgAt(args, 0);
  user.partId = ArgAt(args, 1);
  user.status = ArgAt(args, 2);
  user.info = ArgAt(args, 3);
  if (fullWidthCommas) user.info.replace(',', QChar(0xFF0C));
  user.order = ArgAt(args, 4);
  user.extra = ArgAt(args, 5);
  user.nickname = ArgAt(args, 6);
  user.mobileStatus = ArgAt(args, 8);
  user.phoneStatus = args.size() > 9 ? args[9] : CString();
  user.text11.clear();
  if (IsSite11Edition()) {
    if (user.status == "2" || user.status == "3") {
      CProcessor::GetInstance().SendRelay("REQUEST_ABSENT_MSG\t%s\t%s", user.id, GetMyUserId());
    }
    // Runs after phoneStatus was set from field 9, so a state that names the first telephone
    // replaces that value.
    ApplyTelephoneStates(user, ArgAt(args, 7));
  }
  // The flag has to be settled before the tooltip, which is built from it.
  user.infoPublic = InfoPublicOf(user.info, user.infoPublic);
  user.tooltip = BuildUserTooltip(user.id, user.info, user.infoPublic != 0);
}

void TellWindowsWaitingForUser(const CString& userId, User* user) {
  std::vector<HWND> windows;
  if (TakeQueuedItems(userId, windows) == 0) return;
  for (HWND window : windows) {
    // The message carries the pointer itself, so the user must still exist when the window handles
    // it.
    if (IsWindow(window)) PostPlain(window, UM_USER_INFO_READY, reinterpret_cast<WPARAM>(user), 0);
  }
}

CString FillNameAndPosition(const CString& pattern, const CString& displayText) {
  const qsizetype mark = displayText.indexOf('#');
  const CString name = mark < 0 ? displayText : displayText.left(mark);
  const CString position = mark < 0 ? CString() : displayText.mid(mark + 1).section('#', 0, 0);
  CString text = pattern;
  // Only the inner mark is replaced when there is a position, so its outer brackets stay:
  // "[USERNAME] [[USERPOSITION]]" with "Kim#Manager" gives "Kim [Manager]". Without a position the
  // doubled mark goes, brackets included.
  if (!position.isEmpty()) {
    text.replace("[USERPOSITION]", position);
  } else {
    text.replace("[[USERPOSITION]]", "");
  }
  text.replace("[USERNAME]", name);
  return text;
}

void RunOnUiThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void ShowAlertBoxLater(const CString& text, HWND owner) {
  RunOnUiThread([text, owner] {
    // The owner is tested when the work runs, not when it is queued, because it may have closed in
    // between.
    if (IsWindow(owner)) ShowAlertBox(text, owner);
  });
}
