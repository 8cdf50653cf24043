/*
 * Takes key presses in a small window and turns Apply or Add into edits sent to the settings
 * window. PreTranslateMessage feeds the presses to OnViewKeyDown, which keeps the text and the
 * code that the buttons later send. OnApply and OnAdd first ask StoppedByConflict; when another
 * action has the key, the edit waits for the user's reply and goes on in OnConfirmAnswer. The
 * frame passes the settings window and the target to its view on WM_CREATE and reports its own end
 * with UM_CHILD_CLOSED.
 */
#include "settings/hot_key_input_window.h"

#include <QWidget>

#include "common/alert_box.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "settings/hot_key_setting_messages.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const CString kTaken = QStringLiteral(u"이미 할당된 단축키입니다.\n덮어씌우시겠습니까?");
const CString kAlreadyThere = QStringLiteral(u"이미 지정되어 있습니다.");
const CString kNothingToAdd = QStringLiteral(u"추가될 단축키를 지정해주세요.");

CUFont* Font(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

bool NoKey(const CString& text) { return text.isEmpty() || text == QLatin1String("NULL"); }

}  // namespace

BEGIN_MESSAGE_MAP(CHotKeyInputView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(ID_HOTKEY_INPUT_APPLY, &CHotKeyInputView::OnApply)
  ON_COMMAND(ID_HOTKEY_INPUT_CANCEL, &CHotKeyInputView::OnCancel)
  ON_COMMAND(ID_HOTKEY_INPUT_ADD, &CHotKeyInputView::OnAdd)
  ON_MESSAGE(UM_PEER_ANSWER, &CHotKeyInputView::OnConfirmAnswer)
END_MESSAGE_MAP()

void CHotKeyInputView::Init(CWnd* parent, HWND settingsWindow, const HotKeyTarget& target) {
  settingsWindow_ = settingsWindow;
  target_ = target;
  // The text starts as the shown key while capturedCode_ is still empty. The settings list ignores
  // a change without a code, so Apply on an action without keys, before a press, closes the window
  // and changes nothing.
  capturedText_ = target.shownKey;
  CreateView(CRect(), parent, RGB(255, 255, 255), 1, 1);
}

void CHotKeyInputView::Retarget(const HotKeyTarget& target) {
  target_ = target;
  capturedText_ = target.shownKey;
  Invalidate();
}

int CHotKeyInputView::OnCreate(LPCREATESTRUCT cs) {
  SetTitleText(QStringLiteral(u"단축키 입력"));
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), "pop_btn_top_close.png");
  SetTitleTextColour(RGB(255, 255, 255));
  SetTitleBackColour(RGB(39, 73, 140));
  SetTitleFont(Font(16, 700));
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // Letters arrive as letters while a Hangul input method is on.
  if (QWidget* widget = GetWidget()) widget->setAttribute(Qt::WA_InputMethodEnabled, false);
  bodyFont_ = Font(16, 400);
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  const struct {
    CUSkinButton* button;
    UINT id;
    CString caption;
    const char* image;
    COLORREF text;
  } buttons[] = {
      {&applyButton_, ID_HOTKEY_INPUT_APPLY, texts.GetString("ST_APPLY", QStringLiteral(u"적용")), "pop_btn_blue.png",
       RGB(255, 255, 255)},
      {&cancelButton_, ID_HOTKEY_INPUT_CANCEL, QStringLiteral(u"취소"), "pop_btn_gray.png", RGB(0x33, 0x33, 0x33)},
      {&addButton_, ID_HOTKEY_INPUT_ADD, texts.GetString("ST_ADD", QStringLiteral(u"추가")), "pop_btn_blue.png",
       RGB(255, 255, 255)},
  };
  for (const auto& b : buttons) {
    // The rectangle is only a starting value; OnSize places the buttons.
    b.button->Create(b.caption, WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 28), this, b.id);
    b.button->SetSkin(GetSkinImagePath(b.image), RGB(255, 255, 255), b.text, 16, TRUE);
  }
  SetFocus();
  return 0;
}

void CHotKeyInputView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // Add is the last button created, so its handle tells that the other two exist as well. A size
  // message during creation stops here.
  if (addButton_.GetSafeHwnd() == 0) return;
  // Three buttons of 60 with two gaps of 5 take 190. With cx = 298, x0 is 54 and the buttons start
  // at 54, 119 and 184.
  const int x0 = (cx - 190) / 2;
  CUSkinButton* buttons[] = {&applyButton_, &addButton_, &cancelButton_};
  for (int k = 0; k < 3; ++k) buttons[k]->MoveWindow(x0 + 65 * k, cy - 50, 60, buttons[k]->GetImageHeight(), TRUE);
  SetFocus();
}

BOOL CHotKeyInputView::PreTranslateMessage(MSG* msg) {
  // Key presses are taken before normal dispatch, so Enter or Space is captured and does not press
  // a focused button. Combinations with Alt, and F10, arrive as WM_SYSKEYDOWN. TRUE is returned
  // for refused keys too, so they go no further.
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    OnViewKeyDown(static_cast<UINT>(msg->wParam));
    return TRUE;
  }
  return CUSkinView::PreTranslateMessage(msg);
}

BOOL CHotKeyInputView::OnViewKeyDown(UINT key) {
  const std::optional<CapturedHotKey> captured = CapturePressedHotKey(key);
  // A refused key, such as Tab or a modifier pressed alone, leaves the last capture in place.
  // Holding Ctrl and then pressing F therefore yields one capture, made at the F.
  if (!captured) return FALSE;
  capturedText_ = captured->text;
  capturedCode_ = captured->code;
  Invalidate();
  return TRUE;
}

