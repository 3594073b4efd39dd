#include "engine/services/text_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include <pthread.h>

#include "engine/services/log.h"
#include "engine/services/utf8.h"

namespace engine::Text {
namespace {

// Significant digits a value is cut to before it is rounded to the asked decimals.
constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;
constexpr int kMaxDecimals = 99;
// The standard library's regex matcher recurses once or more per input character, so "(a|b)*" over
// some 50,000 characters overflows an ordinary 8 MB stack. Matching runs on a thread of its own with
// a large stack (only the pages touched are ever committed), and inputs past a bound are refused.
constexpr size_t kRegexStackBytes = size_t(512) << 20;
constexpr size_t kMaxRegexInput = size_t(64) << 10;

// A finite real as decimal digits: value = 0.digits x 10^scale. No trailing zeros; no digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// Reads "d.ddde+XX" (as printf writes it) into a Decimal.
Decimal ParseScientific(const char* text, bool negative) {
  Decimal d;
  d.negative = negative;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  d.scale = exponent + 1;
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return Decimal{};
  d.digits.erase(0, first);
  d.scale -= int(first);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  return d;
}

// Keeps the first `keep` digits, rounding the rest half away from zero.
void RoundAt(Decimal& d, int keep) {
  if (keep >= int(d.digits.size())) return;
  if (keep < 0) {
    d = Decimal{};
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  if (d.digits.empty()) d = Decimal{};  // rounded to zero: no minus sign
}

// The value cut to `significant` digits, halves away from zero. The digits are taken from a print
// 24 places longer than needed, which decides ties exactly for every double the game meets.
Decimal ToDecimal(double value, int significant) {
  if (value == 0.0) return Decimal{};
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.*e", significant + 24, std::fabs(value));
  Decimal d = ParseScientific(buffer, std::signbit(value));
  RoundAt(d, significant);
  return d;
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

void Group(std::string& integerPart) {
  for (int i = int(integerPart.size()) - 3; i > 0; i -= 3) integerPart.insert(size_t(i), 1, ',');
}

std::string FixedText(double value, int precision, int decimals, bool grouped) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  Decimal d = ToDecimal(value, precision);
  RoundAt(d, d.scale + decimals);
  auto digitAt = [&](int i) { return i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0'; };
  std::string integerPart;
  for (int i = 0; i < d.scale; ++i) integerPart += digitAt(i);
  if (integerPart.empty()) integerPart = "0";
  if (grouped) Group(integerPart);
  std::string text = d.negative ? "-" + integerPart : integerPart;
  if (decimals > 0) {
    text += '.';
    for (int i = 0; i < decimals; ++i) text += digitAt(d.scale + i);
  }
  return text;
}

// The general layout: plain digits, or "d.dddE+XX" once the decimal point would sit more than
// `maxDigits` places right of the first digit or more than 4 places left of it.
std::string GeneralText(const Decimal& d, int maxDigits) {
  if (d.digits.empty()) return "0";
  std::string text = d.negative ? "-" : "";
  const std::string& digits = d.digits;
  if (d.scale > maxDigits || d.scale < -3) {
    text += digits[0];
    if (digits.size() > 1) text += "." + digits.substr(1);
    int exponent = d.scale - 1;
    text += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    text += (e.size() < 2 ? "0" : "") + e;
  } else if (d.scale <= 0) {
    text += "0." + std::string(size_t(-d.scale), '0') + digits;
  } else if (int(digits.size()) <= d.scale) {
    text += digits + std::string(size_t(d.scale) - digits.size(), '0');
  } else {
    text += digits.substr(0, size_t(d.scale)) + "." + digits.substr(size_t(d.scale));
  }
  return text;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct RegexJob {
  std::string input, pattern, replacement;
  std::string result, error;
};

void* RunRegexJob(void* argument) {
  auto* job = static_cast<RegexJob*>(argument);
  try {
    std::regex re{job->pattern, std::regex::ECMAScript};
    job->result = std::regex_replace(job->input, re, job->replacement);
  } catch (const std::exception& e) {
    job->error = e.what();
  }
  return nullptr;
}

// Runs the job on a fresh thread with a large stack and waits for it.
bool RunOnLargeStack(RegexJob& job) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  bool started = pthread_attr_setstacksize(&attributes, kRegexStackBytes) == 0 &&
                 pthread_create(&thread, &attributes, RunRegexJob, &job) == 0;
  pthread_attr_destroy(&attributes);
  if (started) pthread_join(thread, nullptr);
  return started;
}

}  // namespace

std::string FormatInteger(int64_t value, bool grouped) {
  uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  std::string text = std::to_string(magnitude);
  if (grouped) Group(text);
  return value < 0 ? "-" + text : text;
}

std::string FormatN0(double value) { return FixedText(value, kDoublePrecision, 0, true); }
std::string FormatN0(float value) { return FixedText(value, kFloatPrecision, 0, true); }
std::string FormatNumber(double value, int decimals) { return FixedText(value, kDoublePrecision, decimals, true); }
std::string FormatNumber(float value, int decimals) { return FixedText(value, kFloatPrecision, decimals, true); }
std::string FormatFixed(double value, int decimals) { return FixedText(value, kDoublePrecision, decimals, false); }
std::string FormatFixed(float value, int decimals) { return FixedText(value, kFloatPrecision, decimals, false); }

std::string FormatGeneral(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  return GeneralText(ToDecimal(value, kDoublePrecision), kDoublePrecision);
}

std::string FormatGeneral(float value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return GeneralText(ToDecimal(value, kFloatPrecision), kFloatPrecision);
}

std::string FormatZeroPadded(int64_t value, int width) {
  bool negative = value < 0;
  std::string digits = std::to_string(negative ? 0 - uint64_t(value) : uint64_t(value));
  if (int(digits.size()) < width) digits.insert(0, size_t(width) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
  size_t length = Utf8::CountCharacters(text);
  return length >= width ? std::string(text) : std::string(width - length, fill) + std::string(text);
}

std::string PadRight(std::string_view text, size_t width, char fill) {
  size_t length = Utf8::CountCharacters(text);
  return length >= width ? std::string(text) : std::string(text) + std::string(width - length, fill);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      fields.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
  }
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string RegexReplace(std::string_view input, std::string_view pattern, std::string_view replacement) {
  if (input.size() > kMaxRegexInput) {
    LogWarning("RegexReplace: input of " + std::to_string(input.size()) + " bytes is too long; left unchanged.");
    return std::string(input);
  }
  RegexJob job{std::string(input), std::string(pattern), std::string(replacement), {}, {}};
  if (!RunOnLargeStack(job)) {
    LogWarning("RegexReplace: could not start the matching thread; input left unchanged.");
    return std::string(input);
  }
  if (!job.error.empty()) {
    LogWarning("RegexReplace: pattern \"" + job.pattern + "\" failed (" + job.error + "); input left unchanged.");
    return std::string(input);
  }
  return job.result;
}

}  // namespace engine::Text
