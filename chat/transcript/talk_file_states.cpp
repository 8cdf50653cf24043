// The transfer of a line's file: progress messages keep the line's percent and
// redraw only its bar, in place on the canvas; the end of an upload either drops the
// line (row and stored line, silently) or hands the chat view the record of the
// finished attachment, which it stores, sends and writes back into the row.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <mutex>

#include "chat/transcript/talk_file_states.h"

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_chat_view_calls.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/window/pending_attachments.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/text_escapes.h"
#include "common/time_key.h"
#include "platform/draw/memory_dc.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/talk_record.h"

using namespace talkdraw;

namespace {

const QString kCoeditPrefix = QStringLiteral("P_ATTACH://");
const QString kTransferFailed = QStringLiteral(u"파일전송에 실패하였습니다.");
// Fills the bar's patch first, so it shows wherever the progress pictures are absent or do not
// cover.
constexpr COLORREF kBarBack = RGB(165, 200, 222);

// The file's length and name, or false when it can no longer be opened.
bool OpenedFile(const CString& path, qint64* length, CString* name) {
  if (path.isEmpty()) return false;
  QFile file(qv::NativePath(path));
  // Opening the file, rather than testing that it exists, also catches one that cannot be read. On
  // failure length and name keep the caller's values.
  if (!file.open(QIODevice::ReadOnly)) return false;
  *length = file.size();
  *name = QFileInfo(file).fileName();
  return true;
}

// The body of a line's link after "ATTACH://" or "C_ATTACH://".
CString UploadLinkBody(const CString& content) {
  if (content.startsWith(QLatin1String("ATTACH://"))) return content.mid(9);
  if (content.startsWith(QLatin1String("C_ATTACH://"))) return content.mid(11);
  return CString();
}

// Takes the first id that is not empty and not the user's own: "me,u2,u3" gives u2. When no other
// id is found it falls back to the first entry, so "me" gives me.
CString FirstPartner(const CString& memberIds) {
  CStringArray ids;
  SplitByChar(memberIds, ids, QLatin1Char(','));
  for (const CString& id : ids)
    if (!id.isEmpty() && !IsSameUserId(id)) return id;
  return ids.isEmpty() ? CString() : ids.first();
}

// The chat view stores and sends the finished line, then writes its text back.
void PostFinishedTransfer(CWnd* chatView, const TalkRoomState& room, const CString& key, const CString& text,
                          const CString& fileName) {
  if (chatView == nullptr) return;
  auto record = std::make_unique<TALK_RECORD>();
  record->chatId = key;
  record->talkerId = FirstPartner(room.memberIds);
  record->talkerName = GetMyName();
  record->talkDate = MakeTimeKey(18);
  record->content = text;
  record->roomId = room.id;
  record->originalFileName = fileName;
  // Ownership of the record moves into the posted message, so all fields must be filled before
  // this call.
  qv::PostOwned(chatView->GetSafeHwnd(), UM_TRANSFER_DONE, std::move(record), 1);
}

}  // namespace

// Storing 0 makes the next draw show the bar in place of the buttons. The full redraw is needed
// because only that draw records the area which later progress messages paint.
LRESULT TalkFileStates::OnTransferStarted(WPARAM, LPARAM key) {
  const CString chatId = qv::TakePostedValue<CString>(key);
  if (!chatId.isEmpty()) transfers_.SetPercent(chatId, 0);
  view_.RequestRedraw(FALSE);
  return 0;
}

LRESULT TalkFileStates::OnTransferProgress(WPARAM percent, LPARAM keyText) {
  const CString key = qv::TakePostedValue<CString>(keyText);
  if (key.isEmpty()) return 0;
  // Stored before painting, so a full redraw of the line shows the same percent. Values outside 0
  // to 100 are limited only where they are drawn.
  transfers_.SetPercent(key, static_cast<int>(percent));
  DrawTransferProgress(key, static_cast<int>(percent));
  return 0;
}

