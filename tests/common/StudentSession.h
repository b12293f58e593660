#pragma once
// A student's session in process, offscreen, on the sample course as the course generator's own
// code writes it: the start procedure on a drive tree with the course disc in D:, the opening
// skipped by a click, identification in the real box, the lesson menu, and the sections it opens
// in the real exercise player. Tests drive the windows as a student would (clicks, typing, drags,
// keys, answers to message boxes) and read the controls and the student's database.
//
// The disc (lesson database, message database, student template, pictures, menu movie) is
// written once per build and copied for each test suite, which may change its copy; each test gets
// its own C: drive.
#include "common/BoxAnswerer.h"
#include "common/TempDir.h"

#include "core/App.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

namespace pel {
class ConteudoResposta;
class DragDropOrigem;
class FxLabel;
class Tracejado;
class TrueFalse;
class frmAbertura;
class frmCaixa;
class frmExercicios;
class frmMenu;
class frmSSB;
} // namespace pel

namespace pel::test {

// The loaded elements of one of the player's control arrays, 1 up.
template <class Colecao>
auto elementos(const Colecao& colecao)
{
    QList<decltype(colecao.at(1))> lista;
    for (int i = 1; i <= colecao.UBound(); ++i)
        if (colecao.exists(i))
            lista << colecao.at(i);
    return lista;
}

// The word bank's word of that text on the player's screen; a failure of the test and null when
// there is none.
DragDropOrigem* palavraDoBanco(frmExercicios* p, const QString& texto);

class StudentSession : public ::testing::Test {
protected:
    // The bound of a wait for what a step brings about (a window up, an answer corrected, a box
    // gone) on a loaded machine. A wait ends as soon as its state holds, so the bound only counts
    // when something is wrong.
    static constexpr int kEspera = 120000;

    // The sample course in English, installed in English.
    static void SetUpTestSuite() { escreveCurso(QStringLiteral("ING")); }
    // The sample course with its book and its installation in that language ("POR", "ING", "ESP"),
    // as mkcourse --language writes it: a copy of the build's disc in that language, or written
    // here for a language the build did not write.
    static void escreveCurso(const QString& idioma);
    static void TearDownTestSuite();
    // A sound of the course disc: its path under the disc's root and its length.
    struct Tom {
        const char* arquivo;
        int ms;
    };
    // Writes each sound onto the disc as a tone of its length, the first at primeiroHz and each
    // next passoHz higher, so that a sound heard tells which file it came from. A sound that could
    // not be made fails the test.
    static void poeTons(const QList<Tom>& tons, int primeiroHz = 440, int passoHz = 0);
    void SetUp() override;
    void TearDown() override;

    // ---- The start and identification ----

    // Runs the start procedure up to the opening window and skips the opening with a click: the
    // identification box is up. Fails the test when the start ends the program or shows a plain box.
    frmCaixa* abrePrograma();
    // Types the name and class into the box and confirms with Enter. A new student's question
    // (create the record?) is answered Yes. Waits for the lesson menu with its lessons listed.
    // Types the name and class and clicks OK; false when no box is up. The box offers the last
    // student's name and class: typed over them, or after them (an empty class keeps the offer).
    bool digitaIdentificacao(const QString& nome, const QString& turma, bool sobreOferta = true);
    frmMenu* identifica(const QString& nome, const QString& turma);
    // Both: a new or known student on the lesson menu.
    frmMenu* entra(const QString& nome = QStringLiteral("ANA"), const QString& turma = QStringLiteral("3B"));
    // The program ends and starts again on the same installation: a fresh run of everything.
    void reinicia();
    // A new student on a new C: drive (a table's next case).
    void novaSessao();

    // ---- The lesson menu ----

