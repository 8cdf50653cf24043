// The links in a first-generation note's body: a left click opens a user's note, a
// file on the file server or a local file; a right click offers the user menu (with
// the remote-control requests) or the file menu. Also the co-editing service's answer
// that gives the attached documents their download address before the note goes out.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <json/json.h>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/contact_checks.h"
#include "net/processor.h"
#include "notes/lists/transfer_progress_popup_first.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_window1.h"
#include "platform/file_dialogs.h"
#include "platform/menu.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

// Ids of the two right-click menus: the first five belong to the user menu and are dispatched in
// RunUserMenuItem, the last three to the file menu handled in OnLinkMenu. An id of 0 is not
// available, because the menu call's 0 is read as "nothing chosen".
constexpr UINT kChatItem = 32802;
constexpr UINT kNoteItem = 32803;
constexpr UINT kDetailItem = 32804;
constexpr UINT kRemoteControlItem = 32873;
constexpr UINT kRemoteSupportItem = 40042;
constexpr UINT kRunItem = 1100;
constexpr UINT kSaveItem = 1101;
constexpr UINT kSaveAsItem = 1102;

// "key/name" or "id/name" after a link's prefix; false unless exactly two pieces.
bool SplitPair(const CString& rest, CString& first, CString& second) {
  // Empty pieces count, so "K1/a.txt" gives K1 and a.txt, "K1/" gives K1 and an empty name, and
  // "K1/a/b" has three pieces and is refused. On false the two outputs are left untouched.
  const QStringList pieces = rest.split(QLatin1Char('/'));
  if (pieces.size() != 2) return false;
  first = pieces[0];
  second = pieces[1];
  return true;
}

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

bool RemoteAllowed() {
  // Only an exact "N" turns the remote items off; a missing setting reads as empty and leaves them
  // on.
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("USE_REMOTE"), CString()) !=
         QLatin1String("N");
}

// A file a received note names may be a launcher or a program: never opened from here.
bool RunsSomething(const QFileInfo& file) {
  // A launcher is recognised by its suffix alone, whatever its permissions. The execute permission
  // counts only for regular files, since on a folder it merely means that the folder may be
  // entered.
  return file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0 ||
         (file.isFile() && file.isExecutable());
}

}  // namespace

void CMessageView::BuildOtherUserMenu(CMenu& menu) const {
  menu.CreatePopupMenu();
  // Chat and note appear only when their bit is set in the main function bits. The support item
  // needs both the client setting and bit 1 of the site profile value, while the control item
  // needs the client setting alone. The detail item is always added.
  const int bits = CMessengerMgr::GetInstance().GetMainFunctionBits();
  if ((bits & MAIN_FUNCTION_CHAT) != 0) menu.AppendMenu(MF_STRING, kChatItem, QStringLiteral(u"대화하기"));
  if ((bits & MAIN_FUNCTION_MESSAGE) != 0) menu.AppendMenu(MF_STRING, kNoteItem, QStringLiteral(u"쪽지전송"));
  if (RemoteAllowed()) {
    if ((qv::SiteProfile().Get(&SiteProfileValues::treeRemoteSupport) & 1) != 0)
      menu.AppendMenu(MF_STRING, kRemoteSupportItem, QStringLiteral(u"원격 지원 받기"));
    menu.AppendMenu(MF_STRING, kRemoteControlItem, QStringLiteral(u"원격제어 요청"));
  }
  menu.AppendMenu(MF_SEPARATOR, 0, CString());
  menu.AppendMenu(MF_STRING, kDetailItem, QStringLiteral(u"상세 정보 보기"));
}

// ---- left click ----

LRESULT CMessageView::OnLinkClicked(WPARAM wParam, LPARAM) {
  // The click arrives as a posted value that is taken over here, so it must be taken once and
  // before any return.
  const RichEditLinkClick click = qv::TakePostedValue<RichEditLinkClick>(wParam);
  const CString& text = click.text;
  // A click that carries its own path is settled by that path alone: the link text is not looked
  // at, and a path that is not an existing file does nothing.
  if (click.second) {
    const CString& path = *click.second;
    if (QFileInfo(path).isFile()) OpenLinkedFile(path);
    return 0;
  }
  if (text.startsWith(QLatin1String("PROXY://"))) {
    CString key, name;
    if (SplitPair(text.mid(8), key, name)) DownloadServerFile(key, name, true);
  } else if (text.startsWith(QLatin1String("USER://"))) {
    const CString link = JsonUnescapeText(text);
    CString id, name;
    if (link.size() > 6 && SplitPair(link.mid(7), id, name)) {
      OpenNoteWindow(OPEN_MESSAGE_PARAM::Write({id}, {name}));
    }
  } else if (text.startsWith(QLatin1String("FILE://"))) {
    const CString link = JsonUnescapeText(text);
    if (link.size() >= 7) OpenLinkedFile(link.mid(7));
  }
  return 0;
}

