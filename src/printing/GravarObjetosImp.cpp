/*
 * Brings rows from the lesson recordsets into the student's by key, adding a row where the
 * student's side lacks it. GravarObjetosImp handles the requested object and its page, then hands
 * the page number to GravarObjetosImpToDo for the fixed objects. The recordsets are shared through
 * app.bd, and a copy reads whatever lesson row is current, so the seek that finds a row has to
 * come right before the copy that uses it. Indexes are shared as well, which is why a seek selects
 * its index first. Errors are rethrown to the caller.
 */
#include "printing/GravarObjetosImp.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/App.h"

namespace pel {

namespace {

// The columns a student print object takes from its lesson row.
const char* const kColunasObjeto[] = {"CodPagina", "NomeObjeto", "IndiceObjeto", "PosicaoEsquerda",
                                      "PosicaoSuperior", "Altura", "Largura", "TamanhoLetra",
                                      "Negrito", "MaxLen", "Start", "Fixado", "TipoLetra", "Tipo"};

// The first five columns are also the key that the Index2 seek uses to recognise a link the
// student already has.
const char* const kColunasIdentificacao[] = {"Obra", "Livro", "CodPagina", "NomeObjeto", "IndiceObjeto",
                                             "NomeAluno", "Turma", "CampoRelacao", "IdiomaLivro", "IdiomaSetup"};

// One transaction of the student workspace; rolled back when the work fails, so that a failed
// copy leaves no half-written row behind before the error reaches the recorder.
template <class Work>
void emTransacao(App& app, Work work)
{
    // The workspace carries the transaction when there is one, otherwise the database does. The
    // three lambdas make the same test, so begin, commit and rollback reach the same object.
    auto begin = [&] {
        if (app.bd.wsAluno)
            app.bd.wsAluno->BeginTrans();
        else
            app.bd.dbAluno->beginTransaction();
    };
    auto commit = [&] {
        if (app.bd.wsAluno)
            app.bd.wsAluno->CommitTrans();
        else
            app.bd.dbAluno->commitTransaction();
    };
    auto rollback = [&] {
        if (app.bd.wsAluno)
            app.bd.wsAluno->Rollback();
        else
            app.bd.dbAluno->rollbackTransaction();
    };
    // Kept outside the try: if the transaction cannot start, there is nothing to roll back.
    begin();
    try {
        work();
    } catch (...) {
        rollback();
        throw;
    }
    commit();
}

// Adds one row to para from the current row of de; de must already stand on the row wanted, and
// its position is not changed.
void copiaLinha(const db::Recordset& de, db::Recordset& para, const char* const* colunas, int n)
{
    para.AddNew();
    try {
        for (int i = 0; i < n; ++i)
            para.setValue(QString::fromLatin1(colunas[i]), de.value(QString::fromLatin1(colunas[i])));
        para.Update();
    } catch (...) {
        // Drops the half-filled new row, so the shared recordset is not left in the middle of an
        // AddNew for its next user.
        para.CancelUpdate();
        throw;
    }
}

void copiaObjeto(App& app)
{
    copiaLinha(*app.bd.rsObjetosImpressao, *app.bd.rsObjetosImpressaoAluno, kColunasObjeto,
               int(std::size(kColunasObjeto)));
}

// On true, rs stands on the row found, and the copies rely on that.
bool buscaPk(db::Recordset& rs, const QVariantList& key)
{
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), key);
    return !rs.NoMatch();
}

bool mesmoTexto(const QString& a, const QString& b)
{
    return strComp(rtrimBlanks(a), rtrimBlanks(b), CompareMode::Text) == 0;
}

} // namespace

