#pragma once
// CHeaderFooterEditor: the pop-up in which the user writes the header ("머리글") and
// the footer ("꼬리글") that the note windows add to his or her notes, formats each
// (face, size, bold, italic, underline, colour) and switches each on or off. Apply
// stores both texts as RTF in the local store; Cancel and the close button store
// nothing. The owner allocates it with new and calls Create; the editor tells the
// owner UM_POPUP_CLOSED when its window goes and then deletes itself.
#include <array>
#include <memory>

#include "common/ufont.h"
#include "platform/window/wnd.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "ui/skin/skin_button.h"

class CHeaderFooterEditor : public CWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 371;
  enum Text { kHeader = 0, kFooter = 1 };
  // Command ids: Apply, Cancel (also the close button), the use boxes, then per text
  // face, size, bold, italic, underline and colour (header first, footer from 1010).
  static constexpr UINT kApply = 1000;
  static constexpr UINT kCancel = 1001;
  static constexpr UINT kHeaderUse = 1002;
  static constexpr UINT kFooterUse = 1003;
  static constexpr UINT kHeaderFace = 1004;
  static constexpr UINT kFooterFace = 1010;
  enum Tool { kFace = 0, kSize = 1, kBold = 2, kItalic = 3, kUnderline = 4, kColour = 5 };
  static UINT ToolId(Text text, Tool tool) { return (text == kHeader ? kHeaderFace : kFooterFace) + tool; }

  struct ToolState {
    CString face = QStringLiteral(u"돋움체");
    CString size;
    BOOL bold = FALSE;
    BOOL italic = FALSE;
    BOOL underline = FALSE;
    COLORREF colour = 0;
  };

  CHeaderFooterEditor();
  ~CHeaderFooterEditor() override;

  virtual BOOL Create(CWnd* owner);

  static const CStringArray& FaceList();
  static const CStringArray& SizeList();

  const ToolState& State(Text text) const { return states_[text]; }
  CURichEditCtrl& Edit(Text text) { return edits_[text]; }
  CUSkinCheckBox& UseBox(Text text) { return useBoxes_[text]; }
  CUSkinButton* ToolButton(Text text, Tool tool);
  // The face, size and style boxes of a text's tool bar, as the last paint drew them.
  CRect ToolBox(Text text, int box) const;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnCommandId(UINT id);
  LRESULT OnFontReport(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override { delete this; }

 private:
  void LoadStoredTexts(CString* texts, bool* uses);
  void CreateEdit(Text text, const CString& stored);
  void CreateToolButtons(Text text);
  void CreateUseBox(Text text, bool checked);
  void ApplyFont(Text text);
  void RedrawToolButtons();
  void OpenList(Text text, Tool tool);
  void ChooseColour(Text text);
  void OnApply();
  int BandTop(Text text) const { return text == kHeader ? 84 : 214; }
  void PaintText(CDC& dc, Text text);

  HWND owner_ = 0;
  std::array<ToolState, 2> states_;
  std::array<CURichEditCtrl, 2> edits_;
  std::array<CURichEditScrollBar, 2> scrollBars_;
  std::array<CUSkinCheckBox, 2> useBoxes_;
  std::array<std::array<std::unique_ptr<CUSkinButton>, 6>, 2> tools_;
  CUSkinButton applyButton_;
  CUSkinButton cancelButton_;
  CUSkinButton closeButton_;
  CUFont* boldFont_ = nullptr;    // 17 px, weight 700
  CUFont* normalFont_ = nullptr;  // 14 px, weight 400
  std::array<std::array<CRect, 3>, 2> boxes_{};
};
