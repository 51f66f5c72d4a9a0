/*
 * Runs the program under Wine on an X display and lets tests use it as a user would, with real
 * mouse clicks and keys sent through xdotool. What the windows show is read through a second Wine
 * process, the probe, which gets one command per line and answers each with one line. The probe
 * starts at the first request, serves the whole test run and is shut down after the last test.
 * Every process started here leads a process group of its own, so that its helpers can be killed
 * with it. Since the program reacts in its own time, state is polled against a deadline.
 */
#include "Session.h"

#include "LineEscape.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace e2e {

using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// A variable that is set but empty counts as not set.
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Unix path -> the path Wine's Z: drive gives it.
std::string windowsPath(const std::string& unixPath) {
    // "/a/b.exe" becomes "Z:\a\b.exe". The path must be absolute: without the leading slash
    // Windows would take it relative to the current directory of the drive.
    std::string p = "Z:" + unixPath;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// Splits at any run of white space, so no word is empty and an empty answer gives an empty list.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Changes the environment of the test binary itself, which each child inherits at fork. It
// therefore has to run before the first Wine process starts.
void requireEnvironment() {
    for (const char* name : {"DISPLAY", "WINEPREFIX"})
        if (!std::getenv(name) || !*std::getenv(name))
            throw std::runtime_error(std::string(name) +
                                     " is not set: run the suite with the environment of scripts/common.sh "
                                     "(vt_wine_prefix, vt_start_xvfb)");
    // A non-empty value from the caller is written back unchanged; the default only fills a gap.
    setenv("WINEDEBUG", envOr("WINEDEBUG", "-all").c_str(), 1);
    setenv("WINEDLLOVERRIDES", envOr("WINEDLLOVERRIDES", "mscoree,mshtml=").c_str(), 1);
    setenv("WINEARCH", envOr("WINEARCH", "win32").c_str(), 1);
}

// Children still running when the test binary is stopped by a signal.
std::vector<pid_t> g_groups;

// The negative number addresses the whole process group. Afterwards the default action is restored
// and the signal raised again, so that the test binary still ends by that signal and its caller
// sees the reason.
void killGroups(int sig) {
    for (pid_t g : g_groups) ::kill(-g, SIGKILL);
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

// "windows=3 other=12" gives two entries. Words without "=" are skipped, a repeated name keeps its
// last figure, and a figure that is not a number makes stoll throw.
std::map<std::string, long long> namedFigures(const std::string& answer) {
    std::map<std::string, long long> figures;
    for (const std::string& w : words(answer)) {
        const size_t eq = w.find('=');
        if (eq != std::string::npos) figures[w.substr(0, eq)] = std::stoll(w.substr(eq + 1));
    }
    return figures;
}

// The environment variable replaces the directory compiled in; the paths of all the programs below
// hang on it.
std::string winBin() { return envOr("VT_E2E_WIN_BIN", VANTOREL_WIN_BIN); }
std::string vantorelExe() { return winBin() + "/src/vantorel.exe"; }
std::string notemplateExe() { return winBin() + "/src/vantorel_notemplate.exe"; }
std::string uncreatableExe() { return winBin() + "/src/vantorel_uncreatable.exe"; }
std::string probeExe() { return winBin() + "/tests/e2e/probe/probe.exe"; }

// ---------------------------------------------------------------- Child

Child::Child(const std::vector<std::string>& argv, bool pipes) {
    static bool handlers = false;
    if (!handlers) {
        for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGABRT}) signal(sig, killGroups);
        // Writing to a probe that has died then fails with an error, which ask reports, instead of
        // ending the test binary.
        signal(SIGPIPE, SIG_IGN);
        handlers = true;
    }
    int toChild[2] = {-1, -1}, fromChild[2] = {-1, -1};
    // Close-on-exec keeps these ends out of children started later. One that held a copy would
    // keep the pipe open after its owner had closed it. The copies that dup2 makes below lose the
    // flag and so survive the exec.
    if (pipes && (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0))
        throw std::runtime_error("pipe failed");
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        setpgid(0, 0);
        // Dies with the test binary, whatever ends it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died between the fork and the prctl, and then the death signal never
        // comes. A changed parent id reveals that.
        if (getppid() != parent) _exit(127);
        // Wine's server and its helper processes start from the first Wine
        // process and inherit its descriptors: none may hold the test's own
        // output open, or whoever reads it waits until they are gone.
        int null = open("/dev/null", O_RDWR);
        dup2(pipes ? toChild[0] : null, 0);
        dup2(pipes ? fromChild[1] : null, 1);
        // Only Wine's error output is dropped; another program, such as xdotool, can still print
        // its complaints.
        if (argv[0] == VANTOREL_WINE) dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers copied
        // from the test binary.
        _exit(127);
    }
    // Parent and child both set the group, since either may run first: the child must be in it
    // before it starts helpers, and the parent before it kills by group.
    setpgid(pid_, pid_);
    g_groups.push_back(pid_);
    if (pipes) {
        // The parent gives up the child's ends. If it kept the write end of the answer pipe, a
        // read would never report that the child is gone.
        close(toChild[0]);
        close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
    }
}