void GravarObjetosImp(App& app, qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp)
{
    ModBD& bd = app.bd;
    const QVariantList chave{CodPagObj, NomeObjImp, IndiceObjImp};
    // This seek also positions the lesson recordset for copiaObjeto, which takes no key of its
    // own.
    const bool noLivro = buscaPk(*bd.rsObjetosImpressao, chave);
    const bool noAluno = buscaPk(*bd.rsObjetosImpressaoAluno, chave);
    if (noLivro && !noAluno)
        copiaObjeto(app);

    // A page new to the student gets three columns and leaves Impressa as the table creates it. A
    // page the student has keeps its row and only has Impressa cleared, even if the lesson lacks
    // it. With the page in neither place, the fixed objects are skipped too.
    const bool paginaLivro = buscaPk(*bd.rsPaginas, {CodPagObj});
    const bool paginaAluno = buscaPk(*bd.rsPaginasAluno, {CodPagObj});
    if (paginaLivro && !paginaAluno) {
        emTransacao(app, [&] {
            db::Recordset& rs = *bd.rsPaginasAluno;
            rs.AddNew();
            for (const char* c : {"CodPagina", "ImagemPagina", "TipoImagem"})
                rs.setValue(QString::fromLatin1(c), bd.rsPaginas->value(QString::fromLatin1(c)));
            rs.Update();
        });
    } else if (paginaAluno) {
        emTransacao(app, [&] {
            bd.rsPaginasAluno->Edit();
            bd.rsPaginasAluno->setValue(QStringLiteral("Impressa"), false);
            bd.rsPaginasAluno->Update();
        });
    } else {
        return;
    }
    GravarObjetosImpToDo(app, CodPagObj);
}

void GravarObjetosImpToDo(App& app, qint16 CodPagObj)
{
    ModBD& bd = app.bd;
    const QString todo = QStringLiteral("ToDo");

    // The page's "ToDo" fields (the section summary).
    db::Recordset& livro = *bd.rsObjetosImpressao;
    livro.setIndex(QStringLiteral("Index1"));
    livro.Seek(QStringLiteral("="), {CodPagObj, todo});
    if (!livro.NoMatch()) {
        while (!livro.Eof() && livro.intValue(QStringLiteral("CodPagina")) == CodPagObj &&
               mesmoTexto(livro.text(QStringLiteral("NomeObjeto")), todo)) {
            const QVariant indice = livro.value(QStringLiteral("IndiceObjeto"));
            db::Recordset& aluno = *bd.rsObjetosImpressaoAluno;
            aluno.setIndex(QStringLiteral("PrimaryKey"));
            // Seeks in the student's recordset only, so the lesson's stays on the row that
            // copiaObjeto reads and MoveNext continues from.
            aluno.Seek(QStringLiteral("="), {CodPagObj, todo, indice});
            if (aluno.NoMatch())
                copiaObjeto(app);
            livro.MoveNext();
        }
    }

    // The identification fields of the page for this book. The book number is kept as text in
    // the lesson ("01") and compared as a number, so the seek tries the text as the program holds
    // it, then the plain number.
    const QString obra = app.geral.strObra;
    const double livroNum = val(app.geral.strLivro);
    db::Recordset& ids = *bd.rsIdentificacaoForneceImpressao;
    ids.setIndex(QStringLiteral("Index1"));
    ids.Seek(QStringLiteral("="), {obra, app.geral.strLivro, CodPagObj});
    if (ids.NoMatch())
        ids.Seek(QStringLiteral("="), {obra, QString::number(livroNum), CodPagObj});
    if (ids.NoMatch())
        return;
    // The book is compared by value, so rows holding "01" and "1" both belong to book 1.
    while (!ids.Eof() && trimBlanks(ids.text(QStringLiteral("Obra"))) == obra &&
           val(ids.text(QStringLiteral("Livro"))) == livroNum && ids.intValue(QStringLiteral("CodPagina")) == CodPagObj) {
        db::Recordset& idsAluno = *bd.rsIdentificacaoForneceImpressaoAluno;
        idsAluno.setIndex(QStringLiteral("Index2"));
        idsAluno.Seek(QStringLiteral("="),
                      {ids.value(QStringLiteral("Obra")), ids.value(QStringLiteral("Livro")),
                       ids.value(QStringLiteral("CodPagina")), ids.value(QStringLiteral("NomeObjeto")),
                       ids.value(QStringLiteral("IndiceObjeto"))});
        // The page's links were copied before.
        if (!idsAluno.NoMatch())
            return;
        emTransacao(app, [&] {
            copiaLinha(ids, idsAluno, kColunasIdentificacao, int(std::size(kColunasIdentificacao)));
        });
        const QVariantList chave{ids.value(QStringLiteral("CodPagina")), ids.value(QStringLiteral("NomeObjeto")),
                                 ids.value(QStringLiteral("IndiceObjeto"))};
        // The left seek must run first: it puts the lesson on the linked object that the copy
        // reads. The ids recordset is not touched, so the loop keeps its place.
        if (buscaPk(*bd.rsObjetosImpressao, chave) && !buscaPk(*bd.rsObjetosImpressaoAluno, chave))
            emTransacao(app, [&] { copiaObjeto(app); });
        ids.MoveNext();
    }
}

} // namespace pel
