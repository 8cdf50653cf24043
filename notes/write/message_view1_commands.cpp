// The commands of a first-generation note window while a note is written: picked
// recipients, attaching files and the note's picture, captures, clearing the lists,
// the text format, the sending options, the reserved-time picker, the emoticons and
// the context menus of the icon lists. A command that the user's note permissions
// block shows "해당 권한이 없습니다." over the frame and does nothing else.
#include <QFileDialog>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/message_markup.h"
#include "common/user_ids_and_names.h"
#include "common/web_link_values.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/invite_barrier_notice.h"
#include "common/region_capture.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_escapes.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "common/virtual_screen_clamp.h"
#include "common/window_openers.h"
#include "files/documents/decrypt_mgr.h"
#include "notes/write/message_time_selector.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_window1.h"
#include "platform/file_dialogs.h"
#include "platform/menu.h"
#include "platform/open_file_dialog.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr int kEmoticonBit = 0x8;
constexpr int kAttachBit = 0x10;
constexpr int kCaptureBit = 0x20;
constexpr int kReserveBit = 0x40;
constexpr int kFormatBit = 0x80;
constexpr int kPictureHeight = 90;
constexpr UINT kMenuAdd = 1000;
constexpr UINT kMenuSelectAll = 1001;

CString UserSetting(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

CString BarrierFileText() {
  return Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.");
}

// The user's own entry: the own id itself, or an id whose part before a "@^^@" that
// follows its first character is the own id's part before its first "@^^@".
bool IsOwnEntry(const CString& id) {
  const CString mine = GetMyUserId();
  if (id == mine) return true;
  const qsizetype separator = id.indexOf(QLatin1String("@^^@"));
  if (separator <= 0) return false;
  const qsizetype own = mine.indexOf(QLatin1String("@^^@"));
  return id.left(separator) == (own >= 0 ? mine.left(own) : mine);
}

// The name fields of a known user whose record carries more than three of them.
bool KnownUserFields(const CString& id, CStringArray& fields) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) return false;
  fields = user->info.split(QLatin1Char('#'));
  return fields.size() > 3;
}

}  // namespace

bool CMessageView::RefusedByPermission(int bit) {
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & bit) == 0) return false;
  NoticeOverFrame(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
  return true;
}

bool CMessageView::BarrierOn() const { return UserSetting("CHINESS_WALL") == QLatin1String("Y"); }

bool CMessageView::NoteCarriesFiles() const {
  if (!BarrierOn()) return false;
  std::vector<QImage> bitmaps;
  CStringArray links;
  return body_.GetObjectFiles(bitmaps, links) > 0 || attachList_.GetRowCount() > 0;
}

bool CMessageView::AttachSwitchOn() const {
  CString value = UserSetting("USE_ADD_FILE");
  if (value.isEmpty()) value = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  return value != QLatin1String("N");
}

// kind 2: the note value of every receiver, kind 1: the chat value.
bool CMessageView::ReceiversMayReceiveFiles(int kind) {
  if (!BarrierOn()) return true;
  CStringArray ids;
  receiverList_.GetUserIds(ids);
  return CDBEmulator::GetInstance().AllUsersHaveAvailability(ids, kind, 2);
}

void CMessageView::NoticeOverView(const CString& text, const CString& caption) {
  ShowAlertBox(text, GetSafeHwnd(), 0, FALSE, caption);
}

bool CMessageView::RunWritingCommand(UINT id) {
  switch (id) {
    case kEmoticon:
      if (RefusedByPermission(kEmoticonBit)) return true;
      if (auto* frame = dynamic_cast<CMessageWindow*>(GetParent())) frame->ShowEmoticonWindow();
      return true;
    case kPicture: OnInsertPicture(); return true;
    case kAddFile: OnAttachFiles(); return true;
    case kRemoveFiles:
    case kRemoveReceivers: {
      const bool files = id == kRemoveFiles;
      CWnd* frame = GetParent();
      ShowConfirmBox(files ? QStringLiteral(u"모든 첨부 파일을 목록에서 지우시겠습니까?")
                           : QStringLiteral(u"모든 수신자를 목록에서 지우시겠습니까?"),
                     frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(),
                     CStringArray{files ? QStringLiteral("CLEARATTACH") : QStringLiteral("CLEARRECEIVER")},
                     GetSafeHwnd(), CString(), CString());
      return true;
    }
    case kAddReceiver: OnPickRecipients(); return true;
    case kBold:
    case kItalic:
    case kUnderline: {
      if (RefusedByPermission(kFormatBit)) return true;
      int& flag = id == kBold ? fontBold_ : id == kItalic ? fontItalic_ : fontUnderline_;
      flag = flag != 0 ? 0 : 1;
      ApplyFontBar(id == kBold ? 1 : id == kItalic ? 2 : 3);
      body_.SetFocus();
      return true;
    }
    case kColour: OnFontColour(); return true;
    case kReserve: OnReserveTimePicker(); return true;
    case kCapture: OnCapture(false); return true;
    case kDragCapture: OnCapture(true); return true;
    case kIndividual:
    case kReadNotify:
    case kImportant: StoreOption(id); return true;
    default: return false;
  }
}

