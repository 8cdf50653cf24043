// The layout of the second-generation note view on every resize: T is the title
// bar's height, R 30 in the reading modes; the tool row lies at T + R + 75 and the
// bottom line at H - 32.
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "notes/write/message_view2.h"

namespace {


}  // namespace

int CMessageView2::WidthOf(UINT id) const {
  if (CUSkinButton* button = Button(id)) {
    // A button with a caption is as wide as its caption needs (at least its picture).
    if (const auto fitted = captionWidths_.find(id); fitted != captionWidths_.end()) return fitted->second;
    if (button->GetImageWidth() <= 0) return button->GetFitWidth();
    return button->GetImageWidth();
  }
  if (CUSkinCheckBox* box = CheckBox(id)) return box->GetFitWidth();
  return 0;
}

// The title bar (its picture, buttons' backgrounds and the window's title) under
// everything the view draws.
void CMessageView2::DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) { DrawTitleBar(dc, graphics); }

int CMessageView2::HeightOf(UINT id) const {
  if (CUSkinButton* button = Button(id)) return button->GetImageHeight();
  if (CheckBox(id) != nullptr) return 20;
  return 0;
}

void CMessageView2::Place(UINT id, int x, int y) {
  if (CWnd* control = Control(id)) control->MoveWindow(x, y, WidthOf(id), HeightOf(id));
}

void CMessageView2::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (recipients_.GetSafeHwnd() == 0) return;
  LayoutControls(cx, cy);
  if (cx > 0 && cy > 0 && needsReload_) {
    if (!record_.noteKey.isEmpty()) LoadNote();
    needsReload_ = false;
  }
}

void CMessageView2::LayoutControls(int cx, int cy) {
  const int t = GetTitleHeight();
  const int r = Reads() ? 30 : 0;
  const bool received = record_.mode == 5;
  const int addWidth = WidthOf(kAddRecipient);
  int boxHeight = 52;
  if (received) {
    boxHeight = recipients_.GetBoxHeight();
    recipients_.MoveWindow(47, t + r + 5, cx - addWidth - 67, boxHeight);
  } else {
    recipients_.MoveWindow(11, t + r + 5, cx - addWidth - 29, boxHeight);
  }
  if (received) Place(kShowAll, cx - WidthOf(kShowAll) - 10, t + r + boxHeight + 1 - HeightOf(kShowAll));
  if (record_.mode == 3) Place(kPrint, cx - WidthOf(kPrint) - 10, t + 5);
  Place(kAddRecipient, cx - addWidth - 9, t + r + 9);
  Place(kRemoveAll, cx - WidthOf(kRemoveAll) - 9, t + r + 39);
  LayoutToolRow(t + r + 75);
  if (received) {
    const int saveX = cx - WidthOf(kSaveAll) - 10;
    Place(kSaveAll, saveX, t + 5);
    const int previewX = saveX - 10 - WidthOf(kPreview);
    Place(kPreview, previewX, t + 5);
    Place(kChat, previewX - 10 - WidthOf(kChat), t + 5);
    Place(kPrint, previewX - 10 - WidthOf(kPrint), t + 5);
  }
  LayoutBottomLine(cy);
  Place(kSend, cx - WidthOf(kSend) - 20, cy - 36);
  Place(kCancel, cx - WidthOf(kSend) - WidthOf(kCancel) - 25, cy - 36);
  const int barWidth = qv::SiteProfile().Get(&SiteProfileValues::richEditScrollBarWidth);
  const int y0 = t + r + (BannerBand() ? 33 : 0) + boxHeight + (received ? 15 : 48) + 20;
  body_.MoveWindow(13, y0, cx - barWidth - 23, cy - y0 - 51);
  scrollBar_.MoveWindow(cx - barWidth - 3, y0, barWidth, cy - y0 - 51);
  if (received) LayoutReadingRow(cx, cy);
}

void CMessageView2::LayoutToolRow(int top) {
  const bool site11 = IsSite11Edition();
  Place(kFaceDrop, site11 ? 62 : 77, top);
  Place(kSizeDrop, site11 ? 111 : 134, top);
  int x = site11 ? 149 : 164;
  for (const UINT id : {kBold, kItalic, kUnderline, kFontColour}) {
    Place(id, x, top);
    x += WidthOf(id);
  }
  Place(kEmoticon, x + 4, top);
  int captureX = site11 ? 340 : 355;
  if (record_.mode != 5) {
    const int previewX = site11 ? 261 : 276;
    Place(kPreview, previewX, top);
    const int attachX = previewX + WidthOf(kPreview) + 6;
    Place(kAttachFile, attachX, top);
    if (Exists(kAttachFile)) captureX = attachX + WidthOf(kAttachFile) + 20;
  }
  int end = captureX;
  if (Exists(kWindowCapture)) {
    Place(kWindowCapture, end, top);
    end += WidthOf(kWindowCapture);
  }
  if (Exists(kDragCapture)) {
    Place(kDragCapture, end, top);
    end += WidthOf(kDragCapture);
  }
  Place(kReserved, end + 16, top);
}

void CMessageView2::LayoutBottomLine(int cy) {
  const int y = cy - 32;
  const bool readNotifyOn = CheckBox(kReadNotify) != nullptr && (CheckBox(kReadNotify)->GetStyle() & WS_VISIBLE);
  Place(kReadNotify, 16, y);
  const int notifyWidth = WidthOf(kReadNotify);
  if (record_.mode == 3) Place(kAllRecipients, notifyWidth + 24, y);
  int g = readNotifyOn ? notifyWidth + 24 : 16;
  if (record_.mode == 3) g += WidthOf(kAllRecipients) + 5;
  Place(kHeaderFooter, g, y);
  const int settingsX = g + WidthOf(kHeaderFooter) + 10;
  Place(kHeaderFooterSettings, settingsX, y);
  if (CUSkinCheckBox* huge = CheckBox(kHugeAttachment)) huge->MoveWindow(g + 130, y, 60, 20);
  const int individualX = Exists(kHugeAttachment)
                              ? g + WidthOf(kHeaderFooter) + WidthOf(kHugeAttachment) + WidthOf(kHeaderFooterSettings) + 30
                              : settingsX + WidthOf(kHeaderFooterSettings) + 10;
  Place(kIndividualSend, individualX, y);
  Place(kMobileSend, g + WidthOf(kHeaderFooter) + WidthOf(kIndividualSend) + WidthOf(kHeaderFooterSettings) + 30, y);
}

void CMessageView2::LayoutReadingRow(int cx, int cy) {
  auto bottomAt = [&](UINT id, int x) { Place(id, x, cy - 9 - HeightOf(id)); };
  bottomAt(kDelete, 20);
  bottomAt(kClose, cx - WidthOf(kClose) - 20);
  const int replyAllX = (cx - WidthOf(kReplyAll)) / 2;
  bottomAt(kReplyAll, replyAllX);
  const int forwardX = replyAllX - 5 - WidthOf(kForward);
  bottomAt(kForward, forwardX);
  bottomAt(kPrevious, forwardX - 10 - WidthOf(kPrevious));
  const int replyX = replyAllX + WidthOf(kReplyAll) + 5;
  bottomAt(kReply, replyX);
  bottomAt(kNext, replyX + WidthOf(kReply) + 10);
}
