#include "chat/window/talk_send_panel.h"

#include <QTextEdit>

#include "chat/window/talk_file_checks.h"
#include "chat/window/talk_input_messages.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/web/browser_popup.h"

namespace {

constexpr COLORREF kReadOnlyBackground = 0xEEEBE7;
constexpr COLORREF kHintColour = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kReplyNameColour = 0xC87800;
constexpr int kStripHeight = 37;
constexpr DWORD kInputBoxStyle = 0x5020110C;

SiteChatInputValues InputValues() { return qv::SiteValues().Get(&SiteEditionValues::chatInput); }
bool InputFontSwitchOn() { return qv::SiteProfile().Get(&SiteProfileValues::changeFontTalkPanel) != 0; }
bool CaptureSwitchOn() { return qv::SiteProfile().Get(&SiteProfileValues::useCapture) != 0; }

CString ClientSetting(const CString& key, const CString& fallback) {
  return ReadSetting(QStringLiteral("CLIENT"), key, QStringLiteral("Client.ini"), fallback);
}

CString TalkFontSetting(const char* key) { return ReadConfigTable(QString::fromLatin1(key)); }

// The font record a user without one gets: "B|I|N|face|colour|size".
CString DefaultFontRecord() {
  if (IsSite11Edition()) return QStringLiteral(u"N|N|N|돋움|0|90");
  const int size = static_cast<int>(InputValues().fontScale * 90);
  return QStringLiteral("%1|%2|N|%3|%4|%5")
      .arg(TalkFontSetting("TALK_FONT_BOLD").toInt() != 0 ? "B" : "N")
      .arg(TalkFontSetting("TALK_FONT_ITALIC").toInt() != 0 ? "I" : "N")
      .arg(TalkFontSetting("TALK_FONT_FACE"))
      .arg(TalkFontSetting("TALK_FONT_COLOR").toUInt())
      .arg(size);
}

CUFont* PanelFont(int size, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(-size, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalkSendPanel, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_COMMAND_RANGE(ID_TALK_EMOTICON, ID_TALK_REQUEST_JOIN, &CTalkSendPanel::OnToolCommand)
  ON_MESSAGE(UM_SEND_HOTKEY, &CTalkSendPanel::OnSendHotKey)
  ON_MESSAGE(UM_PEER_ANSWER, &CTalkSendPanel::OnPeerAnswer)
  ON_MESSAGE(UM_EDIT_CHANGED, &CTalkSendPanel::OnEditChanged)
  ON_MESSAGE(UM_INPUT_RESIZE, &CTalkSendPanel::OnInputResize)
  ON_MESSAGE(UM_COLLAPSE_INPUT, &CTalkSendPanel::OnCollapse)
  ON_MESSAGE(UM_COEDIT_LINK, &CTalkSendPanel::OnCoEditLink)
END_MESSAGE_MAP()

CTalkSendPanel::CTalkSendPanel() = default;
CTalkSendPanel::~CTalkSendPanel() { DestroyWindow(); }

BOOL CTalkSendPanel::Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect,
                            CWnd* parent, UINT id, const CString& memberIds, BOOL isConference,
                            const CString& roomId) {
  memberIds_ = memberIds;
  isConference_ = isConference;
  roomId_ = roomId;
  return CWnd::Create(className, windowName, style, rect, parent, id);
}

// ---- creation ----

int CTalkSendPanel::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  otherMemberIds_ = RemoveOwnIdFromList(memberIds_);
  toolTip_.Create(this);
  toolTip_.SetMaxTipWidth(300);
  toolTip_.SetDelayTime(TTDT_AUTOPOP, 30000);
  backgroundBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, readOnly_ ? kReadOnlyBackground : RGB(255, 255, 255));
  inputFont_ = PanelFont(14, 400);
  replyNameFont_ = PanelFont(13, 700);
  replyTextFont_ = PanelFont(13, 400);
  CreateInputBox(inputBox_);
  if (InputFontSwitchOn() && !isConference_) LoadFontRecord();
  CreateButtons();
  if (!TalkFilesAllowed()) {
    for (CUSkinButton* button : {&fileButton_, &pictureButton_, &captureWindowButton_, &captureDragButton_})
      if (button->m_hWnd != 0) button->ShowWindow(SW_HIDE);
  }
  const CString background = InputValues().backgroundPicture;
  if (!background.isEmpty()) backgroundImage_.reset(Gdiplus::Image::FromFile(GetSkinImagePath(background)));
  const CString videoUrl = ReadConfigTable(QStringLiteral("VIDEO_CREATE_URL"));
  if (ClientSetting(QStringLiteral("USE_VIDEO"), QStringLiteral("N")) == QLatin1String("Y") && !videoUrl.isEmpty())
    EnsureVideoPage(videoUrl);
  return 0;
}

