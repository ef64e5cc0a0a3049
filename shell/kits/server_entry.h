// A game server's entry for the frame, written once: the game gives a table
// of its server struct's functions (the protocol step, the saved image's
// writer and loader, the forfeit of a removed round) and gets the record
// layout and the step the frame calls with the raw record.
//
//   constexpr server_entry::ServerTable<MyServerState, kMyRecordSize> kServer = {
//       .recordKey = "MYDATA", .protocol = MyServerProtocol,
//       .writeImage = WriteMyServerRecord, .load = MyServerLoad};
//   using Entry = server_entry::ServerEntry<kServer>;
//   ... .serverLayout = Entry::kLayout, .serverProtocol = Entry::Step ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "shell/kits/game_server.h"

class CComm;

namespace server_entry {

// A game's server: its struct, the size of its saved image, and the functions
// that work on it. A game without restore gives only the protocol (its image
// size 0, no record key).
template <typename Server, size_t ImageSize = 0>
struct ServerTable {
  using State = Server;
  static constexpr size_t kImageSize = ImageSize;

  const char* recordKey = nullptr;  // "CRDATA"; null: the game saves no round
  int (*protocol)(Server* server, CComm* channel, int user) = nullptr;
  // Writes the saved image field by field; reads the user's saved image into
  // the struct (a DB_ code, the struct unchanged on failure).
  void (*writeImage)(const Server& server,
                     uint8_t (&image)[ImageSize == 0 ? 1 : ImageSize]) = nullptr;
  int (*load)(Server* server, int user) = nullptr;
  // Settles the abandoned stakes of a round saved to be removed; null: none.
  void (*forfeitStakes)(Server* server, int user) = nullptr;
};

// The entry of the table's server: the frame allocates the record zeroed and
// the server works on it as its struct, which must stay a plain aggregate.
template <const auto& Table>
struct ServerEntry {
  using Server = typename std::remove_cvref_t<decltype(Table)>::State;
  static constexpr size_t kImageSize = std::remove_cvref_t<decltype(Table)>::kImageSize;

  static_assert(std::is_aggregate_v<Server>);
  static_assert(std::is_trivially_copyable_v<Server>);
  static_assert(std::is_trivially_destructible_v<Server>);
  // The table's functions are not compared with null here: where null
  // pointer checks are kept (the sanitizer builds), a function's address is
  // no constant.

  static Server* Typed(uint8_t* record) { return reinterpret_cast<Server*>(record); }

  static int Step(uint8_t* record, CComm* channel, int user) {
    return Table.protocol(Typed(record), channel, user);
  }
  static void WriteImage(const uint8_t* record, uint8_t* image) {
    uint8_t out[kImageSize];
    Table.writeImage(*reinterpret_cast<const Server*>(record), out);
    std::memcpy(image, out, sizeof out);
  }
  static int Load(uint8_t* record, int user) { return Table.load(Typed(record), user); }
  // A table without a forfeit settles nothing.
  static void Forfeit(uint8_t* record, int user) {
    // Read into a local: a direct test of a table's known function draws
    // "will never be NULL".
    auto* forfeit = Table.forfeitStakes;
    if (forfeit) forfeit(Typed(record), user);
  }

  static constexpr ServerRecordLayout MakeLayout() {
    ServerRecordLayout layout = {.size = sizeof(Server),
                                 .stateOffset = offsetof(Server, state),
                                 .gameNameOffset = offsetof(Server, gameName),
                                 .recordKey = Table.recordKey};
    if constexpr (kImageSize != 0) {
      layout.writeImage = WriteImage;
      layout.load = Load;
      layout.imageSize = kImageSize;
    }
    layout.forfeitStakes = Forfeit;
    return layout;
  }
  static constexpr ServerRecordLayout kLayout = MakeLayout();
};

}  // namespace server_entry
