/*
 * Implements the shared setup and output steps of corvane-host's commands. Prepare loads the
 * driver, makes sure an emulator runs, then creates the host window and the dialog camera;
 * PrepareAndConnect adds an instrument session opened on that window. The plot helpers write an
 * SVG and, under Wine, have ImageMagick on the Unix side make a PNG, watching the file rather than
 * the process.
 */
#include "host_context.h"

#include "reflectance_plot.h"

#include <shlobj.h>

#include <cstdio>
#include <fstream>

bool HostContext::Prepare(bool answerDialogs, const std::string& pictureFolder, std::string* error)
{
    // In this order a failed driver load starts no emulator. The camera's constructor hooks the
    // calling thread, so Prepare must run on the thread that shows the driver's dialogs.
    if (!driver.Load(error))
        return false;
    if (!emulator.Ensure(!options.noStart, error))
        return false;
    window = std::make_unique<HostWindow>();
    camera = std::make_unique<DialogCamera>(answerDialogs, pictureFolder);
    return true;
}

std::unique_ptr<InstrumentSession> HostContext::PrepareAndConnect(std::string* error)
{
    // An empty picture folder means dialogs are reported, and answered with --auto, but never
    // photographed.
    if (!Prepare(options.autoAnswer, std::string(), error))
        return nullptr;
    std::fprintf(stderr, "connecting ...\n");
    auto session = std::make_unique<InstrumentSession>(driver, window->Handle());
    if (!session->Open(error))
        return nullptr;
    return session;
}

bool MakeFolder(const std::string& folder, std::string* error)
{
    // The shell makes the missing parents too; it wants a full path.
    char full[MAX_PATH] = "";
    DWORD n = GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    if (n > 0 && n < MAX_PATH)
        SHCreateDirectoryExA(nullptr, full, nullptr);
    // The shell call's result is not checked: success is decided by whether a folder is there
    // afterwards, so one that already existed passes.
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return true;
    *error = "cannot create the output folder '" + folder + "'";
    return false;
}

namespace {
// Under Wine a Windows path has a Unix twin; elsewhere there is no ImageMagick to call.
std::string UnixPath(const std::string& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    // The function is looked up by name in kernel32. Outside Wine the lookup fails, and the empty
    // result makes ConvertToPng do nothing.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[MAX_PATH];
    if (!toUnix || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH))
        return std::string();
    char* unix = toUnix(wide);
    if (!unix)
        return std::string();
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Wine hands back a process handle that does not wait for a Unix program, so the PNG is
// watched instead: done once it has a size that stays the same for one poll.
void WaitForSettledFile(const std::string& path)
{
    constexpr DWORD kPollMs = 50, kLimitMs = 15000;
    long long last = -1;
    for (DWORD waited = 0; waited < kLimitMs; waited += kPollMs) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        long long size = GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
                             ? (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow
                             : -1;
        // A missing file reads as -1 and an empty one as 0, and neither counts. Polling every 50
        // ms for at most 15000 ms gives up after 300 polls.
        if (size > 0 && size == last)
            return;
        last = size;
        Sleep(kPollMs);
    }
}

// ImageMagick lives on the Unix side; Wine starts Unix programs given by their path.
void ConvertToPng(const std::string& svgPath, const std::string& pngPath)
{
    std::string svg = UnixPath(svgPath), png = UnixPath(pngPath);
    if (svg.empty() || png.empty())
        return;
    static const char* const kConverters[] = {"Z:\\usr\\bin\\convert", "Z:\\usr\\local\\bin\\convert"};
    // The first converter that exists and starts is used; failing to start one moves on to the
    // next.
    for (const char* exe : kConverters) {
        if (GetFileAttributesA(exe) == INVALID_FILE_ATTRIBUTES)
            continue;
        std::string line = "\"" + std::string(exe) + "\" \"" + svg + "\" \"" + png + "\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        // CreateProcessA takes a writable command line, hence the copy.
        std::string mutableLine = line;
        if (!CreateProcessA(nullptr, &mutableLine[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                            &si, &pi))
            continue;
        WaitForSingleObject(pi.hProcess, 30000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        WaitForSettledFile(pngPath);
        return;
    }
}
} // namespace

std::string WritePlot(const std::string& folder, const std::string& fileName, const SampleResult& sample)
{
    PlotInput input{sample.name, sample.reflectance, sample.L, sample.a, sample.b, sample.gloss};
    std::string svg = folder + "\\" + fileName + ".svg";
    std::ofstream out(svg, std::ios::binary);
    out << SpectrumSvg(input);
    out.close();
    // The stream is closed before its state is read, so an error while flushing also counts. The
    // PNG is best effort: the SVG path is returned whether or not a PNG appeared.
    if (!out)
        return std::string();
    ConvertToPng(svg, folder + "\\" + fileName + ".png");
    return svg;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "corvane-host: %s\n", message.c_str());
    return 1;
}