void CTalkSendPanel::CreateInputBox(CTalkSendEdit& box) {
  const CString hint = IsSite11Edition() ? CString() : QStringLiteral(u"대화를 입력해주세요");
  const CString fontKey = InputFontSwitchOn() ? QStringLiteral("TALK_FONT") : CString();
  box.extraEventMask = TALK_EDIT_EXTRA_EVENTS;
  box.permissionKind = permissionKind_;
  box.roomKind = isConference_ ? TALK_ROOM_CONFERENCE : TALK_ROOM_CHAT;
  box.Create(kInputBoxStyle, CRect(0, 0, 10, 10), this, ID_TALK_INPUT_BOX, FALSE, FALSE, fontKey);
  if (inputFont_ != nullptr) box.SetFont(inputFont_);
  box.SetHintText(hint, kHintColour);
}

// The stored input font record, or the one this edition starts with.
void CTalkSendPanel::LoadFontRecord() {
  CString record = ReadConfigTable(QStringLiteral("TALK_FONT"));
  if (record.isEmpty()) record = DefaultFontRecord();
  const CStringArray pieces = record.split(QLatin1Char('|'));
  if (pieces.size() <= 5) return;
  FONT_DATA font;
  font.bold = pieces[0] == QLatin1String("B");
  font.italic = pieces[1] == QLatin1String("I");
  font.underline = pieces[2] == QLatin1String("U");
  font.face = pieces[3];
  font.colour = static_cast<COLORREF>(pieces[4].toUInt());
  font.size = pieces[5].toInt();
  fontRecord_ = font;
  ApplyFontRecord(inputBox_);
}

void CTalkSendPanel::ApplyFontRecord(CTalkSendEdit& box) const {
  if (!fontRecord_) return;
  box.SetTextColor(fontRecord_->colour);
  box.ApplyFontData(*fontRecord_, TRUE, TRUE, 63, TRUE);
}

// Few users ever paste plain text: the box costs as much to make as the input itself,
// so it waits. A font choice sets every field of the box's font, so the last one
// stands for all that came before it.
CTalkSendEdit& CTalkSendPanel::SecondInputBox() {
  if (secondInputBox_.m_hWnd != 0 || m_hWnd == 0) return secondInputBox_;
  CreateInputBox(secondInputBox_);
  secondInputBox_.ShowWindow(SW_HIDE);
  ApplyFontRecord(secondInputBox_);
  if (lastInputFont_) secondInputBox_.ApplyInputFont(*lastInputFont_);
  return secondInputBox_;
}

void CTalkSendPanel::CreateButton(CUSkinButton& button, UINT id, const CString& image, const CString& tip,
                                  const CString& caption) {
  button.Create(caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 20, 20), this, id);
  // Captioned buttons are the blue ones, in the site's text colour of blue buttons.
  const COLORREF textColour =
      caption.isEmpty() ? RGB(255, 255, 255) : qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  button.SetSkin(GetSkinImagePath(image), RGB(255, 255, 255), textColour, 12, TRUE, CString(), FALSE,
                 qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  if (!caption.isEmpty()) button.SetText(caption);
  if (!tip.isEmpty()) toolTip_.AddTool(&button, tip);
}

bool CTalkSendPanel::RemoteButtonWanted() const {
  CString useRemote = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("USE_REMOTE"), CString());
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (const User* me = store.FindUser(GetMyUserId())) {
    const CString managers = ReadConfigTable(QStringLiteral("REMOTE_MANAGER_LIST"));
    if (CheckAppendMark(me->info) || (!managers.isEmpty() && !store.IsMyIdInList(managers))) useRemote = "N";
  }
  const bool oneOther = !otherMemberIds_.isEmpty() && !otherMemberIds_.contains(QLatin1Char(','));
  return useRemote == QLatin1String("Y") && oneOther && !isConference_;
}

