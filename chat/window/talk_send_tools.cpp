// The tool commands of the input panel: emoticon, files, pictures, captures, the
// video-meeting invitation, remote control, the room commands of read-only rooms,
// and the co-editing link. Each checks the room's blocked permissions and, for
// files, the file switch and the information barrier before it hands anything on.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <json/json.h>

#include "chat/window/pending_attachments.h"
#include "chat/window/talk_file_checks.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_send_panel.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/region_capture.h"
#include "common/remote_control.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_escapes.h"
#include "platform/file_dialogs.h"
#include "platform/text_codec.h"
#include "platform/window/owned_post.h"
#include "storage/chinese_wall.h"
#include "storage/db_emulator.h"
#include "ui/web/browser_popup.h"

namespace {

// The chat view's command that cancels a reply.
constexpr UINT kViewCancelReplyCommand = 1029;

bool IsSite38() { return qv::SiteValues().Get(&SiteEditionValues::talk).site38Edition; }

const char kAllFilesFilter[] = "*.*||";
const char kPictureFilter[] = "Image Files (*.bmp, *.jpg, *.png, *.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif||";

// "Label|patterns|...||" in the form Qt's dialog takes ("Label (patterns);;...").
QString QtFilter(const QString& filter) {
  // Dropping empty pieces removes the closing "||". "*.*||" leaves one piece, so the result is
  // empty and the dialog gets no filter. kPictureFilter leaves two and becomes "Image Files (*.bmp
  // *.jpg *.jpeg *.png *.gif)".
  const QStringList pieces = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  if (pieces.size() < 2) return QString();
  QStringList parts;
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
    QString patterns = pieces[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    parts << pieces[i].section(QLatin1Char('('), 0, 0).trimmed() + " (" + patterns + ")";
  }
  return parts.join(QStringLiteral(";;"));
}

// A number comes back as its decimal text, so a size given as 2048 or as "2048" reads the same. A
// missing key or another type gives an empty string, which OnCoEditLink tests for.
CString JsonText(const Json::Value& value, const char* key) {
  const Json::Value& member = value[key];
  if (member.isString()) return QString::fromStdString(member.asString());
  if (member.isNumeric()) return QString::number(member.asLargestInt());
  return CString();
}

}  // namespace

// The emoticon and gather commands check their permission here; file, picture and capture do it in
// their own handlers. Gathering is posted and runs after this returns, while the three room
// commands are sent, so the view has handled them by then.
void CTalkSendPanel::OnToolCommand(UINT id) {
  switch (id) {
    case ID_TALK_EMOTICON:
      if (PermissionRefuses(TALK_BLOCK_EMOTICONS)) return;
      if (links_.openEmoticonPicker) links_.openEmoticonPicker();
      return;
    case ID_TALK_FILE: OnFileCommand(); return;
    case ID_TALK_PICTURE: OnPictureCommand(); return;
    case ID_TALK_SEND: RunSendCommand(); return;
    case ID_TALK_CAPTURE_WINDOW: OnCaptureCommand(0); return;
    case ID_TALK_CAPTURE_DRAG: OnCaptureCommand(1); return;
    case ID_TALK_VIDEO: OnVideoCommand(); return;
    case ID_TALK_REMOTE: OnRemoteCommand(); return;
    case ID_TALK_REPLY_CLOSE:
      EndReplyMode();
      // The chat view ends its reply bar and hint with it.
      if (CWnd* view = GetParent()) view->PostMessage(WM_COMMAND, kViewCancelReplyCommand, 0);
      return;
    case ID_TALK_GATHER:
      if (PermissionRefuses(TALK_BLOCK_GATHER)) return;
      if (CWnd* view = GetParent()) view->PostMessage(UM_GATHER_LINES, 0, 0);
      return;
    case ID_TALK_DELETE_ROOM:
      if (CWnd* view = GetParent()) view->SendMessage(UM_DELETE_ROOM, 0, 0);
      return;
    case ID_TALK_WRITE_NOTE:
      if (CWnd* view = GetParent()) view->SendMessage(UM_WRITE_NOTE_TO_ROOM, 0, 0);
      return;
    case ID_TALK_REQUEST_JOIN:
      if (CWnd* view = GetParent()) view->SendMessage(UM_REQUEST_JOIN, 0, 0);
      return;
    default: return;
  }
}

// The box belongs to the chat view's window, or has no owner while the panel has no parent.
void CTalkSendPanel::Alert(const CString& text) {
  CWnd* view = GetParent();
  ShowAlertBox(text, view != nullptr ? view->m_hWnd : 0);
}

// True means the command must stop and the user has been told. The flags are asked for at each
// command, by the kind in permissionKind_.
bool CTalkSendPanel::PermissionRefuses(int bit) {
  if ((GetBlockedPermissionFlags(static_cast<MESSENGER_BLOCKED_PERMISSION>(permissionKind_)) & bit) == 0) return false;
  Alert(TalkNoPermissionText());
  return true;
}

