#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

class FileHandle;
class String;

// Writes JSON text piece by piece, without a document tree: the caller opens
// containers, puts keys and values and closes what it opened; the writer adds
// commas, line breaks and indentation. Indent 0 gives compact text. With
// unquoted keys, keys that are plain names go out bare; relaxed mode also
// writes names as bare string values, and with an indent it separates items
// by line breaks only. The text is UTF-8; the writer owns no output.
class JsonWriterBase {
public:
    JsonWriterBase(const JsonWriterBase&) = delete;
    JsonWriterBase& operator=(const JsonWriterBase&) = delete;

    // The separator before an item of the current container; the caller
    // calls it before each bare value in an array.
    void beginItem();
    void beginObject();
    void beginObject(std::string_view key);
    void beginArray(std::string_view key);
    // Neither checks which kind of container it closes.
    void endObject();
    void endArray();

    void putKey(std::string_view key);
    void putString(std::string_view text);
    void putNumber(double value);
    void putInt(std::string_view key, std::int32_t value);
    void putUnsigned(std::string_view key, std::uint32_t value);
    void putBool(std::string_view key, bool value);
    // Nothing for an empty text.
    void putText(std::string_view key, const String& text);

protected:
    JsonWriterBase(std::uint16_t indent, bool unquotedKeys, bool relaxed)
        : indent_(indent), unquotedKeys_(unquotedKeys), relaxed_(relaxed) {}
    ~JsonWriterBase() = default;

    virtual void emit(std::string_view text) = 0;

private:
    void lineBreak();
    void open(char bracket);
    void close(char bracket);
    bool isBareKey(std::string_view key) const;

    std::uint16_t indent_;
    std::uint16_t depth_ = 0;
    // Bit d: the container at depth d holds an item (depth 0: the top level).
    std::bitset<256> hasItem_;
    bool unquotedKeys_;
    bool relaxed_;
};

// How a writer's output takes a piece of text; one specialisation per form.
template <class Output>
struct JsonWriterOutput;

template <>
struct JsonWriterOutput<std::string> {
    static void write(std::string& output, std::string_view text) { output.append(text); }
};

// One write per piece into an open file; a failing write throws the file
// handle's error and leaves what was written before.
template <>
struct JsonWriterOutput<FileHandle> {
    static void write(FileHandle& output, std::string_view text);
};

template <class Output>
class JsonWriter final : public JsonWriterBase {
public:
    explicit JsonWriter(Output& output, std::uint16_t indent = 4, bool unquotedKeys = false, bool relaxed = false)
        : JsonWriterBase(indent, unquotedKeys, relaxed), output_(output) {}

private:
    void emit(std::string_view text) override { JsonWriterOutput<Output>::write(output_, text); }

    Output& output_;
};

using JsonStringWriter = JsonWriter<std::string>;
using JsonFileWriter = JsonWriter<FileHandle>;

}  // namespace vorn