void CTalkSendPanel::CreateButtons() {
  const bool site11 = IsSite11Edition();
  const SiteChatInputValues values = InputValues();
  CreateButton(emoticonButton_, ID_TALK_EMOTICON, "chat_btn_emoticon.png", QStringLiteral(u"이모티콘 전송"));
  CreateButton(fileButton_, ID_TALK_FILE, "chat_btn_addfile.png", QStringLiteral(u"파일 전송"));
  if (values.pictureButton)
    CreateButton(pictureButton_, ID_TALK_PICTURE, "chat_btn_addimg.png", QStringLiteral(u"사진 전송"));
  CreateButton(sendButton_, ID_TALK_SEND, site11 ? "form_btn_blue2.png" : "form_btn_blue.png", CString(),
               QStringLiteral(u"전송"));
  if (CaptureSwitchOn()) {
    // The caption names the icon button (its window text); a 20-pixel icon draws none.
    CreateButton(captureWindowButton_, ID_TALK_CAPTURE_WINDOW, "chat_btn_capturewindow.png",
                 QStringLiteral(u"화면 캡쳐"));
    captureWindowButton_.SetWindowText(values.dragCaptureButton ? QStringLiteral(u"캡쳐 전송(윈도우)")
                                                                 : QStringLiteral(u"캡쳐 전송"));
  }
  if (values.dragCaptureButton)
    CreateButton(captureDragButton_, ID_TALK_CAPTURE_DRAG, "chat_btn_captuedrag.png", QStringLiteral(u"캡쳐 전송(드래그)"));
  CreateButton(replyCloseButton_, ID_TALK_REPLY_CLOSE, "form_btn_delete.png", QStringLiteral(u"닫기"));
  replyCloseButton_.ShowWindow(SW_HIDE);
  if (ClientSetting(QStringLiteral("USE_VIDEO"), QStringLiteral("N")) == QLatin1String("Y")) {
    CreateButton(videoButton_, ID_TALK_VIDEO, "chat_btn_cam.png",
                 GETSINGLE(CResourceMgr).GetString(QStringLiteral("ST_TOOLTIP_VIDEO_CHAT"), QStringLiteral(u"화상 대화")));
  }
  if (RemoteButtonWanted()) {
    CreateButton(remoteButton_, ID_TALK_REMOTE, "chat_btn_remotecontrol.png", QStringLiteral(u"원격 제어"));
    remoteButtonShown_ = TRUE;
  }
  if (!site11) return;
  CreateButton(gatherButton_, ID_TALK_GATHER, "chat_btn_gather.png", QStringLiteral(u"모아보기"));
  CreateButton(deleteRoomButton_, ID_TALK_DELETE_ROOM, "chat_btn_delete_room.png", CString());
  CreateButton(writeNoteButton_, ID_TALK_WRITE_NOTE, "chat_btn_write_msg.png", CString());
  CreateButton(requestJoinButton_, ID_TALK_REQUEST_JOIN, "chat_btn_request_join.png", CString());
  ShowReadOnlyButtons(readOnly_ != FALSE);
}

CUSkinButton* CTalkSendPanel::Button(UINT commandId) {
  for (CUSkinButton* button :
       {&emoticonButton_, &fileButton_, &pictureButton_, &sendButton_, &captureWindowButton_, &captureDragButton_,
        &replyCloseButton_, &videoButton_, &remoteButton_, &gatherButton_, &deleteRoomButton_, &writeNoteButton_,
        &requestJoinButton_}) {
    if (button->m_hWnd != 0 && button->GetDlgCtrlID() == commandId) return button;
  }
  return nullptr;
}

std::vector<CUSkinButton*> CTalkSendPanel::ToolButtons() {
  std::vector<CUSkinButton*> buttons;
  for (CUSkinButton* button : {&emoticonButton_, &fileButton_, &pictureButton_, &captureWindowButton_,
                               &captureDragButton_, &videoButton_, &remoteButton_, &gatherButton_})
    if (button->m_hWnd != 0) buttons.push_back(button);
  return buttons;
}

