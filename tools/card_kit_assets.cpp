// The card tables' art kit as a set of its own: its preview picture, written
// with the other previews so the kit can be looked at whole.
#include "tools/card_kit.h"
#include "tools/resource_registry.h"

namespace resources {

namespace {

std::vector<PlannedFile> CardKitPreview(const GeneratorOptions&) {
  return {{.place = OutputPlace::kPreview,
           .path = "card_kit.png",
           .make = card_kit::CardKitPreviewPng}};
}

const ResourceRegistrar kRegistered({
    .name = "card_kit",
    .extraFiles = CardKitPreview,
});

}  // namespace

}  // namespace resources
