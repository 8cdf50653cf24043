#pragma once
// CMessageBoxTree: the folder column on the left of the notes box. It shows the
// fixed folders ("쪽지함" with its received, sent and notification containers, and
// in editions that have them the product-information and old-note folders) and the
// user's own folders under the containers, each with its unread count. A container
// takes new folders through an inline name edit; a user folder opens its settings
// pop-up (CMessageGroupEditor) or is deleted after a question.
//
// The tree owns its folder records. The owner (the notes box view) gets the chosen
// folder and its parent as record pointers in UM_MSGBOX_FOLDER_SELECTED and reads
// them only; a deleted folder leaves the list at once, but its record stays
// allocated until the tree object goes, and the owner is told the deleted id by
// UM_MSGBOX_FOLDER_DELETED before anything else happens, so no pointer it holds
// ever dangles. Only user folders have the settings and delete menu: the fixed rows
// are not stored and cannot be deleted.
//
// Painting is double-buffered; every hit test uses the rectangles of the last paint.
// User-interface thread only; the store is read and written synchronously.
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"
#include "storage/note_store.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"

class CMenu;
class CMessageGroupEditor;
class CUFont;

// To the owner: wParam the chosen folder (MSGBOXTREEITEM*), lParam its parent or 0.
inline constexpr UINT UM_MSGBOX_FOLDER_SELECTED = WM_USER + 642;
// From the settings pop-up after saving: the tree repaints.
inline constexpr UINT UM_MSGBOX_TREE_REPAINT = WM_USER + 560;
// Sent to the owner when a folder is deleted: wParam the folder id (const CString*,
// valid during the call).
inline constexpr UINT UM_MSGBOX_FOLDER_DELETED = WM_USER + 1530;

// One folder of the tree: the stored folder's fields and what the tree draws.
struct MSGBOXTREEITEM : MSGBOXITEM {
  COLORREF colour = 0;  // the label colour of a user folder
  int unread = 0;
  int container = 0;    // 1: folders can be added under it
  CRect rowRect;        // at the last paint; empty when not drawn
  CRect buttonRect;     // the add or settings button at the last paint
};

class CMessageBoxTree : public CWnd {
 public:
  static constexpr UINT kNameEdit = 1000;
  static constexpr UINT kOkButton = 1002;
  static constexpr int kRowHeight = 24;

  CMessageBoxTree();
  ~CMessageBoxTree() override;

  // The start key only matters by being empty or not: a key opens on "구 쪽지".
  virtual BOOL Create(const RECT& rect, CWnd* parent, const CString& startKey);

  MSGBOXTREEITEM* FindFolder(const CString& id) const;
  MSGBOXTREEITEM* FindParentFolder(const MSGBOXTREEITEM* folder) const;
  // R S M r s O N; another letter or an absent folder leaves the selection.
  void SelectFixedFolder(char16_t letter);
  void RefreshUnreadCounts();
  void SetFolderUnreadCount(const CString& id, int count);

  static bool IsUserFolder(const MSGBOXTREEITEM& folder);
  static bool IsTopFolder(const MSGBOXTREEITEM& folder) { return folder.parent == QLatin1String("0"); }
  // "999+" above 999, nothing for 0.
  static CString CountText(int count);

  // The list in its order: fixed folders, then the stored ones.
  std::vector<MSGBOXTREEITEM*> Folders() const;
  MSGBOXTREEITEM* Selected() const { return selected_; }
  MSGBOXTREEITEM* Hovered() const { return hovered_; }
  MSGBOXTREEITEM* Adding() const { return adding_; }
  CUSkinEdit& NameEdit() { return nameEdit_; }
  CUSkinButton& OkButton() { return okButton_; }
  CMessageGroupEditor* Editor() const { return editor_; }

  // What the mouse, the keys and the menus start.
  void ToggleAdding(MSGBOXTREEITEM* container, bool focusEdit);
  void StoreNewFolder();
  void CancelAdding();
  void OpenSettings(MSGBOXTREEITEM* folder);
  void AskDelete(MSGBOXTREEITEM* folder);
  void DeleteFolder(const CString& id);
  // The row menu of a folder; empty for the fixed top-level rows.
  void BuildRowMenu(const MSGBOXTREEITEM& folder, CMenu& menu) const;
  void RunRowMenuCommand(MSGBOXTREEITEM* folder, UINT id);
  void ChooseFolder(MSGBOXTREEITEM* folder);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnOkButton();
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnRepaintRequest(WPARAM, LPARAM);

 private:
  MSGBOXTREEITEM* Append(const CString& id, const CString& parent, const CString& name, int container);
  void LoadFolders();
  int PaintFolder(CDC& dc, Gdiplus::Graphics& graphics, MSGBOXTREEITEM& folder, int top, bool first);
  void PaintName(CDC& dc, CUFont* font, const CString& name, const CRect& box, COLORREF colour);
  void PaintFrame(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int frame, int x, int y);
  void PlaceNameEdit(CDC& dc, int top);
  void SelectAndSpeak(MSGBOXTREEITEM* folder);
  int IndexOf(const MSGBOXTREEITEM* folder) const;
  CWnd* AlertOwner() const;

  std::vector<std::unique_ptr<MSGBOXTREEITEM>> folders_;
  std::vector<std::unique_ptr<MSGBOXTREEITEM>> removed_;  // deleted, kept until the tree goes
  MSGBOXTREEITEM* hovered_ = nullptr;
  MSGBOXTREEITEM* selected_ = nullptr;
  MSGBOXTREEITEM* adding_ = nullptr;
  CString startKey_;
  CUSkinEdit nameEdit_;
  CUSkinButton okButton_;
  CMessageGroupEditor* editor_ = nullptr;
  std::unique_ptr<Gdiplus::Image> addImage_;
  std::unique_ptr<Gdiplus::Image> settingsImage_;
  std::unique_ptr<Gdiplus::Image> treeIcon_;
  CUFont* normalFont_ = nullptr;
  CUFont* boldFont_ = nullptr;
  CUFont* countFont_ = nullptr;
  int rowWidth_ = 0;
};
