/*
 * Runs a program byte for byte and waits for it. RunRaw builds argv and the child's environment
 * before the fork. Standard input comes from /dev/null, standard output goes to a temporary file
 * or to a named file, and standard error goes to a temporary file. It then polls the child every 5
 * ms until it ends or the time-out kills it, and reads the captured output back. RunZrk71 and
 * RunZrk71Text only choose the program and encode the arguments.
 */
#include "RawProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zrk71::test {

namespace {

// An unnamed temporary file for one of the child's outputs.
int TempFile() {
    char name[] = "/tmp/zrk71-raw-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
        // Unlinking at once leaves the descriptor as the file's only handle, so the file is gone
        // once ReadBack closes it.
        unlink(name);
    }
    return fd;
}

QByteArray ReadBack(int fd) {
    QByteArray bytes;
    if (fd < 0) {
        return bytes;
    }
    // The child wrote through a shared file offset, which is left at the end, so the file is
    // rewound before reading.
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, n);
    }
    close(fd);
    return bytes;
}

// A change "FOO=1" drops every inherited "FOO=" entry and appends itself. A bare "FOO" only drops
// them. If a name is changed twice, the later change wins.
std::vector<QByteArray> Environment(const QList<QByteArray> &changes) {
    std::vector<QByteArray> env;
    for (char **e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    for (const QByteArray &change : changes) {
        const qsizetype eq = change.indexOf('=');
        const QByteArray name = (eq < 0 ? change : change.left(eq)) + '=';
        std::erase_if(env, [&name](const QByteArray &e) { return e.startsWith(name); });
        if (eq >= 0) {
            env.push_back(change);
        }
    }
    return env;
}

} // namespace

RawResult RunRaw(const QByteArray &program, const QList<QByteArray> &args,
                 const RawRunOptions &options) {
    RawResult result;
    // Everything the child needs is made before the fork.
    std::vector<QByteArray> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (QByteArray &a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<QByteArray> envStore = Environment(options.environment);
    std::vector<char *> envp;
    for (QByteArray &e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    // There is no O_CREAT or O_TRUNC here, so a named output file must already exist and is
    // overwritten from its start.
    const int outFd = options.stdoutPath.isEmpty()
                          ? TempFile()
                          : open(options.stdoutPath.constData(), O_WRONLY | O_CLOEXEC);
    const int errFd = TempFile();
    const int inFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (outFd < 0 || errFd < 0 || inFd < 0) {
        result.err = "cannot prepare the child's files";
        return result;
    }
    const pid_t pid = fork();
    // In the child, exit code 126 means the working folder could not be entered, and 127 means
    // execve failed. execve does no PATH search.
    if (pid == 0) {
        dup2(inFd, STDIN_FILENO);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        if (!options.workingDirectory.isEmpty() &&
            chdir(options.workingDirectory.constData()) != 0) {
            _exit(126);
        }
        if (options.inChild) {
            options.inChild();
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(inFd);
    if (pid < 0) {
        close(outFd);
        close(errFd);
        result.err = "fork failed";
        return result;
    }
    int status = 0;
    QElapsedTimer timer;
    timer.start();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        // After the kill, the child is reaped with a blocking wait, so status then reports the
        // signal and exited is false.
        if (timer.elapsed() > options.timeoutMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        QThread::msleep(5);
    }
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (options.stdoutPath.isEmpty()) {
        result.out = ReadBack(outFd);
    } else {
        close(outFd);
    }
    result.err = ReadBack(errFd);
    return result;
}

RawResult RunZrk71(const QList<QByteArray> &args, const RawRunOptions &options) {
    return RunRaw(qgetenv("ZRK71_EXE"), args, options);
}

RawResult RunZrk71Text(const QStringList &args, const RawRunOptions &options) {
    QList<QByteArray> raw;
    for (const QString &arg : args) {
        raw << QFile::encodeName(arg);
    }
    return RunZrk71(raw, options);
}

} // namespace zrk71::test
