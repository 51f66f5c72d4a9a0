// probe.exe: runs beside vantorel.exe in the same Wine prefix and display and
// answers questions about its windows. One command per line on stdin, one
// answer line on stdout: "ok ..." or "err ...". Texts in answers and in the
// last argument of "paste" are escaped (\\ \n \r \t \xHH) so that each stays
// on one line. Everything sent to the program goes through SendMessageTimeout,
// SendNotifyMessage or PostMessage, so the probe never blocks on a program
// that sits inside a message box or a handler.
#include <windows.h>
#include <tlhelp32.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "LineEscape.h"

namespace {

const UINT kTimeoutMs = 2000;
const int kPasteMs = 30000;    // for a paste to arrive
HWND g_dlg = nullptr;          // the program's dialog, once found
HWND g_owner = nullptr;        // the probe's hidden window (clipboard owner)
HANDLE g_launched = nullptr;   // process started by "launch"

using line::escape;
using line::unescape;

std::string className(HWND h) {
    char buf[256] = {};
    GetClassNameA(h, buf, sizeof buf);
    return buf;
}

bool sendTimeout(HWND h, UINT msg, WPARAM w, LPARAM l, DWORD_PTR* result) {
    return SendMessageTimeoutA(h, msg, w, l, SMTO_ABORTIFHUNG, kTimeoutMs, result) != 0;
}

bool windowText(HWND h, std::string& out) {
    DWORD_PTR len = 0;
    if (!sendTimeout(h, WM_GETTEXTLENGTH, 0, 0, &len)) return false;
    std::vector<char> buf(len + 2, '\0');
    DWORD_PTR got = 0;
    if (!sendTimeout(h, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), &got))
        return false;
    out.assign(buf.data(), got);
    return true;
}

struct Top {
    HWND hwnd;
    DWORD pid;
    std::string cls, title;
    bool visible;
};

BOOL CALLBACK collectTop(HWND h, LPARAM l) {
    auto* v = reinterpret_cast<std::vector<Top>*>(l);
    Top t{h, 0, className(h), "", IsWindowVisible(h) != FALSE};
    GetWindowThreadProcessId(h, &t.pid);
    windowText(h, t.title);
    v->push_back(t);
    return TRUE;
}

std::vector<Top> topWindows() {
    std::vector<Top> v;
    EnumWindows(collectTop, reinterpret_cast<LPARAM>(&v));
    return v;
}

// The program's dialog: a visible top-level dialog titled "Vantorel" of another process.
HWND findDialog() {
    for (const Top& t : topWindows())
        if (t.pid != GetCurrentProcessId() && t.visible && t.cls == "#32770" && t.title == "Vantorel")
            return t.hwnd;
    return nullptr;
}

// Open message boxes: visible top-level dialogs captioned "Error" of another process.
std::vector<HWND> findBoxes() {
    std::vector<HWND> out;
    for (const Top& t : topWindows())
        if (t.pid != GetCurrentProcessId() && t.visible && t.cls == "#32770" && t.title == "Error" &&
            t.hwnd != g_dlg)
            out.push_back(t.hwnd);
    return out;
}

HWND control(int id) {
    return g_dlg ? GetDlgItem(g_dlg, id) : nullptr;
}

// A w x h canvas of 32-bit BGRX pixels, top row first; draw runs on its DC.
template <typename Draw>
std::vector<DWORD> canvas(HDC like, int w, int h, Draw draw) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(like);
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    draw(mem, static_cast<DWORD*>(bits));
    GdiFlush();
    std::vector<DWORD> out(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + w * h);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return out;
}

// Pixels of a screen rectangle.
std::vector<DWORD> grab(HDC src, int x, int y, int w, int h) {
    return canvas(src, w, h, [&](HDC mem, DWORD*) { BitBlt(mem, 0, 0, w, h, src, x, y, SRCCOPY); });
}

// The probe's own drawing of a standard icon on a given background.
std::vector<DWORD> drawIcon(LPCSTR which, int w, int h, DWORD background) {
    HDC screen = GetDC(nullptr);
    std::vector<DWORD> out = canvas(screen, w, h, [&](HDC mem, DWORD* bits) {
        for (int i = 0; i < w * h; ++i) bits[i] = background;
        DrawIconEx(mem, 0, 0, LoadIconA(nullptr, which), 0, 0, 0, nullptr, DI_NORMAL);
    });
    ReleaseDC(nullptr, screen);
    return out;
}

double difference(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
    return a.empty() ? 1e9 : sum / (3.0 * a.size());
}

