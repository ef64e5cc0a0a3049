// Keyboard accelerator tables: the games have one, table 103, that turns F1
// into the online-help command.
#include <vector>

#include "platform/platform.h"

struct AcceleratorTable {
  struct Entry {
    UINT virtualKey;
    UINT command;
  };
  std::vector<Entry> entries;
};

namespace {
constexpr int kHelpTable = 103;
constexpr UINT kHelpCommand = 104;
}  // namespace

// The caller owns the returned table and frees it with DestroyAcceleratorTable; an id other than
// 103 gives null.
HACCEL LoadAccelerators(HINSTANCE, int id) {
  if (id != kHelpTable) return nullptr;
  return new AcceleratorTable{{{VK_F1, kHelpCommand}}};
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (!table || !message || message->message != WM_KEYDOWN) return 0;
  for (const AcceleratorTable::Entry& entry : table->entries) {
    if (message->wParam != entry.virtualKey) continue;
    // Sent rather than posted, so the command has been handled before 1 tells the caller the key
    // is used up. With no window given, it goes to the window the key was meant for.
    SendMessage(window ? window : message->hwnd, WM_COMMAND, entry.command, 0);
    return 1;
  }
  return 0;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  if (!table) return FALSE;
  delete table;
  return TRUE;
}
