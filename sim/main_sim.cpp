// zrk71-sim: the TEKO-8 programmer and a ZRK-71 terminal on a pseudo-terminal,
// in real time. Prints the device path and the line to export so that the
// configurator's COM port reaches it. The programmer is also the GSM modem:
// AT commands on the same line reach the modem, and a data call reaches the
// same terminal.
#include "core/io/SafeFile.h"
#include "sim/DeviceModel.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void Usage() {
    std::fprintf(
        stderr,
        "usage: zrk71-sim [options]\n"
        "  --com N               print ZRK71_COM<N>= (default 1)\n"
        "  --memory FILE         keep the terminal's 8192 parameter bytes in FILE\n"
        "  --type TEXT           device type (default \"ZRK-71/02 \")\n"
        "  --version TEXT        firmware version (default V2.04)\n"
        "  --boot-version TEXT   boot-loader version (default B1.3)\n"
        "  --boot-mode           the terminal runs its boot loader\n"
        "  --no-programmer       nothing answers, not even the echo\n"
        "  --no-terminal         only the programmer's echo\n"
        "  --silent-from N       data and update blocks from N on get no echo, no answer\n"
        "  --terminal-silent-from N\n"
        "                        data and update blocks from N on: the echo, no answer\n"
        "  --bad-check-at N      data answer of block N carries a wrong check byte\n"
        "  --nak-at N            data frame of block N answered NAK\n"
        "  --corrupt-block N     block N is kept with its first byte inverted (a read-back\n"
        "                        finds it)\n"
        "  --wrong-status CODE   command CODE (e.g. 0xF0) answered with status 0x22\n"
        "  --garbage N           N noise bytes ahead of every answer\n"
        "  --bad-boot-check      boot-loader answer with a wrong check byte\n"
        "  --realtime            run ahead of ordinary programs when the system allows\n"
        "                        it, so that a busy machine does not delay the answers\n"
        "GSM modem and the terminal behind a data call:\n"
        "  --modem-silent        the modem answers nothing\n"
        "  --modem-echo          the modem echoes its commands\n"
        "  --silent-to TEXT      a command beginning so (AT+CREG?, ?DEV, IO=) gets no answer\n"
        "  --sim-state TEXT      READY, SIM PIN, SIM PUK, SIM PIN2, SIM PUK2, PH_SIM PIN\n"
        "  --sim-pin PIN         the SIM's PIN (default 1234)\n"
        "  --no-network          the modem never registers\n"
        "  --roaming             registered as roaming\n"
        "  --dial-ms N           time from the dial to its answer (default 2000)\n"
        "  --dial-answer TEXT    answer the dial with TEXT (BUSY, NO CARRIER, ...)\n"
        "  --access-code CODE    the code the terminal accepts (default: the I/O\n"
        "                        access code in its parameters)\n"
        "  --code-for NUMBER=CODE\n"
        "                        a call to NUMBER (nine digits) reaches a terminal that\n"
        "                        accepts CODE; repeat it for more terminals (they share\n"
        "                        one memory)\n"
        "  --remote-type TEXT    answer to ?DEV\n"
        "  --remote-version TEXT answer to ?VER\n"
        "  --silent-packet N     packet N (0-31) gets no answer\n"
        "  --refused-packet N    packet N written is answered NAK\n"
        "  --corrupt-packet N    the answer to packet N's request has a bad check byte\n");
}

std::uint64_t NowUs(std::chrono::steady_clock::time_point start) {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
}

// The terminal answers at line rate, and the configurator reads each answer
// after a fixed wait: on a busy machine the simulator must not be kept off the
// processor for that long. It sleeps nearly all the time, so a real-time
// class costs the others nothing. Falls back to a higher nice value, then to
// the ordinary priority.
void RaisePriority() {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    if (sched_setscheduler(0, SCHED_FIFO, &param) == 0) {
        return;
    }
    if (setpriority(PRIO_PROCESS, 0, -10) == 0) {
        std::fprintf(stderr, "zrk71-sim: no real-time priority allowed, running at nice -10\n");
        return;
    }
    std::fprintf(stderr, "zrk71-sim: no higher priority allowed, running at the ordinary one\n");
}

