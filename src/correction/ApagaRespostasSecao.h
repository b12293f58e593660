#pragma once
// Erasing a whole section from the student database, when the student does it again from its
// start: a shared procedure of the student program that belongs to no window. It works on the
// database alone; the caller rebuilds its screen afterwards.

namespace pel {

class App;

// Deletes everything the student database holds for the section on which rsSecoesAluno stands:
// level by level (options, answers, exercises, blocks, questions, then the section row) the
// section's print links with the page objects they name, the "Ajuste" row and up to two
// identification objects of each link's page, and that page when it is left without objects;
// then the level's rows. A level without rows of the section keeps its print links. The
// student's lesson row goes when no section of the lesson is left.
//
// Afterwards rsSecoes stands on the erased section and rsSecoesAluno, on index "Index3", on the
// first remaining section of the lesson (or on no row): a caller searches it again before use.
//
// One transaction of the student database: on a failure nothing is deleted, rsSecoesAluno is
// put back on the section row and the error reaches the caller (3021 when rsSecoesAluno stands
// on no row).
void ApagaRespostasSecao(App& app);

} // namespace pel
