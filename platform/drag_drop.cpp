/*
 * Translates Qt's drag events into the two Windows styles of dropping. For windows that accept
 * files, an event filter stores the dropped paths under an HDROP handle, sends WM_DROPFILES, and
 * releases the handle when the message returns. For OLE-style targets, another filter calls the
 * COleDropTarget methods and turns their answers back into Qt actions. Both filters are children
 * of the widget they watch, so they do not outlive it.
 */
#include "platform/drag_drop.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "platform/clipboard.h"
#include "platform/handle_table.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

namespace {

struct DropData {
  QStringList files;
  CPoint point;
};

// Shared by the whole process and not freed. A handle can be looked up from NewDrop until
// DragFinish takes its entry out.
qv::HandleTable<HDROP, DropData>& Drops() {
  static auto* drops = new qv::HandleTable<HDROP, DropData>(0x2000);
  return *drops;
}

const DropData* FindDrop(HDROP h) { return Drops().Find(h); }

HDROP NewDrop(DropData data) { return Drops().Add(std::move(data)); }

QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime) return files;
  for (const QUrl& url : mime->urls()) {
    // Web links dragged from a browser are skipped, so a drag with nothing else counts as having
    // no files.
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

// The flags add up: a left-button drag with Ctrl held gives MK_LBUTTON | MK_CONTROL.
DWORD KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  DWORD state = 0;
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  return state;
}

Qt::DropAction ToQtAction(DROPEFFECT effect) {
  // Qt takes one action, while an effect may combine several bits. The order of the tests settles
  // it: copy and move together become a move.
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

DROPEFFECT FromQtAction(Qt::DropAction action) {
  switch (action) {
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    case Qt::IgnoreAction: return DROPEFFECT_NONE;
    // Copy, and any Qt action without a counterpart here, is reported as a copy.
    default: return DROPEFFECT_COPY;
  }
}

// Accepts dragged local files and hands the drop to the window as WM_DROPFILES.
class FileDropFilter : public QObject {
 public:
  FileDropFilter(QObject* parent, HWND hwnd) : QObject(parent), hwnd_(hwnd) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Qt's enter event derives from its move event, so one cast serves both. Both must be
        // answered, as each move can change whether the drop is accepted.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (LocalFiles(e->mimeData()).isEmpty()) {
          e->ignore();
        } else {
          // Always a copy, whatever the source proposed: a reported move could lead the source to
          // remove its files.
          e->setDropAction(Qt::CopyAction);
          e->accept();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(e->mimeData());
        // Handled even when refused: returning true keeps the widget's own drop handling from
        // seeing the event.
        if (files.isEmpty()) { e->ignore(); return true; }
        const QPoint at = e->position().toPoint();
        HDROP drop = NewDrop({files, CPoint(at.x(), at.y())});
        e->setDropAction(Qt::CopyAction);
        e->accept();
        // The handle lives only for the duration of this message. A window that needs the paths
        // later must copy them in its handler, because DragFinish follows at once.
        SendMessage(hwnd_, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        DragFinish(drop);
        return true;
      }
      default: return false;
    }
  }

 private:
  HWND hwnd_;
};

// Turns Qt's drag events on a widget into the drop target's calls.
class OleDropFilter : public QObject {
 public:
  // Target and window are borrowed pointers and must stay alive as long as the filter does.
  // COleDropTarget sees to its own side by revoking in its destructor.
  OleDropFilter(QObject* parent, COleDropTarget* target, CWnd* window)
      : QObject(parent), target_(target), window_(window) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Lives on the stack for this one event; a target must not keep the pointer it is given.
        COleDataObject data(e->mimeData());
        const QPoint at = e->position().toPoint();
        const DWORD keys = KeyState(e->buttons(), e->modifiers());
        const DROPEFFECT effect = event->type() == QEvent::DragEnter
                                      ? target_->OnDragEnter(window_, &data, keys, CPoint(at.x(), at.y()))
                                      : target_->OnDragOver(window_, &data, keys, CPoint(at.x(), at.y()));
        const DROPEFFECT shown = effect;
        // DROPEFFECT_NONE refuses just this position. The next move asks the target again, so a
        // window can accept drops in parts of its area.
        if (shown == DROPEFFECT_NONE) {
          e->ignore();
        } else {
          e->setDropAction(ToQtAction(shown));
          e->accept();
        }
        return true;
      }
      case QEvent::DragLeave:
        // Reached only when the drag leaves without dropping. A drop calls OnDrop alone, so a
        // target must clear its drag state in both methods.
        target_->OnDragLeave(window_);
        return true;
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        COleDataObject data(e->mimeData());
        const QPoint at = e->position().toPoint();
        // The target is told the action currently set on the event, and the same effect is
        // reported back if it accepts.
        const DROPEFFECT effect = FromQtAction(e->dropAction());
        if (target_->OnDrop(window_, &data, effect, CPoint(at.x(), at.y()))) {
          e->setDropAction(ToQtAction(effect));
          e->accept();
        } else {
          e->ignore();
        }
        return true;
      }
      default: return false;
    }
  }

 private:
  COleDropTarget* target_;
  CWnd* window_;
};

