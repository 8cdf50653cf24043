// The chat view's settings and small handlers: the hot keys of HotKey.ini [TALK], the
// chat font (kept once, handed to every other open chat frame), the opacity, the plain
// paste, the hint texts, focus, the title tool tip and closed pop-ups.
#include <QKeyEvent>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window_messages.h"  // UM_TALK_FONT_CHANGE, to the other frames
#include "common/open_window_list.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_kinds.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/search_box.h"
#include "ui/skin/slider_ctrl.h"

namespace {

CString TalkHint() {
  return CResourceMgr::GetInstance().GetString("ST_TALK_HINT", QStringLiteral(u"대화를 입력해주세요"));
}
CString ReplyHint() {
  return CResourceMgr::GetInstance().GetString("ST_REPLY_HINT", QStringLiteral(u"답장을 입력해주세요"));
}

bool ShowsHint(CTalkSendEdit& box) {
  const CString text = box.GetText(false);
  return text == TalkHint() || text == ReplyHint();
}

// The input's font in points from the view's scale (1.0 is the input's normal 9).
TalkFontChoice ChoiceOf(const TALK_FONT_DATA& font) {
  TalkFontChoice choice;
  choice.face = font.face;
  choice.italic = font.italic;
  choice.bold = font.bold;
  choice.size = 9.0 * (font.size > 0 ? font.size : 1.0f);
  choice.colour = font.colour;
  return choice;
}

// The Send hot key: the panel sends, and the input keeps the font the user chose.
void SendInputByHotKey(CTalkSendPanel* panel) {
  if (panel == nullptr || panel->m_hWnd == 0) return;
  panel->PostMessage(UM_SEND_HOTKEY, 0, 0);
  CTalkSendEdit& box = panel->InputBox();
  const FONT_DATA& font = box.ChosenFont();
  if (font.face.isEmpty()) return;
  box.SetSel(0, -1);
  box.ApplyFontData(font, FALSE, FALSE, 0xFFFFFFFF, FALSE);
  box.SetSel(-1, -1);
}

void InsertNewlineByHotKey(CTalkSendPanel* panel, bool readOnly) {
  if (readOnly || panel == nullptr || panel->m_hWnd == 0) return;
  panel->InputBox().ReplaceSel("\r\n", TRUE);
}

}  // namespace

// ---- hot keys ----

void CTalkView::LoadHotKeys() {
  SetObserverName(QStringLiteral("TALK"));
  LoadHotKeyAction("Search", "Ctrl + F", [this] { searching_.ToggleSearchBar(); });
  LoadHotKeyAction("TopMenu", "Alt + F10", [this] { SendMessage(WM_COMMAND, ID_TALKVIEW_TOP_MENU, 0); });
  LoadHotKeyAction("Send", "Enter", [this] { SendInputByHotKey(children_.sendPanel.get()); });
  LoadHotKeyAction("Newline", "Ctrl + Enter",
                   [this] { InsertNewlineByHotKey(children_.sendPanel.get(), room_.readOnly != FALSE); });
}

void CTalkView::ReloadHotKeys() {
  ClearHotKeys();
  LoadHotKeys();
}

BOOL CTalkView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
    if (DispatchHotKey(static_cast<UINT>(msg->wParam))) return TRUE;
  }
  return CUSkinView::PreTranslateMessage(msg);
}

// ---- font ----

void CTalkView::ApplyFontData(const TALK_FONT_DATA& font) {
  looks_.font.face = font.face;
  looks_.font.size = font.size;
  looks_.font.colour = font.colour;
  looks_.font.italic = font.italic;
  looks_.font.bold = font.bold;
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0)
    children_.sendPanel->ApplyInputFont(ChoiceOf(looks_.font));
}

// From the font window: the font is kept once and lent to every other open chat
// frame by a synchronous send (they only apply it), then the record is freed.
LRESULT CTalkView::OnFontChanged(WPARAM wParam, LPARAM) {
  const std::unique_ptr<TALK_FONT_DATA> record = qv::TakePosted<TALK_FONT_DATA>(wParam);
  if (!record) return 0;
  ApplyFontData(*record);
  looks_.StoreFont();
  const bool reflow = TalkViewSwitches().Get(&TalkViewOptions::fontReflow);
  if (reflow && children_.transcript) children_.transcript->ReloadTalkFont();
  const CWnd* ownFrame = GetParent();
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_TALK) continue;
    const HWND hwnd = frame->GetFrameHwnd();
    if (hwnd == 0 || (ownFrame != nullptr && hwnd == ownFrame->m_hWnd)) continue;
    ::SendMessage(hwnd, UM_TALK_FONT_CHANGE, reinterpret_cast<WPARAM>(record.get()), 0);
  }
  return 0;
}

// ---- opacity ----

LRESULT CTalkView::OnTransparencyChanged(WPARAM wParam, LPARAM lParam) {
  if (!children_.opacitySlider || children_.opacitySlider->m_hWnd == 0) return 0;
  // The slider reports itself by its handle, or by its control id when it moves.
  const bool ours = static_cast<HWND>(lParam) == children_.opacitySlider->GetSafeHwnd() ||
                    static_cast<UINT>(lParam) == ID_TALKVIEW_OPACITY;
  if (!ours) return 0;
  const int percent = std::clamp(static_cast<int>(wParam), 30, 100);
  if (CWnd* frame = GetParent()) frame->PostMessage(UM_TALK_APPLY_OPACITY, static_cast<WPARAM>(percent), 0);
  children_.opacitySlider->Invalidate(FALSE);
  CDBEmulator::GetInstance().SetConfigValue("TALK_TRANSPARENT", QString::number(percent));
  return 0;
}

// ---- paste and hints ----

void CTalkView::ClearHintText() {
  if (!children_.sendPanel || children_.sendPanel->m_hWnd == 0) return;
  CTalkSendEdit& box = children_.sendPanel->InputBox();
  if (ShowsHint(box)) box.SetWindowText(CString());
}

LRESULT CTalkView::OnPastePlainText(WPARAM wParam, LPARAM) {
  const CString text = qv::TakePostedValue<CString>(wParam);
  if (!children_.sendPanel || children_.sendPanel->m_hWnd == 0) return 0;
  CTalkSendEdit& aux = children_.sendPanel->SecondInputBox();
  if (!TalkViewSwitches().Get(&TalkViewOptions::pasteKeepsFont)) {
    aux.SetFont(CGdiMgr::GetInstance().GetFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0,
                                               qv::SiteValues().Get(&SiteEditionValues::defaultFontFace)));
  }
  ClearHintText();
  aux.SetWindowText(text);
  const CString rtf = aux.GetRtfText();
  if (!rtf.isEmpty()) children_.sendPanel->InputBox().InsertRtf(rtf);
  return 0;
}

// ---- small handlers ----

void CTalkView::OnSetFocus(CWnd*) {
  if (!room_.readOnly && children_.sendPanel && children_.sendPanel->InputBox().m_hWnd != 0)
    children_.sendPanel->InputBox().SetFocus();
  // The desktop's input method keeps its own mode: there is no native mode to switch.
}

void CTalkView::OnMouseMove(UINT flags, CPoint point) {
  if (!layout_.titleTooltipAdded && layout_.titleTextRect.PtInRect(point)) {
    AddToolTipRect(layout_.titleTextRect, room_.memberNames);
    layout_.titleTooltipAdded = true;
  }
  CUSkinView::OnMouseMove(flags, point);
}

LRESULT CTalkView::OnPopupClosed(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<CWnd*>(wParam) == children_.openPopup) children_.openPopup = nullptr;
  return 0;
}
