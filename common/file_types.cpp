#include "common/file_types.h"

#include <array>

#include "common/user_folders.h"
#include "platform/draw/image.h"

namespace {

struct CategoryExtensions {
  int category;
  std::initializer_list<const char*> extensions;
};

const CategoryExtensions kCategories[] = {
    {FILE_CATEGORY_SPREADSHEET, {"xls", "xlsx"}},
    {FILE_CATEGORY_WORD_PROCESSOR, {"hwp", "x-hwp", "hwpx", "odt"}},
    {FILE_CATEGORY_VIDEO, {"mov", "mp4", "mpeg", "mpg", "avi"}},
    {FILE_CATEGORY_DOCUMENT, {"doc", "docx"}},
    {FILE_CATEGORY_PRESENTATION, {"ppt", "pptx"}},
    {FILE_CATEGORY_PDF, {"pdf"}},
    {FILE_CATEGORY_TEXT, {"txt"}},
    {FILE_CATEGORY_PICTURE, {"jpg", "jpeg", "png", "bmp", "gif"}},
};

// Icon slots: the nine categories (index category - 1) and the folder. The icons are
// loaded, read and released on the user-interface thread only.
constexpr int kFolderIcon = 9;
constexpr int kIconCount = 10;

const char* IconFileOf(int slot) {
  static const char* const kFiles[kIconCount] = {
      "chat_icon_addfile_excel.png", "chat_icon_addfile_han.png",  "chat_icon_addfile_movie.png",
      "chat_icon_addfile_word.png",  "chat_icon_addfile_ppt.png",  "chat_icon_addfile_pdf.png",
      "chat_icon_addfile_text.png",  "chat_icon_addfile_img.png",  "chat_icon_addfile_file.png",
      "chat_icon_addfile_folder.png"};
  return kFiles[slot];
}

// Each slot is read from the skin when it is first asked for: the start-up shows
// none of them.
struct TypeIcons {
  std::array<QImage, kIconCount> images;
  std::array<bool, kIconCount> read{};
  bool released = false;
};

TypeIcons& Icons() {
  static TypeIcons icons;
  return icons;
}

const QImage& IconAt(int slot) {
  TypeIcons& icons = Icons();
  if (!icons.read[slot] && !icons.released) {
    icons.images[slot] = qv::ReadImageFile(GetSkinImagePath(QString::fromLatin1(IconFileOf(slot))));
    icons.read[slot] = true;
  }
  return icons.images[slot];
}

}  // namespace

CString ClassifierExtension(const CString& nameOrExtension) {
  const qsizetype dot = nameOrExtension.lastIndexOf(QLatin1Char('.'));
  return (dot < 0 ? nameOrExtension : nameOrExtension.mid(dot + 1)).toLower();
}

int GetFileCategory(const CString& nameOrExtension) {
  const CString extension = ClassifierExtension(nameOrExtension);
  for (const CategoryExtensions& entry : kCategories)
    for (const char* listed : entry.extensions)
      if (extension == QLatin1String(listed)) return entry.category;
  return FILE_CATEGORY_OTHER;
}

void LoadFileTypeIcons() {
  TypeIcons& icons = Icons();
  icons.images = {};
  icons.read = {};
  icons.released = false;
}

void ReleaseFileTypeIcons() {
  TypeIcons& icons = Icons();
  icons.images = {};
  icons.read = {};
  icons.released = true;
}

const QImage& GetFileTypeIcon(const CString& nameOrExtension) {
  if (nameOrExtension == QLatin1String("folder")) return IconAt(kFolderIcon);
  return IconAt(GetFileCategory(nameOrExtension) - 1);
}
