/*
 * Builds dialogs from templates registered by id, runs them modally or modelessly, and shows
 * message boxes through Qt. CreateFromTemplate makes the hidden window, then its controls, then
 * sends WM_INITDIALOG; Create and DoModal show the window afterwards. DoModal blocks in a nested
 * event loop until EndDialog or the window's destruction quits it. The two sides meet in loop_,
 * which is set only while that loop runs, and in ended_ and result_. A template must be registered
 * before a dialog that uses it is created.
 */
#include "platform/window/modal.h"

#include <QApplication>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/progress_ctrl.h"
#include "platform/window/static_ctrl.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"

namespace {

// Guards the template map. TemplateOf hands out a copy, so the lock is not held while windows are
// created and handlers run.
std::mutex g_templatesMutex;
QMap<UINT, DialogTemplate>& Templates() {
  // Never deleted, so the map stays usable while other static objects are destroyed at exit.
  static auto* templates = new QMap<UINT, DialogTemplate>();
  return *templates;
}

DialogTemplate TemplateOf(UINT id) {
  std::lock_guard<std::mutex> lock(g_templatesMutex);
  // An unknown id gives a default-constructed template, not an error.
  return Templates().value(id);
}

// Returns null for a class name it does not know or a control that fails to create;
// CreateFromTemplate then leaves that item out and carries on. Names match in any case.
std::unique_ptr<CWnd> CreateItem(const DialogItemTemplate& item, CWnd* parent) {
  const QString cls = item.className.toLower();
  if (cls == QLatin1String("button")) {
    auto button = std::make_unique<CButton>();
    if (button->Create(item.text, item.style, item.rect, parent, item.id)) return button;
  } else if (cls == QLatin1String("edit")) {
    auto edit = std::make_unique<CEdit>();
    if (edit->Create(item.style, item.rect, parent, item.id)) {
      // Create takes no text for an edit, unlike a button or static, so it is set once the window
      // exists.
      edit->SetWindowText(item.text);
      return edit;
    }
  } else if (cls == QLatin1String("msctls_progress32")) {
    auto bar = std::make_unique<CProgressCtrl>();
    if (bar->Create(item.style, item.rect, parent, item.id)) return bar;
  } else if (cls == QLatin1String("static")) {
    auto label = std::make_unique<CStatic>();
    if (label->Create(item.text, item.style, item.rect, parent, item.id)) return label;
  }
  return nullptr;
}

// True when the focused control keeps Enter for itself (a multi-line edit that wants it).
bool FocusWantsReturn() {
  CWnd* focus = CWnd::GetFocus();
  // Both bits must be set, hence the comparison with the whole mask. The class name is checked too
  // because other controls use the same style bits for other things.
  return focus != nullptr && (focus->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) &&
         focus->GetClassName().compare(QLatin1String("Edit"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void RegisterDialogTemplate(UINT templateId, const DialogTemplate& dialogTemplate) {
  std::lock_guard<std::mutex> lock(g_templatesMutex);
  Templates()[templateId] = dialogTemplate;
}

CDialog::~CDialog() {
  if (loop_ != nullptr) loop_->quit();
  DestroyWindow();  // takes the template's controls with it
  controls_.clear();
}

BOOL CDialog::CreateFromTemplate(CWnd* parent) {
  const DialogTemplate t = TemplateOf(templateId_);
  // Reset before WM_INITDIALOG, whose handler may already end the dialog, and so that the same
  // object can be shown again. -1 remains the result if the window goes without EndDialog.
  ended_ = false;
  result_ = -1;
  // WS_VISIBLE is held back so that the window does not appear half built.
  if (!CreateEx(0, QStringLiteral("#32770"), t.title, t.style & ~WS_VISIBLE, CRect(0, 0, t.size.cx, t.size.cy),
                parent, 0)) {
    return FALSE;
  }
  for (const DialogItemTemplate& item : t.items) {
    if (auto control = CreateItem(item, this)) controls_.push_back(std::move(control));
  }
  CenterWindow(parent);
  const BOOL setFocus = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
  // The handler may have destroyed the window, so the handle is tested again. Focus goes to the
  // first enabled tab stop in template order; a handler that set the focus itself returns FALSE to
  // keep it.
  if (setFocus && m_hWnd != 0) {
    for (const auto& control : controls_) {
      if ((control->GetStyle() & WS_TABSTOP) != 0 && control->IsWindowEnabled()) {
        control->SetFocus();
        break;
      }
    }
  }
  return m_hWnd != 0;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  templateId_ = templateId;
  parentWnd_ = parent;
  if (!CreateFromTemplate(parent)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  CWnd* owner = parentWnd_ != nullptr ? parentWnd_->GetTopLevelParent() : nullptr;
  // The owner can be destroyed while the loop runs. Its handle is kept so that IsWindow can be
  // asked before the pointer is used again.
  const HWND ownerHwnd = qv::SafeHwnd(owner);
  if (!CreateFromTemplate(parentWnd_)) return -1;
  // An owner that was already disabled, say by an outer modal dialog, must stay so when this one
  // ends.
  const bool ownerWasEnabled = owner != nullptr && owner->IsWindowEnabled();
  if (ownerWasEnabled) owner->EnableWindow(FALSE);
  if (!ended_ && m_hWnd != 0) {
    ShowWindow(SW_SHOW);
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
  }
  // Enabled before the dialog's window is destroyed, so that the owner can take the activation.
  if (ownerWasEnabled && IsWindow(ownerHwnd)) owner->EnableWindow(TRUE);
  const int result = result_;
  if (m_hWnd != 0) DestroyWindow();
  controls_.clear();
  if (ownerWasEnabled && IsWindow(ownerHwnd)) owner->SetForegroundWindow();
  return result;
}

void CDialog::EndDialog(int result) {
  result_ = result;
  ended_ = true;
  // A modal dialog only leaves its loop here; DoModal destroys the window after exec returns.
  if (loop_ != nullptr) {
    loop_->quit();
  } else if (m_hWnd != 0) {
    DestroyWindow();  // a modeless dialog ends with its window
  }
}

BOOL CDialog::OnInitDialog() { return TRUE; }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
    if (msg->wParam == VK_RETURN && FocusWantsReturn()) return FALSE;
    // Enter becomes a click on id 1 and Escape on id 2, even if the dialog has no such buttons.
    // Returning TRUE keeps the key from the focused control.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(msg->wParam == VK_RETURN ? IDOK : IDCANCEL), BN_CLICKED), 0);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_CLOSE:
      OnCancel();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
        OnOK();
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return 0;
      }
      break;
    case WM_DESTROY:
      // Destroyed from outside while modal: the loop ends with what it has.
      if (loop_ != nullptr) loop_->quit();
      break;
    default:
      break;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) {
  CWnd* ownerWnd = CWnd::FromHandle(owner);
  QMessageBox box(ownerWnd != nullptr && ownerWnd->GetWidget() != nullptr ? ownerWnd->GetWidget()->window() : nullptr);
  box.setWindowTitle(caption);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  switch (type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  if ((type & MB_TOPMOST) != 0) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  struct Choice {
    QMessageBox::StandardButton button;
    int id;
  };
  std::vector<Choice> choices;
  switch (type & 0xF) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (const Choice& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  // The size check keeps the index in range for a box with only OK. With MB_YESNO the flag makes
  // No the default.
  const size_t defaultIndex = (type & MB_DEFBUTTON2) != 0 && choices.size() > 1 ? 1 : 0;
  box.setDefaultButton(choices[defaultIndex].button);
  const bool ownerEnabled = ownerWnd != nullptr && ownerWnd->IsWindowEnabled();
  if (ownerEnabled) ownerWnd->EnableWindow(FALSE);
  // Disabling the owner disables its child windows too; the box itself must answer.
  box.setEnabled(true);
  box.exec();
  if (ownerEnabled && IsWindow(owner)) ownerWnd->EnableWindow(TRUE);
  const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
  for (const Choice& c : choices) {
    if (c.button == chosen) return c.id;
  }
  // Reached when no listed button was clicked. A box with only OK still reports IDOK; the others
  // report IDCANCEL, MB_YESNO included, so callers should test for IDYES rather than for IDNO.
  return choices.size() == 1 ? IDOK : IDCANCEL;
}

// The third argument is ignored; the foreground window becomes the owner.
int AfxMessageBox(const CString& text, UINT type, UINT) {
  return MessageBox(GetForegroundWindow(), text, QApplication::applicationName(), type);
}
