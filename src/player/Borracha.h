#pragma once
// The eraser of the exercise player: the erase of a whole answer while it runs (a corrected
// answer redone from its question to the screen's refresh, or a test's word taken out of its
// box), the mark that the first typing after an erase of typed answers closes the other boxes,
// and the deletion of an answer's rows from the student database.
//
// The erase under way lives as long as a Borracha::Apagando on the stack of the command that
// runs it, so that it cannot read as under way once that command is over, on any way out.
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <utility>

namespace pel {

class ControlArrayBase;
struct ModBD;
namespace db {
class Recordset;
}

// The key columns of an answer's row up to level n (lesson, section, section kind, question,
// block, exercise, answer), as its recordset holds them.
QVariantList chaveResposta(const db::Recordset& rs, int n);

class Borracha {
public:
    explicit Borracha(ModBD& bd) : bd_(bd) {}
    Borracha(const Borracha&) = delete;
    Borracha& operator=(const Borracha&) = delete;

    // A whole answer erased, for as long as this lives. It outlives its eraser harmlessly: the
    // player may be unloaded in a nested event loop before the command's stack unwinds.
    class Apagando {
    public:
        explicit Apagando(Borracha& borracha) : emCurso_(borracha.apagando_) { ++*emCurso_; }
        ~Apagando() { termina(); }
        Apagando(const Apagando&) = delete;
        Apagando& operator=(const Apagando&) = delete;
        // Ends the erase before the end of the scope; once.
        void termina()
        {
            if (emCurso_)
                --*std::exchange(emCurso_, nullptr);
        }

    private:
        std::shared_ptr<int> emCurso_;
    };

    // Whether a whole answer is being erased: its options go with it, and a click on a box or a
    // sound label waits for its end.
    bool blnApagaResposta() const { return *apagando_ > 0; }

    // Typed answers were erased: the next ordinary typing in a typed box closes the other boxes
    // once.
    bool blnEraseAnswers() const { return blnEraseAnswers_; }
    void marcaRespostasApagadas() { blnEraseAnswers_ = true; }
    void primeiraDigitacaoFeita() { blnEraseAnswers_ = false; }

    // Deletes the student's rows of the answer behind one control of the screen (screen 0: the
    // one shown).
    void EraseFromBDAluno(ControlArrayBase* ObjectErase, int IndexErase, int pintTelaApagar);

    // The statements of the eraser's rules that do not hold now; empty when all hold.
    QStringList invariantesQuebradas() const;

private:
    ModBD& bd_;
    std::shared_ptr<int> apagando_ = std::make_shared<int>(0);
    bool blnEraseAnswers_ = false;
};

} // namespace pel
