#pragma once
// The about window ("메신저 정보"): the logo, the version and build, the update date,
// the organisation's name, the copyright and an optional warning, worded by each site
// in the installed Client.ini [CLIENT]. Two generations, each a frame holding one
// view; every opening makes a new window.
#include "ui/skin/drawn_texts.h"
#include <memory>

#include "platform/draw/graphics.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

inline constexpr int kAboutWindowKind = 23;
inline constexpr UINT IDC_ABOUT_CLOSE = 1000;
inline constexpr UINT IDC_ABOUT_OK = 1001;

// The texts a view shows, prepared when it is created.
struct AboutTexts {
  CString company;    // first generation: the server's company name wins when present
  CString version;
  CString update;
  CString copyright;  // "\n" written as backslash-n in the file turned into line breaks
  CString warning;
};
// The build's version "7.0.2.107295" and its build number.
CString BuildVersionText();
AboutTexts FirstGenerationAboutTexts(int currentYear);
AboutTexts SecondGenerationAboutTexts();

class CMessengerInfoView : public CUSkinView, public IDrawnTexts {
 public:
  // The title, the subtitle and company bands, and the version, update, copyright and
  // warning lines, each line of a text of several lines in its share of the rectangle.
  std::vector<DrawnText> DrawnTexts() const override;
  const AboutTexts& Texts() const { return texts_; }
  CUSkinButton& CloseButton() { return close_; }
  CUSkinButton& OkButton() { return ok_; }

 protected:
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  struct Row {
    DrawnText text;
    Gdiplus::Color colour;
    bool centred = false;
  };
  std::vector<Row> Rows() const;

  AboutTexts texts_;
  CUSkinButton close_;
  CUSkinButton ok_;
  std::unique_ptr<Gdiplus::Image> logo_;
  CUFont* titleFont_ = nullptr;
  CUFont* headingFont_ = nullptr;
  CUFont* textFont_ = nullptr;
};

class CMessengerInfoView2 : public CUSkinView, public IDrawnTexts {
 public:
  // Version, update, subtitle, company, warning and copyright lines, top to bottom, in
  // the rows the view draws them in.
  std::vector<DrawnText> DrawnTexts() const override;
  const AboutTexts& Texts() const { return texts_; }
  const CStringArray& WarningLines() const { return warningLines_; }
  const CStringArray& CopyrightLines() const { return copyrightLines_; }
  CUSkinButton& CloseButton() { return close_; }

 protected:
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  struct Row {
    DrawnText text;
    bool warning = false;  // drawn light blue, the others white
  };
  std::vector<Row> Rows() const;

  AboutTexts texts_;
  CStringArray warningLines_;
  CStringArray copyrightLines_;
  CUSkinButton close_;
  std::unique_ptr<Gdiplus::Image> logo_;
  CUFont* smallFont_ = nullptr;
  CUFont* headingFont_ = nullptr;
  CUFont* textFont_ = nullptr;
};

// The frame base of both generations: centred on the primary screen, Escape closes
// it unless Client.ini [CLIENT] USE_ESCAPE is not "Y".
class CMessengerInfoWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL Open() = 0;
  virtual CUSkinView& View() = 0;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OpenCentred(int width, int height);
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

class CMessengerInfoWindow : public CMessengerInfoWindowInterface {
 public:
  BOOL Open() override { return OpenCentred(430, 584); }
  CUSkinView& View() override { return view_; }
  CMessengerInfoView& InfoView() { return view_; }

 private:
  CMessengerInfoView view_;
};

class CMessengerInfoWindow2 : public CMessengerInfoWindowInterface {
 public:
  BOOL Open() override { return OpenCentred(410, 395); }
  CUSkinView& View() override { return view_; }
  CMessengerInfoView2& InfoView() { return view_; }

 private:
  CMessengerInfoView2 view_;
};

// The window of the factory's configured generation, opened; null when it failed.
CMessengerInfoWindowInterface* CreateMessengerInfoWindow();
// A new about window, updated, shown and brought to the foreground.
CMessengerInfoWindowInterface* ShowMessengerInfoWindow();