// The user's own files (while writing, or in a note the user sent) open at once; a
// path from someone else's note is refused when it would run something, and is
// otherwise opened only after the user has seen the whole path.
void CMessageView::OpenLinkedFile(const CString& path) {
  const bool own = Composes() || IsSameUserId(SenderId());
  if (own) {
    ShellOpenAsync(path);
    return;
  }
  const QFileInfo file(path);
  if (RunsSomething(file)) {
    NoticeOverFrame(QStringLiteral(u"실행할 수 있는 파일은 쪽지에서 열 수 없습니다.\n") + file.absoluteFilePath());
    return;
  }
  CWnd* frame = GetParent();
  // The function ends with the question on screen. The two words return to OnPeerAnswer when the
  // user accepts, and it calls OpenConfirmedFile with the second. The absolute path is both shown
  // and sent back, so the file opened is the one the user read about.
  ShowConfirmBox(QStringLiteral(u"다음 파일을 여시겠습니까?\n") + file.absoluteFilePath(),
                 frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(),
                 CStringArray{QStringLiteral("OPENLINKFILE"), file.absoluteFilePath()}, GetSafeHwnd(), CString(),
                 CString());
}

void CMessageView::OpenConfirmedFile(const CString& path) {
  const QFileInfo file(path);
  // Both tests are made again because time passes between the question and the answer: the file
  // may have gone or become executable meanwhile.
  if (!file.isFile() || RunsSomething(file)) return;
  ShellOpenAsync(file.absoluteFilePath());
}

// A file-server file: its key and name come from the note, so both must be plain names.
void CMessageView::DownloadServerFile(const CString& key, const CString& name, bool open) {
  if (!qv::IsPlainFileName(key) || !qv::IsPlainFileName(name)) return;
  const CString target = QDir(GetDefaultMessageDownloadFolder()).filePath(name);
  // When opening, a file of that name already in the download folder is opened without a new
  // transfer. One that would run something is not opened on this path.
  if (open && QFileInfo(target).isFile() && !RunsSomething(QFileInfo(target))) {
    ShellOpenAsync(target);
    return;
  }
  QDir().mkpath(GetDefaultMessageDownloadFolder());
  auto* popup = new CMessageUpDownProgress();
  // The pop-up is deleted here only if the transfer could not be created. After a successful
  // creation this method keeps no pointer to it, so nothing after ShowWindow may rely on it.
  if (!popup->CreateTransfer(this, CString(), CStringArray{target}, key, FALSE, open ? TRUE : FALSE)) {
    delete popup;
    return;
  }
  popup->ShowWindow(SW_SHOW);
}

// ---- right click ----

LRESULT CMessageView::OnLinkMenu(WPARAM wParam, LPARAM) {
  const CString link = JsonUnescapeText(qv::TakePostedValue<RichEditLinkClick>(wParam).text);
  if (link.startsWith(QLatin1String("USER://"))) {
    CMenu menu;
    BuildOtherUserMenu(menu);
    const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(), CString(), 0, 0);
    CString id, name;
    // The menu reports only which item was chosen. The user's id and name are cut from the link
    // afterwards, and a link that does not split into exactly two pieces does nothing.
    if (chosen != 0 && SplitPair(link.mid(7), id, name)) RunUserMenuItem(chosen, id, name);
  } else if (link.startsWith(QLatin1String("FILE://")) || link.startsWith(QLatin1String("PROXY://"))) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kRunItem, Text("ST_EXECUTE_FILE", u"실행"));
    menu.AppendMenu(MF_STRING, kSaveItem, QStringLiteral(u"저장"));
    menu.AppendMenu(MF_STRING, kSaveAsItem, Text("ST_SAVE_AS_FILE", u"다른 이름으로 저장"));
    const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(), CString(), 0, 0);
    CString key, name;
    if (chosen == 0 || !SplitPair(link.mid(8), key, name)) return 0;
    if (chosen == kRunItem) DownloadServerFile(key, name, true);
    else if (chosen == kSaveItem) SaveServerFile(key, name);
    else if (chosen == kSaveAsItem) SaveServerFileAs(key, name);
  }
  return 0;
}

