// PNG encoding of the pictures the renderer and the sketch controls keep as
// pixels (cairo's RGB24 image surfaces, a display's window pictures).
//
// The rows go unfiltered and deflate runs at level 3: the drawings are
// mostly flat colour, where a row filter gains little (a tenth at most) and
// choosing one per row, as libpng does by default, cost most of the time;
// level 3 keeps the files about as small as the default level 6 at half the
// time. The stream's buffers stay with the thread for its next picture, so
// that a picture maps no fresh memory (dear under AddressSanitizer).
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include <string>

// An 8-bit RGB PNG (no alpha, no interlace) of `height` rows of `width`
// pixels, each a 32-bit word 0xXXRRGGBB in the machine's byte order (the top
// byte is ignored), the rows `stride` bytes apart. Empty when the size is 0
// or negative, the stride shorter than a row, or the picture beyond what a
// PNG or this process holds.
std::string QorEncodePng(const unsigned char* pixels, int width, int height, int stride);
#pragma GCC visibility pop
