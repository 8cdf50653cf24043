// What the reading pane does on a command: the input-font tools, pictures,
// captures and files into the body, the recipients, the shown note's attachments,
// delete, reply, reply to all, forward, chat, a notification's link, recall, the
// "more" menu with printing and the read-receipt list, and the reserved time.
// No command asks first: delete and recall act at once.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "chat/window/emoticon_window.h"
#include "common/alert_box.h"
#include "common/attachment_names.h"
#include "common/browser_open.h"
#include "common/delegate_recipients.h"
#include "common/file_types.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/region_capture.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_folders.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/site_sso_link.h"
#include "notes/box/message_box_message_view.h"
#include "notes/box/note_markup.h"
#include "notes/lists/header_footer_editor.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/write/message_time_selector.h"
#include "notes/write/message_view2.h"
#include "notes/write/note_answer.h"
#include "notes/write/note_link_rules.h"
#include "platform/open_file_dialog.h"
#include "notes/write/note_view_steps.h"
#include "platform/path_util.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/owned_post.h"
#include "platform/window/shell.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"
#include "ui/skin/skin_menu.h"

namespace {

enum Column { kSenderId = 1, kSenderName = 2, kSenderPart = 3, kDate = 4, kSubject = 6, kContent = 9, kAttach = 10,
              kReceivers = 11, kDeleted = 19, kHidden = 21 };

constexpr DWORD kAllFontProperties = 63;


bool MobileServiceOn() {
  return ReadIniCached("CLIENT", "USE_MOBILE", "Client.ini", "FALSE") == QLatin1String("TRUE") ||
         Switches().useMobile.load() != 0;
}

bool ReadRow(const CString& key, CStringTable& rows) {
  return CDBEmulator::GetInstance().SelectMessages(rows, 2, key, 0, 0, 1, CString(), CString(), 0, CString()) &&
         rows.GetSize() > 0;
}

CString InfoField(const User* user, int index) {
  if (user == nullptr) return CString();
  const QStringList fields = user->info.split(QLatin1Char('#'));
  return index < fields.size() ? fields[index] : CString();
}

CString RemoveBlock(CString text, const char* opening) {
  if (!text.startsWith(QLatin1String(opening))) return text;
  const qsizetype close = text.indexOf(QLatin1Char('}'));
  return close < 0 ? text : text.mid(close + 1);
}

}  // namespace

void CMessageBoxMessageView::OnCommandId(UINT id) { RunCommand(id); }

void CMessageBoxMessageView::RunCommand(UINT id) {
  switch (id) {
    case kAddUser: OnAddUserCommand(); break;
    case kFaceDrop:
    case kSizeDrop: OnFontList(id); break;
    case kBold:
    case kItalic:
    case kUnderline: OnFontStyle(id); break;
    case kFontColour: OnFontColour(); break;
    case kEmoticon: OnEmoticonCommand(); break;
    case kPreview: OnPreviewCommand(); break;
    case kAttachFile: OnAttachFile(); break;
    case kWindowCapture: OnCapture(0); break;
    case kDragCapture: OnCapture(1); break;
    case kReadNotify:
    case kMobile: OnMarkAll(id); break;
    case kHeaderFooter: break;  // read when sending
    case kHeaderFooterSettings: OnHeaderFooterSettings(); break;
    case kSend: OnSendCommand(); break;
    case kRemoveAll:
      recipients_.RemoveAll();
      recipients_.Relayout();
      break;
    case kSaveAll: OnSaveAll(); break;
    case kDelete: DeleteShown(); break;
    case kForward:
    case kReply:
    case kReplyAll: Answer(id); break;
    case kMore: OnMoreMenu(); break;
    case kOpen: OpenNotificationLink(); break;
    case kTalk: ChatWithPeople(); break;
    case kIndividualSend:
      if (CUSkinCheckBox* box = CheckBox(kIndividualSend)) individualSend_ = box->GetCheck() == BST_CHECKED ? 1 : 0;
      break;
    case kReserved: OnReserveCommand(); break;
    default: break;
  }
}

// ---- the input font ----

