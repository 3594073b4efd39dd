#include "engine/services/cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/services/log.h"

namespace engine {
namespace {

constexpr size_t kKeySize = 16;
constexpr size_t kBlockSize = 8;

struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Fetched once: an implicit fetch on every call would look the algorithm up in the provider again.
const EVP_CIPHER* TwoKeyTripleDes() {
  static const std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr));
  return cipher.get();
}

bool KeyUsable(std::string_view key16) {
  if (IsUsableKey(key16)) return true;
  LogError("Cipher: the key must be " + std::to_string(kKeySize) + " bytes, got " + std::to_string(key16.size()));
  return false;
}

// One cipher run from the key alone: padding added on encryption, checked and removed on decryption.
class TripleDesRun {
 public:
  TripleDesRun(std::string_view key16, bool encrypt, bool pad = true) : context_(EVP_CIPHER_CTX_new()) {
    const EVP_CIPHER* cipher = TwoKeyTripleDes();
    const auto* key = reinterpret_cast<const unsigned char*>(key16.data());
    ready_ =
        cipher && context_ && EVP_CipherInit_ex2(context_.get(), cipher, key, nullptr, encrypt ? 1 : 0, nullptr) == 1;
    if (ready_ && !pad) EVP_CIPHER_CTX_set_padding(context_.get(), 0);
    if (!ready_) LogError("Cipher: Triple DES is not available from the crypto library");
  }
  bool ready() const { return ready_; }

  // Writes at most input.size() + 8 bytes at out + produced and adds their count to produced.
  bool Update(std::string_view input, unsigned char* out, size_t& produced) {
    // The library counts in int: feed very large inputs in slices.
    constexpr size_t kSlice = size_t(1) << 30;
    for (size_t offset = 0; offset < input.size(); offset += kSlice) {
      const size_t length = std::min(kSlice, input.size() - offset);
      int written = 0;
      if (EVP_CipherUpdate(context_.get(), out + produced, &written,
                           reinterpret_cast<const unsigned char*>(input.data() + offset), int(length)) != 1) {
        return false;
      }
      produced += size_t(written);
    }
    return true;
  }
  // The last block; false when the padding is wrong.
  bool Final(unsigned char* out, size_t& produced) {
    int written = 0;
    if (EVP_CipherFinal_ex(context_.get(), out + produced, &written) != 1) return false;
    produced += size_t(written);
    return true;
  }

 private:
  ContextPtr context_;
  bool ready_ = false;
};

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char kPad = 64, kBlank = 65, kInvalid = 255;

constexpr std::array<unsigned char, 256> MakeDecodeTable() {
  std::array<unsigned char, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  table['='] = kPad;
  for (unsigned char blank : {' ', '\t', '\r', '\n'}) table[blank] = kBlank;
  return table;
}
constexpr auto kDecodeTable = MakeDecodeTable();

size_t Base64Length(size_t bytes) { return (bytes + 2) / 3 * 4; }

// Writes Base64Length(size) characters at out, padded; returns the end.
char* EncodeBase64(const unsigned char* in, size_t size, char* out) {
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const uint32_t triple = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
    *out++ = kAlphabet[triple >> 18];
    *out++ = kAlphabet[(triple >> 12) & 63];
    *out++ = kAlphabet[(triple >> 6) & 63];
    *out++ = kAlphabet[triple & 63];
  }
  const size_t rest = size - i;
  if (rest > 0) {
    const uint32_t triple = uint32_t(in[i]) << 16 | (rest == 2 ? uint32_t(in[i + 1]) << 8 : 0);
    *out++ = kAlphabet[triple >> 18];
    *out++ = kAlphabet[(triple >> 12) & 63];
    *out++ = rest == 2 ? kAlphabet[(triple >> 6) & 63] : '=';
    *out++ = '=';
  }
  return out;
}

}  // namespace

bool IsUsableKey(std::string_view key16) { return key16.size() == kKeySize; }

std::string Base64Encode(std::string_view bytes) {
  std::string out(Base64Length(bytes.size()), '\0');
  EncodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  char* o = out.data();
  uint32_t quad = 0;
  int count = 0;       // symbols in the current group of four
  int padding = 0;     // "=" seen in this group; only more "=" may follow
  bool ended = false;  // a padded group closes the text
  for (const char ch : text) {
    const unsigned char value = kDecodeTable[static_cast<unsigned char>(ch)];
    if (value == kBlank) continue;
    if (value == kInvalid || ended) return std::nullopt;
    if (value == kPad) {
      if (count < 2) return std::nullopt;  // "=" may fill only the last one or two places
      ++padding;
      ++count;
    } else {
      if (padding > 0) return std::nullopt;
      quad = quad << 6 | value;
      ++count;
    }
    if (count < 4) continue;
    if (padding == 0) {
      *o++ = char(quad >> 16);
      *o++ = char((quad >> 8) & 0xFF);
      *o++ = char(quad & 0xFF);
    } else {
      // The group holds 4 - padding symbols; the bits past the last whole byte must be zero.
      quad <<= 6 * padding;
      if (padding == 1) {
        if (quad & 0xFF) return std::nullopt;
        *o++ = char(quad >> 16);
        *o++ = char((quad >> 8) & 0xFF);
      } else {
        if (quad & 0xFFFF) return std::nullopt;
        *o++ = char(quad >> 16);
      }
    }
    ended = padding > 0;
    quad = 0;
    count = 0;
  }
  if (count != 0) return std::nullopt;
  out.resize(size_t(o - out.data()));
  return out;
}

