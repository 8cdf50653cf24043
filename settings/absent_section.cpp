// The absent section of the first-generation Message page: its controls, loading from
// the own record, the check box, the proxy picker and its answer, the refusals before
// anything of the page is written, the "SetProxyReceiver" table and the layout.
#include "settings/absent_section.h"

#include "common/delegate_recipients.h"
#include "common/launch_values.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "settings/settings_window_messages.h"
#include "storage/db_emulator.h"

namespace {

// Index 12 is the highest field AbsentStateOf reads, so 13 is the smallest record size that makes
// its three indexed reads valid. Raise it if a later field is ever read.
constexpr int kAbsentFieldCount = 13;
// Besides being shown on the label, this text can become the value of the SELECT_PROXY_RECEIVER
// row, because Load stores whatever the label says.
const CString kProxyPrompt = QStringLiteral(u"수신 대리자를 지정하세요.");
const CString kPickerCaption = QStringLiteral(u"수신 대리자 지정");
constexpr COLORREF kEditableBack = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kReadOnlyBack = RGB(0xF4, 0xF4, 0xF4);

// Field 0 of a cached user's record, or empty for a user the cache lacks.
CString CachedDisplayName(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) return CString();
  return user->info.split(QLatin1Char('#')).value(0);
}

// A user missing from the cache gives the default state, known false and absent false. Load then
// leaves the controls alone, and Apply treats the user as not absent before.
ABSENT_STATE OwnAbsentState() {
  const User* own = CDBEmulator::GetInstance().FindUser(GetMyUserId());
  return own != nullptr ? AbsentStateOf(own->info) : ABSENT_STATE{};
}

}  // namespace

// Empty fields keep their place in the split, so the indexes stay fixed. A record with twelve "#"
// signs gives 13 fields and is accepted; one with eleven gives 12 and comes back with known still
// false.
ABSENT_STATE AbsentStateOf(const CString& nameRecord) {
  const QStringList fields = nameRecord.split(QLatin1Char('#'));
  ABSENT_STATE state;
  if (fields.size() < kAbsentFieldCount) return state;
  state.known = true;
  state.proxyId = fields[10];
  state.message = fields[11];
  // Only the exact text "1" means absent; an empty field or another value reads as present.
  state.absent = fields[12] == QLatin1String("1");
  return state;
}

bool CAbsentSection::Wanted() {
  return IsMainViewShownFlag() && qv::SiteProfile().Get(&SiteProfileValues::proxyReceiverFeature) != 0;
}

// The controls are created with empty rectangles and get their places from Layout. Built tests the
// check box's window, so the methods that start with that test do nothing until this has run.
void CAbsentSection::Create(CWnd* page) {
  page_ = page;
  const CRect none(0, 0, 0, 0);
  title_.CreateLabel(none, page, 0xFFFFFFFF, 0xFF333333, 17, 0, TRUE, CString());
  title_.SetText(QStringLiteral(u"부재중 메시지 설정"));
  hint_.CreateLabel(none, page, 0xFFFFFFFF, 0xFF000000, 15, 0, FALSE, CString());
  hint_.SetText(QStringLiteral(u"다른 사람에게 보여줄 부재중 메시지를 입력하세요."));
  proxyLabel_.CreateLabel(none, page, 0xFFFFFFFF, 0xFF000000, 15, 0, FALSE, CString());
  proxyText_ = kProxyPrompt;
  proxyLabel_.SetText(proxyText_);
  check_.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, none, page, ID_ABSENT_CHECK);
  check_.SetSkin(GetSkinImagePath("form_checkbox.png"), QStringLiteral(u"부재중 메시지 설정"), 0, kEditableBack, 15,
                 RGB(0, 0, 0));
  proxyButton_.Create(QStringLiteral(u"수신 대리자 지정"), WS_CHILD | WS_VISIBLE, none, page, ID_ABSENT_PROXY);
  proxyButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), kEditableBack, RGB(0x33, 0x33, 0x33), 15, TRUE);
  message_.Create(WS_CHILD | WS_VISIBLE, none, page, ID_ABSENT_MESSAGE);
  message_.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                      GetSkinImagePath("form_input_disable.png"), kEditableBack, RGB(0, 0, 0), 15, 1, FALSE,
                      CString(), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, kEditableBack, FALSE);
  for (CWnd* shown : {static_cast<CWnd*>(&title_), static_cast<CWnd*>(&hint_), static_cast<CWnd*>(&proxyLabel_)})
    shown->ShowWindow(SW_SHOW);
}

