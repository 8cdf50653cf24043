#pragma once
// The named draw styles of the main views: each record holds the images, colours,
// fonts and metrics its view reads when it is created, with the built-in look as
// defaults. Fields are in the order the views read them; groups of sizes without
// a single role are arrays that the view's own code interprets.
#include <array>

#include "platform/win_types.h"
#include "ui/skin/gdi_mgr.h"

// A font entry of a style: face ("DEFAULT_FONT" or "" = the default face), size,
// bold, underline, italic, text colour.
struct STYLE_FONT {
  CString face;
  int size = 0;
  int bold = 0;
  int underline = 0;
  int italic = 0;
  COLORREF colour = RGB(0, 0, 0);

  qv::skin::FONT_DATA ToFontData() const { return qv::skin::FONT_DATA{face, size, bold, underline, italic}; }
};

inline STYLE_FONT StyleFont(int size, bool bold, COLORREF colour, const CString& face = CString()) {
  return STYLE_FONT{face, size, bold ? 1 : 0, 0, 0, colour};
}

struct drawStyle {
  virtual ~drawStyle() = default;
  CString text;
};

// "TREEVIEW": the organisation and buddy trees.
struct drawStyleTreeView : drawStyle {
  STYLE_FONT groupFont = StyleFont(15, true, RGB(51, 51, 51));
  STYLE_FONT myGroupFont = StyleFont(16, true, RGB(58, 118, 179));
  STYLE_FONT nameFont = StyleFont(14, false, RGB(0, 0, 0));
  STYLE_FONT infoFont = StyleFont(14, false, RGB(102, 102, 102));
  std::array<COLORREF, 2> lineColours{RGB(116, 175, 234), RGB(116, 175, 234)};
  std::array<int, 4> rowMetrics{40, 40, 20, 1};
  std::array<int, 3> indentMetrics{30, 50, 30};
  COLORREF selectedColour = RGB(255, 239, 165);
  COLORREF hoverColour = RGB(242, 242, 242);
  COLORREF backColour = RGB(255, 255, 255);
  std::array<CString, 12> statusImages{
      "icon_status_offline.png",         "icon_status_online.png",         "icon_status_away.png",
      "icon_status_phone.png",           "icon_status_meeting.png",        "icon_status_other.png",
      "nophoto_icon_status_offline.png", "nophoto_icon_status_online.png", "nophoto_icon_status_away.png",
      "nophoto_icon_status_phone.png",   "nophoto_icon_status_meeting.png", "nophoto_icon_status_other.png"};
};

// "TREECTRL": the tree control.
struct drawStyleTreeCtrl : drawStyle {
  STYLE_FONT groupFont = StyleFont(15, true, RGB(51, 51, 51));
  STYLE_FONT myGroupFont = StyleFont(16, true, RGB(58, 118, 179));
  STYLE_FONT infoFont = StyleFont(14, false, RGB(153, 153, 153));
  std::array<int, 4> rowMetrics{40, 40, 20, 1};
  std::array<int, 3> indentMetrics{40, 50, 30};
  COLORREF selectedColour = RGB(255, 239, 165);
  COLORREF hoverColour = RGB(242, 242, 242);
  COLORREF backColour = RGB(255, 255, 255);
  std::array<CString, 13> images{
      "icon_status_offline.png",         "icon_status_online.png",         "icon_status_away.png",
      "icon_status_phone.png",           "icon_status_meeting.png",        "icon_status_other.png",
      "nophoto_icon_status_offline.png", "nophoto_icon_status_online.png", "nophoto_icon_status_away.png",
      "nophoto_icon_status_phone.png",   "nophoto_icon_status_meeting.png", "nophoto_icon_status_other.png",
      "form_radiobtn.png"};
};

// One column of the search results.
struct SEARCH_COLUMN {
  int index = -1;
  int enabled = 0;
  CString code = "-1";
  int flag = 0;
  int value = -1;
  CString placeholder;
};

// "SEARCH": the user search results.
struct drawStyleSearch : drawStyle {
  drawStyleSearch();
  std::array<SEARCH_COLUMN, 10> columns;
  CString columnText = "15";
  std::array<STYLE_FONT, 12> fonts;
  std::array<int, 6> rowMetrics{40, 40, 20, 1, 50, 50};
  std::array<COLORREF, 3> brushColours{RGB(255, 239, 165), RGB(242, 242, 242), RGB(255, 255, 255)};
  std::array<int, 5> headerMetrics{0, 0, 5, 0, 45};
  COLORREF headerLineColour = RGB(219, 219, 219);
  STYLE_FONT countFont = StyleFont(17, false, RGB(28, 118, 179));
  COLORREF countColour = RGB(28, 118, 179);
  std::array<CString, 2> images{"btn_msg2.png", "icon_sorting.png"};
  int sortMetric = 16;
  COLORREF sortColour = RGB(116, 174, 234);
};

