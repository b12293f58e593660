/*
 * Saves a lesson or a single section of the student's database to a file in a chosen folder, and
 * brings it back. A save fills a working copy of the student template in the data folder, closes
 * it and only then copies it to the destination; a restore opens a temporary copy of the save,
 * clears the student's matching rows and inserts the file's in one transaction. Both directions
 * run through CopiaLicaoParaArquivo, and blnSalvando tells it which is under way, so it must be
 * set before the copy starts. copiaPendente_ holds the path of the working copy still to be
 * removed, for the failure paths and the shutdown step.
 */
#include "menu/ModSave.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/MostraMensagem.h"
#include "core/StudentFile.h"
#include "core/TrataErro.h"
#include "database/Rollback.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"
#include "platform/TerminationSignal.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pel {

namespace {

// The key of the content chain from the outermost level inwards. CopiaNivel takes the first
// profundidade names as a level's key: 3 gives CodLicao, CodSecao, TipoSecao for Secoes, and 8
// gives the whole list for Opcoes. Reordering the list would change the key of each level.
const QStringList kChave = {"CodLicao",   "CodSecao", "TipoSecao",   "CodQuestao",
                            "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};
// What identifies one print object. A link table carries these three after its level's key, and
// CopiaObjetoImpressao finds the object by them.
const QStringList kObjetoPagina = {"CodPagina", "NomeObjeto", "IndiceObjeto"};
// insere reads and writes under the same names, so a column listed here has to exist in the
// student's database as well as in the save file.
const QStringList kColunasObjeto = {"CodPagina", "NomeObjeto", "IndiceObjeto", "PosicaoEsquerda", "PosicaoSuperior",
                                    "Altura",    "Largura",    "TamanhoLetra", "Negrito",         "MaxLen",
                                    "Start",     "Fixado",     "TipoLetra",    "Cor",             "Conteudo",
                                    "Tipo"};
const QStringList kColunasPagina = {"CodPagina", "ImagemPagina", "TipoImagem", "Impressa"};
const QStringList kColunasIdentificacaoImpressao = {"Obra",       "Livro",        "CodPagina",  "NomeObjeto",
                                                    "IndiceObjeto", "NomeAluno",  "Turma",      "CampoRelacao",
                                                    "IdiomaLivro",  "IdiomaSetup"};
const QStringList kColunasIdentificacao = {"Obra", "Livro", "NomeAluno", "Turma", "IdiomaLivro", "IdiomaSetup"};
const QStringList kColunasLicao = {"CodLicao", "TituloLicao"};

// The section kinds that the menu lists on their own: a whole lesson leaves them out.
const QVariantList kTiposAParte = {QStringLiteral("PL"), QStringLiteral("PM"), QStringLiteral("WP")};

const QString kToDo = QStringLiteral("ToDo");

// The condition of a scope: section S alone, or the lesson without its separately listed kinds.
QString condicaoEscopo(bool soSecao)
{
    // The scope reaches every level with the same text, because each table of the chain, and each
    // link table, carries CodLicao, CodSecao and TipoSecao.
    return soSecao ? QStringLiteral("CodLicao = ? AND CodSecao = ?")
                   : QStringLiteral("CodLicao = ? AND TipoSecao <> ? AND TipoSecao <> ? AND TipoSecao <> ?");
}

// The values for the marks of condicaoEscopo, in its order: section 2 of lesson 3 binds 3 and 2,
// the whole of lesson 3 binds 3, PL, PM and WP. Both functions must be given the same soSecao, or
// the number of values no longer fits the number of marks.
QVariantList valoresEscopo(qint16 licao, qint16 secao, bool soSecao)
{
    return soSecao ? QVariantList{licao, secao} : QVariantList{licao} + kTiposAParte;
}

// Pads with zeros on the left and does not cut: 7 in width 3 gives "007", while 1234 in width 3
// stays "1234".
QString digitos(int numero, int largura) { return QString::number(numero).rightJustified(largura, u'0'); }

// Appends the current row of rs to the table, the named columns only (table and column
// names come from this file's lists, values are bound).
void insere(db::Database& destino, const QString& tabela, const QStringList& colunas, const db::Recordset& rs)
{
    // Gathered in the order of colunas, since the marks of the INSERT are matched to the values by
    // position alone.
    QVariantList valores;
    for (const QString& coluna : colunas)
        valores << rs.value(coluna);
    const QStringList marcas(colunas.size(), QStringLiteral("?"));
    destino.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tabela, colunas.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                    valores);
}

// The table and the condition go into the SQL text as they are, so callers pass fixed names and
// text there and leave the data to valores. One row is enough for the answer, hence LIMIT 1.
bool existe(db::Database& database, const QString& tabela, const QString& condicao, const QVariantList& valores)
{
    const auto rs =
        database.OpenDynaset(QStringLiteral("SELECT 1 AS X FROM %1 WHERE %2 LIMIT 1").arg(tabela, condicao), valores);
    return !rs->Eof();
}

// Takes off every trailing backslash but the one of a drive root: "C:\SAVES\" becomes "C:\SAVES",
// while "C:\" stays, since "C:" alone means the current folder of that drive.
QString semBarraFinal(QString pasta)
{
    while (pasta.endsWith(u'\\') && !pasta.endsWith(QLatin1String(":\\")))
        pasta.chop(1);
    return pasta;
}

// Compares canonical paths, so two spellings or a link to one file count as the same. A file that
// does not exist, or a path that cannot be turned into a host path, gives false; callers therefore
// read false as "not known to be the same file".
bool mesmoArquivo(const QString& a, const QString& b)
{
    try {
        const QFileInfo fa(toHostPath(a)), fb(toHostPath(b));
        return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
    } catch (const Error&) {
        return false;
    }
}

} // namespace

// One level of the content chain and its print link table.
struct ModSave::Nivel {
    QString tabela;
    QString link;
    int profundidade;      // key columns of kChave
    QStringList outras;    // the other columns a save file carries
    QStringList extrasLink; // link columns after the print object
    bool procuraLink;      // the section copier stops at a link the target already has
};

