#pragma once
// The database module: the lesson, student and message databases of the run,
// the table recordsets that every part of the program reads and writes, the
// schema upgrades of older files, and two content searches that the menu,
// the player and the score board share.
#include "database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace pel {

class App;

struct ModBD {
    std::shared_ptr<db::Database> dbLivro;     // the book's lesson database
    std::shared_ptr<db::Database> dbAluno;     // the student's database, open exclusively
    std::shared_ptr<db::Workspace> wsAluno;    // the workspace dbAluno was opened through
    std::shared_ptr<db::Database> dbMensagens; // the message database

    // Lesson tables, opened by AbreTabelasLivro. Readers leave them positioned
    // for later readers (the current rsSecoes row is the current section).
    std::unique_ptr<db::Recordset> rsIdentificacao;
    std::unique_ptr<db::Recordset> rsIdentificacaoForneceImpressao;
    std::unique_ptr<db::Recordset> rsObjetos;
    std::unique_ptr<db::Recordset> rsObjetosImpressao;
    std::unique_ptr<db::Recordset> rsPaginas;
    std::unique_ptr<db::Recordset> rsLicoes;
    std::unique_ptr<db::Recordset> rsLicoesPreenchemObjetos; // opened, never read
    std::unique_ptr<db::Recordset> rsSecoes;
    std::unique_ptr<db::Recordset> rsSecoesFornecemImpressao;
    std::unique_ptr<db::Recordset> rsSecoesPreenchemObjetos; // opened, never read
    std::unique_ptr<db::Recordset> rsQuestoes;
    std::unique_ptr<db::Recordset> rsQuestoesFornecemImpressao;
    std::unique_ptr<db::Recordset> rsQuestoesPreenchemObjetos;
    std::unique_ptr<db::Recordset> rsTextoIlustQuestao;
    std::unique_ptr<db::Recordset> rsBlocos;
    std::unique_ptr<db::Recordset> rsBlocosPreenchemObjetos;
    std::unique_ptr<db::Recordset> rsBlocosFornecemImpressao;
    std::unique_ptr<db::Recordset> rsExercicios;
    std::unique_ptr<db::Recordset> rsExerciciosFornecemImpressao;
    std::unique_ptr<db::Recordset> rsExerciciosPreenchemObjetos;
    std::unique_ptr<db::Recordset> rsRespostas;
    std::unique_ptr<db::Recordset> rsRespostasFornecemImpressao;
    std::unique_ptr<db::Recordset> rsRespostasPreenchemObjetos;
    std::unique_ptr<db::Recordset> rsOpcoes;
    std::unique_ptr<db::Recordset> rsOpcoesFornecemImpressao;
    std::unique_ptr<db::Recordset> rsOpcoesPreenchemObjetos;
    std::unique_ptr<db::Recordset> rsImagensQuestoes;
    std::unique_ptr<db::Recordset> rsImagensBlocos;
    std::unique_ptr<db::Recordset> rsImagensExercicios;
    std::unique_ptr<db::Recordset> rsFormatacao;
    std::unique_ptr<db::Recordset> rsSecoesAudios;
    std::unique_ptr<db::Recordset> rsSecoesPalavras;
    std::unique_ptr<db::Recordset> rsPalavras;
    std::unique_ptr<db::Recordset> rsAnimacao; // opened, never read
    std::unique_ptr<db::Recordset> rsPalavrasAssociadas;

    // Student tables, opened by AbreTabelasAluno.
    std::unique_ptr<db::Recordset> rsIdentificacaoAluno;
    std::unique_ptr<db::Recordset> rsIdentificacaoForneceImpressaoAluno;
    std::unique_ptr<db::Recordset> rsObjetosImpressaoAluno;
    std::unique_ptr<db::Recordset> rsPaginasAluno;
    std::unique_ptr<db::Recordset> rsLicoesAluno;
    std::unique_ptr<db::Recordset> rsLicoesFornecemImpressaoAluno; // only the save module opens it
    std::unique_ptr<db::Recordset> rsSecoesAluno;
    std::unique_ptr<db::Recordset> rsSecoesFornecemImpressaoAluno;
    std::unique_ptr<db::Recordset> rsQuestoesAluno;
    std::unique_ptr<db::Recordset> rsQuestoesFornecemImpressaoAluno;
    std::unique_ptr<db::Recordset> rsBlocosAluno;
    std::unique_ptr<db::Recordset> rsBlocosFornecemImpressaoAluno;
    std::unique_ptr<db::Recordset> rsExerciciosAluno;
    std::unique_ptr<db::Recordset> rsExerciciosFornecemImpressaoAluno;
    std::unique_ptr<db::Recordset> rsRespostasAluno;
    std::unique_ptr<db::Recordset> rsRespostasFornecemImpressaoAluno;
    std::unique_ptr<db::Recordset> rsOpcoesAluno;
    std::unique_ptr<db::Recordset> rsOpcoesFornecemImpressaoAluno;

