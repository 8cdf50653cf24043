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
// The server-database mirror in its JSON mode.
constexpr int kServerDatabaseJson = 0x20;
constexpr int kThirdConferenceGeneration = 3;

}  // namespace

BOOL CUTalkView::CreateTranscript(CWnd* parent, const RECT& rect, UINT id, COLORREF backColour,
                                  const CString& roomId, const CString& memberIds, const CString& roomName,
                                  const CString& roomExtra, bool isConference, int optionBits) {
  room_.id = roomId;
  room_.memberIds = memberIds;
  room_.name = roomName;
  room_.extra = roomExtra;
  room_.isConference = isConference;
  room_.optionBits = optionBits;
  SetRClickMenuName("TALK");
  const int generation = GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage);
  if (isConference && generation == kThirdConferenceGeneration) {
    paging_.loader = [this] { pages_.RequestConferenceLines(); };
  } else {
    paging_.loader = [this] { pages_.LoadFirstPage(); };
  }
  room_.hidePhoto = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  return Create(QStringLiteral(u"대화방"), rect, parent, id, backColour, "scrollbar_white.png", TRUE, FALSE, TRUE,
                FALSE, 16);
}

void CUTalkView::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  const SiteTalkValues talk = Talk();
  if (talk.compactTalkLayout) measures_.compactGaps = talk.compactGapTable;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The mark the user had read up to, then the mark of now, before any line shows.
  CStringTable mark;
  if (store.GetMyReadMark(room_.id, mark) && mark.GetSize() > 0) readMark_.SetLastReadKey(mark.GetCell(0, 1));
  store.LoadRoomReadMarks(room_.id);
  // The mark of now counts from here; its row is written once paging settles, so that
  // no page's query waits behind the write.
  const CString readNow = MakeTimeKey(18);
  store.RaiseCachedReadMark(GetMyUserId(), room_.id, readNow);
  room_.useReadCount = ReadSetting("CLIENT", "USE_TALK_READ_COUNT", "Client.ini", "Y");
  if ((Switches().useServerDatabase.load() & kServerDatabaseJson) != 0)
    CProcessor::GetInstance().TrySend("OpenTalk\t%s\t%s", GetMyUserId(), room_.id);
  if (RepliesOn()) EnableHoverTracking(TRUE);
  images_.loaded = false;
  images_.LoadRowImages(*this);
  if (talk.useTalkFont) LoadTalkFont();
  EnableLinkDetection(TRUE);
  SetHighlightEnabled(TRUE);
  if (!paging_.loader) paging_.loader = [this] { pages_.LoadFirstPage(); };
  paging_.loader();
  readMark_.HoldUntilSettled(*this, readNow);
  RequestRedraw(FALSE);
  // The side column holds the reply button or the widest time label.
  const int replyWidth = images_.replyButton ? static_cast<int>(images_.replyButton->GetWidth()) / 4 : 0;
  const int timeWidth = Extent(MeasuringDC(), Font(13, 400, false), QStringLiteral(u"오후 12:22")).cx;
  measures_.sideButtonWidth = std::max(replyWidth, timeWidth);
  SetTimer(kStartupTimer, kStartupTimerMs);
}

// Animation frames follow the view's timers: none runs after this.
void CUTalkView::StopAnimationWorker() {
  for (auto& [key, state] : areas_.animationStates) {
    if (m_hWnd != 0) KillTimer(state.timerId);
    state.drawnMark = 2;
  }
  if (m_hWnd != 0 && areas_.replay.active) KillTimer(1999);
  areas_.replay.active = false;
}

void CUTalkView::OnDestroy() {
  readMark_.HandOver(*this, room_.id);
  StopAnimationWorker();
  // The previews still coming tell a window that is gone nothing more.
  for (const QString& key : previews_.Abandon()) CFileTransferMgr::GetInstance().CancelFileTransfer(key, TRUE);
  KillTimer(kStartupTimer);
  {
    std::lock_guard<std::recursive_mutex> drawing(drawLock_);
    images_.pictureCache.clear();
    images_.photoCache.clear();
    areas_.animationStates.clear();
    areas_.click.Clear();
    areas_.progress.Clear();
    areas_.picture.Clear();
    areas_.fileName.Clear();
    areas_.replyQuote.Clear();
    areas_.emoticon.Clear();
    areas_.rowGeometry.clear();
  }
  CUListCtrl::OnDestroy();
  images_.ownBubble.reset();
  images_.otherBubble.reset();
  images_.cloudIcon.reset();
  images_.deleteIcon.reset();
  images_.replyButton.reset();
  images_.replyIcon.reset();
  images_.scaledEmoticons.clear();
  images_.emoticonImages.clear();
  // The shared default images go last: the caches above held them too.
  images_.missingPicture.reset();
  images_.defaultPhoto.reset();
  images_.loaded = false;
  CDBEmulator::GetInstance().ForgetRoomCacheEntry(room_.id);
}