// ---- recipients ----

LRESULT CMessageView::OnAddRecipients(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  const CStringArray ids = users.ids.split(QLatin1Char(','));
  const CStringArray names = users.names.split(QLatin1Char(','));
  if (!Composes()) return 0;
  CStringArray counted;
  receiverList_.GetUserIds(counted);
  for (const CString& id : ids)
    if (!id.isEmpty() && !receiverList_.ContainsId(id) && !counted.contains(id)) counted << id;
  const CString limit = UserSetting("MAX_USER_MSG");
  if (!limit.isEmpty() && counted.size() > limit.toInt()) {
    CString text = Text("ST_MAXIMUM_MESSAGE",
                        u"쪽지 수신자 인원(<MAX_COUNT>명)을 초과하였습니다.\r\n\r\n※ 수신자 제한 인원 대상에서 부서는 제외됩니다.");
    NoticeOverFrame(text.replace("<MAX_COUNT>", limit));
    return 1;
  }
  const bool carriesFiles = NoteCarriesFiles();
  CDBEmulator& store = CDBEmulator::GetInstance();
  CString leftOut;
  bool added = false;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const CString& id = ids[i];
    if (id.isEmpty() || receiverList_.ContainsId(id)) continue;
    CStringArray fields;
    const bool known = KnownUserFields(id, fields);
    if (carriesFiles && store.GetUserMessageAvailability(id) != 2 && known) {
      if (!leftOut.isEmpty()) leftOut += QStringLiteral(", ");
      leftOut += FormatUserNameList(fields);
      continue;
    }
    const CString name = known ? FormatUserNameList(fields) : (i < names.size() ? names[i] : id);
    receiverList_.AddEntry(id, EscapeReservedChars(name, 15, true), TRUE, IsOwnEntry(id) ? TRUE : FALSE, -1, TRUE);
    added = true;
  }
  if (carriesFiles && !leftOut.isEmpty()) {
    CString text = added ? Text("ST_CHINESS_WALL_CANNOT_FILE2",
                                u"파일 전송이 제한된 부서의 사용자들은 제외하고 추가됩니다.\r\n\r\n [[USER_LIST]]")
                         : BarrierFileText();
    NoticeOverView(text.replace("[USER_LIST]", leftOut), GetApplicationName());
  }
  receiverList_.Invalidate();
  return 0;
}

void CMessageView::OnPickRecipients() {
  CWnd* frame = GetParent();
  const HWND parent = frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd();
  // With the barrier on the picker applies its department rules for this frame.
  SELECT_USER_REQUEST request = SELECT_USER_REQUEST::Plain(CString(), BarrierOn() ? parent : 0, GetSafeHwnd());
  request.barrierCheck = BarrierOn() ? 1 : 0;
  OpenSelectUserWindow(request);
}

// ---- files and pictures ----

void CMessageView::OnAttachFiles() {
  if (RefusedByPermission(kAttachBit) || !AttachSwitchOn()) return;
  if (!ReceiversMayReceiveFiles(2)) {
    NoticeOverView(BarrierFileText());
    return;
  }
  if (attachBusy_ != 0) return;
  attachBusy_ = 1;
  const CStringArray chosen = ChooseFilesToOpen(this);
  if (chosen.isEmpty()) {
    attachBusy_ = 0;
    return;
  }
  AttachChosenFiles(chosen);
}

