#pragma once
// The child windows a chat view makes and owns in its client area: the transcript, the
// input panel, the room-name bar, the opacity slider, the search box, the printable
// edit and the SITE11 conference notice lines; and the pop-up it keeps open.
#include <memory>

#include "chat/window/talk_send_panel.h"

class CUTalkView;
class CRoomNameSettingView;
class CUSliderCtrl;
class CUSearchTextInput;
class CUPrintEdit;
class CUTalkEdit;
class CURichEditScrollBar;

struct TalkViewChildren {
  std::unique_ptr<CUTalkView> transcript;
  std::unique_ptr<CTalkSendPanel> sendPanel;
  CRoomNameSettingView* roomNameBar = nullptr;  // deletes itself with its window
  std::unique_ptr<CUSliderCtrl> opacitySlider;
  std::unique_ptr<CUSearchTextInput> searchBox;
  std::unique_ptr<CUPrintEdit> printBuffer;
  std::unique_ptr<CUTalkEdit> conferenceText;
  std::unique_ptr<CURichEditScrollBar> conferenceTextBar;
  CWnd* openPopup = nullptr;  // closed with the view
};
