/*
 * Runs each request on a thread of its own, which parses the reply and posts the rows back as one
 * numbered batch. The worker touches no member of the requester, only its captured copies, so
 * latest_ and workers_ need no lock.
 */
#include "reservation/reserve_request.h"

#include <thread>

#include "common/id_list.h"
#include "net/tls_request_channel.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"

std::vector<ReserveReplyRow> ParseReserveRows(const CStringArray& lines, int fieldCount) {
  std::vector<ReserveReplyRow> rows;
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines[i].contains(QLatin1Char('\t'))) continue;  // no reply word: "OK", "ERROR"
    CString word;
    CStringArray fields;
    if (SplitTabRecord(lines[i], word, fields) != fieldCount) continue;
    rows.push_back({i, fields});
  }
  return rows;
}

int CReserveRequester::Start(HWND view, const CString& command, int fieldCount) {
  const int number = ++latest_;
  // The thread holds copies only: a view gone meanwhile gets nothing, and the
  // batch is freed by the post.
  workers_.emplace_back([view, command, fieldCount, number] {
    CStringArray lines;
    SendTlsCommand(lines, "%s", command);
    auto batch = std::make_unique<ReserveRowBatch>();
    batch->requestNumber = number;
    batch->lineCount = static_cast<int>(lines.size());
    batch->rows = ParseReserveRows(lines, fieldCount);
    qv::PostOwned(view, UM_RESERVE_ROWS_READY, std::move(batch));
  });
  return number;
}

CReserveRequester::~CReserveRequester() {
  // Finished threads stay in workers_ and are joined here as well, since destroying a joinable
  // std::thread ends the program.
  for (std::thread& worker : workers_) worker.join();
}
