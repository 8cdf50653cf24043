// Cost of enciphering and deciphering one protocol line (200 Korean characters)
// with the string cipher, beside a floor of OpenSSL's own pieces doing the same
// work for the same line: the text to UTF-8 (Qt), filled to whole blocks, SEED-ECB
// (OpenSSL, one context set up once), every block's Base64 group (EVP_EncodeBlock);
// and back: every group decoded (EVP_DecodeBlock), SEED-ECB, the zero fill cut and
// the UTF-8 made a text again (Qt). The closing lines print the ratios.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "common/base64.h"
#include "common/string_cipher.h"

namespace {

QString KoreanLine() {
  const QString phrase = QString::fromUtf8("안녕하세요 오늘 회의는 세시에 시작합니다 ");
  QString line;
  while (line.size() < 200) line += phrase;
  return line.left(200);
}

// The line's UTF-8 bytes filled up to whole blocks with zeros, as the string cipher
// enciphers them.
std::string PaddedUtf8(const QString& line) {
  std::string bytes = line.toUtf8().toStdString();
  bytes.resize((bytes.size() + 15) / 16 * 16, '\0');
  return bytes;
}

struct OpenSsl {
  OSSL_PROVIDER* legacy = nullptr;
  OSSL_PROVIDER* base = nullptr;
  EVP_CIPHER* seed = nullptr;

  OpenSsl() {
    legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    base = OSSL_PROVIDER_load(nullptr, "default");
    seed = EVP_CIPHER_fetch(nullptr, "SEED-ECB", nullptr);
    if (legacy == nullptr || seed == nullptr) {
      std::fprintf(stderr, "OpenSSL's legacy provider (SEED) is not available\n");
      std::exit(1);
    }
  }
  ~OpenSsl() {
    EVP_CIPHER_free(seed);
    if (base) OSSL_PROVIDER_unload(base);
    if (legacy) OSSL_PROVIDER_unload(legacy);
  }

  // One line through a context set up once, so that only the block work is timed.
  static void Run(EVP_CIPHER_CTX* ctx, const std::string& in, std::string& out) {
    out.resize(in.size() + 16);
    int written = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &written,
                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    out.resize(static_cast<std::size_t>(written));
  }

  EVP_CIPHER_CTX* NewContext(bool encrypt) const {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const qv::SeedKeyBytes key = qv::CurrentSeedKey();
    EVP_CipherInit_ex2(ctx, seed, key.data(), nullptr, encrypt ? 1 : 0, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    return ctx;
  }
};

OpenSsl& Ssl() {
  static OpenSsl ssl;
  return ssl;
}

// The floor's line to groups: UTF-8, the zero fill, SEED-ECB, a Base64 group a block.
void FloorEncryptLine(EVP_CIPHER_CTX* ctx, const QString& line, std::string& blocks, std::string& out) {
  const QByteArray utf8 = line.toUtf8();
  blocks.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  blocks.resize((blocks.size() + 15) / 16 * 16, '\0');
  std::string cipher;
  OpenSsl::Run(ctx, blocks, cipher);
  out.resize(cipher.size() / 16 * 24);
  for (std::size_t i = 0, o = 0; i < cipher.size(); i += 16, o += 24) {
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + o),
                    reinterpret_cast<const unsigned char*>(cipher.data() + i), 16);
  }
}

// The floor's groups to the line: each group decoded, SEED-ECB over them, the zero
// fill cut, the UTF-8 made a text.
QString FloorDecryptLine(EVP_CIPHER_CTX* ctx, const std::string& groups, std::string& blocks, std::string& plain) {
  blocks.resize(groups.size() / 24 * 18);
  std::size_t decoded = 0;
  for (std::size_t i = 0; i + 24 <= groups.size(); i += 24) {
    EVP_DecodeBlock(reinterpret_cast<unsigned char*>(blocks.data() + decoded),
                    reinterpret_cast<const unsigned char*>(groups.data() + i), 24);
    decoded += 16;  // 18 bytes come out of a padded group, the last two of them its padding
  }
  blocks.resize(decoded);
  OpenSsl::Run(ctx, blocks, plain);
  const std::size_t length = strnlen(plain.data(), plain.size());
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(length));
}