namespace {

// One list per level, in the order of the tabelas list in CopiaLicaoParaArquivo, which uses one
// index for both. The key columns are left out because CopiaNivel puts them in front; naming one
// here would list it twice in the INSERT.
const QList<QStringList> kOutras = {
    {"NomeSecao", "PontosSecao", "TempoPT", "MaxPontosSecao", "Fechado", "Impresso", "Tabela", "Mascara",
     "PodeImprimir", "RefazErro"},
    {"TipoQuestao", "PontosQuestao", "IndicaLivre", "Mascara"},
    {"TipoBloco", "Mascara"},
    {"PontosExercicio", "IndicaLivre", "Mascara", "IndicaExemplo", "Corrigido"},
    {"ConteudoResposta1", "ConteudoResposta2", "PontosResposta", "CertoErrado", "Gabarito", "Mascara", "Copiou",
     "InicioFrase", "AcertoParcial"},
    {"ConteudoOpcao", "StatusOpcao", "Caminho", "Mascara", "AudioOpcao"},
};

} // namespace

// Lesson 3, section 2 of work "ABC", book "1" gives "00302TEMPABC01.RST". A whole lesson has
// section 0 and so "00" in the fourth and fifth places.
QString NomeArquivoTemporario(int licao, int secao, const QString& obra, const QString& livro)
{
    // Ends in ".RST", which no save file does: with ".MDB" it was the save name of a student
    // whose name and class make "TEMP", and a restore overwrote that student's save.
    return (digitos(licao, 3) + digitos(secao, 2) + QStringLiteral("Temp") + obra + digitos(toLong32(val(livro)), 2)
            + QStringLiteral(".RST"))
        .toUpper();
}

// Turns the five digits that open a save's name into the entry shown in the list: "00302..." gives
// "3/2", and "01200..." gives "12/0", the whole of lesson 12.
QString EntradaArquivoSalvo(const QString& nomeArquivo)
{
    const QString inicio = nomeArquivo.left(5);
    bool digits = inicio.size() == 5;
    for (QChar c : inicio)
        digits = digits && c >= u'0' && c <= u'9';
    // Without this test toInt would answer 0 for letters, and a stray file that matches the search
    // pattern would be listed as lesson 0.
    if (!digits)
        raise(13, nomeArquivo);
    return QString::number(inicio.left(3).toInt()) + u'/' + QString::number(inicio.mid(3).toInt());
}

// Save names contain the student's name and class, so they are checked before they are joined to a
// folder: a name holding ".." could lead out of it. Callers raise error 52 on false.
bool isPlainFileName(const QString& nome)
{
    // Has to come before the character test, because all_of is true for an empty name.
    if (trimBlanks(nome).isEmpty() || nome == u"." || nome.contains(QLatin1String("..")))
        return false;
    return std::all_of(nome.begin(), nome.end(), cabeEmNomeArquivo);
}

// A copy is reported done only once it is on the disk: a removable disk taken out right after
// the message must hold the whole file.
static void copiaGravada(const QString& from, const QString& to)
{
    copyFile(from, to);
    db::syncFile(toHostPath(to));
}

// The save and the restore both copy through CopiaArquivo, which starts out as copiaGravada; a
// replacement must throw Error when it fails, or a broken copy passes for a finished one. host may
// be null, and each call on host_ tests it first.
ModSave::ModSave(App& app, SaveHost* host) : CopiaArquivo(copiaGravada), app_(app), host_(host) {}

// An exception that leaves a destructor ends the program, so an Error from the closing stops here.
// Work not yet committed in an open file is rolled back by fechaArquivos.
ModSave::~ModSave()
{
    try {
        fechaArquivos();
    } catch (const Error&) {
    }
}

db::OpenOptions ModSave::opcoesArquivo() const
{
    db::OpenOptions options;
    options.exclusive = true;
    options.password = app_.settings.studentDatabasePassword;
    return options;
}

// ------------------------------------------------------------------ helpers

bool ModSave::tenta(const std::function<void()>& passo, const std::function<void()>& antesDoAviso)
{
    // Runs the step again for as long as TrataErro answers true, and gives false once it does not.
    // A step may therefore run several times from its beginning, and must be written so that what
    // it did before failing can be done again. Exceptions other than Error pass through.
    for (;;) {
        try {
            passo();
            return true;
        } catch (const Error& e) {
            ponteiros(0);
            // Runs before TrataErro so that it can change the state the handler will see:
            // GravaArquivoSalvo uses it to withdraw strArquivoSalvar when an earlier save is at
            // stake.
            if (antesDoAviso)
                antesDoAviso();
            if (!TrataErro(app_, e))
                return false;
        }
    }
}

void ModSave::mensagem(int numero, int tipo, const QStringList& valores, const QString& anexo)
{
    // A message with nothing to fill in is passed on as its number, for example "9". One with
    // values or a suffix has its text fetched and completed here, and that text is passed instead.
    if (valores.isEmpty() && anexo.isEmpty()) {
        MostraMensagem(app_, QString::number(numero), tipo, 10, 1, 1);
        return;
    }
    const QString texto = PreencheMensagem(TextoMensagem(app_, numero, CatalogoSistema), valores) + anexo;
    MostraMensagem(app_, texto, tipo, 10, 1, 1);
}

// The host receives the number unchanged. For the message box only 11 means waiting; the other
// values used here, 0 and 99, give it back its usual cursor.
void ModSave::ponteiros(int pointer)
{
    if (host_)
        host_->setMousePointerMenu(pointer);
    if (QWidget* box = app_.forms.find(QStringLiteral("frmMensagem"))) {
        if (pointer == 11)
            box->setCursor(Qt::WaitCursor);
        else
            box->unsetCursor();
    }
}

void ModSave::fechaArquivos()
{
    // During a restore both members hold the same database. The second pass then finds it closed
    // and only drops its reference, which is why isOpen is asked as well as the pointer.
    for (auto* handle : {&dbArquivoSalvo, &dbArquivoRestaurado}) {
        if (*handle && (*handle)->isOpen()) {
            // Closing here abandons whatever is not committed, so a caller that wants to keep its
            // rows must commit first, as SalvaLicao does.
            if ((*handle)->transactionDepth() > 0)
                (*handle)->rollbackTransaction();
            (*handle)->Close();
        }
        handle->reset();
    }
}