    // The filled item of a column whose caption, its line breaks as blanks, reads so; or null.
    FxLabel* itemMenu(int coluna, const QString& legenda) const;
    // The captions ("caption|Tag") of a column's filled items, for failure messages and checks.
    QStringList colunaMenu(int coluna) const;
    // Clicks a column's item as the student does, once the menu stands still to take it; the
    // menu's movie and columns follow inside.
    void clicaMenu(FxLabel* item);
    // Waits until the menu takes a click on its columns: enabled, its movie standing still. A
    // failure of the test and false when it does not within a loaded machine's time.
    bool esperaMenuLivre() const;
    // Column 1: the lesson (its item whose caption ends in the number).
    void escolheLicao(int licao);
    // Column 2: an activity group by its caption ("Exercises", ...).
    void escolheGrupo(const QString& legenda);
    // Column 3: a section of the current lesson by number; the player opens over the menu. Returns
    // the player, null when it did not open (a question cancelled, ...).
    frmExercicios* escolheSecao(int secao);
    // All of it for a new student: signs in, picks the lesson, the group and the section; the
    // player, or null with the test failed.
    frmExercicios* abreSecao(int licao, const QString& grupo, int secao);
    // Back to the menu with its toolbar button, then a closed test's section again, its corrected
    // answers chosen for viewing; the player, or null with the test failed.
    frmExercicios* reveProvaFechada(int licao, int secao);

    // ---- The windows ----

    frmMenu* menu() const;
    frmCaixa* caixa() const;
    frmAbertura* abertura() const;
    // The exercise player the menu opened (the one place that knows where it is kept).
    frmExercicios* player() const;
    frmSSB* placar() const;
    // The score board up and active.
    bool placarAberto() const;

    // ---- Student input on the player ----

    // A left click where a student clicks: on the topmost visible control at that point of the
    // widget (its centre by default).
    void clica(QWidget* alvo, QPoint onde = QPoint(-1, -1));
    // Glides the pointer from the middle of a window onto the centre of one of its controls, in
    // steps as a hand moves, so that what shows under a passing pointer shows; that point in the
    // window, to click there through the window.
    static QPoint levaPonteiro(QWidget* janela, QWidget* alvo);
    // The same onto a point of the window (a button drawn on its background).
    static QPoint levaPonteiro(QWidget* janela, QPoint fim);
    // A left double click where a student double-clicks (the retry of a corrected answer).
    void clicaDuplo(QWidget* alvo);
    // A click on a choice (a multiple-choice option, a word, ...).
    void clicaOpcao(QWidget* opcao) { clica(opcao); }
    // Clicks into a gap (1 = the item's first) and types there.
    void digita(Tracejado* item, int lacuna, const QString& texto);
    // Clicks into an answer box and types there.
    void digita(ConteudoResposta* item, const QString& texto);
    void digita(TrueFalse* item, const QString& texto);
    // Drags a control with the left button from its centre to the centre of another control
    // (drag and drop words, ordering), in steps as a hand moves.
    void arrasta(QWidget* origem, QWidget* destino);
    // Clicks toolbar button i of the player (ImageButtonExercicios(i)).
    void botaoBarra(int indice);
    // Presses and releases a key by its old virtual-key code (13 Enter, 9 Tab, 112 to 123 F1 to
    // F12, 32 and up: the character) on the player's focused control.
    void tecla(int codigo, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    // ---- Message boxes ----

    // The next box shown is answered with this button (1 to 3); unscripted boxes get button 1.
    void respondeCaixa(int botao);
    // The texts of the boxes shown so far, in order.
    const QStringList& caixasMostradas() const { return respostas_->texts; }

    // ---- The student's database ----

    // The rows of a query on the student's database, each as column -> value.
    QList<QVariantMap> linhasAluno(const QString& sql, const QVariantList& parametros = {}) const;

    // Sound devices the opening's sound test finds; 0 switches the session's audio off.
    int dispositivosSom = 0;

    TempDir tmp;                 // this test's C: drive lies in tmp/c
    std::unique_ptr<App> app;
    std::unique_ptr<BoxAnswerer> respostas_;
    QStringList caixasSimples;   // plain boxes shown (text), each a failure of the start

    static inline TempDir* curso = nullptr; // the disc in curso/d, the C: template in curso/c
    static inline QString idiomaCurso;      // the language of the book and of the installation

private:
    void novoApp();
};

} // namespace pel::test
