#pragma once
// The file of a text export: a UTF-8 byte-order mark, then the saved lines. Lines
// gather in a buffer that goes to the file in large pieces, so a long room is written
// while it is read and never held whole. A stored line comes as the UTF-8 texts of its
// row and is formatted from those bytes directly; only a line whose text the plain
// cleaning cannot take (an attachment, a reply) or whose bytes would not read back
// unchanged as text goes through the text form (FormatTalkExportLine), so the bytes
// written are the same either way.
#include <QByteArray>
#include <QFile>
#include <string_view>

#include "platform/win_types.h"

class TalkExportWriter {
 public:
  // Opens the file, replacing one that is there, and writes the byte-order mark.
  explicit TalkExportWriter(const CString& path);
  TalkExportWriter(const TalkExportWriter&) = delete;
  TalkExportWriter& operator=(const TalkExportWriter&) = delete;

  bool IsOpen() const { return file_.isOpen(); }
  // A line already formatted by FormatTalkExportLine.
  void AddLine(const CString& formatted);
  // A stored line, written as FormatTalkExportLine(name, timeKey,
  // CleanTalkExportText(text), site11) would give it.
  void AddStoredLine(std::string_view name, std::string_view timeKey, std::string_view text, bool site11);
  // Writes what is left; true when the file took every byte.
  bool Finish();

 private:
  void FlushWhenFull();
  void Flush();

  QFile file_;
  QByteArray buffer_;
  bool failed_ = false;
};

// Whether a stored sender id is one of the transcript's own rows (a system notice or a
// day line), which are not saved.
bool IsUnsavedTalkSender(std::string_view senderId);
