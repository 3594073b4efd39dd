// Loading the 300 KB game-state record (Base64, decipher, parse) against the single-thread reference:
// the same Base64 decode, Triple DES deciphering on one thread straight through the crypto library,
// and the same parse. Both are taken in turn within each iteration; "load_over_reference" is the
// ratio of their medians.
//
//   bench_record_load --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/services/cipher.h"
#include "engine/services/json.h"

namespace {

constexpr std::string_view kKey = "b3nc-h4k3-y0ab12";

// About 300 KB of JSON shaped like a campaign: territories with towers, troops, timers.
std::string RecordText() {
  engine::Json territories = engine::Json::array();
  for (int t = 0; t < 180; ++t) {
    engine::Json towers = engine::Json::array();
    for (int b = 0; b < 14; ++b)
      towers.push_back({{"name", "Tower" + std::to_string(b % 9)},
                        {"level", b % 5 + 1},
                        {"health", 100.0 + b * 12.5},
                        {"position", {{"x", b * 1.25}, {"y", 0.5}, {"z", -t * 0.75}}},
                        {"rotation", b * 15.0}});
    territories.push_back({{"id", t}, {"owner", t % 3 == 0 ? "Player" : "Enemy"}, {"towers", std::move(towers)}});
  }
  engine::Json troops = engine::Json::array();
  for (int i = 0; i < 300; ++i) troops.push_back({{"kind", i % 6}, {"level", i % 4}, {"health", i * 0.37}});
  return engine::Json{{"Map", {{"territories", std::move(territories)}}}, {"warriorManager", {{"troops", troops}}}}
      .dump();
}

// Base64 decode, then one decipher run over all of it on this thread.
std::string SingleThreadDecipher(const std::string& sealed) {
  std::string bytes = *engine::Base64Decode(sealed);
  std::string plain(bytes.size() + 8, '\0');
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  int written = 0, last = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  EVP_DecryptInit_ex2(context, cipher, reinterpret_cast<const unsigned char*>(kKey.data()), nullptr, nullptr);
  EVP_DecryptUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  EVP_DecryptFinal_ex(context, out + written, &last);
  EVP_CIPHER_CTX_free(context);
  EVP_CIPHER_free(cipher);
  plain.resize(size_t(written + last));
  return plain;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_RecordLoadOverReference(benchmark::State& state) {
  const std::string text = RecordText();
  const std::string sealed = engine::EncryptToBase64(text, kKey);
  using Clock = std::chrono::steady_clock;
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::vector<double> load, reference;
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto plain = engine::DecryptFromBase64(sealed, kKey);
    auto record = engine::ParseJsonText(*plain, "record", nullptr);
    benchmark::DoNotOptimize(record);
    auto t1 = Clock::now();
    auto refPlain = SingleThreadDecipher(sealed);
    auto refRecord = engine::ParseJsonText(refPlain, "record", nullptr);
    benchmark::DoNotOptimize(refRecord);
    auto t2 = Clock::now();
    if (*plain != text || refPlain != text) state.SkipWithError("the record did not come back");
    load.push_back(ms(t1 - t0));
    reference.push_back(ms(t2 - t1));
  }
  state.counters["record_bytes"] = double(text.size());
  state.counters["load_ms"] = Median(load);
  state.counters["reference_ms"] = Median(reference);
  state.counters["load_over_reference"] = Median(load) / Median(reference);
}
BENCHMARK(BM_RecordLoadOverReference)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
