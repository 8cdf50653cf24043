#pragma once
// The demo organisation built into the server (tools/devserver/demo): an empty data
// folder is seeded from it at start, so that a fresh folder is a working demo.
#include <QString>
#include <string>
#include <vector>

namespace devserver {

struct EmbeddedFile {
  std::string name;  // the path under the data folder
  std::string bytes;
};

const std::vector<EmbeddedFile>& EmbeddedDemoFiles();

// Writes the demo files into dataDir when it holds no file yet; true when it did.
// False with `error` when a file could not be written.
bool SeedEmptyDataFolder(const QString& dataDir, bool* seeded, std::string* error);

}  // namespace devserver
