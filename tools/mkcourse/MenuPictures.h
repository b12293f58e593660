#pragma once
// The lesson menu of the sample course, painted with Qt and encoded with ffmpeg:
//
//   common IMAGEM/SISTEMA/TLA_MNU/Tla_Mnu.jpg    the window's background (800 x 600) with the
//                                                eight buttons in their normal look
//                                  Tla_Mnu.HSP    the buttons' hot spots, "0" to "7" for
//                                                buttons 1 to 8
//                                  Tla_Mnu.webm   the menu movie (656 x 410, 14 frames at 12 a
//                                                second): frame 0 the lessons' panel, 1 to 7
//                                                column 2's panel coming in, 8 to 13 column 3's;
//                                                its sound track the two bursts below
//                                  Tla_Mnu.stops  its stop frames, 0 and 7
//                                  <stem>_MM.jpg, <stem>_MC.jpg   each button pointed at and
//                                                pressed (HLP IMP Slv Rst Sai Mnz Abr Saix)
//                                  ICONEMNU1.png to ICONEMNU9.png   the progress icons of the
//                                                movie's icon frames 1 to 9 (24 x 24)
//   common IMAGEM/SISTEMA/ICONES/MClick.ico, MMove.ico   the menu's shared pointer pictures
//   book   IMAGEM/SISTEMA/TLA_MNU/SIGLAMNUKE01.jpg       the book's logo (354 x 40)
#include <QString>

namespace pel::mkcourse {

// A tone burst of the menu movie's sound track: where it starts, its length and its pitch.
struct SomDoMenu {
    int inicioMs;
    int ms;
    int hz;
};
// Inside frames 2 to 7 (column 2 coming in, 167 to 583 ms) and frames 8 to 13 (column 3, 667
// to 1167 ms), each well clear of its stretch's first frame, so that the end of one burst heard
// late is not taken for a part of the next.
inline constexpr SomDoMenu kSomColuna02{250, 259, 660};
inline constexpr SomDoMenu kSomColuna03{800, 259, 990};

// Writes them; needs a QGuiApplication (fonts). Returns whether every file was made.
bool writeMenuPictures(const QString& bookRootHostPath, const QString& commonRootHostPath);

} // namespace pel::mkcourse
