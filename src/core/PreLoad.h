#pragma once
// The start-up preparation: the lesson database of the book, the book code and part,
// the message and book languages, the message database, the content folders, the help
// file, the local-mode upgrade and maintenance markers, and the prerequisites.
#include "database/Database.h"

#include <QString>

#include <functional>
#include <memory>

namespace pel {

class App;
struct ModGeral;

// What the preparation shows and does outside itself; the start window supplies it.
class PreLoadHooks {
public:
    virtual ~PreLoadHooks() = default;
    // The prerequisites box (printer, yes, no); returns the answer 1, 2 or 3.
    virtual int showPrerequisitesBox(const QString& text) = 0;
    // Prints the installation steps on the default printer.
    virtual void printSteps(const QString& text) = 0;
    // A plain box with an error's description.
    virtual void showError(const QString& description) = 0;
    // A short notice before the program ends where it used to end silently.
    virtual void showEndNotice(const QString& text) = 0;
};

struct Prerequisites {
    bool animationPlayerMissing = false; // stands where the animation control was required
    bool mediaEngineMissing = false;     // stands where the multimedia run time was required
    bool anyMissing() const { return animationPlayerMissing || mediaEngineMissing; }
};

// The exit status of a start ended on a damaged course file.
inline constexpr int kExitDamagedCourseFile = 3;
// The system message that names a damaged course file (@ = the file) and says to reinstall.
inline constexpr int kMsgArquivoCursoDanificado = 252;

// Opens a database of the course (the lesson or the message database) at a Windows path and checks
// it whole, then runs firstRead on it. A file found damaged (not a database, a page or tree broken,
// the engine's own tables unreadable, a table firstRead needs missing) ends the program: the
// student is told in the message box which file it is and to reinstall the course, in the message
// language (the catalogue's text 252, or the program's own where the message database cannot give
// it), and the exit status is kExitDamagedCourseFile. Other failures (missing, in use) are thrown.
std::shared_ptr<db::Database> openCourseDatabase(App& app, const QString& winPath, const db::OpenOptions& options,
                                                 const std::function<void(db::Database&)>& firstRead = {});

// Runs the whole preparation; returns only when both prerequisites are present.
void preLoadFrmAbertura(App& app, PreLoadHooks& hooks);

// The lesson database in the current folder (or in the folder given, a drive or a path ending in
// a backslash): the first "???.mdb", else the first "????.mdb"; empty when there is none.
QString ProcuraBancoLivro(const QString& folder = {});
// The book code (first two characters) and part (two characters) from the file name.
void ObraLivroDoNome(const QString& nome, bool maiusculas, QString& strObra, QString& strLivro);
// Local mode: the column that holds the sign after an item's number, added where missing.
void AtualizaSinalMascara(App& app);

// The books whose opening is a still picture instead of a movie.
bool semFilmeAbertura(const QString& strObra);
// The opening movie of the book the preparation set up.
QString filmeAbertura(const ModGeral& g);

// The opening movie and the message language it is told, worked out before the preparation runs
// and without opening or changing anything, so that the movie can be loaded ahead of its window.
// Empty where it cannot be told ahead (a local book whose language only its database holds) and
// where the opening shows no movie.
struct FilmePrevisto {
    QString filme;
    QString idioma;
};
FilmePrevisto preveFilmeAbertura(const App& app);

Prerequisites checkPrerequisites();
// The box text and the printed steps in a message language; empty for any other value.
QString prerequisitesText(const QString& idioma, const Prerequisites& missing);
QString installationSteps(const QString& idioma, const Prerequisites& missing);

} // namespace pel