// The path is taken by value because callers pass copiaPendente_ itself, which is cleared below:
// through a reference the path would be empty by the time the files are removed. An Error does not
// leave this method but is logged, so it can be used inside a catch block and in the shutdown
// step.
void ModSave::descartaCopiaTrabalho(const QString winPath)
{
    try {
        fechaArquivos();
    } catch (const Error& e) {
        qWarning().noquote() << "the working copy could not be closed:" << e.text();
        // After a failed closing the handles are dropped all the same, so that the removal is
        // still tried and no later step works on the broken database.
        dbArquivoSalvo.reset();
        dbArquivoRestaurado.reset();
    }
    blnArquivoAberto = false;
    // Only the path that is being discarded is forgotten; another working copy still pending keeps
    // its entry.
    if (winPath.compare(copiaPendente_, Qt::CaseInsensitive) == 0)
        copiaPendente_.clear();
    try {
        if (winPath.isEmpty())
            return;
        const QString host = toHostPath(winPath);
        // SQLite keeps its rollback journal beside the database under this suffix. One left behind
        // could be applied to the next working copy of the same name.
        for (const QString& file : {host, host + QStringLiteral("-journal")})
            if (QFileInfo::exists(file) && !QFile::remove(file))
                qWarning().noquote() << "the working file" << file << "could not be removed";
    } catch (const Error& e) {
        qWarning().noquote() << "the working copy could not be removed:" << e.text();
    }
}

// An empty path or a file already gone is not an error, so a tenta step holding this call can be
// repeated after it has removed the file.
void ModSave::apagaSeExiste(const QString& winPath)
{
    if (!winPath.isEmpty() && fileExists(winPath))
        removeFile(winPath);
}

QPair<QString, QString> ModSave::alunoDoArquivo() const
{
    const ModGeral& g = app_.geral;
    // The supervisor keeps his own name while he works on a student's file: the save is that
    // student's, and named after the student the file holds.
    if (g.blnModoSupervisor && app_.bd.dbAluno) {
        const QPair<QString, QString> aluno = studentOfFile(*app_.bd.dbAluno);
        if (!aluno.first.isEmpty())
            return aluno;
    }
    // Reached in student mode, and also for the supervisor when no database is open or its file
    // names no student.
    return {trimBlanks(g.strNomeAluno), g.strTurma};
}

