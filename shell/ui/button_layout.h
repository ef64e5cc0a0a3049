// The rows of a table's button layout, which the game's button table and the
// resource generator's button looks and button map are made from: id, kind,
// the label painted on the looks, the scene rectangle, the three looks'
// sheet sources and, where the layout gives it, the hover text.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "shell/graphics/sheet_layout.h"

namespace button_layout {

// How a button is drawn (the button table's kButtonOpaque, kButtonHotSpot
// and kButtonKeyed): its looks cover its place, it has no looks (the table
// picture shows), or its looks are keyed over the table.
enum ButtonKind : int { kOpaque = 0, kHotSpot = 1, kKeyed = 2 };

// A look that is not in the sheet: the table picture shows there.
inline constexpr sheet_layout::Point kNoLook{-1, -1};

struct ButtonLayout {
  int id;
  int kind;           // a ButtonKind
  const char* label;  // painted on the looks (or on the table where it lies)
  sheet_layout::Rect scene;
  sheet_layout::Point look[3];  // sheet sources: 0 disabled, 1 enabled, 2 pressed
  const char* hover = nullptr;  // the status line's text while hovered; null: none
};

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

// The hover text of button id in a table of HoverTextsById, or null.
template <std::size_t N>
constexpr const char* HoverTextOf(const std::array<const char*, N>& texts, int id) {
  return id >= 0 && static_cast<std::size_t>(id) < N ? texts[static_cast<std::size_t>(id)]
                                                     : nullptr;
}

}  // namespace button_layout
