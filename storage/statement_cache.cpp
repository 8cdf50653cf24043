#include "storage/statement_cache.h"

#include <utility>

#include "platform/text_codec.h"
#include "storage/sqlite_wrapper.h"

StatementCache::Lease::Lease(Lease&& other) noexcept
    : cache_(std::exchange(other.cache_, nullptr)), statement_(std::exchange(other.statement_, nullptr)) {}

StatementCache::Lease& StatementCache::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    Release();
    cache_ = std::exchange(other.cache_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

StatementCache::Lease::~Lease() { Release(); }

void StatementCache::Lease::Release() {
  if (cache_ != nullptr && statement_ != nullptr) cache_->Return(statement_);
  cache_ = nullptr;
  statement_ = nullptr;
}

StatementCache::~StatementCache() { Clear(); }

StatementCache::Lease StatementCache::Acquire(CppSQLite3DB& db, const CString& sql) {
  auto found = entries_.find(sql);
  if (found != entries_.end() && !found->second.leased) {
    Touch(found->second);
    found->second.leased = true;
    leased_.emplace(found->second.statement, &found->second);
    return Lease(this, found->second.statement);
  }
  sqlite3_stmt* statement = db.Prepare(qv::ToUtf8(sql).constData());
  if (!statement) throw CppSQLite3Exception(SQLITE_MISUSE, "empty statement");
  // The cached one is being stepped further up the stack: this one is finalised on return.
  if (found != entries_.end()) return Lease(this, statement);
  MakeRoom();
  order_.push_front(sql);
  Entry& entry = entries_.emplace(sql, Entry{statement, order_.begin(), true}).first->second;
  leased_.emplace(statement, &entry);
  return Lease(this, statement);
}

void StatementCache::Touch(Entry& entry) { order_.splice(order_.begin(), order_, entry.age); }

void StatementCache::MakeRoom() {
  auto age = order_.end();
  while (entries_.size() >= capacity_ && age != order_.begin()) {
    --age;
    auto entry = entries_.find(*age);
    if (entry->second.leased) continue;
    sqlite3_finalize(entry->second.statement);
    entries_.erase(entry);
    age = order_.erase(age);
  }
}

void StatementCache::Return(sqlite3_stmt* statement) {
  sqlite3_clear_bindings(statement);
  sqlite3_reset(statement);
  auto owner = leased_.find(statement);
  if (owner == leased_.end()) {
    sqlite3_finalize(statement);  // a private copy, or one dropped by Clear while leased
    return;
  }
  owner->second->leased = false;
  leased_.erase(owner);
}

void StatementCache::Clear() {
  for (auto& [text, entry] : entries_)
    if (!entry.leased) sqlite3_finalize(entry.statement);
  entries_.clear();
  order_.clear();
  // Still-leased statements are finalised when their leases end.
  leased_.clear();
}