// The file switch ends a command silently; the barrier tells why.
bool CTalkSendPanel::FileGateRefuses() {
  // memberIds_ is a comma list. Empty pieces are skipped, so "a,,b" hands the barrier the two ids
  // a and b.
  if (!TalkFilesAllowed()) return true;
  if (!TalkBarrierBlocksFiles(memberIds_.split(QLatin1Char(','), Qt::SkipEmptyParts))) return false;
  Alert(TalkBarrierText());
  return true;
}

CStringArray CTalkSendPanel::ChooseFiles(const CString& filter) {
  // An installed chooser gets the filter in its pipe form; only the real dialog gets the Qt form.
  if (chooseFiles) return chooseFiles(filter);
  return qv::GetOpenFileNames(GetWidget(), QString(), QtFilter(filter));
}

void CTalkSendPanel::OnFileCommand() {
  // The permission comes first and ends the test, so a refused command shows one message at most.
  if (PermissionRefuses(TALK_BLOCK_FILES) || FileGateRefuses()) return;
  const CStringArray paths = ChooseFiles(QString::fromLatin1(kAllFilesFilter));
  // This edition collects the whole choice as pending attachments and then makes a single call for
  // the last path, marked with a form feed. For a, b and c, three are appended and one line is
  // posted, with "c\f" as its attachment. The empty test guards back() when the dialog was
  // cancelled.
  if (IsSite38() && !paths.isEmpty()) {
    for (const CString& path : paths) AppendPendingAttachment(path);
    SendFileToRoom(paths.back() + "\f");
  } else {
    for (const CString& path : paths) SendFileToRoom(path);
  }
  inputBox_.SetFocus();
}

// The checks of one file: its extension, then its size. True after telling the
// refusal.
bool CTalkSendPanel::FileChecksRefuse(const CString& name, std::int64_t length) {
  // The extension is tested first, so a file that fails both checks shows only the extension text.
  // Conferences have their own extension list name and size limit kind.
  if (IsBlockedExtension(name, isConference_ ? QStringLiteral("CONFERENCE") : QStringLiteral("CHAT"))) {
    Alert(QStringLiteral(u"해당 확장자는 전송하실 수 없습니다."));
    return true;
  }
  const TalkSizeLimit limit = TalkFileSizeLimit(isConference_ ? 2 : 1);
  if (!limit.Exceeded(length)) return false;
  const CString text = TalkFileTooLargeText(name, limit.text);
  if (IsSite11Edition()) Alert(text);
  else ShowTalkErrorBox(this, text);
  return true;
}

void CTalkSendPanel::SendFileToRoom(const CString& path) {
  // The switch is tested again here because the chat view calls this method directly, without
  // passing FileGateRefuses.
  if (!TalkFilesAllowed()) return;
  // Only the part before the form feed names a file on disk. The unchanged path still goes along
  // as the attachment, so the view can see which file ends a batch.
  const CString checked = path.section(QLatin1Char('\f'), 0, 0);
  QFile file(checked);
  CString name;
  std::int64_t length = 0;
  if (file.open(QIODevice::ReadOnly)) {
    name = QFileInfo(checked).fileName();
    length = file.size();
  }
  if (FileChecksRefuse(name, length)) return;
  PostLineToView(TalkFileLine(length, checked), path);
}

void CTalkSendPanel::OnPictureCommand() {
  // Pictures share the files permission, but go out one by one in every edition, without the
  // pending list.
  if (PermissionRefuses(TALK_BLOCK_FILES) || FileGateRefuses()) return;
  for (const CString& path : ChooseFiles(QString::fromLatin1(kPictureFilter))) SendPicture(path);
  inputBox_.SetFocus();
}

// A picture goes with its size in pixels (0:0 when it cannot be read), after the
// same extension and size checks as any file.
void CTalkSendPanel::SendPicture(const CString& path) {
  QFile file(path);
  const std::int64_t length = file.open(QIODevice::ReadOnly) ? file.size() : 0;
  if (FileChecksRefuse(QFileInfo(path).fileName(), length)) return;
  // The size normally comes from the file's header, without decoding the picture.
  QImageReader reader(path);
  const QSize size = reader.canRead() ? reader.size() : QSize();
  const int width = size.isValid() ? size.width() : 0;
  const int height = size.isValid() ? size.height() : 0;
  PostLineToView(QStringLiteral("ATTACH://%1:%2/").arg(width).arg(height) + path, path);
}

// Mode 0 comes from the window capture button and mode 1 from the drag button.
void CTalkSendPanel::OnCaptureCommand(int mode) {
  if (PermissionRefuses(TALK_BLOCK_CAPTURES) || FileGateRefuses()) return;
  StartRegionCapture(GetParent(), roomId_, mode, 0);
}

// The line object travels with the message, and its ownership leaves the panel here. Posting
// returns before the view handles it, so several files queue up in the order of the calls. Without
// a parent nothing goes out.
void CTalkSendPanel::PostLineToView(const CString& line, const CString& attachment) {
  if (CWnd* view = GetParent())
    qv::PostOwned(view->GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{line, attachment}));
}

// ---- the video-meeting invitation ----

