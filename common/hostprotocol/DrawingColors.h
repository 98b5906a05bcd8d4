// The global drawing colour table: 24 colour values, entries counted from 1
// (DrawingColors[1] to DrawingColors[24]; element 0 is not used). Each
// library that carries the framework has its own table.
//
// Entries 1 to 13 are the sketch colours: a position's colour set (entries
// 0 to 12 of SColorSet) is copied into them, set entry i into table entry
// i + 1. Entries 14 to 24 are drawing colours that the settings refresh
// (SColorSet::LoadFromSettings): some fixed, some following a colour of
// the position's set.
//
// A colour is a Windows colour value: red in the low byte, then green and
// blue; some values also carry bit 24, and the drawing code receives all 32
// bits.
#pragma once

#include <windows.h>

constexpr int kDrawingColorCount = 24;

extern COLORREF DrawingColors[kDrawingColorCount + 1];

// The initial value of an entry (1 to 24); 0 for any other number.
COLORREF GetDefaultDrawingColor(int entry);

// Sets every entry back to its initial value (a reset for tests is
// registered too).
void ResetDrawingColors();
