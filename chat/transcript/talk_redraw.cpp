// Around each paint: the draw lock and the hit lists it empties, the animations not
// drawn in the paint stopped; the timers and size changes that ask for a paint; the
// downloaded photos; and the replay of a clicked animated emoticon.
#include <algorithm>

#include "chat/transcript/talk_row_draw.h"
#include "common/list_windows.h"
#include "common/picture_processing.h"
#include "common/text_convert.h"
#include "ui/skin/animated_image.h"

using namespace talkdraw;

namespace {

// The replay's own timer: the other timers' handling kills every timer, this one
// only stops with the replay.
constexpr UINT_PTR kReplayTimer = 1999;

}  // namespace

void CUTalkView::BeginRedraw() {
  drawHold_.lock();
  newestRowDrawn_ = false;
  areas_.click.Reset();
  areas_.progress.Reset();
  areas_.picture.Reset();
  areas_.fileName.Reset();
  areas_.replyQuote.Reset();
  // Boxes an animation still draws into stay one paint longer.
  std::vector<std::unique_ptr<RowBox>> kept;
  for (auto& box : areas_.rowGeometry) {
    if (box->keep) {
      box->keep = false;
      kept.push_back(std::move(box));
    }
  }
  areas_.rowGeometry = std::move(kept);
  areas_.emoticon.Reset();
  for (auto& [key, state] : areas_.animationStates)
    if (state.drawnMark != 2) state.drawnMark = 0;
}

// An animation not drawn in this paint went out of view: it stops, and starts again
// from its first frame when it comes back.
void CUTalkView::EndRedraw() {
  if (drawHold_.owns_lock()) drawHold_.unlock();
  // The newest line is in sight: the balloon that previews it has nothing to add.
  if (newestRowDrawn_ && newestRowShown_) newestRowShown_();
  newestRowDrawn_ = false;
  for (auto& [key, state] : areas_.animationStates) {
    if (state.drawnMark == 0) {
      state.drawnMark = 2;
      RequestRedraw(FALSE);
      break;
    }
  }
  pages_.WantPageAhead();
}

// Every row wraps anew at the new width.
void CUTalkView::ResetRowLayouts() {
  std::lock_guard<std::recursive_mutex> drawing(drawLock_);
  std::lock_guard<std::recursive_mutex> inserting(measureLock_);
  for (int i = 0; i < rows_.GetSize(); ++i) {
    ULRow* cells = rows_.GetAt(i);
    for (int column : {kTalkSenderName, kTalkContent}) {
      CellOf(cells, column)->value1 = 0;
      CellOf(cells, column)->value2 = 0;
    }
  }
  ForgetKeptHeights();  // every row measured again (the list keeps the heights between changes)
}

void CUTalkView::OnSize(UINT type, int cx, int cy) {
  ResetRowLayouts();
  CUListCtrl::OnSize(type, cx, cy);
  fonts_.NoteResized(cx);
}

void CUTalkView::OnTimer(UINT_PTR id) {
  if (id == kReplayTimer) {
    StepReplay();
    return;
  }
  if (id == TalkReadMark::kSettleTimer) {
    readMark_.HandOver(*this, room_.id);
    return;
  }
  if (id == kRedrawTimer) paging_.startupQuiet = false;
  KillTimer(kRedrawTimer);
  for (const auto& [key, state] : areas_.animationStates) KillTimer(state.timerId);
  RequestRedraw(FALSE);
  CUListCtrl::OnTimer(id);
}

// A downloaded photo, round and 50 x 50; a file that cannot be read leaves the
// default photo.
LRESULT CUTalkView::OnPhotoReady(WPARAM key, LPARAM path) {
  const auto* keyText = reinterpret_cast<const char16_t*>(key);
  const auto* pathText = reinterpret_cast<const char16_t*>(path);
  if (keyText == nullptr || pathText == nullptr) return 0;
  const CString user = CString::fromUtf16(keyText);
  const CString file = CString::fromUtf16(pathText);
  QImage picture = LoadPictureFile(file);
  if (!picture.isNull()) {
    ApplyExifOrientation(picture);
    const TalkLayoutMetrics m = Talk().metrics;
    const QImage round = MakeRoundedImage(ScaleImage(picture, m[6], m[7], false), m[8], qRgb(255, 255, 255));
    images_.photoCache[user] = std::make_shared<Gdiplus::Image>(round);
    RequestRedraw(FALSE);
  }
  NotifyRegisteredWindows(key, path);
  return 0;
}

// ---- the replay of a clicked animated emoticon ----

bool CUTalkView::ReplayEmoticon(std::size_t area) {
  if (!Talk().animatedEmoticons || area >= areas_.emoticon.size()) return false;
  const EmoticonArea& picked = areas_.emoticon[area];
  if (picked.row < 0 || picked.row >= GetRowCount() || picked.rect.Width() <= 0 || picked.rect.Height() <= 0)
    return false;
  const CString key = GetItemText(picked.row, kTalkChatId);
  const auto state = areas_.animationStates.find(key);
  if (state == areas_.animationStates.end()) return false;
  areas_.replay.active = true;
  areas_.replay.rect = picked.rect;
  areas_.replay.row = picked.row;
  areas_.replay.frame = 0;
  areas_.replay.key = key;
  areas_.replay.scrollAtStart = GetScrollOffset();
  state->second.restart = false;
  state->second.finished = true;  // the paints show the replay's frame, they do not step
  state->second.frame = 0;
  state->second.lastTick = GetTickMilliseconds();
  state->second.drawnMark = 1;
  const int delay = state->second.delays.empty() ? kDefaultFrameDelayHundredths : state->second.delays[0];
  SetTimer(kReplayTimer, static_cast<UINT>(delay * 10));
  RequestRedraw(FALSE);
  return true;
}

// One frame further; the replay ends when the picture moved or after the last frame.
void CUTalkView::StepReplay() {
  const auto state = areas_.animationStates.find(areas_.replay.key);
  if (!areas_.replay.active || state == areas_.animationStates.end() || GetScrollOffset() != areas_.replay.scrollAtStart) {
    KillTimer(kReplayTimer);
    areas_.replay.active = false;
    return;
  }
  AnimationState& s = state->second;
  ++areas_.replay.frame;
  if (areas_.replay.frame >= s.frameCount) {
    s.frame = 0;
    s.finished = true;
    KillTimer(kReplayTimer);
    areas_.replay.active = false;
  } else {
    s.frame = areas_.replay.frame;
    s.lastTick = GetTickMilliseconds();
    const int delay = areas_.replay.frame < static_cast<int>(s.delays.size()) ? s.delays[areas_.replay.frame]
                                                                          : kDefaultFrameDelayHundredths;
    SetTimer(kReplayTimer, static_cast<UINT>(delay * 10));
  }
  RequestRedraw(FALSE);
}