void CTalkSendPanel::EnsureVideoPage(const CString& url) {
  // The page is made once and kept, so a later change of the address has no effect while it
  // exists. The member is set only after creation succeeded, which lets the next command try again
  // after a failure.
  if (videoPage_ || url.isEmpty()) return;
  auto page = std::make_unique<CBrowserPopup>();
  if (!page->CreateHidden(GetParent(), url, 0)) return;
  page->ShowWindow(SW_SHOW);
  page->OnInitialUpdate();
  videoPage_ = std::move(page);
}

void CTalkSendPanel::OnVideoCommand() {
  EnsureVideoPage(ReadConfigTable(QStringLiteral("VIDEO_CREATE_URL")));
  if (!videoPage_) return;
  CString subject;
  if (isConference_) {
    // The view writes through the pointer to this local, so the message must be sent; a posted one
    // would be read after subject is gone. Outside conferences the subject stays empty.
    if (CWnd* view = GetParent()) view->SendMessage(UM_GET_CONFERENCE_SUBJECT, reinterpret_cast<WPARAM>(&subject), 0);
  }
  // The handle is copied so that the callback can ask for the window before it touches this. An
  // answer that arrives after the window is destroyed is dropped.
  const HWND self = m_hWnd;
  videoPage_->CallScript(QStringLiteral("OpenJoin"), CStringArray{GetMyUserId(), GetMyName(), subject},
                         [this, self](bool ran, const QVariant& result) {
                           if (ran && IsWindow(self)) OnVideoAnswer(result.toString());
                         },
                         FALSE);
}

// "status TAB message": "success" sends the message as a line, any other status
// shows it.
void CTalkSendPanel::OnVideoAnswer(const CString& result) {
  if (result.isEmpty()) return;
  const CString status = result.section(QLatin1Char('\t'), 0, 0);
  // Everything after the first tab is kept, so "success\tJoin\tus" sends "Join\tus".
  const CString message = result.section(QLatin1Char('\t'), 1);
  if (status != QLatin1String("success")) {
    Alert(message);
    return;
  }
  if (CWnd* view = GetParent())
    qv::SendOwned(view->GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{message, std::nullopt}));
}

// ---- remote control ----

void CTalkSendPanel::OnRemoteCommand() {
  // The checks run from the general to the single person. The comma test must come before the
  // barrier and the user lookup, because both take otherMemberIds_ as one id.
  if (CanStartRemoteControl(true) == 0) return;
  if (otherMemberIds_.isEmpty() || IsSameUserId(otherMemberIds_)) {
    Alert(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."));
    return;
  }
  if (otherMemberIds_.contains(QLatin1Char(','))) {
    if (IsSite11Edition()) {
      if (CWnd* view = GetParent()) view->SendMessage(UM_REMOTE_CONTROL_MANY, 0, 0);
    } else {
      Alert(QStringLiteral(u"사용자가 1명일 때만 사용하실 수 있습니다."));
    }
    return;
  }
  if (IsChineseWallCleared(otherMemberIds_, 3, 2) == 0) {
    Alert(QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."));
    return;
  }
  CString name;
  // A user the store does not know is not refused; the request then goes out with an empty name.
  if (const User* member = CDBEmulator::GetInstance().FindUser(otherMemberIds_)) {
    if (member->status == QLatin1String("0")) {
      Alert(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."));
      return;
    }
    // The name is the part before the first "#": "Name#Team" gives "Name".
    name = member->info.section(QLatin1Char('#'), 0, 0);
  }
  if (CWnd* view = GetParent())
    qv::PostOwned(view->GetSafeHwnd(), UM_REMOTE_CONTROL_ONE,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{otherMemberIds_, name}));
}

// ---- the co-editing link ----

LRESULT CTalkSendPanel::OnCoEditLink(WPARAM jsonText, LPARAM) {
  QElapsedTimer clock;
  clock.start();
  // The text is taken out of the message before any check, so every early return comes after it.
  const CString json = qv::TakePostedValue<CString>(jsonText);
  Json::Value answer;
  if (!ParseJsonText(json, answer) || !answer.isObject()) return 0;
  const CString downUrl = JsonText(answer, "downUrl");
  const CString endDate = JsonText(answer, "endDate");
  // A missing key yields a null value, which the array test below turns away.
  const Json::Value& files = answer["fileList"];
  if (!files.isArray() || files.empty()) return 0;
  // Only the first entry of the list is sent; further ones are ignored.
  const CString filePath = JsonText(files[0], "filePath");
  const CString fileSize = JsonText(files[0], "FileSize");
  if (filePath.isEmpty() || fileSize.isEmpty()) return 0;
  // One arg() call fills all four places in a single pass. With chained calls, an escape such as
  // "%3A" in the encoded address could be taken for place 3.
  const CString line =
      QStringLiteral("ATTACH://%1/%2||%3/%4").arg(fileSize, filePath, UrlEncodeAnsi(downUrl), endDate);
  PostLineToView(line, filePath);
  DebugLog("CowrixSystem 5 : %s, %5.5f\n", line, clock.elapsed() / 1000.0);
  return 0;
}
