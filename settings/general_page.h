#pragma once
// The General page ("기본", page 1): start with the desktop session and sign in
// automatically, the sticky-note program at sign-in, the window's start corner, the
// client's base font (through the font chooser in base-font mode), what a double click
// on a user does, the away and lock minutes, the phone-number and password links, the
// hot-key settings, the reset of the remembered login IDs and (generation 2) the deletion interval of
// received files. Which rows exist follows the INI switches and the site profile; the
// page loads when created and writes on Apply, which asks for a restart only for a
// changed corner, face, size or (generation 2) interval. Generation 1's double-click
// replacement (an action of a switched-off main function) is written while loading.
#include <QImage>

#include "settings/settings_page.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

inline constexpr UINT ID_GENERAL_AUTORUN = 1000;
inline constexpr UINT ID_GENERAL_AUTOLOGIN = 1001;
inline constexpr UINT ID_GENERAL_POSITION = 1002;
inline constexpr UINT ID_GENERAL_DBLCLICK = 1003;
inline constexpr UINT ID_GENERAL_AWAY = 1004;
inline constexpr UINT ID_GENERAL_LOCK = 1005;
inline constexpr UINT ID_GENERAL_STICKY = 1006;
inline constexpr UINT ID_GENERAL_FONT = 1100;
inline constexpr UINT ID_GENERAL_PHONE_LINK = 1101;
inline constexpr UINT ID_GENERAL_PASSWORD_LINK = 1102;
inline constexpr UINT ID_GENERAL_HOT_KEYS = 1103;
inline constexpr UINT ID_GENERAL_LOGIN_IDS = 1104;
// The second generation's selector arrows.
inline constexpr UINT ID_GENERAL_DBLCLICK_ARROW = 1102;
inline constexpr UINT ID_GENERAL_DELETE_ARROW = 1103;

class CConfigurationBase : public CSettingsPage {
 public:
  explicit CConfigurationBase(int generation = 1) : generation_(generation) {}

  int Apply() override;

  // What the page shows (for its tests and its owner).
  bool HasAutoRunBox() const { return autoRunBox_.GetSafeHwnd() != 0; }
  bool HasAutoLoginBox() const { return autoLoginBoxMade_; }
  bool HasStickyBox() const { return stickyBox_.GetSafeHwnd() != 0; }
  CUSkinCheckBox& AutoRunBox() { return autoRunBox_; }
  CUSkinCheckBox& AutoLoginBox() { return autoLoginBox_; }
  CUDropDownList& PositionList() { return positionList_; }
  CUDropDownList& DoubleClickList() { return doubleClickList_; }
  CUSkinEdit& AwayEdit() { return awayEdit_; }
  CUSkinEdit& LockEdit() { return lockEdit_; }
  CString DoubleClickText() const { return doubleClickText_; }
  void SetDoubleClickText(const CString& text) { doubleClickText_ = text; }
  CString DeleteIntervalText() const { return deleteText_; }
  void SetDeleteIntervalText(const CString& text) { deleteText_ = text; }
  CWnd* FontWindow() const { return fontWindow_; }
  CWnd* HotKeyWindow() const { return hotKeyWindow_; }
  bool HasHotKeyRow() const { return rows_.hotKeys; }
  void OnHotKeyButton();
  CString PendingFace() const { return pendingFace_; }
  float PendingScale() const { return pendingScale_; }
  void OnFontButton();
  void OnLoginIdReset();

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnPhoneLink();
  void OnPasswordLink();
  void OnCommand1102();
  void OnCommand1103();
  void OnDoubleClickArrow();
  void OnDeleteArrow();
  LRESULT OnFontSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnChildClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnListDeactivated(WPARAM wParam, LPARAM lParam);

 private:
  struct Rows {
    bool autoRunSection = false;
    bool autoLogin = false;
    bool sticky = false;
    bool screenHeading = false;
    bool position = false;
    bool font = false;
    bool lock = false;
    bool phoneLink = false;
    bool passwordLink = false;
    bool loginIds = false;
    bool hotKeys = false;
    bool hotKeyWarning = false;
    bool fileDelete = false;
  };
  bool Second() const { return generation_ == 2; }
  Rows DecideRows() const;
  void CreateControls();
  void CreateLabel(CUSkinLabel& label, const CString& text, int size, bool bold, Gdiplus::ARGB colour);
  void CreateCheck(CUSkinCheckBox& box, const CString& caption, UINT id);
  void CreateSmallButton(CUSkinButton& button, const CString& caption, UINT id);
  void CreateMinuteEdit(CUSkinEdit& edit, UINT id);
  void LoadValues();
  void LoadDoubleClick();
  void LayoutFirstGeneration(int w);
  void LayoutSecondGeneration(int w);
  CRect DoubleClickBox() const;
  CRect DeleteBox() const;
  void TrackSelector(CUSkinButton& arrow, const CStringArray& items, int rows, CString* text, bool* closedOver);
  void OpenLink(const CString& section, const CString& name);
  CString SelectedDoubleClick() const;

  int generation_;
  Rows rows_;
  // The loaded values.
  CString autoRun_, autoLogin_, sticky_, position_, font_, doubleClick_, away_, lock_, deleteInterval_;
  CString pendingFace_;
  float pendingScale_ = 1.0f;
  bool autoLoginBoxMade_ = false;
  CWnd* fontWindow_ = nullptr;
  CWnd* hotKeyWindow_ = nullptr;

  CUSkinLabel autoRunHeading_, screenHeading_, actionHeading_, fileHeading_;
  CUSkinCheckBox autoRunBox_, autoLoginBox_, stickyBox_;
  CUSkinLabel positionLabel_, fontLabel_, fontNote1_, fontNote2_, doubleClickLabel_, awayLabel_, awayUnit_;
  CUSkinLabel lockLabel_, lockUnit_, phoneLabel_, passwordLabel_, loginIdLabel_, deleteLabel_;
  CUSkinLabel hotKeyLabel_, hotKeyWarning_;
  CUDropDownList positionList_, doubleClickList_;
  CUSkinButton fontButton_, phoneButton_, passwordButton_, loginIdButton_, hotKeyButton_;
  CUSkinButton doubleClickArrow_, deleteArrow_;
  CUSkinEdit awayEdit_, lockEdit_;
  // The second generation's selectors.
  CString doubleClickText_, deleteText_;
  bool doubleClickClosedOver_ = false;
  bool deleteClosedOver_ = false;
  QImage bullet_;
};

class CConfigurationBase2 : public CConfigurationBase {
 public:
  CConfigurationBase2() : CConfigurationBase(2) {}
};

// The double-click actions and their captions; the file-deletion intervals.
CString DoubleClickActionOf(const CString& caption);
CString DoubleClickCaptionOf(const CString& action);
CString DeleteIntervalCaptionOf(const CString& days);
CString DeleteIntervalDaysOf(const CString& caption);
CStringArray DeleteIntervalCaptions();
