#pragma once
// CUSkinView: the base of the client's content views. It draws a title bar (a
// background image or colour, up to two icons, the title and the minimise,
// maximise/restore and close buttons plus any additional top buttons), a body
// background (a colour, or an image covering, stretched or tiled), paints through
// a memory DC with DrawContent as the derived view's hook, forwards presses in its
// top strip to the frame so the frame can be dragged, and enters and leaves a modal
// state by message. The view is a member of its owner and is not deleted with its
// window.
#include <map>
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/window/tool_tip.h"
#include "platform/window/view.h"
#include "ui/skin/modal_state_messages.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/skin_button.h"

class CBrush;
class CPen;
class CUFont;
class ImageEx;

// UM_ENTER_MODAL_STATE and UM_LEAVE_MODAL_STATE: ui/skin/modal_state_messages.h.

// Title-bar command ids.
constexpr UINT ID_VIEW_HOME_PAGE = 5000;
constexpr UINT ID_VIEW_MINIMIZE = 5001;
constexpr UINT ID_VIEW_MAXIMIZE = 5002;
constexpr UINT ID_VIEW_RESTORE = 5003;
constexpr UINT ID_VIEW_CLOSE = 5004;

// The title buttons a view asks for.
constexpr int TITLE_BUTTON_MINIMIZE = 1;
constexpr int TITLE_BUTTON_MAXIMIZE = 2;  // maximise and restore
constexpr int TITLE_BUTTON_CLOSE = 4;

// Body image modes.
constexpr int BACKGROUND_COVER = 1;
constexpr int BACKGROUND_STRETCH = 2;
constexpr int BACKGROUND_TILE = 0;

struct AdditionalTopButton {
  CString imageName;
  CString extraImageName;  // a picture drawn beside the button, may be empty
  CString tooltip;
  int commandId = 0;
  CRect extraImageRect;                  // filled by the layout
  std::shared_ptr<CUSkinButton> button;  // null until created, and when its image is missing
};

class CUSkinView : public CView {
 public:
  CUSkinView();
  ~CUSkinView() override;

  virtual void EnterModalState() { EnableWindow(FALSE); }
  virtual void LeaveModalState() { EnableWindow(TRUE); }
  virtual void DrawContent(CDC*, Gdiplus::Graphics*) {}
  // A view that draws its own caption paints it here, on the memory DC before the
  // content (its caption buttons take their background from it).
  virtual void DrawChrome(CDC*, Gdiplus::Graphics*) {}
  virtual void OnMaximizedChanged(BOOL) {}
  virtual BOOL OnViewKeyDown(UINT) { return FALSE; }
  virtual int GetRClickMenuContext() { return 0; }
  virtual BOOL IsRClickMenuItemAllowed(const RClickMenu*, int) { return TRUE; }
  // Appends rule `index` of the view's rules; the base passes no selected rows
  // (views whose rules test the selection override it).
  virtual void BuildRClickMenu(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                               BOOL allowed, int context, RClickCommandData* commandData, CString* title);
  // The whole menu from the rules of the view's menu name; FALSE when it has none.
  BOOL BuildRuleMenu(CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData, CString* title);
  void SetRClickMenuName(const CString& name) { rclickMenuName_ = name; }
  CString GetRClickMenuName() const { return rclickMenuName_; }
  virtual BOOL CreateView(const RECT& rect, CWnd* parent, COLORREF backColour, int viewValue, BOOL forwardDrags);

  void DrawTitleBar(CDC* dc, Gdiplus::Graphics* graphics);
  void InvalidateTitleBar();
  void SetBackColor(COLORREF colour);
  COLORREF GetBackColor() const { return backColour_; }
  void SetBackgroundImage(const CString& path, int mode, CWnd* areaWindow);
  void SetDragHeight(int height) { dragHeight_ = height; }
  void AddManagedWindow(CWnd* window);
  void SetToolTipText(CWnd* child, const CString& text);
  void AddToolTipRect(const RECT& rect, const CString& text);
  BOOL PlayAnimation(const CString& imagePath, int centreX, int centreY);
  void DeleteAnimation();
  ImageEx* Animation() const { return animation_.get(); }

