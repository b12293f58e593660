#pragma once
// The page printer: prints one page of the student's workbook, each print object at its place on
// the paper. Page places (twips of the workbook page) become printer places through the printer's
// calibration (offsets and scale factors), the page's own adjustment and a snap to the 15-twip
// grid. Book "CH" prints its pages turned: text rotated by 270 degrees with the axes exchanged.
//
// Every statement of a page runs with errors ignored: a failed search, a missing field or an error
// of the printing control skips that statement and the page goes on.
#include <QString>
#include <QtGlobal>

#include <functional>

namespace pel::db {
class Recordset;
}

namespace pel {

class App;
class PrintPRO;
struct ModImpressao;

// Runs one statement of a page: a failure skips it. Returns false when it failed.
bool tenta(const std::function<void()>& statement);

// Halves away from zero (2.5 gives 3, -2.5 gives -3), compared in single precision.
qint16 Arredonda(float v);
// Arredonda, then snapped to the nearest multiple of 15 (7 gives 0, 8 gives 15).
qint16 ArredondaQuinze(float v);

// CurrentX and CurrentY of an upright page for a page place and an offset.
void PosicionaImpressao(ModImpressao& m, qint32 Esquerda, qint32 Superior, qint32 dX, qint32 dY);
// Printer X of a page top and printer Y of a page left on a turned page (the object's font set).
qint16 ConverteSuperior(ModImpressao& m, qint32 Superior);
qint16 ConverteEsquerda(ModImpressao& m, qint32 Esquerda);

// The object font of a print object row: Bold from Negrito, Size from TamanhoLetra (+1.25 up to
// 7 points, +2.25 above), and Name from TipoLetra when comNome is set.
void FonteObjeto(ModImpressao& m, const db::Recordset& objeto, bool comNome);
// The vertical centring of an upright object: (Altura x MultY - TextHeight("a")) / 2 snapped, less 15.
qint32 CentroVertical(ModImpressao& m, double Altura);

// Whether the page is printed turned (the student's book is "CH").
bool PaginaGirada(ModImpressao& m);
// Prints a text at the object's place (turned on a turned page) and notes that the page has print.
void ImprimeObjeto(ModImpressao& m, bool girada, const QString& texto);
// A book message in a language (bound in the query); "" when the catalogue lacks it.
QString MensagemLivro(App& app, int numero, const QString& idioma);

// True when the printing control has a printer; otherwise message 79.
bool VerificaImpressora(App& app, ModImpressao& m);
// True when the paper is upright and at least the workbook page (15309 x 10262 twips), when the
// printer takes letter paper instead, or when the student chooses to print anyway (message 80).
bool VerificaPapel(App& app, ModImpressao& m);

// Opens the seven printing recordsets of the menu's current lesson, section and page.
void AbreRecordsetsImpressao(App& app, ModImpressao& m);
// Prints one page (after AbreRecordsetsImpressao); marks it printed when something was printed.
void ImprimePagina(App& app, ModImpressao& m, qint16 CodPagina);

// Right answers, and answers with a key that is not free, of a section of the student.
qint16 ContaRespostasCertas(App& app, qint16 CodLicao, qint16 CodSecao);
qint16 ContaRespostasComGabarito(App& app, qint16 CodLicao, qint16 CodSecao);

} // namespace pel
