#pragma once
// The keys the game reads, and their names as scripts write them ("A", "Escape", "Space", "F1").
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space,
  Escape,  // also the phone's back key
  Return,
  Backspace,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Plus, KeypadPlus,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

// Case-insensitive: "a", "Escape" or "Esc", "Space", "Return" or "Enter", "Backspace", "Up" or
// "UpArrow", "0" or "Alpha0", "+" or "Plus", "KeypadPlus", "F1". nullopt for anything else.
std::optional<KeyCode> ParseKeyName(std::string_view name);
// The canonical name ("A", "Alpha0", "Escape", "F1"); "None" for KeyCode::None.
std::string_view KeyName(KeyCode key);

}  // namespace engine
