#pragma once
// The start-up preparation: the lesson database of the book, the book code and part,
// the message and book languages, the message database, the content folders, the help
// file, the local-mode upgrade and maintenance markers, and the prerequisites.
#include <QString>

namespace pel {

class App;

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

// Runs the whole preparation; returns only when both prerequisites are present.
void preLoadFrmAbertura(App& app, PreLoadHooks& hooks);

// The lesson database in the current folder: the first "???.mdb", else the first "????.mdb";
// empty when there is none.
QString ProcuraBancoLivro();
// The book code (first two characters) and part (two characters) from the file name.
void ObraLivroDoNome(const QString& nome, bool maiusculas, QString& strObra, QString& strLivro);
// Local mode: the column that holds the sign after an item's number, added where missing.
void AtualizaSinalMascara(App& app);

Prerequisites checkPrerequisites();
// The box text and the printed steps in a message language; empty for any other value.
QString prerequisitesText(const QString& idioma, const Prerequisites& missing);
QString installationSteps(const QString& idioma, const Prerequisites& missing);

} // namespace pel