// Both implementations must agree on every block before their speeds are compared.
void CheckSameBlocks() {
  const std::string plain = PaddedUtf8(KoreanLine());
  std::string ours;
  qv::SeedEncryptBytes(plain, ours, *qv::CurrentSeedRoundKeys());
  std::string theirs;
  EVP_CIPHER_CTX* ctx = Ssl().NewContext(true);
  OpenSsl::Run(ctx, plain, theirs);
  EVP_CIPHER_CTX_free(ctx);
  std::string theirsBase64;
  for (std::size_t i = 0; i < theirs.size(); i += 16) {
    CBase64::EncodeAppend(theirs.data() + i, 16, theirsBase64);
  }
  if (ours != theirsBase64) {
    std::fprintf(stderr, "the string cipher and OpenSSL's SEED-ECB disagree\n");
    std::exit(1);
  }
  // The floor's whole line, both ways, gives the same groups and the same text back.
  EVP_CIPHER_CTX* enc = Ssl().NewContext(true);
  EVP_CIPHER_CTX* dec = Ssl().NewContext(false);
  std::string blocks, floorGroups, plainBytes;
  FloorEncryptLine(enc, KoreanLine(), blocks, floorGroups);
  const bool same = floorGroups == ours && FloorDecryptLine(dec, ours, blocks, plainBytes) == KoreanLine();
  EVP_CIPHER_CTX_free(enc);
  EVP_CIPHER_CTX_free(dec);
  if (!same) {
    std::fprintf(stderr, "the floor's line differs from the string cipher's\n");
    std::exit(1);
  }
}

void BM_StringCipherEncrypt(benchmark::State& state) {
  const QString line = KoreanLine();
  for (auto _ : state) {
    std::string cipher;
    SeedEncryptString(line, cipher);
    benchmark::DoNotOptimize(cipher);
  }
}

void BM_StringCipherDecrypt(benchmark::State& state) {
  std::string cipher;
  SeedEncryptString(KoreanLine(), cipher);
  for (auto _ : state) {
    QString plain;
    SeedDecryptString(cipher, plain);
    benchmark::DoNotOptimize(plain);
  }
}

void BM_OpenSslSeedEcbEncrypt(benchmark::State& state) {
  const QString line = KoreanLine();
  EVP_CIPHER_CTX* ctx = Ssl().NewContext(true);
  std::string blocks;
  for (auto _ : state) {
    std::string out;
    FloorEncryptLine(ctx, line, blocks, out);
    benchmark::DoNotOptimize(out);
  }
  EVP_CIPHER_CTX_free(ctx);
}

void BM_OpenSslSeedEcbDecrypt(benchmark::State& state) {
  std::string groups;
  SeedEncryptString(KoreanLine(), groups);
  EVP_CIPHER_CTX* ctx = Ssl().NewContext(false);
  std::string blocks;
  std::string plain;
  for (auto _ : state) {
    QString text = FloorDecryptLine(ctx, groups, blocks, plain);
    benchmark::DoNotOptimize(text);
  }
  EVP_CIPHER_CTX_free(ctx);
}

BENCHMARK(BM_StringCipherEncrypt);
BENCHMARK(BM_StringCipherDecrypt);
BENCHMARK(BM_OpenSslSeedEcbEncrypt);
BENCHMARK(BM_OpenSslSeedEcbDecrypt);

// Prints the usual table, then the ratio of each string-cipher figure to OpenSSL's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.iterations > 0) nanosPerLine_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("encipher", "BM_StringCipherEncrypt", "BM_OpenSslSeedEcbEncrypt");
    PrintRatio("decipher", "BM_StringCipherDecrypt", "BM_OpenSslSeedEcbDecrypt");
  }

 private:
  void PrintRatio(const char* what, const std::string& ours, const std::string& theirs) const {
    const auto a = nanosPerLine_.find(ours);
    const auto b = nanosPerLine_.find(theirs);
    if (a == nanosPerLine_.end() || b == nanosPerLine_.end() || b->second <= 0) return;
    std::printf("%s a 200-character Korean line: string cipher / OpenSSL SEED-ECB = %.2f\n", what,
                a->second / b->second);
  }
  std::map<std::string, double> nanosPerLine_;
};

}  // namespace

int main(int argc, char** argv) {
  CheckSameBlocks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
