/*
 * Forks a child to run the caller's function and brings the outcome back over two pipes, one for
 * the answer and one for whatever the child prints. The child sends one status byte, then the
 * returned bytes or the error text, and exits. The parent polls both pipes in short rounds, feeds
 * printed text through the line filter into the result, and checks time, answer size and memory as
 * it goes. Once the child is reaped, the parent's own reason for stopping it outranks the exit
 * status, and the status byte counts only after a normal exit.
 */
#include "base/Contained.h"

#include "base/Error.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// A sanitizer's death hook (a fuzzer's, which saves the input as a crash of its own) must not
// run in the child: the child's failure is the parent's to report.
extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));

namespace pel {
namespace {

// Pages of a process from /proc/<pid>/statm: field 0 is its address space, field 1 its
// resident set; -1 when unreadable.
qint64 statmBytes(pid_t pid, int field)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/statm", int(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[128] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    // A process that is already gone can fail here as well as at the open, so callers must be
    // ready for -1 at any moment.
    if (n <= 0)
        return -1;
    const char* at = text;
    // Fields are separated by single blanks, so field 1 of "500 120 30" starts after the first
    // blank; strtoll then stops at the next one.
    for (int i = 0; i < field; ++i) {
        at = std::strchr(at, ' ');
        if (!at)
            return -1;
        ++at;
    }
    return std::strtoll(at, nullptr, 10) * ::sysconf(_SC_PAGESIZE);
}

// Repeats until everything is out, since a pipe may take only part of a write. An error ends it
// silently: the child has nobody left to tell.
void writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 16)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= n;
    }
}

[[noreturn]] void runChild(const std::function<QByteArray()>& work, const ContainedLimits& limits, int answerFd,
                           int warningFd)
{
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(nullptr);
    // Handlers inherited from the program would run in the child. With the default action a crash
    // ends it by that signal, which the parent can then name.
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE})
        std::signal(sig, SIG_DFL);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // Measured from the size at the fork, so that a program that reserved much address space
    // up front (a sanitizer's shadow) keeps the same allowance.
    const qint64 size = statmBytes(::getpid(), 0);
    // Without a readable size no address space limit is set, and only the parent's check of
    // resident memory remains.
    if (size > 0) {
        const rlim_t cap = rlim_t(size + limits.memoryBytes);
        const rlimit memory{cap, cap};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    ::dup2(warningFd, STDOUT_FILENO);
    ::dup2(warningFd, STDERR_FILENO);

    // Stays 'E' until the work has returned, so every path through a catch block reports an error
    // without setting it.
    char status = 'E';
    QByteArray answer;
    try {
        answer = work();
        status = 'K';
    } catch (const Error& e) {
        answer = e.text().toUtf8();
    } catch (const std::bad_alloc&) {
        answer = "out of memory";
    } catch (...) {
        answer = "the work failed";
    }
    // _exit does not flush stdio, so text still buffered would be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    // The status byte must go first, as the parent takes byte 0 as the status and the rest as the
    // answer. It also makes an empty answer differ from no answer.
    writeAll(answerFd, &status, 1);
    writeAll(answerFd, answer.constData(), answer.size());
    ::_exit(0);
}

// Splits what the child writes into lines and keeps each distinct line once.
class WarningFilter {
public:
    explicit WarningFilter(ContainedResult& result, int keep) : result_(result), keep_(keep) {}
    void add(const char* data, qsizetype size)
    {
        // A read can end in the middle of a line, so the tail waits for the next one: "ab\ncd"
        // passes on "ab" and keeps "cd".
        pending_.append(data, size);
        qsizetype start = 0;
        for (qsizetype nl; (nl = pending_.indexOf('\n', start)) >= 0; start = nl + 1)
            line(pending_.mid(start, nl - start));
        pending_.remove(0, start);
        if (pending_.size() > kLongestLine) { // a flood without line ends
            line(pending_);
            pending_.clear();
        }
    }
    // Passes on a last line that had no line end. Call it once reading is over; an empty remainder
    // adds nothing.
    void finish()
    {
        line(pending_);
        pending_.clear();
    }

private:
    static constexpr qsizetype kLongestLine = 4096;
    void line(const QByteArray& bytes)
    {
        const QString text = QString::fromUtf8(bytes.left(kLongestLine)).trimmed();
        if (text.isEmpty())
            return;
        // Lines past the limit are not remembered, so seen_ never holds more than keep_ entries,
        // and each further occurrence is counted again. Blank lines were left out above and are
        // not counted.
        if (seen_.contains(text) || result_.warnings.size() >= keep_) {
            ++result_.warningsDropped;
            return;
        }
        seen_.insert(text);
        result_.warnings << text;
    }
    // The caller's own result, filled in place, so it must outlive the filter.
    ContainedResult& result_;
    int keep_;
    QByteArray pending_;
    QSet<QString> seen_;
};

} // namespace

