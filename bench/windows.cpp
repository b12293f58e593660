// Figures of the real windows in a student's session (the session tests' student, offscreen, on
// the sample course), each side measured in a fresh process of its own:
//  - back to the menu: the player's menu button clicked, to the menu's first picture (its first
//    paint); beside it a bare Qt window's answer to a click (a button that shows a second window,
//    to that window's first paint). The median of several returns.
//  - memory of a tour of every window kind: the student signs in, opens a section, its score board
//    and back, then from the menu each of the lesson's other windows (audio section, video, word
//    list), each opened and closed, twice over. The peak resident memory of the whole session, and
//    what a window kind keeps once closed: what stays resident after the second tour beyond what
//    stayed after the first (a first visit also loads the libraries and engine parts it is the
//    first to use, once for the session). Beside them a bare Qt window shown and closed twice: its
//    peak, and what its second showing keeps.
#include "BenchApplication.h"
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "media/frmPalavras.h"
#include "media/frmSecoesAudio.h"
#include "media/frmVideos.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <cstdio>
#include <vector>

using namespace pel;

namespace {

constexpr int kBarraPlacar = 12;
constexpr int kBarraMenu = 13;
constexpr int kPlacarVolta = 2;
constexpr int kRetornos = 5;

qint64 statusKb(const char* campo)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').first().toLongLong();
    return 0;
}

qint64 residente()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return statusKb("VmRSS:") * 1024;
}

qint64 pico() { return statusKb("VmHWM:") * 1024; }

// The resident memory of the heap and other private pages, and of the mapped files (the
// libraries loaded among them).
double anonimoMb() { return statusKb("RssAnon:") / 1024.0; }
double arquivosMb() { return statusKb("RssFile:") / 1024.0; }
// What of the heap is in use: resident private memory beyond it is what the allocator holds.
double emUsoMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1048576.0;
}

// The first paint of anything in a window, on the clock given.
class PrimeiraPintura : public QObject {
public:
    PrimeiraPintura(QWidget* janela, const QElapsedTimer& relogio) : janela_(janela), relogio_(relogio)
    {
        qApp->installEventFilter(this);
    }
    ~PrimeiraPintura() override { qApp->removeEventFilter(this); }
    qint64 ns = -1;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && ns < 0 && janela_ && alvo->isWidgetType()
            && static_cast<QWidget*>(alvo)->window() == janela_)
            ns = relogio_.nsecsElapsed();
        return false;
    }

private:
    QPointer<QWidget> janela_;
    const QElapsedTimer& relogio_;
};

