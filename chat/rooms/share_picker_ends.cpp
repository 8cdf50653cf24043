// CSelectTalkUserView: the search, the end commands with their checks, and the item
// pass that starts one forward job per item.
#include <QFileInfo>
#include <QImageReader>

#include "chat/extras/chat_forward.h"
#include "chat/rooms/share_picker_view.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_record_fields.h"
#include "common/picture_processing.h"
#include "common/window_handles.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "users/pickers/picker_search.h"
#include "users/pickers/search_type_rules.h"

bool InformationBarrierOn();

namespace {

// A picture by its content or, for a file that does not read as one, by its name:
// a ".png" that does not load is a broken picture, not a plain file.
bool LooksLikePicture(const CString& path) {
  if (IsImageFile(path, false)) return true;
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

// The eleventh "#"-part of a cached user's information text.
CString UserClassOf(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  return user != nullptr ? user->info.section(QLatin1Char('#'), 10, 10) : CString();
}

}  // namespace

HWND CSelectTalkUserView::AlertParent(bool frame) const {
  return frame && frame_ != nullptr ? frame_->GetSafeHwnd() : GetSafeHwnd();
}

void CSelectTalkUserView::PostCloseToFrame() {
  if (frame_ != nullptr) frame_->PostMessage(WM_CLOSE, 0, 0);
}

// ---- search ----

void CSelectTalkUserView::OnSearch() {
  const CString word = searchEdit_.GetText();
  const CString none = PickerNoWordsRefusal(word, partInput_.GetText());
  if (!none.isEmpty()) {
    ShowAlertBox(none, AlertParent(true));
    return;
  }
  const CString refusal = PickerKeywordRefusal(word, typeBox_.GetText(), true);
  if (!refusal.isEmpty()) {
    ShowAlertBox(refusal, AlertParent(false));
    return;
  }
  ShowSearchStarted(word);
  StartSearchRequest(word);
}

// Without a listed field for the type the keyword is searched as a name; with no
// condition nothing goes and the search ends by the time-out.
void CSelectTalkUserView::StartSearchRequest(const CString& word) {
  const int position = static_cast<int>(typeNames_.indexOf(typeBox_.GetText()));
  CString field = ComplexSearchField(position, false, false);
  if (field.isEmpty()) field = "name";
  SendPickerSearch({word, partInput_.GetText(), searchTypeValue_, field}, GetSafeHwnd());
}

LRESULT CSelectTalkUserView::OnSearchUser(WPARAM wParam, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(lParam);
  const User* user = reinterpret_cast<const User*>(wParam);
  if (user == nullptr) return 0;
  if (!TotalOrMultiSearch() && key != searchEdit_.GetText()) return 0;
  AddSearchRow(*user);
  return 0;
}

void CSelectTalkUserView::AddSearchRow(const User& user) {
  static_cast<CSearchResultCheckBox*>(results_.get())->AddUserRow(user, user.id);
}

void CSelectTalkUserView::FinishSearch(bool ended) {
  KillTimer(kSearchTimer);
  searching_ = false;
  search_.EnableWindow(TRUE);
  secondSearch_.EnableWindow(TRUE);
  results_->HideLoading();
  if (ended) results_->Sort(CSearchResultCheckBox::kSortKey, FALSE);
  results_->RequestRedraw(FALSE);
  if (results_->GetRowCount() == 0) ShowAlertBox(QStringLiteral(u"검색 결과가 없습니다."), AlertParent(false));
}

void CSelectTalkUserView::OnTimer(UINT_PTR id) {
  if (id == kSearchTimer) {
    FinishSearch(false);
    return;
  }
  CUSkinView::OnTimer(id);
}

LRESULT CSelectTalkUserView::OnSearchMaxCount(WPARAM, LPARAM lParam) {
  CString notice = QStringLiteral(u"[COUNT]명 이상의 검색 결과는 모두 표시되지 않습니다.\r\n검색 조건을 추가하시기 바랍니다.");
  notice.replace(QStringLiteral("[COUNT]"), qv::TakePostedValue<CString>(lParam));
  ShowAlertBox(notice, AlertParent(false));
  return 0;
}

// ---- commands ----

LRESULT CSelectTalkUserView::OnCommandMessage(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  switch (id) {
    case kClose:
    case kCancel:
    case kRoomCancel:
      PostCloseToFrame();
      return 0;
    case kOneToOne:
      EndWithUsers(1);
      return 0;
    case kGroup:
      EndWithUsers(0);
      return 0;
    case kDeleteAll:
      // The search-type box has the same id; only the button empties the strip.
      if (lParam != 0 && static_cast<HWND>(lParam) != deleteAll_.GetSafeHwnd()) break;
      picked_->ClearAllItems(TRUE);
      results_->ClearChecked();
      return 0;
    case kSearch:
    case kSecondSearch:
      OnSearch();
      return 0;
    case kOk:
      EndWithRoom(rooms_.GetSelectedRoomId(), false);
      return 0;
    default:
      break;
  }
  return 0;
}

// ---- ends ----

bool CSelectTalkUserView::CheckEndUsers(const CStringArray& ids, int oneToOne) {
  if (ids.isEmpty()) {
    ShowAlertBox(Text("ST_TALK_SELECT_USER_MESSAGE2", u"대화 상대를 선택하세요."), AlertParent(false));
    return false;
  }
  const CString me = GetMyUserId();
  if (oneToOne == 0 && IsUserRecordField12One(me)) {
    ShowAlertBox(Text("ST_UN_MESSAGE2", u"사용 권한이 없는 메뉴입니다."), AlertParent(false));
    return false;
  }
  if (GetSiteCode() == QLatin1String("SITE65")) {
    for (const CString& id : ids) {
      if (!IsUserRecordField23Zero(id)) continue;
      ShowAlertBox(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."), AlertParent(false));
      return false;
    }
  }
  if (UserClassOf(me) == QLatin1String("FC")) {
    for (const CString& id : ids) {
      if (id == me || UserClassOf(id) == QLatin1String("FC")) continue;
      ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), CMessengerMgr::GetInstance().GetMainWnd());
      return false;
    }
  }
  if (InformationBarrierOn()) {
    for (const CString& id : ids) {
      if (id == me || CDBEmulator::GetInstance().GetUserTalkAvailability(id) == 2) continue;
      ShowAlertBox(Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."),
                   AlertParent(true));
      return false;
    }
  }
  return true;
}

