#pragma once
// The pictures of the program's message box: the title strip, the logos and every button
// word in its normal, mouse-over and pressed looks, painted with Qt.
#include <QString>

namespace pel::mkcourse {

// Writes them under courseRootHostPath/IMAGEM/SISTEMA/CAI_MSG/. Needs a QGuiApplication
// (fonts); returns whether every file was written.
bool writeBoxPictures(const QString& courseRootHostPath);

} // namespace pel::mkcourse
