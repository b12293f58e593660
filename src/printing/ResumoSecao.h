#pragma once
// The parts of a workbook page that do not come from single answers: the student's name and
// class, the summary of the section being printed (time, points, the free-answer or grade
// sentence) and the "ToDo" marks that take slices of one book message.
#include <QString>

namespace pel {

class App;
struct ModImpressao;

// The column of the identification query a print object names (NomeAluno or Turma); anything
// else is refused and nothing is printed for that object.
void ImprimeCamposIdentificacao(App& app, ModImpressao& m, const QString& CodPagina);
// The section summary of the menu's current section on the page.
void ImprimeResumoSecao(App& app, ModImpressao& m, const QString& CodPagina);
// The "ToDo" marks of the menu's current section on the page.
void ImprimeIdentificacao(App& app, ModImpressao& m, const QString& CodPagina);

// The grade message of a book printed turned, by right answers over keyed answers: 39 above
// 0.99, 38 above 0.9, 37 above 0.75, 36 above 0.59, 35 above 0.34; 0 (no sentence) otherwise
// and when there are no keyed answers.
int MensagemConceito(int certas, int comGabarito);
// The points of a section as the summary writes them: digits as stored, other values "#0.00"
// without a decimal part of zeros.
QString TextoPontos(const QString& PontosSecao);

} // namespace pel