// The name of the scope for the messages. Section 0 stands for the whole lesson, whose name is
// made from the book's language: lesson 4 in "ESP" gives "Lección 4", and a language outside the
// three gives an empty text. A section's name comes from the book's database, and is empty when
// that is not open or lacks the section.
QString ModSave::NomeSecaoMsg(qint16 licao, qint16 secao) const
{
    if (secao != 0) {
        const auto& dbLivro = app_.bd.dbLivro;
        if (!dbLivro)
            return {};
        const auto rs = dbLivro->OpenDynaset(
            QStringLiteral("SELECT NomeSecao FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
        return rs->Eof() ? QString() : rs->text(QStringLiteral("NomeSecao"));
    }
    const QString& idioma = app_.geral.strIdiomaLivro;
    if (idioma == u"ING")
        return QStringLiteral("Lesson ") + QString::number(licao);
    if (idioma == u"ESP")
        return QStringLiteral("Lección ") + QString::number(licao);
    if (idioma == u"POR")
        return QStringLiteral("Lição ") + QString::number(licao);
    return {};
}

// ------------------------------------------------------------------ work under way

namespace {
// The step is added and removed under this one name, so the two calls must go on sharing it.
const QString kPassoFechamento = QStringLiteral("save or restore under way");
}

// A save or a restore under way: a shutdown (SIGTERM, SIGHUP) lets it finish, within a bound, and
// should the program end before it is over, its working copy goes with it.
class ModSave::TrabalhoEmCurso {
public:
    // adia_ is a member and is built before this body runs, so the shutdown is already held off
    // when the step is registered. The step keeps a reference to save, which must outlive this
    // object.
    explicit TrabalhoEmCurso(ModSave& save)
    {
        addShutdownStep(kPassoFechamento, [&save] {
            // Read when the step runs and not when it is registered, since no working copy exists
            // at that point. An empty path means that none was begun or that it is already gone.
            const QString copia = save.copiaPendente_;
            if (!copia.isEmpty())
                save.descartaCopiaTrabalho(copia);
        });
    }
    // The step goes first and adia_ is destroyed after this body, so the shutdown stays held off
    // until the step is out of the list.
    ~TrabalhoEmCurso() { removeShutdownStep(kPassoFechamento); }
    // A copy would remove the step in its own destructor while the original work was still going
    // on.
    TrabalhoEmCurso(const TrabalhoEmCurso&) = delete;
    TrabalhoEmCurso& operator=(const TrabalhoEmCurso&) = delete;

private:
    // Long enough for a save's copy to a slow pen drive and the box that tells it done; a question
    // the student has not answered by then is not waited for.
    TerminationDeferral adia_{std::chrono::seconds(15)};
};

// ------------------------------------------------------------------ save

void ModSave::SalvarTrabalho()
{
    ModMensagem& m = app_.mensagem;
    try {
        // These flags and strAcaoMsg are set before the box opens, and blnModoSalvarRestaurar is
        // lowered at the end of the method, after a failure too.
        m.blnModoSalvarRestaurar = true;
        m.blnSemArquivoSalvo = false;
        app_.geral.strFormAtivo = QStringLiteral("FrmMenu");
        m.strAcaoMsg = QStringLiteral("SALVAR");
        // Emptied before the question, so that a folder found here afterwards was chosen in this
        // box and is not left over from an earlier save or restore.
        m.strDiretorioMsg.clear();
        MostraMensagem(app_, QStringLiteral("5"), 25, 10, 1, 1);
        m.blnSalvandoRestaurando = false;
        if (m.intRespostaMsg == 1 && !m.strDiretorioMsg.isEmpty()) {
            // Sends CopiaLicaoParaArquivo to dbArquivoSalvo and makes it take the scope from the
            // section number; a restore sets it to false.
            blnSalvando = true;
            if (host_)
                host_->HabilitaJanelasMenu(false);
            SalvaLicao(toInteger16(val(m.strLicaoMsg)), toInteger16(val(m.strSecaoMsg)));
            if (host_)
                host_->HabilitaJanelasMenu(true);
        }
    } catch (const Error& e) {
        TrataErro(app_, e);
        // An error jumps over the call that enables the menu windows after SalvaLicao, so it is
        // made here; otherwise they would stay disabled.
        if (host_)
            host_->HabilitaJanelasMenu(true);
    }
    m.blnSemArquivoSalvo = false;
    m.blnModoSalvarRestaurar = false;
}

void ModSave::SalvaLicao(qint16 licao, qint16 secao)
{
    // Lives to the end of the method and so covers GravaArquivoSalvo as well, up to the removal of
    // the working copy.
    const TrabalhoEmCurso emCurso(*this);
    ModGeral& g = app_.geral;
    // Until the file is written, a full disk must not delete the file of an earlier save.
    app_.mensagem.strArquivoSalvar.clear();
    try {
        blnArquivoAberto = false;
        ponteiros(11);
        doEvents();
        const auto [aluno, turma] = alunoDoArquivo();
        const QString nome = NomeArquivoSalvo(licao, secao, aluno, turma, g.strObra, g.strLivro);
        if (!isPlainFileName(nome))
            raise(52, nome);
        if (!app_.bd.dbAluno)
            raise(91);
        // Built in the data folder: a half-built copy in the students' folder would pass for a student.
        strArquivoTrabalho = (g.PathDados + saveWorkingName(nome)).toUpper();
        // A working copy is only ever a file of its own: never the student's database.
        if (!g.strArquivoBDAluno.isEmpty() && mesmoArquivo(strArquivoTrabalho, g.strArquivoBDAluno))
            raise(58, nome);
        // Lets go of any file an earlier operation left open before the members are used for the
        // new one.
        fechaArquivos();
        // Noted after the check against the student's database, so that this file can never become
        // the one to delete, and before the copy begins, so that a template copied only in part is
        // removed too.
        copiaPendente_ = strArquivoTrabalho;
        // The template brings the tables; the rows of the lesson are then inserted into them.
        CopiaArquivo(studentTemplatePath(g), strArquivoTrabalho);
        dbArquivoSalvo = db::Database::open(toHostPath(strArquivoTrabalho), opcoesArquivo());
        blnArquivoAberto = true;
        // One transaction: the file is written once, at the end of the copy.
        dbArquivoSalvo->beginTransaction();
        // No target is passed because a save writes to dbArquivoSalvo, which has to be open by
        // now.
        CopiaLicaoParaArquivo(*app_.bd.dbAluno, licao, secao, nullptr);
        dbArquivoSalvo->commitTransaction();
    } catch (const Error& e) {
        ponteiros(0);
        // The working copy goes at once, whole or in part (a full disk stops its copy as well
        // as its filling), before the student reads why.
        if (!copiaPendente_.isEmpty())
            descartaCopiaTrabalho(copiaPendente_);
        TrataErro(app_, e);
        return;
    }
    // Outside the try block: that method reports its own errors through tenta, and the catch above
    // would report them a second time.
    GravaArquivoSalvo(licao, secao);
}

void ModSave::GravaArquivoSalvo(qint16 licao, qint16 secao)
{
    ModGeral& g = app_.geral;
    ModMensagem& m = app_.mensagem;
    const auto [aluno, turma] = alunoDoArquivo();
    const QString nome = NomeArquivoSalvo(licao, secao, aluno, turma, g.strObra, g.strLivro);
    // existia means that the destination already has a file of this name, mesmo that this file is
    // the working copy itself. With mesmo there is nothing to copy, and removing the working copy
    // would remove the save.
    bool existia = false;
    bool mesmo = false;
    bool continua = true;
    const auto falhou = [&] {
        if (host_)
            host_->HabilitaBotoesMenu(true);
        m.blnSalvandoRestaurando = false;
        if (!mesmo)
            descartaCopiaTrabalho(strArquivoTrabalho);
    };

    if (!tenta([&] {
            strNomeSecaoMsg = NomeSecaoMsg(licao, secao);
            if (!isPlainFileName(nome))
                raise(52, nome);
            m.strArquivoSalvar = (semBarraFinal(m.strDiretorioMsg) + u'\\' + nome).toUpper();
            if (!fileExists(strArquivoTrabalho)) {
                mensagem(2, 1, {strArquivoTrabalho + u' '});
                ponteiros(0);
                // The student has already read the message, so the step returns normally and tenta
                // answers true; this flag is what stops the method afterwards.
                continua = false;
                return;
            }
            // The database is closed before its file is copied. Its transaction was committed in
            // SalvaLicao, so fechaArquivos finds nothing to roll back.
            if (blnArquivoAberto) {
                fechaArquivos();
                blnArquivoAberto = false;
            }
        })) {
        falhou();
        return;
    }
    if (!continua)
        return;

    if (!tenta([&] {
            existia = fileExists(m.strArquivoSalvar);
            mesmo = existia && mesmoArquivo(strArquivoTrabalho, m.strArquivoSalvar);
        })) {
        falhou();
        return;
    }
    if (existia && !mesmo) {
        QString texto = TextoMensagem(app_, 1, CatalogoSistema);
        // The mark and the character after it give way to the name and one space: in "A @ B" with
        // X as the value, at is 2, left gives "A " and mid(4) gives "B", which makes "A X B". A
        // text without the mark is shown as it is.
        const qsizetype at = texto.indexOf(u'@');
        if (at >= 0)
            texto = texto.left(at) + ValorLiteral(strNomeSecaoMsg) + u' ' + texto.mid(at + 2);
        MostraMensagem(app_, texto, 4, 10, 1, 1);
        // Any answer but 1 keeps the earlier save. The working copy is then removed, and forgotten
        // only if the removal succeeded.
        if (m.intRespostaMsg != 1) {
            if (tenta([&] { removeFile(strArquivoTrabalho); }))
                copiaPendente_.clear();
            return;
        }
        // The earlier file is replaced by the copy below only once the copy is complete.
        ponteiros(11);
    }

    m.blnSalvandoRestaurando = true;
    mensagem(31, 0, {strNomeSecaoMsg, aluno, turma}, u' ' + m.strDiretorioMsg);
    if (host_)
        host_->HabilitaBotoesMenu(false);
    ponteiros(11);
    doEvents();

    // Kept apart because the step run before a warning may empty strArquivoSalvar, and a second
    // attempt must still copy to the same file.
    const QString destino = m.strArquivoSalvar;
    // The copy never leaves a partial file behind: on a full disk an earlier save of this
    // name is still whole and must stay.
    if (!tenta([&] {
            if (mesmo)
                return;
            removeHalfMadeSaves(g, semBarraFinal(m.strDiretorioMsg) + u'\\');
            CopiaArquivo(strArquivoTrabalho, destino);
        },
               [&] {
                   if (existia)
                       m.strArquivoSalvar.clear();
               })) {
        m.strArquivoSalvar = destino;
        falhou();
        return;
    }
    // The save file is whole: no full disk met from now on, here or by any later write, is
    // its partial copy to delete.
    m.strArquivoSalvar.clear();
    if (!tenta([&] {
            if (!mesmo)
                removeFile(strArquivoTrabalho);
            copiaPendente_.clear();
        })) {
        falhou();
        return;
    }
    m.blnSalvandoRestaurando = true;
    mensagem(9, 0);
    if (host_)
        host_->HabilitaBotoesMenu(true);
    ponteiros(0);
    doEvents();
    m.blnSalvandoRestaurando = false;
}

// ------------------------------------------------------------------ copy

void ModSave::CopiaLicaoParaArquivo(db::Database& origem, qint16 licao, qint16 secao, db::Database* outro)
{
    // A save ignores outro. A restore passes the student's database in it, since there the rows
    // flow from the file to the student.
    db::Database* destino = blnSalvando ? dbArquivoSalvo.get() : outro;
    if (!destino)
        raise(91);
    // The other Copia methods read and write through these two pointers. They do not own the
    // databases, so those methods are to be used only while this call is running.
    origem_ = &origem;
    destino_ = destino;

    const auto licoes = origem.OpenDynaset(QStringLiteral("SELECT * FROM Licoes WHERE CodLicao = ?"), {licao});

    if (blnSalvando) {
        blnSecaoUnica = secao != 0;
    } else {
        blnSecaoUnica = false;
        blnSecaoWP = false;
        // On a restore the kind of the section in the file decides. PL, PT, PM, PS and WP are
        // copied as a section alone. Any other kind, such as "OT", takes the lesson's condition,
        // which picks up whatever rows of that lesson the file holds.
        const auto secoes = origem.OpenDynaset(
            QStringLiteral("SELECT TipoSecao FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
        if (!secoes->Eof()) {
            const QString tipo = secoes->text(QStringLiteral("TipoSecao"));
            static const QStringList testes = {"PL", "PT", "PM", "PS"};
            blnSecaoUnica = testes.contains(tipo, Qt::CaseInsensitive);
            blnSecaoWP = tipo.compare(QLatin1String("WP"), Qt::CaseInsensitive) == 0;
        }
    }
    const bool soSecao = blnSecaoUnica || blnSecaoWP;

    // A lesson the student never reached: the file keeps the template's rows only.
    if (licoes->Eof())
        return;
    CopiaLicao(*licoes, licao);
    CopiaIdentificacao();

    static const QStringList tabelas = {"Secoes", "Questoes", "Blocos", "Exercicios", "Respostas", "Opcoes"};
    // The index sets everything about a level. For i = 4 the table is Respostas, its links are in
    // RespostasFornecemImpressao, the key is the first 7 names of kChave, and the link rows also
    // carry CampoRelacao and Marcador.
    for (int i = 0; i < tabelas.size(); ++i) {
        const bool comExtras = i >= 4; // answers and options print through a field and a marker
        const Nivel nivel{tabelas[i],
                          tabelas[i] + QStringLiteral("FornecemImpressao"),
                          3 + i,
                          kOutras[i],
                          comExtras ? QStringList{"CampoRelacao", "Marcador"} : QStringList{},
                          i == 0};
        const auto linhas =
            origem.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(nivel.tabela, condicaoEscopo(soSecao)),
                               valoresEscopo(licao, secao, soSecao));
        CopiaNivel(nivel, *linhas);
    }
}

// Copies each row of a level, then the links that belong to its key, then the print object behind
// each link. The links are looked up by the full key of the row, so a row brings its own links and
// not those of its neighbours.
void ModSave::CopiaNivel(const Nivel& nivel, db::Recordset& linhas)
{
    const QStringList chave = kChave.mid(0, nivel.profundidade);
    const QStringList colunasLink = chave + kObjetoPagina + nivel.extrasLink;
    // join writes the text between the names only, hence the last " = ?" added by hand: for Secoes
    // it gives "CodLicao = ? AND CodSecao = ? AND TipoSecao = ?".
    const QString condicaoLinks = chave.join(QLatin1String(" = ? AND ")) + QStringLiteral(" = ?");
    static const QStringList chaveProcura = {"CodLicao", "CodSecao", "TipoSecao", "CodPagina", "NomeObjeto",
                                             "IndiceObjeto"};
    const QString condicaoProcura = chaveProcura.join(QLatin1String(" = ? AND ")) + QStringLiteral(" = ?");

    for (; !linhas.Eof(); linhas.MoveNext()) {
        insere(*destino_, nivel.tabela, chave + nivel.outras, linhas);
        QVariantList valores;
        for (const QString& coluna : chave)
            valores << linhas.value(coluna);
        const auto links =
            origem_->OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(nivel.link, condicaoLinks), valores);
        for (; !links->Eof(); links->MoveNext()) {
            if (nivel.procuraLink) {
                QVariantList procura;
                for (const QString& coluna : chaveProcura)
                    procura << links->value(coluna);
                // Ends the links of this section, not just this one link: those that follow are
                // not copied, nor are their objects. Only the Secoes level makes this test.
                if (existe(*destino_, nivel.link, condicaoProcura, procura))
                    break;
            }
            insere(*destino_, nivel.link, colunasLink, *links);
            // Several links may point to one object; the call does nothing when the target already
            // has it.
            CopiaObjetoImpressao(links->value(QStringLiteral("CodPagina")), links->text(QStringLiteral("NomeObjeto")),
                                 links->value(QStringLiteral("IndiceObjeto")));
        }
    }
}

void ModSave::CopiaLicao(db::Recordset& origem, qint16 licao)
{
    // Saving, the file's whole table; restoring, the student's rows of the lesson.
    const bool temLinha = blnSalvando ? existe(*destino_, QStringLiteral("Licoes"), QStringLiteral("1 = 1"), {})
                                      : existe(*destino_, QStringLiteral("Licoes"), QStringLiteral("CodLicao = ?"), {licao});
    if (!temLinha)
        insere(*destino_, QStringLiteral("Licoes"), kColunasLicao, origem);
}

// A row already in the target stays, so a restore does not put the file's identification over the
// student's own. Otherwise the first row of the source is copied.
void ModSave::CopiaIdentificacao()
{
    if (existe(*destino_, QStringLiteral("Identificacao"), QStringLiteral("1 = 1"), {}))
        return;
    const auto origem = origem_->OpenDynaset(QStringLiteral("SELECT * FROM Identificacao"));
    if (!origem->Eof())
        insere(*destino_, QStringLiteral("Identificacao"), kColunasIdentificacao, *origem);
}

// Copies a print object, then its page, then the page's extras, which come back to this method for
// further objects. The recursion ends because the object and the page are both inserted before the
// extras are asked for, and whatever the target already has is not followed again. The order of
// the inserts must therefore stay.
void ModSave::CopiaObjetoImpressao(const QVariant& codPagina, const QString& nomeObjeto, const QVariant& indiceObjeto)
{
    const QString condicao = QStringLiteral("CodPagina = ? AND NomeObjeto = ? AND IndiceObjeto = ?");
    const QVariantList valores = {codPagina, nomeObjeto, indiceObjeto};
    const auto objeto = origem_->OpenDynaset(QStringLiteral("SELECT * FROM ObjetosImpressao WHERE ") + condicao, valores);
    // A link may also name an object that the source does not have; it is then passed over without
    // an error.
    if (objeto->Eof() || existe(*destino_, QStringLiteral("ObjetosImpressao"), condicao, valores))
        return;
    insere(*destino_, QStringLiteral("ObjetosImpressao"), kColunasObjeto, *objeto);

    const QVariant pagina = objeto->value(QStringLiteral("CodPagina"));
    const auto origemPagina = origem_->OpenDynaset(QStringLiteral("SELECT * FROM Paginas WHERE CodPagina = ?"), {pagina});
    // A page already in the target has had its extras handled, or is being handled further up the
    // calls, so they are started once per page.
    if (origemPagina->Eof() || existe(*destino_, QStringLiteral("Paginas"), QStringLiteral("CodPagina = ?"), {pagina}))
        return;
    insere(*destino_, QStringLiteral("Paginas"), kColunasPagina, *origemPagina);
    CopiaExtrasPagina(codPagina);
}

void ModSave::CopiaExtrasPagina(const QVariant& codPagina)
{
    const QString porNome = QStringLiteral("CodPagina = ? AND NomeObjeto = ?");
    CopiaIdentificacaoImpressao(*origem_, codPagina);
    if (blnSalvando) {
        // Every "ToDo" object of the page, then every "Ajuste" object.
        for (const QString& nome : {kToDo, QString::fromLatin1(kPrintAdjustmentObject)}) {
            const auto extras = origem_->OpenDynaset(
                QStringLiteral("SELECT NomeObjeto, IndiceObjeto FROM ObjetosImpressao WHERE ") + porNome, {codPagina, nome});
            // The list is read to its end first, so that the copying, which opens queries and
            // inserts rows of its own, does not run inside this cursor.
            QList<QPair<QString, QVariant>> objetos;
            for (; !extras->Eof(); extras->MoveNext())
                objetos.append({extras->text(QStringLiteral("NomeObjeto")), extras->value(QStringLiteral("IndiceObjeto"))});
            for (const auto& [n, indice] : objetos)
                CopiaObjetoImpressao(codPagina, n, indice);
        }
        return;
    }
    // Restoring: the page's own extras of the student win over the file's.
    const auto todo = origem_->OpenDynaset(QStringLiteral("SELECT * FROM ObjetosImpressao WHERE ") + porNome,
                                           {codPagina, kToDo});
    if (!todo->Eof()) {
        if (existe(*destino_, QStringLiteral("ObjetosImpressao"), porNome, {codPagina, kToDo}))
            return;
        CopiaObjetoImpressao(codPagina, todo->text(QStringLiteral("NomeObjeto")), todo->value(QStringLiteral("IndiceObjeto")));
    }
    const QString ajusteNome = QString::fromLatin1(kPrintAdjustmentObject);
    const auto ajuste = origem_->OpenDynaset(QStringLiteral("SELECT * FROM ObjetosImpressao WHERE ") + porNome,
                                             {codPagina, ajusteNome});
    if (!ajuste->Eof()
        && !existe(*destino_, QStringLiteral("ObjetosImpressao"), porNome + QStringLiteral(" AND IndiceObjeto = ?"),
                   {codPagina, ajusteNome, kPrintAdjustmentIndex}))
        CopiaObjetoImpressao(codPagina, ajuste->text(QStringLiteral("NomeObjeto")),
                             ajuste->value(QStringLiteral("IndiceObjeto")));
}

// Copies the print rows tied to the work and book rather than to a level of the chain. Both values
// come from the source's Identificacao, without which there is nothing to look for. One matching
// row in the target for this page is taken as the whole set being there.
void ModSave::CopiaIdentificacaoImpressao(db::Database& database, const QVariant& codPagina)
{
    const auto identificacao = origem_->OpenDynaset(QStringLiteral("SELECT Obra, Livro FROM Identificacao"));
    if (identificacao->Eof())
        return;
    const QString condicao = QStringLiteral("Obra = ? AND Livro = ? AND CodPagina = ?");
    const QVariantList valores = {identificacao->value(QStringLiteral("Obra")),
                                  identificacao->value(QStringLiteral("Livro")), codPagina};
    if (existe(*destino_, QStringLiteral("IdentificacaoForneceImpressao"), condicao, valores))
        return;
    const auto linhas =
        database.OpenDynaset(QStringLiteral("SELECT * FROM IdentificacaoForneceImpressao WHERE ") + condicao, valores);
    // Each row leads to its object. The page is already in the target by then, so
    // CopiaObjetoImpressao adds a missing object and does not start the extras again.
    for (; !linhas->Eof(); linhas->MoveNext()) {
        insere(*destino_, QStringLiteral("IdentificacaoForneceImpressao"), kColunasIdentificacaoImpressao, *linhas);
        CopiaObjetoImpressao(linhas->value(QStringLiteral("CodPagina")), linhas->text(QStringLiteral("NomeObjeto")),
                             linhas->value(QStringLiteral("IndiceObjeto")));
    }
}

// Clears a page from the three tables that describe it. The links to it are the caller's to
// delete, and the calls run inside the restore's transaction, so a later failure brings the page
// back.
void ModSave::ApagaImpressaoPagina(const QVariant& codPagina)
{
    db::Database& aluno = *app_.bd.dbAluno;
    for (const char* tabela : {"ObjetosImpressao", "Paginas", "IdentificacaoForneceImpressao"})
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE CodPagina = ?").arg(QLatin1String(tabela)), {codPagina});
}

// Copies nothing itself: it empties the student's database of the scope so that
// CopiaLicaoParaArquivo can insert the file's rows. It has to run first, and inside the
// transaction that RestauraLicao opens. With section 0 the lesson's PL, PM and WP sections are
// left alone.
void ModSave::CopiaLicaoRestaurada(qint16 licao, qint16 secao)
{
    doEvents();
    ponteiros(11);
    if (!app_.bd.dbAluno)
        raise(91);
    db::Database& aluno = *app_.bd.dbAluno;
    const bool soSecao = secao != 0;
    const QString condicao = condicaoEscopo(soSecao);
    const QVariantList valores = valoresEscopo(licao, secao, soSecao);
    // The table need not exist in the student's file, and a DELETE on a missing table would stop
    // the restore.
    const bool temLicoesImpressao = aluno.tableExists(QStringLiteral("LicoesFornecemImpressao"));

    // From the innermost level outwards, the reverse of the copy, so that a level's rows go before
    // those of the level that contains them.
    static const QStringList niveis = {"Opcoes", "Respostas", "Exercicios", "Blocos", "Questoes", "Secoes"};
    // A level's print links go even when its rows are already gone: the copy brings the saved
    // links back, and a link left behind would be written twice.
    for (const QString& tabela : niveis) {
        const QString link = tabela + QStringLiteral("FornecemImpressao");
        const auto links = aluno.OpenDynaset(QStringLiteral("SELECT CodPagina FROM %1 WHERE %2").arg(link, condicao), valores);
        for (; !links->Eof(); links->MoveNext()) {
            const QVariant pagina = links->value(QStringLiteral("CodPagina"));
            if (existe(aluno, QStringLiteral("ObjetosImpressao"), QStringLiteral("CodPagina = ?"), {pagina}))
                ApagaImpressaoPagina(pagina);
            // Takes away one row per link, the oldest for that page: three links to page 7 remove
            // at most three of its rows. The inner SELECT picks the rowid because a plain SQLite
            // DELETE has no LIMIT of its own.
            if (temLicoesImpressao)
                aluno.Execute(QStringLiteral("DELETE FROM LicoesFornecemImpressao WHERE rowid = (SELECT rowid FROM "
                                             "LicoesFornecemImpressao WHERE CodPagina = ? ORDER BY rowid LIMIT 1)"),
                              {pagina});
        }
        // Only after the loop above, which needs the links to know which pages to clear.
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(link, condicao), valores);
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, condicao), valores);
    }
    // The lesson's own row goes only when no section is left. If a PL section remains, for
    // example, the row stays, and CopiaLicao then finds it and inserts no second one.
    if (!existe(aluno, QStringLiteral("Secoes"), QStringLiteral("CodLicao = ?"), {licao}))
        aluno.Execute(QStringLiteral("DELETE FROM Licoes WHERE CodLicao = ?"), {licao});
}

