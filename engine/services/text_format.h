#pragma once
// Number and text formatting with the en-US conventions every label, record and file of the game uses.
// The machine has no named locales, so all of it is done here by hand.
//
// Rounding follows the classic desktop runtime the game was written against: a double is first cut to
// 15 significant digits (a float to 7), then rounded to the asked decimals with halves away from zero,
// so 2.5 gives "3", -2.5 gives "-3", 1.005 with two decimals gives "1.01". A value that rounds to zero
// never shows a minus sign.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Text {

// "n0": whole number with thousands separators, "1,234", "-1,234".
std::string FormatInteger(int64_t value, bool grouped);
template <std::integral T>
std::string FormatN0(T value) {
  return FormatInteger(static_cast<int64_t>(value), true);
}
std::string FormatN0(double value);
std::string FormatN0(float value);

// "nN": thousands separators and a fixed number of decimals.
std::string FormatNumber(double value, int decimals);
std::string FormatNumber(float value, int decimals);

// "F" (two decimals), "F2", "f1": fixed decimals, no grouping.
std::string FormatFixed(double value, int decimals = 2);
std::string FormatFixed(float value, int decimals = 2);

// General text of a real: "3600", "0.5", "1E-05", "1.5E+10". A double is cut to 15 significant
// digits (0.1 + 0.2 gives "0.3", 1234567890123456 gives "1.23456789012346E+15"), a float to 7, halves
// away from zero, trailing zeros dropped. The exponent form ("E+" or "E-" and at least two digits)
// is used from 1E+15 for a double, 1E+07 for a float, and below 1E-04 for both. A double's negative
// zero reads "-0" (a float's "0"); NaN and infinities read "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(double value);
std::string FormatGeneral(float value);

// "True" / "False", as the general conversion of a boolean writes them.
inline const char* BoolText(bool value) { return value ? "True" : "False"; }

// "{0:D2}", "{0:000}": at least `width` digits, zero padded; a minus sign goes in front ("-05").
std::string FormatZeroPadded(int64_t value, int width);
inline std::string FormatD2(int value) { return FormatZeroPadded(value, 2); }

// Pads to `width` characters (UTF-8 code points, so Czech letters count once).
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
std::string PadRight(std::string_view text, size_t width, char fill = ' ');

// Splits on every separator and keeps empty fields: "a||b" gives {"a", "", "b"}, "" gives {""}.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
// Removes ASCII white space (blank, tab, line breaks, vertical tab, form feed) at both ends.
std::string_view Trim(std::string_view text);

// Replaces every match of an ECMAScript pattern; "$1", "$&" and "$$" work in the replacement.
// A bad pattern, or an input too long to match safely, logs a warning and gives the input unchanged.
std::string RegexReplace(std::string_view input, std::string_view pattern, std::string_view replacement);

}  // namespace engine::Text
