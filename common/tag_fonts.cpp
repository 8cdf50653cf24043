#include "common/tag_fonts.h"

#include <map>
#include <memory>
#include <mutex>

#include "common/text_convert.h"

namespace {

std::mutex g_fontsLock;
std::map<std::pair<CString, int>, std::unique_ptr<CUFont>> g_fonts;

int ScaleForFace(const CString& face) { return face == QStringLiteral(u"맑은 고딕") ? 16 : 13; }

struct FontFields {
  float size = 0;
  BOOL italic = FALSE;
  BOOL bold = FALSE;
  BOOL underline = FALSE;
  CString face;
};

// fieldCount 5 or 6; false when the text has another number of fields.
bool ReadFontFields(const CString& attributes, int fieldCount, FontFields& out) {
  CStringArray fields;
  if (SplitString(attributes, fields, QStringLiteral("&")) != fieldCount) return false;
  out.size = fields[0].toFloat();
  out.italic = fields[2].toInt();
  out.bold = fields[3].toInt();
  if (fieldCount == 6) out.underline = fields[4].toInt();
  out.face = fields[fieldCount - 1];
  return true;
}

enum class ScaleRule { Fixed16, ByFace };

CUFont* FontFromTag(const CString& attributes, CUFont* defaultFont, int fieldCount, ScaleRule rule) {
  if (attributes.isEmpty()) return defaultFont;
  FontFields fields;
  if (!ReadFontFields(attributes, fieldCount, fields)) return defaultFont;
  const int scale = rule == ScaleRule::Fixed16 ? 16 : ScaleForFace(fields.face);
  std::lock_guard<std::mutex> hold(g_fontsLock);
  std::unique_ptr<CUFont>& cached = g_fonts[{attributes, scale}];
  if (cached) return cached.get();
  auto font = std::make_unique<CUFont>();
  const BOOL made = fieldCount == 6 ? font->CreateFromPointSize(fields.size, fields.italic, fields.bold,
                                                                fields.underline, fields.face, scale)
                                    : font->CreateFromPointSize(fields.size, fields.italic, fields.bold, fields.face,
                                                                scale);
  if (!made) {
    g_fonts.erase({attributes, scale});
    return defaultFont;
  }
  cached = std::move(font);
  return cached.get();
}

}  // namespace

CUFont* GetFontFromTag(const CString& attributes, CUFont* defaultFont) {
  return FontFromTag(attributes, defaultFont, 5, ScaleRule::Fixed16);
}

CUFont* GetFontFromTag5(const CString& attributes, CUFont* defaultFont) {
  return FontFromTag(attributes, defaultFont, 5, ScaleRule::ByFace);
}

CUFont* GetFontFromTag6(const CString& attributes, CUFont* defaultFont) {
  return FontFromTag(attributes, defaultFont, 6, ScaleRule::ByFace);
}

void FreeTagFonts() {
  std::lock_guard<std::mutex> hold(g_fontsLock);
  g_fonts.clear();
}