// Sets the box together with the controls that depend on it, for a state that comes from the
// record. OnCheck goes the other way and takes the state from the box.
void CAbsentSection::SetAbsentLook(bool absent) {
  check_.SetCheck(absent ? BST_CHECKED : BST_UNCHECKED);
  proxyButton_.EnableWindow(absent ? TRUE : FALSE);
  editable_ = absent;
  message_.SetEditable(absent ? TRUE : FALSE);
  message_.SetTextColors(absent ? kEditableBack : kReadOnlyBack, RGB(0, 0, 0));
}

// The label names the proxy (bold) when the cache knows him, else keeps the prompt.
void CAbsentSection::ShowProxyName() {
  const CString name = CachedDisplayName(proxyId_);
  proxyText_ = name.isEmpty() ? kProxyPrompt : name;
  proxyLabel_.SetText(proxyText_);
  proxyLabel_.SetBold(name.isEmpty() ? FALSE : TRUE);
}

// An unknown own state returns before anything is touched, so neither the controls nor the mirror
// rows are overwritten with blanks.
void CAbsentSection::Load() {
  if (!Built()) return;
  const ABSENT_STATE state = OwnAbsentState();
  if (!state.known) return;
  SetAbsentLook(state.absent);
  proxyId_ = state.proxyId;
  if (CDBEmulator::GetInstance().FindUser(proxyId_) == nullptr) {
    // The message carries the address of a local list. SendMessage returns only after the main
    // window has handled it, so the list outlives its use; a posted message would leave a dangling
    // pointer. ShowProxyName comes afterwards so that it can use a record the handler has put into
    // the cache.
    CStringArray ids{proxyId_};
    ::SendMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_REQUEST_USER_INFO, reinterpret_cast<WPARAM>(&ids), 0);
  }
  ShowProxyName();
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SetConfigValue("SELECT_PROXY_RECEIVER", proxyText_);
  message_.SetText(state.message);
  // The text is read back from the edit rather than taken from the record. Apply reads the same
  // control, so both sides of its comparison have been through the same edit.
  store.SetConfigValue("ABSENT_MESSAGE_TO_PROXY_RECEIVER", message_.GetText());
}

void CAbsentSection::OnCheck() {
  if (!Built()) return;
  const bool absent = check_.GetCheck() == BST_CHECKED;
  proxyButton_.EnableWindow(absent ? TRUE : FALSE);
  editable_ = absent;
  message_.SetEditable(absent ? TRUE : FALSE);
  message_.SetTextColors(absent ? kEditableBack : kReadOnlyBack, RGB(0, 0, 0));
}

void CAbsentSection::OnChooseProxy() {
  if (!Built()) return;
  // An open picker with this caption is restored and brought to the front, so a second click does
  // not open another one.
  if (IOpenFrame* open = FindSelectUserWindow(kPickerCaption, CString())) {
    ::ShowWindow(open->GetFrameHwnd(), SW_RESTORE);
    ::SetForegroundWindow(open->GetFrameHwnd());
    return;
  }
  SELECT_USER_REQUEST request = SELECT_USER_REQUEST::Plain(kPickerCaption, page_->GetSafeHwnd(), page_->GetSafeHwnd());
  request.proxyReceiver = 1;
  OpenSelectUserWindow(request);
}