void CTalkSendPanel::ShowToolButtons(bool show) {
  const bool filesOff = !TalkFilesAllowed();
  for (CUSkinButton* button : ToolButtons()) {
    const bool fileKind = button == &fileButton_ || button == &pictureButton_ || button == &captureWindowButton_ ||
                          button == &captureDragButton_;
    button->ShowWindow(show && !(fileKind && filesOff) ? SW_SHOW : SW_HIDE);
  }
}

void CTalkSendPanel::ShowReadOnlyButtons(bool show) {
  if (deleteRoomButton_.m_hWnd == 0) return;
  deleteRoomButton_.ShowWindow(show ? SW_SHOW : SW_HIDE);
  writeNoteButton_.ShowWindow(show ? SW_SHOW : SW_HIDE);
  requestJoinButton_.ShowWindow(show && isConference_ ? SW_SHOW : SW_HIDE);
}

void CTalkSendPanel::OnDestroy() {
  backgroundImage_.reset();
  if (videoPage_) {
    videoPage_->DestroyWindow();
    videoPage_.reset();
  }
  CWnd::OnDestroy();
}

// ---- the chat view's calls ----

void CTalkSendPanel::SetReply(const CString& senderId, const CString& senderName, const CString& quote,
                              const CString& timeKey, const CString& lineId) {
  replySenderId_ = senderId;
  replySenderName_ = senderName;
  replyQuote_ = quote;
  replyTime_ = timeKey;
  replyLineId_ = lineId;
  replyMode_ = TRUE;
  if (!IsSite11Edition()) {
    ShowToolButtons(false);
    replyCloseButton_.ShowWindow(SW_SHOW);
  }
  Invalidate();
}

void CTalkSendPanel::EndReplyMode() {
  replyMode_ = FALSE;
  if (!collapsed_) ShowToolButtons(true);
  replyCloseButton_.ShowWindow(SW_HIDE);
  Invalidate();
}

void CTalkSendPanel::EnterReadOnlyMode() {
  readOnly_ = TRUE;
  inputBox_.SetReadOnly();
  if (IsSite11Edition()) {
    for (CUSkinButton* button : {&sendButton_, &emoticonButton_, &fileButton_, &captureWindowButton_,
                                 &captureDragButton_, &remoteButton_, &gatherButton_})
      if (button->m_hWnd != 0) button->ShowWindow(SW_HIDE);
    backgroundBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, kReadOnlyBackground);
    ShowReadOnlyButtons(true);
  }
  CRect client;
  GetClientRect(&client);
  LayOut(client.Width(), client.Height());
  Invalidate();
}

void CTalkSendPanel::SetInputEnabled(BOOL enabled) {
  inputBox_.EnableWindow(enabled);
  for (CUSkinButton* button : {&emoticonButton_, &sendButton_, &fileButton_, &pictureButton_})
    if (button->m_hWnd != 0) button->EnableWindow(enabled);
}

void CTalkSendPanel::ApplyInputFont(const TalkFontChoice& choice) {
  inputBox_.ApplyInputFont(choice);
  lastInputFont_ = choice;
  if (secondInputBox_.m_hWnd != 0) secondInputBox_.ApplyInputFont(choice);
}

void CTalkSendPanel::SetInputScrollMode(BOOL scroll) {
  inputBox_.ShowNativeScrollBar(false);
  (void)scroll;
  inputBox_.ResetScrollInfo();
}

// ---- layout ----

void CTalkSendPanel::OnSize(UINT, int cx, int cy) { LayOut(cx, cy); }

