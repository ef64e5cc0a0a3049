// The rows of a card table's button layout, which the game's button table
// and the resource generator's button looks and button map are made from:
// id, kind, hover text, the label painted on the looks, the scene rectangle
// and the three looks' sheet sources.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "shell/graphics/sheet_layout.h"

namespace card_table {

enum ButtonKind : int { kOpaque = 0, kHotSpot = 1, kKeyed = 2 };

struct ButtonLayout {
  int id;
  int kind;
  const char* hover;  // the hover text; null: none
  const char* label;  // painted on the looks
  sheet_layout::Rect scene;
  sheet_layout::Point
      look[3];  // sheet sources: 0 disabled, 1 enabled, 2 pressed; -1 = table picture
};

inline constexpr sheet_layout::Point kNoLook{-1, -1};

constexpr const ButtonLayout* FindButton(std::span<const ButtonLayout> buttons, int id) {
  for (const ButtonLayout& b : buttons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

// The hover texts of a layout by button id, for ids 0 to N - 1: null where
// no button or a button without a text sits; rows of other ids are left out.
template <std::size_t N>
constexpr std::array<const char*, N> HoverTextsById(std::span<const ButtonLayout> buttons) {
  std::array<const char*, N> texts{};
  for (const ButtonLayout& b : buttons) {
    const auto id = static_cast<std::size_t>(b.id);
    if (b.id >= 0 && id < N) texts[id] = b.hover;
  }
  return texts;
}

}  // namespace card_table
