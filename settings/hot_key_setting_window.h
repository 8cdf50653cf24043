#pragma once
// The hot-key settings window ("단축키 설정", kind 4, 427 x 404, opened by the General
// page): a list of the HotKey.ini sections the installed tabs use, each action with
// its keys, a "변경" button that opens the capture window and, for an action with more
// than one key, a button that shows the next one. Each change is written at once to the
// user's HotKey.ini and the observers of that section reload; Reset deletes the user's
// file and every observer reloads. The window tells its opener UM_CHILD_CLOSED when it
// goes.
#include <memory>
#include <vector>

#include "settings/hot_key_rows.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

namespace Gdiplus {
class Image;
}
class CHotKeyInputWindow;
struct HOT_KEY_EDIT;

inline constexpr UINT ID_HOTKEY_LIST = 1200;
inline constexpr UINT ID_HOTKEY_CLOSE = 1002;
inline constexpr UINT ID_HOTKEY_RESET = 1010;

class CHotKeySettingList : public CUListCtrl {
 public:
  struct RowState {
    CRect keyButton;
    CRect nextButton;
    int keyFrame = 0;
    int nextFrame = 0;
  };

  BOOL CreateList(CWnd* parent);
  void Fill(int tabFlags, bool telephony);
  const std::vector<HotKeyRow>& Rows() const { return rows_; }
  const std::vector<RowState>& States() const { return states_; }
  CHotKeyInputWindow* CaptureWindow() const { return capture_; }
  int EditedRow() const { return editedRow_; }
  bool TooltipShown() const { return tooltipShown_; }
  CString TooltipText() const { return tooltipText_; }

  void OpenHotKeyInput(int row);
  void OnChangeKey(const HOT_KEY_EDIT& edit);
  void OnAddKey(const HOT_KEY_EDIT& edit);
  void OnRemoveKeyByName(const HOT_KEY_EDIT& edit);
  void ForgetCaptureWindow(CWnd* window);
  // Reset: forgets the rows, tells every observer, and the view fills the list again.
  void ClearAndNotifyAll();

  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC* dc, int row) override;
  BOOL WantsButtonDown() override { return TRUE; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnDestroy();
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  LRESULT OnHoverTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonClick(WPARAM wParam, LPARAM lParam);

 private:
  void AddHotKeyRow(const HotKeyRow& row);
  bool EditedRowValid() const { return editedRow_ >= 0 && editedRow_ < static_cast<int>(rows_.size()); }
  void SaveAndNotify(const HotKeyRow& row);
  void ShowSelectedKey(int row);

  std::vector<HotKeyRow> rows_;
  std::vector<RowState> states_;
  std::unique_ptr<Gdiplus::Image> keyImage_;
  std::unique_ptr<Gdiplus::Image> nextImage_;
  CUFont* headingFont_ = nullptr;
  CUFont* rowFont_ = nullptr;
  bool handCursor_ = false;
  bool tooltipShown_ = false;
  CString tooltipText_;
  CHotKeyInputWindow* capture_ = nullptr;
  int editedRow_ = -1;
};

class CHotKeySettingView : public CUSkinView {
 public:
  CHotKeySettingList& List() { return list_; }
  int TabFlags() const { return tabFlags_; }
  void FillHotKeyTable();
  void OnReset();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override { DrawTitleBar(dc, graphics); }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();

 private:
  int tabFlags_ = 0;
  CHotKeySettingList list_;
  CUSkinButton closeButton_;
  CUSkinButton resetButton_;
};

class CHotKeySettingWindow : public CUSkinFrameWnd {
 public:
  BOOL Open(const CRect& rect, CWnd* opener);
  CHotKeySettingView& View() { return view_; }
  void DetachOpener() { opener_ = 0; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND opener_ = 0;
  CHotKeySettingView view_;
};
