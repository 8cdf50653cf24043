// The file half of the chat view's lines: a line with a file is stored first and
// announced to the members only once its upload has ended. A picture goes with a
// thumbnail at most 300 pixels wide, which the view's own row shows and which the
// file server keeps as the "small_" preview of the members' rows; the view hears
// the picture's end itself (UM_UPLOAD_RESULT), any other file's end comes through the
// transcript (UM_TRANSFER_DONE with the finished record). Downloads of a line's file
// are started here for the transcript and rewrite the line to the local file.
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <memory>

#include "chat/transcript/line_file_names.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/coedit_attendees.h"
#include "chat/window/talk_line_downloads.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window_messages.h"
#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/picture_processing.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/web_tokens.h"
#include "net/cloud_download.h"
#include "net/file_transfer_mgr.h"
#include "net/processor.h"
#include "net/url_template_request.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/talk_record.h"

namespace {

constexpr int kThumbnailWidth = 300;
const QString kAttach = QStringLiteral("ATTACH://");
const QString kCoeditAttach = QStringLiteral("P_ATTACH://");
const QString kLocalAttach = QStringLiteral("C_ATTACH://");
const QString kCloudFile = QStringLiteral("[CLOUDFILE]");
const QString kCloudFolder = QStringLiteral("[CLOUDFOLDER]");

// The text after the scheme: 11 characters for "P_ATTACH://" and "C_ATTACH://", else 9.
CString LinkRest(const CString& content) {
  const bool longScheme = content.startsWith(kCoeditAttach) || content.startsWith(kLocalAttach);
  return content.mid(longScheme ? 11 : 9);
}

// Local paths here use '/', so a file's name is taken after the last '/' or '\'.
CString NameAfterLastSeparator(const CString& path) {
  const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

CString ThumbnailPath(const CString& chatId, const CString& picture) {
  return qv::JoinPath(GetTalkTempFolder(),
                      QStringLiteral("[THUMBNAIL]%1.%2").arg(chatId, QFileInfo(picture).suffix()));
}

CString RichTextPreviewPath(const CString& chatId) {
  return qv::JoinPath(GetTalkTempFolder(), "[RTF]" + chatId + ".png");
}

std::unique_ptr<TALK_RECORD> TakeRecord(WPARAM wParam) { return qv::TakePosted<TALK_RECORD>(wParam); }

}  // namespace

bool IsTalkCloudLink(const CString& text) {
  return text.indexOf(kCloudFile) >= 1 || text.indexOf(kCloudFolder) >= 1;
}

CString AnnouncedAttachmentText(const CString& content) {
  if (!content.contains(kAttach)) return CString();
  const CString rest = LinkRest(content);
  if (IsJsonText(rest)) return kCoeditAttach + rest;
  const int slash = rest.indexOf(QLatin1Char('/'));
  const CString key = rest.left(slash);
  // A cloud document keeps its "||" download part behind the file's name.
  const CString pathPart = slash >= 0 ? rest.mid(slash + 1) : rest;
  const int bars = pathPart.indexOf(QLatin1String("||"));
  const CString localPath = bars >= 0 ? pathPart.left(bars) : pathPart;
  const CString tail = bars >= 0 ? pathPart.mid(bars) : CString();
  return kAttach + key + QLatin1Char('/') + NameAfterLastSeparator(localPath) + tail;
}

bool IsRegisteredCoEditingLine(const CString& line) {
  if (!line.startsWith(kCoeditAttach)) return false;
  const CString json = line.mid(kCoeditAttach.size());
  return IsJsonText(json) && !GetJsonString(json, QStringLiteral("fileID")).isEmpty();
}

CString DownloadedLineContent(const CString& content, const CString& localPath) {
  const CString rest = LinkRest(content);
  const CString key = rest.left(rest.indexOf(QLatin1Char('/')));
  const bool local = content.startsWith(kLocalAttach) || content.startsWith(kCoeditAttach);
  return (local ? kLocalAttach : kAttach) + key + QLatin1Char('/') + localPath;
}

bool IsRichTextFile(const CString& path) { return path.contains(QLatin1String("[richtextfile].rtf")); }

bool CopyRichTextPreview(const CString& line, const CString& preview, CString* stored) {
  const CString rest = line.mid(kAttach.size());
  const int slash = rest.indexOf(QLatin1Char('/'));
  if (slash <= 0) return false;
  const CString picture = qv::NativePath(rest.mid(slash + 1));
  const CString target = qv::NativePath(preview);
  if (picture.isEmpty() || !QFileInfo(picture).isFile()) return false;
  QFile::remove(target);
  if (!QFile::copy(picture, target)) return false;
  *stored = kAttach + rest.left(slash) + QLatin1Char('/') + preview;
  return true;
}

bool MakeTalkThumbnail(const CString& picture, const CString& thumbnail, int* width, int* height) {
  const CString source = qv::NativePath(picture);
  const CString target = qv::NativePath(thumbnail);
  if (GetGifFrameCount(source) != 1) {
    // An animated picture keeps every frame: it goes as it is.
    QImageReader reader(source);
    const QSize size = reader.size();
    if (!size.isValid()) return false;
    QFile::remove(target);
    if (!QFile::copy(source, target)) return false;
    *width = size.width();
    *height = size.height();
    return true;
  }
  QImage image = LoadPictureFile(source);
  if (image.isNull()) return false;
  ApplyExifOrientation(image);
  if (image.width() > kThumbnailWidth) {
    const int scaledHeight = std::max(1, static_cast<int>(static_cast<long long>(image.height()) * kThumbnailWidth /
                                                          image.width()));
    image = ScaleImage(image, kThumbnailWidth, scaledHeight, false);
  }
  if (!SaveImageAsFileType(image, target)) return false;
  *width = image.width();
  *height = image.height();
  return true;
}

// The line is in the store before its upload starts; the members hear of it when the
// upload ends. A picture's row shows its thumbnail; a file's row its local path.
void TalkLineSending::SendAttachmentLine(const CString& line, const CString& path, const CString& chatId,
                                   const CString& timeKey) {
  const bool cloud = IsTalkCloudLink(line);
  if (!cloud && line.startsWith(kCoeditAttach)) {
    SendCoEditingLine(line, path, chatId, timeKey);
    return;
  }
  CString stored = line;
  CString thumbnail;
  CString announced;
  const bool picture = !cloud && (IsImageFile(path, true) || line.startsWith(kLocalAttach));
  const bool richText = !cloud && !picture && IsRichTextFile(path);
  if (richText) {
    thumbnail = RichTextPreviewPath(chatId);
    if (!CopyRichTextPreview(line, thumbnail, &stored)) {
      ShowAlertBox(QStringLiteral(u"지원하지 않는 형식의 파일입니다."), view_.m_hWnd);
      return;
    }
    announced = stored.left(stored.indexOf(QLatin1Char('/'), kAttach.size()) + 1) + NameAfterLastSeparator(thumbnail);
  } else if (picture) {
    thumbnail = ThumbnailPath(chatId, path);
    int width = 0;
    int height = 0;
    if (!MakeTalkThumbnail(path, thumbnail, &width, &height)) {
      ShowAlertBox(QStringLiteral(u"지원하지 않는 형식의 파일입니다."), view_.m_hWnd);
      return;
    }
    stored = QStringLiteral("ATTACH://%1:%2/").arg(width).arg(height) + thumbnail;
    announced = QStringLiteral("ATTACH://%1:%2/").arg(width).arg(height) + NameAfterLastSeparator(path);
  }
  if (!StoreSentLine(stored, chatId, timeKey)) return;
  CFileTransferMgr& transfers = CFileTransferMgr::GetInstance();
  if (cloud) {
    auto record = std::make_unique<TALK_RECORD>();
    record->chatId = chatId;
    record->roomId = room_.id;
    record->talkDate = timeKey;
    record->content = line;
    qv::PostOwned(view_.GetSafeHwnd(), UM_TRANSFER_DONE, std::move(record), 1);
    return;
  }
  uploads_.Add(chatId, timeKey);
  if (picture || richText) {
    auto* record = new TALK_RECORD;
    record->chatId = chatId;
    record->roomId = room_.id;
    record->talkDate = timeKey;
    record->content = announced;
    record->originalFileName = NameAfterLastSeparator(path);
    // The members' rows show the thumbnail or the rich text's picture: the file
    // server keeps it as the "small_" preview of the line's file.
    transfers.StartFileUpload(chatId, path, view_.m_hWnd, chatId, thumbnail, reinterpret_cast<std::uintptr_t>(record));
    return;
  }
  const HWND owner =
      children_.transcript && children_.transcript->GetSafeHwnd() != 0 ? children_.transcript->GetSafeHwnd()
                                                                       : view_.m_hWnd;
  transfers.StartFileUpload(chatId, path, owner, chatId, CString(), 0);
}

// A co-editing document already registered (its JSON names a "fileID") goes to the
// members at once, as a cloud link does. One still to register is uploaded to the
// document service with the people who may edit it; the service's answer reaches the
// transcript, which hands the registered document back to be announced.
void TalkLineSending::SendCoEditingLine(const CString& line, const CString& path, const CString& chatId,
                                  const CString& timeKey) {
  if (!StoreSentLine(line, chatId, timeKey)) return;
  const CString json = line.mid(kCoeditAttach.size());
  if (GetJsonString(json, QStringLiteral("fileID")).isEmpty()) {
    RegisterCoEditingDocument(json, path, chatId, timeKey);
    return;
  }
  auto record = std::make_unique<TALK_RECORD>();
  record->chatId = chatId;
  record->roomId = room_.id;
  record->talkDate = timeKey;
  record->content = line;
  qv::PostOwned(view_.GetSafeHwnd(), UM_TRANSFER_DONE, std::move(record), 1);
}

void TalkLineSending::RegisterCoEditingDocument(const CString& json, const CString& path, const CString& chatId,
                                          const CString& timeKey) {
  const CString address = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("VAZAZOD_DODAZO_URL"));
  if (address.isEmpty()) return;
  // Pending as an upload is: the document goes to the members under the time key it
  // was stored with, not the one of the moment the service answers.
  uploads_.Add(chatId, timeKey);
  const bool nameLogin = ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString()) == QLatin1String("Y");
  const CoEditUserRecord userRecord = [](const CString& id, CString& record) {
    const User* user = CDBEmulator::GetInstance().FindUser(id);
    if (user == nullptr) return false;
    record = user->info;
    return true;
  };
  UrlTemplateRequest request;
  request.templateText = address;
  request.owner =
      children_.transcript && children_.transcript->GetSafeHwnd() != 0 ? children_.transcript->GetSafeHwnd()
                                                                       : view_.m_hWnd;
  request.files = {path};
  request.bearerToken = GetCoEditAccessToken();
  request.isPost = true;
  request.attendeesJson = CoEditAttendeesJson(json, room_.memberIds, room_.memberNames, nameLogin, userRecord);
  request.itemKey = chatId;
  request.reportCoEditFailure = true;
  StartUrlTemplateRequest(request);
}

