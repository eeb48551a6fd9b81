#pragma once

#include <QString>

namespace Assets {

// The resource path of a file under images/. A static library's resources
// are registered only when something asks for them, so every path handed
// out goes through here.
QString ImagePath(const char* fileName);

}  // namespace Assets
