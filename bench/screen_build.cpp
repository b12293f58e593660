// Building one exercise screen of 60 and of 240 objects in the real exercise window, offscreen, on
// the sample course's lesson database, beside the same rows read in raw SQLite and made into as many
// plain labels placed and stacked in one window: the least any builder of that screen must do.
//
// The big screens are the sample course's drag-and-drop screen copied side by side, its rows and
// their links, so that every copy is built with its texts, answer boxes, words and marks.
#include "CursoBench.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "database/Engine.h"
#include "items/IconFile.h"
#include "platform/Drives.h"
#include "player/frmExercicios.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

using namespace pel;

namespace {

// The sample screen copied: texts, answer boxes, bank words and marks, 17 rows of which 15 are
// its own (the statement and the window's row are the question's).
constexpr int kTelaModelo = 251;
constexpr int kLicao = 2, kSecao = 5, kQuestao = 1;
const char* const kTipo = "OT";
const char* const kLigacoes[] = {"BlocosPreenchemObjetos", "ExerciciosPreenchemObjetos", "RespostasPreenchemObjetos",
                                 "OpcoesPreenchemObjetos"};

struct Curso {
    QTemporaryDir dir;
    App app;
    AberturaSecao abertura;
    std::unique_ptr<frmExercicios> player;
    std::map<int, int> telaDeObjetos; // objects wanted -> the screen made with them

    Curso()
    {
        bench::montaCurso(app, dir.filePath("c"));
        for (int objetos : {60, 240})
            telaDeObjetos[objetos] = copiaTela(objetos);

        bench::abreQuestao(app, kLicao, kSecao, kTipo, kQuestao);
        app.bd.intTelaAtual = kTelaModelo;
        player = std::make_unique<frmExercicios>(app, abertura);
        player->Form_Load();
        player->show();
        desmonta(kTelaModelo); // the copies use the model's own indexes too
    }

    // A screen of that many objects: the model screen's own rows copied side by side, each copy
    // with indexes of its own and its links; returns its number.
    int copiaTela(int objetos)
    {
        db::Database& db = *app.bd.dbLivro;
        const int tela = 9000 + objetos;
        const QString proprias = QStringLiteral("CodTela = %1 AND NomeObjeto NOT IN "
                                                "('EnunciadoQuestao', 'FrmMontador', 'Mensagem')")
                                     .arg(kTelaModelo);
        const int porCopia = db.OpenDynaset("SELECT COUNT(*) AS n FROM Objetos WHERE " + proprias)->intValue("n");
        for (int copia = 0, feitos = 0; feitos < objetos; ++copia, feitos += porCopia) {
            const QString deslocamento = QString::number(copia * 50);
            copia_(db, "Objetos", proprias, tela, deslocamento,
                   {{"PosicaoEsquerda", QStringLiteral("PosicaoEsquerda + %1").arg((copia % 4) * 40)},
                    {"PosicaoSuperior", QStringLiteral("PosicaoSuperior + %1").arg((copia / 4) * 40)}});
            for (const char* ligacao : kLigacoes)
                copia_(db, ligacao, proprias, tela, deslocamento, {});
        }
        return tela;
    }

    static void copia_(db::Database& db, const QString& tabela, const QString& onde, int tela,
                       const QString& deslocamento, const std::map<QString, QString>& trocas)
    {
        QStringList colunas, valores;
        for (const db::ColumnDef& definicao : db.connection().requireTable(tabela).columns) {
            const QString& coluna = definicao.name;
            colunas << coluna;
            if (coluna == u"CodTela")
                valores << QString::number(tela);
            else if (coluna == u"IndiceObjeto")
                valores << "IndiceObjeto + " + deslocamento;
            else if (auto t = trocas.find(coluna); t != trocas.end())
                valores << t->second;
            else
                valores << coluna;
        }
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                       .arg(tabela, colunas.join(u','), valores.join(u','), onde));
    }

    void desmonta(int tela)
    {
        const ConsultaObjetos c = frmExercicios::consultaTodosObjetos(tela);
        player->AbreObjetos(c.sql, c.params);
        for (db::Recordset& rs = *app.bd.rsObjetos; !rs.Eof(); rs.MoveNext())
            player->LimparTela(QStringLiteral("AvancaPagina"));
        // The controls taken down go now, as the baseline's labels do outside the timing, not
        // in the next build's first yield.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

void buildProject(benchmark::State& state, int objetos, double limiteMs)
{
    Curso& c = curso();
    const int tela = c.telaDeObjetos.at(objetos);
    c.app.bd.intTelaAtual = qint16(tela);
    for (auto _ : state) {
        const ConsultaObjetos q = frmExercicios::consultaObjetosTela(tela);
        c.player->AbreObjetos(q.sql, q.params);
        c.player->CarregarObjetos();
        state.PauseTiming();
        c.desmonta(tela);
        state.ResumeTiming();
    }
    state.counters["limit"] = limiteMs / 1000.0;
    state.counters["real"] = 1;
}

void buildRaw(benchmark::State& state, int objetos)
{
    Curso& c = curso();
    const int tela = c.telaDeObjetos.at(objetos);
    sqlite3* db = c.app.bd.dbLivro->connection().db();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT NomeObjeto, PosicaoEsquerda, PosicaoSuperior, Largura, Altura, CorFundo FROM Objetos "
                       "WHERE CodTela = ? ORDER BY OrdemTela DESC",
                       -1, &s, nullptr);
    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    for (auto _ : state) {
        std::vector<QLabel*> labels;
        sqlite3_bind_int(s, 1, tela);
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto* l = new QLabel(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))), &janela);
            l->setGeometry(sqlite3_column_int(s, 1) / 15, sqlite3_column_int(s, 2) / 15, sqlite3_column_int(s, 3) / 15,
                           sqlite3_column_int(s, 4) / 15);
            l->setAutoFillBackground(true);
            l->show();
            l->raise();
            labels.push_back(l);
        }
        sqlite3_reset(s);
        QCoreApplication::processEvents();
        state.PauseTiming();
        qDeleteAll(labels);
        state.ResumeTiming();
    }
    sqlite3_finalize(s);
    state.counters["real"] = 1;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::rodaFiguras(
        argc, argv,
        [] {
            for (auto [objetos, limite] : {std::pair{60, 16.0}, std::pair{240, 50.0}})
                bench::registraFigura(
                    "building one exercise screen, " + std::to_string(objetos) + " objects", benchmark::kMillisecond,
                    [objetos = objetos, limite = limite](benchmark::State& s) { buildProject(s, objetos, limite); },
                    [objetos = objetos](benchmark::State& s) { buildRaw(s, objetos); });
        },
        [] { cursoAberto.reset(); });
}
