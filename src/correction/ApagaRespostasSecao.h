#pragma once
// Erasing a whole section from the student database, when the student does it again from its
// start: a shared procedure of the student program that belongs to no window. It works on the
// database alone; the caller rebuilds its screen afterwards.

namespace pel {

class App;

// Deletes everything the student database holds for the section on which rsSecoesAluno stands:
// its options, answers, exercises, blocks, questions and section row, and the student's lesson
// row when no section of the lesson is left; then every print link of the section (and of the
// lesson, once its row is gone) with the page objects nothing else names, and each of their pages
// that prints nothing any more, with its fixed objects. A page that still prints another
// section's rows keeps its "ToDo" objects, identification objects and position adjustment.
//
// Afterwards rsSecoes stands on the erased section and rsSecoesAluno, on index "Index3", on the
// first remaining section of the lesson (or on no row): a caller searches it again before use.
//
// One transaction of the student database: on a failure nothing is deleted, rsSecoesAluno is
// put back on the section row and the error reaches the caller (3021 when rsSecoesAluno stands
// on no row).
void ApagaRespostasSecao(App& app);

} // namespace pel
