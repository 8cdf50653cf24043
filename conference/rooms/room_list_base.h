#pragma once
// CRoomListBase: what the room lists of the conference tab (CConferenceList and its
// later generations) and of the video tab (CVideoList) share. It owns the current row
// (the one the keys move and a double click enters) and the list's answers to a
// double click (enter the row), a right click (the row menu) and the last row coming
// into view (told to the parent). Each list keeps its cells, its drawing, its menu
// table and what entering a row means.
#include <memory>
#include <utility>
#include <vector>

#include "ui/list/list_ctrl.h"

namespace Gdiplus {
class Image;
}
class CUFont;

class CRoomListBase : public CUListCtrl {
 public:
  int CurrentRow() const { return currentRow_; }

 protected:
  // The white list with the white scroll bar, titled for the reader of the screen.
  BOOL CreateRoomList(const CString& title, const RECT& rect, CWnd* parent, UINT id);
  // The lists' sans-serif font of the height and weight.
  static CUFont* RoomListFont(int height, int weight);
  // A picture of the list's skin folder; null when it cannot be read.
  std::unique_ptr<Gdiplus::Image> LoadSkinPicture(const char* name) const;
  // The row's background (selected, hovered or white) and the line under it, with
  // transparent text drawing after; returns the background.
  static COLORREF FillRoomRow(CDC* dc, int left, int top, int width, int bottom, COLORREF back, COLORREF line);

  void SetCurrentRow(int row) { currentRow_ = row; }
  // Selects the row alone, scrolls it into view and names it (nameColumn) to the
  // screen reader.
  void MoveCurrentRow(int to, int nameColumn);
  // The (id, text) items as a skinned pop-up menu; the chosen id, 0 for none.
  UINT TrackRoomMenu(const std::vector<std::pair<UINT, CString>>& items);

  // What a double click enters and a right click opens.
  virtual void EnterClickedRow(int row) = 0;
  virtual void ShowRowMenu(int row) = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int currentRow_ = -1;
};
