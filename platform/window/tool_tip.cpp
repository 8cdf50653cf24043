#include "platform/window/tool_tip.h"

#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include "platform/window/window_api.h"

// The tip itself is the desktop's tooltip window; this control only keeps the tools,
// so it is a message-only window owned by its parent.
BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  if (!CreateEx(0, QStringLiteral("tooltips_class32"), QString(), style, 0, 0, 0, 0, HWND_MESSAGE, 0)) return FALSE;
  SetOwner(parent);
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, const CString& text, const RECT* rect, UINT_PTR id) {
  if (window == nullptr) return FALSE;
  DelTool(window, id);
  tools_.push_back({window->GetSafeHwnd(), id, rect == nullptr, rect != nullptr ? CRect(*rect) : CRect(), text});
  return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  const HWND hwnd = qv::SafeHwnd(window);
  std::erase_if(tools_, [&](const Tool& t) { return t.window == hwnd && t.id == id; });
}

void CToolTipCtrl::UpdateTipText(const CString& text, CWnd* window, UINT_PTR id) {
  for (Tool& t : tools_) {
    if (t.window == qv::SafeHwnd(window) && t.id == id) t.text = text;
  }
  if (!shown_.isEmpty()) Hide();
}

void CToolTipCtrl::Activate(BOOL active) {
  active_ = active != FALSE;
  if (!active_) Hide();
}

int CToolTipCtrl::SetMaxTipWidth(int width) {
  const int old = maxWidth_;
  maxWidth_ = width;
  return old;
}

void CToolTipCtrl::SetDelayTime(DWORD which, int ms) {
  if (which == TTDT_AUTOPOP) autoPopMs_ = ms;
}

const CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(HWND window, CPoint point) const {
  for (const Tool& t : tools_) {
    if (t.window != window) continue;
    if (t.wholeWindow || t.rect.PtInRect(point)) return &t;
  }
  return nullptr;
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
  if (msg == nullptr) return;
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      const CPoint point(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      const Tool* tool = active_ ? ToolAt(msg->hwnd, point) : nullptr;
      if (tool == nullptr || tool->text.isEmpty()) Hide();
      else if (tool->text != shown_) Show(*tool, point);
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSELEAVE:
      Hide();
      break;
    default:
      break;
  }
}

void CToolTipCtrl::Show(const Tool& tool, CPoint clientPoint) {
  CWnd* window = CWnd::FromHandle(tool.window);
  if (window == nullptr || window->GetWidget() == nullptr) return;
  shown_ = tool.text;
  QWidget* widget = window->GetWidget();
  const QRect area = tool.wholeWindow ? widget->rect() : QRect(tool.rect.left, tool.rect.top, tool.rect.Width(), tool.rect.Height());
  QString text = tool.text;
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Plain text: a tip shows names and messages, never markup.
  shownMarkup_ = Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
  QToolTip::showText(widget->mapToGlobal(QPoint(clientPoint.x, clientPoint.y)), shownMarkup_, widget, area,
                     autoPopMs_);
}

// The desktop has one tip for all controls. A window's control sees the moves over its
// children's tools too (a chat view's over its input panel's buttons), after the
// child's control showed its tip for them: hiding its own tip must leave that one.
void CToolTipCtrl::Hide() {
  if (shown_.isEmpty()) return;
  shown_.clear();
  if (QToolTip::isVisible() && QToolTip::text() == shownMarkup_) QToolTip::hideText();
  shownMarkup_.clear();
}
