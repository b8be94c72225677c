/*
 * Turns the file dialog's selection into the certificate files to read and the set each fills.
 * ChosenPaths splits the dialog's buffer into full paths. WhiteFilesToRead narrows them to at most
 * two, expanding one file of the pair's name into its folder's pair. WhiteSetOfPath then picks
 * each file's set by its path alone, while FileDialogFilter and FirstCdRomRoot prepare the
 * dialog's filter and a drive root.
 */
#include "core/white/white_file_choice.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Lower case, and WhiteFilesToRead returns this included file first.
constexpr char kIncludedFile[] = "whitesi.dat";
constexpr char kExcludedFile[] = "whitese.dat";

bool IsSeparator(char c)
{
    // Backslash, slash and the drive colon all end a folder part, so in "D:whitesi.dat" the name
    // starts after the colon.
    return c == '\\' || c == '/' || c == ':';
}

// Where the file name starts: after the last separator.
std::size_t NameStart(const std::string& path)
{
    // Scans from the end; with no separator the whole path is the name.
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return i;
    return 0;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    // An empty folder, or one already ending in a separator, gets no second backslash.
    if (folder.empty() || IsSeparator(folder.back()))
        return folder + name;
    return folder + "\\" + name;
}

std::string LowerCase(std::string text)
{
    // The cast to unsigned char keeps tolower's argument in range for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

WhiteSet WhiteSetOfPath(const char* path)
{
    if (!path)
        return WhiteSet::Excluded;
    std::size_t length = std::strlen(path);
    if (length < 5)
        return WhiteSet::Excluded;
    // For "C:\X\whitesi.dat" the fifth character from the end is 'i'; only this position is
    // checked, not the rest of the name.
    char letter = path[length - 5];
    return (letter == 'i' || letter == 'I') ? WhiteSet::Included : WhiteSet::Excluded;
}

const char* WhiteFileNameOf(WhiteSet set)
{
    return set == WhiteSet::Included ? "WHITESI.DAT" : "WHITESE.DAT";
}

bool NamesWhiteFilePair(const std::string& fileName)
{
    std::string name = LowerCase(fileName);
    // Every occurrence is tried, so in "whites_x_whitese.dat" the second one matches; the
    // character after "whites" may be any.
    for (std::size_t at = name.find("whites"); at != std::string::npos; at = name.find("whites", at + 1))
        if (at + 7 <= name.size() && name.compare(at + 7, 4, ".dat") == 0)
            return true;
    return false;
}

std::vector<std::string> WhiteFilesToRead(const std::vector<std::string>& chosen)
{
    // With several chosen, only the first two are read, in the dialog's order.
    if (chosen.size() >= 2)
        return {chosen[0], chosen[1]};
    if (chosen.empty())
        return {};
    const std::string& path = chosen[0];
    std::size_t nameStart = NameStart(path);
    if (!NamesWhiteFilePair(path.substr(nameStart)))
        return {path};
    std::string folder = path.substr(0, nameStart);
    // The folder keeps its trailing separator from NameStart, so plain concatenation gives
    // "D:\certs\whitesi.dat".
    return {folder + kIncludedFile, folder + kExcludedFile};
}

std::vector<std::string> ChosenPaths(const char* buffer, std::size_t size)
{
    std::vector<std::string> items;
    if (!buffer)
        return items;
    std::size_t at = 0;
    // An empty item, a NUL at `at`, ends the list; the size bound stops a buffer without one.
    while (at < size && buffer[at] != '\0') {
        const void* nul = std::memchr(buffer + at, '\0', size - at);
        // Without a NUL in the remaining bytes the item runs up to size, so the last item is cut
        // instead of read past.
        std::size_t end = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer) : size;
        items.emplace_back(buffer + at, end - at);
        at = end + 1;
    }
    // A single item is already a full path; with more items, the first is the folder and the rest
    // are names in it.
    if (items.size() < 2)
        return items;
    std::vector<std::string> paths;
    for (std::size_t i = 1; i < items.size(); ++i)
        paths.push_back(Joined(items[0], items[i]));
    return paths;
}

std::string FileDialogFilter(const std::string& text)
{
    std::string filter = text;
    // "Text|*.dat|" becomes "Text\0*.dat\0", and the two appended NULs end the list even without a
    // closing "||".
    std::replace(filter.begin(), filter.end(), '|', '\0');
    filter.append(2, '\0');
    return filter;
}

std::string FirstCdRomRoot(const std::function<bool(char letter)>& isCdRom)
{
    // Drives are tried in letter order and the first accepted one wins; a null isCdRom accepts
    // none.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (isCdRom && isCdRom(letter))
            return std::string(1, letter) + ":\\";
    return std::string();
}