struct IconChild { HWND found = nullptr; };
BOOL CALLBACK findIconChild(HWND h, LPARAM l) {
    auto* r = reinterpret_cast<IconChild*>(l);
    if (className(h) == "Static" && (GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        r->found = h;
        return FALSE;
    }
    return TRUE;
}

// Which standard icon a message box shows: the box's icon control, when it
// holds an icon and is visible, is compared pixel by pixel on screen with the
// probe's own drawing of each standard icon (icon handles differ by process).
std::string boxIcon(HWND box) {
    IconChild ic;
    EnumChildWindows(box, findIconChild, reinterpret_cast<LPARAM>(&ic));
    if (!ic.found || !IsWindowVisible(ic.found)) return "none";
    DWORD_PTR icon = 0;
    if (!sendTimeout(ic.found, STM_GETICON, 0, 0, &icon)) return "unknown timeout";
    if (!icon) return "none";
    RECT r;
    GetWindowRect(ic.found, &r);
    int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
    HDC screen = GetDC(nullptr);
    std::vector<DWORD> shot = grab(screen, r.left, r.top, w, h);
    ReleaseDC(nullptr, screen);
    DWORD background = shot.empty() ? 0 : shot[0];
    struct { const char* name; LPCSTR id; } kinds[] = {
        {"warning", IDI_WARNING}, {"error", IDI_ERROR}, {"information", IDI_INFORMATION},
        {"question", IDI_QUESTION}};
    std::string best = "unknown";
    double bestScore = 1e9;
    std::ostringstream scores;
    for (auto& k : kinds) {
        double d = difference(shot, drawIcon(k.id, w, h, background));
        scores << ' ' << k.name << '=' << d;
        if (d < bestScore) { bestScore = d; best = k.name; }
    }
    if (bestScore > 8.0) best = "unknown";
    return best + scores.str();
}

double segmentDistance(DWORD p, DWORD a, DWORD b) {
    double pv[3], av[3], bv[3];
    for (int i = 0; i < 3; ++i) {
        pv[i] = (p >> (8 * i)) & 0xFF;
        av[i] = (a >> (8 * i)) & 0xFF;
        bv[i] = (b >> (8 * i)) & 0xFF;
    }
    double ab2 = 0, t = 0;
    for (int i = 0; i < 3; ++i) {
        ab2 += (bv[i] - av[i]) * (bv[i] - av[i]);
        t += (pv[i] - av[i]) * (bv[i] - av[i]);
    }
    t = ab2 > 0 ? std::min(1.0, std::max(0.0, t / ab2)) : 0;
    double d2 = 0;
    for (int i = 0; i < 3; ++i) {
        double q = av[i] + t * (bv[i] - av[i]) - pv[i];
        d2 += q * q;
    }
    return std::sqrt(d2);
}

DWORD toBgrx(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// WM_GETICON does not cross processes under Wine, so the small icon is looked
// for on screen: Wine draws it at the left end of the title bar. Pixels there
// that are neither the caption's background nor a blend of it with the
// caption's text colour belong to an icon; the title text alone has none.
int smallIconPixels() {
    RECT r;
    if (!GetWindowRect(g_dlg, &r)) return -1;
    int frameX = GetSystemMetrics(SM_CXFIXEDFRAME), frameY = GetSystemMetrics(SM_CYFIXEDFRAME);
    int w = GetSystemMetrics(SM_CXSMICON) + 6, h = GetSystemMetrics(SM_CYCAPTION) - 2;
    HDC screen = GetDC(nullptr);
    std::vector<DWORD> shot = grab(screen, r.left + frameX, r.top + frameY, w, h);
    ReleaseDC(nullptr, screen);
    DWORD texts[] = {toBgrx(GetSysColor(COLOR_CAPTIONTEXT)), toBgrx(GetSysColor(COLOR_INACTIVECAPTIONTEXT))};
    int n = 0;
    for (int y = 1; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            DWORD bg = shot[x], p = shot[y * w + x];
            double d = std::min(segmentDistance(p, bg, texts[0]), segmentDistance(p, bg, texts[1]));
            if (d > 60) ++n;
        }
    return n;
}

std::string focusName() {
    if (!g_dlg) return "none";
    GUITHREADINFO gti = {};
    gti.cbSize = sizeof gti;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(g_dlg, nullptr), &gti) || !gti.hwndFocus) return "none";
    if (GetAncestor(gti.hwndFocus, GA_ROOT) != g_dlg) return "other";
    HWND h = gti.hwndFocus;
    while (GetParent(h) && GetParent(h) != g_dlg) h = GetParent(h);
    return std::to_string(GetDlgCtrlID(h));
}

