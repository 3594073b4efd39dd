// Cost of saving and loading a game-state record of about 300 KB, against the cost of the Triple DES
// work alone: a save should cost little more than enciphering its bytes, a load little more than
// deciphering and parsing them.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "engine/services/cipher.h"
#include "engine/services/files.h"
#include "engine/services/json.h"

namespace {

constexpr std::string_view kKey = "b3nc-h4k3-y0ab12";

engine::Json Position(int i) {
  return {{"x", engine::JsonFloat(i * 1.25f)}, {"y", engine::JsonFloat(0.5f)}, {"z", engine::JsonFloat(-i * 0.75f)}};
}

// Sections shaped like a campaign's: resources, a map of territories, buildings and troops with
// positions, timers and a few long lists.
engine::Json MakeRecord() {
  using engine::Json;
  Json record = Json::object();
  record["Resources"] = {{"coins", 123456}, {"titanium", 7890}, {"gems", 42}, {"multiplier", engine::JsonFloat(1.5f)}};
  record["ExpManager"] = {{"exp", 987654}, {"level", 37}};
  Json territories = Json::array();
  for (int t = 0; t < 180; ++t) {
    Json towers = Json::array();
    for (int b = 0; b < 14; ++b) {
      towers.push_back({{"name", "Tower" + std::to_string(b % 9)},
                        {"level", b % 5 + 1},
                        {"health", engine::JsonFloat(100.0f + b * 12.5f)},
                        {"position", Position(b + t)},
                        {"rotation", engine::JsonFloat(b * 15.0f)}});
    }
    territories.push_back({{"id", t},
                           {"owner", t % 3 == 0 ? "Player" : "Enemy" + std::to_string(t)},
                           {"conquered", t % 2 == 0},
                           {"lastVisit", "12/23/2010 11:55:01 AM"},
                           {"towers", std::move(towers)}});
  }
  record["Map"] = {{"territories", std::move(territories)}, {"currentTerritory", 7}};
  Json troops = Json::array();
  for (int i = 0; i < 300; ++i) {
    troops.push_back(
        {{"kind", i % 6}, {"level", i % 4}, {"health", engine::JsonFloat(i * 0.37f)}, {"pos", Position(i)}});
  }
  record["warriorManager"] = {{"troops", std::move(troops)}};
  Json timers = Json::object();
  for (int i = 0; i < 200; ++i)
    timers["timer" + std::to_string(i)] = {{"seconds", 3600.0 + i}, {"started", 638000000000000000LL + i}};
  record["TimeManager"] = std::move(timers);
  record["PlayerNickName"] = "Příliš_žluťoučký";
  record["PlayerMultiEmail"] = "player@example.com";
  return record;
}

const engine::Json& Record() {
  static const engine::Json record = MakeRecord();
  return record;
}

const std::string& RecordText() {
  static const std::string text = engine::DumpJson(Record());
  return text;
}

const std::string& SealedRecord() {
  static const std::string sealed = engine::EncryptToBase64(RecordText(), kKey);
  return sealed;
}

// A folder of the benchmark's own, removed when the program ends.
struct BenchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("redoubt-bench-" + std::to_string(::getpid()));
  BenchFolder() { std::filesystem::create_directories(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};
const std::filesystem::path& Folder() {
  static BenchFolder folder;
  return folder.path;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(RecordText().size()));
  state.counters["record_bytes"] = double(RecordText().size());
}

// (a) The cipher alone on the record's bytes, straight through the crypto library.
void BM_TripleDesEncryptOnly(benchmark::State& state) {
  const std::string& plain = RecordText();
  std::string out(plain.size() + 8, '\0');
  const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    int written = 0, last = 0;
    EVP_EncryptInit_ex2(context, cipher, key, nullptr, nullptr);
    EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                      reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    benchmark::DoNotOptimize(out.data());
  }
  EVP_CIPHER_CTX_free(context);
  EVP_CIPHER_free(cipher);
  SetBytes(state);
}

// (b) The whole save: JSON text, cipher and Base64, atomic write with fsync.
void BM_SaveWhole(benchmark::State& state) {
  const auto file = Folder() / "PlayerSavedGame.dat";
  for (auto _ : state) {
    const std::string text = engine::DumpJson(Record());
    const std::string sealed = engine::EncryptToBase64(text, kKey);
    if (!engine::Files::WriteText(file, sealed)) state.SkipWithError("write failed");
  }
  SetBytes(state);
}

// (c) Decipher and parse, from memory.
void BM_DecryptAndParse(benchmark::State& state) {
  for (auto _ : state) {
    auto plain = engine::DecryptFromBase64(SealedRecord(), kKey);
    auto record = engine::ParseJson(*plain);
    benchmark::DoNotOptimize(record);
  }
  SetBytes(state);
}

// (d) The whole load: read the file, decipher, parse.
void BM_LoadWhole(benchmark::State& state) {
  const auto file = Folder() / "LoadSavedGame.dat";
  engine::Files::WriteText(file, SealedRecord());
  for (auto _ : state) {
    auto sealed = engine::Files::ReadText(file);
    auto plain = engine::DecryptFromBase64(*sealed, kKey);
    auto record = engine::ParseJson(*plain);
    benchmark::DoNotOptimize(record);
  }
  SetBytes(state);
}

// The parts, to see where a whole save or load spends its time.
void BM_PartDumpJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::DumpJson(Record()));
  SetBytes(state);
}

void BM_PartEncryptToBase64(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::EncryptToBase64(RecordText(), kKey));
  SetBytes(state);
}

void BM_PartAtomicWrite(benchmark::State& state) {
  const auto file = Folder() / "WriteOnly.dat";
  for (auto _ : state) engine::Files::WriteText(file, SealedRecord());
  SetBytes(state);
}

void BM_PartParseJson(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseJson(RecordText()));
  SetBytes(state);
}

BENCHMARK(BM_TripleDesEncryptOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartDumpJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartEncryptToBase64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartAtomicWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartParseJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
