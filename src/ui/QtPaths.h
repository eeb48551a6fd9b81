#pragma once

#include <QString>
#include <string>

namespace Ui {

// A file name from the disc, through the path resolver, in the form Qt's file
// classes take (file system bytes decoded as the system decodes them).
QString ResolvedQtPath(const std::string& fileName);

}  // namespace Ui
