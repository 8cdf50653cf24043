#pragma once
// How the update thread mirrors one queued change, by the mirroring switches: the JSON
// request in the JSON mode; in the typed-record mode a MOD_CHAT_CONTENT record for the
// chat line the item's typed record names (none without one); otherwise the statement
// with its values; nothing with every switch off.
struct DATABASE_UPDATE_ITEM;
class DatabaseInterface;

void MirrorQueuedUpdate(DatabaseInterface& db, const DATABASE_UPDATE_ITEM& item);
