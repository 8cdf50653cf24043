#pragma once
// CAlbumView: the album window's only child. In album mode it holds the thumbnail
// strip with its scroll bar, the counter and the step buttons; in both modes the
// picture area, the zoom, fit, rotate, save and print buttons and its own caption
// buttons. Showing an item finds its full-size picture on disk or fetches it from the
// file server; a download's progress and end count only while its picture is the one
// shown (a slow earlier download just stays on disk), and a download that ended
// without a file leaves none behind. User-interface thread only.
#include <QImage>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "files/album/album_image_viewer.h"
#include "files/album/horizontal_scroll_bar.h"
#include "files/album/horizontal_scroll_view.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"

class CUFont;

// What the album shows, as its opener gave it.
struct AlbumContent {
  bool albumMode = false;
  CStringArray items;
  CStringArray names;
  CString picturePath;
  CString pictureTitle;
  CString selectedItem;
  CString key;
  int saveAllowed = 1;
};

// Prints the picture file for the album (path, the frame, the dialog's owner); FALSE
// when cancelled. Qt's print dialog unless a test puts another in place.
using AlbumPrintFunction = std::function<BOOL(const CString& path, HWND frame, CWnd* owner)>;
void SetAlbumPrintFunction(AlbumPrintFunction print);
// Asks for the path to save to (the view, default extension, default name, filter);
// empty when cancelled. The system's save dialog unless a test puts another in place.
using AlbumSaveNameFunction =
    std::function<CString(CWnd* owner, const CString& extension, const CString& name, const CString& filter)>;
void SetAlbumSaveNameFunction(AlbumSaveNameFunction ask);

class CAlbumView : public CUSkinView, public IScrollBarOwner {
 public:
  // The buttons of the album, by control id.
  enum ButtonId : UINT {
    kList = 1000, kPreviousDouble = 1001, kNextDouble = 1002, kMinimize = 1003, kMaximize = 1004,
    kRestore = 1005, kClose = 1006, kActualSize = 1007, kFit = 1008, kZoomIn = 1009, kZoomOut = 1010,
    kRotateLeft = 1011, kRotateRight = 1012, kSave = 1013, kPreviousCount = 1014, kNextCount = 1015,
    kPreviousLarge = 1016, kNextLarge = 1017, kPrint = 1020
  };
  static constexpr int kButtonCount = 19;
  static constexpr COLORREF kBackColour = RGB(0x31, 0x31, 0x31);

  CAlbumView();
  ~CAlbumView() override;

  void SetContent(const AlbumContent& content) { content_ = content; }
  BOOL CreatePictureView(const RECT& rect, CWnd* parent);
  BOOL CreateAlbumView(const RECT& rect, CWnd* parent);
  void HideListButton();

  // IScrollBarOwner
  int GetScrollCellWidth() const override { return 14; }
  int GetScrollCellHeight() const override { return 14; }
  const QImage& ScrollBarSprite() const override { return sprite_; }
  COLORREF ScrollBarBackColour() const override { return kBackColour; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnMaximizedChanged(BOOL maximized) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CUSkinButton* Button(UINT id);
  CHorizontalScrollView& Strip() { return strip_; }
  CHorizontalScrollBar& Bar() { return bar_; }
  CAlbumImageViewer& Picture() { return picture_; }
  CUSkinLabel& Counter() { return counter_; }
  const CString& TitleText() const { return title_; }
  const CString& ShownFileName() const { return shownFileName_; }
  const AlbumContent& Content() const { return content_; }
  void SaveAs();
  void Print();

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* previous);
  void OnButton(UINT id);
  LRESULT OnShowItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnSyncScroll(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowPicture(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);

 private:
  struct PendingDownload {
    CString localPath;
    bool existedBefore = false;
  };

  BOOL CreateForMode(const RECT& rect, CWnd* parent, bool albumMode);
  void CreateButtons();
  bool ButtonWanted(UINT id) const;
  void ShowFirstItem();
  void ShowItem(const CString& senderText, const CString& item);
  void FetchPicture(const CString& stem, const CString& folder, const CString& localName, const CString& localPath);
  void SetTitle(const CString& title);
  void UpdateCounter();
  void LayoutButtons(int W, int H);
  void OpenRoomDrawer();
  CString CurrentStem() const;

  AlbumContent content_;
  CHorizontalScrollView strip_;
  CHorizontalScrollBar bar_;
  std::array<std::unique_ptr<CUSkinButton>, kButtonCount> buttons_;
  CUFont* titleFont_ = nullptr;
  CUFont* smallFont_ = nullptr;
  CString title_;
  CUSkinLabel counter_;
  CAlbumImageViewer picture_;
  CString shownFileName_;
  BOOL listButtonHidden_ = FALSE;
  QImage sprite_;
  std::map<CString, PendingDownload> downloads_;  // by the server's key
  CString shownItem_;
};
