#pragma once
// What the exercise window shows, read for the window probe: the random-input test checks it
// against the student's file. Added only while the probe listens.
namespace pel {

class frmExercicios;

void registraSondaJogador(frmExercicios& janela);

} // namespace pel
