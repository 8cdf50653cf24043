/*
 * Works out texts, layouts and menu entries for the tree's commands from the values passed in; it
 * keeps no state and opens no windows. The fill functions replace markers in a copy of the
 * template, so the caller's text stays as it was. The status menu and its commands share one
 * mapping between codes and command ids, which is read in both directions.
 */
#include "org/tree_user_texts.h"

#include "org/tree_menu_items.h"

CString FillTargetTemplate(const CString& text, const CString& displayName, const CString& suffix) {
  CString filled = text;
  const CStringArray pieces = displayName.split(QLatin1Char('#'));
  if (pieces.size() < 2 || pieces[1].isEmpty()) {
    filled.replace(QStringLiteral("[[USERPOSITION]]"), suffix);
  } else {
    // The marker's first "[" stays in the text: "Name#Lead" with suffix " +2" turns
    // "[[USERPOSITION]]" into "[Lead] +2".
    filled.replace(QStringLiteral("[USERPOSITION]]"), pieces[1] + QLatin1Char(']') + suffix);
  }
  filled.replace(QStringLiteral("[USERNAME]"), pieces.isEmpty() ? displayName : pieces[0]);
  return filled;
}

CString FillCallQuestion(const CString& text, const CString& displayName, const CString& calledNumber,
                         const CString& callingNumber) {
  CString filled = text;
  filled.replace(QStringLiteral("[USERNAME]"), displayName);
  filled.replace(QStringLiteral("<CALLING_USER>"), callingNumber);
  filled.replace(QStringLiteral("<CALLED_USER>"), calledNumber);
  filled.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  return filled;
}

bool ConferenceLayout(bool video, int others, int& layout) {
  if (!video) {
    if (others >= 30) return false;
    layout = 4;
    return true;
  }
  if (others >= 6) return false;
  // Grows in steps: 0 others give layout 0, one gives 1, two or three give 2, four or five give 3.
  layout = others >= 4 ? 3 : others >= 2 ? 2 : others == 1 ? 1 : 0;
  return true;
}

UINT StatusMenuCommand(int status) {
  using namespace treemenu;
  switch (status) {
    case 0: return kStatusOffline;
    case 1: return kStatusOnline;
    case 2: return kStatusAway;
    case 3: return kStatusBusy;
    case 4: return kStatusPhone;
    case 5: return kStatusMeeting;
    default: return 0;
  }
}

int StatusOfMenuCommand(UINT command) {
  for (int status = 0; status <= 5; ++status) {
    // Searches the forward mapping, so a new status needs adding only there and to this loop's
    // range.
    if (StatusMenuCommand(status) == command) return status;
  }
  return -1;
}

std::vector<StatusMenuEntry> StatusMenuEntries(const CString& statusSetting, const CStringArray& names) {
  std::vector<StatusMenuEntry> entries;
  auto name = [&](int index) { return index >= 0 && index < names.size() ? names[index] : CString(); };
  if (statusSetting.isEmpty()) {
    for (int status : {1, 2, 5, 3, 4, 0}) entries.push_back({name(status), StatusMenuCommand(status)});
    return entries;
  }
  const CStringArray items = statusSetting.split(QLatin1Char(','));
  // Entries are placed first and collected afterwards, so the setting may list them in any order:
  // "x|1|3,x|0|1" puts the second name first.
  std::vector<StatusMenuEntry> placed(static_cast<size_t>(items.size()));
  std::vector<bool> filled(placed.size(), false);
  for (int index = 0; index < items.size(); ++index) {
    const CStringArray fields = items[index].split(QLatin1Char('|'));
    if (fields.size() < 3 || index >= names.size()) continue;
    bool ok = false;
    const int position = fields[1].toInt(&ok);
    if (!ok || position < 0 || position >= static_cast<int>(placed.size())) continue;
    const UINT command = StatusMenuCommand(fields[2].toInt());
    if (command == 0) continue;
    // If two entries claim one position, the later one stays; unclaimed positions leave no gap in
    // the result.
    placed[static_cast<size_t>(position)] = {names[index], command};
    filled[static_cast<size_t>(position)] = true;
  }
  for (size_t at = 0; at < placed.size(); ++at) {
    if (filled[at]) entries.push_back(placed[at]);
  }
  return entries;
}
