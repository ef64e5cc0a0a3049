// The card hand and deck library.
#include "shell_b/card_hand.h"