// ------------------------------------------------------------------ restore

void ModSave::RestaurarTrabalho()
{
    ModMensagem& m = app_.mensagem;
    try {
        app_.geral.strFormAtivo = QStringLiteral("FrmMenu");
        m.blnModoSalvarRestaurar = true;
        m.strAcaoMsg = QStringLiteral("RESTAURAR");
        m.strDiretorioMsg.clear();
        MostraMensagem(app_, QStringLiteral("6"), 19, 10, 1, 1);
        if (m.intRespostaMsg == 1 && !m.strDiretorioMsg.isEmpty()) {
            // Gives the message box its usual cursor again before the second question.
            ponteiros(99);
            MostraMensagem(app_, QStringLiteral("62"), 26, 10, 1, 1);
            if (m.intRespostaMsg == 1) {
                const qint16 licao = toInteger16(val(m.strLicaoMsg));
                const qint16 secao = toInteger16(val(m.strSecaoMsg));
                // Both at 0 means that no entry was chosen. Section 0 together with a lesson is
                // valid and restores the whole lesson.
                if (licao != 0 || secao != 0) {
                    blnSalvando = false;
                    if (host_)
                        host_->HabilitaJanelasMenu(false);
                    RestauraLicao(licao, secao);
                    if (host_)
                        host_->HabilitaJanelasMenu(true);
                } else {
                    AbreTabelasAluno(app_);
                }
            }
        }
    } catch (const Error& e) {
        TrataErro(app_, e);
        if (host_)
            host_->HabilitaJanelasMenu(true);
    }
    ponteiros(0);
    m.blnSemArquivoSalvo = false;
    m.blnModoSalvarRestaurar = false;
}

