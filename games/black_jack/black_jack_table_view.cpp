#include "games/black_jack/black_jack_table_view.h"

#include "games/black_jack/black_jack_view.h"

namespace black_jack {

void InstallTableView() { blackJackView = FirstBlackJackView(); }

}  // namespace black_jack
