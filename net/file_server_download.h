#pragma once
// The download half of the attachment file server's protocol: one TCP connection
// per file, "GETA\t<key>\t<name>\tM" (with "\tY" for the option Y), any number of
// "wait\t<count>\f" lines while the server queues the request, "ready\t...\t<size>\f",
// then "ok\t0\f" from the client and size raw bytes from the server. The bytes go to
// "<file>.part", which takes the file's name only when all size bytes came.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win_types.h"

struct FileDownloadJob;

// The whole percent of done over total, truncated toward zero (total above 0).
int TransferPercent(std::uint64_t done, std::uint64_t total);
// The leading decimal digits of text; anything else ends the number, none give 0.
std::uint64_t LeadingDecimal(const QByteArray& text);

// The request line, sent alone with no terminator.
QByteArray BuildGetaLine(const CString& key, const CString& serverName, bool yFlag);

// Takes the server's replies as they arrive, in pieces of any size, line by line
// (lines end with a form feed, fields are TAB-separated, only the first three kept).
// Each byte is looked at once; a line longer than kMaxLineBytes ends the scan.
class FileServerReplyScanner {
 public:
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;
  struct Result {
    std::vector<int> waits;  // the count of every wait line, in order
    bool ready = false;      // a ready line came; the scan stops there
    std::uint64_t size = 0;  // its size field
    bool overlong = false;   // a line ran past kMaxLineBytes: the reply is not the protocol's
  };
  // Scans the new piece after what was left unfinished by the last one.
  Result Feed(const QByteArray& piece);

 private:
  QByteArray fields_[3];
  int field_ = 0;
  std::size_t lineBytes_ = 0;
};

// Where a download is written: folder/name, or, when that file (or a download's
// "<name>.part" beside it) exists, the first free name(1).ext, name(2).ext ... A path
// holding "(그림" is used as it is (overwritten).
// Only the plain file name of localName is used; "" when none is left or the path
// would lie outside the folder.
CString ChooseDownloadTarget(const CString& folder, const CString& localName);

// The single download's worker (runs on its own thread; owns and frees the job).
void RunFileDownloadThread(std::unique_ptr<FileDownloadJob> job);
