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
