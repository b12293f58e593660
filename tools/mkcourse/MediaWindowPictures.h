#pragma once
// The pictures of the audio section player, the video window and the vocabulary panel, painted with Qt, and the
// spoken announcements of the audio sections (espeak-ng):
//
//   common IMAGEM/SISTEMA/TLA_AUD/TLA_FDO/BAR_FDO/Bar_Fdo.JPG, Bar_Fdo.HSP   play bar (800 x 39)
//                                                  and its hot spots "0" to "5"
//                                  TLA_FDO/BAR_FDO/Sld_Fdo.JPG, Sld_Pon.JPG   seek bar and lever
//                                  Bot_Bar/Bar_Fdo/{Ant,Pla,Pse,Stp}_{MC,MM,DS}.jpg, Stp_MM1.jpg
//                                  Bot_Bar/{Prx,Mnu}_{MC,MM,DS}.jpg          button looks
//                                  BAR_MNZ/Bar_Mnz.JPG, Bar_Mnz.HSP          top bar (800 x 31)
//                                  BAR_MNZ/{MNZ,SAIX}_{MM,MC}.jpg            minimise and exit
//                                  Use_Bok.bmp                               the instruction band
//                                  TLA_PAL/BAR_PAL/Bar_Pal.JPG, Bar_Pal.HSP   the word list's bar
//                                  Bot_Bar/Bar_Pal/{Ant,Pla,Pse,Stp}_{MC,MM,DS}.jpg, Stp_MM1.jpg
//                                  TLA_PAL/IMG_PAL/TLA_PAL.JPG, TLA_PAL.HSP   its title picture
//                                                  (800 x 600) with the areas "0" and "1"
//                                  TLA_FDO/IMG_FDO/Qdo_Nm.BMP, Qdo_Hl.BMP, Quadro.hsp   frame
//                                                  buttons, normal and highlighted, and their hot spot
//   common IMAGEM/SISTEMA/TLA_VID/IMG_FDO/TLA_VID.JPG, TLA_VID.HSP  the video window (386 x 417)
//                                                  with its bar's hot spots "0" to "5"
//                                  BOT_BAR/{Ant,Pla,Pse,Stp,Prx,Mnu}_{MC,MM,DS}.jpg, Sld_Fdo.JPG,
//                                  Sld_Pon.JPG
//   common IMAGEM/SISTEMA/TLA_FI/TLA_FI.JPG          the vocabulary panel (174 x 578)
//                                  {PLA,PSE,STP}_{MM,MC,DS}.jpg, MNZ_{MM,MC}.jpg   its buttons
//   common SOM/SISTEMA/TEXT.MP3, TEXTO.MP3         the announcement of text sections
#include <QString>

namespace pel::mkcourse {

class MediaJobs;

// Writes them; needs a QGuiApplication (fonts). Returns whether every file was made.
bool writeMediaWindowPictures(const QString& commonRootHostPath);
// The same with the announcements handed to jobs; returns whether every picture was made.
bool writeMediaWindowPictures(const QString& commonRootHostPath, MediaJobs& jobs);

} // namespace pel::mkcourse
