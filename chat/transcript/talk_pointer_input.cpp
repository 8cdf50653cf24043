// What lies under the mouse in the transcript: the canvas reports presses, moves,
// releases and double-clicks in its own coordinates, and they are tested against the
// areas the last paint recorded (read under the draw lock that paint held). Hovers
// show the read-count names, the file tooltip and the quoted text; a press and a
// release over the same element open a picture or post the line action; dragging the
// scroll thumb shows the date of the rows under it.
#include "chat/transcript/talk_pointer_input.h"

#include <mutex>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_row_draw.h"
#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "net/file_transfer_mgr.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kMaxUnreadNames = 20;
const QString kFileTipDefault = QStringLiteral(u"파일 명 : [FILENAME]\n파일 크기 : [FILE_LENGTH]");
const QString kThumbDatePattern = QStringLiteral("[MONTH]. [DAY] [WEEK]");
constexpr COLORREF kCancelButtonBack = RGB(0xA5, 0xC8, 0xDE);

CPoint PointOf(WPARAM x, LPARAM y) { return CPoint(static_cast<int>(x), static_cast<int>(y)); }

// The upload key of a picture's link: its file name without "[THUMBNAIL]", its
// extension and a "(n)" of a renamed copy.
CString PictureUploadKey(const CString& link) {
  CString key = link.mid(std::max(link.lastIndexOf(QLatin1Char('\\')), link.lastIndexOf(QLatin1Char('/'))) + 1);
  if (key.startsWith(QLatin1String("[THUMBNAIL]"))) key = key.mid(11);
  const int dot = key.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) key = key.left(dot);
  const int bracket = key.lastIndexOf(QLatin1Char('('));
  if (bracket >= 0) key = key.left(bracket);
  return key;
}

}  // namespace

void TalkPointerInput::Press(CPoint point) {
  std::lock_guard<std::recursive_mutex> drawing(drawLock_);
  for (std::size_t i = 0; i < areas_.picture.size(); ++i) {
    if (areas_.picture[i].rect.PtInRect(point)) {
      pointer_.pressedPicture = static_cast<int>(i);
      return;
    }
  }
  for (std::size_t i = 0; i < areas_.click.size(); ++i) {
    if (areas_.click[i].rect.PtInRect(point)) {
      pointer_.pressedClickArea = static_cast<int>(i);
      return;
    }
  }
  if (talkdraw::RepliesOn() && areas_.replyButtonRow >= 0 && areas_.replyButtonRect.PtInRect(point)) {
    // The reply start belongs to the transcript's menus; the press is only noted.
    return;
  }
  if (talkdraw::Talk().animatedEmoticons) {
    for (std::size_t i = 0; i < areas_.emoticon.size(); ++i) {
      if (areas_.emoticon[i].rect.PtInRect(point)) {
        pointer_.handCursor = false;
        view_.ReplayEmoticon(i);
        return;
      }
    }
  }
}

// The names of the members who have not read the area's line, from the visible rows.
bool TalkPointerInput::ShowReadCountTip(const ClickArea& area) {
  if (ReadSetting("CLIENT", "USE_TALK_READ_TOOLTIP", "Client.ini", "Y") != QLatin1String("Y")) return false;
  CString unread;
  {
    std::lock_guard<std::recursive_mutex> drawing(drawLock_);
    const int first = std::max(0, view_.GetFirstVisibleRow());
    const int last = std::min(view_.GetLastVisibleRow(), view_.GetRowCount() - 1);
    for (int row = first; row <= last; ++row) {
      if (view_.GetItemText(row, kTalkChatId) == area.key) {
        unread = view_.GetItemText(row, kTalkUnreadUsers);
        break;
      }
    }
  }
  if (unread.isEmpty()) return false;
  const CString text = CDBEmulator::GetInstance().BuildUnreadNamesText(room_.id, unread, kMaxUnreadNames);
  if (text.isEmpty()) return false;
  view_.ShowTooltip(text, -1, -1, 0);
  pointer_.tooltipShown = true;
  pointer_.readTipRect = area.rect;
  return true;
}

void TalkPointerInput::ShowFileNameTip(const FileNameArea& area) {
  CString name;
  CString sizeText;
  ParseAttachLink(area.link, &name, &sizeText);
  CString text = GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_FILE_TOOL_TIP", kFileTipDefault);
  text.replace(QLatin1String("[FILENAME]"), name);
  text.replace(QLatin1String("[FILE_LENGTH]"), sizeText);
  if (talkdraw::Talk().secureFileMode && !area.displayName.isEmpty())
    text.replace(QLatin1String("[FILE_TRIALDATE]"), FormatValidityPeriodText(area.displayName, false));
  view_.ShowTooltip(text, 6, 15, 0);
  pointer_.tooltipShown = true;
  pointer_.fileTipRect = area.rect;
}

