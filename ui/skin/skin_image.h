#pragma once
// Every skin image is loaded here. A name is resolved through the skin path
// (Skins/Custom/ first, else Skins/ beside the program); a missing or unreadable
// file gives an image that reads 0 x 0 and draws nothing, so controls that size
// themselves from their image simply take no room. Each missing name is logged
// once per run; a name that is only probed for ("when the file exists") is asked
// with SkinImageExists and is no miss. A settled file is decoded once and read again
// only when it changes; each load gets its own copy.
#include <QImage>
#include <functional>
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/win_types.h"

namespace qv {

// The image of a skin name.
std::unique_ptr<Gdiplus::Image> LoadSkinImage(const CString& name);
// The image of a path already resolved through the skin path (what SetSkin takes).
std::unique_ptr<Gdiplus::Image> LoadSkinImageFile(const CString& path);
// The pixels of a resolved path as QImage reads them, decoded once while the file stays
// as it is; a null image (never logged) when there is no such file. For the controls
// that draw a picture only when the skin has it.
QImage LoadSkinPixels(const CString& path);
// Whether the name resolves to an existing file; never logged as a miss.
bool SkinImageExists(const CString& name);
// The path of a name in Skins/ itself, for the few images a site may not override.
CString BaseSkinImagePath(const CString& name);

// Told of every miss as it is logged (name and the path that was tried); tests
// install one to fail a test whose code asked for an image the skin lacks.
using SkinMissObserver = std::function<void(const CString& name, const CString& path)>;
void SetSkinMissObserver(SkinMissObserver observer);
// Forgets which names were logged (tests).
void ResetSkinMissLog();

}  // namespace qv
