#pragma once
// LoadKELU: finds the CD-ROM drive that holds the course disc of one edition, checks that it is
// the drive the course was installed from, and starts the student program that the disc's
// Autorun.inf names; when no drive holds the disc it asks for it in the installation's language.
//
// Only the student programs of this installation are started: the program that Autorun.inf
// names must be one of the editions' programs at the disc's root, and what runs is the program
// of that name (without ".EXE", any case) in the launcher's own folder, in the disc's root
// folder. Nothing on the disc is ever executed.
#include <QString>
#include <QStringList>
#include <functional>

namespace pel::launcher {

class frmMensagem;

// One edition: the word of its shortcut, the program looked for on the disc, its INI file in the
// system folder.
struct Edicao {
    QString palavra;
    QString programa;
    QString arquivoIni;
};

// The edition whose word equals the command line upper-cased (spaces count), or nullptr.
const Edicao* edicaoDaLinha(const QString& linhaDeComando);

QString DiretorioSistema();
// The value of a key of a profile file, empty when missing.
QString LeIni(const QString& secao, const QString& chave, const QString& arquivo);
// The drive roots of the drive table, each followed by a NUL, and one more NUL at the end.
QString ListaDrives();
// The characters before the first NUL, which are removed from the text with the NUL.
QString SeparaAteNulo(QString& texto);
int TipoDrive(const QString& raiz);
// True when each file, trimmed, exists as an ordinary file at the drive's root; a drive without a
// disc (or any other error) gives false.
bool ArquivosNoDrive(const QString& letra, const QString& arquivo1, const QString& arquivo2,
                     const QString& arquivo3);
// The letter of the first CD-ROM drive, in list order, that holds the three files; "" when none.
QString LocalizaCDComArquivos(const QString& arquivo1, const QString& arquivo2, const QString& arquivo3);

// Texts in an installation language; empty for a code none of them has.
QString textoLinhaInvalida();
QString textoDriveErrado(const QString& idioma);
QString textoInsiraCD(const QString& idioma);

// What the start procedure needs from its surroundings.
struct LauncherContext {
    QString linhaDeComando;
    // The host folder that holds the student programs of this installation.
    QString pastaProgramas;
    std::function<bool()> outraCopiaRodando;
    // An information box with an OK button; returns when it is answered.
    std::function<void(const QString& titulo, const QString& texto)> mensagem;
};

// The host program that a disc's "Open" entry stands for in the programs folder, with its
// arguments; empty program when the entry names no student program of this installation.
struct ProgramaPermitido {
    QString programa;
    QStringList argumentos;
};
ProgramaPermitido programaDoAutorun(const QString& open, const QString& pastaProgramas);

// The start procedure. Every ending goes through endProgram(); when no drive holds the disc it
// returns the insert-disc window, shown, and the program goes on until that window is answered:
// its OK looks for the disc again and, when it is in, goes on as if it had been there at the start
// (without it, OK ends the program, as closing the window does).
frmMensagem* IniciaLauncher(const LauncherContext& contexto);

} // namespace pel::launcher