// The centre of the close box: the title-bar point that the window itself
// reports as HTCLOSE, found by hit-testing along the middle of the caption.
bool closeBoxCentre(int& x, int& y) {
    RECT r;
    if (!GetWindowRect(g_dlg, &r)) return false;
    y = r.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    int lo = -1, hi = -1;
    for (int px = r.right - 1; px > r.right - 120 && px > r.left; --px) {
        DWORD_PTR hit = 0;
        if (!sendTimeout(g_dlg, WM_NCHITTEST, 0, MAKELPARAM(px, y), &hit)) return false;
        if (hit == HTCLOSE) {
            if (hi < 0) hi = px;
            lo = px;
        } else if (hi >= 0) {
            break;
        }
    }
    if (hi < 0) return false;
    x = (lo + hi) / 2;
    return true;
}

int killPrograms() {
    int n = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 pe = {};
    pe.dwSize = sizeof pe;
    for (BOOL more = Process32First(snap, &pe); more; more = Process32Next(snap, &pe)) {
        std::string name = pe.szExeFile;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name.rfind("vantorel", 0) != 0) continue;
        HANDLE p = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pe.th32ProcessID);
        if (!p) continue;
        if (TerminateProcess(p, 1)) ++n;
        WaitForSingleObject(p, 5000);
        CloseHandle(p);
    }
    CloseHandle(snap);
    return n;
}

// The text of the last paste. The clipboard offers it by delayed rendering:
// the edit box's read of it reaches the probe as WM_RENDERFORMAT, the proof
// that the paste arrived. Nothing else reads it here: a paste into a
// read-only box, which reads nothing, is never rendered.
std::string g_clipText;
bool g_clipRead = false;

void renderClipText() {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, g_clipText.size() + 1);
    std::memcpy(GlobalLock(mem), g_clipText.c_str(), g_clipText.size() + 1);
    GlobalUnlock(mem);
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
}

LRESULT CALLBACK ownerProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_RENDERFORMAT && w == CF_TEXT) {
        renderClipText();
        g_clipRead = true;
        return 0;
    }
    return DefWindowProcA(h, msg, w, l);
}

bool setClipboard(const std::string& text) {
    for (int i = 0; i < 50 && !OpenClipboard(g_owner); ++i) Sleep(20);
    if (!EmptyClipboard()) { CloseClipboard(); return false; }
    g_clipText = text;
    g_clipRead = false;
    SetClipboardData(CF_TEXT, nullptr);
    CloseClipboard();
    return true;
}

// What can be counted of the dialog's process under Wine: its windows
// (top-level, message-only and all their descendants), its kernel handles,
// its commit (PagefileUsage) and working set in bytes. GDI and USER objects
// cannot be: Wine's GetGuiResources answers 0 for every process. Nor does
// GetProcessHandleCount count (it answers 0 whatever the process holds), so
// handles are counted in the system's handle list instead.
struct WindowCount {
    DWORD pid;
    long n;
};

BOOL CALLBACK countChild(HWND, LPARAM l) {
    ++reinterpret_cast<WindowCount*>(l)->n;
    return TRUE;
}

void countWindow(HWND h, WindowCount& c) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != c.pid) return;
    ++c.n;
    EnumChildWindows(h, countChild, reinterpret_cast<LPARAM>(&c));  // all descendants
}

BOOL CALLBACK countTop(HWND h, LPARAM l) {
    countWindow(h, *reinterpret_cast<WindowCount*>(l));
    return TRUE;
}

long windowsOf(DWORD pid) {
    WindowCount c{pid, 0};
    EnumWindows(countTop, reinterpret_cast<LPARAM>(&c));
    for (HWND h = nullptr; (h = FindWindowExA(HWND_MESSAGE, h, nullptr, nullptr)) != nullptr;)
        countWindow(h, c);
    return c.n;
}

long handlesOf(DWORD pid) {
    std::vector<char> buf(1 << 16);
    NTSTATUS status;
    while ((status = NtQuerySystemInformation(SystemHandleInformation, buf.data(), buf.size(), nullptr)) ==
           static_cast<NTSTATUS>(0xC0000004L))  // STATUS_INFO_LENGTH_MISMATCH
        buf.resize(buf.size() * 2);
    if (status != 0) return -1;
    const auto* info = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buf.data());
    long n = 0;
    for (ULONG i = 0; i < info->Count; ++i)
        if (info->Handle[i].OwnerPid == pid) ++n;
    return n;
}