void CTalkSendPanel::LayOut(int cx, int cy) {
  if (inputBox_.m_hWnd == 0) return;
  if (IsSite11Edition()) {
    LayOutSite11(cx, cy);
    return;
  }
  const int sendWidth = sendButton_.GetImageWidth();
  inputBox_.MoveWindow(10, 10, cx - sendWidth - 22, cy - 48);
  int slot = 0;
  const int row = cy - 30;
  for (CUSkinButton* button : {&emoticonButton_, &fileButton_, &pictureButton_, &captureWindowButton_,
                               &captureDragButton_, &videoButton_, &remoteButton_}) {
    if (button->m_hWnd == 0) continue;
    button->MoveWindow(10 + 30 * slot, row, 20, 20);
    ++slot;
  }
  replyCloseButton_.MoveWindow(cx - 30, row, 20, 20);
  sendButton_.MoveWindow(cx - sendWidth - 10, readOnly_ ? 2 : 10, sendWidth, sendButton_.GetImageHeight());
}

// Only this edition's layout places the input's own scroll bar (the standard layout
// has no place for it), so the bar is made by the first layout that places it.
void CTalkSendPanel::EnsureScrollBar() {
  if (scrollBar_.m_hWnd != 0) return;
  scrollBar_.Create(this, &inputBox_, QStringLiteral("scrollbar_alpha.png"), CRect(0, 0, 0, 0), RGB(255, 255, 255),
                    FALSE);
}

void CTalkSendPanel::LayOutSite11(int cx, int cy) {
  // This edition's row has no place for the picture and video buttons.
  for (CUSkinButton* unplaced : {&pictureButton_, &videoButton_})
    if (unplaced->m_hWnd != 0) unplaced->ShowWindow(SW_HIDE);
  const int sendWidth = sendButton_.GetImageWidth();
  EnsureScrollBar();
  CRect bar;
  scrollBar_.GetClientRect(&bar);
  const int barWidth = scrollBar_.CellSize().cx;
  inputBox_.MoveWindow(20, 20, cx - barWidth - sendWidth - 76, cy - 80);
  scrollBar_.MoveWindow(cx - barWidth - sendWidth - 56, 20, barWidth, cy - 80);
  const int row = cy - 27;
  if (fileButton_.m_hWnd != 0) fileButton_.MoveWindow(65, row, 20, 20);
  int slot = fileButton_.m_hWnd != 0 ? 3 : 2;
  for (CUSkinButton* button : {&captureWindowButton_, &captureDragButton_, &gatherButton_, &remoteButton_}) {
    if (button->m_hWnd == 0) continue;
    button->MoveWindow(15 + 25 * slot, row, 20, 20);
    ++slot;
  }
  emoticonButton_.MoveWindow(cx - 33, cy - 29, 20, 20);
  replyCloseButton_.MoveWindow(cx - 30, cy - 27, 20, 20);
  sendButton_.MoveWindow(cx - sendWidth - 20, 20, sendWidth, sendButton_.GetImageHeight());
  // The read-only buttons: centred as a group, 35 pixels apart.
  std::vector<CUSkinButton*> big;
  for (CUSkinButton* button : {&deleteRoomButton_, &writeNoteButton_, &requestJoinButton_})
    if (button->m_hWnd != 0 && (button != &requestJoinButton_ || isConference_)) big.push_back(button);
  int total = 0;
  for (CUSkinButton* button : big) total += button->GetImageWidth();
  total += 35 * (static_cast<int>(big.size()) - 1);
  int x = (cx - total) / 2;
  for (CUSkinButton* button : big) {
    const int h = button->GetImageHeight();
    button->MoveWindow(x, (cy - h) / 2, button->GetImageWidth(), h);
    x += button->GetImageWidth() + 35;
  }
}

// ---- drawing ----

