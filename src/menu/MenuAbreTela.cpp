// Opening a section of the menu in the exercise player.
#include "menu/frmMenu.h"

#include "core/App.h"

#include <QDebug>

namespace pel {

void frmMenu::AbreTela()
{
    qInfo().noquote() << "menu: AbreTela: opening section" << app_.menu.CodSecaoAtual << "of lesson"
                      << app_.menu.CodLicaoAtual << "is not part of this build";
    setEnabled(true);
}

} // namespace pel
