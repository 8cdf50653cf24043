#pragma once
// CSubOtherView: the "more" page of the main view. From the top: the signed-in
// user's profile card (round photo with a presence icon, name and phone, position and
// department, profile message; a click on the photo opens the profile editor), the
// list of further features that OtherList.ini configures (CUOtherList), and, while
// the server announces one, a web banner strip in an embedded page (CUBrowser).
// The list's items run the built-in actions (settings, about, update check, manual,
// agent action, backup and restore) or open configured web links.
// User-interface thread only; the banner's address may arrive on the receive thread
// and is posted over.
#include <QImage>
#include <array>
#include <memory>

#include "mainview/more_list.h"
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "ui/skin/drawn_texts.h"

class CUBrowser;
class CUFont;

// Page messages (relative to WM_USER, as the hub and the main view send them).
inline constexpr UINT UM_MORE_RELOAD_PHOTO = WM_USER + 53;
inline constexpr UINT UM_MORE_WEB_BANNER = WM_USER + 1950;  // lParam: the address, an owned CString

// The page's banner browser's control id.
inline constexpr UINT kMoreBannerBrowserId = 9999;

class CSubOtherView : public CSubOtherInterface, public IDrawnTexts {
 public:
  static constexpr int kCardHeight = 85;
  static constexpr int kListTop = 86;
  static CRect PhotoRect() { return CRect(10, 12, 70, 72); }

  CSubOtherView();
  ~CSubOtherView() override;

  // Creates the page as a hidden child of the parent, with its list filled.
  BOOL CreatePage(CWnd* parent);

  void OnAfterLogin() override;
  void NavigateWebPage() override;
  // The server's banner address (any thread): handed over to the page by message.
  void SetWebBannerUrl(const CString& address);

  CUOtherList& List() { return list_; }
  CUBrowser* BannerBrowser() const { return browser_.get(); }
  CString BannerAddress() const { return bannerAddress_; }
  const QImage& Photo() const { return photo_; }
  // The name line as it is drawn.
  CString NameLine() const;
  // The profile card's four texts (name, department, message label, profile message),
  // as the card draws them; the department and the message end with "…" when too long.
  std::vector<DrawnText> DrawnTexts() const override;
  // The proposed backup file name: "<program>_<18-character time key>.bak".
  static CString ProposedBackupName();

 protected:
  DECLARE_MESSAGE_MAP()
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  LRESULT OnItemChosen(WPARAM id, LPARAM action);
  LRESULT OnPhotoReady(WPARAM id, LPARAM path);
  LRESULT OnReloadPhoto(WPARAM, LPARAM);
  LRESULT OnIgnoredChange(WPARAM, LPARAM);
  LRESULT OnOwnUserChanged(WPARAM, LPARAM);
  LRESULT OnRepaintForChange(WPARAM, LPARAM);
  LRESULT OnWebBanner(WPARAM, LPARAM);
  LRESULT OnSloganChanged(WPARAM, LPARAM);

 private:
  class BannerObserver;
  void FillList();
  void RunItemAction(const CString& action);
  void OpenConfiguredLink(const CString& action);
  void BackUp();
  void Restore();
  void ApplyWebBannerUrl(const CString& address);
  void PlaceChildren(int width, int height);
  bool BannerOn() const { return !bannerAddress_.isEmpty(); }
  void DrawProfileCard(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  std::vector<DrawnText> ProfileTexts(CDC* dc, const CRect& client) const;

  CUOtherList list_;
  std::unique_ptr<CUBrowser> browser_;
  std::unique_ptr<BannerObserver> bannerObserver_;
  CSloganBanner slogan_;
  std::array<std::unique_ptr<Gdiplus::Image>, 6> presenceIcons_;
  QImage photo_;
  CUFont* nameFont_ = nullptr;
  CUFont* departmentFont_ = nullptr;
  CUFont* messageFont_ = nullptr;
  bool photoPressed_ = false;
  CString bannerAddress_;
  bool bannerNavigated_ = false;
  bool agentActionLooked_ = false;
  void* agentAction_ = nullptr;
};

// The more page's creator: a CSubOtherView made as a hidden child of the parent.
CSubOtherView* CreateMorePage(CWnd* parent);
