/*
 * Splits a multipart form body, held whole in memory, into its parts. ReadMultipartForm takes the
 * boundary from the content type and walks from one boundary to the next with a single position,
 * while ReadPartHead turns each part's header lines into its name, file name and type. The first
 * malformed piece ends the reading with false, and the parts read before it stay in the caller's
 * vector.
 */
#include "tools/devserver/multipart_reader.h"

#include <cctype>

namespace devserver {

namespace {

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
  // be negative, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An empty value (a header with nothing after its colon) stays empty.
std::string TrimBlanks(const std::string& value) {
  const std::size_t begin = value.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  return value.substr(begin, value.find_last_not_of(" \t") + 1 - begin);
}

// The value of `key="..."` in a header value, or "".
std::string QuotedParameter(const std::string& value, const std::string& key) {
  const std::string marker = key + "=\"";
  std::size_t at = value.find(marker);
  // A match counts only at the start of the value or after a blank or semicolon. In form-data;
  // filename="a.txt"; name="f" the marker for name is first found inside filename, after an "e",
  // and is passed over, so the result is f and not a.txt.
  while (at != std::string::npos && at > 0 && value[at - 1] != ' ' && value[at - 1] != ';') {
    at = value.find(marker, at + 1);
  }
  if (at == std::string::npos) return std::string();
  const std::size_t start = at + marker.size();
  const std::size_t end = value.find('"', start);
  return end == std::string::npos ? std::string() : value.substr(start, end - start);
}

bool ReadPartHead(const std::string& head, FormPart& part, std::string* error) {
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = head.find("\r\n", start);
    if (end == std::string::npos) end = head.size();
    const std::string line = head.substr(start, end - start);
    const std::size_t colon = line.find(':');
    const std::string name = colon == std::string::npos ? std::string() : Lower(line.substr(0, colon));
    const std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    if (name == "content-disposition") {
      part.name = QuotedParameter(value, "name");
      part.fileName = QuotedParameter(value, "filename");
    } else if (name == "content-type") {
      part.contentType = TrimBlanks(value);
    } else {
      // A line without a colon lands here with an empty name, as does any header other than the
      // two above.
      if (error) *error = "a part header line that is not a header";
      return false;
    }
    start = end + 2;
  }
  if (part.name.empty()) {
    if (error) *error = "a part without a name";
    return false;
  }
  return true;
}

}  // namespace

bool ReadMultipartForm(const std::string& contentType, const std::string& body, std::vector<FormPart>& parts,
                       std::string* error) {
  const std::string marker = "boundary=";
  const std::size_t at = contentType.find(marker);
  if (Lower(contentType).rfind("multipart/form-data", 0) != 0 || at == std::string::npos) {
    if (error) *error = "not a multipart form";
    return false;
  }
  const std::string delimiter = "--" + contentType.substr(at + marker.size());
  if (body.rfind(delimiter + "\r\n", 0) != 0) {
    if (error) *error = "the body does not open with the boundary";
    return false;
  }
  // For the boundary XY the delimiter is --XY, four bytes, so the first head starts at 6, after
  // the line end.
  std::size_t position = delimiter.size() + 2;
  for (;;) {
    const std::size_t headEnd = body.find("\r\n\r\n", position);
    const std::size_t next = body.find("\r\n" + delimiter, position);
    if (headEnd == std::string::npos || next == std::string::npos || headEnd > next) {
      if (error) *error = "a part without its header end";
      return false;
    }
    FormPart part;
    if (!ReadPartHead(body.substr(position, headEnd - position), part, error)) return false;
    part.bytes = body.substr(headEnd + 4, next - headEnd - 4);
    parts.push_back(std::move(part));
    position = next + 2 + delimiter.size();
    // The closing boundary counts only when its dashes and line end are the last bytes of the
    // body.
    if (body.compare(position, 4, "--\r\n") == 0 && position + 4 == body.size()) return true;
    if (body.compare(position, 2, "\r\n") != 0) {
      if (error) *error = "a boundary followed by neither a part nor the end";
      return false;
    }
    position += 2;
  }
}

}  // namespace devserver
