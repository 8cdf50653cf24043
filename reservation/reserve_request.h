#pragma once
// The request worker every reservation view shares: the command goes through the
// one-shot request channel on a worker thread of its own; the reply is read line by
// line and a line is a row only when exactly the view's field count follows its
// reply word (which is never compared). Every other line, the channel's final "OK"
// or "ERROR" among them, is skipped without notice.
//
// The worker only parses: it posts the rows as one batch, tagged with the request's
// number, to the view's window, and the view adds them on its own thread. A view
// starts a new request at once (never waiting on a running one) and drops a batch
// that is not its latest request's.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/win_types.h"

struct ReserveReplyRow {
  int lineIndex = 0;    // the reply line's index, counting every line from 0
  CStringArray fields;  // the fields after the reply word
};

struct ReserveRowBatch {
  int requestNumber = 0;
  int lineCount = 0;  // every reply line, the final "OK" or "ERROR" included
  std::vector<ReserveReplyRow> rows;
};

// The rows of the reply lines with exactly fieldCount fields after the reply word.
std::vector<ReserveReplyRow> ParseReserveRows(const CStringArray& lines, int fieldCount);

class CReserveRequester {
 public:
  CReserveRequester() = default;
  CReserveRequester(const CReserveRequester&) = delete;
  CReserveRequester& operator=(const CReserveRequester&) = delete;
  // Waits for the requests still running: a worker that outlived its view could
  // still be inside the TLS library while the program ends and tears it down.
  ~CReserveRequester();
  // Sends the command from a new worker thread; the batch goes to `view` as
  // UM_RESERVE_ROWS_READY. Returns the request's number.
  int Start(HWND view, const CString& command, int fieldCount);
  // Whether the batch answers the latest request.
  bool IsLatest(const ReserveRowBatch& batch) const { return batch.requestNumber == latest_; }
  int Latest() const { return latest_; }

 private:
  int latest_ = 0;
  std::vector<std::thread> workers_;
};
