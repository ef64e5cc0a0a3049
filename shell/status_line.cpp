/*
 * Provides the hover timeout as a call without any effect.
 */
#include "shell/status_line.h"

void StatusHoverTimeout() {}
