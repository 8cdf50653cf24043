#include "notes/lists/old_note_spool.h"

#include <QtEndian>

namespace {

constexpr qsizetype kBlockBytes = 512 * 1024;
constexpr int kCompressionLevel = 1;  // the spool is read back once: speed over size
constexpr char kKept = 0x01;
constexpr char kSent = 0x02;

void AppendField(QByteArray& block, const CString& value) {
  const QByteArray utf8 = value.toUtf8();
  const quint32 length = qToLittleEndian(static_cast<quint32>(utf8.size()));
  block.append(reinterpret_cast<const char*>(&length), sizeof length);
  block.append(utf8);
}

// The next field at *at, or false when the block ends before it.
bool TakeField(const QByteArray& block, qsizetype* at, CString* value) {
  if (block.size() - *at < static_cast<qsizetype>(sizeof(quint32))) return false;
  const quint32 length = qFromLittleEndian<quint32>(block.constData() + *at);
  *at += sizeof(quint32);
  if (block.size() - *at < static_cast<qsizetype>(length)) return false;
  *value = QString::fromUtf8(block.constData() + *at, static_cast<qsizetype>(length));
  *at += length;
  return true;
}

}  // namespace

void PreparedNoteSpool::Append(const PreparedNote& note) {
  open_.append(static_cast<char>((note.kept ? kKept : 0) | (note.sent ? kSent : 0)));
  for (const CString* field : {&note.id, &note.senderId, &note.senderName, &note.department, &note.date,
                               &note.content, &note.receivers})
    AppendField(open_, *field);
  ++count_;
  if (open_.size() >= kBlockBytes) SealOpenBlock();
}

void PreparedNoteSpool::SealOpenBlock() {
  sealed_.push_back(qCompress(open_, kCompressionLevel));
  open_.clear();
}

bool PreparedNoteSpool::VisitBlock(const QByteArray& block, const std::function<bool(const PreparedNote&)>& visit) {
  qsizetype at = 0;
  PreparedNote note;
  while (at < block.size()) {
    const char flags = block[at++];
    note.kept = (flags & kKept) != 0;
    note.sent = (flags & kSent) != 0;
    for (CString* field : {&note.id, &note.senderId, &note.senderName, &note.department, &note.date, &note.content,
                           &note.receivers}) {
      if (!TakeField(block, &at, field)) return false;
    }
    if (!visit(note)) return false;
  }
  return true;
}

bool PreparedNoteSpool::ForEach(const std::function<bool(const PreparedNote&)>& visit) const {
  for (const QByteArray& sealed : sealed_) {
    const QByteArray block = qUncompress(sealed);
    if (block.isEmpty() || !VisitBlock(block, visit)) return false;  // a block is never sealed empty
  }
  return VisitBlock(open_, visit);
}
