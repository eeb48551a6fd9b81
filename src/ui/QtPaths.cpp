/*
 * Resolves a disc file name and decodes the resulting bytes into a Qt path string.
 */
#include "ui/QtPaths.h"

#include <QByteArray>
#include <QFile>

#include "content/PathResolver.h"

namespace Ui {

QString ResolvedQtPath(const std::string& fileName) {
    return QFile::decodeName(
        QByteArray::fromStdString(PathResolver::ResolvePath(fileName).native()));
}

}  // namespace Ui
