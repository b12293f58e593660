#include "SystemFolder.h"

#include "CourseWriter.h"

#include <QByteArray>
#include <QStringList>

namespace pel::mkcourse {

void writeSystemFolder(const QString& systemDriveHostPath, const QString& driveCD, const QString& language)
{
    const QString system = systemDriveHostPath + "/WINDOWS/SYSTEM";
    const QString drive = "DriveCD=" + driveCD;
    // kelu.ini is the file of this program's edition; the other two editions' files
    // use their own key names.
    // [Instalacao] is the launcher's: the drive the course was installed from and its language.
    writeFile(system + "/kelu.ini", windowsText({"[Instalacao]", "Drive=" + driveCD, "CD=" + driveCD,
                                                 "Idioma=" + language, "",
                                                 "[InstalacaoVersao5]", drive, "Localc=C:\\KELU",
                                                 "IdiomaInst=" + language}));
    writeFile(system + "/keluesc.ini",
              windowsText({"[InstalacaoVersao5]", drive, "Local=C:\\KELUESC\\", "Idioma=" + language}));
    writeFile(system + "/velmesc.ini",
              windowsText({"[InstalacaoVersao5]", drive, "Local=C:\\VELMESC", "Idioma=" + language}));
    // The language marker of local installations: only its name counts.
    writeFile(system + "/" + language + ".qev", QByteArray());
}

} // namespace pel::mkcourse
