// The three system cursors the games use. The backend shows them; the id of
// the one shown last is kept for tests.
#include "platform/backend.h"

struct CursorObject {
  int id;
};

namespace {

CursorObject arrow{IDC_ARROW};
CursorObject wait{IDC_WAIT};
CursorObject hand{IDC_HAND};
HCURSOR current = nullptr;

// The games' own hand cursor resources.
constexpr int kGameHandCursors[] = {106, 132};

}  // namespace

HCURSOR LoadCursor(HINSTANCE, int id) {
  if (id == IDC_ARROW) return &arrow;
  if (id == IDC_WAIT) return &wait;
  if (id == IDC_HAND) return &hand;
  for (int own : kGameHandCursors) {
    if (id == own) return &hand;
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = current;
  if (!cursor || cursor == current) return previous;
  current = cursor;
  platform::detail::ActiveBackend().CursorShown(cursor->id);
  return previous;
}

namespace platform {
int CurrentCursorId() { return current ? current->id : 0; }
}  // namespace platform
