// One whole typed-answer correction in the real exercise window, offscreen, on the sample course's
// lesson and message databases: the student's Enter in an answer box whose key is 30 or 300
// letters long, typed with a few single-letter slips, so that the box is judged partly right
// (its letters analysed, the wrong ones coloured and blinking, the answer recorded, the
// explanation of its error kinds shown in the message box with its pictures). The deliberate
// blink and waits are left out: the benchmark makes the timed waits return at once.
//
// The course lives in memory-backed files where the system has them, so that the figure is the
// program's work and not the shared disk's time to make each committed write durable.
//
// Beside it, the least any correction of that answer must do, in raw SQLite and plain Qt: the key
// read, the typed text compared letter by letter, the wrong letters coloured in the box's
// document and one row written to the student's database.
#include "BoxPictures.h"
#include "CursoBench.h"
#include "MessageContent.h"
#include "ToolbarPictures.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"
#include "core/frmMensagem.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "database/Engine.h"
#include "items/ConteudoResposta.h"
#include "items/IconFile.h"
#include "platform/Drives.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QPaintEvent>

#include <memory>

using namespace pel;

namespace {

// Lesson 2's "Write the answers." screen: box 1 answers "My mother's mother is my ...".
constexpr int kLicao = 2, kSecao = 5, kQuestao = 2, kCaixa = 1;
const char* const kTipo = "OT";
const QString kFrase = QStringLiteral("my grandmother lives in a town ");

// A key of that many letters, and the student's try at it: a capital first letter and one
// wrong letter in every 30, each slip alone so that the analysis lines the rest up.
QString chave(int letras)
{
    QString k;
    while (k.size() < letras)
        k += kFrase;
    return k.left(letras);
}

QString tentativa(int letras)
{
    QString t = chave(letras);
    t[0] = t[0].toUpper();
    for (int p = 19; p < letras; p += 30)
        t[p] = t[p] == u'x' ? u'y' : u'x';
    return t;
}

void falha(const char* porque)
{
    fprintf(stderr, "correction benchmark: %s\n", porque);
    std::abort();
}

// The databases in memory-backed files where there are: the figure is the program's work, not
// the waits of a shared disk for each committed write (the raw side writes to the same file).
QString pastaDosArquivos()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/pel-bench-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/pel-bench-XXXXXX");
}

struct Curso {
    QTemporaryDir dir{pastaDosArquivos()};
    App app;
    AberturaSecao abertura;
    std::unique_ptr<frmExercicios> player;
    QVariantList resposta; // the answer's key columns, CodLicao .. CodResposta
    int maxLength = 0;
    int letrasDaChave = 0; // the key's letters as last written

