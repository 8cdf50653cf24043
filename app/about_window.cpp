#include "app/about_window.h"

#include <QDate>
#include <algorithm>
#include <QGuiApplication>
#include <QScreen>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "platform/draw/dc.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kMajor = 7;
constexpr int kMinor = 0;
constexpr int kRevision = 2;
constexpr int kBuild = 107295;

CString ClientText(const char* key) { return ReadSetting("CLIENT", key, "Client.ini", CString()); }

CString WithLineBreaks(CString text) { return text.replace(QLatin1String("\\n"), QLatin1String("\n")); }

CStringArray LinesOf(const CString& text) {
  CStringArray lines;
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line);
  return lines;
}

CString SubTitle() {
  return CResourceMgr::GetInstance().GetString("ST_MESSENGER_INFO_SUB_TITLE", QStringLiteral(u"사용이 허가된 사용자"));
}

Gdiplus::Color Opaque(COLORREF colour) {
  return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

Gdiplus::RectF RectOf(int x, int y, int w, int h) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y), static_cast<Gdiplus::REAL>(w),
                        static_cast<Gdiplus::REAL>(h));
}

// centred: in both directions; otherwise left-aligned and vertically centred.
// A text of several lines shares the rectangle's height among its lines.
void DrawTextIn(Gdiplus::Graphics& graphics, const CString& text, CUFont* font, const Gdiplus::RectF& rect,
                const Gdiplus::Color& colour, bool centred) {
  if (text.isEmpty() || font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(centred ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
  Gdiplus::SolidBrush brush(colour);
  const QStringList lines = text.split(QLatin1Char('\n'));
  const Gdiplus::REAL lineHeight = rect.Height / static_cast<Gdiplus::REAL>(lines.size());
  for (int i = 0; i < lines.size(); ++i) {
    const Gdiplus::RectF band(rect.X, rect.Y + lineHeight * static_cast<Gdiplus::REAL>(i), rect.Width, lineHeight);
    graphics.DrawString(lines[i], -1, font->GetGdiPlusFont(), band, &format, &brush);
  }
}

void FillBand(Gdiplus::Graphics& graphics, int x, int y, int w, int h, const Gdiplus::Color& colour) {
  Gdiplus::SolidBrush brush(colour);
  graphics.FillRectangle(&brush, x, y, w, h);
}

void Line(Gdiplus::Graphics& graphics, int y, int w, const Gdiplus::Color& colour) { FillBand(graphics, 0, y, w, 1, colour); }

// The interface's own fonts in its default face: scaled with the user's font size, the
// GDI+ captions sized by the face's factor like every other caption.
CUFont* AboutFont(int size, BOOL bold) {
  return CGdiMgr::GetInstance().GetDefaultFont(qv::skin::FONT_DATA{CString(), size, bold, FALSE, FALSE});
}

void DrawLogo(Gdiplus::Graphics& graphics, Gdiplus::Image* logo, int x, int y) {
  if (logo == nullptr) return;
  graphics.DrawImage(logo, x, y, static_cast<int>(logo->GetWidth()), static_cast<int>(logo->GetHeight()));
}

}  // namespace

CString BuildVersionText() { return QStringLiteral("%1.%2.%3.%4").arg(kMajor).arg(kMinor).arg(kRevision).arg(kBuild); }

AboutTexts FirstGenerationAboutTexts(int currentYear) {
  AboutTexts texts;
  texts.company = ClientText("COMPANY");
  CString version = ClientText("VERSION");
  version.replace(QLatin1String("[VERSION]"), BuildVersionText());
  version.replace(QLatin1String("7.0.0.11132"), BuildVersionText());
  version.replace(QLatin1String("[VERSION_EXTEND]"), QString::number(kBuild));
  const CString year = QStringLiteral("%1").arg(currentYear, 4, 10, QLatin1Char('0'));
  for (const char* old : {"2018", "2019", "2020"}) version.replace(QLatin1String(old), year);
  texts.version = version;
  const CString built = QStringLiteral("2024-08-23");
  texts.update = QStringLiteral(u"UPDATE : %1년 %2월 %3일").arg(built.left(4), built.mid(5, 2), built.right(2));
  texts.copyright = WithLineBreaks(ClientText("COPYRIGHT"));
  texts.warning = WithLineBreaks(ClientText("WARNING"));
  return texts;
}

AboutTexts SecondGenerationAboutTexts() {
  AboutTexts texts;
  texts.company = QStringLiteral(u"사용자 : ") + ClientText("COMPANY");
  texts.version = ClientText("VERSION").replace(QLatin1String("[VERSION]"), BuildVersionText());
  texts.update = ClientText("UPDATE");
  texts.copyright = WithLineBreaks(ClientText("COPYRIGHT"));
  texts.warning = WithLineBreaks(ClientText("WARNING"));
  return texts;
}

// ---- first generation ----

BEGIN_MESSAGE_MAP(CMessengerInfoView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_ABOUT_CLOSE, &CMessengerInfoView::OnClose)
  ON_BN_CLICKED(IDC_ABOUT_OK, &CMessengerInfoView::OnClose)
END_MESSAGE_MAP()

int CMessengerInfoView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  texts_ = FirstGenerationAboutTexts(QDate::currentDate().year());
  const COLORREF main = qv::SiteProfile().Get(&SiteProfileValues::mainColour);
  titleFont_ = AboutFont(16, TRUE);
  headingFont_ = AboutFont(17, TRUE);
  textFont_ = AboutFont(14, FALSE);
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, IDC_ABOUT_CLOSE);
  close_.SetSkin(GetSkinImagePath("btn_top_close.png"), main, RGB(255, 255, 255), 12, TRUE);
  ok_.Create(CResourceMgr::GetInstance().GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
             CRect(0, 0, 60, 30), this, IDC_ABOUT_OK);
  // The caption at the size of every other confirm button, beside headings of 17.
  ok_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), main, 16, TRUE);
  logo_ = qv::LoadSkinImage("info_logo.png");
  return 0;
}

