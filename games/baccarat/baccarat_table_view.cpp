#include "games/baccarat/baccarat_table_view.h"

namespace baccarat {

BaccaratView TableView() { return FirstBaccaratView(); }

void InstallTableView() { baccaratView = TableView(); }

}  // namespace baccarat