    Curso()
    {
        const QString c = dir.filePath("c");
        bench::montaCurso(app, c);
        app.geral.strIdioma = QStringLiteral("ING");
        app.geral.PathTlaEcc = QStringLiteral("C:\\IMAGEM\\SISTEMA\\TLA_ECC\\");
        if (!mkcourse::writeToolbarPictures(c, app.geral.strIdiomaLivro))
            falha("the toolbar pictures were not written");
        // The message box shows its strip, logos and button pictures, as on the course's disc.
        if (!mkcourse::writeBoxPictures(c))
            falha("the message box pictures were not written");
        app.geral.PathCaiMsg = QStringLiteral("C:\\IMAGEM\\SISTEMA\\CAI_MSG\\");
        mkcourse::writeMessageDatabase(c + "/BancoMsg.Mdb");
        db::OpenOptions mensagens;
        mensagens.readOnly = true;
        mensagens.unchanging = true; // as the program opens it
        app.bd.dbMensagens = db::Database::open(c + "/BancoMsg.Mdb", mensagens);
        AbreCatalogo(app.msg, *app.bd.dbMensagens, app.geral.strIdioma, app.geral.strIdiomaLivro);
        bench::abreQuestao(app, kLicao, kSecao, kTipo, kQuestao);
        auto slot = app.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ? AND "
                           "TipoSecao = ? AND CodQuestao = ? AND NomeObjeto = 'ConteudoResposta' AND IndiceObjeto = ?"),
            QVariantList{kLicao, kSecao, QString::fromLatin1(kTipo), kQuestao, kCaixa});
        if (slot->RecordCount() == 0)
            falha("the sample course has no answer box 1 on lesson 2's \"Write the answers.\"");
        for (const char* campo : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                                  "CodResposta"})
            resposta << slot->value(QLatin1String(campo));
        app.bd.intTelaAtual = qint16(slot->intValue("CodTela"));
        player = std::make_unique<frmExercicios>(app, abertura);
        player->Form_Load();
        player->show();
        if (!caixa())
            falha("the screen shows no answer box 1");
        maxLength = caixa()->MaxLength();
        // The first correction writes the student's section, question and exercise rows once.
        setWaitsSkipped(true);
        poeChave(30);
        prepara(30);
        corrige();
        prepara(30);
    }

    ConteudoResposta* caixa() const { return player->objetos.ConteudoResposta.at(kCaixa); }

    // The answer's one right option becomes a key of that many letters. A key already there is
    // not written again: that write would make the next correction read the lesson file afresh,
    // and a run of a few corrections would count that read as the correction's own work.
    void poeChave(int letras)
    {
        if (letras == letrasDaChave)
            return;
        letrasDaChave = letras;
        app.bd.dbLivro->Execute(
            QStringLiteral("UPDATE Opcoes SET ConteudoOpcao = ? WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? "
                           "AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ? "
                           "AND StatusOpcao <> 0"),
            QVariantList{chave(letras)} + resposta);
    }

    // The box as the student left it before the Enter: open, first try, the try typed; the
    // answer not yet recorded, no message box up.
    void prepara(int letras)
    {
        if (app.mensagem.blnMensagemAberta)
            app.forms.unload(frmMensagem::formName());
        // The row goes as a cursor of the program deletes one: a write of that table alone. A
        // statement of any table would make every cursor on the student's file read its row
        // again, which no correction after another meets.
        db::Connection& aluno = app.bd.dbAluno->connection();
        db::Stmt apaga = aluno.prepare(
            QStringLiteral("DELETE FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                           "CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"));
        apaga.changesOnly(aluno.tableWrites(QStringLiteral("Respostas")));
        apaga.bindAll(resposta);
        while (apaga.step()) {
        }
        player->estadoCorrecao.InitStatus();
        EstadoCorrecao& s = player->estadoCorrecao;
        if (s.corrigindo())
            falha("a correction is still under way between two Enters");
        s.blnCorrecaoEmCurso = false;
        s.Action.clear();
        ConteudoResposta* c = caixa();
        c->setCorrigido(false);
        c->setCorrigindo(false);
        c->setLocked(false);
        c->setEnabled(true);
        c->setOverwrite(false);
        c->setMaxLength(std::max(maxLength, letras + 2));
        c->setText(tentativa(letras));
        c->setForeColor(0);
        c->lacuna()->setFocus();
        // The program's event loop is idle between two Enters of a student: everything posted is
        // handled, also what handling posts (the next message box built ahead posts its widgets'
        // polish requests), and the box closed before is deleted, which a yield outside any loop
        // leaves for later.
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The student's Enter in the box.
    void corrige()
    {
        QWidget* alvo = caixa()->lacuna();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(alvo, &press);
        QApplication::sendEvent(alvo, &release);
    }

    // The box judged partly right: its second try open and the marked answer in it.
    void confere(int letras)
    {
        // With PEL_BENCH_GRAB set to a path prefix, what the student sees after each correction is
        // kept as pictures, and where the box stands told: two builds compared show that a cut
        // changed neither.
        if (qEnvironmentVariableIsSet("PEL_BENCH_GRAB")) {
            static int vez = 0;
            const QString nome = qEnvironmentVariable("PEL_BENCH_GRAB") + QString::number(vez++);
            player->grab().toImage().save(nome + "-player.png");
            if (auto* b = app.forms.find<frmMensagem>()) {
                b->grab().toImage().save(nome + "-box.png");
                fprintf(stderr, "box at %d,%d %dx%d\n", b->x(), b->y(), b->width(), b->height());
            }
        }
        if (player->estadoCorrecao.vetStatusCorrecao[1][kCaixa] != u"1")
            falha("the answer was not judged partly right");
        if (caixa()->Text().size() < letras)
            falha("the box does not hold the marked answer");
    }
};

// With PEL_BENCH_PAINTS set, the paint events each correction sends are counted and listed by
// widget with the regions painted: a widget painted twice in one correction, or where nothing
// changed, is work the student does not see. Off by default, as watching every event costs.
class ContaPinturas : public QObject {
public:
    int total = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++total;
        const QRegion painted = static_cast<QPaintEvent*>(event)->region();
        const QRect r = painted.boundingRect();
        QString nome = QString::fromLatin1(watched->metaObject()->className()) + u' ' + watched->objectName();
        for (QObject* p = watched->parent(); p; p = p->parent())
            if (!p->objectName().isEmpty()) {
                nome += QStringLiteral(" in ") + p->objectName();
                break;
            }
        fprintf(stderr, "paint %s %d,%d %dx%d (%d rects)\n", qPrintable(nome), r.x(), r.y(), r.width(), r.height(),
                int(painted.rectCount()));
        return false;
    }
};

// Made on first use and taken down before the application object.
std::unique_ptr<Curso> cursoAberto;

Curso& curso()
{
    if (!cursoAberto)
        cursoAberto = std::make_unique<Curso>();
    return *cursoAberto;
}

void correctionProject(benchmark::State& state, int letras)
{
    Curso& c = curso();
    c.poeChave(letras);
    ContaPinturas pinturas;
    const bool contaPinturas = qEnvironmentVariableIsSet("PEL_BENCH_PAINTS");
    for (auto _ : state) {
        state.PauseTiming();
        c.prepara(letras);
        if (contaPinturas)
            qApp->installEventFilter(&pinturas);
        state.ResumeTiming();
        c.corrige();
        state.PauseTiming();
        if (contaPinturas) {
            qApp->removeEventFilter(&pinturas);
            fprintf(stderr, "-- end of a correction\n");
        }
        c.confere(letras);
        state.ResumeTiming();
    }
    if (contaPinturas)
        state.counters["paints"] = benchmark::Counter(pinturas.total, benchmark::Counter::kAvgIterations);
    state.counters["limit"] = 1e-3;
    state.counters["real"] = 1;
}

void correctionRaw(benchmark::State& state, int letras)
{
    Curso& c = curso();
    c.poeChave(letras);
    sqlite3* livro = c.app.bd.dbLivro->connection().db();
    sqlite3* aluno = c.app.bd.dbAluno->connection().db();
    sqlite3_stmt* le = nullptr;
    sqlite3_stmt* grava = nullptr;
    sqlite3_stmt* apaga = nullptr;
    sqlite3_prepare_v2(livro,
                       "SELECT ConteudoOpcao FROM Opcoes WHERE CodLicao = ?1 AND CodSecao = ?2 AND TipoSecao = ?3 "
                       "AND CodQuestao = ?4 AND CodBloco = ?5 AND CodExercicio = ?6 AND CodResposta = ?7 "
                       "AND StatusOpcao <> 0",
                       -1, &le, nullptr);
    sqlite3_prepare_v2(aluno,
                       "INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                       "CodResposta, CertoErrado, AcertoParcial, ConteudoResposta1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                       "?7, 0, 1, ?8)",
                       -1, &grava, nullptr);
    sqlite3_prepare_v2(aluno,
                       "DELETE FROM Respostas WHERE CodLicao = ?1 AND CodSecao = ?2 AND TipoSecao = ?3 AND "
                       "CodQuestao = ?4 AND CodBloco = ?5 AND CodExercicio = ?6 AND CodResposta = ?7",
                       -1, &apaga, nullptr);
    if (!le || !grava || !apaga)
        falha("the raw statements do not prepare");
    auto liga = [&](sqlite3_stmt* s) {
        for (int i = 0; i < 7; ++i) {
            const QVariant& v = c.resposta[i];
            if (v.typeId() == QMetaType::QString)
                sqlite3_bind_text(s, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int(s, i + 1, v.toInt());
        }
    };
    const QString digitado = tentativa(letras);
    QTextEdit caixa;
    caixa.resize(400, 60);
    caixa.show();
    QTextCharFormat vermelho;
    vermelho.setForeground(Qt::red);
    for (auto _ : state) {
        state.PauseTiming();
        caixa.setPlainText(digitado);
        liga(apaga);
        sqlite3_step(apaga);
        sqlite3_reset(apaga);
        state.ResumeTiming();

        liga(le);
        QString k;
        if (sqlite3_step(le) == SQLITE_ROW)
            k = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(le, 0)));
        sqlite3_reset(le);
        int erros = 0;
        QTextCursor cursor(caixa.document());
        for (int p = 0; p < digitado.size(); ++p)
            if (p >= k.size() || digitado[p] != k[p]) {
                ++erros;
                cursor.setPosition(p);
                cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
                cursor.mergeCharFormat(vermelho);
            }
        liga(grava);
        const QByteArray texto = digitado.toUtf8();
        sqlite3_bind_text(grava, 8, texto.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(grava);
        sqlite3_reset(grava);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(erros);
    }
    sqlite3_finalize(le);
    sqlite3_finalize(grava);
    sqlite3_finalize(apaga);
    state.counters["real"] = 1;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::rodaFiguras(
        argc, argv,
        [] {
            for (int letras : {30, 300})
                bench::registraFigura(
                    "one typed-answer correction without its blink and waits, " + std::to_string(letras) + " letters",
                    benchmark::kMicrosecond, [letras](benchmark::State& s) { correctionProject(s, letras); },
                    [letras](benchmark::State& s) { correctionRaw(s, letras); });
        },
        [] { cursoAberto.reset(); });
}
