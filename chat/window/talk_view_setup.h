#pragma once
// TalkViewSetup: the steps that set a chat view up when its window is made. It owns
// the making of the children and their skins: the conference strip (and whether the
// third variant lets the user invite), the room-name bar, the room picture and the
// skin's line images, the transcript, the header's tools and the add-member button,
// the opacity slider, the input panel, the search row (made the first time the bar
// opens), the SITE11 conference notice lines; the room's background picture over the
// view and the transcript; the frame's caption (again when the title changes); the
// files queued before the window opened; and the read-only mode of a deleted or an old
// short-id room. It fills the children, tools, looks and layout state it is handed,
// reads the room and the frame links it is handed and acts on the window through the view.
#include <memory>

#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_search_state.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_tool_buttons.h"
#include "chat/window/talk_view_children.h"
#include "chat/window/talk_view_layout_state.h"
#include "chat/window/talk_view_looks.h"

class CTalkView;

class TalkViewSetup {
 public:
  TalkViewSetup(CTalkView& view, TalkRoomIdentity& room, TalkViewLooks& looks, TalkViewLayoutState& layout,
                TalkViewChildren& children, TalkToolButtons& tools, TalkSearchState& search,
                const TalkWindowLinks& links)
      : view_(view), room_(room), looks_(looks), layout_(layout), children_(children), tools_(tools),
        search_(search), links_(links) {}

  void CreateConferenceStrip();
  void CreateRoomNameBar();
  void LoadRoomPicture();
  void RequestRoomPicture();
  void CreateTranscript();
  void CreateToolButtons();
  void CreateOpacitySlider();
  void CreateInputPanel();
  // The search row is made the first time the bar opens: most rooms are never searched.
  void EnsureSearchRow();
  void CreateAddMemberButton();
  void ApplyBackgroundImage();
  // Hides the folder button the settings leave out, and the search of the third
  // conference variant.
  void HideToolsTheSettingsLeaveOut();
  // The SITE11 conference room's notice lines.
  void CreateConferenceText();
  void SetFrameCaption();
  void SendQueuedFiles();
  void EnterReadOnlyWhenDeleted();

 private:
  void CreateSearchRow();

  CTalkView& view_;
  TalkRoomIdentity& room_;
  TalkViewLooks& looks_;
  TalkViewLayoutState& layout_;
  TalkViewChildren& children_;
  TalkToolButtons& tools_;
  TalkSearchState& search_;
  const TalkWindowLinks& links_;
};

// A 50 x 50 picture, letter-boxed and rounded on white, from a picture file; null
// when it cannot be read.
std::unique_ptr<Gdiplus::Image> TalkRoundedRoomPicture(const CString& path, bool turnByExif);
