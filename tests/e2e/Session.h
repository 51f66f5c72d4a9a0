// The end-to-end fixture: one vantorel.exe under Wine per App, driven with
// real X input through xdotool and read back through probe.exe, a helper
// that runs in the same Wine prefix and display and answers one line per
// command.
#ifndef VANTOREL_E2E_SESSION_H
#define VANTOREL_E2E_SESSION_H

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "resource.h"

#ifndef IDCANCEL
#define IDCANCEL 2  // the hidden "CANCEL" button: the dialog manager's cancel command
#endif

namespace e2e {

// The Windows build's files: from $VT_E2E_WIN_BIN, else the build folder
// given when the tests were configured.
std::string winBin();
std::string vantorelExe();
std::string notemplateExe();
std::string uncreatableExe();  // its dialog template cannot be made into a window
std::string probeExe();

// A child process in a process group of its own; killed with the group when
// the object goes, and when the test binary dies.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv, bool pipes = false);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit code once the process has ended within the time, else nothing.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    void kill();

    int in = -1, out = -1;  // the child's stdin and stdout, with pipes

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct Reply {
    bool ok = false;
    std::string value;  // unescaped; for "err", the reason
};

// probe.exe, started once per test binary on first use.
class Probe {
public:
    static Probe& get();
    static void shutdown();
    Reply ask(const std::string& command);

private:
    Probe();
    std::unique_ptr<Child> child_;
    std::string pending_;
};

std::string unescape(const std::string& s);
// The "name=value" figures of an answer such as procstats', by name.
std::map<std::string, long long> namedFigures(const std::string& answer);
std::string show(const std::string& s);  // a text with its blanks made visible, for messages

// Polls cond until it holds or the time runs out; true if it held.
bool eventually(const std::function<bool()>& cond, std::chrono::milliseconds timeout = std::chrono::seconds(5));

struct Box {
    std::string handle;
    std::string text, caption, icon;
};

void xdotool(const std::vector<std::string>& args);

class App {
public:
    enum class Start { Dialog, NoDialog };
    // Starts the program with wine, after making sure that no earlier one is
    // left, and (for Start::Dialog) waits until its dialog is up and in front.
    explicit App(const std::string& exe = vantorelExe(), Start start = Start::Dialog);
    // Starts the program through the probe's CreateProcess with the given
    // show command in its start-up information.
    static std::unique_ptr<App> launchWithShowCommand(int showCommand);
    ~App();

    // Reading the dialog.
    std::string text(int id);
    bool checked(int id);
    bool enabled(int id);
    bool visible(int id);
    bool hasImage(int id);
    std::string focus();  // the id of the control with the focus, "none" or "other"
    std::string title();
    bool iconic();
    bool smallIcon();
    bool dialogExists();
    // The program's windows: top-level ones and all their descendants.
    long windowCount();

    // The text of a control once it equals expected, or the last text seen
    // when the time ran out.
    std::string waitText(int id, const std::string& expected,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Message boxes of the program ("Error" boxes).
    std::vector<Box> boxes();
    size_t boxCount();  // without reading them
    // Waits for a box to be open and fully drawn; nothing if none opened.
    std::optional<Box> waitBox(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Presses OK on a box and waits until it is gone.
    bool closeBox(const Box& box);
    // No box opens within the time.
    bool noBoxFor(std::chrono::milliseconds time = std::chrono::milliseconds(600));

    // Real input.
    void click(int id);
    void clickAt(int x, int y);
    void clickCloseBox();
    void type(const std::string& text);
    void key(const std::string& name);
    // Selects the value box's whole text and types text in its place.
    void typeValue(const std::string& text);
    // Puts text on the clipboard and pastes it over the control's whole text;
    // fails the test unless the control took the text from the clipboard.
    void paste(int id, const std::string& text);
    void postClose();  // WM_SYSCOMMAND SC_CLOSE

    // The exit code when the program ends within the time; on timeout the
    // program is killed and the result is empty.
    std::optional<int> waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool running();

private:
    struct ByProbe {};
    explicit App(ByProbe) {}
    std::string ask(const std::string& command);
    void cleanupLeftovers();

    std::unique_ptr<Child> child_;  // wine, when started that way
    bool launchedByProbe_ = false;
    std::optional<int> exitCode_;
};

// The bit fields of a width, most significant first, as the program shows them.
struct Fields {
    std::string b63_32, b31_16, b15_8, b7_0;
};
Fields readFields(App& app);
// The fields once they equal expected, or the last ones seen.
Fields waitFields(App& app, const Fields& expected,
                  std::chrono::milliseconds timeout = std::chrono::seconds(5));
std::string describe(const Fields& f);
bool operator==(const Fields& a, const Fields& b);

// The four widths: the button, the label it puts and the range text.
struct Width {
    int bytes;
    int button;
    const char* label;
    const char* range;
};
inline constexpr Width kWidths[] = {
    {1, IDC_KIND1, "Integer(1)", "-128 ... +127"},
    {2, IDC_KIND2, "Integer(2)", "-32768 ... +32767"},
    {4, IDC_KIND4, "Integer(4)", "-2147483648 ... +2147483647"},
    {8, IDC_KIND8, "Integer(8)", "-9223372036854775808 ... +9223372036854775807"},
};
const Width& widthOf(int bytes);  // 1, 2, 4 or 8
// Clicks the width's button and waits for its label and for the value "0":
// at start the label already reads "Integer(1)", and input that follows must
// not race the click that is still on its way.
void selectWidth(App& app, const Width& w);

}  // namespace e2e

#endif
