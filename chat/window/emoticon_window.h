#pragma once
// CEmoticonWindow: the emoticon picker beside a chat window. It shows the pictures of
// the emoticon index in a grid; a click selects one (the chat window's send command
// takes the selected path as the pending emoticon), a double click picks it: the
// picker posts WM_USER+104 with a heap copy of the picture's path to its chat window.
// When it closes it posts UM_FRAME_CLOSED with itself to the chat window, which then
// forgets it. It deletes itself with its window.
#include <vector>

#include "platform/window/wnd.h"

inline constexpr int kEmoticonCell = 40;
inline constexpr int kEmoticonMargin = 10;

class CEmoticonWindow : public CWnd {
 public:
  // Creates the picker owned by the chat window at rect (screen), not yet shown.
  BOOL Open(CWnd* chatWindow, const CRect& rect);
  // After the chat window moved it: the picker repaints at its new place.
  void RefreshPosition();

  CString GetSelectedPath() const { return selectedPath_; }
  const CStringArray& Names() const { return names_; }
  // The cell of the name's picture (client coordinates); empty for an unknown name.
  CRect CellRect(int index) const;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void PostNcDestroy() override { delete this; }
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  LRESULT OnSetOpacity(WPARAM percent, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int Columns() const;
  int CellAt(CPoint point) const;

  HWND chatWindow_ = 0;  // by handle: the picker may outlive its frame by a turn
  CStringArray names_;
  int selected_ = -1;
  CString selectedPath_;
};
