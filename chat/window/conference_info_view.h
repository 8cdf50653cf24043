#pragma once
// CConferenceInfoView: the strip at the top of a conference room's chat view: who
// opened the conference and when, its subject and its description, above a bar that
// folds the strip down to the bar alone ("접어두기") and unfolds it again ("펼치기").
// The chat view creates it, fills it with SetInfo, asks it for the height it needs
// whenever it lays itself out and for the subject (the video command passes it on).
#include "platform/window/view.h"

namespace Gdiplus {
class Image;
}
class CUFont;

inline constexpr int kConferenceFoldedHeight = 40;
inline constexpr int kConferenceBarHeight = 38;

class CConferenceInfoView : public CView {
 public:
  CConferenceInfoView();
  ~CConferenceInfoView() override;

  BOOL Create(CWnd* parent, const RECT& rect, UINT id);

  void SetInfo(const CString& creator, const CString& openDate, const CString& subject, const CString& description);
  // The height the strip needs at the chat view's present width (0 below a width of 1).
  int GetNeededHeight();
  CString GetSubject() const { return subject_; }

  bool IsFolded() const { return folded_ != 0; }
  const CRect& FoldBarRect() const { return foldBarRect_; }
  // The description cut into display lines by the last measurement.
  const CStringArray& WrappedLines() const { return wrappedLines_; }

 protected:
  void OnDraw(CDC* dc) override;
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  struct Heights {
    int header = 0;       // h2
    int subject = 0;      // h1
    int line = 0;         // l
  };
  Heights Measure(CDC* dc) const;
  int ParentClientWidth() const;
  void WrapDescription(CDC* dc, int availableWidth);
  int BarTop(const Heights& h) const;
  void DrawHeader(CDC* dc);
  int DrawSubject(CDC* dc, int top, int right, const Heights& h);
  void DrawDescription(CDC* dc, int top, const Heights& h);
  void DrawFoldBar(CDC* dc, int top, int width);

  CString subject_;
  CString description_;
  CString creator_;
  CString openDate_;
  CUFont* subjectFont_ = nullptr;
  CUFont* descriptionFont_ = nullptr;
  CUFont* headerFont_ = nullptr;
  CStringArray wrappedLines_;
  Gdiplus::Image* separatorImage_ = nullptr;
  CRect foldBarRect_;
  int pressed_ = 0;
  int folded_ = 0;
};