void CAbsentSection::OnProxyChosen(WPARAM picked) {
  // The posted value is taken before the checks below because this call owns it from here on.
  // Returning first would leak it whenever the section is not built or the main view has gone.
  const CString chosen = qv::TakePostedValue<UserIdsAndNames>(picked).ids;
  if (!Built() || !IsMainViewShownFlag()) return;
  // Only the id is kept from the answer; the name shown comes from the cache. Nothing reaches the
  // server until Apply.
  proxyId_ = chosen;
  ShowProxyName();
}

void CAbsentSection::Refuse(const CString& text) {
  MessageBox(page_->GetSafeHwnd(), text, GetApplicationName(), MB_OK | MB_ICONWARNING);
}

bool CAbsentSection::Refused() {
  if (!Built()) return false;
  // "#" separates the fields of the user's record, so one inside the message would push the absent
  // flag out of field 12. The test also runs with the box cleared, because switching off sends the
  // text too.
  if (message_.GetText().contains(QLatin1Char('#'))) {
    Refuse(QStringLiteral(u"부재중 메시지에는 #이 포함될 수 없습니다."));
    return true;
  }
  // A proxy is required only while the box is checked; switching off with none chosen is accepted.
  if (check_.GetCheck() == BST_CHECKED && proxyId_.isEmpty()) {
    Refuse(QStringLiteral(u"대리수신인을 지정해주세요."));
    return true;
  }
  return false;
}

// Only a change reaches the server: switching on or off, or (while absent) another
// proxy or message than the mirror rows hold.
void CAbsentSection::Apply() {
  if (!Built()) return;
  // The earlier state comes from the cached record at this moment, not from what Load saw.
  const bool wasAbsent = OwnAbsentState().absent;
  const bool absent = check_.GetCheck() == BST_CHECKED;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString text = message_.GetText();
  if (!absent) {
    // Switching off sends the proxy and text along with "0". If the user was not absent before,
    // edits made with the box cleared are neither sent nor mirrored.
    if (wasAbsent) CProcessor::GetInstance().SetProxyReceiver(proxyId_, text, "0");
    return;
  }
  // Being newly absent is enough to send. If the user was already absent, the label and the text
  // must both equal the mirror rows for the call to be skipped.
  const bool changed = !wasAbsent || proxyText_ != store.GetConfigValue("SELECT_PROXY_RECEIVER") ||
                       text != store.GetConfigValue("ABSENT_MESSAGE_TO_PROXY_RECEIVER");
  if (!changed) return;
  CProcessor::GetInstance().SetProxyReceiver(proxyId_, text, "1");
  // The rows take the values just sent and become the baseline for the next Apply.
  store.SetConfigValue("SELECT_PROXY_RECEIVER", proxyText_);
  store.SetConfigValue("ABSENT_MESSAGE_TO_PROXY_RECEIVER", text);
}

// With y = 0 and W = 400 the title stands at 20, the check box at 50, the proxy row at 80, the
// hint at 110 and the edit at 140, and the result is 310. A section that is not built returns y
// unchanged and so takes no room.
int CAbsentSection::Layout(int y, int W) {
  if (!Built()) return y;
  title_.MoveWindow(18, y + 20, W - 18, 24, TRUE);
  y += 50;
  check_.MoveWindow(28, y, 178, 24, TRUE);
  y += 30;
  proxyButton_.MoveWindow(28, y, 140, 24, TRUE);
  // The label starts at 178 and is W - 206 wide, which leaves the same 28 pixel margin on the
  // right as the other rows have on the left.
  proxyLabel_.MoveWindow(178, y, W - 206, 24, TRUE);
  y += 30;
  hint_.MoveWindow(28, y, W - 56, 20, TRUE);
  y += 30;
  message_.MoveWindow(28, y, W - 56, 26, TRUE);
  return y + 170;
}
