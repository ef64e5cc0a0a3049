/*
 * Gives code that knows no game's state type one table of nine entries, each built from plain
 * function pointers. The templates are instantiated with a game's state, record size and codec
 * functions, so the concrete type stays inside and only bytes come out. Reading and loading both
 * end in ImageOf, which writes the state back, so callers compare images instead of states.
 */
#include "fuzz/game_records.h"

#include "games/baccarat/baccarat_server_record.h"
#include "games/black_jack/black_jack_server_record.h"
#include "games/caribbean_poker/caribbean_poker_server_record.h"
#include "games/craps/craps_server_record.h"
#include "games/keno/keno_server_record.h"
#include "games/pai_gow_poker/pai_gow_server_record.h"
#include "games/roulette/roulette_server_record.h"
#include "games/slot/slot_server_record.h"
#include "games/video_poker/video_poker_server_record.h"

namespace fuzz {

namespace {

// Write takes a reference to an array of exactly N bytes, so a size constant that disagrees with
// the game's writer fails to compile.
template <class State, size_t N, void (*Write)(const State&, uint8_t (&)[N])>
Bytes ImageOf(const State& state) {
  // Not cleared first, so two images of one state are sure to match only if Write sets all N
  // bytes.
  uint8_t image[N];
  Write(state, image);
  return Bytes(image, image + N);
}

template <class State, size_t N, void (*Write)(const State&, uint8_t (&)[N]),
          bool (*Read)(const uint8_t*, size_t, State*)>
bool ReadRecord(const uint8_t* data, size_t size, Bytes* image) {
  State state;
  // A refused record leaves *image as the caller had it.
  if (!Read(data, size, &state)) return false;
  *image = ImageOf<State, N, Write>(state);
  return true;
}

template <class State, size_t N, void (*Write)(const State&, uint8_t (&)[N]),
          int (*Load)(State*, int)>
int LoadRecord(int user, Bytes* image) {
  State state;
  const int code = Load(&state, user);
  // Any code but 0 is passed on with *image untouched.
  if (code == 0) *image = ImageOf<State, N, Write>(state);
  return code;
}

template <class State, size_t N, void (*Write)(const State&, uint8_t (&)[N])>
Bytes Fresh() {
  return ImageOf<State, N, Write>(State{});
}

// The values fill GameRecord by position, so their order must follow the struct's fields. Load is
// pasted without the ns:: prefix that State, N, Write and Read get, which lets roulette and slot
// pass nullptr.
#define GAME_RECORD(ns, State, N, Write, Read, Load, code)                \
  GameRecord {                                                            \
    code, ns::N, ReadRecord<ns::State, ns::N, ns::Write, ns::Read>, Load, \
        Fresh<ns::State, ns::N, ns::Write>                                \
  }
#define LOADER(ns, State, N, Write, Load) LoadRecord<ns::State, ns::N, ns::Write, ns::Load>

}  // namespace

const std::vector<GameRecord>& GameRecords() {
  // Built on the first call and never deleted, so references stay good through exit. Targets pick
  // a game by position: in the record file target a first byte of 12 gives 12 % 9 = 3, Craps, so
  // reordering entries changes what existing inputs mean.
  static const auto* records = new std::vector<GameRecord>{
      GAME_RECORD(baccarat, BaccaratServerState, kBaccaratRecordSize, WriteBaccaratServerRecord,
                  ReadBaccaratServerRecord,
                  (LOADER(baccarat, BaccaratServerState, kBaccaratRecordSize,
                          WriteBaccaratServerRecord, BaccaratServerLoad)),
                  "BA"),
      GAME_RECORD(black_jack, BlackJackServerState, kBlackJackRecordSize,
                  WriteBlackJackServerRecord, ReadBlackJackServerRecord,
                  (LOADER(black_jack, BlackJackServerState, kBlackJackRecordSize,
                          WriteBlackJackServerRecord, BlackJackServerLoad)),
                  "BJ"),
      GAME_RECORD(caribbean_poker, CaribbeanServerState, kCaribbeanRecordSize,
                  WriteCaribbeanServerRecord, ReadCaribbeanServerRecord,
                  (LOADER(caribbean_poker, CaribbeanServerState, kCaribbeanRecordSize,
                          WriteCaribbeanServerRecord, CaribbeanServerLoad)),
                  "CS"),
      GAME_RECORD(craps, CrapsServerState, kCrapsRecordSize, WriteCrapsServerRecord,
                  ReadCrapsServerRecord,
                  (LOADER(craps, CrapsServerState, kCrapsRecordSize, WriteCrapsServerRecord,
                          CrapsServerLoad)),
                  "CR"),
      GAME_RECORD(
          keno, KenoServerState, kKenoRecordSize, WriteKenoServerRecord, ReadKenoServerRecord,
          (LOADER(keno, KenoServerState, kKenoRecordSize, WriteKenoServerRecord, KenoServerLoad)),
          "KE"),
      GAME_RECORD(pai_gow, PaiGowServerState, kPaiGowRecordSize, WritePaiGowServerRecord,
                  ReadPaiGowServerRecord,
                  (LOADER(pai_gow, PaiGowServerState, kPaiGowRecordSize, WritePaiGowServerRecord,
                          PaiGowServerLoad)),
                  "PG"),
      GAME_RECORD(roulette, RouletteServerState, kRouletteRecordSize, WriteRouletteServerRecord,
                  ReadRouletteServerRecord, nullptr, "RO"),
      GAME_RECORD(slot, SlotServerState, kSlotRecordSize, WriteSlotServerRecord,
                  ReadSlotServerRecord, nullptr, "SL"),
      GAME_RECORD(video_poker, VideoPokerServerState, kVideoPokerRecordSize,
                  WriteVideoPokerServerRecord, ReadVideoPokerServerRecord,
                  (LOADER(video_poker, VideoPokerServerState, kVideoPokerRecordSize,
                          WriteVideoPokerServerRecord, VideoPokerServerLoad)),
                  "VP"),
  };
  return *records;
}

}  // namespace fuzz
