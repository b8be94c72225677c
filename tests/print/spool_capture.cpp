/*
 * While a SpoolCapture lives, the current user's Wine spooler value for port LPT1: holds a shell
 * pipe instead of its earlier setting. The pipe tees each job's PostScript into job.ps in the
 * scratch folder and has ghostscript's txtwrite device write page-1.txt, page-2.txt and so on
 * beside it. The destructor puts back the earlier value, or deletes the value if there was none,
 * so the capture must end before anything else prints through the port. Pages reads the page files
 * back and normalizes their text, and Lines, Words and LineStartingWith split that text up for
 * assertions.
 */
#include "spool_capture.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

const char kSpoolerKey[] = "Software\\Wine\\Printing\\Spooler";
const char kPort[] = "LPT1:";

bool ReadPort(std::string& value)
{
    char text[1024] = {0};
    // One byte of the zeroed buffer is kept out of the size, so a 1023-byte value still ends in a
    // terminator; a missing value, a value that is not REG_SZ, or a longer one makes the call
    // fail, and then this returns false.
    DWORD size = sizeof text - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, kSpoolerKey, kPort, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return false;
    value = text;
    return true;
}

void WritePort(const std::string& value)
{
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSpoolerKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return;
    // The size counts the terminating zero as well, as REG_SZ data needs it.
    RegSetValueExA(k, kPort, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
}

void DeletePort()
{
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSpoolerKey, 0, KEY_SET_VALUE, &k) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(k, kPort);
    RegCloseKey(k);
}

// The Unix path of a Windows path, as Wine maps it.
std::string UnixPath(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(const WCHAR*);
    // The lookup is done at run time, so outside Wine the pointer is null and the result is an
    // empty string.
    auto toUnix = reinterpret_cast<ToUnix>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
    if (!toUnix)
        return std::string();
    WCHAR wide[MAX_PATH] = {0};
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    char* unixPath = toUnix(wide);
    if (!unixPath)
        return std::string();
    std::string result = unixPath;
    // The string comes back allocated on the process heap, so it is copied before it is freed.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened yields an empty string.
    text << in.rdbuf();
    return text.str();
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text. For "a\xC2\xA0b" with " ", the match at 1 gives
    // "a b" and the next search starts at 2, so a replacement that contains `what` cannot loop.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

SpoolCapture::SpoolCapture(const char* purpose) : folder_(purpose)
{
    hadPort_ = ReadPort(savedPort_);
    // The spooler runs the command in a Unix shell, so the folder is given as a Unix path, quoted
    // in single quotes; ghostscript fills %d with page numbers starting at 1.
    std::string unixFolder = UnixPath(folder_.Path());
    // The spooler hands the job to a shell command: keep the PostScript and extract each
    // page's text. The job is finished when the document ends.
    WritePort("|tee '" + unixFolder + "/job.ps' | gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite '-sOutputFile=" +
              unixFolder + "/page-%d.txt' -");
}

SpoolCapture::~SpoolCapture()
{
    if (hadPort_)
        WritePort(savedPort_);
    else
        DeletePort();
}

std::vector<std::string> SpoolCapture::Pages() const
{
    std::vector<std::string> pages;
    // Numbering starts at 1 to match ghostscript's %d, and the first missing number ends the list,
    // so a gap hides every later page.
    for (int page = 1;; ++page) {
        std::string path = folder_.Path() + "\\page-" + std::to_string(page) + ".txt";
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            return pages;
        std::string text = ReadFile(path);
        // These are the UTF-8 byte forms of the no-break space and the soft hyphen.
        ReplaceAll(text, "\xC2\xA0", " ");
        ReplaceAll(text, "\xC2\xAD", "-");
        ReplaceAll(text, "\r", "");
        pages.push_back(text);
    }
}

std::string SpoolCapture::PostScript() const
{
    return folder_.Path() + "\\job.ps";
}

bool SpoolCapture::Printed() const
{
    // job.ps only appears once tee has received a job.
    return GetFileAttributesA(PostScript().c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> Lines(const std::string& page)
{
    std::vector<std::string> lines;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<std::string> LineStartingWith(const std::string& page, const std::vector<std::string>& first)
{
    for (const std::string& line : Lines(page)) {
        std::vector<std::string> words = Words(line);
        // An empty `first` matches the page's first line, whatever its words.
        if (words.size() >= first.size() && std::equal(first.begin(), first.end(), words.begin()))
            return words;
    }
    return {};
}
