// Idioma, the language setter: chooses the language of the student program's messages.
#include "language/frmIdioma.h"
#include "platform/Instance.h"

#include <QApplication>
#include <QMessageBox>

// Runs the frmIdioma window as a program of its own. The window is handed two callbacks, one
// telling whether another "Idioma" instance is running and one showing a box; Form_Load runs
// before show, and then the event loop takes over.
int main(int argc, char** argv)
{
    // Qt reads this while the application object is built, so it has to be set first.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Idioma"));
    // Closing the last visible window or box does not end the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);

    pel::language::frmIdioma janela([] { return pel::anotherInstanceRunning(QStringLiteral("Idioma")); },
                                    [](const QString& titulo, const QString& texto, bool aviso) {
                                        if (aviso)
                                            QMessageBox::warning(nullptr, titulo, texto, QMessageBox::Ok);
                                        else
                                            QMessageBox::information(nullptr, titulo, texto, QMessageBox::Ok);
                                    });
    janela.Form_Load();
    janela.show();
    return QApplication::exec();
}
