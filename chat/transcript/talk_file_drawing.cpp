// File lines: the type icon (with the cloud mark of cloud links), the name or the
// line's file state, the size and the validity, then either the progress bar of a
// running transfer with its cancel button, or the buttons of the file's state:
// run and show in folder once it is on disk, co-editing run, or save, save as, run.
// Every element a click acts on is recorded for the pointer input
// (TalkFileLineDrawing, talk_file_line_drawing.h).
#include <QFileInfo>
#include <algorithm>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_file_line_drawing.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/transcript/trusted_attachment_path.h"
#include "common/date_display.h"
#include "common/file_types.h"
#include "common/json_helpers.h"
#include "common/retention_limits.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/path_util.h"

using namespace talkdraw;

namespace {

// The width is also the full mark of the bar: the filled part is percent * width / 100 in whole
// pixels, so 45% fills 81 of 180 pixels, or 67 of the narrow 150.
constexpr int kBarWidth = 180;
constexpr int kNarrowBarWidth = 150;
// A link to a directory passes the completeness check only when its size field is exactly this
// number.
constexpr qint64 kFolderLength = 1024;
constexpr COLORREF kDetailColour = RGB(153, 153, 153);
constexpr COLORREF kPercentBlue = RGB(0, 117, 197);

// Pairs a drawn label with the kClick value stored in its click area, so text and action stay
// together whichever set ButtonsOf returns.
struct FileButton {
  CString label;
  std::uint16_t kind;
};

bool IsCoeditLink(const CString& text) { return text.startsWith(QLatin1String("P_ATTACH://")); }

// The part of a link after its prefix, or "" for a text without one.
CString LinkBody(const CString& text) {
  if (text.startsWith(QLatin1String("ATTACH://"))) return text.mid(9);
  if (text.startsWith(QLatin1String("C_ATTACH://")) || IsCoeditLink(text)) return text.mid(11);
  return CString();
}

// Reads only the file's metadata and never opens it, which matters because DrawButtons asks for it
// while painting.
qint64 LocalLength(const CString& path) {
  const QFileInfo info(qv::NativePath(path));
  if (!info.exists()) return 0;
  return info.isDir() ? kFolderLength : info.size();
}

// The order of the returned buttons is their order on screen from left to right. Completeness is
// tested before co-editing, so a co-editing link that counts as complete gets the buttons of a
// finished file.
std::vector<FileButton> ButtonsOf(bool complete, bool coedit, bool mine, bool compact) {
  const CString run = GETSINGLE(CResourceMgr).GetString("ST_EXECUTE_FILE", QStringLiteral(u"실행"));
  const CString folder = QStringLiteral(u"폴더열기");
  if (complete) {
    // In secure file mode another user's file can be run, but its folder is not offered.
    if (Talk().secureFileMode && !mine) return {{run, kClickRun}};
    if (compact) return {{folder, kClickOpenFolder}, {run, kClickRun}};
    return {{run, kClickRun}, {folder, kClickOpenFolder}};
  }
  if (coedit) return {{QStringLiteral(u"공동편집 실행"), kClickCoeditRun}};
  return {{QStringLiteral(u"저장"), kClickSave}, {QStringLiteral(u"다른 이름으로 저장"), kClickSaveAs}, {run, kClickRun}};
}

}  // namespace

bool IsAttachmentComplete(const CString& text, const CString& senderId) {
  if (!text.contains(kAttachPrefix)) return false;
  // Secure file mode answers before size and path are looked at, so a text with the prefix counts
  // as complete whatever is on disk.
  if (Talk().secureFileMode) return true;
  const CString body = LinkBody(text);
  const int slash = body.indexOf(QLatin1Char('/'));
  if (slash < 0) return false;
  bool number = false;
  const qint64 size = body.left(slash).toLongLong(&number);
  // A co-editing link carries JSON after its prefix, so it has no number before a slash and ends
  // here or at the slash test.
  if (!number) return false;
  const CString path = body.mid(slash + 1);
  // The path test comes before LocalLength, so a path refused here is not looked up on disk.
  // Callers that leave senderId empty get the size comparison alone.
  if (!senderId.isEmpty() && !IsTrustedAttachmentPath(path, senderId)) return false;
  return LocalLength(path) == size;
}

