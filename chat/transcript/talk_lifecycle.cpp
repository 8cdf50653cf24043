// The transcript's life inside a chat view: creation bound to one room, the first
// update (read marks, images and fonts, the first page, the date tip and timer
// 1000), the stop of its animation timers, and the teardown.
#include <utility>

#include "chat/transcript/talk_row_draw.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/string_table.h"
#include "common/time_key.h"
#include "common/window_factory.h"
#include "net/file_transfer_mgr.h"
#include "net/processor.h"
#include "storage/db_emulator.h"

using namespace talkdraw;

namespace {

constexpr UINT_PTR kStartupTimer = 1000;
constexpr UINT kStartupTimerMs = 1000;
// The opening's read-mark row is written this long after the last page load: its
// write holds the store's one connection until it is on disk, and a page read behind
// it would stall the frame the user is scrolling in.
constexpr UINT kReadMarkSettleMs = 500;
// The server-database mirror in its JSON mode.
constexpr int kServerDatabaseJson = 0x20;
constexpr int kThirdConferenceGeneration = 3;

}  // namespace

BOOL CUTalkView::CreateTranscript(CWnd* parent, const RECT& rect, UINT id, COLORREF backColour,
                                  const CString& roomId, const CString& memberIds, const CString& roomName,
                                  const CString& roomExtra, bool isConference, int optionBits) {
  roomId_ = roomId;
  memberIds_ = memberIds;
  roomName_ = roomName;
  roomExtra_ = roomExtra;
  isConference_ = isConference;
  optionBits_ = optionBits;
  SetRClickMenuName("TALK");
  const int generation = GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage);
  if (isConference && generation == kThirdConferenceGeneration) {
    olderLoader_ = [this] { RequestConferenceLines(); };
  } else {
    olderLoader_ = [this] { LoadOlderLines(); };
  }
  hidePhoto_ = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  return Create(QStringLiteral(u"대화방"), rect, parent, id, backColour, "scrollbar_white.png", TRUE, FALSE, TRUE,
                FALSE, 16);
}

void CUTalkView::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  const SiteTalkValues talk = Talk();
  if (talk.compactTalkLayout) compactGaps_ = talk.compactGapTable;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The mark the user had read up to, then the mark of now, before any line shows.
  CStringTable mark;
  if (store.GetMyReadMark(roomId_, mark) && mark.GetSize() > 0) lastReadKey_ = mark.GetCell(0, 1);
  store.LoadRoomReadMarks(roomId_);
  // The mark of now counts from here; its row is written once paging settles, so that
  // no page's query waits behind the write.
  const CString readNow = MakeTimeKey(18);
  store.RaiseCachedReadMark(GetMyUserId(), roomId_, readNow);
  useReadCount_ = ReadSetting("CLIENT", "USE_TALK_READ_COUNT", "Client.ini", "Y");
  if ((Switches().useServerDatabase.load() & kServerDatabaseJson) != 0)
    CProcessor::GetInstance().TrySend("OpenTalk\t%s\t%s", GetMyUserId(), roomId_);
  if (RepliesOn()) EnableHoverTracking(TRUE);
  imagesLoaded_ = false;
  LoadDrawingImages();
  if (talk.useTalkFont) LoadTalkFont();
  EnableLinkDetection(TRUE);
  SetHighlightEnabled(TRUE);
  if (!olderLoader_) olderLoader_ = [this] { LoadOlderLines(); };
  olderLoader_();
  HoldReadMark(readNow);
  RequestRedraw(FALSE);
  // The side column holds the reply button or the widest time label.
  const int replyWidth = replyButton_ ? static_cast<int>(replyButton_->GetWidth()) / 4 : 0;
  const int timeWidth = Extent(MeasuringDC(), Font(13, 400, false), QStringLiteral(u"오후 12:22")).cx;
  sideButtonWidth_ = std::max(replyWidth, timeWidth);
  SetTimer(kStartupTimer, kStartupTimerMs);
}

void CUTalkView::HoldReadMark(const CString& timeKey) {
  waitingReadMark_ = timeKey;
  PostponeReadMark();
}

// Each page load starts the wait anew (setting a running timer again restarts it).
void CUTalkView::PostponeReadMark() {
  if (!waitingReadMark_.isEmpty() && m_hWnd != 0) SetTimer(kReadMarkTimer, kReadMarkSettleMs);
}

// The store keeps the later of this and any mark raised meanwhile.
void CUTalkView::HandOverReadMark() {
  if (m_hWnd != 0) KillTimer(kReadMarkTimer);
  if (waitingReadMark_.isEmpty()) return;
  const CString timeKey = std::exchange(waitingReadMark_, CString());
  CDBEmulator::GetInstance().QueueSaveReadComplete(GetMyUserId(), roomId_, timeKey);
}

// Animation frames follow the view's timers: none runs after this.
void CUTalkView::StopAnimationWorker() {
  for (auto& [key, state] : animationStates_) {
    if (m_hWnd != 0) KillTimer(state.timerId);
    state.drawnMark = 2;
  }
  if (m_hWnd != 0 && replay_.active) KillTimer(1999);
  replay_.active = false;
}

void CUTalkView::OnDestroy() {
  HandOverReadMark();
  StopAnimationWorker();
  // The previews still coming tell a window that is gone nothing more.
  previewQueue_.clear();  // never started
  for (const QString& key : previewDownloads_) CFileTransferMgr::GetInstance().CancelFileTransfer(key, TRUE);
  previewDownloads_.clear();
  previewsRunning_ = 0;
  KillTimer(kStartupTimer);
  {
    std::lock_guard<std::recursive_mutex> drawing(drawLock_);
    pictureCache_.clear();
    photoCache_.clear();
    animationStates_.clear();
    clickAreas_.Clear();
    progressAreas_.Clear();
    pictureAreas_.Clear();
    fileNameAreas_.Clear();
    replyQuoteAreas_.Clear();
    emoticonAreas_.Clear();
    rowGeometry_.clear();
  }
  CUListCtrl::OnDestroy();
  ownBubble_.reset();
  otherBubble_.reset();
  cloudIcon_.reset();
  deleteIcon_.reset();
  replyButton_.reset();
  replyIcon_.reset();
  scaledEmoticons_.clear();
  emoticonImages_.clear();
  // The shared default images go last: the caches above held them too.
  missingPicture_.reset();
  defaultPhoto_.reset();
  imagesLoaded_ = false;
  CDBEmulator::GetInstance().ForgetRoomCacheEntry(roomId_);
}