void CMessageView::AttachChosenFiles(const CStringArray& paths) {
  attachBusy_ = 1;
  CStringArray blocked;
  CString limitText = UserSetting("MAX_FILE_MSG");
  if (limitText.isEmpty()) limitText = UserSetting("MAX_FILE");
  if (limitText.isEmpty()) limitText = QStringLiteral("1024");
  const qint64 limit = limitText.toLongLong();
  for (const CString& path : paths) {
    const QFileInfo file(path);
    const qint64 size = file.isFile() && file.isReadable() ? file.size() : 0;
    if (!ReceiversMayReceiveFiles(1)) {
      NoticeOverFrame(BarrierFileText());
      attachBusy_ = 0;
      return;
    }
    if (size == 0) {
      NoticeOverFrame(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."));
      continue;
    }
    if (IsBlockedExtension(file.fileName(), QStringLiteral("MSG"))) {
      blocked << file.fileName();
      continue;
    }
    const quint64 total = attachList_.GetTotalFileSize() + static_cast<quint64>(size);
    if (limit > 0 && total > static_cast<quint64>(limit) * 1048576ULL) {
      CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
      text.replace("[FILENAME]", file.fileName());
      text.replace("[FILE_LENGTH]", limitText);
      SystemMessageBox(text, MB_ICONERROR);
      continue;
    }
    attachList_.AddFileEntry(path, file.fileName(), QString::number(size), CString(), FALSE, CString(), CString(),
                             CString());
  }
  attachList_.Invalidate();
  attachBusy_ = 0;
  if (!blocked.isEmpty()) {
    CString text = QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.");
    for (const CString& name : blocked) text += QLatin1Char('\n') + name;
    NoticeOverFrame(text);
  }
}

void CMessageView::OnInsertPicture() {
  if (RefusedByPermission(kAttachBit) || !AttachSwitchOn()) return;
  if (!ReceiversMayReceiveFiles(2)) {
    NoticeOverView(BarrierFileText());
    return;
  }
  QWidget* owner = GetWidget() != nullptr ? GetWidget()->window() : nullptr;
  QFileDialog dialog(owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QStringLiteral("Image Files (bmp,jpg,png,gif) (*.bmp *.jpg *.jpeg *.png *.gif)"));
  if (qv::ExecFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  TakePictureFile(dialog.selectedFiles().front());
}

void CMessageView::TakePictureFile(const CString& chosen) {
  // A protected picture goes in as its readable copy (in editions with the DRM switch).
  CString path = chosen;
  if (ReadIniCached("MESSAGE", "USE_DEFAULT_IMAGE", "Client.ini", "N") == QLatin1String("Y")) {
    if (!TakeReadableDocument(path, m_hWnd)) return;
    if (body_.GetTextWithObjectTokens().isEmpty()) body_.AppendTextWithEmoticons(CString());
    body_.InsertPictureFile(path);
    body_.SetFocus();
    return;
  }
  picture_ = QImage();
  const QImage image(chosen);
  if (!TakeReadableDocument(path, m_hWnd)) return;
  picturePath_ = path;
  if (image.isNull()) {
    pictureWidth_ = 0;
    pictureHeight_ = 0;
  } else if (image.height() <= kPictureHeight) {
    pictureWidth_ = static_cast<float>(image.width());
    pictureHeight_ = static_cast<float>(image.height());
    picture_ = image;
  } else {
    pictureHeight_ = kPictureHeight;
    pictureWidth_ = static_cast<float>(image.width()) / static_cast<float>(image.height()) * kPictureHeight;
    picture_ = image.scaled(static_cast<int>(pictureWidth_), kPictureHeight, Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
  }
  Invalidate();
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  body_.SetFocus();
}

void CMessageView::OnCapture(bool drag) {
  if (RefusedByPermission(kCaptureBit)) return;
  if (!drag && !ReceiversMayReceiveFiles(2)) {
    NoticeOverView(BarrierFileText());
    return;
  }
  StartRegionCapture(this, CString(), drag ? 1 : 0, 1);
}

// ---- format and options ----

void CMessageView::OnFontColour() {
  if (RefusedByPermission(kFormatBit)) return;
  COLORREF colour = fontColour_;
  if (ChooseColourDialog(this, &colour)) {
    fontColour_ = colour;
    CHARFORMAT2 format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    body_.SetSelectionCharFormat(format);
    FONT_DATA font = bodyFont_;
    CString face;
    if (faceCreated_ && face_.GetCurSel() >= 0) face_.GetLBText(face_.GetCurSel(), face);
    font.face = face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : face;
    font.size = size_.GetText().toInt() * 10;
    font.bold = fontBold_;
    font.underline = fontUnderline_;
    font.italic = fontItalic_;
    font.colour = colour;
    bodyFont_ = font;
    if (CUSkinButton* button = Button(kColour)) button->SetColorBar(4, 18, 18, 20, colour);
  }
  body_.SetFocus();
}

LRESULT CMessageView::OnComboSelected(WPARAM wParam, LPARAM lParam) {
  if (!faceCreated_) return 0;
  if (static_cast<HWND>(lParam) == size_.GetSafeHwnd()) {
    CStringArray sizes;
    for (int i = 6; i <= 31; ++i) sizes << QString::number(i);
    const auto index = static_cast<qsizetype>(wParam);
    if (index >= 0 && index < sizes.size()) size_.SetText(sizes[index]);
  }
  ApplyFontBar(0);
  body_.SetFocus();
  return 0;
}

void CMessageView::StoreOption(UINT id) {
  CUSkinCheckBox* box = CheckBox(id);
  const int on = box != nullptr && box->GetCheck() == BST_CHECKED ? 1 : 0;
  const CString yesNo = on != 0 ? QStringLiteral("Y") : QStringLiteral("N");
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (id == kIndividual) {
    hideReceivers_ = on;
    store.SetConfigValue("MESSAGE/USE_HIDE_RECEIVERS", yesNo);
  } else if (id == kReadNotify) {
    readNotify_ = on;
    store.SetConfigValue("MESSAGE/USE_RECEIVE_ALERT", yesNo);
  } else {
    important_ = on;
  }
}

void CMessageView::OnReserveTimePicker() {
  if (RefusedByPermission(kReserveBit)) return;
  CPoint cursor;
  ::GetCursorPos(&cursor);
  CMessageTimeSelector::CloseOpenPickers();
  const CString initial = reserveTime_.isEmpty() ? reserveTime_ : ServerTimeKeyToLocal(reserveTime_);
  timePicker_ = std::make_unique<CMessageTimeSelector>(initial, reserved_);
  if (timePicker_->CreatePicker(nullptr, cursor, this, initial)) timePicker_->ShowWindow(SW_SHOW);
}

// ---- list menus and notices ----

LRESULT CMessageView::OnListRightClick(WPARAM wParam, LPARAM lParam) {
  CPoint point(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
  ShowListMenu(reinterpret_cast<CWnd*>(wParam), point);
  return 0;
}

void CMessageView::ShowListMenu(CWnd* list, CPoint point) {
  if (!Composes() || list == nullptr) return;
  const bool receivers = list == &receiverList_;
  const bool files = list == &attachList_;
  if (!receivers && !files) return;
  list->ClientToScreen(&point);
  CMenu menu;
  menu.CreatePopupMenu();
  if (receivers) {
    menu.AppendMenu(MF_STRING, kMenuAdd, QStringLiteral(u"새 수신자 추가"));
  } else {
    menu.AppendMenu(MF_STRING, kMenuAdd, Text("ST_MESSAGEST_ADD_FILE_TITLE", u"새 첨부 파일 추가"));
    if (ReadIniCached("CLIENT", "CLICKED_FILE", "Client.ini", "EXECUTE") == QLatin1String("SELECT"))
      menu.AppendMenu(MF_STRING, kMenuSelectAll, QStringLiteral(u"전체선택"));
  }
  const UINT chosen = TrackSkinnedPopupMenu(&menu, list, point.x, point.y, -1, CString(), CString(), 0, 0);
  if (chosen == kMenuAdd) RunCommand(receivers ? kAddReceiver : kAddFile);
  else if (chosen == kMenuSelectAll && files) attachList_.SelectAll();
}

LRESULT CMessageView::OnNoticeText(WPARAM wParam, LPARAM) {
  NoticeOverView(qv::TakePostedValue<CString>(wParam));
  return 0;
}

LRESULT CMessageView::OnInviteBarrierNotice(WPARAM, LPARAM) {
  CWnd* frame = GetParent();
  ShowInviteBarrierNotice(frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd());
  return 0;
}