void CMessageBoxMessageView::ApplyInputFont() {
  FONT_DATA font;
  font.face = fontFace_;
  font.size = fontSize_.toInt() * 10;
  font.bold = fontBold_;
  font.underline = fontUnderline_;
  font.italic = fontItalic_;
  font.colour = fontColour_;
  appliedFont_ = font;
  if (body_.GetSafeHwnd() != 0) body_.ApplyFontData(font, TRUE, FALSE, kAllFontProperties, TRUE);
  for (const auto& [id, on] : {std::pair{UINT(kBold), fontBold_}, std::pair{UINT(kItalic), fontItalic_},
                               std::pair{UINT(kUnderline), fontUnderline_}})
    if (CUSkinButton* button = Button(id)) button->SetSelected(on != 0 ? TRUE : FALSE);
}

LRESULT CMessageBoxMessageView::OnInputFontChanged(WPARAM wParam, LPARAM) {
  const auto* font = reinterpret_cast<const FONT_DATA*>(wParam);
  if (font == nullptr) return 0;
  if (!font->face.isEmpty()) fontFace_ = font->face;
  fontSize_ = QString::number(font->size / 10);
  fontBold_ = font->bold != FALSE ? 1 : 0;
  fontItalic_ = font->italic != FALSE ? 1 : 0;
  fontUnderline_ = font->underline != FALSE ? 1 : 0;
  fontColour_ = font->colour;
  for (const auto& [id, on] : {std::pair{UINT(kBold), fontBold_}, std::pair{UINT(kItalic), fontItalic_},
                               std::pair{UINT(kUnderline), fontUnderline_}})
    if (CUSkinButton* button = Button(id)) button->SetSelected(on != 0 ? TRUE : FALSE);
  return 0;
}

void CMessageBoxMessageView::OnFontStyle(UINT id) {
  int& flag = id == kBold ? fontBold_ : id == kItalic ? fontItalic_ : fontUnderline_;
  flag = flag != 0 ? 0 : 1;
  ApplyInputFont();
  body_.SetFocus();
}

void CMessageBoxMessageView::OnFontColour() {
  COLORREF colour = fontColour_;
  if (ChooseColourDialog(this, &colour)) fontColour_ = colour;
  ApplyInputFont();
  body_.SetFocus();
}

void CMessageBoxMessageView::OnFontList(UINT id) {
  CUSkinButton* arrow = Button(id);
  if (arrow == nullptr) return;
  const bool face = id == kFaceDrop;
  const bool site11 = IsSite11Edition();
  CRect around;
  arrow->GetWindowRect(&around);
  if (face) around.InflateRect(site11 ? 62 : 77, 5, 6, 5);
  else around.InflateRect(site11 ? 23 : 32, 5, 6, 5);
  arrow->FlipImage(TRUE);
  const CStringArray& items = face ? faceList_ : sizeList_;
  const int chosen = CPopupList::TrackList(items, face ? 3 : 5, this, 25, &around, face ? fontFace_ : fontSize_,
                                           face ? 7 : 6, 16);
  if (chosen >= 0 && chosen < items.size()) {
    (face ? fontFace_ : fontSize_) = items[chosen];
    Invalidate();
    ApplyInputFont();
  }
  arrow->FlipImage(FALSE);
}

// ---- pictures, captures and files into the body ----

void CMessageBoxMessageView::OnEmoticonCommand() {
  if (emoticonPicker_ == nullptr) {
    const bool large = IsSite11Edition();
    const int width = large ? 350 : 320, height = large ? 400 : 390;
    CRect pane;
    GetWindowRect(&pane);
    const int left = large ? pane.right : pane.left - width;
    auto* picker = new CEmoticonWindow();
    if (!picker->Open(this, CRect(left, pane.bottom - height, left + width, pane.bottom))) {
      delete picker;
      return;
    }
    emoticonPicker_ = picker;
  }
  emoticonPicker_->ShowWindow(SW_SHOW);
  emoticonPicker_->BringWindowToTop();
}

LRESULT CMessageBoxMessageView::OnEmoticonPicked(WPARAM wParam, LPARAM) {
  const CString path = qv::TakePostedValue<CString>(wParam);
  if (path.isEmpty()) return 0;
  body_.InsertPictureFile(path);
  body_.SetSelection(-1, -1);
  body_.SetFocus();
  return 0;
}

