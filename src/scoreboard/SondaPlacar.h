#pragma once
// What the score board shows, read for the window probe: the random-input test checks it against
// the student's file. Added only while the probe listens.
namespace pel {

class frmSSB;

void registraSondaPlacar(frmSSB& placar);

} // namespace pel
