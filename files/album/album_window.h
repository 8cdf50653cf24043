#pragma once
// CAlbumWindow: the picture album, a resizable pop-up frame (window kind 17, found by
// its room key; a single picture's album has the empty key) holding one CAlbumView at
// (1, 1). It opens either one picture with its title or a room's pictures with the
// thumbnail strip; its mode never changes. Escape closes it (as USE_ESCAPE says).
#include "common/secondary_windows.h"
#include "files/album/album_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CAlbumWindow : public CUSkinFrameWnd, public IAlbumWindow {
 public:
  static constexpr int kCaptionHeight = 34;

  virtual BOOL OpenPicture(const RECT& rect, const CString& picturePath, const CString& pictureTitle, CWnd* parent,
                           const CString& key, int value, int saveAllowed);
  virtual BOOL OpenAlbum(const RECT& rect, const CStringArray& items, const CStringArray& names, const CString& key,
                         CWnd* parent, const CString& selectedItem, int value, int saveAllowed);

  CStringArray GetWindowKeys() const override { return CStringArray{key_}; }
  void ShowAlbumItem(const CString& sender, const CString& item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CAlbumView& View() { return view_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* previous);
  LRESULT OnShowItem(WPARAM wParam, LPARAM lParam);

 private:
  BOOL CreateAlbumFrame(const RECT& rect);

  CAlbumView view_;
  CStringArray items_;
  CStringArray names_;
  CString picturePath_;
  CString pictureTitle_;
  BOOL albumMode_ = FALSE;
  CString selectedItem_;
  int value_ = 0;
  int saveAllowed_ = 1;
  CString key_;
};

// The album's creator for the secondary-window openers (args: an ALBUM_OPEN).
void InstallAlbumWindowCreator();
