#pragma once
// CUserNameList: the recipients box of the note windows. A child window that shows a
// note's recipients as a flow of name chips in at most two visible rows, with a caret
// between chips for keyboard editing, selection by mouse, a context menu (individual
// read receipt, delete), a more-marker when not all fit, and a drop target for the
// desktop shortcuts of users, departments and groups (recipients_drops.cpp). The
// host owns it as a member, fills it with AddEntry and reads it back with
// GetRecipients and GetMarkedKeys; the box tells its parent what changed
// (note_popup_messages.h). User-interface thread only.
#include <memory>
#include <optional>

#include "common/ufont.h"
#include "notes/lists/recipients_layout.h"
#include "platform/draw/graphics.h"
#include "platform/window/view.h"

class CUserNameList : public CView {
 public:
  static constexpr UINT kMarkCommand = 1000;
  static constexpr UINT kDeleteCommand = 1001;
  static constexpr UINT_PTR kCaretTimer = 1;

  CUserNameList();
  ~CUserNameList() override;

  // chipStyle 1: chips, the more-icon, drops and the menu; 0: plain comma-separated text.
  virtual BOOL Create(const RECT& rect, CWnd* parent, COLORREF background, RecipientEntries initial, int chipStyle);

  void AddEntry(const CString& key, const CString& name, int isUser);
  void AddDepartmentPositions(const CString& departmentKey, const CString& departmentName);
  BOOL IsPresent(int isUser, const CString& key) const;
  void RemoveEntry(const CString& key, const CString& name);
  void RemoveAll();
  int GetRecipients(CStringArray& ids, CStringArray& names) const;
  int GetMarkedKeys(CStringArray& keys) const;
  BOOL HasGroupEntry() const;
  int GetBoxHeight() const { return twoRowsShown_ ? 52 : 28; }
  int GetContentWidth() const;
  void Relayout();
  void SetMarkAll(BOOL markAll);
  void SetEditable(BOOL chipStyle) { chipStyle_ = chipStyle != FALSE; }
  void SetMenuAllowed(BOOL allowed) { menuAllowed_ = allowed != FALSE; }
  // The colour behind the entries (the next paint uses it).
  void SetBackColor(COLORREF colour) { background_ = colour; }
  COLORREF BackColor() const { return background_; }

  // ---- what the box holds and shows ----
  const RecipientEntries& Entries() const { return entries_; }
  std::optional<CPoint> Caret() const { return caret_; }
  bool CaretShown() const { return caretShown_; }
  int FirstVisibleRow() const { return firstVisibleRow_; }
  int FirstHiddenEntry() const { return layout_.firstHidden; }
  const CRect& MoreIconRect() const { return moreIconRect_; }
  // Lays the entries out now, as a paint would.
  void UpdateLayout();

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnDraw(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void OnTimer(UINT_PTR id);
  LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);

 private:
  friend class RecipientDrop;
  int Margin() const { return chipStyle_ ? recipients::kChipMargin : recipients::kPlainMargin; }
  void Measure(bool resetAll);
  void PostCount();
  void Repaint();
  void ShowCaretAt(std::optional<CPoint> point);
  std::optional<CPoint> CaretAt(CPoint point) const;
  void MoveRow(int step);
  void MoveLeft();
  void MoveRight();
  void DeleteKey(bool backspace);
  void RemoveSelected();
  bool AnySelected() const;
  void ClearSelection();
  int EntryAt(CPoint point) const;
  void ShowFullRecipientList();
  void RunMenu(CPoint point);
  void PaintChips(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintHint(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);
  void AppendEntry(std::unique_ptr<USERTYPEIDNAME> entry);
  HWND ParentHwnd() const;

  RecipientEntries entries_;
  recipients::Layout layout_;
  COLORREF background_ = RGB(255, 255, 255);
  bool chipStyle_ = true;
  bool menuAllowed_ = true;
  bool markAll_ = false;
  bool twoRowsShown_ = false;
  int firstVisibleRow_ = 0;
  std::optional<CPoint> caret_;
  bool caretShown_ = false;
  bool caretBlinkOn_ = true;
  int anchor_ = -1;
  int caretAfterEntry_ = -1;
  bool caretRefresh_ = false;
  CRect moreIconRect_;
  CUFont* font_ = nullptr;
  std::unique_ptr<Gdiplus::Image> moreIcon_;
};

// Builds an entry as the box adds one (label and group kind from key and name).
std::unique_ptr<USERTYPEIDNAME> MakeRecipientEntry(const CString& key, const CString& name, int isUser,
                                                   bool cutAtHash = true);