double mediana(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The student's session of the session tests, driven here outside a test.
class Sessao : public test::StudentSession {
public:
    void TestBody() override {}
    static void monta() { SetUpTestSuite(); }
    static void desmonta() { TearDownTestSuite(); }
    // The sample course with all its media (sounds, videos, pictures), as mkcourse writes it: the
    // session tests' own disc leaves them out. PEL_BENCH_COURSE names a course mkcourse wrote;
    // else it is written here by the build's mkcourse. False when there is none.
    static bool montaCompleto()
    {
        monta();
        QString pronto = qEnvironmentVariable("PEL_BENCH_COURSE");
        static QTemporaryDir escrito;
        if (pronto.isEmpty()) {
            const QString mkcourse = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/mkcourse/mkcourse");
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(mkcourse, {escrito.path()});
            if (!p.waitForFinished(15 * 60 * 1000) || p.exitCode() != 0) {
                fprintf(stderr, "mkcourse did not write the course\n");
                return false;
            }
            pronto = escrito.path();
        }
        // The disc is only read: the session's disc folder becomes the full course's.
        const QString d = curso->file(QStringLiteral("d"));
        return QDir(d).removeRecursively() && QFile::link(pronto + QStringLiteral("/d"), d);
    }

    // Seconds from the player's menu button to the menu's first paint, the median of several
    // returns; negative when the session could not be run.
    double voltaAoMenu()
    {
        SetUp();
        const auto fim = qScopeGuard([this] { TearDown(); });
        if (!entra())
            return -1;
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Exercises"));
        std::vector<double> medidas;
        for (int i = 0; i < kRetornos; ++i) {
            if (!escolheSecao(1) || !menu())
                return -1;
            QElapsedTimer relogio;
            PrimeiraPintura pintura(menu(), relogio);
            relogio.start();
            botaoBarra(kBarraMenu);
            if (!waitUntil([&] { return pintura.ns >= 0 && !player(); }, kEspera))
                return -1;
            medidas.push_back(pintura.ns / 1e9);
            if (!esperaMenuLivre())
                return -1;
        }
        return mediana(medidas);
    }

    // The peak of the session and what a window kind keeps once closed, in bytes; false when the
    // session could not run. Every window is toured twice (PEL_BENCH_AGAIN=N: N times, at least
    // two): a first visit also loads, once for the session, the libraries and engine parts the
    // window is the first to use, so what stays is what the second tour leaves beyond the first.
    bool tour(qint64& maximo, qint64& retido)
    {
        SetUp();
        const auto fim = qScopeGuard([this] { TearDown(); });
        if (!entra())
            return false;
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Exercises"));
        frmExercicios* p = escolheSecao(1);
        if (!p)
            return false;
        botaoBarra(kBarraPlacar);
        if (!waitUntil([&] { return placarAberto(); }, kEspera))
            return false;
        placar()->ButtonSSB_Click(kPlacarVolta);
        if (!waitUntil([&] { return !placar() && player(); }, kEspera))
            return false;
        botaoBarra(kBarraMenu);
        if (!waitUntil([&] { return !player() && menu() && menu()->isVisible(); }, kEspera) || !esperaMenuLivre())
            return false;
        fprintf(stderr, "the menu after a section and its board: %.1f MB; private %.1f MB, mapped files %.1f MB\n",
                residente() / 1048576.0, anonimoMb(), arquivosMb());
        const int voltas = qMax(2, qEnvironmentVariableIntValue("PEL_BENCH_AGAIN"));
        std::vector<qint64> aoFim;
        for (int volta = 1; volta <= voltas; ++volta) {
            for (const QString& legenda : colunaMenu(2)) {
                const QString grupo = legenda.section(QLatin1Char('|'), 0, 0);
                if (grupo.startsWith(QLatin1String("Exercises")))
                    continue;
                const qint64 antesDela = residente();
                if (!visita(grupo))
                    return false;
                const qint64 depois = residente();
                // With PEL_BENCH_TRIM set, what of it is memory the allocator keeps after it was freed,
                // rather than memory in use (the figures then leave that out).
                if (qEnvironmentVariableIsSet("PEL_BENCH_TRIM"))
                    malloc_trim(0);
                fprintf(stderr,
                        "%s, tour %d: %.1f MB after it closed (%+.1f MB; %+.1f MB once the allocator gives back what "
                        "is free); private %.1f MB (heap in use %.1f MB), mapped files %.1f MB; peak so far %.1f MB\n",
                        qPrintable(grupo), volta, depois / 1048576.0, (depois - antesDela) / 1048576.0,
                        (residente() - antesDela) / 1048576.0, anonimoMb(), emUsoMb(), arquivosMb(),
                        pico() / 1048576.0);
            }
            aoFim.push_back(residente());
        }
        retido = aoFim[1] - aoFim[0];
        maximo = pico();
        return true;
    }

private:
    // Opens the group's window from column 2, lets it play a while as a student watches, and
    // leaves it as the student does. The video window runs its own wait inside the click that
    // opens it, so the window is watched for and left from timers, which run inside that wait too;
    // neither waits inside its handler, where it could hold up the window's own loading.
    bool visita(const QString& grupo)
    {
        escolheLicao(1);
        if (!esperaMenuLivre())
            return false;
        QPointer<QWidget> j;
        QTimer vigia;
        vigia.setInterval(50);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            j = janelaAberta();
            if (!j || !j->isVisible())
                return;
            vigia.stop();
            QTimer::singleShot(3000, j, [this, janela = j] {
                if (auto* video = qobject_cast<frmVideos*>(janela.data()))
                    clica(video->ImageButtonVideo[5]);
                else if (janela)
                    janela->close();
            });
        });
        vigia.start();
        escolheGrupo(grupo);
        if (!waitUntil([&] { return !vigia.isActive(); }, 30000)) {
            fprintf(stderr, "%s opened no window\n", qPrintable(grupo));
            return true; // a group listed in column 3 (several members): nothing to visit here
        }
        if (!waitUntil([&] { return !j || !j->isVisible(); }, kEspera))
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What the window's going hands back is handed back on the next turns of the loop.
        QTest::qWait(200);
        return waitUntil([&] { return menu() && menu()->isVisible(); }, kEspera) && esperaMenuLivre();
    }

    QWidget* janelaAberta() const
    {
        if (QWidget* j = app->forms.find<frmSecoesAudio>())
            return j;
        if (QWidget* j = app->forms.find<frmVideos>())
            return j;
        return app->forms.find<frmPalavras>();
    }
};

// A bare Qt window: the time from a click on its button to the first paint of the window the
// button shows, the median of several.
double respostaNua()
{
    QWidget janela;
    auto* botao = new QPushButton(QStringLiteral("Menu"), &janela);
    botao->setGeometry(10, 10, 80, 30);
    QWidget outra;
    outra.resize(800, 600);
    QObject::connect(botao, &QPushButton::clicked, &outra, [&] {
        janela.hide();
        outra.show();
    });
    janela.resize(800, 600);
    std::vector<double> medidas;
    for (int i = 0; i < kRetornos; ++i) {
        outra.hide();
        janela.show();
        if (!QTest::qWaitForWindowExposed(&janela))
            return -1;
        QElapsedTimer relogio;
        PrimeiraPintura pintura(&outra, relogio);
        relogio.start();
        QTest::mouseClick(botao, Qt::LeftButton);
        if (!waitUntil([&] { return pintura.ns >= 0; }, 10000))
            return -1;
        medidas.push_back(pintura.ns / 1e9);
    }
    return mediana(medidas);
}

