#pragma once
// The score board's pictures and grade animations, painted with Qt: the background with its ten
// buttons in their enabled look and its hot-spot map, each button's disabled, pointer-over and
// pressed pictures, the title of each book language, the table's bands, column titles and arrow,
// the test panel's bands, the book's logo, and one animation of the presenter figure per grade
// (encoded by ffmpeg).
#include <QString>

namespace pel::mkcourse {

// Writes the common pictures under commonRootHostPath/IMAGEM/SISTEMA (TLA_SSB and the bands the
// answer-count board reads there), the animations under commonRootHostPath/ANIMACAO/SISTEMA/ZOVUROZE,
// and the book's logo under bookRootHostPath/IMAGEM/SISTEMA/TLA_SSB. Needs a QGuiApplication
// (fonts); returns whether every file was written.
bool writeScoreBoardPictures(const QString& commonRootHostPath, const QString& bookRootHostPath);

// The pictures alone, without the animations (quick, for tests).
bool writeScoreBoardStills(const QString& commonRootHostPath, const QString& bookRootHostPath);

} // namespace pel::mkcourse