void CMessageBoxMessageView::OnCapture(int mode) { StartRegionCapture(this, CString(), mode, 1); }

LRESULT CMessageBoxMessageView::OnCaptureReady(WPARAM wParam, LPARAM) {
  const CString captured = qv::TakePostedValue<CString>(wParam);
  if (captured.isEmpty()) return 0;
  QDir().mkpath(GetTalkTempFolder());
  const CString target = QDir(GetTalkTempFolder()).filePath(MakeTimeKey(18) + QStringLiteral(".jpg"));
  if (!QFile::rename(captured, target) && !QFile::copy(captured, target)) return 0;
  if (body_.IsPreviewMode() != 0) body_.InsertFileWithPreview(target, TRUE, TRUE, CString(), CString());
  else body_.InsertFileObject(target, TRUE, TRUE, CString(), CString());
  return 0;
}

void CMessageBoxMessageView::OnAttachFile() {
  CString allowed = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("USE_ADD_FILE"));
  if (allowed.isEmpty()) allowed = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  if (allowed == QLatin1String("N")) return;
  for (const CString& path : ChooseFilesToOpen(this)) body_.InsertFileObject(path, TRUE, FALSE, CString(), CString());
}

// ---- recipients ----

// The current recipients come preset; the pane itself takes the answer.
void CMessageBoxMessageView::OnAddUserCommand() {
  CStringArray ids, names;
  recipients_.GetRecipients(ids, names);
  CWnd* parent = GetParent();
  OpenSelectUserWindow(SELECT_USER_REQUEST::WithPresets(CString(), ids.join(","), names.join(","),
                                                        parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd(),
                                                        GetSafeHwnd()));
}

LRESULT CMessageBoxMessageView::OnAddRecipients(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  const CStringArray ids = users.ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
  const CStringArray names = users.names.split(QLatin1Char(','));
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (recipients_.IsPresent(1, ids[i])) continue;
    CString label = names.value(i);
    if (const User* user = CDBEmulator::GetInstance().FindUser(ids[i])) {
      const CStringArray fields = user->info.split(QLatin1Char('#'));
      if (fields.size() > 3) label = FormatUserNameList(fields);
    }
    recipients_.AddEntry(ids[i], label, 1);
  }
  Show(kRemoveAll, Composing());
  recipients_.Relayout();
  return 0;
}

void CMessageBoxMessageView::OnMarkAll(UINT id) {
  CUSkinCheckBox* box = CheckBox(id);
  if (box == nullptr) return;
  recipients_.SetMarkAll(box->GetCheck() == BST_CHECKED ? TRUE : FALSE);
}

void CMessageBoxMessageView::OnHeaderFooterSettings() {
  if (headerFooterEditor_ == nullptr) {
    auto* editor = new CHeaderFooterEditor();
    if (!editor->Create(this)) {
      delete editor;
      return;
    }
    headerFooterEditor_ = editor;
  }
  headerFooterEditor_->ShowWindow(SW_SHOW);
  headerFooterEditor_->UpdateWindow();
  headerFooterEditor_->BringWindowToTop();
}

// ---- the reserved time ----

void CMessageBoxMessageView::OnReserveCommand() {
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CMessageTimeSelector::CloseOpenPickers();
  const CString initial = reservedTime_.isEmpty() ? reservedTime_ : ServerTimeKeyToLocal(reservedTime_);
  auto* picker = new CMessageTimeSelector(initial, reservedFlag_);
  if (!picker->CreatePicker(nullptr, cursor, this, initial)) {
    delete picker;
    return;
  }
  picker->ShowWindow(SW_SHOW);
}

// ---- attachments of the shown note ----

void CMessageBoxMessageView::OnPreviewCommand() {
  CStringArray targets, sources;
  CollectMissingPictures(body_, &IsPlainAttachmentName, CString(), targets, sources);
  if (targets.isEmpty()) body_.TogglePreviewMode();
  else StartPictureDownload(this, targets, sources, previewDownload_);
  if (Reading() && notification_) return;
  ShowPreviewButtons();
}

