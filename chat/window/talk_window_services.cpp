/*
 * Puts a CTalkView behind the ITalkViewPane interface and registers two factories with the rest of
 * the program. InstallChatWindowFrame hands over a pane maker and a frame creator. The creator
 * opens a CTalkWindow for a room, and the pane forwards the frame's calls to the view it holds by
 * value, so view and pane share one lifetime. Some interface calls have no counterpart in the view
 * and do nothing.
 */
#include "chat/window/talk_window_services.h"

#include "common/debug_log.h"

#include <memory>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window.h"
#include "common/talk_frame_creator.h"

namespace {

// The chat view as the frame sees it.
class CChatViewPane : public ITalkViewPane {
 public:
  BOOL CreatePane(const RECT& rect, CWnd* frame, COLORREF backColour, const TALK_PANE_ROOM& room) override {
    if (!view_.SetRoomInfo(rect, frame, backColour, room.roomId, room.memberIds, room.memberNames, room.roomName,
                           room.first, room.second, room.isConference, room.viewOption1, room.viewOption2,
                           room.viewOption3))
      return FALSE;
    // The view and its input reach the frame's emoticon picker.
    if (auto* window = dynamic_cast<CTalkWindow*>(frame)) {
      // The three callbacks keep the raw frame pointer and run later, so the frame must outlive
      // its pane. A frame of another type leaves the view without picker links, and creation still
      // succeeds.
      view_.SetTalkWindowLinks(TalkWindowLinks{[window] { return window->GetPendingEmoticon(); },
                                               [window] { window->CloseEmoticonWindow(); },
                                               [window] { window->OpenEmoticonPicker(); }});
    }
    return TRUE;
  }
  CWnd* Window() override { return &view_; }
  void EnterReadOnlyMode() override { view_.EnterReadOnlyMode(); }
  void SetToolsVisible(bool visible) override { view_.SetToolsVisible(visible); }
  void EnableInput() override { view_.EnableInput(); }
  void DisableInput() override { view_.DisableInput(); }
  void MarkRoomRead() override { view_.MarkRoomRead(); }
  void ApplyFont(WPARAM font) override {
    // The WPARAM is the address of a TALK_FONT_DATA, which must be valid during this call; zero is
    // ignored.
    if (const auto* data = reinterpret_cast<const TALK_FONT_DATA*>(font)) view_.ApplyFontData(*data);
  }
  void TakeText(const CString& text) override { view_.MemberPanels().TakeChosenMember(text); }
  void SetMaximizedState(bool maximized) override { view_.OnMaximizedChanged(maximized ? TRUE : FALSE); }
  void SetActive(bool) override {}
  void SetMemberLimit(int limit) override { view_.SetConferenceLimit(limit); }
  void RunFirstActivation() override {}
  CUTalkView* Transcript() override { return view_.Transcript(); }
  void StopAnimationWorker() override {
    if (CUTalkView* transcript = view_.Transcript()) transcript->StopAnimationWorker();
  }

 private:
  CTalkView view_;
};

// The openers' frame: OpenRoom as a chat room opens (resizable, movable, not topmost,
// no parent, not a conference), not yet shown.
CWnd* CreateChatRoomFrame(const TALK_FRAME_OPEN& open) {
  auto* frame = new CTalkWindow();
  if (!frame->OpenRoom(open.rect, open.roomId, open.memberIds, open.memberNames, open.title, 1, 1, FRAME_NORMAL,
                       nullptr, open.conference ? 1 : 0, open.newRoom, open.roomOptions, open.thirdValue)) {
    // A frame that failed to open is deleted here and the caller gets null. The member limit and
    // the read-only switch are applied only to a frame that opened.
    delete frame;
    return nullptr;
  }
  if (open.conference) frame->SetMemberLimit(open.memberLimit);
  if (open.readOnly) frame->SetReadOnly();
  return frame;
}

}  // namespace

bool InstallChatWindowFrame() {
  InstallTalkViewPaneMaker([] { return std::make_unique<CChatViewPane>(); });
  InstallTalkFrameCreator(&CreateChatRoomFrame);
  return true;
}

