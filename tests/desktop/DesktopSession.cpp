/*
 * Starts Xvfb and openbox as child processes and sends them input through one xdotool process per
 * call. start() learns the display number from Xvfb over a pipe, then gives it to the window
 * manager; xdotool() gives the same number to its children and refuses while no Xvfb pid is held.
 * spawn(), waitWithin() and end() carry the child handling: a pid of -1 means no child, and end()
 * restores that value.
 */
#include "DesktopSession.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int DisplayStartMs = 10000;
constexpr int WindowManagerSettleMs = 1500;
constexpr int XdotoolTimeoutMs = 10000;

bool onPath(const char* program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    const QStringList folders = QString::fromLocal8Bit(path).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QByteArray file = (folder + QLatin1Char('/') + QString::fromLatin1(program)).toLocal8Bit();
        if (access(file.constData(), X_OK) == 0)
            return true;
    }
    return false;
}

// Starts the program with its output to outFd (or nowhere) on the display (when given);
// the child is told to end when this process ends.
pid_t spawn(const QStringList& arguments, int outFd, const QByteArray& display)
{
    // Filled completely before argv takes pointers into the strings: a later push_back could move
    // them.
    std::vector<std::string> words;
    for (const QString& argument : arguments)
        words.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The setting survives exec. Linux ties it to the thread that forked, so start() belongs on a
    // thread that lives as long as the session.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!display.isEmpty())
        setenv("DISPLAY", display.constData(), 1);
    const int nowhere = open("/dev/null", O_RDWR);
    dup2(nowhere, 0);
    dup2(outFd >= 0 ? outFd : nowhere, 1);
    dup2(nowhere, 2);
    execvp(argv[0], argv.data());
    // Reached only when exec failed. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
}

// Polls about every 10 ms, as waitpid has no time-out. True means the child is reaped and status
// is set; after false it is still the caller's to end and reap.
bool waitWithin(pid_t pid, int milliseconds, int* status)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void end(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    if (!waitWithin(pid, 3000, &status)) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    // Keeps a second call from signalling a number that may belong to another process by then.
    pid = -1;
}

// The display number Xvfb writes once it listens, or empty after the time-out.
QByteArray readDisplayNumber(int fd)
{
    QByteArray number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DisplayStartMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Waits in slices of 100 ms so that the deadline is looked at again when nothing arrives.
        if (poll(&waiting, 1, 100) <= 0)
            continue;
        char c = 0;
        // End of file means Xvfb is gone: give up at once, dropping digits that no newline
        // completed.
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return number;
        number.append(c);
    }
    return {};
}

} // namespace

DesktopSession& DesktopSession::instance()
{
    static DesktopSession session;
    return session;
}

DesktopSession::~DesktopSession()
{
    stop();
}

bool DesktopSession::start()
{
    for (const char* program : {"Xvfb", "openbox", "xdotool"}) {
        if (!onPath(program)) {
            m_reason = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(program));
            return false;
        }
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        m_reason = QStringLiteral("no pipe for the display number");
        return false;
    }
    // With -displayfd 1 Xvfb picks a free number and writes it to its standard output, here the
    // pipe.
    m_xvfb = spawn({QStringLiteral("Xvfb"), QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")},
                   pipeFds[1], {});
    // While this process held a write end, the read would see no end of file after Xvfb died.
    close(pipeFds[1]);
    const QByteArray number = readDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.isEmpty()) {
        stop();
        m_reason = QStringLiteral("Xvfb did not start");
        return false;
    }
    m_display = ':' + number;
    m_windowManager = spawn({QStringLiteral("openbox"), QStringLiteral("--sm-disable")}, -1, m_display);
    std::this_thread::sleep_for(std::chrono::milliseconds(WindowManagerSettleMs));
    int status = 0;
    // waitpid gives 0 while openbox runs; its pid means it ended within the settling time and is
    // reaped, so the field is reset before stop() could signal it.
    if (m_windowManager <= 0 || waitpid(m_windowManager, &status, WNOHANG) == m_windowManager) {
        m_windowManager = -1;
        stop();
        m_reason = QStringLiteral("openbox did not start");
        return false;
    }
    m_reason.clear();
    return true;
}

void DesktopSession::stop()
{
    // The window manager goes first, while its display is still there.
    end(m_windowManager);
    end(m_xvfb);
}

bool DesktopSession::xdotool(const QStringList& arguments) const
{
    if (!running())
        return false;
    pid_t pid = spawn(QStringList{QStringLiteral("xdotool")} + arguments, -1, m_display);
    int status = 0;
    if (!waitWithin(pid, XdotoolTimeoutMs, &status)) {
        end(pid);
        return false;
    }
    // A failed exec ends with 127 and so counts as false too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DesktopSession::doubleClick(QPoint global) const
{
    // No --sync: it waits for a move, and the pointer may stand there already.
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("--repeat"),
                    QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

bool DesktopSession::click(QPoint global) const
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1")});
}

bool DesktopSession::key(const QString& keys) const
{
    return xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
}

void StartWatchdog(int seconds)
{
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::fprintf(stderr, "desktop tests: stopped after %d seconds\n", seconds);
        // _Exit flushes no streams and runs no destructors, so the session's cleanup cannot hold
        // it up.
        std::fflush(stderr);
        // The display and the window manager end with this process.
        std::_Exit(3);
    }).detach();
}
