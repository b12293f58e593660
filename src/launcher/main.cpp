// LoadKELU, the disc launcher: started by the installation's shortcut with one edition word.
#include "launcher/Launcher.h"
#include "platform/Instance.h"

#include <QApplication>
#include <QMessageBox>

// Gathers what IniciaLauncher needs from the desktop, calls it and then runs the event loop. The
// loop is reached when no drive held the disc and the insert-disc window is waiting for its
// answer.
int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LoadKELU"));
    QApplication::setQuitOnLastWindowClosed(false);

    pel::launcher::LauncherContext contexto;
    // The whole joined text must equal an edition word: "kelu_velm" matches, but "kelu_velm x"
    // does not.
    contexto.linhaDeComando = QApplication::arguments().mid(1).join(u' ');
    contexto.pastaProgramas = QApplication::applicationDirPath();
    contexto.outraCopiaRodando = [] { return pel::anotherInstanceRunning(QStringLiteral("LoadKELU")); };
    contexto.mensagem = [](const QString& titulo, const QString& texto) {
        QMessageBox::information(nullptr, titulo, texto, QMessageBox::Ok);
    };
    pel::launcher::IniciaLauncher(contexto);
    return QApplication::exec();
}
