// Environment variables changed for the length of a test and put back afterwards.
#pragma once
#include <string>
#include <vector>

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();   // restores every variable touched, in reverse order
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const char* name, const std::string& value);
    void Unset(const char* name);

private:
    struct Saved {
        std::string name;
        bool existed;
        std::string value;
    };
    void Remember(const char* name);
    std::vector<Saved> saved_;
};

// A new empty folder under the original TEMP, removed with its files at destruction.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Names of the files in the folder.
    std::vector<std::string> Files() const;

private:
    std::string path_;
};
