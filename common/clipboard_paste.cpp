#include "common/clipboard_paste.h"

#include "common/upward_hooks.h"

#include <mutex>

#include "common/add_file_switch.h"
#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/text_convert.h"
#include "platform/clipboard.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

const char16_t kFormattedText[] = u"서식있는 텍스트";
const char16_t kImage[] = u"이미지";
const char16_t kPlainText[] = u"일반 텍스트";
const char16_t kCancel[] = u"취소";

std::mutex& WindowsLock() {
  static std::mutex lock;
  return lock;
}

PasteWindows& Windows() {
  static PasteWindows windows;
  return windows;
}

PasteWindows CurrentWindows() {
  std::lock_guard<std::mutex> hold(WindowsLock());
  return Windows();
}

bool PicturesMayBePasted() {
  if (qv::SiteLimits().Get(&SiteLimitRules::pasteIgnoresAddFileSwitch)) return true;
  return IsAddFileSwitchOn();
}

void PostPlainText(HWND target, const CString& text) {
  qv::PostOwned(target, UM_PASTE_PLAIN_TEXT, std::make_unique<CString>(text));
}

void OpenCaptureWithClipboardPicture(CWnd* input, HWND target) {
  if (!PicturesMayBePasted()) return;
  const QImage picture = qv::GetClipboardImage();
  if (picture.isNull()) return;
  const PasteWindows windows = CurrentWindows();
  if (windows.openCapture) windows.openCapture(input, target, picture, CString());
}

}  // namespace

void SetPasteWindows(PasteWindows windows) {
  std::lock_guard<std::mutex> hold(WindowsLock());
  Windows() = std::move(windows);
}

bool HasPasteWindows() {
  std::lock_guard<std::mutex> hold(WindowsLock());
  return Windows().openChoices && Windows().openCapture;
}

CStringArray CollectPasteChoices(bool hasHtml, bool hasRtf, bool hasImage, bool hasText) {
  CStringArray choices;
  bool plainSuppressed = false;
  if (hasHtml && hasImage) {
    choices << QString::fromUtf16(kFormattedText) << QString::fromUtf16(kImage);
    plainSuppressed = !hasRtf;
  } else if (hasHtml && hasRtf) {
    choices << QString::fromUtf16(kFormattedText);
  } else if (!hasHtml && hasImage) {
    choices << QString::fromUtf16(kImage);
  }
  if (hasText && !plainSuppressed) choices << QString::fromUtf16(kPlainText);
  return choices;
}

void PasteClipboardToChat(CWnd* input, HWND target) {
  const qv::ClipboardContents clipboard = qv::GetClipboardContents();
  CStringArray choices = CollectPasteChoices(!clipboard.html.isEmpty(), !clipboard.rtf.isEmpty(),
                                             !clipboard.image.isNull(), !clipboard.text.isEmpty());
  if (choices.size() > 1) {
    choices << QString::fromUtf16(kCancel);
    const PasteWindows windows = CurrentWindows();
    if (windows.openChoices) windows.openChoices(choices, input, target);
    return;
  }
  if (choices.size() != 1) return;
  if (choices.front() == QString::fromUtf16(kPlainText)) PostPlainText(target, clipboard.text);
  else if (choices.front() == QString::fromUtf16(kImage)) OpenCaptureWithClipboardPicture(input, target);
  // Formatted text alone is left to the input's own paste.
}

void CopyTextToClipboard(const CString& text) { qv::SetClipboardText(text); }

bool IsClipboardHtmlText(const QByteArray& bytes) {
  if (bytes.contains("StartHTML")) return true;
  const QByteArray lower = bytes.left(4096).toLower();
  for (const char* mark : {"<html", "<body", "<meta", "<!--startfragment"})
    if (lower.contains(mark)) return true;
  return false;
}

QV_UPWARD_HOOK("PasteWindows", HasPasteWindows);
