#pragma once
// The student's answers and option marks on a workbook page: the page queries that join the
// student's content rows, their print links and the print objects of the page, and the walks that
// print each object as its link asks (answer lines, free texts, crosses, ticks, shapes round
// options, numbers, fixed messages for unanswered items, reference labels).
#include <QString>

#include <memory>

namespace pel::db {
class Recordset;
}

namespace pel {

class App;
struct ModImpressao;

// Builds the five query heads of the page; each ends with its page condition, to which the page
// number is appended.
void MontaConsultasImpressao(ModImpressao& m);
// The numbering masks of a content key (numbers as text): the section's alone when CodResposta is
// 0, else of the section down to the answer, and to the option when CodOpcao is not 0.
std::unique_ptr<db::Recordset> ConsultaMascaras(App& app, const QString& CodLicao, const QString& CodSecao,
                                                const QString& CodQuestao, const QString& CodBloco,
                                                const QString& CodExercicio, const QString& CodResposta,
                                                const QString& CodOpcao);
// Prints the answers of the menu's current section that lie on the page.
void ImprimeRespostas(App& app, ModImpressao& m, const QString& CodPagina);
// Prints the recorded options of the menu's current section that lie on the page.
void ImprimeOpcoes(App& app, ModImpressao& m, const QString& CodPagina);
// Whether the current option of rsImpressao has a print object of a kind other than "Padrão".
bool OpcaoTemFormato(App& app, ModImpressao& m);

} // namespace pel