void CMessageBoxMessageView::OnTransfersFinished(HWND popup) {
  if (previewDownload_) {
    body_.TogglePreviewMode();
    ShowPreviewButtons();
    previewDownload_ = false;
    return;
  }
  ShowAlertBox(QStringLiteral(u"전송이 완료되었습니다"), GetSafeHwnd());
  if (popup != 0 && ::IsWindow(popup)) ::PostMessage(popup, WM_CLOSE, 0, 0);
}

LRESULT CMessageBoxMessageView::OnDownloadsComplete(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(wParam);  // a note list's folder: nothing to do with it here
  OnTransfersFinished(static_cast<HWND>(lParam));
  return 0;
}

void CMessageBoxMessageView::OnSaveAll() {
  SaveAllBodyLinks(this, body_, TransferPopupColours{RGB(255, 255, 255), RGB(0xDA, 0xDA, 0xDA)});
}

LRESULT CMessageBoxMessageView::OnLinkClicked(WPARAM wParam, LPARAM) {
  const RichEditLinkClick click = qv::TakePostedValue<RichEditLinkClick>(wParam);
  const CString& key = click.text;
  const ClickedNoteLink link = ParseClickedNoteLink(click.second.value_or(CString()));
  // Names and keys from a received note become folder and file names: plain ones only.
  if (!IsPlainAttachmentName(link.name) || !IsPlainAttachmentName(key)) return 0;
  const CString download = GetMessageDownloadFolder();
  CString folder = download;
  if (CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("DOWNLOAD_FILE_PATH")) != QLatin1String("NONE"))
    folder = QDir(folder).filePath(key);
  // A received link names a path on the sender's machine: its local path is taken only
  // for the user's own notes or inside the download folder. A trusted picture opens in
  // the sender's album.
  ClickedLinkOptions options;
  options.writing = Composing();
  options.ownNote = IsSameUserId(senderId_, GetMyUserId());
  options.skipPresent = TRUE;
  options.openLocalPicture = [this] { ShowUserPhotoAlbum(senderId_); };
  OpenOrFetchClickedLink(this, link, key, download, folder, options);
  return 0;
}

void CMessageBoxMessageView::OnFileUploaded(WPARAM wParam, LPARAM) {
  const SavedAttachment saved = qv::TakePostedValue<SavedAttachment>(wParam);
  const CString& text = saved.pathAndName;
  const CString& result = saved.key;
  const qsizetype lt = text.indexOf(QLatin1Char('<'));
  const CString path = lt >= 0 ? text.left(lt) : text;
  const CString stored = lt >= 0 ? text.mid(lt + 1) : CString();
  const CString name = path.mid(std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
  if (!name.isEmpty()) body_.RelinkUploadedFile(noteKey_, stored, name, path, result);
}

LRESULT CMessageBoxMessageView::OnFileUploadedMessage(WPARAM wParam, LPARAM lParam) {
  OnFileUploaded(wParam, lParam);
  return 0;
}

// ---- actions on the shown note ----

void CMessageBoxMessageView::DeleteShown() {
  if (noteKey_.isEmpty()) return;
  CProcessor& processor = CProcessor::GetInstance();
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (notification_) {
    if (MobileServiceOn()) processor.SendDeleteAlarm(GetMyUserId(), noteKey_);
    store.DeleteAlarm(noteKey_);
  } else {
    if (MobileServiceOn()) processor.SendDeleteMessage(GetMyUserId(), noteKey_);
    store.DeleteMessages(CStringArray{noteKey_}, CString());
  }
  ShowWindow(SW_HIDE);
}

// The stored sender ("name#rank") as a quoted note's sender line.
CString CMessageBoxMessageView::SenderLabel(bool forward) {
  const CString stored = senderRank_.isEmpty() ? senderName_ : senderName_ + QLatin1Char('#') + senderRank_;
  if (IsSite11Edition()) return stored;
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(senderId_);
  if (user == nullptr && forward && !senderId_.isEmpty()) {
    CStringArray request{senderId_};
    if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd())
      ::SendMessage(main, UM_REQUEST_USER_INFO, reinterpret_cast<WPARAM>(&request), 10);
    user = store.FindUser(senderId_);
  }
  if (user == nullptr) {
    CString name = stored;
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    if (hash > 0) name[hash] = QLatin1Char(' ');
    return name;
  }
  return QuoteSenderLine(stored, InfoField(user, 3), forward ? senderPart_ : InfoField(user, 2), false);
}

