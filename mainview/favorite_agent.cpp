#include "mainview/favorite_agent.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "common/user_folders.h"

namespace {

CString DecodeUtf16Le(const QByteArray& bytes) {
  qsizetype start = 0;
  // A hand-saved file may carry a byte-order mark; the client writes none.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    start = 2;
  CString text;
  text.reserve((bytes.size() - start) / 2);
  for (qsizetype i = start; i + 1 < bytes.size(); i += 2) {
    text.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8))));
  }
  return text;
}

QByteArray EncodeUtf16Le(const CString& text) {
  QByteArray bytes;
  bytes.reserve(text.size() * 2);
  for (const QChar c : text) {
    bytes.append(static_cast<char>(c.unicode() & 0xFF));
    bytes.append(static_cast<char>(c.unicode() >> 8));
  }
  return bytes;
}

}  // namespace

CString FavoriteFilePath() { return GetUserDataFilePath(QStringLiteral("favorite.txt")); }

std::optional<FavoriteEntry> ParseFavoriteLine(const CString& line) {
  CString text = line;
  if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (tab <= 0 || tab + 1 >= text.size()) return std::nullopt;
  return FavoriteEntry{text.left(tab), text.mid(tab + 1)};
}

std::vector<FavoriteEntry> ReadFavoriteFile(const CString& path) {
  std::vector<FavoriteEntry> entries;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return entries;
  for (const CString& line : DecodeUtf16Le(file.readAll()).split(QLatin1Char('\n'))) {
    if (auto entry = ParseFavoriteLine(line)) entries.push_back(std::move(*entry));
  }
  return entries;
}

bool HoldsFavoriteSeparator(const CString& text) {
  return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

CFavoriteAgent::CFavoriteAgent() : CFavoriteAgent(FavoriteFilePath()) {}

CFavoriteAgent::CFavoriteAgent(const CString& path) : path_(path) { Load(); }

void CFavoriteAgent::Load() {
  std::lock_guard<std::mutex> hold(lock_);
  entries_ = ReadFavoriteFile(path_);
}

bool CFavoriteAgent::Save() {
  std::lock_guard<std::mutex> hold(lock_);
  CString text;
  for (const FavoriteEntry& entry : entries_) text += entry.title + QLatin1Char('\t') + entry.address + QLatin1Char('\n');
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = EncodeUtf16Le(text);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void CFavoriteAgent::CopyEntries(std::vector<FavoriteEntry>& entries) const {
  std::lock_guard<std::mutex> hold(lock_);
  entries = entries_;
}

bool CFavoriteAgent::HasTitle(const CString& title) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const FavoriteEntry& e) { return e.title == title; });
}

bool CFavoriteAgent::HasAddress(const CString& address) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const FavoriteEntry& e) { return e.address == address; });
}

bool CFavoriteAgent::Add(const CString& title, const CString& address) {
  std::lock_guard<std::mutex> hold(lock_);
  if (title.isEmpty() || address.isEmpty() || HoldsFavoriteSeparator(title) || HoldsFavoriteSeparator(address))
    return false;
  if (HasTitle(title) || HasAddress(address)) return false;
  entries_.push_back({title, address});
  return true;
}

bool CFavoriteAgent::RemoveByTitle(const CString& title) {
  std::lock_guard<std::mutex> hold(lock_);
  if (title.isEmpty()) return false;
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const FavoriteEntry& e) { return e.title == title; });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

bool CFavoriteAgent::Update(const CString& oldTitle, const CString& newTitle, const CString& newAddress) {
  std::lock_guard<std::mutex> hold(lock_);
  if (oldTitle.isEmpty() || newTitle.isEmpty() || newAddress.isEmpty()) return false;
  if (HoldsFavoriteSeparator(newTitle) || HoldsFavoriteSeparator(newAddress)) return false;
  auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const FavoriteEntry& e) { return e.title == oldTitle; });
  if (found == entries_.end()) return false;
  *found = {newTitle, newAddress};
  return true;
}

bool CFavoriteAgent::TitleExists(const CString& title) const {
  std::lock_guard<std::mutex> hold(lock_);
  return !title.isEmpty() && HasTitle(title);
}

bool CFavoriteAgent::AddressExists(const CString& address) const {
  std::lock_guard<std::mutex> hold(lock_);
  return !address.isEmpty() && HasAddress(address);
}

bool CFavoriteAgent::TitleUsedByOther(const FavoriteEntry& old, const CString& title) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (title == old.title) return false;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const FavoriteEntry& e) { return e.title == title && e.address != old.address; });
}

bool CFavoriteAgent::AddressUsedByOther(const FavoriteEntry& old, const CString& address) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (address == old.address) return false;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const FavoriteEntry& e) { return e.address == address && e.title != old.title; });
}

FavoriteCheckResult CheckFavoriteEntry(const CFavoriteAgent& agent, bool addMode, const FavoriteEntry& oldEntry,
                                       const CString& title, const CString& address) {
  if (title.isEmpty()) return {QStringLiteral(u"즐겨찾기 제목을 입력하세요."), 0, false};
  if (address.isEmpty()) return {QStringLiteral(u"즐겨찾기 주소를 입력하세요."), 1, false};
  if (title.size() > kFavoriteTitleLimit) return {QStringLiteral(u"즐겨찾기 제목은 500자를 넘을 수 없습니다."), 0, true};
  if (address.size() > kFavoriteAddressLimit)
    return {QStringLiteral(u"즐겨찾기 주소는 1000자를 넘을 수 없습니다."), 1, true};
  const CString separatorText = QStringLiteral(u"탭이나 줄바꿈은 입력할 수 없습니다.");
  if (HoldsFavoriteSeparator(title)) return {separatorText, 0, true};
  if (HoldsFavoriteSeparator(address)) return {separatorText, 1, true};
  const CString titleUsed = QStringLiteral(u"이미 등록된 즐겨찾기 제목입니다.");
  const CString addressUsed = QStringLiteral(u"이미 등록된 즐겨찾기 주소입니다.");
  if (addMode) {
    if (agent.TitleExists(title)) return {titleUsed, 0, false};
    if (agent.AddressExists(address)) return {addressUsed, 1, false};
  } else {
    if (agent.TitleUsedByOther(oldEntry, title)) return {titleUsed, 0, false};
    if (agent.AddressUsedByOther(oldEntry, address)) return {addressUsed, 1, false};
  }
  return {};
}