namespace {

// Enciphers one piece of the text and writes its Base64 at `o`. Every piece but the last is a
// multiple of the block and of three bytes, so the pieces' texts join into the whole text's.
bool EncryptPiece(std::string_view plain, std::string_view key16, bool last, char* o, char** end) {
  TripleDesRun run(key16, true, last);
  if (!run.ready()) return false;
  // Enciphered in slices that stay in the cache, each turned into Base64 straight away: no
  // intermediate copy of the whole cipher text. A slice is a multiple of the block and of three.
  constexpr size_t kSlice = 3 * kBlockSize * 1024;
  std::array<unsigned char, kSlice + 2 * kBlockSize> buffer;
  size_t pending = 0;  // enciphered bytes in buffer not yet encoded
  for (size_t offset = 0; offset < plain.size(); offset += kSlice) {
    if (!run.Update(plain.substr(offset, kSlice), buffer.data(), pending)) return false;
    const size_t whole = pending / 3 * 3;
    o = EncodeBase64(buffer.data(), whole, o);
    std::copy(buffer.data() + whole, buffer.data() + pending, buffer.data());
    pending -= whole;
  }
  if (last && !run.Final(buffer.data(), pending)) return false;
  o = EncodeBase64(buffer.data(), pending, o);
  *end = o;
  return true;
}

// Large texts (whole save records) are enciphered and deciphered on several threads: in ECB mode
// every block stands alone, so the pieces can be done side by side and the result is the same.
constexpr size_t kParallelFrom = 128 * 1024;
constexpr size_t kMaxPieces = 4;

// How many pieces a text of `size` bytes is worked on in, side by side.
size_t PieceCount(size_t size) {
  return size >= kParallelFrom ? std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxPieces) : 1;
}

// Runs job(i, last) for every piece, the last one on this thread; true when every piece succeeded.
template <class Job>
bool RunPieces(size_t pieces, Job job) {
  std::vector<std::thread> workers;
  std::vector<char> ok(pieces, 0);
  for (size_t i = 0; i + 1 < pieces; ++i) workers.emplace_back([&, i] { ok[i] = job(i, false); });
  ok[pieces - 1] = job(pieces - 1, true);
  for (auto& w : workers) w.join();
  return std::all_of(ok.begin(), ok.end(), [](char good) { return good != 0; });
}

}  // namespace

std::string EncryptToBase64(std::string_view plain, std::string_view key16) {
  if (!KeyUsable(key16)) return {};
  std::string out(Base64Length((plain.size() / kBlockSize + 1) * kBlockSize), '\0');
  const size_t pieces = PieceCount(plain.size());
  const size_t step = plain.size() / pieces / (3 * kBlockSize) * (3 * kBlockSize);
  char* lastEnd = nullptr;
  const bool ok = RunPieces(pieces, [&](size_t i, bool last) {
    std::string_view piece = plain.substr(i * step, last ? std::string_view::npos : step);
    char* end = nullptr;
    const bool good = EncryptPiece(piece, key16, last, out.data() + i * step / 3 * 4, &end);
    if (last) lastEnd = end;
    return good;
  });
  if (!ok) return {};
  out.resize(size_t(lastEnd - out.data()));
  return out;
}

namespace {

// Deciphers one piece into `out`; only the last piece carries the padding, which is checked.
bool DecryptPiece(std::string_view cipherBytes, std::string_view key16, bool last, unsigned char* out,
                  size_t* produced) {
  TripleDesRun run(key16, false, last);
  if (!run.ready()) return false;
  *produced = 0;
  return run.Update(cipherBytes, out, *produced) && (!last || run.Final(out, *produced));
}

}  // namespace

std::optional<std::string> DecryptFromBase64(std::string_view base64, std::string_view key16) {
  if (!KeyUsable(key16)) return std::nullopt;
  auto cipherBytes = Base64Decode(base64);
  if (!cipherBytes || cipherBytes->empty() || cipherBytes->size() % kBlockSize != 0) return std::nullopt;
  const std::string_view bytes = *cipherBytes;
  const size_t pieces = PieceCount(bytes.size());
  const size_t step = bytes.size() / pieces / kBlockSize * kBlockSize;
  std::string plain(bytes.size() + kBlockSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  size_t lastProduced = 0;
  const bool ok = RunPieces(pieces, [&](size_t i, bool last) {
    std::string_view piece = bytes.substr(i * step, last ? std::string_view::npos : step);
    size_t produced = 0;
    const bool good = DecryptPiece(piece, key16, last, out + i * step, &produced);
    if (last) lastProduced = produced;
    return good;
  });
  if (!ok) return std::nullopt;
  plain.resize((pieces - 1) * step + lastProduced);
  return plain;
}

}  // namespace engine