void CMessageBoxMessageView::Answer(UINT command) {
  const CString stored = senderRank_.isEmpty() ? senderName_ : senderName_ + QLatin1Char('#') + senderRank_;
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  ORIGINAL_NOTE original;
  if (command == kForward) {
    CStringTable rows;
    if (!ReadRow(noteKey_, rows)) return;
    // The opener's quoting takes the part after "{RTF}" when the body has one.
    original.body = rows.GetCell(0, kContent);
    original.date = rows.GetCell(0, kDate);
    original.receivers = rows.GetCell(0, kReceivers);
    original.obeySetting = 0;
    original.senderName = SenderLabel(true);
  } else {
    CString sender = senderId_;
    if (sender.startsWith(QLatin1String("{GROUP}"))) sender = sender.mid(7);
    CollectAnswerRecipients(command == kReplyAll ? NoteAnswerKind::kReplyAll : NoteAnswerKind::kReply, sender, stored,
                            receiverList_, param.recipientIds, param.recipientNames);
    original.body = body_.GetWindowText() + QLatin1String(kRtfMarker) + body_.GetRtfText();
    original.date = noteDate_;
    original.receivers = receiverList_;
    original.senderName = SenderLabel(false);
  }
  original.noteId = noteKey_;
  const HWND window = OpenNoteWindow(param);
  if (window == 0) return;
  InsertOriginalNote(window, original);
}

void CMessageBoxMessageView::ChatWithPeople() {
  CStringArray ids{senderId_}, names{senderName_};
  CStringArray recipientIds, recipientNames;
  recipients_.GetRecipients(recipientIds, recipientNames);
  for (qsizetype i = 0; i < recipientIds.size(); ++i) {
    if (IsSameUserId(recipientIds[i], senderId_)) continue;
    ids << recipientIds[i];
    names << recipientNames.value(i);
  }
  const bool barrier = qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) != 0 &&
                       CDBEmulator::GetInstance().GetConfigValue("CHINESS_WALL") == QLatin1String("Y");
  if (barrier) CProcessor::GetInstance().RequestChineseWallAvailableFirst(ids.join(QLatin1Char(',')));
  else OpenTalkWithUsers(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')));
}

void CMessageBoxMessageView::OpenNotificationLink() { OpenSiteSsoLink(linkAddress_, CString(), false, CString()); }

void CMessageBoxMessageView::RecallNote() {
  recalled_ = true;
  recallRect_.SetRectEmpty();
  CProcessor::GetInstance().SendCollectUnread(noteKey_, RemoveOwnIdFromList(receiverIds_), reservedTime_);
  CDBEmulator::GetInstance().UpdateMessage(noteKey_, subject_);
  Invalidate();
}

// ---- the "more" menu ----

void CMessageBoxMessageView::BuildMoreMenu(CMenu& menu) {
  auto add = [&menu](UINT id, const CString& text, UINT flags = MF_STRING) { menu.AppendMenu(flags, id, text); };
  if (!Composing()) {
    add(kMenuPrint, QStringLiteral(u"인쇄"));
    if (!notification_) {
      add(kMenuSaveAll, QStringLiteral(u"첨부파일 모두 저장"));
      add(kMenuOpenFolder, QStringLiteral(u"첨부파일 폴더 열기"));
      add(kMenuDownloadFolder, QStringLiteral(u"파일 저장 위치 변경"));
      add(kMenuAlertSettings, QStringLiteral(u"쪽지창 알림 설정"));
    }
    return;
  }
  if (mode_ != 3) return;
  add(kMenuReadList, QStringLiteral(u"수신확인 전체 목록"));
  CStringArray readerIds, readerNames, readDates;
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.AppendMessageReaders(noteKey_, readerIds, readerNames, readDates);
  bool unreadReceiver = false;
  bool anyReceiver = false;
  for (const CString& entry : receiverList_.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    if (slash < 0) continue;
    anyReceiver = true;
    const CString id = entry.left(slash);
    const bool read = std::any_of(readerIds.begin(), readerIds.end(),
                                  [&](const CString& reader) { return IsSameUserId(reader, id); });
    if (!read) {
      unreadReceiver = true;
      break;
    }
  }
  auto& resources = CResourceMgr::GetInstance();
  if (unreadReceiver) {
    const bool allowed = ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y");
    const bool checkSaysDone =
        ReadIniCached("MESSAGE", "USE_RECALL_CHECK", "Client.ini", "Y") != QLatin1String("N") &&
        store.HasPendingReaders(noteKey_) == 0;
    if (allowed && !checkSaysDone) add(kMenuRecall, resources.GetString("ST_MESSAGE_SEND_CANCEL", QStringLiteral(u"발신취소")));
  } else if (anyReceiver) {
    add(kMenuRecallDone, resources.GetString("ST_MESSAGE_CANCEL_SUCCESS2", QStringLiteral(u"발신취소[완료]")),
        MF_STRING | MF_GRAYED);
  }
  add(kMenuPrint, QStringLiteral(u"인쇄"));
  add(kMenuSettings, QStringLiteral(u"환경설정"));
}

