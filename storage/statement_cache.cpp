/*
 * Lends out prepared statements by their SQL text and takes them back when the lease ends. The map
 * finds a statement, while the list holds the same texts by last use, so both must change
 * together.
 */
#include "storage/statement_cache.h"

#include <utility>

#include "platform/text_codec.h"
#include "storage/sqlite_wrapper.h"

StatementCache::Lease::Lease(Lease&& other) noexcept
    : cache_(std::exchange(other.cache_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)),
      entry_(std::exchange(other.entry_, nullptr)),
      generation_(other.generation_) {}

StatementCache::Lease& StatementCache::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    // The statement held so far must go back first, or its entry would stay marked as leased and
    // never be reused or evicted.
    Release();
    cache_ = std::exchange(other.cache_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
    entry_ = std::exchange(other.entry_, nullptr);
    generation_ = other.generation_;
  }
  return *this;
}

StatementCache::Lease::~Lease() { Release(); }

void StatementCache::Lease::Release() {
  if (cache_ != nullptr && statement_ != nullptr) cache_->Return(statement_, entry_, generation_);
  cache_ = nullptr;
  statement_ = nullptr;
  entry_ = nullptr;
}

// Leases call back through their cache pointer, so they must all end before the cache does.
StatementCache::~StatementCache() { Clear(); }

StatementCache::Lease StatementCache::Acquire(CppSQLite3DB& db, const CString& sql) {
  auto found = entries_.find(sql);
  if (found != entries_.end() && !found->second.leased) {
    Touch(found->second);
    found->second.leased = true;
    return Lease(this, found->second.statement, &found->second, generation_);
  }
  // Prepared before the cache is touched: a text that raises here evicts nothing.
  sqlite3_stmt* statement = db.Prepare(qv::ToUtf8(sql).constData());
  if (!statement) throw CppSQLite3Exception(SQLITE_MISUSE, "empty statement");
  // The cached one is being stepped further up the stack: this one is finalised on return.
  if (found != entries_.end()) return Lease(this, statement, nullptr, generation_);
  MakeRoom();
  order_.push_front(sql);
  Entry& entry = entries_.emplace(sql, Entry{statement, order_.begin(), true}).first->second;
  return Lease(this, statement, &entry, generation_);
}

// Splicing moves the node itself, so the entry's age iterator stays valid.
void StatementCache::Touch(Entry& entry) { order_.splice(order_.begin(), order_, entry.age); }

void StatementCache::MakeRoom() {
  auto age = order_.end();
  // Walks from the oldest text to newer ones. With capacity 2, a leased oldest A is skipped and B
  // goes; if all are leased, the cache grows past its capacity.
  while (entries_.size() >= capacity_ && age != order_.begin()) {
    --age;
    auto entry = entries_.find(*age);
    if (entry->second.leased) continue;
    sqlite3_finalize(entry->second.statement);
    entries_.erase(entry);
    age = order_.erase(age);
  }
}

void StatementCache::Return(sqlite3_stmt* statement, Entry* entry, unsigned generation) {
  sqlite3_clear_bindings(statement);
  sqlite3_reset(statement);
  // After Clear the entry's address is stale, so the generation is compared before the entry is
  // read.
  if (entry == nullptr || generation != generation_) {
    sqlite3_finalize(statement);  // a private copy, or one dropped by Clear while leased
    return;
  }
  entry->leased = false;
}

void StatementCache::Clear() {
  for (auto& [text, entry] : entries_)
    if (!entry.leased) sqlite3_finalize(entry.statement);
  entries_.clear();
  order_.clear();
  // Still-leased statements are finalised when their leases end.
  ++generation_;
}