void ModSave::ListaArquivosSalvos()
{
    ModGeral& g = app_.geral;
    ModMensagem& m = app_.mensagem;
    const bool ok = tenta([&] {
        // The two lists run in parallel: the same index gives the entry, such as "3/2", and the
        // file name behind it. RestauraLicao later compares the chosen name with the files it
        // finds.
        if (m.vetArquivosSalvos.size() < 31)
            m.vetArquivosSalvos.resize(31);
        m.vetNomesArquivosSalvos = QStringList(31);
        for (int i = 1; i <= 30; ++i)
            m.vetArquivosSalvos[i].clear();
        if (!m.strDiretorioMsg.endsWith(u'\\'))
            m.strDiretorioMsg += u'\\';
        const QStringList nomes = findFiles(m.strDiretorioMsg + u'*' + g.strObra + g.strLivro + QStringLiteral(".MDB"));
        if (nomes.isEmpty()) {
            const auto [aluno, turma] = alunoDoArquivo();
            mensagem(28, 1, {aluno, turma, g.strObra, g.strLivro}, u' ' + m.strDiretorioMsg);
            // Finding no file ends the step normally, so tenta answers true and the flag is set
            // here; the line after the step sets it for a failure.
            m.blnSemArquivoSalvo = true;
            return;
        }
        // Both lists have room for indexes 0 to 30, so 31 files fit, and a 32nd raises the error
        // before anything is written past the end.
        if (nomes.size() > 31)
            raise(9);
        for (int i = 0; i < nomes.size(); ++i) {
            m.vetArquivosSalvos[i] = EntradaArquivoSalvo(nomes[i]);
            m.vetNomesArquivosSalvos[i] = nomes[i];
        }
    });
    if (!ok)
        m.blnSemArquivoSalvo = true;
}