void TalkLineSending::AnnounceAttachment(const CString& chatId, const CString& date, const CString& text) {
  if (room_.conference) {
    CProcessor::GetInstance().SendCfrcChat(chatId, room_.id, text);
    return;
  }
  CProcessor::GetInstance().SendRoomNotify(chatId, room_.memberIds, room_.memberNames, room_.id, date, text);
}

// A file's upload ended (through the transcript) or a cloud link is ready: the stored
// line and its row are brought up to date, then the members hear of it.
LRESULT TalkLineSending::OnTransferDone(WPARAM wParam, LPARAM) {
  const std::unique_ptr<TALK_RECORD> record = TakeRecord(wParam);
  if (!record) return 0;
  // The transcript's record is stamped when the upload ended; lines written meanwhile
  // would stand before it on the members' screens while the sender's row stays where
  // the file was sent.
  if (const CString sent = uploads_.TimeKeyOf(record->chatId); !sent.isEmpty()) record->talkDate = sent;
  uploads_.Remove(record->chatId);
  const CString text = AnnouncedAttachmentText(record->content);
  if (text.isEmpty()) return 0;
  if (room_.conference) {
    AnnounceAttachment(record->chatId, record->talkDate, text);
    return 0;
  }
  // A picture's "P_ATTACH://" line keeps what the row shows. A co-editing document
  // the service has registered is kept as the members get it: opening the own row
  // later needs its "fileID", which the line stored before the registration lacks.
  if (!text.startsWith(kCoeditAttach) || IsRegisteredCoEditingLine(text)) {
    // The line may still wait in the store's queue: the rewrite goes behind it.
    CDBEmulator::GetInstance().RewriteChatLineInQueueOrder(room_.id, record->chatId, record->content);
    if (children_.transcript) children_.transcript->SetLineContent(record->chatId, record->content);
  }
  if (children_.transcript && children_.transcript->IsSendBlocked()) return 0;
  AnnounceAttachment(record->chatId, record->talkDate, text);
  return 0;
}