QString programa;

// Runs one side in a process of its own; its figures, one a line, or empty when it failed.
QList<double> lado(const QString& qual)
{
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(programa, {QStringLiteral("--side=") + qual});
    QList<double> valores;
    if (!processo.waitForFinished(15 * 60 * 1000) || processo.exitCode() != 0) {
        processo.kill();
        processo.waitForFinished();
        return valores;
    }
    for (const QByteArray& linha : processo.readAllStandardOutput().split('\n')) {
        bool ok = false;
        const double v = linha.trimmed().toDouble(&ok);
        if (ok)
            valores << v;
    }
    return valores;
}

int rodaLado(const QString& qual)
{
    if (qual == QLatin1String("bare-click")) {
        const double s = respostaNua();
        return s < 0 ? 1 : (printf("%.9f\n", s), 0);
    }
    if (qual == QLatin1String("bare-memory")) {
        std::vector<qint64> aoFim;
        for (int vez = 0; vez < 2; ++vez) {
            {
                QWidget janela;
                janela.resize(800, 600);
                new QPushButton(QStringLiteral("Menu"), &janela);
                janela.show();
                if (!QTest::qWaitForWindowExposed(&janela))
                    return 1;
                QTest::qWait(500);
            }
            QTest::qWait(200);
            aoFim.push_back(residente());
        }
        printf("%lld\n%lld\n", static_cast<long long>(pico()), static_cast<long long>(aoFim[1] - aoFim[0]));
        return 0;
    }
    if (qual == QLatin1String("tour") ? !Sessao::montaCompleto() : (Sessao::monta(), false))
        return 1;
    const auto fim = qScopeGuard([] { Sessao::desmonta(); });
    Sessao sessao;
    if (qual == QLatin1String("menu")) {
        const double s = sessao.voltaAoMenu();
        return s < 0 ? 1 : (printf("%.9f\n", s), 0);
    }
    qint64 maximo = 0, retido = 0;
    if (!sessao.tour(maximo, retido))
        return 1;
    printf("%lld\n%lld\n", static_cast<long long>(maximo), static_cast<long long>(retido));
    return 0;
}

void tempo(benchmark::State& state, const QString& qual, double limite)
{
    for (auto _ : state) {
        const QList<double> v = lado(qual);
        if (v.isEmpty()) {
            state.SkipWithError("the side did not run");
            return;
        }
        state.SetIterationTime(v[0]);
    }
    state.counters["real"] = 1;
    if (limite > 0)
        state.counters["limit"] = limite;
}

// Each side runs once and gives all of its figures.
QList<double> medido(const QString& qual)
{
    static QHash<QString, QList<double>> v;
    if (!v.contains(qual))
        v.insert(qual, lado(qual));
    return v.value(qual);
}

// Figure 0 of a side is its peak, 1 what it keeps.
void memoria(benchmark::State& state, const QString& qual, int figura, double limite)
{
    for (auto _ : state) {
        const QList<double> v = medido(qual);
        if (v.size() <= figura) {
            state.SkipWithError("the side did not run");
            return;
        }
        // Below 0 when the second tour gave back more than it took.
        state.counters["bytes"] = v[figura];
    }
    if (limite > 0)
        state.counters["limit"] = limite;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Aplicacao application(argc, argv);
    programa = QCoreApplication::applicationFilePath();
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--side=", 7) == 0)
            return rodaLado(QString::fromLatin1(argv[i] + 7));

    constexpr double MB = 1024.0 * 1024.0;
    benchmark::RegisterBenchmark("back to the menu: click to the menu's first picture|project",
                                 [](benchmark::State& s) { tempo(s, QStringLiteral("menu"), 0.1); })
        ->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("back to the menu: click to the menu's first picture|raw",
                                 [](benchmark::State& s) { tempo(s, QStringLiteral("bare-click"), 0); })
        ->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory: peak of a session touring every window kind twice|project",
                                 [](benchmark::State& s) { memoria(s, QStringLiteral("tour"), 0, 150 * MB); })
        ->Iterations(1)->Repetitions(1);
    benchmark::RegisterBenchmark("memory: peak of a session touring every window kind twice|raw",
                                 [](benchmark::State& s) { memoria(s, QStringLiteral("bare-memory"), 0, 0); })
        ->Iterations(1)->Repetitions(1);
    benchmark::RegisterBenchmark(
        "memory: kept by the closed windows, the second tour's beyond the first's (which loads the engine once)|project",
        [](benchmark::State& s) { memoria(s, QStringLiteral("tour"), 1, 2 * MB); })
        ->Iterations(1)->Repetitions(1);
    benchmark::RegisterBenchmark(
        "memory: kept by the closed windows, the second tour's beyond the first's (which loads the engine once)|raw",
        [](benchmark::State& s) { memoria(s, QStringLiteral("bare-memory"), 1, 0); })
        ->Iterations(1)->Repetitions(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
