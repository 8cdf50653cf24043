#pragma once
// Files and text dropped on windows. A window that accepts files
// (DragAcceptFiles) gets WM_DROPFILES with an HDROP listing the dropped paths, sent
// during the drop; the handle is valid until DragFinish or the end of the message,
// whichever comes first, so a handler that forgets DragFinish leaks nothing.
// A window registered with a COleDropTarget gets its OnDragEnter, OnDragOver,
// OnDragLeave and OnDrop calls with a COleDataObject of the dragged files or text.
// All of it runs on the user-interface thread.
#include <QString>
#include <QByteArray>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CWnd;
class QMimeData;
class QObject;

struct QvDropHandle_;
using HDROP = QvDropHandle_*;
using DROPEFFECT = DWORD;

constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

void DragAcceptFiles(HWND hwnd, BOOL accept);
void DragAcceptFiles(CWnd* window, BOOL accept);
// With index 0xFFFFFFFF: the number of files. Otherwise the path's length, and the
// path itself in path (empty and 0 for an index out of range or a dead handle).
UINT DragQueryFile(HDROP drop, UINT index, CString* path);
CString DragQueryFile(HDROP drop, UINT index);
// The drop point in the window's client coordinates.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

namespace qv {
// A drop handle for controls that take drops in their own Qt handlers and pass
// dropped files on as WM_DROPFILES.
HDROP MakeDropHandle(const QStringList& files, CPoint point);
}  // namespace qv

class COleDataObject {
 public:
  COleDataObject() = default;
  explicit COleDataObject(const QMimeData* mime);
  // CF_HDROP for files, CF_TEXT / CF_UNICODETEXT for text.
  BOOL IsDataAvailable(UINT format) const;
  const QStringList& GetFileNames() const { return files_; }
  const CString& GetText() const { return text_; }

 private:
  QStringList files_;
  CString text_;
};

// The data of a drag this program starts, over QDrag: files as text/uri-list and
// blocks under registered formats (RegisterClipboardFormat). The drag runs modally
// on the user-interface thread and answers the effect the drop chose.
class COleDataSource {
 public:
  void CacheFiles(const QStringList& paths);
  void CacheGlobalData(UINT format, const QByteArray& bytes);
  const QStringList& GetFiles() const { return files_; }
  QByteArray GetGlobalData(UINT format) const;
  // A new mime payload with everything cached (the caller owns it).
  QMimeData* CreateMimeData() const;
  DROPEFFECT DoDragDrop(CWnd* source, DROPEFFECT allowed);

 private:
  QStringList files_;
  std::vector<std::pair<UINT, QByteArray>> blocks_;
};

// The mime type a registered format travels under in a drag.
QString RegisteredFormatMimeType(UINT format);

class COleDropTarget {
 public:
  COleDropTarget() = default;
  virtual ~COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;

  BOOL Register(CWnd* window);
  void Revoke();
  CWnd* GetRegisteredWindow() const { return window_; }

  // keyState holds MK_ flags; point is in the window's client coordinates.
  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual void OnDragLeave(CWnd* window);
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);

 private:
  CWnd* window_ = nullptr;
  QObject* filter_ = nullptr;
};
