#pragma once
// TalkPointerInput: what the mouse over the transcript does. The canvas reports
// presses, moves and releases in its own coordinates, and they are tested against
// the areas the last paint recorded (read under the draw lock that paint held). It
// owns the order of the tests: hovers show the read-count names, the file tooltip
// and the quoted text and set the hand cursor; a press and a release over the same
// element open a picture or post the line action; a press on an animated emoticon
// replays it; dragging the scroll thumb shows the date of the rows under it. It
// records what it pressed and showed in the pointer state it is handed, the reply
// button's hover in the paint areas, and acts through the transcript.
#include <mutex>

#include "chat/transcript/talk_drawing_images.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_pointer_state.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkPointerInput {
 public:
  TalkPointerInput(CUTalkView& view, const TalkRoomState& room, TalkPaintAreas& areas, const TalkDrawingImages& images,
                   TalkPointerState& pointer, std::recursive_mutex& drawLock)
      : view_(view), room_(room), areas_(areas), images_(images), pointer_(pointer), drawLock_(drawLock) {}

  void Press(CPoint point);
  void Move(CPoint point);
  void Release(CPoint point);
  // The thumb of the scroll bar is dragged: the date tip beside it.
  void ShowThumbDate();

  // The canvas's messages, bound straight to these by the transcript's message map.
  LRESULT OnPointerDown(WPARAM x, LPARAM y);
  LRESULT OnPointerMove(WPARAM x, LPARAM y);
  LRESULT OnPointerUp(WPARAM x, LPARAM y);
  LRESULT OnRowDoubleClick(WPARAM row, LPARAM);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  LRESULT OnThumbTrack(WPARAM, LPARAM);
  LRESULT OnHideDateTip(WPARAM, LPARAM);

 private:
  bool ShowReadCountTip(const ClickArea& area);
  void ShowFileNameTip(const FileNameArea& area);
  void OpenPressedPicture(const PictureArea& area);
  CString ThumbTargetDate();

  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkPaintAreas& areas_;
  const TalkDrawingImages& images_;
  TalkPointerState& pointer_;
  std::recursive_mutex& drawLock_;
};
