#pragma once
// The option paths of a branching section in the student's file: whether the student came to a
// question through a wrong choice, and the erase of the questions such a choice led to when its
// answer is erased. It reads the lesson and the student's rows by queries of its own and keeps
// nothing between calls.
#include <QString>
#include <QtGlobal>

namespace pel {

struct ModBD;

class CaminhoOpcoes {
public:
    explicit CaminhoOpcoes(ModBD& bd);

    // Deletes the student's rows of the questions that a wrong choice of the answer behind the
    // object led to, the deepest first, each only when the student came to it through a wrong
    // choice (PercorreCaminhoOpcoes), in one transaction. A path that turns back on itself stops.
    void ApagaCaminhoOpcoes(int tela, const QString& nome, int indice, bool recursivo);
    // Whether the student came to the question through a wrong choice (0: the question of the
    // current rsExercicios row).
    bool PercorreCaminhoOpcoes(qint16 questao, qint16 bloco, qint16 exercicio);

private:
    ModBD& bd_;
};

} // namespace pel