void ModSave::RestauraLicao(qint16 licao, qint16 secao)
{
    const TrabalhoEmCurso emCurso(*this);
    ModGeral& g = app_.geral;
    ModMensagem& m = app_.mensagem;
    // The way out after a failed step: the temporary copy is closed and removed, and the menu and
    // the pointer return to normal. The save file itself is not touched.
    const auto falhou = [&] {
        descartaCopiaTrabalho(strArquivoTemporario);
        if (host_)
            host_->HabilitaBotoesMenu(true);
        m.blnSalvandoRestaurando = false;
        ponteiros(0);
    };

    // Goes round again only when the file belongs to another work or part and the student picks
    // another entry; every other path returns. The names and paths are worked out anew in each
    // round because licao and secao may have changed.
    for (;;) {
        blnArquivoAberto = false;
        ponteiros(11);
        doEvents();
        QString pasta = m.strDiretorioMsg;
        if (!pasta.endsWith(u'\\'))
            pasta += u'\\';
        strNomeSecaoMsg.clear();
        strArquivoTemporario = (g.PathDados + NomeArquivoTemporario(licao, secao, g.strObra, g.strLivro)).toUpper();

        QString achado;
        if (!tenta([&] {
                strNomeSecaoMsg = NomeSecaoMsg(licao, secao);
                const QString padrao = (pasta + digitos(licao, 3) + digitos(secao, 2) + u'*' + g.strObra + g.strLivro
                                        + QStringLiteral(".MDB"))
                                           .toUpper();
                // The file of the entry chosen: two students' saves of one lesson are two entries.
                const QStringList achados = findFiles(padrao, AttrArchive);
                const auto escolhido = std::find_if(achados.begin(), achados.end(), [&](const QString& nome) {
                    return nome.compare(m.strArquivoSalvoMsg, Qt::CaseInsensitive) == 0;
                });
                // When the chosen name is not among the files, the first match is taken. value(0)
                // on an empty list gives an empty text, which leads to the message below.
                achado = escolhido != achados.end() ? *escolhido : achados.value(0);
            })) {
            falhou();
            return;
        }
        strArquivoOrigem = pasta + achado;
        if (achado.isEmpty()) {
            mensagem(2, 1, {strArquivoOrigem + u' ' + strNomeSecaoMsg + u' '});
            ponteiros(0);
            return;
        }

        ponteiros(11);
        doEvents();
        QString obraArquivo, livroArquivo;
        bool temIdentificacao = false;
        if (!tenta([&] {
                // The order matters: the old handle is closed, a leftover copy removed, the path
                // noted as pending, and only then is the file copied. From there on a failure or a
                // shutdown knows what to remove.
                fechaArquivos();
                apagaSeExiste(strArquivoTemporario);
                copiaPendente_ = strArquivoTemporario;
                // The restore reads from this copy, so the student's save is never opened as a
                // database.
                CopiaArquivo(strArquivoOrigem, strArquivoTemporario);
                dbArquivoRestaurado = db::Database::open(toHostPath(strArquivoTemporario), opcoesArquivo());
                const auto identificacao =
                    dbArquivoRestaurado->OpenDynaset(QStringLiteral("SELECT Obra, Livro FROM Identificacao"));
                temIdentificacao = !identificacao->Eof();
                // A file with no identification row skips the comparison below and is restored as
                // it is.
                if (temIdentificacao) {
                    obraArquivo = trimBlanks(identificacao->text(QStringLiteral("Obra")));
                    livroArquivo = trimBlanks(identificacao->text(QStringLiteral("Livro")));
                }
            })) {
            falhou();
            return;
        }

        if (temIdentificacao) {
            int aviso = 0;
            if (obraArquivo.compare(trimBlanks(g.strObra), Qt::CaseInsensitive) != 0) {
                aviso = kMsgArquivoDeOutraObra;
                mensagem(aviso, 1, {obraArquivo, g.strObra});
            } else if (val(livroArquivo) != val(g.strLivro)) {
                // Books are compared as numbers, so "1" and "01" are the same part.
                aviso = kMsgArquivoDeOutraParte;
                mensagem(aviso, 1, {obraArquivo + u' ' + livroArquivo, g.strObra + u' ' + g.strLivro});
            }
            if (aviso != 0) {
                // The rejected copy is removed before the next choice, since another lesson or
                // section gives the next copy another name.
                if (!tenta([&] {
                        fechaArquivos();
                        apagaSeExiste(strArquivoTemporario);
                        copiaPendente_.clear();
                    })) {
                    falhou();
                    return;
                }
                g.strFormAtivo = QStringLiteral("FrmMenu");
                MostraMensagem(app_, QStringLiteral("62"), 26, 10, 1, 1);
                if (m.intRespostaMsg != 1) {
                    ponteiros(0);
                    return;
                }
                licao = toInteger16(val(m.strLicaoMsg));
                secao = toInteger16(val(m.strSecaoMsg));
                if (licao == 0 && secao == 0) {
                    ponteiros(0);
                    AbreTabelasAluno(app_);
                    return;
                }
                continue;
            }
        }

        ponteiros(11);
        doEvents();
        m.blnSalvandoRestaurando = true;
        const auto [nomeAluno, turmaAluno] = alunoDoArquivo();
        mensagem(10, 0, {strNomeSecaoMsg, nomeAluno, turmaAluno}, u' ' + m.strDiretorioMsg);
        if (host_)
            host_->HabilitaBotoesMenu(false);
        ponteiros(11);
        doEvents();

        // The student's rows of the scope are replaced in one transaction: cleared, then
        // copied from the file. A failure rolls both back and leaves the database as it was.
        dbArquivoSalvo = dbArquivoRestaurado;
        if (!tenta([&] {
                if (!app_.bd.dbAluno)
                    raise(91);
                db::Database& aluno = *app_.bd.dbAluno;
                aluno.beginTransaction();
                try {
                    // Clearing comes before copying; the other way round, the rows just restored
                    // would be deleted.
                    CopiaLicaoRestaurada(licao, secao);
                    CopiaLicaoParaArquivo(*dbArquivoRestaurado, licao, secao, &aluno);
                    aluno.commitTransaction();
                } catch (...) {
                    // Catches everything, not only Error, so that no transaction stays open. The
                    // exception is thrown on to tenta, and a new attempt begins with a transaction
                    // of its own.
                    db::rollbackAfterFailure(aluno);
                    throw;
                }
            })) {
            falhou();
            return;
        }
        blnArquivoAberto = true;

        // The student's rows are committed by now, so a failure here concerns only the temporary
        // copy and does not undo the restore.
        if (!tenta([&] {
                fechaArquivos();
                blnArquivoAberto = false;
                apagaSeExiste(strArquivoTemporario);
                copiaPendente_.clear();
            })) {
            falhou();
            return;
        }
        ponteiros(0);
        doEvents();
        mensagem(9, 0);
        if (host_)
            host_->HabilitaBotoesMenu(true);
        m.blnSalvandoRestaurando = false;

        if (host_) {
            // The columns still show the state before the restore, so they are emptied and built
            // again from the new rows.
            host_->LimpaColunasMenu();
            host_->ReconstroiMenu();
        }
        ponteiros(0);
        return;
    }
}

} // namespace pel