// A picture's upload ended. One that failed is not announced: the members would be
// shown a picture the file server does not hold; the line stays as a failed upload.
LRESULT TalkLineSending::OnUploadResult(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<TALK_RECORD> record(reinterpret_cast<TALK_RECORD*>(lParam));
  if (!record) return 0;
  uploads_.Remove(record->chatId);
  if (wParam != 1) {
    DebugLog("chat: the upload of line %s failed; it was not announced\n", record->chatId);
    if (children_.transcript) children_.transcript->RequestRedraw(FALSE);
    return 0;
  }
  AnnounceAttachment(record->chatId, record->talkDate, record->content);
  return 0;
}

// The transcript asks for a line's file; the download reports to the transcript. The
// name is a plain file name, so the target lies inside the folder.
LRESULT TalkLineDownloads::OnDownloadLineFile(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<LineDownloadRequest> record = qv::TakePosted<LineDownloadRequest>(wParam);
  // A download this view owns (no transcript) tells its start on the same number:
  // wParam 0, lParam the file server's owned key.
  if (!record) {
    qv::TakePosted<CString>(lParam);
    return 0;
  }
  CString folder = record->folder;
  if (folder.isEmpty()) folder = GetTalkDownloadFolder();
  const CString name = LineDownloadName(record->content, record->chatId);
  const HWND owner = children_.transcript && children_.transcript->GetSafeHwnd() != 0
                         ? children_.transcript->GetSafeHwnd()
                         : view_.m_hWnd;
  const int cloudFile = record->content.indexOf(kCloudFile);
  const int cloudFolder = record->content.indexOf(kCloudFolder);
  if (cloudFile >= 1) {
    StartCloudDownload(record->content.mid(cloudFile + kCloudFile.size()), qv::JoinPath(folder, name), record->chatId,
                       owner, false);
  } else if (cloudFolder >= 1) {
    StartCloudDownload(record->content.mid(cloudFolder + kCloudFolder.size()), folder, record->chatId, owner, true);
  } else {
    CFileTransferMgr::GetInstance().StartFileDownload(record->chatId, record->chatId, owner, folder, name, 0, TRUE,
                                                      FALSE);
  }
  return 0;
}