void TalkPointerInput::Move(CPoint point) {
  std::lock_guard<std::recursive_mutex> drawing(drawLock_);
  for (std::size_t i = 0; i < areas_.click.size(); ++i) {
    const ClickArea& area = areas_.click[i];
    if (!area.rect.PtInRect(point)) continue;
    if (area.kind != kClickReadCount) {
      pointer_.handCursor = true;
      return;
    }
    if (!pointer_.tooltipShown) ShowReadCountTip(area);
    break;
  }
  for (std::size_t i = 0; i < areas_.fileName.size(); ++i) {
    if (areas_.fileName[i].rect.PtInRect(point)) {
      ShowFileNameTip(areas_.fileName[i]);
      return;
    }
  }
  for (std::size_t i = 0; i < areas_.replyQuote.size(); ++i) {
    if (areas_.replyQuote[i].rect.PtInRect(point)) {
      view_.ShowTooltip(areas_.replyQuote[i].replyKey, 6, 15, 0);
      pointer_.tooltipShown = true;
      return;
    }
  }
  if (pointer_.tooltipShown && !pointer_.readTipRect.PtInRect(point) && !pointer_.fileTipRect.PtInRect(point)) {
    view_.HideTooltip();
    pointer_.tooltipShown = false;
    pointer_.fileTipRect = CRect();
    pointer_.readTipRect = CRect();
  }
  if (!pointer_.hoveredCancelButton.IsRectEmpty()) {
    // The button drawn in its hover state goes back to its normal frame.
    CImageDC patch(pointer_.hoveredCancelButton.Width(), pointer_.hoveredCancelButton.Height(), kCancelButtonBack);
    if (images_.closeButton) {
      Gdiplus::Graphics graphics(&patch);
      const int frame = static_cast<int>(images_.closeButton->GetWidth()) / 4;
      graphics.DrawImage(images_.closeButton.get(), Gdiplus::Rect(0, 0, frame, pointer_.hoveredCancelButton.Height()), 0, 0, frame,
                         static_cast<int>(images_.closeButton->GetHeight()), Gdiplus::UnitPixel);
    }
    view_.GetScrollView()->PaintPatch(pointer_.hoveredCancelButton.TopLeft(), patch.Image());
    pointer_.hoveredCancelButton = CRect();
  }
  for (std::size_t i = 0; i < areas_.picture.size(); ++i) {
    if (areas_.picture[i].rect.PtInRect(point)) {
      pointer_.handCursor = true;
      return;
    }
  }
  if (talkdraw::RepliesOn()) {
    if (areas_.replyButtonRow >= 0 && areas_.replyButtonRect.PtInRect(point)) {
      pointer_.handCursor = true;
      areas_.replyButtonState = 1;
      return;
    }
    areas_.replyButtonState = 0;
  }
  if (talkdraw::Talk().animatedEmoticons) {
    for (std::size_t i = 0; i < areas_.emoticon.size(); ++i) {
      if (areas_.emoticon[i].rect.PtInRect(point)) {
        pointer_.handCursor = true;
        return;
      }
    }
  }
  pointer_.handCursor = false;
}

// A picture still being uploaded is not opened; any other goes to the chat view.
void TalkPointerInput::OpenPressedPicture(const PictureArea& area) {
  if (CFileTransferMgr::GetInstance().FindUploadJob(PictureUploadKey(area.localPath)) != nullptr) {
    ShowAlertBox(QStringLiteral(u"업로드 중입니다."),
                 view_.GetParent() != nullptr ? view_.GetParent()->GetSafeHwnd() : 0);
    return;
  }
  if (CWnd* chatView = view_.GetParent())
    qv::PostOwned(chatView->GetSafeHwnd(), UM_OPEN_LINE_PICTURE,
                  std::make_unique<LinePictureClick>(LinePictureClick{area.chatId, area.localPath}));
}

