#pragma once
// The pictures of the identification box: the background of each book language with its
// hot-spot map, and the OK and exit buttons in their normal, mouse-over and pressed looks,
// painted with Qt.
#include <QString>

namespace pel::mkcourse {

// Writes them under contentRootHostPath/IMAGEM/SISTEMA/CAI_IDE/. Needs a QGuiApplication
// (fonts); returns whether every file was written.
bool writeIdentificationPictures(const QString& contentRootHostPath);

} // namespace pel::mkcourse
