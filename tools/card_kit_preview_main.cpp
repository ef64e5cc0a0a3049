// Writes the preview picture of the card tables' art kit.
// Usage: card_kit_preview FILE.png
#include <cstdio>
#include <exception>

#include "tools/card_kit.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
    return 2;
  }
  try {
    resources::card_kit::WriteCardKitPreview(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "card_kit_preview: %s\n", e.what());
    return 1;
  }
  return 0;
}