std::string procStats() {
    DWORD pid = 0;
    GetWindowThreadProcessId(g_dlg, &pid);
    HANDLE p = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    if (!p) return "err OpenProcess " + std::to_string(GetLastError());
    using MemInfo = BOOL(WINAPI*)(HANDLE, PPROCESS_MEMORY_COUNTERS, DWORD);
    auto memInfo = reinterpret_cast<MemInfo>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "K32GetProcessMemoryInfo")));
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof pmc;
    bool mem = memInfo && memInfo(p, &pmc, sizeof pmc);
    CloseHandle(p);
    if (!mem) return "err GetProcessMemoryInfo";
    long handles = handlesOf(pid);
    if (handles < 0) return "err NtQuerySystemInformation";
    return "ok windows=" + std::to_string(windowsOf(pid)) + " handles=" + std::to_string(handles) +
           " commit=" + std::to_string(pmc.PagefileUsage) + " ws=" + std::to_string(pmc.WorkingSetSize);
}

// Waits for a condition, pumping the probe's own messages meanwhile.
template <class F>
bool waitFor(int ms, F cond) {
    DWORD end = GetTickCount() + ms;
    for (;;) {
        if (cond()) return true;
        if (static_cast<int>(end - GetTickCount()) <= 0) return false;
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        Sleep(25);
    }
}