// "MAINVIEW": the main view's top bar and its navigation bar. The fields stand in
// the order a style module fills them.
struct drawStyleMainView : drawStyle {
  int navigationTop = 30;     // top of the navigation area, in the view and in its background image
  CString topBarImage;        // empty: no top-bar picture
  int navigationHeight = 65;
  CString navigationImage;    // the view's background image, shared with the navigation bar; empty: none
  // 0 stretches the background image over the navigation view, other values show the
  // part of it under the view; the top-bar picture is stretched whole when non-zero.
  int backgroundMode = 0;
  int buttonWidth = 77;
  int buttonHeight = 50;      // at most; the bar's height when smaller
  int sideMargin = 5;
  int buttonTop = 7;
  std::array<CString, 2> arrowImages{"btn_swipe_clue_left.png", "btn_swipe_clue_right.png"};
  int handCursor = 1;
  STYLE_FONT captionFont = StyleFont(16, true, RGB(58, 118, 179));  // its size is the caption height
  COLORREF captionColour = RGB(58, 118, 179);
  COLORREF captionHoverColour = RGB(0, 72, 122);
  COLORREF captionSelectedColour = RGB(255, 255, 255);  // selected or pressed
  int captionGap = 3;         // between icon and caption
  int badgeX = 7;
  int badgeY = 0;
  COLORREF spareColour = RGB(255, 255, 255);  // read by no view
  std::array<CString, 2> badgeImages{"icon_count_list.png", "icon_count_list2.png"};  // below 10, 10 and more
  std::array<CString, 3> badgeSlices{"", "", ""};  // left cap, middle, right cap; an empty left cap: images
  int spareValue = 0;         // read by no view
  int badgeRightAligned = 1;
  STYLE_FONT badgeFont = StyleFont(14, true, RGB(255, 255, 255), "DEFAULT_FONT");  // its colour is the text's
};

// "ALERT": the alert pop-ups.
struct drawStyleAlert : drawStyle {
  int extraWidth = 100;
  int extraHeight = 100;
  std::array<int, 2> titleMetrics{41, 1};
  COLORREF borderColour = RGB(202, 202, 202);
  int backMode = 0;
  CString backImage;
  std::array<int, 2> backSwitches{0, 1};
  std::array<COLORREF, 2> backColours{RGB(58, 118, 179), RGB(58, 118, 179)};
  CString closeImage = "btn_top_close.png";
  std::array<int, 3> closeMetrics{0, 10, 10};
  STYLE_FONT textFont = StyleFont(16, true, RGB(255, 255, 255));
  STYLE_FONT subTextFont = StyleFont(16, false, RGB(255, 255, 255));
  CString firstButtonImage;
  COLORREF firstButtonColour = RGB(58, 118, 179);
  int firstButtonSwitch = 1;
  STYLE_FONT buttonFont = StyleFont(16, false, RGB(255, 255, 255));
  CString secondButtonImage;
  COLORREF secondButtonColour = RGB(58, 118, 179);
};

// "QUICK": the quick-menu pop-up.
struct drawStyleQuickMenu : drawStyle {
  std::array<CString, 5> images{"quickmenu_bg_top.png", "quickmenu_bg_middle.png", "quickmenu_bg_bottom.png",
                                "quickmenu_small.png", ""};
  COLORREF backColour = RGB(249, 249, 249);
  std::array<int, 10> metrics{40, 8, 16, 16, 1, 0, 5, 10, 10, 0};
  COLORREF itemColour = RGB(249, 249, 249);
  STYLE_FONT font = StyleFont(14, false, RGB(0, 0, 0));
  std::array<int, 4> extraMetrics{0, 0, 0, 0};
};

// "SUBMESSAGEVIEW2": the note tab of the second generation.
struct drawStyleSubMessageView2 : drawStyle {
  std::array<int, 5> metrics{15, 10, 30, 16, 15};
  std::array<COLORREF, 8> colours{RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0),     RGB(136, 136, 136),
                                  RGB(221, 221, 221), RGB(0, 117, 197),   RGB(221, 221, 221), RGB(0, 0, 0)};
  std::array<int, 3> rowMetrics{15, 23, 27};
  STYLE_FONT font = StyleFont(14, false, RGB(0, 0, 0));
  STYLE_FONT boldFont = StyleFont(14, true, RGB(0, 117, 203));
};

struct STYLE_BUTTON {
  CString image;
  COLORREF textColour = RGB(255, 255, 255);
};

// "MESSAGEVIEW2": the note windows of the second generation.
struct drawStyleMessageView2 : drawStyle {
  std::array<STYLE_BUTTON, 7> buttons{
      STYLE_BUTTON{"form_btn_blue3.png"}, STYLE_BUTTON{"form_btn_gray3.png"}, STYLE_BUTTON{"form_btn_gray3.png"},
      STYLE_BUTTON{"form_btn_gray3.png"}, STYLE_BUTTON{"form_btn_blue3.png"}, STYLE_BUTTON{"form_btn_blue3.png"},
      STYLE_BUTTON{"form_btn_blue4.png"}};
  COLORREF backColour = RGB(228, 242, 254);
  COLORREF lineColour = RGB(200, 221, 241);
};

// "PROFILEEDIT": the profile editor.
struct drawStyleProfileEdit : drawStyle {
  COLORREF backColour = RGB(235, 241, 247);
};

// "DETAIL": the user detail view.
struct drawStyleDetailView : drawStyle {
  CString closeImage = "btn_top_close.png";
};
