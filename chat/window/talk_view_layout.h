#pragma once
// TalkViewLayout: the places of a chat view's children and the painting of its header,
// in the standard style (a 73-pixel header with the photo, title and tool row, or a
// 34-pixel one without tools and input) and the SITE11 style (the 32-pixel title bar,
// the tool row along the bottom). It owns where the transcript, the input panel, the
// bars, the tools, the search row and the member panel go for a client size, and what
// the header shows: the room picture, the title and member texts, the strip of the
// members present, the lines and the separators. It keeps the title text's place in
// the layout state it is handed, reads the room, looks, search and members present it
// is handed, moves the children and tools it is handed, and asks the view for its
// conference strip and title height (talk_view_layout.cpp, talk_view_paint.cpp).
#include "chat/window/talk_member_panels.h"
#include "chat/window/talk_ready_members.h"
#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_search_state.h"
#include "chat/window/talk_tool_buttons.h"
#include "chat/window/talk_view_children.h"
#include "chat/window/talk_view_layout_state.h"
#include "chat/window/talk_view_looks.h"

class CTalkView;
class CDC;
namespace Gdiplus {
class Graphics;
}

class TalkViewLayout {
 public:
  TalkViewLayout(CTalkView& view, const TalkRoomIdentity& room, const TalkViewLooks& looks,
                 TalkViewLayoutState& layout, const TalkSearchState& search, const TalkReadyMembers& ready,
                 const TalkViewChildren& children, TalkToolButtons& tools, const TalkMemberPanels& panels)
      : view_(view), room_(room), looks_(looks), layout_(layout), search_(search), ready_(ready),
        children_(children), tools_(tools), panels_(panels) {}

  void LayoutStandard(int cx, int cy);
  void LayoutSite11(int cx, int cy);
  void PaintStandard(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  void PaintSite11(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);

 private:
  CTalkView& view_;
  const TalkRoomIdentity& room_;
  const TalkViewLooks& looks_;
  TalkViewLayoutState& layout_;
  const TalkSearchState& search_;
  const TalkReadyMembers& ready_;
  const TalkViewChildren& children_;
  TalkToolButtons& tools_;
  const TalkMemberPanels& panels_;
};
