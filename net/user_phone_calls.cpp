// Calls to a user of the directory: the numbers come from the "#"-separated
// directory texts (fourth piece office, sixth mobile) and go through the web call
// service of phone_actions.
#include <optional>

#include "common/settings_reader.h"
#include "common/session_state.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "net/phone_actions.h"
#include "net/server_database_commands.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kOfficePiece = 3;
constexpr int kMobilePiece = 5;

std::optional<CStringArray> DirectoryPieces(const CString& userId) {
  const std::optional<User> user = ServerDatabaseStore().Directory().CopyUser(userId);
  if (!user) return std::nullopt;
  return user->info.split(QLatin1Char('#'));
}

CString Piece(const CStringArray& pieces, int index) { return index < pieces.size() ? pieces[index] : CString(); }

// The own number as the call service wants it: the last four characters, before a
// "/" when there is one, on sites that dial short extensions.
CString OwnCallingNumber(const CString& office) {
  if (ReadSetting("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Client.ini", "N") != QLatin1String("Y")) return office;
  const int slash = office.indexOf(QLatin1Char('/'));
  return (slash >= 0 ? office.left(slash) : office).right(4);
}

CString OwnOfficeNumber() {
  const std::optional<CStringArray> own = DirectoryPieces(GetMyUserId());
  return own && own->size() > kOfficePiece ? OwnCallingNumber(own->at(kOfficePiece)) : CString();
}

}  // namespace

void ResolveExtensionNumbers(const CString& userId, CString& userExtension, CString& ownExtension) {
  const std::optional<CStringArray> pieces = DirectoryPieces(userId);
  userExtension = pieces ? Piece(*pieces, kOfficePiece) : CString();
  ownExtension = OwnOfficeNumber();
  if (!ownExtension.isEmpty()) return;
  MessageBox(0,
             CResourceMgr::GetInstance().GetString("ST_UN_MESSAGE",
                                                   QStringLiteral(u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")),
             GetApplicationName(), MB_OK | MB_ICONERROR);
}

void GetMobileCallNumbers(const CString& userId, CString& called, CString& calling) {
  const std::optional<CStringArray> pieces = DirectoryPieces(userId);
  if (!pieces) return;
  called = Piece(*pieces, kMobilePiece);
  calling = OwnOfficeNumber();
}

void CallUser(const CString& userId) {
  CString called, calling;
  ResolveExtensionNumbers(userId, called, calling);
  if (calling.isEmpty() || called.isEmpty()) return;
  MakePhoneCall(called, calling, true);
}

void ClickToCallUser(const CString& userId) {
  CString called, calling;
  GetMobileCallNumbers(userId, called, calling);
  if (called.isEmpty()) return;
  MakePhoneCall(called, calling, true);
}

void CallUserMobilePhone(const CString& userId) {
  CString called, calling;
  GetMobileCallNumbers(userId, called, calling);
  if (called.isEmpty()) return;
  MakePhoneCall(called, calling, false);
}

void CallUserNumber(const CString& userId, const CString& number) {
  if (number.isEmpty()) return;
  CString ignored, calling;
  GetMobileCallNumbers(userId, ignored, calling);
  MakePhoneCall(number, calling, true);
}
