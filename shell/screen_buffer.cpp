/*
 * Defines the shared compositor and scene origin; Flush returns 1 without drawing.
 */
#include "shell/screen_buffer.h"

CScreenBuffer screenBuffer;
int drawOriginX = 0;
int drawOriginY = 0;

int CScreenBuffer::Flush(HDC, int, int, int) { return 1; }
