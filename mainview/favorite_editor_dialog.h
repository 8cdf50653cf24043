#pragma once
// The favourites editor: a list of the user's links with add, delete and modify, in a
// captionless window that moves by its title band and resizes from an 8-pixel band
// along its edges, never below 399 by 279. It keeps a store of its own.
#include <memory>

#include "mainview/favorite_agent.h"
#include "platform/window/list_view.h"
#include "platform/window/modal.h"
#include "ui/skin/skin_button.h"

class CUFont;

inline constexpr UINT IDD_FAVORITE_EDITOR = 378;
inline constexpr UINT IDC_FAVORITE_LIST = 1003;
inline constexpr UINT IDC_FAVORITE_CLOSE_MARK = 1000;
inline constexpr UINT IDC_FAVORITE_CLOSE = 1001;
inline constexpr UINT IDC_FAVORITE_ADD = 1002;
inline constexpr UINT IDC_FAVORITE_DELETE = 1003;
inline constexpr UINT IDC_FAVORITE_MODIFY = 1004;

inline constexpr int kFavoriteEditorMinWidth = 399;
inline constexpr int kFavoriteEditorMinHeight = 279;
inline constexpr int kFavoriteEditorTitleHeight = 29;
inline constexpr int kFavoriteEditorResizeBand = 8;

// What a point of the client area is for: a resize edge or corner (HT* codes) within
// the band, the title band (HTCAPTION), else HTCLIENT. Maximised: no resize edges.
int FavoriteEditorHitTest(const CSize& client, const CPoint& point, bool maximised);

class CFavoriteEditorDlg : public CDialog {
 public:
  explicit CFavoriteEditorDlg(CWnd* parent);
  ~CFavoriteEditorDlg() override;
  // A store over another file (tests); the default is the user's favorite.txt.
  CFavoriteEditorDlg(CWnd* parent, const CString& path);

  BOOL OnInitDialog() override;
  CListCtrl& List() { return list_; }
  CFavoriteAgent& Agent() { return agent_; }
  void AddEntry();
  void DeleteSelected();
  void ModifySelected();
  void SelectAllRows();

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnButton(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void CreateControls();
  void Layout(int cx, int cy);
  void AppendRow(const FavoriteEntry& entry);
  std::vector<int> SelectedRows() const;
  void TellSaveFailed();

  CFavoriteAgent agent_;
  CListCtrl list_;
  CUSkinButton closeMark_;
  CUSkinButton closeButton_;
  CUSkinButton addButton_;
  CUSkinButton deleteButton_;
  CUSkinButton modifyButton_;
  CUFont* titleFont_ = nullptr;
  CWnd* parent_ = nullptr;
};