void CMessengerInfoView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (close_.m_hWnd != 0) close_.MoveWindow(cx - 27, 10, 17, 17);
  if (ok_.m_hWnd != 0) ok_.MoveWindow(cx / 2 - 30, cy - 40, 60, 30);
}

void CMessengerInfoView::OnClose() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE);
}

void CMessengerInfoView::DrawContent(CDC*, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  Gdiplus::Graphics& g = *graphics;
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  const Gdiplus::Color white(255, 255, 255, 255);
  const Gdiplus::Color lineGrey(255, 219, 219, 219);
  const Gdiplus::Color bandGrey(255, 242, 242, 242);
  FillBand(g, 0, 0, w, 42, Opaque(qv::SiteProfile().Get(&SiteProfileValues::mainColour)));
  Line(g, 42, w, white);
  if (logo_) {
    DrawLogo(g, logo_.get(), (w - static_cast<int>(logo_->GetWidth())) / 2,
             (132 - static_cast<int>(logo_->GetHeight())) / 2 + 42);
  }
  Line(g, 175, w, lineGrey);
  FillBand(g, 0, 176, w, 40, bandGrey);
  Line(g, 216, w, lineGrey);
  FillBand(g, 0, 217, w, 40, bandGrey);
  Line(g, 257, w, lineGrey);
  for (const Row& row : Rows()) {
    const CRect& r = row.text.rect;
    DrawTextIn(g, row.text.text, row.text.font, RectOf(r.left, r.top, r.Width(), r.Height()), row.colour, row.centred);
  }
  // The button band lies over whatever text runs down into it.
  Line(g, h - 51, w, white);
  FillBand(g, 0, h - 49, w, 49, bandGrey);
}

std::vector<DrawnText> CMessengerInfoView::DrawnTexts() const {
  std::vector<DrawnText> texts;
  for (const Row& row : Rows()) texts.push_back(row.text);
  return texts;
}

