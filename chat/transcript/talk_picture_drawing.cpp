// Picture and rich-text preview lines: the local picture when it is there (and, for
// another user's line, inside the download folder), else the placeholder while the
// server's small preview is fetched into the chat temp folder; the "내용 보기" link
// and note of rich-text previews.
#include <QFileInfo>
#include <algorithm>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/transcript/talk_row_drawing.h"
#include "chat/transcript/trusted_attachment_path.h"
#include "common/attachment_names.h"
#include "common/file_types.h"
#include "common/picture_processing.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "net/file_transfer_mgr.h"
#include "platform/path_util.h"

using namespace talkdraw;

namespace {

const QString kRtfMark = QStringLiteral("[RTF]");

// The link after its prefix ("ATTACH://" or "C_ATTACH://").
CString LinkRest(const CString& text) {
  if (text.startsWith(QLatin1String("ATTACH://"))) return text.mid(9);
  if (text.startsWith(QLatin1String("C_ATTACH://"))) return text.mid(11);
  return CString();
}

}  // namespace

// The preview of the server ("small_" + key) fetched into the temp folder under a
// name the line can find again; a key or extension that is no plain file name
// fetches nothing.
void TalkRowDrawing::RequestPreview(RowDraw& d, const CString& prefixAndSize, const CString& path) {
  CellOf(d.cells, kTalkContent)->text = prefixAndSize;
  const bool rtf = d.raw.contains(kRtfMark);
  const bool picture = IsImageFile(path, false);
  CString localName;
  if (rtf || (!picture && !d.raw.startsWith(QLatin1String("C_ATTACH://")))) {
    localName = kRtfMark + d.chatId + ".png";
  } else {
    localName = "[THUMBNAIL]" + d.chatId + "." + QFileInfo(path).suffix().toLower();
  }
  if (!IsPlainAttachmentName(localName) || !IsPlainAttachmentName(d.chatId)) return;
  if (previews_.Ask(d.chatId, localName)) fileStates_.StartQueuedPreviews();
}


CRect TalkRowDrawing::DrawPictureContent(RowDraw& d, int width, int height, bool compact) {
  const TalkLayoutMetrics m = Talk().metrics;
  const CString rest = LinkRest(d.raw);
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  const CString path = slash >= 0 ? rest.mid(slash + 1) : CString();
  const bool rtf = d.raw.indexOf(kRtfMark) > 0;
  Gdiplus::Image* picture = nullptr;
  const auto cached = images_.pictureCache.find(d.chatId);
  if (cached != images_.pictureCache.end()) {
    picture = cached->second.get();
  } else if (!path.isEmpty()) {
    const CString local = qv::NativePath(path);
    if (QFileInfo::exists(local) && IsTrustedAttachmentPath(path, d.sender)) {
      auto loaded = LoadImage(local);
      picture = loaded.get();
      images_.pictureCache[d.chatId] = std::move(loaded);
    } else {
      const qsizetype prefix = d.raw.size() - rest.size();
      RequestPreview(d, d.raw.left(prefix + slash + 1), path);
    }
  }
  if (picture == nullptr) picture = images_.missingPicture.get();
  if (compact) {
    width = std::max(width, 20);
    height = std::max(height, 25);
  }
  const int x = compact ? (d.mine ? d.right - m[11] - width : d.left + m[5] + m[6] + m[9])
                        : (d.mine ? d.right - width - 10 : d.left + 75);
  const int y = compact ? d.top + d.nameBand + m[13] : d.top + 10;
  const int drawnHeight = rtf ? height - (d.mine ? 20 : 25) : height;
  const CRect box(x, y, x + width, y + drawnHeight);
  if (picture != nullptr && width > 0 && drawnHeight > 0) {
    if (picture->GetFrameCount() > 1 || (areas_.animationStates.count(d.chatId) != 0 && picture != images_.missingPicture.get())) {
      DrawAnimatedFrame(d.graphics, picture, d.chatId, box);
    } else if (picture == images_.missingPicture.get()) {
      // The placeholder keeps its own size, centred in the box.
      const int pw = std::min<int>(static_cast<int>(picture->GetWidth()), width);
      const int ph = std::min<int>(static_cast<int>(picture->GetHeight()), drawnHeight);
      d.graphics->DrawImage(picture, x + (width - pw) / 2, y + (drawnHeight - ph) / 2, pw, ph);
    } else {
      d.graphics->DrawImage(picture, box.left, box.top, box.Width(), box.Height());
    }
  }
  if (d.mine) {
    CellOf(d.cells, kTalkExtentRight)->text = QString::number(x + width);
  } else {
    CellOf(d.cells, kTalkExtentLeft)->text = QString::number(x);
  }
  if (!rtf) {
    PictureArea& area = areas_.picture.PushReuse();
    area.rect = box;
    area.localPath = path;
    area.chatId = d.chatId;
    return CRect(x, y, x + width, y + height);
  }
  ClickArea& pictureArea = areas_.click.PushReuse();
  pictureArea.key = d.chatId;
  pictureArea.rect = box;
  pictureArea.kind = kClickViewContents;
  CUFont* button = Font(15, Talk().boldLinkButtons ? 700 : 400, true);
  const CString view = QStringLiteral(u"내용 보기");
  const CSize size = Extent(d.dc, button, view);
  const int linkX = d.mine ? d.right - size.cx - 25 : d.left + 92;
  const int linkY = d.mine ? d.top + height - 5 : d.top + height - 12;
  const CRect link(linkX, linkY, linkX + size.cx, linkY + size.cy);
  Text(d.dc, button, view, link, RGB(0, 0, 0), DT_SINGLELINE | DT_NOPREFIX);
  ClickArea& linkArea = areas_.click.PushReuse();
  linkArea.key = d.chatId;
  linkArea.rect = link;
  linkArea.kind = kClickViewContents;
  const CString note = GETSINGLE(CResourceMgr).GetString("ST_RTF_THUMBNAIL", QStringLiteral(u"미리보기는 실제 내용과 다름"));
  // The note stands in the caption band beside the link, under the picture: left of
  // the link on own lines (from the picture's left edge, clear of the time beside
  // it), right of it on others'.
  const CRect noteRect = d.mine ? CRect(x, linkY, linkX - 5, linkY + 2 * size.cy)
                                : CRect(link.right + 5, linkY, x + std::max(width, 200), linkY + 2 * size.cy);
  Text(d.dc, Font(15, 400, false), note, noteRect, RGB(153, 153, 153), DT_WORDBREAK | DT_NOPREFIX);
  return CRect(x, y, x + width, y + height);
}