QWidget* WidgetOf(CWnd* window) { return window ? window->GetWidget() : nullptr; }

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) { DragAcceptFiles(CWnd::FromHandle(hwnd), accept); }

void DragAcceptFiles(CWnd* window, BOOL accept) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  for (QObject* child : widget->children()) {
    if (auto* old = dynamic_cast<FileDropFilter*>(child)) {
      widget->removeEventFilter(old);
      delete old;
    }
  }
  // The filter belongs to the widget and is deleted with it. It stores the window's handle, not
  // the pointer, for the later message.
  if (accept) widget->installEventFilter(new FileDropFilter(widget, window->GetSafeHwnd()));
  widget->setAcceptDrops(accept != FALSE);
}

UINT DragQueryFile(HDROP drop, UINT index, CString* path) {
  const DropData* d = FindDrop(drop);
  if (path) path->clear();
  if (!d) return 0;
  // This index asks for the number of files. Any other valid index gives the path's length in
  // characters: for "/tmp/a.txt" the result is 10. With two files, index 2 gives 0 and leaves the
  // path empty.
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(d->files.size());
  if (index >= static_cast<UINT>(d->files.size())) return 0;
  const QString& file = d->files.at(static_cast<int>(index));
  if (path) *path = file;
  return static_cast<UINT>(file.size());
}

CString DragQueryFile(HDROP drop, UINT index) {
  CString path;
  DragQueryFile(drop, index, &path);
  return path;
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  const DropData* d = FindDrop(drop);
  if (!d || !point) return FALSE;
  *point = d->point;
  return TRUE;
}

void DragFinish(HDROP drop) { Drops().Take(drop); }

HDROP qv::MakeDropHandle(const QStringList& files, CPoint point) { return NewDrop({files, point}); }

// ---- OLE-style drop targets -------------------------------------------------------------
COleDataObject::COleDataObject(const QMimeData* mime) {
  // Files and text are copied out here, so the object no longer needs the MIME data afterwards.
  // Null data gives an object with nothing available.
  files_ = LocalFiles(mime);
  if (mime && mime->hasText()) text_ = mime->text();
}

// Only files and text can be offered; pictures, HTML and registered formats answer FALSE even if
// the drag carries them.
BOOL COleDataObject::IsDataAvailable(UINT format) const {
  if (format == CF_HDROP) return !files_.isEmpty();
  if (format == CF_TEXT || format == CF_UNICODETEXT) return !text_.isEmpty();
  return FALSE;
}

// Without this, the widget's filter could go on calling a target that no longer exists.
COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* window) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return FALSE;
  // A target serves one window at a time, so the former registration ends first. A window without
  // a widget has already failed above and leaves that registration in place.
  Revoke();
  window_ = window;
  filter_ = new OleDropFilter(widget, this, window);
  widget->installEventFilter(filter_);
  widget->setAcceptDrops(true);
  return TRUE;
}

void COleDropTarget::Revoke() {
  // The filter is a child of the widget: gone already when the widget is.
  if (filter_ && window_ && WidgetOf(window_) && filter_->parent() == WidgetOf(window_)) {
    WidgetOf(window_)->removeEventFilter(filter_);
    delete filter_;
  }
  // Cleared in every case, so a second Revoke, such as the destructor's after an explicit one,
  // finds nothing to do.
  filter_ = nullptr;
  window_ = nullptr;
}

// As in MFC, entering answers what being over the point answers.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  return OnDragOver(window, data, keyState, point);
}
// The defaults refuse everything. A derived target has to override this one to show that it
// accepts, and OnDrop to take the data.
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) {}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
