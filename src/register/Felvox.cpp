#include "register/Felvox.h"

#include "base/Error.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Profile.h"

#include <QProcess>

namespace pel::registration {
namespace {

const char* const kSecaoRegistro = "Registered";

// Two Windows paths name the same file (parts compare without regard to case).
bool mesmoArquivo(const QString& a, const QString& b)
{
    try {
        return toHostPath(a) == toHostPath(b);
    } catch (const Error&) {
        return false;
    }
}

// What the kit's tool does with its command line: switches ("/s") change only how much it says,
// and it says nothing here; every other word is a control to register.
bool registraNaFerramenta(const QString& ferramenta, const QStringList& argumentos)
{
    for (const QString& argumento : argumentos) {
        if (argumento.startsWith(QLatin1Char('/')))
            continue;
        if (!writeProfileString(QString::fromLatin1(kSecaoRegistro), argumento.toUpper(), ferramenta,
                                arquivoRegistro()))
            return false;
    }
    return true;
}

} // namespace

QStringList controlesDoKit()
{
    return {QStringLiteral("MMTOOLSX"), QStringLiteral("MMCDDAX"),  QStringLiteral("MMAUDIOX"),
            QStringLiteral("MMPCXX"),   QStringLiteral("MMDSOUNDX"), QStringLiteral("MMENGINX"),
            QStringLiteral("MMMIXERX")};
}

QString DiretorioSistema() { return systemFolder(); }

QString caminhoFerramenta() { return DiretorioSistema() + QStringLiteral("\\MMREGOCX.EXE"); }

QString linhaDeComando()
{
    return caminhoFerramenta() + QStringLiteral(" /s ") + controlesDoKit().join(QLatin1Char(' '));
}

QString arquivoRegistro() { return DiretorioSistema() + QStringLiteral("\\CONTROLS.INI"); }

bool ExecutaEEspera(const QString& linha)
{
    // The system folder's path may hold blanks ("C:\Program Files\..."): the tool's path is
    // recognised as the line's start rather than by splitting at the first blank.
    const QString ferramenta = caminhoFerramenta();
    QString programa;
    QStringList argumentos;
    if (linha.startsWith(ferramenta, Qt::CaseInsensitive)
        && (linha.size() == ferramenta.size() || linha.at(ferramenta.size()) == QLatin1Char(' '))) {
        programa = linha.left(ferramenta.size());
        argumentos = QProcess::splitCommand(linha.mid(ferramenta.size()));
    } else {
        argumentos = QProcess::splitCommand(linha);
        if (!argumentos.isEmpty())
            programa = argumentos.takeFirst();
    }
    bool existe = false;
    try {
        existe = fileExists(programa);
    } catch (const Error&) {
        existe = false;
    }
    if (!existe || !mesmoArquivo(programa, ferramenta))
        return false;
    return registraNaFerramenta(ferramenta, argumentos);
}

void RegistraControles()
{
    bool existe = false;
    try {
        existe = fileExists(caminhoFerramenta());
    } catch (const Error&) {
        existe = false;
    }
    if (existe)
        ExecutaEEspera(linhaDeComando());
}

} // namespace pel::registration
