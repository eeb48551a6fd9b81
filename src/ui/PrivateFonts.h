#pragma once

#include <string>

namespace Ui::PrivateFonts {

// Makes the faces of a font file available to this process only, until the
// file is removed again. Names go through the path resolver. Like the
// system calls the discs were made for, failures are silent: a missing or
// broken file simply adds no face. Returns whether a face was added.
bool AddFontFile(const std::string& fileName);

// Withdraws a file added before; a file that was never added is ignored.
void RemoveFontFile(const std::string& fileName);

}  // namespace Ui::PrivateFonts