void CSelectTalkUserView::EndWithUsers(int oneToOne) {
  CStringArray ids, names;
  picked_->GetUserIdsAndNames(ids, names);
  if (!CheckEndUsers(ids, oneToOne)) return;
  const CStringArray unsupported = PassItems([&](const CString& item) {
    StartChatForwardToUsers(item, sourceKey_, ids, names, oneToOne, mode_);
  });
  FinishItemPass(unsupported, oneToOne != 0 ? kOneToOne : kGroup);
}

bool CSelectTalkUserView::EndedWithoutRoom(const CString& roomId, bool fromDoubleClick) {
  if (!roomId.isEmpty()) return false;
  if (fromDoubleClick) {
    PostCloseToFrame();
  } else {
    ShowAlertBox(QStringLiteral(u"공유대상을 선택해주세요."), AlertParent(true));
  }
  return true;
}

void CSelectTalkUserView::EndWithRoom(const CString& roomId, bool fromDoubleClick) {
  if (EndedWithoutRoom(roomId, fromDoubleClick)) return;
  const CStringArray unsupported =
      PassItems([&](const CString& item) { StartChatForward(item, sourceKey_, roomId, mode_); });
  FinishItemPass(unsupported, fromDoubleClick ? 0 : kOk);
}

// Every supported item goes out, whatever came before it; the items that went out
// leave the share items, so a picker kept open by the notice holds only the rest.
CStringArray CSelectTalkUserView::PassItems(const std::function<void(const CString& item)>& start) {
  const bool unpack = CDBEmulator::GetInstance().GetConfigValue("USE_WRAPSODY_UNPACK") == QLatin1String("Y");
  CStringArray unsupported;
  for (const CString& item : shareItems_) {
    if (unpack) {
      CString decrypted;
      DecryptDrmDocument(item, decrypted);
    }
    if (LooksLikePicture(item)) {
      QImageReader reader(item);
      if (reader.read().isNull()) {
        unsupported << item;
        continue;
      }
    }
    start(item);
  }
  shareItems_ = unsupported;
  return unsupported;
}

void CSelectTalkUserView::FinishItemPass(const CStringArray& unsupported, UINT command) {
  if (!unsupported.isEmpty()) {
    CString notice = Text("ST_NOT_ENCRYPT_FILE_MESSAGE2",
                          u"선택한 파일 중에 지원하지 않는 형식의 파일이 포함되어 있습니다.\r\n");
    for (const CString& item : unsupported) notice += "\n" + item;
    ShowAlertBox(notice, AlertParent(true));
    return;
  }
  if (command != 0) ::PostMessage(GetMainViewWindow(), UM_SELECT_TAB, NAVI_CHAT, 0);
  PostCloseToFrame();
}
