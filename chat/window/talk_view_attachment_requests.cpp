// A co-editing document registered for the room becomes an attachment line sent as
// any other; a screen capture is sent only once the user confirms it (the confirm
// box's answer "SENDTALK" brings it back to the send path).
#include <QElapsedTimer>
#include <json/json.h>

#include "chat/window/talk_attachment_messages.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/talk_line_to_send.h"
#include "common/text_convert.h"
#include "common/text_escapes.h"
#include "platform/window/owned_post.h"

// Both message handlers here take over a posted payload and pass a talk line on instead of sending
// it themselves. The document handler gets its line from CloudDocumentLineText, where an empty
// result means there is nothing to send, and posts it to this same window as UM_SEND_TALK. The
// capture handler gives its line to the confirm box, with this window as the one to answer.
CString CloudDocumentLineText(const CString& json, CString* filePath) {
  Json::Value document;
  if (!ParseJsonText(json, document) || !document.isObject()) return CString();
  const Json::Value& files = document["fileList"];
  if (!files.isArray() || files.empty() || !files[0].isObject()) return CString();
  // A value that is not a string reads as empty, so a FileSize given as a JSON number rejects the
  // document.
  const auto text = [](const Json::Value& value) {
    return value.isString() ? CString::fromStdString(value.asString()) : CString();
  };
  const CString path = text(files[0]["filePath"]);
  const CString size = text(files[0]["FileSize"]);
  // The caller's filePath is written only past this check; a missing downUrl or endDate just
  // leaves its field empty.
  if (path.isEmpty() || size.isEmpty()) return CString();
  if (filePath != nullptr) *filePath = path;
  return QStringLiteral("ATTACH://%1/%2||%3/%4")
      .arg(size, path, UrlEncodeAnsi(text(document["downUrl"])), text(document["endDate"]));
}

LRESULT CTalkView::OnCloudDocumentReady(WPARAM wParam, LPARAM) {
  QElapsedTimer started;
  started.start();
  const CString json = qv::TakePostedValue<CString>(wParam);
  CString path;
  const CString text = CloudDocumentLineText(json, &path);
  if (text.isEmpty()) return 0;
  qv::PostOwned(GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{text, path}));
  DebugLog("CowrixSystem 5 : %s, %5.5f\n", text, started.nsecsElapsed() / 1e9);
  return 0;
}

LRESULT CTalkView::OnSendCapture(WPARAM wParam, LPARAM) {
  const TalkLineToSend capture = qv::TakePostedValue<TalkLineToSend>(wParam);
  const CString& chatText = capture.line;
  const CString attachment = capture.attachment.value_or(CString());
  CWnd* frame = GetParent();
  ShowConfirmBox(QStringLiteral(u"캡처파일을 전송하시겠습니까?"), frame != nullptr ? frame->m_hWnd : m_hWnd,
                 CStringArray{"SENDTALK", chatText, attachment}, m_hWnd, CString(), CString());
  return 0;
}
