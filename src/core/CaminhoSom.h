#pragma once
// The file of a course sound: the player and the media windows find their sounds by it.
#include <QString>

namespace pel {

// The file of a content sound name under its folder (a Windows path that ends in a backslash),
// or "" for a blank name and for a name that would leave the folder (a drive, a root, a ".."
// part), which is logged. Case does not matter: the drive layer matches names without it.
QString caminhoSom(const QString& pasta, const QString& nome);

// Whether the sound file exists; a drive that is not ready counts as a missing file.
bool somExiste(const QString& caminho);

} // namespace pel
