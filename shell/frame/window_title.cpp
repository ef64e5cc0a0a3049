/*
 * Builds the main window's text from two buffers kept for the whole program, the stored title and
 * the suffix. Both setters format through one length check. A new suffix rewrites the window by
 * sending the stored title through SetWindowTitle again, so the two parts are joined in one place.
 */
#include "shell/frame/window_title.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kTextBuffer = kLongestTitle + 1;
char storedTitle[kTextBuffer] = {};
char titleSuffix[kTextBuffer] = {};

// Formats into a 251-byte buffer; false, with the buffer emptied, when the
// text would be longer than 250 characters.
bool FormatTitleText(char (&out)[kTextBuffer], const char* format, va_list arguments) {
  // Formatted apart from out, because an argument may point into out itself.
  char text[kTextBuffer];
  const int length = vsnprintf(text, sizeof text, format, arguments);
  // vsnprintf returns the length the whole text would need, so 251 means it was cut.
  if (length < 0 || length > kLongestTitle) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, text, static_cast<size_t>(length) + 1);
  return true;
}

}  // namespace

void SetWindowTitle(HWND window, const char* format, ...) {
  char text[kTextBuffer];
  va_list arguments;
  va_start(arguments, format);
  const bool fits = FormatTitleText(text, format, arguments);
  va_end(arguments);
  if (!fits) {
    SetWindowText(window, "ERROR: STRING TO LONG!!");
    return;
  }
  // Reached only by a text that fits; a refused one leaves the last good title stored.
  std::memcpy(storedTitle, text, sizeof text);
  // 504 bytes; the longest case takes 250 + 2 + 250 + 1 = 503.
  char title[2 * kTextBuffer + 2];
  snprintf(title, sizeof title, "%s  %s", storedTitle, titleSuffix);
  SetWindowText(window, title);
}

void SetTitleSuffix(HWND window, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The result can be ignored: on failure the suffix is already empty.
  FormatTitleText(titleSuffix, format, arguments);
  va_end(arguments);
  RefreshWindowTitle(window);
}

void RefreshWindowTitle(HWND window) {
  // A copy: SetWindowTitle writes the stored title while it reads the text.
  char title[kTextBuffer];
  std::memcpy(title, storedTitle, sizeof title);
  SetWindowTitle(window, "%s", title);
}

const char* TitleSuffix() { return titleSuffix; }
const char* StoredWindowTitle() { return storedTitle; }
