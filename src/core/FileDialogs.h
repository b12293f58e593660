#pragma once
// The program's file dialogs. Qt's own dialog, since a desktop's dialog speaks the desktop's
// language, with Qt's translation for the message language (strIdiomaMsg) while it is up.
#include <QString>

class QWidget;

namespace pel {

// The locale of Qt's translation for a message language: "pt_BR" for POR, "es" for ESP,
// "en" for any other.
QString localeOfMessageLanguage(const QString& idiomaMsg);

// The folder chosen, as a host path, the dialog opening in folder (a host path; the working
// folder when empty); "" when cancelled.
QString chooseHostFolder(const QString& idiomaMsg, QWidget* owner, const QString& title,
                         const QString& folder = QString());
// A file chosen in folder, as a host path; "" when cancelled.
QString chooseHostFile(const QString& idiomaMsg, QWidget* owner, const QString& title, const QString& folder,
                       const QString& filter);

} // namespace pel
