#pragma once
// CUserSearchDialog ("직원 검색"): a free-standing, borderless, topmost window with its
// own task-bar entry in which the user searches the directory by several fields at
// once (all, name, id, department, position, office number, mobile and presence). The
// search runs on the server as one "UNIFIED_SEARCH" request; the users found fill the
// result list (users/search/user_search_list), from which chats, notes and calls
// start. The dialog draws its own header (drag to move, 8-pixel edges to resize,
// maximise onto the monitor holding its centre). The users page opens it, hands it
// further keywords and frees it once it reports closing (UM_USER_SEARCH_CLOSED to the
// main window). User-interface thread only.
#include <array>

#include "platform/draw/image_list.h"
#include "platform/window/modal.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"  // UM_FRAME_MAXIMIZE, UM_FRAME_RESTORE, UM_FRAME_MINIMIZE
#include "ui/skin/skin_label.h"
#include "users/search/user_search_list.h"
#include "users/search/user_search_messages.h"

class CUFont;

// What the dialog is opened with.
struct UserSearchDialogOptions {
  CSize size;
  COLORREF background = RGB(255, 255, 255);
  CString keyword;
  CString title;
  bool header = true;
};

class CUserSearchDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 372;
  static constexpr UINT kCloseButton = 1000;
  static constexpr UINT kMinimizeButton = 1001;
  static constexpr UINT kRestoreButton = 1002;
  static constexpr UINT kMaximizeButton = 1003;
  static constexpr UINT kFirstEdit = 1004;  // 1004 to 1010: all, name, id, department, position, office, mobile
  static constexpr UINT kPresenceCombo = 1011;
  static constexpr UINT kSearchButton = 1013;
  static constexpr UINT kNoteButton = 1014;
  static constexpr UINT kChatButton = 1015;
  static constexpr UINT kResultList = 40027;
  static constexpr int kFieldCount = 7;
  static constexpr int kHeaderHeight = 29;
  static constexpr int kEdge = 8;
  // Without an answer the inputs unlock after this long.
  static constexpr UINT_PTR kAnswerTimer = 1;
  static constexpr UINT kAnswerWaitMs = 10000;
  static constexpr int kDefaultWidth = 930;
  static constexpr int kDefaultHeight = 500;
  // The site's buttons at the bottom (UserSearchButtonBits).
  static constexpr int kNoteButtonBit = 0x1;
  static constexpr int kChatButtonBit = 0x2;

  explicit CUserSearchDialog(const UserSearchDialogOptions& options);
  ~CUserSearchDialog() override;

  // Makes the window from template 372 over the desktop and shows it.
  BOOL CreateAndShow();
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // The request's JSON text for the inputs as they stand (compact, every member set).
  CString BuildRequestJson() const;
  // The search: refused while one runs, else the rows go, the inputs lock and the
  // request is sent.
  void Search();
  bool IsSearching() const { return searching_; }
  bool InputsLocked() const;
  // The field labels in field order, as the list gets them.
  static CStringArray FieldLabels();
  // The tab order after the control with this id (0 when it has none).
  static UINT NextInTabOrder(UINT id);
  // The hit code of a client point: edges and corners, the header (move), else none.
  int HitCodeAt(CPoint point) const;

  CUserSearchListCtrl& List() { return list_; }
  CUSkinEdit& FieldEdit(int field) { return edits_[static_cast<size_t>(field)]; }
  CUSkinComboBox& PresenceCombo() { return presence_; }
  CUSkinButton& SearchButton() { return searchButton_; }
  CUSkinButton& NoteButton() { return noteButton_; }
  CUSkinButton& ChatButton() { return chatButton_; }
  CUSkinButton& MaximizeButton() { return maximizeButton_; }
  CUSkinButton& RestoreButton() { return restoreButton_; }
  CLoading& Loading() { return loading_; }
  bool IsMaximized() const { return maximized_; }
  bool IsMinimized() const { return minimized_; }
  const CRect& SavedRect() const { return savedRect_; }
  CWnd* ControlById(UINT id);
  // The search field (edit or combo) that is or holds the window, else null.
  CWnd* FieldOf(HWND window);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnClose();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCancel() override { OnCloseButton(); }
  void OnOK() override {}
  void PostNcDestroy() override {}
  void OnCloseButton();
  void OnSearchButton() { Search(); }
  void OnNoteButton();
  void OnChatButton();
  void OnMinimizeButton() { SendMessage(UM_FRAME_MINIMIZE, 0, 0); }
  void OnRestoreButton() { SendMessage(UM_FRAME_RESTORE, 0, 0); }
  void OnMaximizeButton() { SendMessage(UM_FRAME_MAXIMIZE, 0, 0); }
  LRESULT OnUnifiedSearchResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchText(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserIcon(WPARAM wParam, LPARAM);
  LRESULT OnComboSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditTab(WPARAM wParam, LPARAM lParam);
  LRESULT OnFrameMaximize(WPARAM, LPARAM);
  LRESULT OnFrameRestore(WPARAM, LPARAM);
  LRESULT OnFrameMinimize(WPARAM, LPARAM);
  LRESULT OnInitialFocus(WPARAM, LPARAM);

 private:
  void CreateTitleButtons();
  void CreateFields();
  void CreateActionButtons();
  void CreateResultColumns();
  void LayOut(int cx, int cy);
  void LockInputs(bool locked);
  void FinishSearch();
  void ShowResults(const CStringArray& ids);
  CString SearchTermOf(int field) const;
  CStringArray CurrentTerms() const;
  void OpenWithSelected(bool chat);
  void TellClosing();
  void DeleteRows();
  int PresencePosition() const;

  UserSearchDialogOptions options_;
  CUserSearchListCtrl list_;
  std::array<CUSkinEdit, kFieldCount> edits_;
  std::array<CUSkinLabel, kFieldCount + 1> labels_;
  CUSkinComboBox presence_;
  CUSkinButton closeButton_, minimizeButton_, restoreButton_, maximizeButton_;
  CUSkinButton searchButton_, noteButton_, chatButton_;
  CLoading loading_;
  CImageList presenceImages_;
  CUFont* font_ = nullptr;
  CUFont* titleFont_ = nullptr;
  bool searching_ = false;
  bool maximized_ = false;
  bool minimized_ = false;
  CRect savedRect_;
  UINT sizeType_ = SIZE_RESTORED;
  bool hubRegistered_ = false;
};

// The size the users page opens the dialog at: the settings table's USER_SEARCH_WIDTH
// and USER_SEARCH_HEIGHT, 930 x 500 where not positive.
CSize UserSearchDialogSize();
