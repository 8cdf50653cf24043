#pragma once
// Reads a multipart/form-data body as a web application would: the boundary from
// the Content-Type, each part's header lines (a disposition with a name and maybe a
// file name, maybe a Content-Type), an empty line, then the part's bytes.
#include <string>
#include <vector>

namespace devserver {

struct FormPart {
  std::string name;
  std::string fileName;
  std::string contentType;
  std::string bytes;
};

// False with `error` when the body is not a well-formed multipart form.
bool ReadMultipartForm(const std::string& contentType, const std::string& body, std::vector<FormPart>& parts,
                       std::string* error);

}  // namespace devserver