void CTalkSendPanel::OnDraw(CDC* target) {
  CRect client;
  GetClientRect(&client);
  CImageDC dc(client.Width(), client.Height());
  if (backgroundBrush_ != nullptr) dc.FillRect(&client, backgroundBrush_);
  if (!IsSite11Edition()) {
    Gdiplus::Graphics graphics(&dc);
    Gdiplus::Pen line(Gdiplus::Color(0x32292929u));
    graphics.DrawLine(&line, 0, client.bottom - 38, client.right, client.bottom - 38);
    Gdiplus::SolidBrush strip(Gdiplus::Color(0xFFF9F9F9u));
    graphics.FillRectangle(&strip, 0, client.bottom - kStripHeight, client.Width(), kStripHeight);
    if (backgroundImage_ && backgroundImage_->GetWidth() > 0) {
      const int w = static_cast<int>(backgroundImage_->GetWidth());
      const int h = static_cast<int>(backgroundImage_->GetHeight());
      graphics.DrawImage(backgroundImage_.get(), client.right - w, client.bottom - h, w, h);
    }
    if (replyMode_) DrawReplyBar(dc, CRect(0, client.bottom - kStripHeight, client.right, client.bottom));
  } else if (!readOnly_ && remoteButton_.m_hWnd != 0) {
    CRect remote;
    remoteButton_.GetWindowRect(&remote);
    ScreenToClient(&remote);
    Gdiplus::Graphics graphics(&dc);
    Gdiplus::Pen separator(Gdiplus::Color(0xFFDDDDDDu));
    const int x = remote.right + 10;
    graphics.DrawLine(&separator, x, remote.top + (remote.Height() - 14) / 2, x, remote.top + (remote.Height() - 14) / 2 + 14);
  }
  target->BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
}

void CTalkSendPanel::DrawReplyBar(CDC& dc, const CRect& strip) {
  dc.SetBkMode(TRANSPARENT);
  CFont* old = dc.SelectObject(replyNameFont_);
  const int nameWidth = std::min(dc.GetTextExtent(replySenderName_).cx, std::max(0, strip.Width() - 30));
  CRect name(strip.left + 10, strip.top, strip.left + 10 + nameWidth, strip.bottom);
  dc.SetTextColor(kReplyNameColour);
  dc.DrawText(replySenderName_, &name, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(replyTextFont_);
  CRect quote(name.right + 10, strip.top, strip.right - 20, strip.bottom);
  dc.SetTextColor(RGB(0, 0, 0));
  if (quote.right > quote.left) dc.DrawText(replyQuote_, &quote, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(old);
}

// ---- messages ----

BOOL CTalkSendPanel::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (toolTip_.m_hWnd != 0) toolTip_.RelayEvent(msg);
  if (msg->message == WM_SYSKEYDOWN && (msg->wParam == 'A' || msg->wParam == 'a')) {
    OnToolCommand(ID_TALK_FILE);
  } else if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (GetKeyState(VK_SHIFT) & 0x8000) != 0 &&
             !InputValues().noShiftEnterBreak && msg->hwnd == inputBox_.m_hWnd) {
    inputBox_.ReplaceSel(QStringLiteral("\r\n"), TRUE);
  } else if (msg->message == WM_LBUTTONDOWN && collapsed_) {
    if (CWnd* view = GetParent()) view->SendMessage(WM_COMMAND, ID_TALK_END_SEARCH, 0);
    inputBox_.SetFocus();
  }
  return CView::PreTranslateMessage(msg);
}

LRESULT CTalkSendPanel::OnSendHotKey(WPARAM, LPARAM) {
  RunSendCommand();
  return 1;
}

LRESULT CTalkSendPanel::OnEditChanged(WPARAM changed, LPARAM hasText) {
  if (IsSite11Edition() && changed != 0) sendButton_.EnableWindow(hasText != 0);
  return 0;
}

LRESULT CTalkSendPanel::OnInputResize(WPARAM wParam, LPARAM lParam) {
  if (CWnd* view = GetParent()) return view->SendMessage(UM_INPUT_RESIZE, wParam, lParam);
  return 0;
}

LRESULT CTalkSendPanel::OnCollapse(WPARAM collapse, LPARAM top) {
  CRect client;
  GetClientRect(&client);
  if (collapse != 0) {
    collapsed_ = TRUE;
    ShowToolButtons(false);
    if (readOnly_) ShowReadOnlyButtons(false);
    inputBox_.ShowWindow(SW_HIDE);
    CRect window;
    GetWindowRect(&window);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&window);
    MoveWindow(window.left, static_cast<int>(top), client.Width(), client.Height() - 58);
  } else {
    collapsed_ = FALSE;
    if (readOnly_ && deleteRoomButton_.m_hWnd != 0) ShowReadOnlyButtons(true);
    else if (!replyMode_) ShowToolButtons(true);
    inputBox_.ShowWindow(SW_SHOW);
  }
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return 1;
}
