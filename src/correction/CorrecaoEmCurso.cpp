/*
 * Counts the corrections and checks on the stack: a scope object adds one to a record shared with
 * its CorrecoesEmCurso when built and takes it back when destroyed, while a generation number
 * tells which corrections were already ended.
 */
#include "correction/CorrecaoEmCurso.h"

namespace pel {

void CorrecoesEmCurso::encerra()
{
    // The scopes still on the stack belong to a correction that is over: their end changes nothing.
    ++estado_->geracao;
    estado_->vivas = 0;
}

QStringList CorrecoesEmCurso::invariantesQuebradas() const
{
    QStringList quebradas;
    if (estado_->vivas > 0)
        quebradas << QStringLiteral("a correction is under way with the window standing still");
    if (estado_->checagens > 0)
        quebradas << QStringLiteral("a check is under way with the window standing still");
    if (estado_->vivas == 0 && estado_->barraTravada)
        quebradas << QStringLiteral("the toolbar is left locked by a correction that has ended");
    return quebradas;
}

CorrecaoEmCurso::CorrecaoEmCurso(CorrecoesEmCurso& correcoes)
    : estado_(correcoes.estado_), geracao_(correcoes.estado_->geracao)
{
    ++estado_->vivas;
}

CorrecaoEmCurso::~CorrecaoEmCurso()
{
    // A scope built in generation 0 that dies after encerra() made it 1 must not subtract, or
    // vivas would fall to -1.
    if (estado_->geracao == geracao_)
        --estado_->vivas;
}

ChecagemEmCurso::ChecagemEmCurso(CorrecoesEmCurso& correcoes) : estado_(correcoes.estado_)
{
    ++estado_->checagens;
}

ChecagemEmCurso::~ChecagemEmCurso() { --estado_->checagens; }

} // namespace pel
