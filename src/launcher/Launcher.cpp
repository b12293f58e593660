#include "launcher/Launcher.h"

#include "base/Error.h"
#include "launcher/frmMensagem.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Shutdown.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QProcess>

namespace pel::launcher {
namespace {

const QList<Edicao>& edicoes()
{
    static const QList<Edicao> tabela = {
        {QStringLiteral("KELU_VELM5"), QStringLiteral("PELMARIN.EXE"), QStringLiteral("KELU.INI")},
        {QStringLiteral("KELU_VELM"), QStringLiteral("ALUNO.EXE"), QStringLiteral("KELU.INI")},
        {QStringLiteral("VAREDE_DORV"), QStringLiteral("BREVANOS.EXE"), QStringLiteral("KELUESC.INI")},
        {QStringLiteral("VAREDE_VELM"), QStringLiteral("VELMESC.EXE"), QStringLiteral("VELMESC.INI")},
    };
    return tabela;
}

// An empty language is the installation's default, Portuguese.
QString codigoIdioma(const QString& valor)
{
    const QString codigo = valor.trimmed().toUpper();
    return codigo.isEmpty() ? QStringLiteral("POR") : codigo;
}

// Starts the program of the disc's "Open" entry, in the disc's root; false when it names no
// program of this installation or the start fails.
bool iniciaPrograma(const QString& drive, const QString& open, const QString& pastaProgramas)
{
    const ProgramaPermitido permitido = programaDoAutorun(open, pastaProgramas);
    if (permitido.programa.isEmpty())
        return false;
    QString raiz;
    try {
        raiz = toHostPath(drive + QStringLiteral(":\\"));
    } catch (const Error&) {
        return false;
    }
    return QProcess::startDetached(permitido.programa, permitido.argumentos, raiz);
}

} // namespace

const Edicao* edicaoDaLinha(const QString& linhaDeComando)
{
    const QString palavra = linhaDeComando.toUpper();
    for (const Edicao& edicao : edicoes())
        if (edicao.palavra == palavra)
            return &edicao;
    return nullptr;
}

QString DiretorioSistema() { return systemFolder(); }

QString LeIni(const QString& secao, const QString& chave, const QString& arquivo)
{
    return readProfileString(secao, chave, QString(), 255, arquivo);
}

QString ListaDrives()
{
    // The whole list is given, however many drives there are: a fixed buffer would hide every
    // drive, the disc's included, on a machine with many of them.
    QString lista;
    for (const DriveMapping& drive : DriveTable::instance().drives())
        lista += QString(drive.letter) + QStringLiteral(":\\") + QChar(0);
    return lista + QChar(0);
}

QString SeparaAteNulo(QString& texto)
{
    const qsizetype nulo = texto.indexOf(QChar(0));
    if (nulo < 0) {
        const QString tudo = texto;
        texto.clear();
        return tudo;
    }
    const QString parte = texto.left(nulo);
    texto.remove(0, nulo + 1);
    return parte;
}

int TipoDrive(const QString& raiz) { return int(driveType(raiz)); }

bool ArquivosNoDrive(const QString& letra, const QString& arquivo1, const QString& arquivo2,
                     const QString& arquivo3)
{
    try {
        for (const QString& arquivo : {arquivo1, arquivo2, arquivo3})
            if (!fileExists(letra + QStringLiteral(":\\") + arquivo.trimmed()))
                return false;
        return true;
    } catch (const Error&) {
        return false;
    }
}

QString LocalizaCDComArquivos(const QString& arquivo1, const QString& arquivo2, const QString& arquivo3)
{
    QString lista = ListaDrives();
    QStringList letras;
    while (!lista.isEmpty()) {
        const QString raiz = SeparaAteNulo(lista);
        // The list's closing NUL leaves an empty entry, which names no drive.
        if (!raiz.isEmpty() && TipoDrive(raiz) == DriveCdRom)
            letras << raiz.left(1);
    }
    for (const QString& letra : letras)
        if (ArquivosNoDrive(letra, arquivo1, arquivo2, arquivo3))
            return letra;
    return {};
}

QString textoLinhaInvalida()
{
    return QStringLiteral("Este programa só pode ser executado através do atalho criado na instalação.\n\n"
                          "This program can only be run by using the shortcut created after installation.\n\n"
                          "Este programa sólo puede ser ejecutado a través del atajo creado en la instalación.");
}

QString textoDriveErrado(const QString& idioma)
{
    if (idioma == QLatin1String("POR"))
        return QStringLiteral("Este CD só pode ser executado a partir do drive de CD onde ele foi instalado. ");
    if (idioma == QLatin1String("ING"))
        return QStringLiteral("This CD can only be run in the CD drive where it was installed. ");
    if (idioma == QLatin1String("ESP"))
        return QStringLiteral("Este CD sólo puede ejecutarse a partir del drive de CD donde fue instalado. ");
    return {};
}

QString textoInsiraCD(const QString& idioma)
{
    if (idioma == QLatin1String("POR"))
        return QStringLiteral("Por favor, insira o CD do KELU no drive.");
    if (idioma == QLatin1String("ING"))
        return QStringLiteral("Please insert the KELU CD in the drive.");
    if (idioma == QLatin1String("ESP"))
        return QStringLiteral("Por favor, inserta el CD del KELU en el drive.");
    return {};
}

ProgramaPermitido programaDoAutorun(const QString& open, const QString& pastaProgramas)
{
    QStringList partes = QProcess::splitCommand(open.trimmed());
    if (partes.isEmpty())
        return {};
    const QString nome = partes.takeFirst().toUpper();
    bool conhecido = false;
    for (const Edicao& edicao : edicoes())
        conhecido = conhecido || edicao.programa == nome;
    if (!conhecido)
        return {};
    const QString base = nome.chopped(4);
    const QDir pasta(pastaProgramas);
    for (const QString& arquivo : pasta.entryList(QDir::Files | QDir::Executable, QDir::Name)) {
        if (arquivo.compare(base, Qt::CaseInsensitive) == 0)
            return {pasta.absoluteFilePath(arquivo), partes};
    }
    return {};
}

namespace {

// The disc drive of the edition, trimmed and upper-cased; "" when no drive holds the disc.
QString drivePara(const Edicao& edicao)
{
    return LocalizaCDComArquivos(edicao.programa, QStringLiteral("BANCOMSG.MDB"), QStringLiteral("ALUNO.MDB"))
        .trimmed()
        .toUpper();
}

// The edition's INI file in the system folder.
QString iniDa(const Edicao& edicao) { return DiretorioSistema() + QLatin1Char('\\') + edicao.arquivoIni; }

// Checks the drive the disc was found in and starts the student program from it; always ends.
[[noreturn]] void iniciaDoDrive(const LauncherContext& contexto, const Edicao& edicao, const QString& drive)
{
    const QString ini = iniDa(edicao);
    try {
        changeDrive(drive);
        changeFolder(drive + QStringLiteral(":\\"));
    } catch (const Error&) {
        // The drive was readable a moment ago; the start below reports what went wrong.
    }
    const QString open = LeIni(QStringLiteral("Autorun"), QStringLiteral("Open"),
                               drive + QStringLiteral(":\\") + QStringLiteral("Autorun.inf"));
    if (open.trimmed().toUpper() != QLatin1String("AUTORUN.EXE")) {
        const QString instalado =
            LeIni(QStringLiteral("Instalacao"), QStringLiteral("CD"), ini).trimmed().toUpper().left(1);
        if (instalado != drive) {
            const QString texto =
                textoDriveErrado(codigoIdioma(LeIni(QStringLiteral("Instalacao"), QStringLiteral("Idioma"), ini)));
            if (!texto.isEmpty())
                contexto.mensagem(QStringLiteral("KELU"), texto);
            endProgram(0);
        }
    }
    if (!iniciaPrograma(drive, open, contexto.pastaProgramas)) {
        const QString comando = drive + QStringLiteral(":\\") + open.trimmed();
        qWarning().noquote() << "LoadKELU: cannot start" << comando;
        contexto.mensagem(QStringLiteral("LoadKELU"), errorText(53) + QStringLiteral(": ") + comando);
        endProgram(1);
    }
    endProgram(0);
}

} // namespace

frmMensagem* IniciaLauncher(const LauncherContext& contexto)
{
    if (contexto.outraCopiaRodando && contexto.outraCopiaRodando())
        endProgram(0);

    const Edicao* edicao = edicaoDaLinha(contexto.linhaDeComando);
    if (!edicao) {
        contexto.mensagem(QStringLiteral("LoadKELU"), textoLinhaInvalida());
        endProgram(0);
    }
    const QString drive = drivePara(*edicao);
    if (!drive.isEmpty())
        iniciaDoDrive(contexto, *edicao, drive);

    const QString idioma = codigoIdioma(
        LeIni(QStringLiteral("InstalacaoVersao5"), QStringLiteral("IdiomaInst"), iniDa(*edicao)));
    auto* janela = new frmMensagem();
    const QString texto = textoInsiraCD(idioma);
    if (!texto.isEmpty())
        janela->lblMensagem->setText(texto);
    // OK means the disc is in: it is looked for again and, when found, started as above. The
    // context is copied, since the window outlives the caller's.
    janela->aoConfirmar = [contexto, edicao, janela] {
        const QString inserido = drivePara(*edicao);
        if (inserido.isEmpty())
            endProgram(0);
        // The topmost window would hide the wrong-drive box.
        janela->hide();
        iniciaDoDrive(contexto, *edicao, inserido);
    };
    janela->mostraNoTopo();
    return janela;
}

} // namespace pel::launcher
