#include "common/recent_emoticons.h"

#include <QFile>
#include <QFileInfo>

#include "common/text_helpers.h"
#include "common/user_folders.h"

void AddRecentEmoticon(const CString& sourcePath) {
  const CString name = QFileInfo(sourcePath).fileName();
  const CString target = GetRecentEmoticonsFolder() + QLatin1Char('/') + name;
  CStringArray newestFirst;
  ListRecentEmoticonFiles(newestFirst);
  bool sameNameListed = false;
  for (const CString& path : newestFirst)
    if (QFileInfo(path).fileName() == name) sameNameListed = true;

  while (newestFirst.size() > kMaxRecentEmoticons) QFile::remove(newestFirst.takeLast());
  if (sameNameListed) QFile::remove(target);
  else if (newestFirst.size() == kMaxRecentEmoticons) QFile::remove(newestFirst.takeLast());
  QFile::remove(target);  // a copy never overwrites, so the target must be free
  QFile::copy(sourcePath, target);
}
