#pragma once
// CGdiMgr: the one cache of fonts, brushes, pens and the frame icon. Controls ask
// for an object by its parameters and share it; the cache owns every object until
// the program ends, so one parameter set makes one object for the whole run and
// repainting creates none.
//
// Font keys hold every parameter the caller gave, quality included, although the
// font itself is always made with the default quality: two requests that differ
// only in quality are two entries.
#include <map>
#include <memory>

#include "common/singleton.h"
#include "common/ufont.h"
#include "platform/draw/gdi_objects.h"
#include "platform/draw/icon.h"
#include "platform/win_types.h"

namespace qv::skin {

// A font as the views describe it (a style record's font entry, a font setting). The
// rich edit's font record of the same name is another record: this one lives in its
// own namespace, so that the two never share a definition.
struct FONT_DATA {
  CString face;  // "DEFAULT_FONT": "맑은 고딕"; "" or "FONT_NAME": the default face
  int size = 0;
  BOOL bold = FALSE;
  BOOL underline = FALSE;
  BOOL italic = FALSE;
};

}  // namespace qv::skin

// A font described twice (normal and emphasised), chosen by a flag.
struct FONT_SPEC {
  struct Set {
    int size = 0;
    int weight = FW_NORMAL;
    BOOL underline = FALSE;
    BOOL italic = FALSE;
  };
  CString face;  // empty: the default face
  Set first;
  Set second;
};

class CGdiMgr : public CSingleton<CGdiMgr> {
 public:
  CUFont* GetFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                  int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                  const CString& face);
  CUFont* GetSizedFont(float size, BOOL italic, BOOL bold, const CString& face, int scale);
  // A new font the caller owns; never cached.
  std::unique_ptr<CUFont> CreateSizedFont(float size, BOOL italic, BOOL bold, const CString& face, int scale);
  // The font of a window laid out in pixel sizes: letters that many pixels high on
  // both drawing paths (CUFont::CreateFromPixelSize), in a slot of its own. An empty
  // face is the configured face of the interface.
  CUFont* GetPixelFont(int pixels, BOOL bold, const CString& face = CString());
  // The same font one unit lower (before scaling), quality 0.
  CUFont* GetSmallerFont(const CUFont* font);
  CUFont* GetDefaultFont(const qv::skin::FONT_DATA& font);
  CUFont* GetFontFromSpec(const FONT_SPEC& spec, BOOL useSecond);

  // Kind 1: a solid brush of the colour; kind 2: the stock object of index colour;
  // any other kind: a brush without a handle.
  CBrush* GetBrush(int kind, COLORREF colour);
  CPen* GetPen(int style, int width, COLORREF colour);
  // The skin's "main.ico" under the name; null (and looked for again next time)
  // while the file is missing.
  HICON GetIcon(const CString& name);

  // The key texts, for what the cache holds.
  static CString FontKey(int height, int width, int escapement, int orientation, int weight, int italic,
                         int underline, int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                         int pitchAndFamily, const CString& face);
  size_t FontCount() const { return store_->fonts.size(); }

 protected:
  friend class CSingleton<CGdiMgr>;
  CGdiMgr();

 private:
  // The objects stay alive to the very end of the process: fonts must not be
  // destroyed after the application object, which goes before the static managers.
  struct Store {
    std::map<CString, std::unique_ptr<CUFont>> fonts;
    std::map<CString, std::unique_ptr<CBrush>> brushes;
    std::map<CString, std::unique_ptr<CPen>> pens;
    std::map<CString, HICON> icons;
  };
  Store* store_;
};

// The face a font setting names: "DEFAULT_FONT" is "맑은 고딕", "" and "FONT_NAME"
// the program's default face, anything else itself.
CString ResolveFontSettingFace(const CString& face);
