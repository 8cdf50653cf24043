#pragma once
// The connection's prepared statements by their text, at most a fixed number of them.
// When a new text would go past the bound, the statement used longest ago goes, so a
// screen's steady set of statements stays prepared however many one-off texts (a
// LIMIT, a column name in the text) pass by.
//
// A statement is handed out as a lease: while it is held the statement is never
// finalised (neither by eviction nor by Clear), and a second request for the same text
// meanwhile (a query run from inside another's row visitor) gets a statement of its
// own instead of resetting the one being stepped. Ending the lease clears the
// statement's bindings and resets it, so the next user finds it clean.
#include <sqlite3.h>

#include <cstddef>
#include <list>
#include <unordered_map>

#include "platform/win_types.h"

class CppSQLite3DB;

class StatementCache {
  struct Entry;

 public:
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();

    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

   private:
    friend class StatementCache;
    Lease(StatementCache* cache, sqlite3_stmt* statement, Entry* entry, unsigned generation)
        : cache_(cache), statement_(statement), entry_(entry), generation_(generation) {}
    void Release();

    StatementCache* cache_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    Entry* entry_ = nullptr;  // the cache's entry of the statement; null for a private copy
    unsigned generation_ = 0;
  };

  explicit StatementCache(size_t capacity) : capacity_(capacity) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache();

  // The statement of that text, prepared on db when it is not cached (or is in use).
  // Raises CppSQLite3Exception when the text does not prepare or is empty.
  Lease Acquire(CppSQLite3DB& db, const CString& sql);
  // Finalises every statement; one still leased goes when its lease ends.
  void Clear();

  size_t Size() const { return entries_.size(); }
  bool Contains(const CString& sql) const { return entries_.count(sql) != 0; }

 private:
  struct Entry {
    sqlite3_stmt* statement = nullptr;
    std::list<CString>::iterator age;  // in order_, newest first
    bool leased = false;
  };

  void Touch(Entry& entry);
  // Drops the statements used longest ago, never a leased one, until one more fits.
  void MakeRoom();
  void Return(sqlite3_stmt* statement, Entry* entry, unsigned generation);

  size_t capacity_;
  // The map's nodes stay where they are while it grows, and a leased entry is never
  // evicted: a lease keeps its entry's address to find it on return without hashing
  // the text again. Clear drops leased entries too, and moves the generation on so
  // that their leases finalise their statements instead.
  std::unordered_map<CString, Entry> entries_;
  std::list<CString> order_;
  unsigned generation_ = 0;
};
