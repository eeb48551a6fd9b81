#pragma once

#include <string>

// The bytes of a 4 x 2 PNG of pure red in hexadecimal, as an RTF article
// embeds a picture after \pngblip.
std::string RedPngHex();