bool LoadMemory(const std::string &path, zrk71::ParameterImage &params) {
    std::ifstream in(path, std::ios::binary);
    zrk71::ParameterImage image{};
    if (!in.read(reinterpret_cast<char *>(image.data()), image.size())) {
        return false;
    }
    params = image;
    return true;
}

// Says once that the memory file cannot be written; the terminal goes on
// with what it holds.
void SaveMemory(const std::string &path, const zrk71::ParameterImage &params) {
    static bool told = false;
    const zrk71::FileError e = zrk71::WriteFileSafely(path, params.data(), params.size());
    if (!e.ok() && !told) {
        told = true;
        std::fprintf(stderr, "zrk71-sim: cannot keep the memory in %s: %s\n", path.c_str(),
                     e.type != zrk71::FileType::Regular ? "not a regular file"
                                                        : std::strerror(e.code));
    }
}

// The longest poll: how long the simulator sleeps at most, and so how far
// it may misjudge when bytes arrived after it was held off the processor.
constexpr int kLongestPollMs = 10;

// When the bytes read after a poll that began at pollUs with timeoutMs arrived
// on the line. Normally now: the poll returns as they come. A poll that
// returned later than its timeout means the simulator was held off the
// processor (a busy machine, or a virtual machine its host paused, which stops
// the configurator too). The configurator wrote them before that, and a
// terminal on a real line would have answered while this process could not
// run: they count as arrived when the poll should have ended at the latest, so
// that the answer is due at once instead of a line time after the pause, when
// the configurator, woken by the same pause, already reads.
std::uint64_t ArrivalUs(std::uint64_t pollUs, int timeoutMs, std::uint64_t nowUs) {
    const std::uint64_t latest = pollUs + static_cast<std::uint64_t>(timeoutMs) * 1000;
    return std::min(nowUs, latest);
}

} // namespace