void CMessageView::SaveServerFile(const CString& key, const CString& name) {
  if (!qv::IsPlainFileName(key) || !qv::IsPlainFileName(name)) return;
  const CString folder = SavedFileFolder(name);
  // An empty folder means there is nowhere to save, and the request ends without a transfer or a
  // question.
  if (folder.isEmpty()) return;
  const CString target = QDir(folder).filePath(name);
  QDir().mkpath(folder);
  SaveOrAskOverwrite(key, target, name, folder);
}

void CMessageView::SaveServerFileAs(const CString& key, const CString& name) {
  if (!qv::IsPlainFileName(key) || !qv::IsPlainFileName(name)) return;
  // The extension is what follows the last dot: "a.tar.gz" gives "gz", and a name without a dot
  // gives none, in which case neither the filter nor the correction of the chosen name applies.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const CString extension = dot >= 0 ? name.mid(dot + 1) : CString();
  QWidget* owner = GetWidget() != nullptr ? GetWidget()->window() : nullptr;
  QFileDialog dialog(owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The dialog's own overwrite question is off because the final name is known only after the
  // extension has been added below. SaveOrAskOverwrite then asks about the file that will really
  // be written.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setDefaultSuffix(extension);
  if (!extension.isEmpty()) dialog.setNameFilter(QStringLiteral("*.") + extension);
  if (qv::ExecFileDialog(dialog, name) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QFileInfo chosen(dialog.selectedFiles().front());
  CString fileName = chosen.fileName();
  // The server file's extension is kept whatever the user typed: for "gz", a chosen "b" becomes
  // "b.gz" and "b.txt" becomes "b.txt.gz".
  if (!extension.isEmpty() && !fileName.endsWith(QLatin1Char('.') + extension)) fileName += QLatin1Char('.') + extension;
  const CString target = QDir(chosen.absolutePath()).filePath(fileName);
  SaveOrAskOverwrite(key, target, fileName, chosen.absolutePath());
}

// An existing target is replaced only after the user agreed; the key waits meanwhile.
void CMessageView::SaveOrAskOverwrite(const CString& key, const CString& target, const CString& name,
                                      const CString& folder) {
  if (!QFileInfo(target).exists()) {
    StartSaveDownload(key, target);
    return;
  }
  // The key is not among the words of the question, so OnPeerAnswer takes it from this field and
  // clears it after an accepted answer. The field holds one key, that of the latest question.
  pendingSaveKey_ = key;
  CWnd* frame = GetParent();
  ShowConfirmBox(QStringLiteral(u"동일한 파일이 존재합니다.\n덮어쓰겠습니까?"),
                 frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(),
                 CStringArray{QStringLiteral("DOWNLOADAS"), target, name, folder, QStringLiteral("0")}, GetSafeHwnd(),
                 CString(), CString());
}

void CMessageView::StartSaveDownload(const CString& key, const CString& target) {
  // Unlike an opening download, this one belongs to the frame when there is one, and both closing
  // flags are FALSE, so the saved file is not asked to be opened.
  auto* popup = new CMessageUpDownProgress();
  if (!popup->CreateTransfer(GetParent() != nullptr ? GetParent() : this, CString(), CStringArray{target}, key, FALSE,
                             FALSE)) {
    delete popup;
    return;
  }
  popup->ShowWindow(SW_SHOW);
}

void CMessageView::RunUserMenuItem(UINT item, const CString& id, const CString& name) {
  switch (item) {
    case kChatItem:
      // With the barrier active in both the site profile and the user's configuration, no chat is
      // opened here; a request about the other user goes to the server instead. If either is off,
      // the chat opens at once.
      if (qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) != 0 &&
          CDBEmulator::GetInstance().GetConfigValue("CHINESS_WALL") == QLatin1String("Y"))
        CProcessor::GetInstance().RequestChineseWallAvailableFirst(id);
      else
        OpenTalkWithUsers(id, name, 0);
      break;
    case kNoteItem: {
      OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write({id}, {name});
      request.flags = NOTE_OPEN_ASK_MISSING;
      OpenNoteWindow(request);
      break;
    }
    case kDetailItem: ShowUserDetailWindow(id); break;
    case kRemoteControlItem: RequestRemote(false, id, name); break;
    case kRemoteSupportItem: RequestRemote(true, id, name); break;
    default: break;
  }
}

// ---- remote requests ----

HWND CMessageView::RequestRemote(bool support, const CString& id, const CString& name) {
  // The checks run from general to specific, and each refusal returns 0. Only when all pass is the
  // box's handle returned.
  if (CanStartRemoteControl(true) == 0) return 0;
  const HWND main = MainWindow();
  if (id == GetMyUserId()) {
    ShowAlertBox(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."), main);
    return 0;
  }
  // Only a user found in the store with status "0" is refused as offline; a user the store does
  // not know passes on to the next check.
  if (const User* user = CDBEmulator::GetInstance().FindUser(id); user != nullptr && user->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), main);
    return 0;
  }
  if (IsChineseWallCleared(id, 3) == 0) {
    ShowAlertBox(QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."), main);
    return 0;
  }
  // The main window is named as the receiver of the answer, not this view, so these words do not
  // come back to OnPeerAnswer. The first word tells the two directions apart; id and name follow.
  return ShowConfirmBox(RemoteQuestion(support, name), main,
                        CStringArray{support ? QStringLiteral("REMOTECONTROL_RESPONSER")
                                             : QStringLiteral("REMOTECONTROL_REQUESTER"),
                                     id, name},
                        main, Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"));
}

CString CMessageView::RemoteQuestion(bool support, const CString& name) {
  CString question =
      support ? Text("ST_RESPONSE_REMOTE_CONTROL_MESSAGE2",
                     u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격 지원을 받으시겠습니까?")
              : Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                     u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?");
  // The name may carry a position after "#". For "A#B" the inner placeholder is replaced and the
  // outer brackets stay, giving "A [B]". For plain "A" the whole bracketed part is removed, so no
  // empty brackets remain.
  const QStringList pieces = name.split(QLatin1Char('#'));
  if (pieces.size() >= 2 && !pieces[1].isEmpty()) question.replace("[USERPOSITION]", pieces[1]);
  else question.remove(QStringLiteral("[[USERPOSITION]]"));
  question.replace("[USERNAME]", pieces.isEmpty() ? name : pieces[0]);
  return question;
}

// ---- the co-editing answer ----

int CMessageView::ApplyCoeditAnswer(const CString& json) {
  // One address and one end date serve the whole answer; they are written to every row that
  // matches a listed file.
  const CString address = GetJsonString(json, "downUrl");
  const CString endDate = GetJsonString(json, "endDate");
  Json::Value files;
  GetJsonValue(json, "fileList", files);
  int matched = 0;
  if (!files.isArray()) return 0;
  for (const Json::Value& file : files) {
    // Entries that are not objects are skipped first, because looking up a member by name in such
    // a JSON value is an error in the library.
    if (!file.isObject()) continue;
    const CString path = QString::fromStdString(file.get("filePath", "").asString());
    // The size may come as text or as a number. Both are turned into text because the list cell it
    // is compared with holds text; a missing size becomes empty.
    const Json::Value& sizeValue = file["FileSize"];
    const CString size = sizeValue.isString() ? QString::fromStdString(sizeValue.asString())
                         : sizeValue.isNumeric() ? QString::number(sizeValue.asLargestInt())
                                                 : CString();
    // A row matches only if its kind, path and size all agree, so a document whose size differs
    // from the one listed gets no address. Each listed file marks at most one row, the first that
    // fits.
    for (int row = 0; row < attachList_.GetRowCount(); ++row) {
      if (attachList_.GetItemText(row, 0) != QLatin1String("FILE") || attachList_.GetItemText(row, 1) != path ||
          attachList_.GetItemText(row, 3) != size)
        continue;
      // Prepare leaves a row out of the upload when cells 6 and 7 are both filled, and SendNote
      // puts cell 6 into the note in place of the path and size.
      attachList_.SetItemText(row, 6, address);
      attachList_.SetItemText(row, 7, endDate);
      ++matched;
      break;
    }
  }
  return matched;
}

LRESULT CMessageView::OnCoeditFileList(WPARAM wParam, LPARAM lParam) {
  const CString json = qv::TakePostedValue<CString>(wParam);
  // The upload list is only read through this pointer and not taken over, unlike the answer text
  // in the first parameter.
  const auto* uploads = reinterpret_cast<const CStringArray*>(lParam);
  const bool matched = ApplyCoeditAnswer(json) > 0;
  // No matching row counts as a failed transfer: SendNote(0) shows the notice and enables sending
  // again.
  if (!matched) {
    SendNote(0, CString());
    return 0;
  }
  // Files that still have to travel go through the frame's upload first. With none left, the note
  // is sent directly with success 1.
  if (uploads != nullptr && !uploads->isEmpty()) {
    if (auto* frame = dynamic_cast<CMessageWindow*>(GetParent()))
      frame->ShowUploadProgress(*uploads, picturePath_, record_.key, TRUE);
    return 0;
  }
  SendNote(1, CString());
  return 0;
}
