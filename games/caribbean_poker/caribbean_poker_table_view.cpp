#include "games/caribbean_poker/caribbean_poker_table_view.h"

namespace caribbean_poker {

CaribbeanView TableView() { return FirstCaribbeanView(); }

void InstallTableView() { caribbeanView = TableView(); }

}  // namespace caribbean_poker