int main(int argc, char **argv) {
    zrk71::sim::Faults faults;
    zrk71::sim::GsmFaults gsm;
    std::string memory;
    int com = 1;
    bool realtime = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        const auto number = [&]() {
            return static_cast<int>(std::strtol(value().c_str(), nullptr, 0));
        };
        if (arg == "--com") {
            com = number();
        } else if (arg == "--memory") {
            memory = value();
        } else if (arg == "--type") {
            faults.deviceType = value();
        } else if (arg == "--version") {
            faults.version = value();
        } else if (arg == "--boot-version") {
            faults.bootVersion = value();
        } else if (arg == "--boot-mode") {
            faults.bootMode = true;
        } else if (arg == "--no-programmer") {
            faults.programmerAbsent = true;
        } else if (arg == "--no-terminal") {
            faults.terminalAbsent = true;
        } else if (arg == "--silent-from") {
            faults.silentFromBlock = number();
        } else if (arg == "--terminal-silent-from") {
            faults.terminalSilentFromBlock = number();
        } else if (arg == "--bad-check-at") {
            faults.badCheckAtBlock = number();
        } else if (arg == "--nak-at") {
            faults.nakAtBlock = number();
        } else if (arg == "--corrupt-block") {
            faults.corruptBlock = number();
        } else if (arg == "--wrong-status") {
            faults.wrongStatusCommand = number();
        } else if (arg == "--garbage") {
            faults.garbageBytes = number();
        } else if (arg == "--bad-boot-check") {
            faults.badBootCheck = true;
        } else if (arg == "--realtime") {
            realtime = true;
        } else if (arg == "--modem-silent") {
            gsm.silent = true;
        } else if (arg == "--modem-echo") {
            gsm.echo = true;
        } else if (arg == "--silent-to") {
            gsm.silentTo = value();
        } else if (arg == "--sim-state") {
            gsm.simState = value();
        } else if (arg == "--sim-pin") {
            gsm.pin = value();
        } else if (arg == "--no-network") {
            gsm.neverRegisters = true;
        } else if (arg == "--roaming") {
            gsm.roaming = true;
        } else if (arg == "--dial-ms") {
            gsm.dialMs = static_cast<unsigned>(number());
        } else if (arg == "--dial-answer") {
            gsm.dialAnswer = value();
        } else if (arg == "--access-code") {
            gsm.accessCode = value();
        } else if (arg == "--code-for") {
            const std::string pair = value();
            const std::size_t equals = pair.find('=');
            if (equals == std::string::npos) {
                Usage();
                return 2;
            }
            gsm.codeForNumber[pair.substr(0, equals)] = pair.substr(equals + 1);
        } else if (arg == "--remote-type") {
            gsm.devAnswer = value();
        } else if (arg == "--remote-version") {
            gsm.verAnswer = value();
        } else if (arg == "--silent-packet") {
            gsm.silentPacket = number();
        } else if (arg == "--refused-packet") {
            gsm.refusedPacket = number();
        } else if (arg == "--corrupt-packet") {
            gsm.corruptPacket = number();
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }

#ifdef SIGXFSZ
    // Past a file-size limit the memory file's write fails and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (realtime) {
        RaisePriority();
    }
    zrk71::sim::DeviceModel model(faults);
    model.modem().faults() = gsm;
    if (!memory.empty()) {
        LoadMemory(memory, model.params());
    }
    bool dirty = false;
    model.onParamsChanged = [&dirty]() { dirty = true; };

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("zrk71-sim: pseudo-terminal");
        return 1;
    }
    const char *slave = ptsname(master);
    if (slave == nullptr) {
        std::perror("zrk71-sim: ptsname");
        return 1;
    }
    const std::string device = slave;
    // Raw line: no echo or translation by the pseudo-terminal itself.
    termios tio{};
    if (tcgetattr(master, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetspeed(&tio, B19200);
        tcsetattr(master, TCSANOW, &tio);
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::printf("%s\nZRK71_COM%d=%s\n", device.c_str(), com, device.c_str());
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    auto lastSave = start;
    std::uint8_t buf[512];
    while (!g_stop) {
        const std::uint64_t now = NowUs(start);
        const std::uint64_t next = model.NextReadyUs();
        int timeoutMs = kLongestPollMs;
        if (next != UINT64_MAX) {
            timeoutMs = next <= now ? 0 : static_cast<int>((next - now + 999) / 1000);
            timeoutMs = std::min(timeoutMs, kLongestPollMs);
        }
        pollfd pfd{master, POLLIN, 0};
        const int ready = poll(&pfd, 1, timeoutMs);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready > 0 && (pfd.revents & POLLIN) != 0) {
            const ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) {
                model.Receive(buf, static_cast<std::size_t>(n),
                              ArrivalUs(now, timeoutMs, NowUs(start)));
            }
        } else if (ready > 0 && (pfd.revents & POLLHUP) != 0) {
            // Nobody holds the port: what was on the line is lost.
            model.DiscardAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const std::size_t n = model.Take(buf, sizeof buf, NowUs(start));
        for (std::size_t done = 0; done < n;) {
            const ssize_t w = write(master, buf + done, n - done);
            if (w <= 0) {
                break; // the port was closed meanwhile
            }
            done += static_cast<std::size_t>(w);
        }
        if (dirty && !memory.empty() &&
            std::chrono::steady_clock::now() - lastSave > std::chrono::milliseconds(500)) {
            SaveMemory(memory, model.params());
            dirty = false;
            lastSave = std::chrono::steady_clock::now();
        }
    }
    if (dirty && !memory.empty()) {
        SaveMemory(memory, model.params());
    }
    close(master);
    return 0;
}