LRESULT TalkLineDownloads::OnLineFileDownloaded(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<TALK_RECORD> record = TakeRecord(wParam);
  // The transcript's record carries the local file in its file-name text.
  if (!record || lParam == 0 || record->originalFileName.isEmpty()) return 0;
  const CString content = DownloadedLineContent(record->content, record->originalFileName);
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (room_.conference) store.UpdateConferenceContent(record->chatId, content);
  else store.UpdateChatContent(record->chatId, content);
  if (children_.transcript) children_.transcript->SetLineContent(record->chatId, content);
  return 0;
}

LRESULT TalkLineDownloads::OnCancelTransfer(WPARAM, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(lParam);
  if (!key.isEmpty()) CFileTransferMgr::GetInstance().CancelFileTransfer(key, FALSE);
  return 0;
}

// The room's settings changed: the main window opens it again at the frame's size,
// unless an upload of the room still runs (closing now would cut it off).
LRESULT CTalkView::OnReopenWithSettings(WPARAM, LPARAM) {
  for (const CString& key : uploads_.Keys()) {
    if (CFileTransferMgr::GetInstance().FindUploadJob(key) == nullptr) continue;
    ShowAlertBox(QStringLiteral(u"대화창 설정이 변경되었습니다.\r\n파일 전송이 완료된 후에 대화창을 다시 열어주세요."),
                 m_hWnd);
    return 0;
  }
  CWnd* frame = GetParent();
  CRect rect;
  if (frame != nullptr) frame->GetWindowRect(&rect);
  const WPARAM size = static_cast<WPARAM>((rect.Height() & 0xFFFF) << 16 | (rect.Width() & 0xFFFF));
  if (const HWND mainWindow = GETSINGLE(CMessengerMgr).GetMainWnd())
    qv::PostOwnedInLParam(mainWindow, UM_OPEN_ROOM_WINDOW, size, std::make_unique<CString>(room_.id));
  if (frame != nullptr) frame->PostMessage(WM_CLOSE, 0, 0);
  return 0;
}

// Command 1011: the folder received files go to opens with the desktop's handler.
void TalkLineDownloads::OpenAttachFolder() {
  CString folder = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("TALK_ATTACH_PATH"));
  if (folder.isEmpty()) folder = GetTalkDownloadFolder();
  ShellOpenPathAsync(qv::NativePath(folder));
}
