// Felvox, run after installation: has the kit's multimedia controls registered, quietly.
#include "register/Felvox.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Felvox"));
    pel::registration::RegistraControles();
    // Whatever happened, the installation goes on.
    return 0;
}
