#pragma once
// The user's own favourite links (title and address pairs) in favorite.txt of the
// per-user data folder: UTF-16LE without a byte-order mark, one "title<TAB>address"
// line each, ended by a bare line feed. Every user of the list makes its own store,
// which reads the file when it is made; each operation of one store runs under its
// lock, and separate stores see each other's changes only after a reload.
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win_types.h"

struct FavoriteEntry {
  CString title;
  CString address;
  bool operator==(const FavoriteEntry&) const = default;
};

// favorite.txt in the per-user data folder (the folder is made when missing).
CString FavoriteFilePath();
// A line's entry: the text before the first TAB and the text after it, both non-empty.
std::optional<FavoriteEntry> ParseFavoriteLine(const CString& line);
// The entries of the file in its order; a file that cannot be read gives none.
std::vector<FavoriteEntry> ReadFavoriteFile(const CString& path);
// TAB, CR and LF separate the file's fields and lines, so no title or address holds one.
bool HoldsFavoriteSeparator(const CString& text);

class CFavoriteAgent {
 public:
  // Loads the user's file.
  CFavoriteAgent();
  // Loads the file at the path (tests, and callers with a file of their own).
  explicit CFavoriteAgent(const CString& path);
  virtual ~CFavoriteAgent() = default;

  void Load();
  // Rewrites the whole file in list order; false when it could not be written (the
  // file is replaced only by a complete new one).
  bool Save();
  void CopyEntries(std::vector<FavoriteEntry>& entries) const;
  // False for an empty or separator-holding title or address, or one already used.
  bool Add(const CString& title, const CString& address);
  // The first entry with the title; false when empty or not found.
  bool RemoveByTitle(const CString& title);
  // The first entry with the old title; false when an argument is empty or holds a
  // separator, or no entry has the old title.
  bool Update(const CString& oldTitle, const CString& newTitle, const CString& newAddress);
  bool TitleExists(const CString& title) const;
  bool AddressExists(const CString& address) const;
  // The title (address) differs from the old entry's and another entry has it with an
  // address (title) other than the old one's.
  bool TitleUsedByOther(const FavoriteEntry& old, const CString& title) const;
  bool AddressUsedByOther(const FavoriteEntry& old, const CString& address) const;
  const CString& Path() const { return path_; }

 private:
  bool HasTitle(const CString& title) const;
  bool HasAddress(const CString& address) const;

  mutable std::mutex lock_;
  std::vector<FavoriteEntry> entries_;
  CString path_;
};

// The add-or-modify dialog's checks in their order: the message of the first that
// fails ("" when all pass) and the box it concerns (0 title, 1 address) and whether
// that box's text is selected. oldEntry is empty in add mode.
struct FavoriteCheckResult {
  CString message;
  int field = 0;
  bool selectText = false;
};
inline constexpr int kFavoriteTitleLimit = 500;
inline constexpr int kFavoriteAddressLimit = 1000;
FavoriteCheckResult CheckFavoriteEntry(const CFavoriteAgent& agent, bool addMode, const FavoriteEntry& oldEntry,
                                       const CString& title, const CString& address);
