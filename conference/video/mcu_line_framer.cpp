/*
 * Bytes gather in pending_, Feed cuts them at form feeds, and SplitMcuLine turns each cut piece
 * into a command word and fields.
 */
#include "conference/video/mcu_line_framer.h"

McuLine SplitMcuLine(const CString& line) {
  McuLine out;
  CStringArray pieces = line.split(QLatin1Char('\t'));
  out.word = pieces.takeFirst();
  out.fields = pieces;
  return out;
}

bool CMcuLineFramer::Feed(const char* data, std::size_t size, std::vector<McuLine>& lines) {
  pending_.append(data, size);
  std::size_t start = 0;
  for (std::size_t end = pending_.find('\f'); end != std::string::npos; end = pending_.find('\f', start)) {
    const std::string bytes = pending_.substr(start, end - start);
    start = end + 1;
    if (bytes == "noop") continue;
    lines.push_back(SplitMcuLine(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))));
  }
  pending_.erase(0, start);
  // Only the unfinished tail is measured, so a large block of complete lines passes.
  if (pending_.size() <= kLineLimit) return true;
  pending_.clear();
  return false;
}