// A text of several lines shares its rectangle's height among its lines, one row each.
std::vector<CMessengerInfoView::Row> CMessengerInfoView::Rows() const {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const Gdiplus::Color white(255, 255, 255, 255);
  const Gdiplus::Color dark(255, 51, 51, 51);
  std::vector<Row> rows;
  auto add = [&](const CString& text, CUFont* font, const CRect& rect, const Gdiplus::Color& colour, bool centred) {
    if (text.isEmpty() || font == nullptr || font->GetGdiPlusFont() == nullptr) return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int lineHeight = rect.Height() / static_cast<int>(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
      const int top = rect.top + lineHeight * i;
      rows.push_back({{lines[i], CRect(rect.left, top, rect.right, top + lineHeight), font, false, false}, colour, centred});
    }
  };
  add(QStringLiteral(u"메신저 정보"), titleFont_, CRect(10, 0, w, 42), white, true);
  add(SubTitle(), headingFont_, CRect(0, 176, w, 216), dark, true);
  const CString company = GetCompanyName().isEmpty() ? texts_.company : GetCompanyName();
  add(QStringLiteral(u"사용자 : ") + company, headingFont_, CRect(0, 217, w, 257), dark, true);
  add(texts_.version, textFont_, CRect(40, 277, w - 40, 297), dark, false);
  add(texts_.update, textFont_, CRect(40, 297, w - 40, 317), dark, false);
  add(texts_.copyright, textFont_, CRect(40, 327, w - 40, 377), dark, false);
  if (!texts_.warning.isEmpty())
    add(QStringLiteral(u"- 경고 -"), headingFont_, CRect(40, 400, w - 40, 420), Gdiplus::Color(255, 235, 59, 46), true);
  add(texts_.warning, textFont_, CRect(40, 420, w - 40, 500), dark, false);
  return rows;
}

// ---- second generation ----

BEGIN_MESSAGE_MAP(CMessengerInfoView2, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_BN_CLICKED(IDC_ABOUT_CLOSE, &CMessengerInfoView2::OnClose)
END_MESSAGE_MAP()

int CMessengerInfoView2::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  texts_ = SecondGenerationAboutTexts();
  warningLines_ = LinesOf(texts_.warning);
  copyrightLines_ = LinesOf(texts_.copyright);
  smallFont_ = AboutFont(14, FALSE);
  headingFont_ = AboutFont(16, TRUE);
  textFont_ = AboutFont(16, FALSE);
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, IDC_ABOUT_CLOSE);
  close_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), qv::SiteProfile().Get(&SiteProfileValues::mainColour),
                 RGB(255, 255, 255), 12, TRUE);
  logo_ = qv::LoadSkinImage("info_logo.png");
  return 0;
}

void CMessengerInfoView2::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (close_.m_hWnd == 0) return;
  const int width = close_.GetImageWidth() > 0 ? close_.GetImageWidth() : 17;
  const int height = close_.GetImageHeight() > 0 ? close_.GetImageHeight() : 17;
  close_.MoveWindow(cx - width - 11, 10, width, height);
}

void CMessengerInfoView2::OnClose() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE);
}

void CMessengerInfoView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  Gdiplus::Graphics& g = *graphics;
  Gdiplus::LinearGradientBrush gradient(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, static_cast<Gdiplus::REAL>(h)), Gdiplus::Color(255, 0, 117, 197),
                                        Gdiplus::Color(255, 14, 64, 173));
  g.FillRectangle(&gradient, 0, 0, w, h);
  // The close button's transparent corners show the gradient under it, not a flat colour.
  if (close_.m_hWnd != 0) close_.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(dc), 0);
  DrawLogo(g, logo_.get(), 30, 7);
  const Gdiplus::Color white(255, 255, 255, 255);
  const Gdiplus::Color lightBlue(255, 118, 153, 209);
  for (const Row& row : Rows()) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
    Gdiplus::SolidBrush brush(row.warning ? lightBlue : white);
    const CRect& r = row.text.rect;
    g.DrawString(row.text.text, -1, row.text.font->GetGdiPlusFont(), RectOf(r.left, r.top, r.Width(), r.Height()), &format,
                 &brush);
  }
}

