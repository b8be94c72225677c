// Reading the driver's diagnostic log as a test sees it: a log of its own (TEMP pointed at a
// folder of the test's own), its lines, and the message of a line behind its time stamp.
#pragma once
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

#include <string>
#include <vector>

// Points TEMP at a fresh folder and sets CVNLogging (null: removed) for the object's lifetime;
// both variables are put back afterwards.
class LogEnvironment {
public:
    explicit LogEnvironment(const char* level);
    const std::string& Folder() const { return folder_.Path(); }
    std::vector<std::string> FilesInFolder() const { return folder_.Files(); }
    std::string LogPath() const { return folder_ / "Corvane32.txt"; }
    bool LogExists() const { return FileExists(LogPath()); }
    std::string ReadLog() const { return ReadWholeFile(LogPath()); }
    void SetLevel(const char* level);   // null: removed
    // Waits until the log holds `text` at least `count` times, as a thread of the driver
    // writes it: woken by changes of the log's folder. False after the time-out.
    bool WaitForText(const std::string& text, size_t count = 1, unsigned timeoutMs = 30000) const;
    size_t CountOf(const std::string& text) const;

private:
    ScratchFolder folder_{"cvnlog"};
    ScopedEnvironment env_;
};

// The lines of a log ended by CR LF; a last line without its line end gets "<no line end>".
std::vector<std::string> LogLines(const std::string& text);

// The message of a line of layout "Www Mmm dd hh:mm:ss.mmm yyyy:  message"; empty with `why`
// set when the line does not have that layout.
std::string LogMessageOf(const std::string& line, std::string* why = nullptr);

// The messages of all lines; a line without the layout gives its whole text.
std::vector<std::string> LogMessages(const std::string& text);