Child::~Child() {
    kill();
    if (in >= 0) close(in);
    if (out >= 0) close(out);
}

// Also collects the exit status, which can be had only once; status_ keeps it, and later calls do
// not ask for the process again. A child ended by a signal gets 128 plus the signal's number, so
// SIGKILL (9) gives 137.
bool Child::running() {
    if (status_) return false;
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        return false;
    }
    return r == 0;
}

// An empty result means that the time ran out; the child is then still running and is left alone.
std::optional<int> Child::waitExit(milliseconds timeout) {
    auto end = steady_clock::now() + timeout;
    while (running()) {
        if (steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
    return status_;
}

// The group is signalled even when the child itself has ended, because its helpers may live on.
// The wait that follows leaves no zombie, and -1 marks a child that was collected here. Leaving
// g_groups keeps the signal handler from killing a group that is finished.
void Child::kill() {
    if (pid_ > 0) ::kill(-pid_, SIGKILL);  // the group: also whatever the child started
    if (running()) {
        int st;
        waitpid(pid_, &st, 0);
        status_ = -1;
    }
    for (auto it = g_groups.begin(); it != g_groups.end(); ++it)
        if (*it == pid_) { g_groups.erase(it); break; }
}

// ---------------------------------------------------------------- Probe

namespace {
Probe* g_probe = nullptr;

class ProbeEnvironment : public ::testing::Environment {
public:
    void TearDown() override { Probe::shutdown(); }
};
// Registered while globals are initialised, so before the tests run. GoogleTest owns the object
// and deletes it.
[[maybe_unused]] auto* g_env = ::testing::AddGlobalTestEnvironment(new ProbeEnvironment);
}  // namespace

// The environment comes first because the child inherits it. The ping returns once Wine and the
// probe are up. If it fails, the exception destroys the child and g_probe stays null, so the next
// request tries afresh.
Probe::Probe() {
    requireEnvironment();
    child_ = std::make_unique<Child>(std::vector<std::string>{VANTOREL_WINE, probeExe()}, true);
    Reply r = ask("ping");
    if (!r.ok) throw std::runtime_error("probe.exe did not answer: " + r.value);
}

Probe& Probe::get() {
    if (!g_probe) g_probe = new Probe();
    return *g_probe;
}

void Probe::shutdown() {
    if (!g_probe) return;
    // Written directly, since ask would wait for an answer. The probe gets 3 seconds to leave by
    // itself; deleting the object kills whatever remains.
    if (g_probe->child_->in >= 0) {
        (void)!write(g_probe->child_->in, "quit\n", 5);
        g_probe->child_->waitExit(3s);
    }
    delete g_probe;
    g_probe = nullptr;
}

// Sends one line and waits for one line back. The command must hold no line break of its own, or
// the probe would see two commands and the answers would no longer match the questions.
Reply Probe::ask(const std::string& command) {
    std::string line = command + "\n";
    if (write(child_->in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        return {false, "probe gone"};
    // Generous: the first answer waits for Wine to come up.
    auto end = steady_clock::now() + 60s;
    for (;;) {
        // An answer may arrive in pieces, or with more behind it. Bytes after the line break stay
        // in pending_ for the next call.
        size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string answer = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (!answer.empty() && answer.back() == '\r') answer.pop_back();
            Reply r;
            // "ok 12" gives the value "12", and a bare "ok" an empty one. A failing answer loses
            // its first four characters; one of four or fewer is passed on whole.
            r.ok = answer.rfind("ok", 0) == 0;
            std::string rest = answer.size() > 3 ? answer.substr(3) : "";
            if (!r.ok) rest = answer.size() > 4 ? answer.substr(4) : answer;
            r.value = rest;
            return r;
        }
        int left = static_cast<int>(duration_cast<milliseconds>(end - steady_clock::now()).count());
        if (left <= 0) return {false, "probe did not answer " + command};
        pollfd p{child_->out, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the deadline decides.
        if (poll(&p, 1, left) <= 0) continue;
        char buf[4096];
        ssize_t n = read(child_->out, buf, sizeof buf);
        if (n <= 0) return {false, "probe gone"};
        pending_.append(buf, n);
    }
}

// ---------------------------------------------------------------- helpers

std::string unescape(const std::string& s) { return line::unescape(s); }

// Makes blanks visible in failure messages. The count is that of the original bytes, not of the
// dots, which take two bytes each: "1 " is reported as 2 chars.
std::string show(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == ' ') out += "\xC2\xB7";  // a middle dot per blank
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\" (" + std::to_string(s.size()) + " chars)";
}

// The condition is tested before the clock, so it is tried at least once, even with a timeout of
// zero, and once more after the last sleep.
bool eventually(const std::function<bool()>& cond, milliseconds timeout) {
    auto end = steady_clock::now() + timeout;
    for (;;) {
        if (cond()) return true;
        if (steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

// Waits for xdotool to finish, so that the input has been sent before the test goes on. One that
// hangs is killed when c goes out of scope.
void xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{VANTOREL_XDOTOOL};
    argv.insert(argv.end(), args.begin(), args.end());
    Child c(argv);
    if (!c.waitExit(20s)) ADD_FAILURE() << "xdotool did not finish";
}

// ---------------------------------------------------------------- App

App::App(const std::string& exe, Start start) {
    // Windows of an earlier run must be gone first, or the search below could find the wrong
    // dialog.
    cleanupLeftovers();
    child_ = std::make_unique<Child>(std::vector<std::string>{VANTOREL_WINE, exe});
    if (start == Start::Dialog) {
        Reply r = Probe::get().ask("find 20000");
        if (!r.ok) throw std::runtime_error("the dialog did not open: " + r.value);
        // Keys go to the foreground window: wait until that is the dialog.
        EXPECT_TRUE(eventually([&] { return ask("foreground") == "1"; }, 5s))
            << "the dialog did not come to the front";
    }
}

// Here the probe starts the program, because a plain exec has no place for a show command. There
// is no wait for the foreground, which a minimised window need not reach.
std::unique_ptr<App> App::launchWithShowCommand(int showCommand) {
    std::unique_ptr<App> app(new App(ByProbe{}));
    app->cleanupLeftovers();
    Reply r = Probe::get().ask("launch " + std::to_string(showCommand) + " " + windowsPath(vantorelExe()));
    if (!r.ok) throw std::runtime_error("launch failed: " + r.value);
    // Set before the search for the dialog: if that throws, the destructor already knows whose
    // process it has to wait for.
    app->launchedByProbe_ = true;
    r = Probe::get().ask("find 20000");
    if (!r.ok) throw std::runtime_error("the dialog did not open: " + r.value);
    return app;
}

void App::cleanupLeftovers() {
    Probe& p = Probe::get();
    p.ask("forget");
    p.ask("killall");
}

App::~App() {
    Probe& p = Probe::get();
    if (running()) p.ask("killall");
    if (launchedByProbe_) p.ask("wait 3000");
    if (child_) child_->kill();
    p.ask("forget");
}

// A refused command is recorded as a test failure and gives an empty text. The yes/no queries
// below then return false.
std::string App::ask(const std::string& command) {
    Reply r = Probe::get().ask(command);
    if (!r.ok) {
        ADD_FAILURE() << "probe: " << command << ": " << r.value;
        return "";
    }
    return r.value;
}

std::string App::text(int id) { return unescape(ask("text " + std::to_string(id))); }
bool App::checked(int id) { return ask("checked " + std::to_string(id)) == "1"; }
bool App::enabled(int id) { return ask("enabled " + std::to_string(id)) == "1"; }
bool App::visible(int id) { return ask("visible " + std::to_string(id)) == "1"; }
bool App::hasImage(int id) { return ask("image " + std::to_string(id)) == "1"; }
std::string App::focus() { return ask("focus"); }
std::string App::title() { return unescape(ask("title")); }
bool App::iconic() { return ask("iconic") == "1"; }
bool App::smallIcon() {
    auto w = words(ask("smallicon"));
    return !w.empty() && w[0] == "1";
}
bool App::dialogExists() { return ask("exists") == "1"; }

// -1 stands for an answer without the figure, so that it cannot pass for a count of 0.
long App::windowCount() {
    const auto figures = namedFigures(ask("procstats"));
    const auto windows = figures.find("windows");
    return windows == figures.end() ? -1 : static_cast<long>(windows->second);
}

// Returns the last text seen instead of success or failure, so that the caller's comparison can
// print what was really there.
std::string App::waitText(int id, const std::string& expected, milliseconds timeout) {
    std::string last;
    eventually([&] { return (last = text(id)) == expected; }, timeout);
    return last;
}

std::vector<Box> App::boxes() {
    std::vector<Box> out;
    for (const std::string& h : words(ask("boxes"))) {
        Box b;
        b.handle = h;
        // Asked of the probe directly: a box that closes between the listing and these questions
        // is skipped and does not fail the test.
        Reply t = Probe::get().ask("boxtext " + h);
        Reply c = Probe::get().ask("boxcaption " + h);
        if (!t.ok || !c.ok) continue;  // closed meanwhile
        b.text = unescape(t.value);
        b.caption = unescape(c.value);
        out.push_back(b);
    }
    return out;
}

size_t App::boxCount() { return words(ask("boxes")).size(); }

std::optional<Box> App::waitBox(milliseconds timeout) {
    std::optional<Box> found;
    eventually([&] {
        auto bs = boxes();
        if (bs.empty()) return false;
        found = bs.front();
        return true;
    }, timeout);
    // No box in time gives an empty result. From here on a box is returned in any case; its icon
    // may still be "unknown" after 3 seconds, or "gone" if it closed.
    if (!found) return found;
    // The icon is read off the screen: wait until the box has been drawn.
    eventually([&] {
        Reply r = Probe::get().ask("boxicon " + found->handle);
        found->icon = r.ok ? words(r.value).at(0) : "gone";
        return found->icon != "unknown";
    }, 3s);
    return found;
}

// Success means that this box has left the list within 5 seconds; others may stay open.
bool App::closeBox(const Box& box) {
    Reply r = Probe::get().ask("boxok " + box.handle);
    if (!r.ok) return false;
    return eventually([&] {
        for (const Box& b : boxes())
            if (b.handle == box.handle) return false;
        return true;
    }, 5s);
}

// A true answer takes the full time, a false one comes as soon as a box is seen.
bool App::noBoxFor(milliseconds time) {
    auto end = steady_clock::now() + time;
    do {
        if (!boxes().empty()) return false;
        std::this_thread::sleep_for(50ms);
    } while (steady_clock::now() < end);
    return true;
}

void App::clickAt(int x, int y) {
    // Two clicks at one spot within the double-click time would make a double click.
    static steady_clock::time_point last;
    static int lastX = -100, lastY = -100;
    // After a click at (100, 50), one at (103, 52) 200 ms later waits another 500 ms; one at (100,
    // 60) goes out at once. The starting values lie far enough outside the screen for the first
    // click not to wait.
    if (std::abs(x - lastX) < 8 && std::abs(y - lastY) < 8) {
        auto since = steady_clock::now() - last;
        if (since < 700ms) std::this_thread::sleep_for(700ms - since);
    }
    xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    last = steady_clock::now();
    lastX = x;
    lastY = y;
}

void App::click(int id) {
    auto w = words(ask("centre " + std::to_string(id)));
    // A failed query gives no words. The failure is already recorded, so nothing is clicked.
    if (w.size() != 2) return;
    clickAt(std::stoi(w[0]), std::stoi(w[1]));
}

void App::clickCloseBox() {
    auto w = words(ask("closebox"));
    if (w.size() != 2) return;
    clickAt(std::stoi(w[0]), std::stoi(w[1]));
}

// The "--" ends the options, so that a text such as "-128" is typed and not read as one.
void App::type(const std::string& text) { xdotool({"type", "--delay", "40", "--", text}); }
void App::key(const std::string& name) { xdotool({"key", "--delay", "40", name}); }

// End and then Shift+Home select the whole text, so the first character typed replaces it.
void App::typeValue(const std::string& text) {
    click(IDC_VALUE);
    key("End");
    key("shift+Home");
    type(text);
}

// Escaping keeps a text with line breaks within a single command line.
void App::paste(int id, const std::string& text) { ask("paste " + std::to_string(id) + " " + line::escape(text)); }
void App::postClose() { ask("sysclose"); }

// A program started by the probe is no child of this process, so its dialog stands for it.
bool App::running() {
    if (exitCode_) return false;
    if (child_ && !launchedByProbe_) return child_->running();
    if (launchedByProbe_) return dialogExists();
    return false;
}

std::optional<int> App::waitExit(milliseconds timeout) {
    // An exit code once obtained is kept, and asking again needs no process.
    if (exitCode_) return exitCode_;
    std::optional<int> code;
    if (launchedByProbe_) {
        Reply r = Probe::get().ask("wait " + std::to_string(timeout.count()));
        if (r.ok) code = std::stoi(r.value);
    } else {
        code = child_->waitExit(timeout);
    }
    // On a timeout the program is killed, so that it cannot disturb the next test, and the empty
    // result tells the caller.
    if (!code) {
        Probe::get().ask("killall");
        if (child_) child_->kill();
        return code;
    }
    exitCode_ = code;
    return code;
}

// ---------------------------------------------------------------- fields

Fields readFields(App& app) {
    return {app.text(IDC_BITS_63_32), app.text(IDC_BITS_31_16), app.text(IDC_BITS_15_8), app.text(IDC_BITS_7_0)};
}

Fields waitFields(App& app, const Fields& expected, milliseconds timeout) {
    Fields last;
    eventually([&] { return (last = readFields(app)) == expected; }, timeout);
    return last;
}

std::string describe(const Fields& f) {
    return "[63..32 " + show(f.b63_32) + ", 31..16 " + show(f.b31_16) + ", 15..8 " + show(f.b15_8) + ", 7..0 " +
           show(f.b7_0) + "]";
}

bool operator==(const Fields& a, const Fields& b) {
    return a.b63_32 == b.b63_32 && a.b31_16 == b.b31_16 && a.b15_8 == b.b15_8 && a.b7_0 == b.b7_0;
}

// ---------------------------------------------------------------- widths

const Width& widthOf(int bytes) {
    // The reference points into the table kWidths, not to a copy.
    for (const Width& w : kWidths)
        if (w.bytes == bytes) return w;
    throw std::invalid_argument("no width of " + std::to_string(bytes) + " bytes");
}

// Waits until both the label and the value "0" are shown, so that a test types only after the
// program has dealt with the click. A failed ASSERT leaves this function only; the calling test
// runs on with the failure recorded.
void selectWidth(App& app, const Width& w) {
    app.click(w.button);
    ASSERT_EQ(app.waitText(IDC_KIND_LABEL, w.label), w.label);
    ASSERT_EQ(app.waitText(IDC_VALUE, "0"), "0");
}

}  // namespace e2e
