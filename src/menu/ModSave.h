#pragma once
// Saving one lesson's work (or one section's) into a save file, and restoring it.
//
// A save file is a copy of the student-database template that holds only the student's
// rows of one section, or of one lesson without its "PL", "PM" and "WP" sections, with the
// print link rows that hang on them and the print pages and objects they name. Its name is
// the lesson in three digits, the section in two (00 for a whole lesson), the student's
// name and class, the book code and part and ".MDB", all in upper case. It is built as a
// working copy in the data folder (never in the students' folder, where it would pass for
// a student) and then copied into the folder the student chose. The restore lists the save
// files of the running book in a folder whatever student they name, works on a temporary
// copy in the data folder, checks the book, and replaces the student's rows of the scope in
// one transaction.
#include "core/StudentFile.h" // NomeArquivoSalvo: the start clears half-made saves by it
#include "database/Database.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace pel {

class App;

// What the save and restore commands ask of the lesson menu window, which implements it.
class SaveHost {
public:
    virtual ~SaveHost() = default;
    // HabilitaJanelasMenu: every item of the three columns and every menu button, then the
    // menu window itself, take input (true) or not. Off once the student has confirmed a
    // save or restore, on again when it is over.
    virtual void HabilitaJanelasMenu(bool habilita) = 0;
    // The menu buttons btnMenu(1) to btnMenu(8) enabled or not (off while a file is copied).
    virtual void HabilitaBotoesMenu(bool habilita) = 0;
    // The menu window's mouse pointer by its old number: 0 default, 11 hourglass, 99 the
    // window's own pointer.
    virtual void setMousePointerMenu(int pointer) = 0;
    // LimpaColunasMenu: the three columns back to their starting look (column 1 items:
    // effect speed 10, back colour &HD8D8D8, effect off; column 3 items hidden and the movie
    // at frame 7; column 2 items hidden and the movie at frame 0; intPosicao01 := 0).
    virtual void LimpaColunasMenu() = 0;
    // After a restore, so that the icons show the restored progress: intColuna := 1,
    // CriaMenu (core/CriaMenu.h), CriaLicoes (which reopens the student table recordsets
    // through AbreTabelasAluno), CodLicaoAtual := 0.
    virtual void ReconstroiMenu() = 0;
};

// System messages of the book check of a restore. The catalogue's 126 and 127 serve the
// resume question and the typed-answer hint, so the check has numbers of its own.
inline constexpr int kMsgArquivoDeOutraObra = 233;  // @ the file's book, @ this book
inline constexpr int kMsgArquivoDeOutraParte = 234; // @ the file's book and part, @ this book and part

// The restore's temporary copy's name: lesson, section, "Temp", book, part in two digits, ".RST".
QString NomeArquivoTemporario(int licao, int secao, const QString& obra, const QString& livro);
// The list entry of a save file: "lesson/section" from its first five characters, without
// leading zeros ("00700ANA3BCH10.MDB" gives "7/0"); 13 when they are not five digits.
QString EntradaArquivoSalvo(const QString& nomeArquivo);
// Whether a text may stand as a file name inside a folder: not empty, no folder separator,
// drive colon, wildcard or control character, and no "..".
bool isPlainFileName(const QString& nome);

class ModSave {
public:
    // host may be null where no menu window is involved (the copy routines alone).
    ModSave(App& app, SaveHost* host);
    ~ModSave();
    ModSave(const ModSave&) = delete;
    ModSave& operator=(const ModSave&) = delete;

    // The menu's Save and Restore commands. They ask through the message box (types 25, 19
    // and 26), copy, report, and never let an error out.
    void SalvarTrabalho();
    void RestaurarTrabalho();
    // Run by the message box as it opens the list of save files (type 26): fills
    // vetArquivosSalvos, or shows message 28 and sets blnSemArquivoSalvo.
    void ListaArquivosSalvos();

