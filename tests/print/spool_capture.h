// What one test prints: while a SpoolCapture exists the printer port spools into a scratch
// folder of its own, as PostScript and, through ghostscript's text extraction, as one
// text file per page.
#pragma once
#include "support/scoped_environment.h"
#include "support/scratch_folder.h"

#include <string>
#include <vector>

class SpoolCapture {
public:
    explicit SpoolCapture(const char* purpose);
    ~SpoolCapture();   // the port spools where it did before
    SpoolCapture(const SpoolCapture&) = delete;
    SpoolCapture& operator=(const SpoolCapture&) = delete;

    // The text of every printed page, in order: UTF-8 with no-break spaces as blanks and
    // soft hyphens as hyphens, lines without carriage returns. Empty when nothing printed.
    std::vector<std::string> Pages() const;
    // The PostScript file (Windows path); it exists only when something was printed.
    std::string PostScript() const;
    bool Printed() const;

private:
    ScratchFolder folder_;
    bool hadPort_ = false;
    std::string savedPort_;
};

// The lines of a page's text.
std::vector<std::string> Lines(const std::string& page);
// The words of a line (split at blanks).
std::vector<std::string> Words(const std::string& line);
// The words of the page's first line whose words begin with `first`; empty when there is none.
std::vector<std::string> LineStartingWith(const std::string& page, const std::vector<std::string>& first);
