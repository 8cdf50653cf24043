#pragma once
// CUserDetailView2: the second look of the user detail window ("정보보기"): the
// 87-px photo, then labelled rows (employee number, name, position, department, the
// duties in two lines, the extra extensions each with a call icon, the mobile number
// with one, the e-mail address with a copy button). A click on a callable number
// asks and dials it from the own office phone. User-interface thread only.
#include <QImage>

#include "org/hit_area_pool.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

class CUFont;

// A clickable number: the user, the icon's rectangle, the number and its line (0-2
// the extensions, 99 the mobile).
struct DetailNumberArea {
  CString id;
  CRect rect;
  CString number;
  int kind = 0;
};

class CUserDetailView2 : public CUSkinView {
 public:
  enum : UINT { kSubmit = 1001, kClose = 1002, kCopy = 1003 };
  static constexpr int kMobileKind = 99;

  virtual BOOL Create(CWnd* parent, const CString& userId, const CString& layoutText);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  // Dials the number from the own office number (nothing without the own record).
  static void CallNumber(const CString& userId, const CString& number);

  // ---- what tests read ----
  const CStringArray& Extensions() const { return extensions_; }
  const CString& Duties() const { return duties_; }
  // The duties as the last paint wrapped them.
  const CString& ShownDuties() const { return shownDuties_; }
  const CString& Mobile() const { return mobile_; }
  const CString& Email() const { return email_; }
  size_t NumberAreaCount() const { return areas_.UsedCount(); }
  const DetailNumberArea& NumberArea(size_t i) const { return areas_.At(i); }
  bool HandCursor() const { return handCursor_; }
  bool CloseOnAlert() const { return closeOnAlert_ != 0; }
  CUSkinButton& CopyButton() { return copyButton_; }
  // The rows' wrap width of the duties.
  static constexpr int kValueLeft = 100;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnCommandId(UINT id);
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnSubmitResult(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyUserRecord(const CString& record);
  void ClickNumber(const DetailNumberArea& area);
  CString PhoneStateOf(int kind) const;
  HWND FrameHwnd() const;
  int DrawRow(Gdiplus::Graphics* graphics, const CString& label, const CString& value, int y, int height);

  CString userId_;
  CString name_, position_, department_, duties_, shownDuties_;
  CStringArray extensions_;
  CString mobile_, email_;
  CString layoutText_;
  CUFont* boldFont_ = nullptr;
  CUFont* labelFont_ = nullptr;
  QImage photo_;
  QImage callIcon_;
  CRect photoRect_;
  CUSkinButton submitButton_;
  CUSkinButton closeButton_;
  CUSkinButton copyButton_;
  CLoading loading_;
  bool editable_ = false;
  int closeOnAlert_ = 1;
  CHitAreaPool<DetailNumberArea> areas_;
  bool handCursor_ = false;
  CRect emailRect_;
};
