#include "DlgTemplate.h"

#include <cstring>

namespace {

// Offset of the dialog's style in an extended template: dlgVer, signature,
// helpID, exStyle come first.
constexpr size_t kDialogStyleOffset = 12;

// A UTF-16 text of the template, read where it stands.
struct WideText {
    const WCHAR* p = nullptr;
    int n = 0;
};

// A cursor over the template that never reads past its end; a read beyond
// marks it bad and yields zeros.
class Reader {
public:
    Reader(const BYTE* p, size_t n) : p_(p), n_(n) {}

    bool ok() const { return ok_; }

    template <typename T>
    T read()
    {
        T v{};
        if (pos_ + sizeof(T) > n_) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, p_ + pos_, sizeof(T));
        pos_ += sizeof(T);
        return v;
    }

    void skip(size_t count)
    {
        if (pos_ + count > n_)
            ok_ = false;
        else
            pos_ += count;
    }

    // Positions count from the template's start, which is DWORD-aligned.
    void alignDword() { skip((4 - pos_ % 4) % 4); }

    // A UTF-16 string ending in 0.
    WideText wide()
    {
        const size_t start = pos_;
        int n = 0;
        for (;;) {
            WCHAR c = read<WCHAR>();
            if (!ok_ || c == 0)
                return {reinterpret_cast<const WCHAR*>(p_ + start), n};
            ++n;
        }
    }

    // An "sz_Or_Ord" field: 0 (none), 0xFFFF and an ordinal, or a string.
    // Returns the string; an ordinal goes to *ordinal and yields no text.
    WideText stringOrOrdinal(WORD* ordinal = nullptr)
    {
        if (ordinal)
            *ordinal = 0;
        const size_t start = pos_;
        WORD first = read<WORD>();
        if (!ok_ || first == 0)
            return {};
        if (first == 0xFFFF) {
            WORD ord = read<WORD>();
            if (ordinal)
                *ordinal = ord;
            return {};
        }
        pos_ = start;
        return wide();
    }

private:
    const BYTE* p_;
    size_t n_;
    size_t pos_ = 0;
    bool ok_ = true;
};

std::string toAnsi(WideText w)
{
    if (w.n == 0)
        return {};
    int n = WideCharToMultiByte(CP_ACP, 0, w.p, w.n, nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.p, w.n, &s[0], n, nullptr, nullptr);
    return s;
}

// As lstrcmpiW compares, but bounded by the text's length.
bool sameClassName(WideText w, const WCHAR* name)
{
    return CompareStringW(GetThreadLocale(), NORM_IGNORECASE, w.p, w.n, name, -1) == CSTR_EQUAL;
}

ControlClass classFromOrdinal(WORD ordinal)
{
    switch (ordinal) {
    case 0x0080: return ControlClass::Button;
    case 0x0081: return ControlClass::Edit;
    case 0x0082: return ControlClass::Static;
    default: return ControlClass::Other;
    }
}

ControlClass classFromName(WideText name)
{
    if (sameClassName(name, L"Button"))
        return ControlClass::Button;
    if (sameClassName(name, L"Edit"))
        return ControlClass::Edit;
    if (sameClassName(name, L"Static"))
        return ControlClass::Static;
    return ControlClass::Other;
}

bool parseControl(Reader& r, TemplateControl& c)
{
    r.alignDword();
    r.read<DWORD>();  // help identifier
    r.read<DWORD>();  // extended style
    c.style = r.read<DWORD>();
    r.skip(4 * sizeof(short));  // position and size
    c.id = static_cast<int>(r.read<DWORD>());
    WORD ordinal = 0;
    WideText className = r.stringOrOrdinal(&ordinal);
    c.cls = className.n == 0 ? classFromOrdinal(ordinal) : classFromName(className);
    c.text = toAnsi(r.stringOrOrdinal());
    WORD extra = r.read<WORD>();
    r.skip(extra);
    return r.ok();
}

bool parse(const BYTE* p, size_t n, DialogTemplate& out)
{
    Reader r(p, n);
    WORD version = r.read<WORD>();
    WORD signature = r.read<WORD>();
    if (!r.ok() || version != 1 || signature != 0xFFFF)
        return false;  // not an extended template
    r.read<DWORD>();  // help identifier
    r.read<DWORD>();  // extended style
    out.style = r.read<DWORD>();
    WORD count = r.read<WORD>();
    r.skip(4 * sizeof(short));
    r.stringOrOrdinal();  // menu
    r.stringOrOrdinal();  // window class
    out.title = toAnsi(r.wide());
    if (out.style & DS_SETFONT) {
        r.skip(2 * sizeof(WORD) + 2);  // point size, weight, italic, character set
        r.wide();                      // typeface
    }
    out.controls.resize(count);
    for (TemplateControl& c : out.controls)
        if (!parseControl(r, c))
            return false;
    return r.ok();
}

}  // namespace

std::vector<BYTE> DialogTemplate::hiddenCopy() const
{
    std::vector<BYTE> copy = bytes;
    DWORD s = style & ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(copy.data() + kDialogStyleOffset, &s, sizeof s);
    return copy;
}

bool readDialogTemplate(HMODULE module, int templateId, DialogTemplate& out)
{
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(templateId), reinterpret_cast<LPCSTR>(RT_DIALOG));
    if (!res)
        return false;
    HGLOBAL loaded = LoadResource(module, res);
    const BYTE* p = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    DWORD n = SizeofResource(module, res);
    if (!p || n < kDialogStyleOffset + sizeof(DWORD))
        return false;
    DialogTemplate t;
    if (!parse(p, n, t))
        return false;
    t.bytes.assign(p, p + n);
    out = std::move(t);
    return true;
}