ContainedResult runContained(const std::function<QByteArray()>& work, const ContainedLimits& limits)
{
    ContainedResult result;
    int answerPipe[2];
    int warningPipe[2];
    if (::pipe2(answerPipe, O_CLOEXEC) != 0) {
        result.failure = QStringLiteral("the reader could not be started");
        return result;
    }
    if (::pipe2(warningPipe, O_CLOEXEC) != 0) {
        ::close(answerPipe[0]);
        ::close(answerPipe[1]);
        result.failure = QStringLiteral("the reader could not be started");
        return result;
    }
    // Text still buffered at the fork would be copied into the child, whose own flush would send
    // it down the warning pipe as if the work had printed it.
    std::fflush(stdout);
    std::fflush(stderr);
    const qint64 residentAtFork = statmBytes(::getpid(), 1);
    const pid_t child = ::fork();
    // Each side closes the pipe ends it does not use. If the parent kept its write ends, its reads
    // would never see the end of the stream and the loop would run until the time limit.
    if (child == 0) {
        ::close(answerPipe[0]);
        ::close(warningPipe[0]);
        runChild(work, limits, answerPipe[1], warningPipe[1]);
    }
    ::close(answerPipe[1]);
    ::close(warningPipe[1]);
    if (child < 0) {
        ::close(answerPipe[0]);
        ::close(warningPipe[0]);
        result.failure = QStringLiteral("the reader could not be started");
        return result;
    }

    QElapsedTimer clock;
    clock.start();
    QByteArray answer;
    WarningFilter warnings(result, limits.warningLines);
    pollfd fds[2] = {{answerPipe[0], POLLIN, 0}, {warningPipe[0], POLLIN, 0}};
    QString stopped;
    char buffer[1 << 16];
    // A closed pipe has its descriptor set to -1, which poll ignores; the loop ends when both are
    // closed.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const qint64 left = limits.milliseconds - clock.elapsed();
        if (left <= 0) {
            stopped = QStringLiteral("it took longer than %1 s").arg(limits.milliseconds / 1000.0);
            break;
        }
        // Short rounds, so that the memory check below runs while the child works.
        if (::poll(fds, 2, int(std::min<qint64>(left, 10))) < 0 && errno != EINTR)
            break;
        for (pollfd& p : fds) {
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means that the child's write end is closed, normally because it exited.
            if (n <= 0) {
                ::close(p.fd);
                p.fd = -1;
            } else if (&p == &fds[0]) {
                answer.append(buffer, n);
            } else {
                warnings.add(buffer, n);
            }
        }
        // The extra 1 is the status byte. Checked after each round, so the excess held is at most
        // one buffer.
        if (answer.size() > limits.answerBytes + 1) {
            stopped = QStringLiteral("it gave more than %1 MB").arg(limits.answerBytes >> 20);
            break;
        }
        const qint64 resident = statmBytes(child, 1);
        // Skipped when the size at the fork was unreadable; a child reading of -1 can never exceed
        // the sum.
        if (residentAtFork > 0 && resident > residentAtFork + limits.memoryBytes) {
            stopped = QStringLiteral("it needed more than %1 MB of memory").arg(limits.memoryBytes >> 20);
            break;
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0)
            ::close(p.fd);
    warnings.finish();

    int status = 0;
    // The kill must be followed by a wait, or the dead child would stay as a zombie.
    if (!stopped.isEmpty()) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    } else {
        // Both pipes are closed: the child is ending, unless it closed them and went on.
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (clock.elapsed() > limits.milliseconds) {
                stopped = QStringLiteral("it took longer than %1 s").arg(limits.milliseconds / 1000.0);
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            ::usleep(1000);
        }
    }

    // Tested first, because a child killed by the parent would otherwise be reported as stopped on
    // signal 9.
    if (!stopped.isEmpty())
        result.failure = stopped;
    else if (WIFSIGNALED(status))
        result.failure = QStringLiteral("it stopped on signal %1").arg(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.isEmpty())
        result.failure = QStringLiteral("it ended without an answer (status %1)").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    else {
        // "Kabc" gives ok with "abc"; "E" and a text gives ok == false with that text, and failure
        // stays empty in both cases.
        result.ok = answer.at(0) == 'K';
        result.answer = answer.mid(1);
    }
    return result;
}

} // namespace pel
