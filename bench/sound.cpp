// The sound through a private sound server's null sink at its default latency, as a student's
// machine plays it:
//  - the time from the request (the file named to the shared media player, then played) to the
//    first sample of the sound reaching the sink, beside paplay of the same file started at the
//    same moment; the median of several requests, within 20 ms of paplay's;
//  - the growth of the program's resident memory over 200 screen changes of a real session, each
//    with its statement's sound played out, counted after the first section; the baseline is the
//    same session with the sound switched off. Each session runs in a fresh process of its own.
//  - a video opened from the lesson menu: the click to its first sample on the sink, beside the
//    click to its first picture; the window starts its video a second after it opened, as it
//    should, so the limit is that second and 300 ms;
// When a sample reached the sink is when the recorder of the sink's monitor received it: each
// request gets a recorder of its own, started the same time before it, so the sink's rendering
// ahead weighs the same on the program and on paplay.
#include "common/SoundHeard.h"
#include "BenchApplication.h"
#include "common/StudentSession.h"

#include "MediaWindowPictures.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "media/frmVideos.h"
#include "menu/frmMenu.h"
#include "player/AudioExercicio.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <malloc.h>
#include <mutex>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace pel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = test::sound::Recorder::sampleRate;

// The sink's monitor read as it comes, each piece stamped with the moment it arrived.
class Escuta {
public:
    bool inicia()
    {
        int tubo[2];
        if (pipe(tubo) != 0)
            return false;
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&acoes, tubo[0]);
        const std::string dispositivo = "--device=" + test::sound::sinkName().toStdString() + ".monitor";
        const std::string taxa = "--rate=" + std::to_string(kRate);
        // A short fragment: at the server's default the monitor hands its samples over in blocks of
        // about two seconds, and a piece's arrival would say nothing of when its samples played.
        const char* args[] = {"parecord", dispositivo.c_str(), "--raw", "--format=s16le", "--channels=1",
                              taxa.c_str(), "--latency-msec=10", nullptr};
        const int erro = posix_spawnp(&pid_, "parecord", &acoes, nullptr, const_cast<char**>(args), environ);
        posix_spawn_file_actions_destroy(&acoes);
        close(tubo[1]);
        if (erro != 0) {
            close(tubo[0]);
            return false;
        }
        leitor_ = std::thread([this, fd = tubo[0]] {
            char bloco[4096];
            for (ssize_t n; (n = read(fd, bloco, sizeof bloco)) > 0;) {
                const std::lock_guard trava(mutex_);
                pcm_.append(bloco, n);
                chegadas_.push_back({Clock::now(), pcm_.size() / 2});
            }
            close(fd);
        });
        return waitUntil([this] { return amostras() > 0; }, 15000);
    }

    ~Escuta() { para(); }

    void para()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
        if (leitor_.joinable())
            leitor_.join();
    }

    qsizetype amostras()
    {
        const std::lock_guard trava(mutex_);
        return pcm_.size() / 2;
    }

    // Seconds from the moment given to the arrival of the first sample of sound; negative when
    // none came.
    double primeiroSomDesde(Clock::time_point pedido)
    {
        para();
        const auto spans = test::sound::spansOf(pcm_);
        if (spans.isEmpty())
            return -1;
        const qsizetype amostra = qsizetype(spans.first().startMs) * kRate / 1000;
        // The piece that holds the sample came when its last sample was there: the sample itself
        // is as many samples earlier.
        for (const Chegada& c : chegadas_)
            if (c.amostras > amostra)
                return std::chrono::duration<double>(c.quando - pedido).count() - double(c.amostras - amostra) / kRate;
        return -1;
    }

private:
    struct Chegada {
        Clock::time_point quando;
        qsizetype amostras;
    };
    pid_t pid_ = 0;
    std::thread leitor_;
    std::mutex mutex_;
    QByteArray pcm_;
    std::vector<Chegada> chegadas_;
};

// A second of tone, from its first sample on.
struct ArquivoTom {
    QTemporaryDir dir;
    QString host() const { return dir.filePath(QStringLiteral("tom.mp3")); }
    ArquivoTom() { test::sound::makeBurstsMp3(host(), {{1000, 300, 0}}, 0); }
};

ArquivoTom& tom()
{
    static ArquivoTom t;
    return t;
}

// Requests per figure: the median is taken.
constexpr int kPedidos = 7;
// Each request comes this long after its recorder started.
constexpr int kCalmaMs = 500;

// The median of kPedidos requests, each kCalmaMs after a listener of its own started: mede makes
// the request and returns its figure in seconds, or the reason there is none.
template <class Mede>
void mediana(benchmark::State& state, Mede mede)
{
    for (auto _ : state) {
        std::vector<double> medidas;
        for (int i = 0; i < kPedidos; ++i) {
            Escuta escuta;
            if (!escuta.inicia()) {
                state.SkipWithError("the sink's monitor cannot be recorded");
                return;
            }
            QTest::qWait(kCalmaMs);
            const auto [segundos, erro] = mede(escuta, Clock::now());
            if (erro) {
                state.SkipWithError(erro);
                return;
            }
            medidas.push_back(segundos);
        }
        std::nth_element(medidas.begin(), medidas.begin() + kPedidos / 2, medidas.end());
        state.SetIterationTime(medidas[kPedidos / 2]);
    }
    state.counters["real"] = 1;
}

