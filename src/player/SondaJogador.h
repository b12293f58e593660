#pragma once
// What the exercise window and the score board show, read for the window probe: the random-input
// test checks it against the student's file. Added only while the probe listens.
namespace pel {

class frmExercicios;
class frmSSB;

void registraSondaJogador(frmExercicios& janela);
void registraSondaPlacar(frmSSB& placar);

} // namespace pel