void CHotKeyInputView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  DrawTitleBar(dc, graphics);
  if (dc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  dc->SelectObject(bodyFont_);
  dc->SetBkMode(TRANSPARENT);
  const int h = dc->GetTextExtent(QStringLiteral("A")).cy;
  // With a text height of 16 and a title height of 34, the first line runs from 44 to 60 and the
  // second from 65 to 81.
  CRect first(0, GetTitleHeight() + 10, client.Width(), GetTitleHeight() + 10 + h);
  dc->SetTextColor(RGB(0, 0, 0));
  dc->DrawText(NoKey(capturedText_) ? QStringLiteral(u"단축키 없음") : capturedText_, &first,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  CRect second(0, first.bottom + 5, client.Width(), first.bottom + 5 + h);
  dc->SetTextColor(RGB(120, 120, 120));
  dc->DrawText(QStringLiteral(u"단축키를 입력하세요(삭제는 ESC)."), &second, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool CHotKeyInputView::StoppedByConflict(const CString& mode) {
  // A true result means the caller must send nothing: either the edited action has the key itself,
  // or the user is being asked. The question carries the mode and the holder's name, which
  // OnConfirmAnswer reads back as replies 0 and 1.
  const std::optional<CString> holder = HotKeyHolder(capturedText_, target_.action, target_.actions, target_.keyLists);
  if (!holder) return false;
  if (holder->isEmpty()) {
    ShowAlertBox(kAlreadyThere, GetSafeHwnd());
  } else {
    ShowConfirmBox(kTaken, GetSafeHwnd(), {mode, *holder}, GetSafeHwnd(), CString(), CString());
  }
  return true;
}

void CHotKeyInputView::SendToSettings(UINT message, const CString& first, const CString& second) {
  const HOT_KEY_EDIT edit{first, second};
  // The edit lives on this stack frame, which works because SendMessage returns only after the
  // message is handled; a posted message would find a dangling pointer.
  if (IsWindow(settingsWindow_)) ::SendMessage(settingsWindow_, message, 0, reinterpret_cast<LPARAM>(&edit));
}

void CHotKeyInputView::CloseFrame() {
  // Posted, so the button handler can return before the frame, which has this view as a member,
  // starts to close.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CHotKeyInputView::OnApply() {
  // "NULL" has no holder, so ESC followed by Apply passes this check and the change removes the
  // shown key.
  if (StoppedByConflict("OK")) return;
  SendToSettings(UM_HOTKEY_CHANGE, capturedText_, capturedCode_);
  CloseFrame();
}

void CHotKeyInputView::OnAdd() {
  // AddHotKey appends whatever text it gets, so "NULL" must be stopped here or it would become a
  // piece of the key list.
  if (NoKey(capturedText_)) {
    ShowAlertBox(kNothingToAdd, GetSafeHwnd());
    return;
  }
  if (StoppedByConflict("ADD")) return;
  SendToSettings(UM_HOTKEY_ADD, capturedText_, capturedCode_);
  CloseFrame();
}

void CHotKeyInputView::OnCancel() { CloseFrame(); }

LRESULT CHotKeyInputView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Ownership is taken before the checks, so the early returns free the list too.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  // Another answer than 1 changes nothing and leaves the window open for a different key.
  if (wParam != 1 || !replies || replies->size() != 2) return 0;
  const CString mode = replies->at(0);
  if (mode != QLatin1String("OK") && mode != QLatin1String("ADD")) return 0;
  // The holder loses the key before the edited action gets it, so the two never have it together.
  // The name goes out as "TREE/Message", the form OnRemoveKeyByName splits.
  SendToSettings(UM_HOTKEY_REMOVE, target_.section + "/" + replies->at(1), capturedText_);
  SendToSettings(mode == QLatin1String("OK") ? UM_HOTKEY_CHANGE : UM_HOTKEY_ADD, capturedText_, capturedCode_);
  CloseFrame();
  return 0;
}

// ---- the frame ----

BOOL CHotKeyInputWindow::Open(CWnd* settingsWindow, const HotKeyTarget& target) {
  // Both members must be set before CreateFrame, since the WM_CREATE handler passes them on to the
  // view.
  settingsWindow_ = settingsWindow != nullptr ? settingsWindow->GetSafeHwnd() : 0;
  target_ = target;
  const CRect none;
  return CreateFrame(&none, FALSE, TRUE, FRAME_NORMAL, settingsWindow);
}

LRESULT CHotKeyInputWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetCaptionHeight(34);
      SetWindowKind(4);
      UpdateFrameKeys(this);
      SetWindowText(QStringLiteral(u"단축키 입력"));
      view_.Init(this, settingsWindow_, target_);
      view_.ShowWindow(SW_SHOW);
      view_.SetFocus();
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // The view leaves a border of one pixel: 300 x 150 gives it 298 x 148. A size of 0 x 0 is
      // skipped.
      if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    case WM_SETFOCUS:
      if (view_.GetSafeHwnd() != 0) view_.SetFocus();
      return 0;
    case WM_DESTROY:
      // The pointer serves as the identity by which the settings list drops its reference to this
      // window, so it does not go on using a closed one.
      if (IsWindow(settingsWindow_)) ::SendMessage(settingsWindow_, UM_CHILD_CLOSED, reinterpret_cast<WPARAM>(this), 0);
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}
