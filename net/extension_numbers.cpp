#include "net/extension_numbers.h"

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "net/server_database_commands.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kPhonePart = 3;

CString DirectoryTextOf(const CString& userId, bool* found) {
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(userId);
  *found = user != nullptr;
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  return user->info;
}

}  // namespace

CString CutExtensionNumber(const CString& number) {
  if (ReadSetting("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Client.ini", "N") != QLatin1String("Y")) return number;
  if (!number.contains(QLatin1Char('/'))) return number.right(4);
  // Empty pieces are dropped: "/1234" is cut from "1234"; with no piece the number stays.
  const CStringArray pieces = number.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return pieces.isEmpty() ? number : pieces.first().right(4);
}

CString PhoneNumberPart(const CString& directoryText) {
  const CStringArray parts = directoryText.split(QLatin1Char('#'));
  return parts.size() > kPhonePart ? parts[kPhonePart] : CString();
}

// With the cut on, a number made only of "/" gives no extension at all here (the
// call operations keep it as it is).
CString CallExtensionOf(const CString& number) {
  const CString cut = CutExtensionNumber(number);
  return cut.contains(QLatin1Char('/')) && cut.split(QLatin1Char('/'), Qt::SkipEmptyParts).isEmpty() &&
                 ReadSetting("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Client.ini", "N") == QLatin1String("Y")
             ? CString()
             : cut;
}

void ResolveExtensionNumbers(HWND window, const CString& targetId, CString& targetExtension, CString& ownExtension) {
  bool found = false;
  const CString target = DirectoryTextOf(targetId, &found);
  if (!found) return;
  targetExtension.clear();
  ownExtension.clear();
  targetExtension += CallExtensionOf(PhoneNumberPart(target));
  const CString ownText = DirectoryTextOf(GetMyUserId(), &found);
  // Without an own record, or one too short to hold an extension, nothing is told.
  if (!found || ownText.split(QLatin1Char('#')).size() <= kPhonePart) return;
  const CString own = PhoneNumberPart(ownText);
  if (own.isEmpty()) {
    const CString title = GetApplicationName();
    MessageBox(window,
               GETSINGLE(CResourceMgr).GetString("ST_UN_MESSAGE",
                                                 QStringLiteral(u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")),
               title, MB_OK | MB_ICONERROR);
    return;
  }
  ownExtension += CallExtensionOf(own);
}