using Medida = std::pair<double, const char*>;

template <class Pede>
void latencia(benchmark::State& state, Pede pede)
{
    mediana(state, [&](Escuta& escuta, Clock::time_point pedido) {
        pede();
        QTest::qWait(300);
        const double s = escuta.primeiroSomDesde(pedido);
        return Medida{s, s < 0 ? "nothing reached the sink" : nullptr};
    });
}

void latencyProject(benchmark::State& state)
{
    const QString pasta = tom().dir.path();
    DriveTable::instance().configure(QStringLiteral("C=%1").arg(pasta));
    DORVMediaControl player;
    latencia(state, [&] {
        player.setFilename(QStringLiteral("C:\\tom.mp3"));
        player.MediaPlay();
        waitUntil([&] { return player.MediaState() != 2; }, 5000);
    });
    // Within 20 ms of paplay's start of the same file.
    state.counters["margin"] = 0.02;
}

void latencyRaw(benchmark::State& state)
{
    latencia(state, [] {
        QProcess paplay;
        paplay.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + test::sound::sinkName(), tom().host()});
        paplay.waitForFinished(10000);
    });
}

// ---- Memory over a long session ----

// The student's session of the session tests, driven here outside a test.
class Sessao : public test::StudentSession {
public:
    void TestBody() override {}
    static void monta()
    {
        SetUpTestSuite();
        // Short statements and question numbers: each screen change plays its sound out.
        poeTons({{"SOM/LIVRO/EX/L1S1Q1.mp3", 300},
                 {"SOM/LIVRO/EX/L1S1Q2.mp3", 300},
                 {"SOM/SISTEMA/NUM_QST/ING/M01.MP3", 200},
                 {"SOM/SISTEMA/NUM_QST/ING/M02.MP3", 200},
                 {"SOM/SISTEMA/Abertura.mp3", 300}},
                300, 40);
    }
    static void desmonta() { TearDownTestSuite(); }

    // The resident memory's growth over the screen changes after the first section, in bytes;
    // negative when the session could not be run.
    qint64 crescimento(bool comSom, int mudancas)
    {
        dispositivosSom = 1;
        SetUp();
        const auto fim = qScopeGuard([this] { TearDown(); });
        if (!entra())
            return -1;
        // The first section: opened, walked and left, as a student starts.
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Exercises"));
        if (!escolheSecao(1) || !muda(comSom, 20))
            return -1;
        const qint64 antes = residente();
        if (!muda(comSom, mudancas))
            return -1;
        return residente() - antes;
    }

private:
    // Next and back in turn, each change's statement played out (or, without sound, shown).
    bool muda(bool comSom, int vezes)
    {
        if (app->geral.blnAudioLigado != comSom)
            botaoBarra(5);
        for (int i = 0; i < vezes; ++i) {
            frmExercicios* p = player();
            if (!p)
                return false;
            const int antes = app->bd.intTelaAtual;
            botaoBarra(i % 2 == 0 ? 4 : 1);
            DORVMediaControl* som = app->menu.objMediaControl;
            if (!waitUntil([&] { return app->bd.intTelaAtual != antes && player(); }, 5000)
                || !waitUntil([&] { return !player()->audio().tmrSomEnunciado.enabled() && (!som || som->MediaState() != 2); },
                              10000))
                return false;
            // What the program's own event loop does once a click's handling is over: the
            // controls the change took down were only marked for deletion while it ran.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    static qint64 residente()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With PEL_BENCH_TRIM set, memory the allocator keeps after it was freed is left out.
        if (qEnvironmentVariableIsSet("PEL_BENCH_TRIM"))
            malloc_trim(0);
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmRSS:"))
                return linha.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        return 0;
    }
};

// ---- A video opened from the lesson menu ----

// The session with lesson 2's first video, whose sound is a tone from its first sample on.
class SessaoVideo : public Sessao {
public:
    static bool montaVideo()
    {
        monta();
        const QString d = curso->file(QStringLiteral("d"));
        return mkcourse::writeMediaWindowPictures(d)
               && test::sound::makeBurstsMp3(d + "/VIDEO/L2V1.mp3", {{1500, 500, 0}}, 0)
               && test::sound::writeVideoWithSound(d + "/VIDEO/LIVRO/L2V1.mp4", d + "/VIDEO/L2V1.mp3");
    }

    // The video's item in column 3, the menu standing still; null when the session could not get there.
    FxLabel* item()
    {
        dispositivosSom = 1;
        SetUp();
        if (!entra())
            return nullptr;
        escolheLicao(2);
        for (const auto& [coluna, tag] : {std::pair{2, QStringLiteral("VLS")}, std::pair{3, QStringLiteral("VL/2/1")}}) {
            FxLabel* achado = nullptr;
            for (int i = 1; menu() && i <= 26 && !achado; ++i)
                if (FxLabel* f = menu()->itemColuna(coluna, i); f && f->Tag() == tag && !f->Caption().isEmpty())
                    achado = f;
            if (!achado || coluna == 3)
                return esperaMenuLivre() ? achado : nullptr;
            clicaMenu(achado);
        }
        return nullptr;
    }

