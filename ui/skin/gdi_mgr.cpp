#include "ui/skin/gdi_mgr.h"

#include <QFileInfo>

#include "common/site_values.h"
#include "common/user_folders.h"

namespace {

const CString kMalgunGothic = QStringLiteral(u"맑은 고딕");
// Where a point-size font's key starts, apart from the scaled fonts' keys.
const CString kSizedFontMark = QStringLiteral("P&");
// Where a pixel-size font's key starts.
const CString kPixelFontMark = QStringLiteral("X&");

// A stock brush is never deleted, so the cache holds a brush that shares its description.
class CStockBrushRef : public CBrush {
 public:
  explicit CStockBrushRef(CGdiObject* stock) {
    if (!stock || stock->Kind() != GdiKind::Brush) return;
    m_hObject = stock->m_hObject;
    data_ = std::static_pointer_cast<const void>(static_cast<CBrush*>(stock)->GetData());
  }
};

int WeightOf(BOOL bold) { return bold ? FW_BOLD : FW_NORMAL; }

}  // namespace

CString ResolveFontSettingFace(const CString& face) {
  if (face == "DEFAULT_FONT") return kMalgunGothic;
  if (face.isEmpty() || face == "FONT_NAME") return qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  return face;
}

CGdiMgr::CGdiMgr() : store_(new Store) {}

CString CGdiMgr::FontKey(int height, int width, int escapement, int orientation, int weight, int italic,
                         int underline, int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                         int pitchAndFamily, const CString& face) {
  // Every control and every measured row asks for its font: the key is written in
  // one buffer, without a text per number.
  CString key;
  key.reserve(64 + face.size());
  auto number = [&key](int v) {
    char16_t digits[12];
    int n = 0;
    unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
      digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (v < 0) key.append(QLatin1Char('-'));
    while (n > 0) key.append(QChar(digits[--n]));
    key.append(QLatin1Char('&'));
  };
  for (int v : {height, width, escapement, orientation, weight}) number(v);
  for (int v : {italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily})
    number(v & 0xFF);
  key.append(face);
  return key;
}

CUFont* CGdiMgr::GetFont(int height, int width, int escapement, int orientation, int weight, int italic,
                         int underline, int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                         int pitchAndFamily, const CString& face) {
  const CString key = FontKey(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, face);
  auto& slot = store_->fonts[key];
  if (!slot) {
    slot = std::make_unique<CUFont>();
    slot->CreateScaledFont(height, width, escapement, orientation, weight, BYTE(italic), BYTE(underline),
                           BYTE(strikeOut), BYTE(charSet), BYTE(outPrecision), BYTE(clipPrecision), BYTE(quality),
                           BYTE(pitchAndFamily), face);
  }
  return slot.get();
}

CUFont* CGdiMgr::GetSizedFont(float size, BOOL italic, BOOL bold, const CString& face, int scale) {
  // A point-size font is another font than the scaled one of the same numbers (no font
  // scale, a GDI+ twin of that many points), so it has a slot of its own: sharing
  // one, whichever window asked first would decide every later caption's size.
  const CString key = kSizedFontMark + FontKey(static_cast<int>(size * static_cast<float>(scale)), 0, 0, 0,
                                               WeightOf(bold), italic ? 1 : 0, 0, 0, 1, 0, 0, 0, 32, face);
  auto& slot = store_->fonts[key];
  if (!slot) slot = CreateSizedFont(size, italic, bold, face, scale);
  return slot.get();
}

std::unique_ptr<CUFont> CGdiMgr::CreateSizedFont(float size, BOOL italic, BOOL bold, const CString& face,
                                                 int scale) {
  auto font = std::make_unique<CUFont>();
  font->CreateFromPointSize(size, italic, bold, face, scale);
  return font;
}

CUFont* CGdiMgr::GetPixelFont(int pixels, BOOL bold, const CString& face) {
  const CString resolved = face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : face;
  const CString key = kPixelFontMark + FontKey(-pixels, 0, 0, 0, WeightOf(bold), 0, 0, 0, 1, 0, 0, 0, 32, resolved);
  auto& slot = store_->fonts[key];
  if (!slot) {
    slot = std::make_unique<CUFont>();
    slot->CreateFromPixelSize(pixels, FALSE, bold, resolved);
  }
  return slot.get();
}

CUFont* CGdiMgr::GetSmallerFont(const CUFont* font) {
  if (!font) return nullptr;
  return GetFont(font->RequestedHeight() - 1, 0, font->Escapement(), font->Orientation(), font->Weight(),
                 font->Italic(), font->Underline(), font->StrikeOut(), font->CharSet(), font->OutPrecision(),
                 font->ClipPrecision(), 0, font->PitchAndFamily(), font->Face());
}

CUFont* CGdiMgr::GetDefaultFont(const qv::skin::FONT_DATA& font) {
  return GetFont(font.size, 0, 0, 0, WeightOf(font.bold), font.italic ? 1 : 0, font.underline ? 1 : 0, 0, 1, 0, 0,
                 0, 32, ResolveFontSettingFace(font.face));
}

CUFont* CGdiMgr::GetFontFromSpec(const FONT_SPEC& spec, BOOL useSecond) {
  const FONT_SPEC::Set& set = useSecond ? spec.second : spec.first;
  const CString face =
      spec.face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : spec.face;
  return GetFont(set.size, 0, 0, 0, set.weight, set.italic ? 1 : 0, set.underline ? 1 : 0, 0, 1, 0, 0, 0, 32, face);
}

CBrush* CGdiMgr::GetBrush(int kind, COLORREF colour) {
  const CString key = QString::number(kind) + '&' + QString::number(colour);
  auto& slot = store_->brushes[key];
  if (!slot) {
    if (kind == 1) {
      slot = std::make_unique<CBrush>(colour);
    } else if (kind == 2) {
      slot = std::make_unique<CStockBrushRef>(GetStockObject(static_cast<int>(colour)));
    } else {
      slot = std::make_unique<CBrush>();
    }
  }
  return slot.get();
}

CPen* CGdiMgr::GetPen(int style, int width, COLORREF colour) {
  const CString key = QString::number(style) + '&' + QString::number(width) + '&' + QString::number(colour);
  auto& slot = store_->pens[key];
  if (!slot) slot = std::make_unique<CPen>(style, width, colour);
  return slot.get();
}

HICON CGdiMgr::GetIcon(const CString& name) {
  auto it = store_->icons.find(name);
  if (it != store_->icons.end() && it->second) return it->second;
  const CString path = GetSkinImagePath("main.ico");
  if (!QFileInfo(path).isFile()) return nullptr;
  HICON icon = LoadImage(nullptr, path, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_SHARED);
  if (icon) store_->icons[name] = icon;
  return icon;
}
