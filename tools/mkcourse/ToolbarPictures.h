#pragma once
// The exercise player's toolbar pictures, painted with Qt, in IMAGEM\SISTEMA\TLA_ECC\: the window
// background "Tla_Ecc.jpg" with every button drawn in its enabled look, its hot-spot map
// "Tla_Ecc.hsp" (area i is button i), each button's pointer-over ("_MM"), pressed ("_MC") and
// disabled ("_DS") pictures, the audio-off pictures ("AudOf_*", "AudOf_NM"), the covers laid over
// buttons a book does not use ("Tam_Car", "Tam_VFI", "Tam_Som", "Tam_Esc") and the writing-mode
// indicator's background ("FundoMEC"), and the statement slider's background ("SldfndNM",
// "SldfndDS") and lever ("Sld_pon", "Sld_ponD"). The captions are in the book's language.
#include <QString>

namespace pel::mkcourse {

// Writes them under commonRootHostPath/IMAGEM/SISTEMA/TLA_ECC for a book of the given language
// ("POR", "ING" or "ESP"). Needs a QGuiApplication (fonts); returns whether every file was written.
bool writeToolbarPictures(const QString& commonRootHostPath, const QString& bookLanguage);

} // namespace pel::mkcourse