    // Clicks the item and returns the seconds from the click to the first picture of the video
    // playing; the first sample's moment goes to the listener. The window is left once its sound
    // had the time to play a while even when late. Negative when no picture came.
    double abre(FxLabel* alvo)
    {
        std::optional<Clock::time_point> quadro;
        QElapsedTimer desde;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            frmVideos* v = app->forms.find<frmVideos>();
            if (!v || !v->isVisible())
                return;
            if (!quadro && v->MediaControl->isVisible() && v->MediaControl->MediaPosition() > 0
                && v->MediaControl->currentVideoFrame().isValid())
                quadro = Clock::now();
            if ((quadro && Clock::now() - *quadro > std::chrono::milliseconds(2500)) || desde.elapsed() > 15000) {
                vigia.stop();
                clica(v->ImageButtonVideo[5]);
            }
        });
        vigia.start(1);
        desde.start();
        const auto clique = Clock::now();
        clica(alvo);
        if (!quadro)
            return -1;
        return std::chrono::duration<double>(*quadro - clique).count();
    }

    bool menuLivre() const { return esperaMenuLivre(); }
    void sai() { TearDown(); }
};

// Median of kPedidos openings of the video in one session: click to the first sample, or to the
// first picture.
void videoAberto(benchmark::State& state, bool som)
{
    static bool montada = SessaoVideo::montaVideo();
    if (!montada) {
        state.SkipWithError("the video could not be made");
        return;
    }
    SessaoVideo sessao;
    const auto fim = qScopeGuard([&] { sessao.sai(); });
    FxLabel* alvo = sessao.item();
    if (!alvo) {
        state.SkipWithError("the menu did not list the video");
        return;
    }
    mediana(state, [&](Escuta& escuta, Clock::time_point pedido) {
        const double quadro = sessao.abre(alvo);
        const double amostra = escuta.primeiroSomDesde(pedido);
        if (quadro < 0 || amostra < 0)
            return Medida{0, quadro < 0 ? "no picture came" : "nothing reached the sink"};
        if (!sessao.menuLivre())
            return Medida{0, "the menu did not come back"};
        return Medida{som ? amostra : quadro, nullptr};
    });
    if (som)
        state.counters["limit"] = 1.3;
}

constexpr int kMudancas = 200;

// The program's own path, to run each memory figure's session in a process of its own: a session
// run after another in the same process starts from the memory the one before left behind.
QString programa;

// One side of the memory figure, run in this process: prints the growth in bytes, or nothing.
int rodaLadoMemoria(bool comSom)
{
    Sessao::monta();
    Sessao sessao;
    const qint64 bytes = sessao.crescimento(comSom, kMudancas);
    Sessao::desmonta();
    if (bytes < 0)
        return 1;
    printf("%lld\n", static_cast<long long>(bytes));
    return 0;
}

void memoria(benchmark::State& state, bool comSom)
{
    for (auto _ : state) {
        QProcess lado;
        lado.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lado.start(programa, {comSom ? QStringLiteral("--memory-side=sound") : QStringLiteral("--memory-side=silent")});
        bool lido = false;
        const qint64 bytes = lado.waitForFinished(15 * 60 * 1000) && lado.exitCode() == 0
                                 ? lado.readAllStandardOutput().trimmed().toLongLong(&lido)
                                 : -1;
        if (!lido || bytes < 0) {
            state.SkipWithError(lado.state() != QProcess::NotRunning ? "the session did not end in 15 minutes"
                                                                   : "the session did not run");
            lado.kill();
            lado.waitForFinished();
            return;
        }
        state.counters["bytes"] = double(std::max<qint64>(bytes, 1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::Aplicacao application(argc, argv);
    programa = QCoreApplication::applicationFilePath();
    // Before anything of this process plays: the sound libraries keep their first server.
    if (!test::sound::usePrivateServer()) {
        fprintf(stderr, "no sound server\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--memory-side=", 14) == 0)
            return rodaLadoMemoria(qstrcmp(argv[i] + 14, "sound") == 0);
    benchmark::RegisterBenchmark("sound: request to its first sample on the sink|project", latencyProject)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sound: request to its first sample on the sink|raw", latencyRaw)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("video: click to its first sample on the sink|project",
                                 [](benchmark::State& s) { videoAberto(s, true); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("video: click to its first sample on the sink|raw",
                                 [](benchmark::State& s) { videoAberto(s, false); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory growth: 200 screen changes with their sounds|project",
                                 [](benchmark::State& s) {
                                     memoria(s, true);
                                     s.counters["limit"] = 5.0 * 1024 * 1024;
                                 })
        ->Iterations(1)
        ->Repetitions(1);
    benchmark::RegisterBenchmark("memory growth: 200 screen changes with their sounds|raw",
                                 [](benchmark::State& s) { memoria(s, false); })
        ->Iterations(1)
        ->Repetitions(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
