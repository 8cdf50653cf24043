/*
 * Turns the argument list into ServerOptions and then fills in from settings.json what the
 * arguments left alone. ParseCommandLine must run first: it sets dataDir, where the settings file
 * is looked for, and records each accepted option in givenOnCommandLine, which
 * ApplyDataFolderSettings consults before it overwrites a value. Both return false on failure and
 * write the reason to `error` when that pointer is given.
 */
#include "tools/devserver/server_options.h"

#include <json/json.h>

#include <QDir>
#include <QFile>
#include <cstdlib>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

const char kUsage[] =
    "usage: quorvex-devserver --data DIR [--port N] [--host ADDRESS] [--seed-key HEX32]"
    " [--ping-interval-ms N] [--write-chunk-bytes N] [--signin-timeout-ms N] [--max-sessions N]"
    " [--received-log-max-bytes N] [--auth-port N] [--probe-port N] [--file-port N] [--file-slots N] [--cloud-port N] [--mcu-port N] [--snapshot-port N]"
    " [--handshake-timeout-ms N] [--request-head-timeout-ms N] [--max-connections N]";

// The whole text must be a decimal number within low..high: "80x" leaves `end` on the x, and an
// empty text leaves `end` at its start, so both are refused. A number too big for long comes back
// clamped and fails the range check. `out` is untouched on refusal.
bool ToInt(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

std::vector<std::pair<std::string, std::string>> DefaultConfig() {
  return {{"USE_MOBILE", "N"}, {"USE_UC", "N"}, {"CONCURRENT_SEPARATOR", "@^^@"}};
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, ServerOptions& options, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // Options come strictly in name and value pairs. This test precedes the name lookup, so an
    // unknown name in last place is reported as missing its value.
    if (i + 1 >= argc) {
      if (error) *error = std::string("missing value for ") + name + "\n" + kUsage;
      return false;
    }
    const char* value = argv[++i];
    bool ok = true;
    if (name == "--data") {
      options.dataDir = QString::fromLocal8Bit(value);
    } else if (name == "--port") {
      ok = ToInt(value, 0, 65535, options.port);
    } else if (name == "--auth-port") {
      // The low bound 0 refuses "-1", so a service whose port defaults to -1 stays off by leaving
      // its option out.
      ok = ToInt(value, 0, 65535, options.authPort);
    } else if (name == "--host") {
      options.host = value;
    } else if (name == "--seed-key") {
      options.seedKeyHex = QString::fromLatin1(value);
    } else if (name == "--probe-port") {
      ok = ToInt(value, 0, 65535, options.probePort);
    } else if (name == "--file-port") {
      ok = ToInt(value, 0, 65535, options.filePort);
    } else if (name == "--cloud-port") {
      ok = ToInt(value, 0, 65535, options.cloudPort);
    } else if (name == "--mcu-port") {
      ok = ToInt(value, 0, 65535, options.mcuPort);
    } else if (name == "--snapshot-port") {
      ok = ToInt(value, 0, 65535, options.snapshotPort);
    } else if (name == "--file-slots") {
      ok = ToInt(value, 1, 1000, options.fileSlots);
    } else if (name == "--ping-interval-ms") {
      // The upper bound is one day, 86,400,000 ms, which still fits an int.
      ok = ToInt(value, 1, 24 * 3600 * 1000, options.pingIntervalMs);
    } else if (name == "--write-chunk-bytes") {
      ok = ToInt(value, 0, 1 << 20, options.writeChunkBytes);
    } else if (name == "--signin-timeout-ms") {
      ok = ToInt(value, 1, 24 * 3600 * 1000, options.signInTimeoutMs);
    } else if (name == "--max-sessions") {
      ok = ToInt(value, 1, 100000, options.maxSessions);
    } else if (name == "--handshake-timeout-ms") {
      ok = ToInt(value, 1, 24 * 3600 * 1000, options.handshakeTimeoutMs);
    } else if (name == "--request-head-timeout-ms") {
      ok = ToInt(value, 1, 24 * 3600 * 1000, options.requestHeadTimeoutMs);
    } else if (name == "--max-connections") {
      ok = ToInt(value, 1, 100000, options.maxConnections);
    } else if (name == "--received-log-max-bytes") {
      // ToInt writes an int while the option is a long long, hence the local. After a refusal the
      // option becomes 0, but the parse then fails as a whole.
      int bytes = 0;
      ok = ToInt(value, 1024, 1 << 30, bytes);
      options.receivedLogMaxBytes = bytes;
    } else {
      ok = false;
    }
    if (!ok) {
      if (error) *error = "bad option " + name + " " + value + "\n" + kUsage;
      return false;
    }
    // Recorded once the value has passed, with its dashes, the spelling ApplyDataFolderSettings
    // looks up.
    options.givenOnCommandLine.insert(name);
  }
  // Tested after the loop so that --data may stand anywhere; an empty value for it is caught here
  // too.
  if (options.dataDir.isEmpty()) {
    if (error) *error = kUsage;
    return false;
  }
  return true;
}

bool ApplyDataFolderSettings(ServerOptions& options, std::string* error) {
  // Set before the file is looked for, so a data folder without settings.json still gets the
  // default pairs.
  options.config = DefaultConfig();
  const QString path = QDir(options.dataDir).filePath("settings.json");
  if (!QFile::exists(path)) return true;
  Json::Value root;
  if (!ReadJsonFile(path, root, error)) return false;
  // The lookups by name below need an object; jsoncpp does not allow them on an array or a plain
  // value.
  if (!root.isObject()) {
    if (error) *error = path.toStdString() + ": not an object";
    return false;
  }
  const auto& given = options.givenOnCommandLine;
  // A missing name or a value of another type is passed over and the earlier value stays:
  // "ping_interval_ms": "500" is a string, so the interval remains 30000.
  if (!given.count("--seed-key") && root["seed_key"].isString()) {
    options.seedKeyHex = QString::fromStdString(root["seed_key"].asString());
  }
  if (!given.count("--ping-interval-ms") && root["ping_interval_ms"].isInt()) {
    options.pingIntervalMs = root["ping_interval_ms"].asInt();
  }
  if (!given.count("--write-chunk-bytes") && root["write_chunk_bytes"].isInt()) {
    options.writeChunkBytes = root["write_chunk_bytes"].asInt();
  }
  if (!given.count("--signin-timeout-ms") && root["signin_timeout_ms"].isInt()) {
    options.signInTimeoutMs = root["signin_timeout_ms"].asInt();
  }
  if (!given.count("--max-sessions") && root["max_sessions"].isInt()) {
    options.maxSessions = root["max_sessions"].asInt();
  }
  if (!given.count("--received-log-max-bytes") && root["received_log_max_bytes"].isInt()) {
    options.receivedLogMaxBytes = root["received_log_max_bytes"].asInt();
  }
  if (root["config"].isObject()) {
    // A given "config" replaces the defaults as a whole and is not merged with them: one that
    // names just USE_UC leaves that single pair, and an empty object leaves none.
    options.config.clear();
    for (const std::string& key : root["config"].getMemberNames()) {
      options.config.emplace_back(key, root["config"][key].asString());
    }
  }
  return true;
}

}  // namespace devserver