void CMessageBoxMessageView::OnMoreMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildMoreMenu(menu);
  if (menu.GetMenuItemCount() == 0) return;
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(), CString(), 0, 0);
  if (chosen != 0) RunMoreMenuItem(chosen);
}

void CMessageBoxMessageView::RunMoreMenuItem(UINT item) {
  switch (item) {
    case kMenuPrint:
      if (FillPrintEdit()) printEdit_.PrintDocument();
      break;
    case kMenuSaveAll: OnSaveAll(); break;
    case kMenuOpenFolder: {
      if (!IsPlainAttachmentName(noteKey_)) break;
      const CString folder = QDir(GetMessageDownloadFolder()).filePath(noteKey_);
      QDir().mkpath(folder);
      ShellOpenPathAsync(folder);
      break;
    }
    case kMenuDownloadFolder:
    case kMenuSettings: ShowConfigurationWindow(2); break;
    case kMenuAlertSettings: ShowConfigurationWindow(3); break;
    case kMenuReadList: ShowReadList(); break;
    case kMenuRecall: RecallNote(); break;
    default: break;
  }
}

bool CMessageBoxMessageView::FillPrintEdit() {
  printEdit_.ClearText();
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (notification_) {
    CStringArray fields;
    if (!store.GetAlarm(noteKey_, fields)) return false;
    printEdit_.AppendSimpleNoteForPrint(noteKey_, fields.value(4), fields.value(2), fields.value(3), fields.value(5));
    return true;
  }
  CStringTable rows;
  if (!ReadRow(noteKey_, rows) || rows.GetSize() != 1) return false;
  const CString subject = RemoveBlock(RemoveBlock(rows.GetCell(0, kSubject), "{SIZEINFO:"), "{ALERTALL}");
  CString receivers = rows.GetCell(0, kReceivers);
  if (rows.GetCell(0, kHidden) == QLatin1String("Y") && (mode_ & 5) != 0) FilterOwnAndGroupEntries(receivers);
  const CString senderId = rows.GetCell(0, kSenderId);
  const bool open = store.GetUserInfoPublic(senderId) != 0;
  const CString line = PrintedSenderLine(rows.GetCell(0, kSenderName), rows.GetCell(0, kSenderPart),
                                         InfoField(store.FindUser(senderId), 3), open);
  printEdit_.AppendNoteForPrint(noteKey_, subject, line, rows.GetCell(0, kDate), receivers, rows.GetCell(0, kAttach),
                                rows.GetCell(0, kContent));
  return true;
}

void CMessageBoxMessageView::ShowReadList() {
  CStringArray readerIds, readerNames, readDates;
  CDBEmulator::GetInstance().AppendMessageReaders(noteKey_, readerIds, readerNames, readDates);
  CStringArray ids, names, dates;
  OrderReadStatus(receiverList_, readerIds, readerNames, readDates, ids, names, dates);
  CStringTable rows;
  const bool recalled = ReadRow(noteKey_, rows) && rows.GetCell(0, kDeleted) == QLatin1String("Y");
  CWnd* host = GetParent();
  ShowMessageResultDialog(host != nullptr ? host->GetSafeHwnd() : GetSafeHwnd(), noteKey_, names, dates, ids, recalled);
}
