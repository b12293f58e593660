#pragma once
// Felvox: has the multimedia controls of the outside audio kit registered after installation, by
// running the kit's registration tool MMREGOCX.EXE from the system folder in its silent mode with
// the list of the controls, and waiting for it.
//
// This machine runs no Windows programs and has no system register of controls. The tool's part
// is played by our own registration below: when the tool's file lies in the system folder, the
// controls named on its command line are recorded in the file CONTROLS.INI of the system folder,
// section [Registered], one key per control whose value is the tool that registered it. No file
// found in the system folder is ever executed.
#include <QString>
#include <QStringList>

namespace pel::registration {

// The seven controls of the kit, in the order the tool is given them.
QStringList controlesDoKit();

QString DiretorioSistema();
// The system folder & "\MMREGOCX.EXE".
QString caminhoFerramenta();
// The tool's path, " /s" and the controls, separated by single spaces.
QString linhaDeComando();
// Where the registrations are recorded: the system folder & "\CONTROLS.INI".
QString arquivoRegistro();

// Runs a command line and waits for its end: true when it ran to its end, false when it could
// not start (any program but the registration tool, or a record that cannot be written).
bool ExecutaEEspera(const QString& linha);

// The program: runs the tool when its file is there; no message, whatever happens.
void RegistraControles();

} // namespace pel::registration