std::vector<DrawnText> CMessengerInfoView2::DrawnTexts() const {
  std::vector<DrawnText> texts;
  for (const Row& row : Rows()) texts.push_back(row.text);
  return texts;
}

// Each row 20 pixels high from x 29 to 20 short of the right edge; a row never starts
// inside the one above it, whatever the fonts' heights.
std::vector<CMessengerInfoView2::Row> CMessengerInfoView2::Rows() const {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  std::vector<Row> rows;
  auto textAt = [&](const CString& text, CUFont* font, int top, int bottom, bool warning) {
    if (text.isEmpty() || font == nullptr || font->GetGdiPlusFont() == nullptr) return;
    rows.push_back({{text, CRect(29, top, w - 20, bottom), font, false, false}, warning});
  };
  auto lineOf = [](CUFont* font) {
    return font != nullptr && font->GetGdiPlusFont() != nullptr ? static_cast<int>(font->GetGdiPlusFont()->GetHeight()) : 0;
  };
  auto step = [&](int spacing, CUFont* above) { return std::max(spacing, lineOf(above)); };
  int top = 115;
  int bottom = 135;
  textAt(texts_.version, smallFont_, top, bottom, false);
  int move = step(18, smallFont_);
  top += move, bottom += move;
  textAt(texts_.update, smallFont_, top, bottom, false);
  top += 39, bottom += 39;
  textAt(SubTitle(), headingFont_, top, bottom, false);
  move = step(20, headingFont_);
  top += move, bottom += move;
  textAt(texts_.company, textFont_, top, bottom, false);
  for (int i = 0; i < warningLines_.size(); ++i) {
    if (i == 0) top += step(31, textFont_), bottom += step(30, textFont_);
    else top += step(16, smallFont_), bottom += step(16, smallFont_);
    textAt(warningLines_[i], smallFont_, top, bottom, true);
  }
  for (int i = 0; i < copyrightLines_.size(); ++i) {
    const int move = i == 0 ? 46 : step(17, smallFont_);
    top += move, bottom += move;
    textAt(copyrightLines_[i], smallFont_, top, bottom, false);
  }
  return rows;
}

// ---- the frames ----

BEGIN_MESSAGE_MAP(CMessengerInfoWindowInterface, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CMessengerInfoWindowInterface::OpenCentred(int width, int height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
  const int left = area.x() + (area.width() - width) / 2;
  const int top = area.y() + (area.height() - height) / 2;
  const CRect rect(left, top, left + width, top + height);
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

int CMessengerInfoWindowInterface::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(kAboutWindowKind);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetWindowText(QStringLiteral(u"메신저 정보"));
  CRect r;
  GetClientRect(&r);
  if (!View().CreateView(CRect(1, 1, r.Width() - 1, r.Height() - 1), this, RGB(255, 255, 255), 0, TRUE)) return -1;
  View().ShowWindow(SW_SHOW);
  return 0;
}

void CMessengerInfoWindowInterface::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (View().m_hWnd != 0 && cx > 2 && cy > 2) View().MoveWindow(1, 1, cx - 2, cy - 2);
}

BOOL CMessengerInfoWindowInterface::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (ReadSetting("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == "Y") PostMessage(WM_CLOSE);
    return TRUE;
  }
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}

CMessengerInfoWindowInterface* CreateMessengerInfoWindow() {
  CMessengerInfoWindowInterface* window = nullptr;
  if (CUWindowFactory::GetInstance().GetVariant(WindowKind::About) == 2) window = new CMessengerInfoWindow2();
  else window = new CMessengerInfoWindow();
  if (!window->Open()) {
    delete window;
    return nullptr;
  }
  return window;
}

CMessengerInfoWindowInterface* ShowMessengerInfoWindow() {
  CMessengerInfoWindowInterface* window = CreateMessengerInfoWindow();
  if (window == nullptr) return nullptr;
  window->UpdateWindow();
  window->ShowWindow(SW_SHOW);
  window->BringToForeground();
  return window;
}