void TalkFileStates::DrawTransferProgress(const CString& key, int percent) {
  std::lock_guard<std::recursive_mutex> drawing(drawLock_);
  images_.LoadFileLineImages();
  const int value = std::clamp(percent, 0, 100);
  for (std::size_t i = 0; i < areas_.progress.size(); ++i) {
    const ProgressArea& area = areas_.progress[i];
    // A line without a recorded area paints nothing here; its stored percent shows when the line
    // is next drawn. Empty rectangles are skipped before a bitmap of their size is made.
    if (area.key != key || area.rect.Width() <= 0 || area.rect.Height() <= 0) continue;
    CImageDC picture(area.rect.Width(), area.rect.Height(), kBarBack);
    {
      // The inner block ends this object before the picture is read below, so its drawing is
      // finished by then.
      Gdiplus::Graphics graphics(&picture);
      if (images_.progressEmpty)
        graphics.DrawImage(images_.progressEmpty.get(), Gdiplus::Rect(0, 0, area.rect.Width(), area.rect.Height()));
      // The same whole-pixel formula as in DrawTransferBar, so a patch and a full redraw show the
      // same length: 33% of 150 is 49.
      const int full = value * area.rect.Width() / 100;
      if (images_.progressFull && full > 0)
        graphics.DrawImage(images_.progressFull.get(), Gdiplus::Rect(0, 0, full, area.rect.Height()));
    }
    view_.GetScrollView()->PaintPatch(area.rect.TopLeft(), picture.Image());
    if (Talk().narrowProgressBar) {
      // The label has its own background, so it wipes the earlier digits, as when 100% is followed
      // by a shorter number.
      CImageDC label(35, 20, view_.GetBackColour());
      Text(&label, Font(15, 700, false), QString::asprintf("%d%%", value), CRect(0, 0, 35, 20), RGB(0, 0, 0),
           DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
      view_.GetScrollView()->PaintPatch(CPoint(area.rect.left + 157, area.rect.top - 5), label.Image());
    }
  }
}

LRESULT TalkFileStates::OnTransferDone(WPARAM endValue, LPARAM) {
  const TransferEnd end = qv::TakePostedValue<TransferEnd>(endValue);
  const CString& key = end.key;
  const CString& result = end.result;
  // Forgotten before the outcome is known, so no path below leaves a bar on the line.
  transfers_.Forget(key);
  if (result.isEmpty()) {
    actions_.DropLine(key);
    return 0;
  }
  CString localPath = result;
  CString coeditJson;
  // Searched anywhere in the result, not only at its start; text in front of the prefix is
  // discarded.
  const int coedit = result.indexOf(kCoeditPrefix);
  if (coedit >= 0) {
    // The service's record ends its line: the members get the JSON alone.
    coeditJson = result.mid(coedit + kCoeditPrefix.size()).trimmed();
    // If the part after the prefix is not JSON, the whole result is tried as a path, and the line
    // is dropped when that does not open.
    localPath = IsJsonText(coeditJson) ? GetJsonString(coeditJson, "filePath") : result;
  }
  qint64 length = 0;
  CString name;
  // A file gone before the line could be finished cannot be sent: the line goes.
  if (!OpenedFile(localPath, &length, &name)) {
    actions_.DropLine(key);
    return 0;
  }
  const CString text = coedit >= 0 ? kCoeditPrefix + coeditJson
                                   : QStringLiteral("ATTACH://%1/%2").arg(length).arg(localPath);
  PostFinishedTransfer(view_.GetParent(), room_, key, text, name);
  view_.RequestRedraw(FALSE);
  return 0;
}

// The co-editing service's answer: the request's key and the JSON answer, or for a
// request it did not take, its message.
LRESULT TalkFileStates::OnCowrixResult(WPARAM resultValue, LPARAM) {
  const CowrixResult answer = qv::TakePostedValue<CowrixResult>(resultValue);
  const CString& key = answer.key;
  const CString result = answer.answered ? answer.text : CString();
  const CString message = answer.answered ? CString() : answer.text;
  bool failed = !answer.answered;
  transfers_.Forget(key);
  CString localPath;
  CString downUrl;
  CString endDate;
  if (!failed) {
    const int row = view_.FindLineRow(key);
    // From here success has to be proven: a missing row, unreadable JSON or a list without this
    // file all leave the failure standing.
    failed = true;
    if (row >= 0) {
      const CString body = UploadLinkBody(view_.GetItemText(row, kTalkContent));
      // The size ends at the first slash and the name starts after the last: "2048/C:/docs/a.txt"
      // gives "2048" and "a.txt".
      const CString sizeText = body.left(body.indexOf(QLatin1Char('/')));
      const CString name = body.mid(body.lastIndexOf(QLatin1Char('/')) + 1);
      // Inside this block the name answer means the JSON object and hides the posted result. Text
      // that does not parse gives an empty object, so the loop below does not run.
      const QJsonObject answer = QJsonDocument::fromJson(result.toUtf8()).object();
      downUrl = answer.value("downUrl").toString();
      endDate = answer.value("endDate").toString();
      for (const QJsonValue& file : answer.value("fileList").toArray()) {
        const QJsonObject entry = file.toObject();
        const QJsonValue size = entry.value("FileSize");
        // The size may come as a string or a number; both become text, so 2048 and "2048" compare
        // equal with the link's size.
        const CString sizeValue = size.isString() ? size.toString() : QString::number(size.toInteger());
        if (entry.value("filePath").toString() == name && sizeValue == sizeText) {
          // The path is taken from the line's own link, because the service's filePath is compared
          // with the bare file name and does not lead to the local folder.
          localPath = body.mid(body.indexOf(QLatin1Char('/')) + 1);
          failed = false;
        }
      }
    }
  }
  qint64 length = 0;
  CString fileName;
  if (!failed && !OpenedFile(localPath, &length, &fileName)) failed = true;
  // A request that was taken but matched no usable file has no message of its own, so the general
  // failure text is shown.
  if (failed) {
    actions_.DropLine(key);
    CWnd* chatView = view_.GetParent();
    CWnd* owner = chatView != nullptr ? chatView->GetParent() : nullptr;
    ShowAlertBox(message.isEmpty() ? kTransferFailed : message, owner != nullptr ? owner->GetSafeHwnd() : 0, 0, FALSE,
                 CString(), RGB(255, 255, 255));
    return 0;
  }
  TakePendingAttachments();
  // The path, encoded address and date go into one arg call, which fills their places in a single
  // pass. In chained calls a sequence such as %20 in the encoded address could be taken for a
  // placeholder. DrawContent later splits the result at "||".
  PostFinishedTransfer(
      view_.GetParent(), room_, key,
      QStringLiteral("ATTACH://%1/%2||%3/%4").arg(length).arg(localPath, UrlEncodeAnsi(downUrl), endDate), fileName);
  view_.RequestRedraw(FALSE);
  return 0;
}

// The posted text is taken over before the test, so an empty notice is released as well, without
// an alert.
LRESULT TalkFileStates::OnNoticeText(WPARAM text, LPARAM) {
  const CString notice = qv::TakePostedValue<CString>(text);
  if (!notice.isEmpty()) AlertOverChatView(view_, notice);
  return 0;
}