    qint16 intTelaAtual = 0;                 // the current screen (CodTela); set by PegaPrimeiraTelaBloco
    bool blnPrimeiraTelaEncontrada = false;  // whether the last first-screen search found a screen
};

// A shared table recordset and the table it is opened on.
struct SharedRecordset {
    const char* table;
    std::unique_ptr<db::Recordset> ModBD::*rs;
};
// The 35 lesson recordsets in the order AbreTabelasLivro opens them.
const QList<SharedRecordset>& lessonRecordsets();
// The 17 student recordsets in the order AbreTabelasAluno opens them and
// FechaTabelasAluno closes them (rsLicoesFornecemImpressaoAluno is not one).
const QList<SharedRecordset>& studentRecordsets();

// Opens the 35 lesson tables on dbLivro as table recordsets. Every lesson
// recordset is released first; the first table that fails stops the opening
// quietly, leaving it and the tables after it unopened.
void AbreTabelasLivro(App& app);
// Closes the lesson recordsets and dbLivro. A failing step is skipped, except
// 3011, which stops the closing.
void FechaTabelasLivro(App& app);
// Releases the 18 student recordsets, then opens 17 of them on dbAluno.
// Errors reach the caller; the tables after a failing one stay released.
void AbreTabelasAluno(App& app);
// Closes the 17 student recordsets and dbAluno; wsAluno stays. Errors reach the caller.
void FechaTabelasAluno(App& app);

// Local mode only: adds Objetos.AlinhamentoLacuna and the lesson indexes that
// are missing. An index that exists, or whose table is missing, is skipped; a
// locked table stops the upgrade quietly; any other failure is shown, naming
// the database and the step, and ends the program.
void AtualizaEstruturaLivro(App& app);
// Adds Identificacao.NaoMostraBVImp and Respostas.InicioFrase when missing
// (errors there reach the caller), then the student indexes that are missing;
// an existing index is skipped, any other failure is shown and ends the program.
void AtualizaEstruturaAluno(App& app);

// Whether the table (and, when column is not empty, its column) exists in the
// lesson database (blnLivro) or the student database. Names compare exactly:
// a name that differs only in case is not found.
bool ExisteCampo(App& app, const QString& tabela, const QString& campo, bool blnLivro);

// The book's edition, Identificacao.Projeto of rsIdentificacao's current row: "VELM" for a
// book made before the column existed, empty when the table is not open. Without a current
// row, 3021 reaches the caller.
QString ProjetoDoLivro(const ModBD& bd);

// True when none of the answer-level fill tables (blocks, exercises, answers,
// options) has a row for the question, on that screen when intTela is not 0.
// The four recordsets are left where their seeks put them.
bool BuscaPreenchemObjetos(App& app, int intLicao, int intSecao, const QString& strTipoSecao, int intQuestao,
                           int intTela);

// Finds the first screen of the current section's first question (moving
// rsQuestoes there), or in a "WP" section the first screen of the whole
// section; the result is in intTelaAtual and blnPrimeiraTelaEncontrada.
// Without a current question, 3021 reaches the caller.
void PegaPrimeiraTelaBloco(App& app);

// How an upgrade failure that ends the program is shown: a plain critical box
// until the program's own message box exists. Tests replace it; an empty
// function restores the box.
void setUpgradeFailureNotice(std::function<void(const QString& text)> notice);

// The statements the upgrades run for their indexes, in their order
// ("CREATE INDEX Index1 ON Secoes (CodLicao, CodSecao)", ...).
QStringList lessonUpgradeIndexStatements();
QStringList studentUpgradeIndexStatements();

} // namespace pel
