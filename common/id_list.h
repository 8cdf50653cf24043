#pragma once
// Ids and lists of ids as they travel between windows, the local database and the
// server: comma lists of user ids (with a parallel comma list of names), slash
// lists of "id\name" entries, "#"-separated user records and bracket lists
// ("[a][b]"). A user signed in on several PCs at once carries ids with a suffix
// after the concurrent separator ("kim@^^@2"); such ids name the same user.
#include "platform/win_types.h"

// ---- separators and switches -----------------------------------------------------------
// "@^^@" until the server's configuration names another. Safe from any thread.
void SetConcurrentSeparator(const CString& separator);
CString GetConcurrentSeparator();
// The marker ListContainsEntry cuts at; always "@^^@".
extern const QString kFixedIdMarker;

// The site switch of CheckAppendMark (one site's edition turns it on).
void SetAppendMarkCheck(bool on);
// The large group rooms of one site's edition ("GROUP_..._l" ids).
void SetLargeGroupRooms(bool on);
bool IsLargeGroupRoomId(const CString& roomId);

// ---- ids ---------------------------------------------------------------------------------
// The id before the concurrent separator; an id that starts with it stays whole.
CString StripIdSuffix(const CString& id);
// True when both ids name the same user; an empty `b` means the signed-in user.
bool IsSameUserId(const CString& a, const CString& b = CString());
// The list's item that names the same user as `id`, as the list writes it; the
// stripped id when none does.
CString FindIdInList(const CString& commaList, const CString& id);

// ---- removing the signed-in user ------------------------------------------------------
// Removes the first element that names the signed-in user.
void RemoveMyIdFromArray(CStringArray& ids);
// The list without any item that names the signed-in user.
CString RemoveOwnIdFromList(const CString& commaList);
// Removes the items that are exactly one of the own ids; returns the count before.
int RemoveOwnIdsFromList(CString& commaList);
// The same over an id list and its parallel name list; returns the id count before.
int RemoveOwnIdsFromPairedLists(CString& idList, CString& nameList);
// Removes the pairs whose id names the same user as `id`; returns the pairs kept.
int RemoveIdFromPairedLists(CString& idList, CString& nameList, const CString& id);
// The list without the items equal to `entry`.
CString RemoveEntryFromList(const CString& commaList, const CString& entry);
// The ids other than the signed-in user's, joined by "&".
CString JoinOtherIds(const CString& commaList);
// Keeps the "id\name" entries of the signed-in user and of groups ("{GROUP" ids);
// returns their number.
int FilterOwnAndGroupEntries(CString& slashList);

// ---- looking at lists ----------------------------------------------------------------
// True when an entry's id (the part before `innerSeparator` and before the fixed
// marker) equals the key (cut before the fixed marker).
bool ListContainsEntry(const CString& list, const CString& key, QChar listSeparator, QChar innerSeparator);
// "Kim 외 2명" for a list of three entries: the first entry's name (after the inner
// separator), cut before "#" or else before " " unless keepWhole.
CString ShortenNameList(const CString& list, QChar listSeparator, QChar innerSeparator, bool keepWhole);
// An ordinary "GROUP_" room id of at most 22 characters after the prefix.
bool IsShortGroupRoomId(const CString& roomId);
// The "APPEND" mark of a user record (field 11), honoured only with the site switch
// on and for a signed-in id without a concurrent suffix.
bool CheckAppendMark(const CString& userRecord);
int CountBracketItems(const CString& bracketList);
CString CountBracketItemsToList(const CString& bracketList);

// ---- recoding ------------------------------------------------------------------------
// Replaces the first `count` separators (-1: all).
CString ReplaceSeparator(const CString& text, const CString& oldSeparator, const CString& newSeparator,
                         int count = -1);
// For each item holding `marker`, appends the part before it to `left` and the part
// after it to `right` (exchanged when !leftFirst), separated from earlier parts by
// `joinSeparator`.
void SplitPairsAtMarker(const CString& list, CString& left, CString& right, const CString& listSeparator,
                        QChar marker, const CString& joinSeparator, bool leftFirst);
// Sorts the keys (ordinal, equal keys keeping their order) and moves each value
// with its key. Returns 1.
int SortPairedLists(CString& keyList, CString& valueList);
// The text before the first tab goes to `first`, every later field to `rest`;
// returns the size of `rest`. Without a tab `first` is untouched.
int SplitTabRecord(const CString& text, CString& first, CStringArray& rest);
// "address?k1=v1&k2=v2"; the address unchanged when the counts differ. Keys and
// values go in as given: callers encode them.
CString AppendQueryParameters(const CString& address, const CStringArray& keys, const CStringArray& values);

// ---- SQL ---------------------------------------------------------------------------------
// The value as an SQL string literal: in single quotes, inner quotes doubled (NUL
// characters, which would cut the statement, are dropped).
CString SqlStringLiteral(const CString& value);
// " (col='a' OR col='b') " over the values, each column name preceded by `prefix`.
// With no values the condition matches no row (" (1=0) "), so a statement built
// before sign-in neither reads every owner's rows nor fails.
CString BuildSqlOrList(const CStringArray& values, const CString& columnPrefix, const CString& column);
// The ids the local store's owner conditions match: the own ids, or the owner id while
// they are not collected yet; none before sign-in, so that no condition then matches
// rows with an empty owner.
CStringArray OwnerConditionIds();
// The owner condition of the local store: BuildSqlOrList over OwnerConditionIds.
CString BuildOwnerCondition(const CString& columnPrefix = CString(), const CString& column = QStringLiteral("sOwnerId"));
