#pragma once
// Attachments classed by their extension: the category number the lists sort and
// draw by, and the skin icon of each category. The extension of a name is the text
// after its last "." (the whole text when it has none), compared in lower case, so
// callers may pass a file name, a path or a bare extension.
#include <QImage>

#include "platform/win_types.h"

enum FileCategory : int {
  FILE_CATEGORY_SPREADSHEET = 1,
  FILE_CATEGORY_WORD_PROCESSOR = 2,
  FILE_CATEGORY_VIDEO = 3,
  FILE_CATEGORY_DOCUMENT = 4,
  FILE_CATEGORY_PRESENTATION = 5,
  FILE_CATEGORY_PDF = 6,
  FILE_CATEGORY_TEXT = 7,
  FILE_CATEGORY_PICTURE = 8,
  FILE_CATEGORY_OTHER = 9,
};

// The lower-case extension as the classifiers see it.
CString ClassifierExtension(const CString& nameOrExtension);

int GetFileCategory(const CString& nameOrExtension);

// LoadFileTypeIcons makes the ten icons of the skin available (start-up); each is read
// when it is first asked for. ReleaseFileTypeIcons drops them (exit), after which every
// icon is null. A missing skin file gives a null icon, which draws nothing.
void LoadFileTypeIcons();
void ReleaseFileTypeIcons();
// The icon of the name's category; "folder" gives the folder icon. The image stays
// owned here.
const QImage& GetFileTypeIcon(const CString& nameOrExtension);