    // Builds, fills and hands over the save file of a lesson (section 0) or a section.
    void SalvaLicao(qint16 licao, qint16 secao);
    // Writes the working copy into the chosen folder (strDiretorioMsg).
    void GravaArquivoSalvo(qint16 licao, qint16 secao);
    // Restores a lesson or section from the save file in strDiretorioMsg.
    void RestauraLicao(qint16 licao, qint16 secao);

    // Copies the rows of the scope from origem to the other side in the direction of
    // blnSalvando: saving, into dbArquivoSalvo (outro unused); restoring, into outro.
    void CopiaLicaoParaArquivo(db::Database& origem, qint16 licao, qint16 secao, db::Database* outro);
    // Deletes the student's rows of the scope of a restore, with their print rows, and the
    // lesson row when no section of the lesson is left.
    void CopiaLicaoRestaurada(qint16 licao, qint16 secao);
    // Deletes a page's print objects, page row and identification rows in the student database.
    void ApagaImpressaoPagina(const QVariant& codPagina);

    // The name and class of the student whose file is open, for the save file's name and the messages.
    QPair<QString, QString> alunoDoArquivo() const;

    // "Lesson 7" (by the book language) for section 0, else the section's name in the lesson database.
    QString NomeSecaoMsg(qint16 licao, qint16 secao) const;

    // State shared by save and restore.
    bool blnSalvando = false;       // direction: student database to file (save) or back (restore)
    QString strArquivoTrabalho;     // the save's working copy
    bool blnArquivoAberto = false;  // the working copy is open as dbArquivoSalvo
    QString strNomeSecaoMsg;        // the section's or lesson's name in the messages
    bool blnSecaoUnica = false;     // the copy covers section S only
    bool blnSecaoWP = false;        // the restored section is of kind "WP"
    QString strArquivoOrigem;       // the save file a restore reads
    QString strArquivoTemporario;   // the restore's temporary copy
    // The save file as the copy sees it; the restore's single handle on its temporary copy
    // serves as both (a file opened exclusively takes one handle).
    std::shared_ptr<db::Database> dbArquivoSalvo;
    std::shared_ptr<db::Database> dbArquivoRestaurado;

    // Copies a file (Windows paths) and syncs the copy to the disk, unless a test replaces it.
    std::function<void(const QString& from, const QString& to)> CopiaArquivo;

private:
    struct Nivel;
    class TrabalhoEmCurso;
    void CopiaNivel(const Nivel& nivel, db::Recordset& linhas);
    void CopiaLicao(db::Recordset& origem, qint16 licao);
    void CopiaIdentificacao();
    void CopiaObjetoImpressao(const QVariant& codPagina, const QString& nomeObjeto, const QVariant& indiceObjeto);
    void CopiaExtrasPagina(const QVariant& codPagina);
    void CopiaIdentificacaoImpressao(db::Database& database, const QVariant& codPagina);

    // Runs a step; a failure goes to the common error handler and the step runs again
    // while the student asks to retry. antesDoAviso runs before the handler shows the error.
    bool tenta(const std::function<void()>& passo, const std::function<void()>& antesDoAviso = {});
    void mensagem(int numero, int tipo, const QStringList& valores = {}, const QString& anexo = {});
    void ponteiros(int pointer);
    void fechaArquivos();
    void apagaSeExiste(const QString& winPath);
    // Closes the save's files and removes a working copy (a save's or a restore's) with its journal,
    // whatever state a failure left them in; what cannot be removed is logged. The path is a copy:
    // the caller may pass the pending copy's own name, which this clears.
    void descartaCopiaTrabalho(QString winPath);
    db::OpenOptions opcoesArquivo() const;

    App& app_;
    SaveHost* host_;
    // The working copy of the save or restore under way (a save's .TMP, a restore's .RST) from the
    // moment it is made until it is removed or handed over: what an end of the program removes.
    QString copiaPendente_;
    db::Database* origem_ = nullptr;  // source and target of the copy under way
    db::Database* destino_ = nullptr;
};

} // namespace pel