std::string handle(const std::string& line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    auto intArg = [&](long def = 0) { long v = def; in >> v; return v; };
    auto hwndArg = [&]() { std::string s; in >> s; return reinterpret_cast<HWND>(std::strtoul(s.c_str(), nullptr, 16)); };
    auto needDlg = [&]() { return g_dlg && IsWindow(g_dlg); };
    char hex[32];

    if (cmd == "find") {
        int ms = intArg(10000);
        g_dlg = nullptr;
        if (!waitFor(ms, [] { return (g_dlg = findDialog()) != nullptr; })) return "err no dialog";
        std::snprintf(hex, sizeof hex, "%lx", reinterpret_cast<unsigned long>(g_dlg));
        return std::string("ok ") + hex;
    }
    if (cmd == "forget") { g_dlg = nullptr; return "ok"; }
    if (cmd == "exists") return std::string("ok ") + (needDlg() ? "1" : "0");
    if (cmd == "gone") {
        int ms = intArg(5000);
        return waitFor(ms, [] { return !g_dlg || !IsWindow(g_dlg); }) ? "ok" : "err still there";
    }
    if (cmd == "title") {
        std::string t;
        if (!needDlg() || !windowText(g_dlg, t)) return "err no dialog";
        return "ok " + escape(t);
    }
    if (cmd == "iconic") return needDlg() ? std::string("ok ") + (IsIconic(g_dlg) ? "1" : "0") : "err no dialog";
    if (cmd == "smallicon") {
        if (!needDlg()) return "err no dialog";
        int n = smallIconPixels();
        return std::string("ok ") + (n >= 12 ? "1" : "0") + " " + std::to_string(n);
    }
    if (cmd == "foreground") return std::string("ok ") + (needDlg() && GetForegroundWindow() == g_dlg ? "1" : "0");
    if (cmd == "focus") return needDlg() ? "ok " + focusName() : "err no dialog";
    if (cmd == "text" || cmd == "checked" || cmd == "enabled" || cmd == "visible" || cmd == "image" ||
        cmd == "centre") {
        int id = static_cast<int>(intArg());
        if (!needDlg()) return "err no dialog";
        HWND c = control(id);
        if (!c) return "err no control";
        if (cmd == "text") {
            std::string t;
            if (!windowText(c, t)) return "err timeout";
            return "ok " + escape(t);
        }
        DWORD_PTR r = 0;
        if (cmd == "checked") {
            if (!sendTimeout(c, BM_GETCHECK, 0, 0, &r)) return "err timeout";
            return "ok " + std::to_string(r);
        }
        if (cmd == "image") {
            if (!sendTimeout(c, BM_GETIMAGE, IMAGE_ICON, 0, &r)) return "err timeout";
            return std::string("ok ") + (r ? "1" : "0");
        }
        if (cmd == "enabled") return std::string("ok ") + (IsWindowEnabled(c) ? "1" : "0");
        if (cmd == "visible") return std::string("ok ") + (IsWindowVisible(c) ? "1" : "0");
        RECT rc;
        GetWindowRect(c, &rc);
        return "ok " + std::to_string((rc.left + rc.right) / 2) + " " + std::to_string((rc.top + rc.bottom) / 2);
    }
    if (cmd == "closebox") {
        int x, y;
        if (!needDlg() || !closeBoxCentre(x, y)) return "err no close box";
        return "ok " + std::to_string(x) + " " + std::to_string(y);
    }
    if (cmd == "sysclose") {
        if (!needDlg()) return "err no dialog";
        PostMessageA(g_dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
        return "ok";
    }
    if (cmd == "boxes") {
        std::string out = "ok";
        for (HWND b : findBoxes()) {
            std::snprintf(hex, sizeof hex, " %lx", reinterpret_cast<unsigned long>(b));
            out += hex;
        }
        return out;
    }
    if (cmd == "boxtext" || cmd == "boxcaption" || cmd == "boxicon" || cmd == "boxok") {
        HWND b = hwndArg();
        if (!IsWindow(b)) return "err no box";
        std::string t;
        if (cmd == "boxtext") {
            HWND s = GetDlgItem(b, 0xFFFF);
            if (!s || !windowText(s, t)) return "err no text";
            return "ok " + escape(t);
        }
        if (cmd == "boxcaption") {
            if (!windowText(b, t)) return "err timeout";
            return "ok " + escape(t);
        }
        if (cmd == "boxicon") return "ok " + boxIcon(b);
        PostMessageA(b, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(b, IDOK)));
        return "ok";
    }
    if (cmd == "paste") {
        int id = static_cast<int>(intArg());
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (!needDlg()) return "err no dialog";
        HWND c = control(id);
        if (!c) return "err no control";
        if (!setClipboard(unescape(rest))) return "err clipboard";
        // Sent without a timeout: under Wine a sent message whose timeout
        // runs out before the program takes it is dropped, and a program busy
        // with a long text takes its time (0.5 to 0.8 s for a paste over
        // 30,000 characters). The selection
        // first, so the paste replaces the whole text as a user's select-all
        // and paste does; sent messages arrive in the order they were sent.
        SendNotifyMessageA(c, EM_SETSEL, 0, -1);
        SendNotifyMessageA(c, WM_PASTE, 0, 0);
        // Answered once the edit box has read the clipboard, so that the next
        // clipboard change cannot overtake this paste. A paste whose change
        // handler opens a message box does not return while the box is open,
        // but by then the text has arrived.
        if (!waitFor(kPasteMs, [] { return g_clipRead; }))
            return "err the paste did not arrive within " + std::to_string(kPasteMs) + " ms";
        return "ok";
    }
    if (cmd == "launch") {
        int show = static_cast<int>(intArg());
        std::string path;
        std::getline(in, path);
        if (!path.empty() && path[0] == ' ') path.erase(0, 1);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = static_cast<WORD>(show);
        PROCESS_INFORMATION pi = {};
        std::string cmdline = "\"" + path + "\"";
        if (g_launched) { CloseHandle(g_launched); g_launched = nullptr; }
        if (!CreateProcessA(path.c_str(), &cmdline[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return "err CreateProcess " + std::to_string(GetLastError());
        CloseHandle(pi.hThread);
        g_launched = pi.hProcess;
        return "ok " + std::to_string(pi.dwProcessId);
    }
    if (cmd == "wait") {
        int ms = static_cast<int>(intArg(5000));
        if (!g_launched) return "err nothing launched";
        if (WaitForSingleObject(g_launched, ms) != WAIT_OBJECT_0) return "err timeout";
        DWORD code = 0;
        GetExitCodeProcess(g_launched, &code);
        CloseHandle(g_launched);
        g_launched = nullptr;
        return "ok " + std::to_string(code);
    }
    if (cmd == "killall") return "ok " + std::to_string(killPrograms());
    if (cmd == "windows") {
        std::string out = "ok";
        for (const Top& t : topWindows()) {
            if (t.pid == GetCurrentProcessId()) continue;
            std::snprintf(hex, sizeof hex, "%lx", reinterpret_cast<unsigned long>(t.hwnd));
            out += std::string(" [") + hex + " pid=" + std::to_string(t.pid) + " " + t.cls + " '" +
                   escape(t.title) + "'" + (t.visible ? " visible" : "") + "]";
        }
        return out;
    }
    if (cmd == "procstats") return needDlg() ? procStats() : "err no dialog";
    if (cmd == "ping") return "ok";
    return "err unknown command";
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ownerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VantorelProbe";
    RegisterClassA(&wc);
    g_owner = CreateWindowA("VantorelProbe", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);

    // Lines of any length: a paste command carries its whole text.
    std::string line;
    while (std::getline(std::cin, line)) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line == "quit") break;
        std::string answer = handle(line);
        std::fputs((answer + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    if (g_launched) CloseHandle(g_launched);
    return 0;
}
