// A small JSON writer for the bench's machine-readable output: objects, arrays, strings,
// numbers, with commas and escaping handled.
#pragma once
#include <string>
#include <vector>

class JsonWriter {
public:
    JsonWriter& BeginObject(const char* key = nullptr);
    JsonWriter& EndObject();
    JsonWriter& BeginArray(const char* key = nullptr);
    JsonWriter& EndArray();
    JsonWriter& Value(const char* key, const std::string& text);
    JsonWriter& Value(const char* key, const char* text) { return Value(key, std::string(text)); }
    JsonWriter& Value(const char* key, double number);
    JsonWriter& Value(const char* key, long long number);
    JsonWriter& Value(const char* key, int number) { return Value(key, static_cast<long long>(number)); }
    JsonWriter& Value(const char* key, bool flag);
    const std::string& Text() const { return text_; }

private:
    void Key(const char* key);
    std::string text_;
    std::vector<bool> first_;   // per open container: nothing written into it yet
};

std::string JsonEscaped(const std::string& text);
