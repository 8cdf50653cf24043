/*
 * Works out attachment file names by text handling alone, without looking at the disk.
 */
#include "chat/transcript/line_file_names.h"

namespace {

CString WithoutUnsafeCharacters(const CString& text) {
  CString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) continue;
    out.append(c);
  }
  return out;
}

bool IsUsableName(const CString& name) {
  return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

CString LineDownloadName(const CString& link, const CString& chatId) {
  // A missing separator gives -1, so a link with neither is kept whole from position 0;
  // "a/b\c.txt" gives "c.txt".
  const int cut = std::max(link.lastIndexOf(QLatin1Char('/')), link.lastIndexOf(QLatin1Char('\\')));
  const CString name = WithoutUnsafeCharacters(link.mid(cut + 1));
  if (IsUsableName(name)) return name;
  const CString id = WithoutUnsafeCharacters(chatId);
  return IsUsableName(id) ? id : QStringLiteral("download");
}

CString SaveDialogExtension(const CString& name) {
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // In "C:\a.b\file" the last dot belongs to a folder, so there is no extension.
  if (dot < 0 || name.lastIndexOf(QLatin1Char('\\')) > dot) return CString();
  return name.mid(dot + 1);
}

CString KeepOriginalExtension(const CString& chosenName, const CString& originalName) {
  const int originalDot = originalName.lastIndexOf(QLatin1Char('.'));
  // The dot is part of the extension here. An original without a dot gives an empty one, so
  // "a.txt" chosen for "data" becomes "a".
  const CString oldExt = originalDot >= 0 ? originalName.mid(originalDot) : CString();
  const int chosenDot = chosenName.lastIndexOf(QLatin1Char('.'));
  if (chosenDot >= 0) {
    const CString chosenExt = chosenName.mid(chosenDot);
    // Only the last extension changes: "a.txt.txt" keeps its stem.
    if (chosenExt != oldExt) return chosenName.left(chosenDot) + oldExt;
    return chosenName;
  }
  if (!chosenName.endsWith(oldExt)) return chosenName + oldExt;
  return chosenName;
}
