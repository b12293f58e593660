/*
 * Opens, closes and upgrades the lesson and student databases through the recordsets held in App's
 * bd, and answers two searches over the lesson's fill tables. Lists that pair a table name with a
 * pointer to a ModBD member drive the opening and most of the closing, so one loop serves many
 * tables. The upgrades work on the database objects alone and build their CREATE INDEX statements
 * from the table formats. The searches seek on the shared recordsets and so need the lesson tables
 * open; their seeks move rows that other code also reads. A database or recordset that is not
 * there is mostly reported as error 91.
 */
#include "core/ModBD.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/StudentDatabaseFormat.h"
#include "platform/Shutdown.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QtDebug>

namespace pel {

namespace {

using Member = std::unique_ptr<db::Recordset> ModBD::*;

// The order matters, because AbreTabelasLivro stops at the first table that fails. If SecoesAudios
// is absent, for example, the 30 entries before it are open and the four after it stay null.
const QList<SharedRecordset> kLessonTables = {
    {"Identificacao", &ModBD::rsIdentificacao},
    {"IdentificacaoForneceImpressao", &ModBD::rsIdentificacaoForneceImpressao},
    {"Objetos", &ModBD::rsObjetos},
    {"ObjetosImpressao", &ModBD::rsObjetosImpressao},
    {"Paginas", &ModBD::rsPaginas},
    {"Licoes", &ModBD::rsLicoes},
    {"LicoesPreenchemObjetos", &ModBD::rsLicoesPreenchemObjetos},
    {"Secoes", &ModBD::rsSecoes},
    {"SecoesFornecemImpressao", &ModBD::rsSecoesFornecemImpressao},
    {"SecoesPreenchemObjetos", &ModBD::rsSecoesPreenchemObjetos},
    {"Questoes", &ModBD::rsQuestoes},
    {"QuestoesFornecemImpressao", &ModBD::rsQuestoesFornecemImpressao},
    {"QuestoesPreenchemObjetos", &ModBD::rsQuestoesPreenchemObjetos},
    {"TextoIlustQuestao", &ModBD::rsTextoIlustQuestao},
    {"Blocos", &ModBD::rsBlocos},
    {"BlocosPreenchemObjetos", &ModBD::rsBlocosPreenchemObjetos},
    {"BlocosFornecemImpressao", &ModBD::rsBlocosFornecemImpressao},
    {"Exercicios", &ModBD::rsExercicios},
    {"ExerciciosFornecemImpressao", &ModBD::rsExerciciosFornecemImpressao},
    {"ExerciciosPreenchemObjetos", &ModBD::rsExerciciosPreenchemObjetos},
    {"Respostas", &ModBD::rsRespostas},
    {"RespostasFornecemImpressao", &ModBD::rsRespostasFornecemImpressao},
    {"RespostasPreenchemObjetos", &ModBD::rsRespostasPreenchemObjetos},
    {"Opcoes", &ModBD::rsOpcoes},
    {"OpcoesFornecemImpressao", &ModBD::rsOpcoesFornecemImpressao},
    {"OpcoesPreenchemObjetos", &ModBD::rsOpcoesPreenchemObjetos},
    {"ImagensQuestoes", &ModBD::rsImagensQuestoes},
    {"ImagensBlocos", &ModBD::rsImagensBlocos},
    {"ImagensExercicios", &ModBD::rsImagensExercicios},
    {"Formatacao", &ModBD::rsFormatacao},
    {"SecoesAudios", &ModBD::rsSecoesAudios},
    {"SecoesPalavras", &ModBD::rsSecoesPalavras},
    {"Palavras", &ModBD::rsPalavras},
    {"Animacao", &ModBD::rsAnimacao},
    {"PalavrasAssociadas", &ModBD::rsPalavrasAssociadas},
};

// The lesson recordsets FechaTabelasLivro closes one by one; the word and
// illustration tables are closed with the database, and rsAnimacao is
// released after these without being closed.
const Member kLessonClosed[] = {
    &ModBD::rsIdentificacao, &ModBD::rsIdentificacaoForneceImpressao, &ModBD::rsObjetos,
    &ModBD::rsObjetosImpressao, &ModBD::rsPaginas, &ModBD::rsLicoes, &ModBD::rsLicoesPreenchemObjetos,
    &ModBD::rsSecoes, &ModBD::rsSecoesFornecemImpressao, &ModBD::rsSecoesPreenchemObjetos, &ModBD::rsQuestoes,
    &ModBD::rsQuestoesFornecemImpressao, &ModBD::rsQuestoesPreenchemObjetos, &ModBD::rsBlocos,
    &ModBD::rsBlocosPreenchemObjetos, &ModBD::rsBlocosFornecemImpressao, &ModBD::rsExercicios,
    &ModBD::rsExerciciosFornecemImpressao, &ModBD::rsExerciciosPreenchemObjetos, &ModBD::rsRespostas,
    &ModBD::rsRespostasFornecemImpressao, &ModBD::rsRespostasPreenchemObjetos, &ModBD::rsOpcoes,
    &ModBD::rsOpcoesFornecemImpressao, &ModBD::rsOpcoesPreenchemObjetos, &ModBD::rsImagensQuestoes,
    &ModBD::rsImagensBlocos, &ModBD::rsImagensExercicios, &ModBD::rsFormatacao,
};

// The table names repeat those of the lesson list, but they are opened on dbAluno and bound to the
// members ending in Aluno. An entry added here is released, opened and closed with the rest
// without further code.
const QList<SharedRecordset> kStudentTables = {
    {"Identificacao", &ModBD::rsIdentificacaoAluno},
    {"IdentificacaoForneceImpressao", &ModBD::rsIdentificacaoForneceImpressaoAluno},
    {"ObjetosImpressao", &ModBD::rsObjetosImpressaoAluno},
    {"Paginas", &ModBD::rsPaginasAluno},
    {"Licoes", &ModBD::rsLicoesAluno},
    {"Secoes", &ModBD::rsSecoesAluno},
    {"SecoesFornecemImpressao", &ModBD::rsSecoesFornecemImpressaoAluno},
    {"Questoes", &ModBD::rsQuestoesAluno},
    {"QuestoesFornecemImpressao", &ModBD::rsQuestoesFornecemImpressaoAluno},
    {"Blocos", &ModBD::rsBlocosAluno},
    {"BlocosFornecemImpressao", &ModBD::rsBlocosFornecemImpressaoAluno},
    {"Exercicios", &ModBD::rsExerciciosAluno},
    {"ExerciciosFornecemImpressao", &ModBD::rsExerciciosFornecemImpressaoAluno},
    {"Respostas", &ModBD::rsRespostasAluno},
    {"RespostasFornecemImpressao", &ModBD::rsRespostasFornecemImpressaoAluno},
    {"Opcoes", &ModBD::rsOpcoesAluno},
    {"OpcoesFornecemImpressao", &ModBD::rsOpcoesFornecemImpressaoAluno},
};

// The tables whose indexes the upgrades create, in the order of their
// statements; each table's indexes come from its format, Index1 first.
const char* const kLessonUpgradeOrder[] = {
    "IdentificacaoForneceImpressao", "Secoes", "SecoesFornecemImpressao", "Questoes", "TextoIlustQuestao",
    "QuestoesPreenchemObjetos", "QuestoesFornecemImpressao", "ImagensQuestoes", "BlocosPreenchemObjetos",
    "BlocosFornecemImpressao", "ImagensBlocos", "Exercicios", "ExerciciosPreenchemObjetos",
    "ExerciciosFornecemImpressao", "ImagensExercicios", "Respostas", "RespostasPreenchemObjetos", "Opcoes",
    "OpcoesPreenchemObjetos", "OpcoesFornecemImpressao", "Objetos", "SecoesAudios", "SecoesPalavras", "Palavras",
    "Formatacao", "Video", "ObjetosImpressao", "PalavrasAssociadas",
};

// Each name must be known to findStudentTable, as upgradeIndexes uses the format it gets without a
// null check. Identificacao, Paginas and Licoes are opened with the student tables but get no
// index from the upgrade.
const char* const kStudentUpgradeOrder[] = {
    "IdentificacaoForneceImpressao", "Secoes", "SecoesFornecemImpressao", "Questoes", "QuestoesFornecemImpressao",
    "Blocos", "BlocosFornecemImpressao", "Exercicios", "ExerciciosFornecemImpressao", "Respostas",
    "RespostasFornecemImpressao", "Opcoes", "OpcoesFornecemImpressao", "ObjetosImpressao",
};

// The table and index names are kept beside the statement so that AtualizaEstruturaAluno can ask
// hasIndex before running it; the lesson upgrade uses the statement alone.
struct UpgradeIndex {
    QString table;
    QString index;
    QString statement;
};

// Walks the names in order and turns each index of a table's format into a statement, leaving
// primary ones out. An index Index1 over CodLicao and CodSecao in the format of Secoes becomes
// "CREATE INDEX Index1 ON Secoes (CodLicao, CodSecao)". The find function must return a format for
// each name in the array, since the result is dereferenced at once.
template <std::size_t N>
QList<UpgradeIndex> upgradeIndexes(const char* const (&order)[N], const TableFormat* (*find)(const QString&))
{
    QList<UpgradeIndex> indexes;
    for (const char* name : order)
        for (const IndexFormat& index : find(QLatin1String(name))->indexes)
            if (!index.primary)
                indexes << UpgradeIndex{QLatin1String(name), index.name,
                                        QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                                            .arg(index.name, QLatin1String(name), index.columns.join(QLatin1String(", ")))};
    return indexes;
}

template <std::size_t N>
QStringList indexStatements(const char* const (&order)[N], const TableFormat* (*find)(const QString&))
{
    QStringList statements;
    for (const UpgradeIndex& index : upgradeIndexes(order, find))
        statements << index.statement;
    return statements;
}

// The file's table has an index of that name (names compare without case).
bool hasIndex(const db::Database& database, const QString& table, const QString& index)
{
    // A missing table counts as having no index, so the caller still runs its CREATE INDEX and the
    // error from that decides what happens.
    if (!database.tableExists(table))
        return false;
    for (const db::IndexInfo& info : database.indexes(table))
        if (info.name.compare(index, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The notice lives in a function-local static, built on first use, so it can be set or read at any
// point of the start. It is returned by reference because setUpgradeFailureNotice assigns through
// it.
std::function<void(const QString&)>& failureNotice()
{
    static std::function<void(const QString&)> notice;
    return notice;
}

// An upgrade failure the program cannot go on from: say which database and
// which step, then end.
[[noreturn]] void endAfterUpgradeFailure(const db::Database& database, const QString& step, const Error& error)
{
    const QString text = QStringLiteral("The database %1 could not be brought up to date.\n\nStep: %2\nError %3: %4")
                             .arg(QFileInfo(database.hostPath()).fileName(), step, QString::number(error.number()),
                                  error.text());
    // The text is logged before it is shown, so the log has it even while the box is still waiting
    // for an answer.
    qWarning().noquote() << text;
    // An empty std::function tests as false, which is how clearing the notice brings the plain box
    // back.
    if (failureNotice())
        failureNotice()(text);
    else
        QMessageBox::critical(nullptr, QString(), text);
    endProgram();
}

// Turns a database that is not open into error 91, which callers can catch as an Error, instead of
// dereferencing a null pointer.
db::Database& require(const std::shared_ptr<db::Database>& database)
{
    if (!database)
        pel::raise(91);
    return *database;
}

// Reads the current row of rs. The order lesson, section, kind must match the order of the
// placeholders in PegaPrimeiraTelaBloco's queries, where these values are bound by position.
QVariantList sectionKey(const db::Recordset& rs)
{
    return {rs.value(QStringLiteral("CodLicao")), rs.value(QStringLiteral("CodSecao")),
            rs.value(QStringLiteral("TipoSecao"))};
}

QVariantList questionKey(const db::Recordset& rs)
{
    return sectionKey(rs) << rs.value(QStringLiteral("CodQuestao"));
}

// Seeks "=" on the named index; true when a row was found.
bool seek(const std::unique_ptr<db::Recordset>& rs, const char* index, const QVariantList& key)
{
    if (!rs)
        pel::raise(91);
    // The index is chosen before the seek because the key values are matched against the columns
    // of the current index. The recordset keeps this index afterwards.
    rs->setIndex(QLatin1String(index));
    rs->Seek(QStringLiteral("="), key);
    return !rs->NoMatch();
}

} // namespace

const QList<SharedRecordset>& lessonRecordsets() { return kLessonTables; }

QString ProjetoDoLivro(const ModBD& bd)
{
    if (!bd.rsIdentificacao)
        return {};
    static const QString kProjeto = QStringLiteral("Projeto");
    // The column is looked for first so that an older book gives the fallback instead of an error
    // from reading a field it lacks. The comparison ignores case, unlike the one in ExisteCampo.
    if (!bd.rsIdentificacao->fieldNames().contains(kProjeto, Qt::CaseInsensitive))
        return QStringLiteral("VELM");
    return bd.rsIdentificacao->text(kProjeto);
}

const QList<SharedRecordset>& studentRecordsets() { return kStudentTables; }

QStringList lessonUpgradeIndexStatements() { return indexStatements(kLessonUpgradeOrder, findLessonTable); }

QStringList studentUpgradeIndexStatements() { return indexStatements(kStudentUpgradeOrder, findStudentTable); }

void setUpgradeFailureNotice(std::function<void(const QString&)> notice) { failureNotice() = std::move(notice); }

void AbreTabelasLivro(App& app)
{
    ModBD& bd = app.bd;
    // Release them all first, so that no recordset of an earlier database
    // is left behind the table that fails.
    for (const SharedRecordset& table : kLessonTables)
        (bd.*table.rs).reset();
    // The check for an open database is inside the try, so a null dbLivro also ends quietly here,
    // with all the lesson recordsets released.
    try {
        db::Database& database = require(bd.dbLivro);
        for (const SharedRecordset& table : kLessonTables)
            bd.*table.rs = database.OpenTable(QLatin1String(table.table));
    } catch (const Error&) {
        // An older book may lack a table: the menu works with what opened.
    }
}

void FechaTabelasLivro(App& app)
{
    ModBD& bd = app.bd;
    // Each step on its own: a failure other than 3011 is passed over and the
    // next step runs; 3011 stops the closing.
    auto step = [](const std::function<void()>& run) {
        // Returns true to go on and false to stop; only 3011 gives false.
        try {
            run();
        } catch (const Error& e) {
            return e.number() != 3011;
        }
        return true;
    };
    // Close and reset form one step, so when Close throws, the reset of that member is skipped and
    // the pointer stays set. After 3011 the return leaves the remaining recordsets and dbLivro as
    // they were.
    for (Member rs : kLessonClosed)
        if (!step([&] {
                if (bd.*rs)
                    (bd.*rs)->Close();
                (bd.*rs).reset();
            }))
            return;
    bd.rsAnimacao.reset();
    // The database goes last, after the recordsets opened on it. The result of the step is ignored
    // because nothing follows.
    step([&] {
        if (bd.dbLivro)
            bd.dbLivro->Close();
        bd.dbLivro.reset();
    });
}

void AbreTabelasAluno(App& app)
{
    ModBD& bd = app.bd;
    for (const SharedRecordset& table : kStudentTables)
        (bd.*table.rs).reset();
    // This member is not in kStudentTables, so the loop above misses it; without this line it
    // would outlast the reopening of the others.
    bd.rsLicoesFornecemImpressaoAluno.reset();
    // Checked only after the releases and outside any try: with no student database the caller
    // gets error 91 and finds the recordsets already null.
    db::Database& database = require(bd.dbAluno);
    for (const SharedRecordset& table : kStudentTables)
        bd.*table.rs = database.OpenTable(QLatin1String(table.table));
}

void FechaTabelasAluno(App& app)
{
    ModBD& bd = app.bd;
    // Nothing is caught here, so a Close that throws leaves that recordset, those after it and
    // dbAluno still set.
    for (const SharedRecordset& table : kStudentTables) {
        if (bd.*table.rs)
            (bd.*table.rs)->Close();
        (bd.*table.rs).reset();
    }
    if (bd.dbAluno)
        bd.dbAluno->Close();
    bd.dbAluno.reset();
}

void AtualizaEstruturaLivro(App& app)
{
    // In disc mode the content root is the disc drive, so the book's structure is left alone. The
    // flag starts as true, so the upgrade runs only once local mode has been set.
    if (app.geral.blnModoCD)
        return;
    db::Database& database = require(app.bd.dbLivro);
    QStringList steps;
    // The column is added before the indexes. If Objetos itself is missing, ExisteCampo also
    // answers false, and the ALTER TABLE then fails with 3376, which the loop passes over.
    if (!ExisteCampo(app, QStringLiteral("Objetos"), QStringLiteral("AlinhamentoLacuna"), true))
        steps << QStringLiteral("ALTER TABLE Objetos ADD COLUMN AlinhamentoLacuna SHORT");
    steps << lessonUpgradeIndexStatements();
    for (const QString& step : std::as_const(steps)) {
        try {
            database.Execute(step);
        } catch (const Error& e) {
            if (e.number() == 3262)
                return; // another user holds the table: try again at the next start
            // 3375 means the index is already there and 3376 that the table is missing. No check
            // is made beforehand, so on a book already upgraded the index statements end in 3375
            // and the loop simply goes on.
            if (e.number() != 3375 && e.number() != 3376)
                endAfterUpgradeFailure(database, step, e);
        }
    }
}

void AtualizaEstruturaAluno(App& app)
{
    db::Database& database = require(app.bd.dbAluno);
    // The two column additions run outside the try below, so their errors go to the caller and no
    // index is attempted after one.
    if (!ExisteCampo(app, QStringLiteral("Identificacao"), QStringLiteral("NaoMostraBVImp"), false))
        database.Execute(QStringLiteral("ALTER TABLE Identificacao ADD COLUMN NaoMostraBVImp BIT"));
    if (!ExisteCampo(app, QStringLiteral("Respostas"), QStringLiteral("InicioFrase"), false))
        database.Execute(QStringLiteral("ALTER TABLE Respostas ADD COLUMN InicioFrase BIT"));
    // A file already up to date has every index: only the missing ones are asked for, rather than
    // each statement failing on an index that is there.
    for (const UpgradeIndex& step : upgradeIndexes(kStudentUpgradeOrder, findStudentTable)) {
        if (hasIndex(database, step.table, step.index))
            continue;
        try {
            database.Execute(step.statement);
        } catch (const Error& e) {
            // Unlike in the lesson upgrade, a missing table (3376) is not passed over here and
            // ends the program.
            if (e.number() != 3375)
                endAfterUpgradeFailure(database, step.statement, e);
        }
    }
}

bool ExisteCampo(App& app, const QString& tabela, const QString& campo, bool blnLivro)
{
    const db::Database& database = require(blnLivro ? app.bd.dbLivro : app.bd.dbAluno);
    for (const QString& name : database.tableNames()) {
        if (name != tabela)
            continue;
        // An empty campo asks only whether the table exists.
        if (campo.isEmpty())
            return true;
        for (const db::FieldInfo& field : database.fields(name))
            if (field.name == campo)
                return true;
        // The first table with the exact name settles the answer, so the remaining names are not
        // looked at.
        return false;
    }
    return false;
}

bool BuscaPreenchemObjetos(App& app, int intLicao, int intSecao, const QString& strTipoSecao, int intQuestao,
                           int intTela)
{
    ModBD& bd = app.bd;
    // For lesson 2, section 3, kind "EX", question 4 and screen 0, the key is {2, 3, "EX", 4} and
    // all four tables use Index1. With screen 7 it becomes {2, 3, "EX", 4, 7}, and the index that
    // takes the screen as well has a different number in some tables.
    QVariantList key = {intLicao, intSecao, strTipoSecao, intQuestao};
    const bool onScreen = intTela != 0;
    if (onScreen)
        key << intTela;
    // Every seek runs, as each leaves its recordset positioned for later readers.
    bool found = false;
    // The operator |= evaluates its right side even when found is already true; a short-circuiting
    // || would leave the later recordsets unmoved.
    found |= seek(bd.rsBlocosPreenchemObjetos, onScreen ? "Index5" : "Index1", key);
    found |= seek(bd.rsExerciciosPreenchemObjetos, onScreen ? "Index5" : "Index1", key);
    found |= seek(bd.rsRespostasPreenchemObjetos, onScreen ? "Index6" : "Index1", key);
    found |= seek(bd.rsOpcoesPreenchemObjetos, onScreen ? "Index4" : "Index1", key);
    // The result is inverted: true means that no row was found.
    return !found;
}

// Tries the sources in a fixed order and stops at the first that settles the screen: the whole
// section for "WP", then the question's own objects, then blocks weighed against exercises, then
// answers, then options.
void PegaPrimeiraTelaBloco(App& app)
{
    ModBD& bd = app.bd;
    db::Database& livro = require(bd.dbLivro);
    if (!bd.rsQuestoes)
        pel::raise(91);
    const QString section = QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ?");
    const QString question = section + QStringLiteral(" AND CodQuestao = ?");

    if (bd.rsQuestoes->text(QStringLiteral("TipoSecao")) == QLatin1String("WP")) {
        const auto first = livro.OpenDynaset(
            QStringLiteral("SELECT MIN(CodTela) AS PrimeiraTela FROM ExerciciosPreenchemObjetos WHERE ") + section,
            sectionKey(*bd.rsQuestoes));
        // MIN over no rows still yields one row, holding null, so the null test is what detects a
        // section without exercises. Such a "WP" section falls through to the ordinary search;
        // when a screen is found, rsQuestoes is not moved.
        if (!first->Eof() && !first->value(QStringLiteral("PrimeiraTela")).isNull()) {
            bd.blnPrimeiraTelaEncontrada = true;
            bd.intTelaAtual = qint16(first->intValue(QStringLiteral("PrimeiraTela")));
            return;
        }
    }

    // Stand on the section's first question.
    {
        // Lesson, section and kind are fixed by the filter, so the sort puts the lowest CodQuestao
        // first: of questions 3, 1 and 2, question 1 is taken. The seek then moves the shared
        // rsQuestoes to it, which the dynaset alone would not do.
        const auto questions = livro.OpenDynaset(QStringLiteral("SELECT * FROM Questoes WHERE ") + section +
                                                     QStringLiteral(" ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao"),
                                                 sectionKey(*bd.rsQuestoes));
        seek(bd.rsQuestoes, "PrimaryKey", questionKey(*questions));
    }
    const QVariantList key = questionKey(*bd.rsQuestoes);

    // Objects of the question itself win over its blocks, exercises, answers and options, even if
    // one of those has a lower screen number.
    if (seek(bd.rsQuestoesPreenchemObjetos, "Index1", key)) {
        bd.blnPrimeiraTelaEncontrada = true;
        bd.intTelaAtual = qint16(bd.rsQuestoesPreenchemObjetos->intValue(QStringLiteral("CodTela")));
        return;
    }

    bd.blnPrimeiraTelaEncontrada = false;
    // Zero stands for no block found, which relies on real block codes not being 0.
    int firstBlock = 0;
    {
        // The first row is the lowest block with that block's lowest screen, not the lowest screen
        // of the question. With block 1 on screens 3 and 4 and block 2 on screen 2, the result is
        // block 1 and screen 3.
        const auto blocks = livro.OpenDynaset(QStringLiteral("SELECT CodBloco, MIN(CodTela) AS PrimeiraTela FROM "
                                                             "BlocosPreenchemObjetos WHERE ") +
                                                  question + QStringLiteral(" GROUP BY CodBloco ORDER BY CodBloco"),
                                              key);
        if (!blocks->Eof() && !blocks->value(QStringLiteral("PrimeiraTela")).isNull()) {
            bd.blnPrimeiraTelaEncontrada = true;
            bd.intTelaAtual = qint16(blocks->intValue(QStringLiteral("PrimeiraTela")));
            firstBlock = blocks->intValue(QStringLiteral("CodBloco"));
        }
    }
    {
        const auto exercises = livro.OpenDynaset(QStringLiteral("SELECT CodBloco, CodTela AS PrimeiraTela FROM "
                                                                "ExerciciosPreenchemObjetos WHERE ") +
                                                     question + QStringLiteral(" ORDER BY CodBloco, CodExercicio"),
                                                 key);
        if (!exercises->Eof()) {
            // An exercise replaces the block's screen only if it belongs to an earlier block. With
            // firstBlock 2, an exercise of block 1 on screen 5 gives 5, while one of block 2
            // leaves the block's screen in place.
            if (firstBlock == 0 || exercises->intValue(QStringLiteral("CodBloco")) < firstBlock) {
                bd.blnPrimeiraTelaEncontrada = true;
                bd.intTelaAtual = qint16(exercises->intValue(QStringLiteral("PrimeiraTela")));
            }
            // Returns whichever won, so answers and options are not consulted once the question
            // has an exercise row.
            return;
        }
    }
    if (firstBlock != 0)
        return;
    // Reached only when the question has neither a block screen nor an exercise row; answers come
    // before options.
    for (const auto* rs : {&bd.rsRespostasPreenchemObjetos, &bd.rsOpcoesPreenchemObjetos}) {
        if (seek(*rs, "Index1", key)) {
            bd.blnPrimeiraTelaEncontrada = true;
            bd.intTelaAtual = qint16((*rs)->intValue(QStringLiteral("CodTela")));
            return;
        }
    }
    // intTelaAtual keeps its earlier value here, so a reader must test this flag before using the
    // screen.
    bd.blnPrimeiraTelaEncontrada = false;
}

} // namespace pel