void TalkPointerInput::Release(CPoint point) {
  std::unique_lock<std::recursive_mutex> drawing(drawLock_);
  for (std::size_t i = 0; i < areas_.picture.size(); ++i) {
    if (areas_.picture[i].rect.PtInRect(point) && static_cast<int>(i) == pointer_.pressedPicture) {
      const PictureArea area = areas_.picture[i];
      pointer_.pressedPicture = -1;
      drawing.unlock();
      OpenPressedPicture(area);
      return;
    }
  }
  for (std::size_t i = 0; i < areas_.click.size(); ++i) {
    const ClickArea& area = areas_.click[i];
    if (area.rect.PtInRect(point) && static_cast<int>(i) == pointer_.pressedClickArea) {
      qv::PostOwned(view_.GetSafeHwnd(), UM_LINE_ACTION, std::make_unique<CString>(area.key), area.kind);
      pointer_.pressedClickArea = -1;
      return;
    }
  }
  pointer_.pressedPicture = -1;
  pointer_.pressedClickArea = -1;
}

// The date of the row at the middle of the thumb.
CString TalkPointerInput::ThumbTargetDate() {
  const CRect thumb(view_.GetScrollBar()->GetThumbRect());
  const int target = thumb.Height() / 2 + thumb.top + view_.GetScrollOffset();
  CImageDC dc(1, 1);
  int sum = 0;
  for (int row = 0; row < view_.GetRowCount(); ++row) {
    sum += view_.RowHeightOf(&dc, row);
    if (sum > target) return ExpandTimeKeyTemplate(view_.GetItemText(row, kTalkTimeKey), kThumbDatePattern, 0, 1);
  }
  return ExpandTimeKeyTemplate(view_.GetItemText(view_.GetRowCount() - 1, kTalkTimeKey), kThumbDatePattern, 0, 1);
}

void TalkPointerInput::ShowThumbDate() {
  if (view_.GetRowCount() == 0) return;
  if (pointer_.dateTip.GetSafeHwnd() == 0) pointer_.dateTip.Create(&view_);
  CRect anchor(view_.GetScrollBar()->GetThumbRect());
  view_.GetScrollBar()->ClientToScreen(&anchor);
  pointer_.dateTip.ShowTip(ThumbTargetDate(), anchor);
  if (!view_.GetScrollBar()->IsDragging()) view_.PostMessage(UM_LIST_TOP_REACHED, 0, 0);
}

// ---- the transcript's pointer messages ----

LRESULT TalkPointerInput::OnPointerDown(WPARAM x, LPARAM y) {
  view_.CUListCtrl::OnButtonPress(x, y);  // the list's own overlay buttons
  Press(PointOf(x, y));
  return 0;
}

LRESULT TalkPointerInput::OnPointerMove(WPARAM x, LPARAM y) {
  view_.CUListCtrl::OnButtonTest(x, y);
  Move(PointOf(x, y));
  return 0;
}

LRESULT TalkPointerInput::OnPointerUp(WPARAM x, LPARAM y) {
  view_.CUListCtrl::OnButtonHover(x, y);
  Release(PointOf(x, y));
  return 0;
}

LRESULT TalkPointerInput::OnRowDoubleClick(WPARAM rowValue, LPARAM) {
  const int row = static_cast<int>(rowValue);
  if (row < 0 || row >= view_.GetRowCount()) return 0;
  if (view_.GetItemText(row, kTalkLineKind) == QLatin1String("2")) {
    const CString content = view_.GetItemText(row, kTalkContent);
    const bool coedit = IsJsonText(content) || content.startsWith(QLatin1String("P_ATTACH://"));
    qv::PostOwned(view_.GetSafeHwnd(), UM_LINE_ACTION, std::make_unique<CString>(view_.GetItemText(row, kTalkChatId)),
                  coedit ? kClickCoeditRun : kClickRun);
  }
  view_.RequestRedraw(FALSE);
  return 0;
}

BOOL TalkPointerInput::OnSetCursor(CWnd*, UINT, UINT) {
  const int canvasState = view_.GetScrollView()->GetLinkState();
  LPCTSTR_CURSOR shape = IDC_ARROW;
  if (canvasState == 2 || pointer_.handCursor)
    shape = IDC_HAND;
  else if (canvasState == 1)
    shape = IDC_IBEAM;
  ::SetCursor(LoadCursor(nullptr, shape));
  return TRUE;
}

LRESULT TalkPointerInput::OnThumbTrack(WPARAM, LPARAM) {
  ShowThumbDate();
  return 0;
}

// The thumb was let go: its date tip goes.
LRESULT TalkPointerInput::OnHideDateTip(WPARAM, LPARAM) {
  if (pointer_.dateTip.m_hWnd != 0) pointer_.dateTip.HideTip();
  return 0;
}
