#pragma once
// The first-passage mark of the section just entered, set where a section is entered without the
// menu: the score board's rebuild and a step into another section.
#include <QString>

namespace pel {

struct AberturaSecao;

// A branching or gap section that holds no answer of the student yet is a first passage; any
// other section is not, whatever the section before it was.
void tomaPrimeiraPassagem(AberturaSecao& abertura, const QString& tipoSecao, bool temSecaoAluno);

} // namespace pel
