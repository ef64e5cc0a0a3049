// The status line under the table: hover texts that time out.
#pragma once

// Clears a hover text whose time is up. The status line arrives with the
// button table; until then there is nothing to clear.
void StatusHoverTimeout();