// After the size: "|" and the validity of the line's stored period, else of the
// server's keeping days.
void TalkFileLineDrawing::DrawValidity(TalkRowDraw& d, const CString& validity, const CString& sizeText,
                                       const CRect& sizeRect) {
  CString shown = validity.isEmpty() ? FormatFileValidity(CellOf(d.cells, kTalkTimeKey)->text)
                                     : FormatValidityPeriodText(validity, false);
  if (shown.isEmpty()) return;
  CUFont* font = Font(13, 400, false);
  // The start is measured with the font DrawContent uses for the size text (13, 400). If only one
  // of them changes, the bar no longer follows the size.
  const int x = sizeRect.left + Extent(d.dc, font, sizeText).cx;
  Text(d.dc, font, QStringLiteral("|"), CRect(x, sizeRect.top, x + 10, sizeRect.bottom), kDetailColour,
       DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
  // The maximum keeps the box from getting a negative width when the size text reaches the row's
  // right edge.
  Text(d.dc, font, shown, CRect(x + 10, sizeRect.top, std::max(d.right, x + 10), sizeRect.bottom), kDetailColour,
       DT_SINGLELINE | DT_NOPREFIX);
}

void TalkFileLineDrawing::DrawTransferBar(TalkRowDraw& d, int x, int y, int percent, bool coedit) {
  const int width = Talk().narrowProgressBar ? kNarrowBarWidth : kBarWidth;
  // Without the picture the bar still gets a height, because DrawTransferProgress skips areas that
  // have none.
  const int height = images_.progressEmpty ? static_cast<int>(images_.progressEmpty->GetHeight()) : 6;
  const CRect bar(x, y, x + width, y + height);
  // This branch records no progress area, so later progress messages get no rectangle from this
  // draw to paint over the words.
  if (Talk().encryptionNotice && Talk().compactTalkLayout && percent > 99) {
    Text(d.dc, Font(15, 700, false), QStringLiteral(u"암호화 중입니다."), CRect(x, y - 4, x + width, y + 16),
         kPercentBlue, DT_SINGLELINE | DT_NOPREFIX);
  } else {
    if (images_.progressEmpty) d.graphics->DrawImage(images_.progressEmpty.get(), Gdiplus::Rect(x, y, width, height));
    // The recorded key and rectangle let TalkFileStates::DrawTransferProgress repaint this bar
    // alone, without drawing the line again.
    ProgressArea& area = areas_.progress.PushReuse();
    area.key = d.chatId;
    area.rect = bar;
    const int full = std::clamp(percent, 0, 100) * width / 100;
    if (images_.progressFull && full > 0) d.graphics->DrawImage(images_.progressFull.get(), Gdiplus::Rect(x, y, full, height));
    if (Talk().narrowProgressBar) {
      CUFont* font = Font(15, 700, false);
      const CString number = QString::number(std::clamp(percent, 0, 100));
      // The offsets 157 and -5 and the size 35 by 20 must match the label patch in
      // DrawTransferProgress, or an update leaves old digits beside the new ones.
      const CRect box(x + 157, y - 5, x + 157 + 35, y + 15);
      Text(d.dc, font, number, box, kPercentBlue, DT_SINGLELINE | DT_NOPREFIX);
      const int after = box.left + Extent(d.dc, font, number).cx;
      Text(d.dc, font, QStringLiteral("%"), CRect(after, box.top, box.right, box.bottom), RGB(0, 0, 0),
           DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  // Co-editing transfers get neither the cancel button nor its click area.
  if (coedit || !images_.closeButton) return;
  // The picture is a strip of four frames side by side, of which the first is drawn: a strip 64
  // pixels wide gives a button of 16.
  const int frame = static_cast<int>(images_.closeButton->GetWidth()) / 4;
  const int frameHeight = static_cast<int>(images_.closeButton->GetHeight());
  const CRect button(x + 190, y - 7, x + 190 + frame, y - 7 + frameHeight);
  d.graphics->DrawImage(images_.closeButton.get(), Gdiplus::Rect(button.left, button.top, frame, frameHeight), 0, 0, frame,
                        frameHeight, Gdiplus::UnitPixel);
  ClickArea& cancel = areas_.click.PushReuse();
  cancel.key = d.chatId;
  cancel.rect = button;
  cancel.kind = kClickCancelTransfer;
}

void TalkFileLineDrawing::DrawButtons(TalkRowDraw& d, int x, int y, bool compact) {
  const bool complete = IsAttachmentComplete(d.raw, d.sender);
  CUFont* font = Font(13, Talk().boldLinkButtons ? 700 : 400, false);
  CUFont* separatorFont = Font(15, 400, false);
  bool first = true;
  // x runs along the row: each button moves it by its text width, and each separator by its own
  // width plus 5 pixels on both sides.
  for (const FileButton& button : ButtonsOf(complete, IsCoeditLink(d.raw), d.mine, compact)) {
    if (!first) {
      x += 5;
      const int bar = Extent(d.dc, separatorFont, QStringLiteral("|")).cx;
      Text(d.dc, separatorFont, QStringLiteral("|"), CRect(x, y, x + bar, y + 16), kDetailColour,
           DT_SINGLELINE | DT_NOPREFIX);
      x += bar + 5;
    }
    first = false;
    const CSize size = Extent(d.dc, font, button.label);
    // The click rectangle is exactly the measured text, so the separators and gaps between buttons
    // do not react.
    const CRect rect(x, y, x + size.cx, y + size.cy);
    Text(d.dc, font, button.label, rect, RGB(0, 0, 0), DT_SINGLELINE | DT_NOPREFIX);
    ClickArea& area = areas_.click.PushReuse();
    area.key = d.chatId;
    area.rect = rect;
    area.kind = button.kind;
    x += size.cx;
  }
}

// The order of the steps matters: the compact icon position sets where the name starts, and the
// name's top sets the size row and the compact bar. The box is returned unchanged.
CRect TalkFileLineDrawing::DrawContent(TalkRowDraw& d, int cw, int, const CRect& box) {
  images_.LoadFileLineImages();
  const bool card = Talk().fileCardLayout;
  const bool compact = Talk().compactTalkLayout;
  const TalkLayoutMetrics m = Talk().metrics;
  CString text = d.raw;
  CString validity = CellOf(d.cells, kTalkFileName)->text;
  // Here the link may end in "||", an encoded address, "/" and an end date, as OnCowrixResult
  // writes it. That tail is cut off before the name is parsed, and its last part serves as
  // validity only when the row's own cell is empty.
  if (Talk().secureFileMode && text.contains(QLatin1String("||"))) {
    const int bars = text.indexOf(QLatin1String("||"));
    if (validity.isEmpty()) validity = text.mid(bars + 2).section(QLatin1Char('/'), -1);
    text = text.left(bars);
  }
  const bool coedit = IsCoeditLink(text);
  // The larger index is -1 when neither mark occurs. The later tests for at least 1 mean that a
  // mark at the very start of the text does not count.
  const int cloudAt = std::max(text.indexOf(QLatin1String("[CLOUDFILE]")), text.indexOf(QLatin1String("[CLOUDFOLDER]")));
  const bool cloudFolder = text.indexOf(QLatin1String("[CLOUDFOLDER]")) >= 1;
  CString iconName = StripAttachPrefix(text).section(QLatin1Char('/'), -1);
  // The body is JSON here, so the piece after its last slash would not be a file name.
  if (coedit) iconName = GetJsonString(StripAttachPrefix(text), "filename");
  const QImage icon = GetFileTypeIcon(cloudFolder ? QStringLiteral("folder") : iconName);
  int iconX = d.mine ? (card ? d.right - cw - 20 : d.right - 220) : d.left + 82;
  int iconY = d.mine ? d.top + 6 : d.top + 10;
  if (compact) {  // inside the compact bubble
    iconX = box.left + m[12];
    iconY = box.top + m[13] / 2;
  }
  if (!icon.isNull()) {
    Gdiplus::Bitmap image(icon);
    d.graphics->DrawImage(&image, iconX, iconY);
    if (cloudAt >= 1 && images_.cloudIcon)
      d.graphics->DrawImage(images_.cloudIcon.get(), Gdiplus::Rect(iconX, iconY, icon.width(), icon.height()));
  }
  CString name;
  CString sizeText;
  ParseAttachLink(text, &name, &sizeText);
  if (!d.fileState.isEmpty()) name = d.fileState;
  int nameLeft = d.mine ? d.right - 180 : d.left + 120;
  int nameRight = nameLeft + 150;
  // Both card cases leave the name cw - 40 pixels, so a content width of 260 gives 220.
  if (card) {
    nameLeft = d.mine ? d.right - cw + 20 : d.left + 120;
    nameRight = d.mine ? d.right - 20 : d.left + cw + 80;
  }
  int top = d.mine ? d.top + 6 : d.top + 10;
  if (compact) {
    nameLeft = iconX + icon.width() + Talk().fileIconGap;
    nameRight = box.right - m[12];
    top = iconY;
  }
  // The name's box is 16 high from its top, shorter than a line of the 15-pixel font:
  // it takes the whole line, so that the descent (an underscore, a "g") is not cut off.
  CUFont* nameFont = Font(15, 400, false);
  const int nameHeight = std::max(16, static_cast<int>(Extent(d.dc, nameFont, name).cy));
  const CRect nameRect(nameLeft, top, nameRight, top + nameHeight);
  Text(d.dc, nameFont, name, nameRect, RGB(0, 0, 0), DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The recorded link is the text without the secure mode tail, even when the line's file state
  // was drawn in place of the name.
  FileNameArea& area = areas_.fileName.PushReuse();
  area.rect = nameRect;
  area.link = text;
  area.displayName = validity;
  const CRect sizeRect(nameLeft, top + 18, nameRight, top + 34);
  Text(d.dc, Font(13, 400, false), sizeText, sizeRect, kDetailColour, DT_SINGLELINE | DT_NOPREFIX);
  DrawValidity(d, validity, sizeText, sizeRect);

  // A negative percent means no transfer is running; 0 is a transfer that has just started and
  // already shows the bar.
  const int percent = transfers_.Percent(d.chatId);
  if (compact) {
    const int barX = box.left + 10;
    // The row sits near the bubble's bottom but at least 40 below the name's top, clear of the
    // size text that ends at 34. With top 100, bottom 180 and m[13] 12 it is max(140, 152) = 152.
    const int barY = std::max(top + 40, box.bottom - m[13] - 16);
    if (percent >= 0)
      DrawTransferBar(d, barX, barY, percent, coedit);
    else
      DrawButtons(d, barX, barY, true);
    return box;
  }
  if (percent >= 0) {
    DrawTransferBar(d, d.mine ? d.right - 220 : d.left + 80, d.mine ? d.top + 48 : d.top + 53, percent, coedit);
    return box;
  }
  DrawButtons(d, d.mine ? d.right - 223 : d.left + 83, d.mine ? d.top + 48 : d.top + 49, false);
  return box;
}
