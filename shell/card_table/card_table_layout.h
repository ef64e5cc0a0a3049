// The rows of a card table's button layout, which the game's button table
// and the resource generator's button looks and button map are made from:
// id, kind, hover text, the label painted on the looks, the scene rectangle
// and the three looks' sheet sources.
#pragma once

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
  sheet_layout::Point look[3];  // sheet sources: 0 disabled, 1 enabled, 2 pressed; -1 = table picture
};

inline constexpr sheet_layout::Point kNoLook{-1, -1};

constexpr const ButtonLayout* FindButton(std::span<const ButtonLayout> buttons, int id) {
  for (const ButtonLayout& b : buttons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

}  // namespace card_table