  // Set before CreateView by derived views.
  void SetTitleText(const CString& text) { titleText_ = text; }
  const CString& GetTitleText() const { return titleText_; }
  void SetTitleAlignment(int alignment) { titleAlignment_ = alignment; }
  void SetTitleTextColour(COLORREF colour) { titleTextColour_ = colour; }
  void SetTitleBackColour(COLORREF colour) { titleBackColour_ = colour; }
  void SetTitleLineColour(COLORREF colour) { titleLineColour_ = colour; }
  void SetTitleFont(CUFont* font) { titleFont_ = font; }
  void SetFirstIconName(const CString& name) { firstIconName_ = name; }
  void SetSecondIconName(const CString& name) { secondIconName_ = name; }
  void SetTitleImageName(const CString& name) { titleImageName_ = name; }
  void SetAlternateTitleImageName(const CString& name) { alternateTitleImageName_ = name; }
  void SetMainTitleImageWins(BOOL wins) { mainTitleImageWins_ = wins; }
  void SetTitleButtonsWanted(BOOL wanted) { titleButtonsWanted_ = wanted; }
  void SetTitleButtonSet(int bits) { titleButtonSet_ = bits; }
  void SetTitleButtonTooltips(BOOL on) { titleButtonTooltips_ = on; }
  void SetTitleButtonImages(const CString& minimize, const CString& maximize, const CString& restore,
                            const CString& close);
  void AddAdditionalTopButton(const CString& imageName, const CString& extraImageName, const CString& tooltip,
                              int commandId);

  int GetTitleHeight() const { return titleHeight_; }
  // Set before CreateView by views whose title bar has its own height.
  void SetTitleHeight(int height) { titleHeight_ = height; }
  int GetViewValue() const { return viewValue_; }
  CUSkinButton& MinimizeButton() { return minimizeButton_; }
  CUSkinButton& MaximizeButton() { return maximizeButton_; }
  CUSkinButton& RestoreButton() { return restoreButton_; }
  CUSkinButton& CloseButton() { return closeButton_; }
  const std::vector<AdditionalTopButton>& AdditionalTopButtons() const { return additionalButtons_; }
  const std::vector<CWnd*>& ManagedWindows() const { return managed_; }
  CToolTipCtrl& ToolTip() { return toolTip_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnDraw(CDC* dc) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnHomePage();
  void OnMinimizeButton();
  void OnMaximizeButton();
  void OnRestoreButton();
  void OnCloseButton();
  LRESULT OnEnterModalState(WPARAM, LPARAM);
  LRESULT OnLeaveModalState(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  COLORREF backColour_ = RGB(255, 255, 255);
  CString titleText_;

 private:
  void CreateTitleButtons();
  void LoadTitleImages();
  void MakeTitleButton(CUSkinButton& button, const CString& image, UINT id, bool visible, const CString& tooltip);
  void LayoutTitleButtons(int cx);
  void PaintBackgroundImage(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  void PaintTitleText(CDC* dc, Gdiplus::Graphics* graphics, int left, int width, int height);
  void SendTitleButtonBackgrounds(CDC* dc, Gdiplus::Graphics* graphics);
  void ManageTitleButtons();
  static std::unique_ptr<Gdiplus::Image> LoadNamed(const CString& name);

  CBrush* backBrush_ = nullptr;
  int viewValue_ = 0;
  BOOL forwardDrags_ = FALSE;
  CToolTipCtrl toolTip_;
  int dragHeight_ = 50;
  std::unique_ptr<ImageEx> animation_;
  std::unique_ptr<Gdiplus::Image> backgroundImage_;
  int backgroundMode_ = BACKGROUND_TILE;
  CWnd* backgroundArea_ = nullptr;
  CUFont* titleFont_ = nullptr;
  int titleAlignment_ = 1;
  COLORREF titleTextColour_;
  COLORREF titleBackColour_;
  CBrush* titleBrush_ = nullptr;
  COLORREF titleLineColour_ = RGB(255, 0, 255);
  CPen* titleLinePen_ = nullptr;
  CString firstIconName_;
  std::unique_ptr<Gdiplus::Image> firstIcon_;
  CString secondIconName_;
  std::unique_ptr<Gdiplus::Image> secondIcon_;
  CString titleImageName_;
  std::unique_ptr<Gdiplus::Image> titleImage_;
  CString alternateTitleImageName_;
  std::unique_ptr<Gdiplus::Image> alternateTitleImage_;
  BOOL mainTitleImageWins_ = FALSE;
  int titleHeight_ = 34;
  int backgroundTop_ = -1;
  BOOL titleButtonsWanted_ = FALSE;
  CUSkinButton minimizeButton_;
  CUSkinButton maximizeButton_;
  CUSkinButton restoreButton_;
  CUSkinButton closeButton_;
  int titleButtonSet_ = TITLE_BUTTON_MINIMIZE | TITLE_BUTTON_MAXIMIZE | TITLE_BUTTON_CLOSE;
  BOOL titleButtonTooltips_ = TRUE;
  CString minimizeImage_ = QStringLiteral("btn_top_min_navigation.png");
  CString maximizeImage_ = QStringLiteral("btn_top_max_navigation.png");
  CString restoreImage_ = QStringLiteral("btn_top_org_navigation.png");
  CString closeImage_ = QStringLiteral("btn_top_close_navigation.png");
  std::vector<AdditionalTopButton> additionalButtons_;
  std::map<CString, std::unique_ptr<Gdiplus::Image>> additionalImages_;
  std::vector<CWnd*> managed_;
  CString rclickMenuName_;
  RClickMenuBuild rclickBuild_;
};
