#pragma once
// CPopMenuList: the list of the pop-up variant of the main view's "more" tab. Each
// 47-pixel row is an entry with an arrow picture and a label and may carry small
// picture buttons of its own. A click on a button posts its command to the parent;
// a release on the entry selected last (without a button) runs the entry's built-in
// action by its id.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/list/list_ctrl.h"

class CUFont;

// Entry ids with a built-in action.
inline constexpr int POPMENU_MAIN_WINDOW_600 = 1100;  // WM_USER+600 to the main window
inline constexpr int POPMENU_MAIN_WINDOW_656 = 1101;  // UM_OPEN_TRIBUNE to the main window
inline constexpr int POPMENU_OLD_NOTE_BOX = 1102;
inline constexpr int POPMENU_CALL_LOG = 1105;
inline constexpr int POPMENU_APPROVAL = 1106;
inline constexpr UINT UM_POPMENU_ACTION_600 = WM_USER + 600;

// The outside programs and pages the entries open; the start-up installs them.
struct PopMenuActions {
  std::function<void()> openOldNoteBox;
  // user id, first tab ("1"), action-at-user flag
  std::function<void(const CString&, const CString&, int)> openRingLedger;
  std::function<void()> openApprovalPage;
};
void SetPopMenuActions(PopMenuActions actions);
bool HasPopMenuActions();

// One picture button of an entry, made by the owner and handed to the list.
struct popMenuButton {
  int entryId = 0;
  RECT rect{0, 0, 0, 0};  // relative to the entry's rectangle
  CString caption;
  CString fontFace;
  int italic = 0;
  int bold = 0;
  float sizeFactor = 1.0f;  // height = factor x 16 for "맑은 고딕", x 13 for other faces
  COLORREF textColour = 0;
  int fontVariant = 0;      // part of the font key only
  CString fontKey;          // set by AddButtons
  CString picturePath;      // a four-frame strip
  int state = 0;            // frame: 0 normal, 1 pressed, 3 under the mouse
  int command = 0;          // WM_COMMAND id posted to the parent
};

struct popMenuList {
  int row = -1;
  RECT rect{0, 0, 0, 0};  // in list coordinates, written when the row is drawn
  int id = 0;
  std::vector<std::unique_ptr<popMenuButton>> buttons;
};

class CPopMenuList : public CUListCtrl {
 public:
  static constexpr int kRowHeight = 47;

  CPopMenuList();
  ~CPopMenuList() override;

  void AddEntry(int rowIndex, int id, const CString& label);
  void AddButtons(std::vector<std::unique_ptr<popMenuButton>> buttons);

  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }

  const std::vector<popMenuList>& Entries() const { return entries_; }
  size_t CachedFontCount() const { return fonts_.size(); }
  BOOL IsOverButton() const { return overButton_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnPointerMoved(WPARAM x, LPARAM y);
  LRESULT OnPress(WPARAM x, LPARAM y);
  LRESULT OnRelease(WPARAM x, LPARAM y);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnDestroy();

 private:
  popMenuList* EntryAt(int x, int y);
  void MarkButtons(int x, int y, int state);
  void RunEntryAction(int id);
  void DrawButtons(Gdiplus::Graphics* graphics, CDC* dc, const popMenuList& entry);

  std::vector<popMenuList> entries_;
  std::unique_ptr<Gdiplus::Image> arrowNormal_;
  std::unique_ptr<Gdiplus::Image> arrowSelected_;
  std::map<CString, std::unique_ptr<Gdiplus::Image>> pictures_;
  std::map<CString, std::unique_ptr<CUFont>> fonts_;
  BOOL overButton_ = FALSE;
  CUFont* listFont_ = nullptr;
};
