// The chat window's close: the running-upload question and the co-editing refusal,
// the read mark, the room's automatic delete; the remembered position at the end of
// the session and on destroy; the conference leave command.
#include "chat/transcript/talk_view.h"
#include "chat/window/emoticon_window.h"
#include "chat/window/talk_window.h"
#include "common/app_exit_flag.h"
#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/time_key.h"
#include "net/file_transfer_mgr.h"
#include "net/processor.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

constexpr WORD kRoomCompanionKind = 64;  // the frames keyed to the room that close with it

const char16_t kUploadsRunning[] = u"전송 중인 파일이 있습니다.\r\n창을 닫으면 전송이 취소됩니다.\r\n\r\n계속 하시겠습니까?";
const char16_t kCoEditPending[] = u"생성 중인 공동편집 파일이 있습니다.\r\n전송이 완료되면 종료해주세요.";


bool CoEditingOn() {
  return qv::SiteValues().Get(&SiteEditionValues::chatInput).coEditing ||
         ServerConfigMap::Get(QStringLiteral("USE_VAZAZOD")) == QLatin1String("Y");
}

CString BoxCaption() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

struct TransferWalk {
  bool running = false;
  bool coEditPending = false;
};

// Without co-editing the first running upload decides; with it every key counts, and a
// key whose upload no longer runs is a co-editing document still being made.
TransferWalk WalkTransfers(const CStringArray& keys) {
  TransferWalk walk;
  const bool coEditing = CoEditingOn();
  CFileTransferMgr& transfers = CFileTransferMgr::GetInstance();
  for (const CString& key : keys) {
    if (FindUploadJob(transfers, key) != nullptr) {
      walk.running = true;
      if (!coEditing) break;
    } else if (coEditing) {
      walk.coEditPending = true;
    }
  }
  return walk;
}

}  // namespace

bool CTalkWindow::MayClose() {
  CUTalkView* transcript = Transcript();
  const TransferWalk walk = WalkTransfers(transcript != nullptr ? transcript->TransferKeys() : CStringArray());
  const CString caption = BoxCaption();
  if (!walk.running && walk.coEditPending) {
    MessageBox(m_hWnd, QString::fromUtf16(kCoEditPending), caption, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  if (walk.running)
    return MessageBox(m_hWnd, QString::fromUtf16(kUploadsRunning), caption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
  return true;
}

void CTalkWindow::OnClose() {
  if (IOpenFrame* companion = FindOpenWindow(kRoomCompanionKind, CStringArray{roomId_}))
    ::SendMessage(companion->GetFrameHwnd(), WM_CLOSE, 0, 0);
  if (!MayClose()) return;
  FinishClose();
}

void CTalkWindow::FinishClose() {
  CUTalkView* transcript = Transcript();
  if (isActive_ || transcript == nullptr || !transcript->IsLastLineUnreadByMe())
    CDBEmulator::GetInstance().SaveReadComplete(GetMyUserId(), roomId_, MakeTimeKey(18), 0);
  if (view_) view_->StopAnimationWorker();
  if (ReadSetting("TALK", "CLOSE_TALK_AUTO_DELETE", CString(), "N") == QLatin1String("Y"))
    CDBEmulator::GetInstance().DeleteChatRoom(roomId_, false);
  CUSkinFrameWnd::OnClose();
}

// ---- the remembered position --------------------------------------------------------

// Not while minimised or maximised, nor while the frame fills its monitor.
bool CTalkWindow::KeepsLastPosition() const {
  if (IsIconic() || IsZoomed() || IsMinimizedByFrame() || IsMaximizedByFrame()) return false;
  CRect window;
  GetWindowRect(&window);
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  for (const CRect& monitor : monitors)
    if (monitor == window) return false;
  return true;
}

void CTalkWindow::StoreLastPosition() {
  if (!KeepsLastPosition()) return;
  CRect r;
  GetWindowRect(&r);
  CDBEmulator::GetInstance().SetConfigValue(
      "TALK_LASTPOS", QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}

// The end of the session closes every window after this: the position goes first.
LRESULT CTalkWindow::OnQueryEndSession(WPARAM, LPARAM) {
  StoreLastPosition();
  lastPositionStored_ = true;
  // Through the message: the base close takes the message it is handling.
  SendMessage(WM_CLOSE);
  return TRUE;
}

void CTalkWindow::OnDestroy() {
  if (!lastPositionStored_) StoreLastPosition();
  CUSkinFrameWnd::OnDestroy();
  if (isConference_) {
    if (!qv::IsAppExiting() && !readOnly_) CProcessor::GetInstance().SendCfrcOut(roomId_);
    KillTimer(kTalkKeepAliveTimer);
  }
  if (videoPanel_.GetSafeHwnd() != 0) videoPanel_.DestroyWindow();
  // The picker deletes itself with its window; its closing note finds no frame.
  if (emoticonWindow_ != nullptr && emoticonWindow_->GetSafeHwnd() != 0) emoticonWindow_->DestroyWindow();
  emoticonWindow_ = nullptr;
}
