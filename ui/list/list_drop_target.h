#pragma once
// CUOleDropTarget: the drop target of a list's scroll view. At every drag entry that
// carries a file list it classifies each item: a plain file or folder, or a desktop
// shortcut the client's request forwarders made for a user, a department or group,
// a chat room or a cloud path; it keeps the results for its owner and turns the drag
// events into messages to the owner, which chooses the effect and performs the drop.
#include <QStringList>
#include <vector>

#include "platform/drag_drop.h"
#include "platform/win_types.h"

class CUOleDropTarget : public COleDropTarget {
 public:
  // Kinds of the whole dragged set.
  enum : short {
    kUsers = 1,
    kGroups = 2,
    kRooms = 3,
    kCloudPaths = 4,
    kUsersAndGroups = 5,
    kFilesOrMixed = 6,
    kNothing = 9,
  };

  void SetOwner(CWnd* owner) { owner_ = owner; }
  short GetDropKind() const { return kind_; }
  int GetDropFileCount() const { return static_cast<int>(ids_.size()); }
  // The item's id (the path for files); CInvalidArgException outside the list.
  CString GetDropFileName(int index) const;
  CString GetDropItemName(int index) const;
  CString GetDropItemExtra(int index) const;
  short GetDropItemKind(int index) const;

  // Classifies a dragged file list (what a drag entry with files does).
  void ReadDroppedFiles(const QStringList& paths);

  DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave(CWnd* window) override;
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

 private:
  void ReadShortcut(const CString& path);
  void ReadForwarderItem(bool departmentForwarder, const CStringArray& keys, const CStringArray& values);
  void AddItem(short kind, const CString& name, const CString& id, const CString& extra);
  void Clear();

  CWnd* owner_ = nullptr;
  short kind_ = kNothing;
  std::vector<short> kinds_;
  CStringArray names_;
  CStringArray ids_;
  CStringArray extras_;
};

namespace qv {
// The forwarder a shortcut's program is ("QuorvexUser", "QuorvexPart", "QuorvexTalk",
// "QuorvexCloud"): its base name with or without ".exe"; "" for any other program.
CString ForwarderOfProgram(const CString& program);
// Whether a dropped path names a shortcut (".desktop", or ".lnk", in any case).
bool IsShortcutPath(const CString& path);
}  // namespace qv
