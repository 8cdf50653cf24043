#include "storage/note_store_common.h"

#include "common/session_state.h"

CString OwnNoteId() {
  const CString id = GetMyUserId();
  const int marker = id.indexOf(QLatin1String("@^^@"));
  return marker >= 1 ? id.left(marker) : id;
}

CString PlainBody(const CString& content) {
  const int marker = content.indexOf(QLatin1String("{RTF}"));
  return marker >= 0 ? content.left(marker) : content;
}

CString YesNo(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

CString FirstOwnerId() {
  CStringArray ids;
  GetMyOwnerIds(ids);
  return ids.isEmpty() ? GetOwnerId() : ids.first();
}

void MirrorNoteChange(const BuiltStatement& built, const CString& recordType, const CString& id) {
  const int flags = StoreMirrorFlags();
  if ((flags & MIRROR_MESSAGE) == 0) return;
  if ((flags & MIRROR_JSON) == 0 && (flags & MIRROR_TYPED_RECORDS) != 0) {
    MirrorRecord(recordType, {id, recordType == QLatin1String("REG_MESSAGE") ? GetOwnerId() : FirstOwnerId()});
    return;
  }
  MirrorBuilt(MIRROR_MESSAGE, built);
}
