#pragma once
// The printing windows' pictures, painted with Qt: the print window's background with its seven
// buttons (print, help, calibrate, change printer, menu, minimise, exit) and its hot-spot map, and
// the calibration wizard's background per book language with its four buttons (advanced, back,
// next, cancel) and its map; each button's pointer-over, pressed and disabled pictures.
#include <QString>

namespace pel::mkcourse {

// Writes them under commonRootHostPath/IMAGEM/SISTEMA/TLA_IMP and TLA_CAL. Needs a
// QGuiApplication (fonts); returns whether every file was written.
bool writePrintPictures(const QString& commonRootHostPath);

} // namespace pel::mkcourse
