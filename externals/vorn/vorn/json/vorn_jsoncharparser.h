#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Structure events of the character parser.
enum class JsonEvent : std::int32_t {
    ObjectStart = 0,
    ObjectEnd = 1,
    ArrayStart = 2,
    ArrayEnd = 3,
    Key = 4,
    Value = 5
};

// The kind of a value event.
enum class JsonValueKind : std::int32_t { None = 0, String = 1, Number = 2, True = 3, False = 4, Null = 5 };

// Where a parse stopped: error 0 on success, else 1 with the line (from 1)
// and column (from 0) of the character that was refused.
struct JsonParseResult {
    std::int32_t error = 0;
    std::int32_t line = 1;
    std::int32_t column = 0;
};

// A JSON reader fed one character at a time that reports structure events to
// a handler. The dialect: comments in // and /* */ form, object keys bare (a
// letter or "_", then letters, digits and "_"), a trailing comma in objects
// but not in arrays, hexadecimal numbers after "0x", at most 64 nested
// containers; an exponent needs a fraction first, and control characters
// stand unescaped in strings. The terminating character 0 ends the text.
// String and key texts are UTF-8; \u escapes add the UTF-8 form of their
// code point (a pair of surrogate escapes makes one; a lone surrogate gives
// U+FFFD).
class JsonCharParser {
public:
    class Handler {
    public:
        // Returns false to refuse the event: the character that caused it is
        // refused and the parser stops.
        virtual bool onEvent(JsonEvent event, const JsonCharParser& parser) = 0;

    protected:
        ~Handler() = default;
    };

    // The fixed form holds tokens of up to 127 bytes and refuses a longer
    // one; the growable form holds any length.
    enum class TokenBuffer { Fixed, Growable };
    static constexpr std::size_t fixedTokenLength = 127;
    static constexpr std::size_t maxDepth = 64;

    explicit JsonCharParser(Handler& handler, TokenBuffer buffer = TokenBuffer::Growable);

    // One character; 0 accepted, non-zero refused. Once a character was
    // refused every further one is.
    int feed(char c);
    // Feeds bytes up to the first refused one; returns where it stopped.
    const char* feedBytes(const char* begin, const char* end);
    // Signals the end of the text (the character 0, which takes no column);
    // 0 when the text so far is complete apart from open containers.
    int finish();
    // The bytes of one character (at least one), counted as columns columns.
    int feedCharacter(std::string_view bytes, std::int32_t columns = 1);

    bool failed() const { return failed_; }
    // Containers opened and not closed.
    std::size_t depth() const { return depth_; }

    // The key text of a key event or the text of a value event.
    std::string_view tokenText() const { return token_; }
    JsonValueKind valueKind() const { return valueKind_; }
    bool lastKeyUnquoted() const { return keyUnquoted_; }

    // Position of the current character.
    std::int64_t offset() const { return offset_; }
    std::int32_t line() const { return line_; }
    std::int32_t column() const { return column_; }

private:
    enum class State : std::uint8_t;
    enum class Comment : std::uint8_t { None, Slash, Line, Block, BlockStar };

    bool process(char c);
    void moveOn(char first, std::int32_t columns);
    bool step(char c);
    bool inText() const;
    bool startValue(char c);
    bool endScalar(char c, JsonValueKind kind);
    bool openScope(bool array);
    bool closeScope(bool array);
    bool emit(JsonEvent event);
    bool endText();
    bool escaped(char c);
    bool hexDigit(char c);
    bool append(char c);
    bool appendCodePoint(std::uint32_t codePoint);
    bool flushSurrogate();

    Handler& handler_;
    std::size_t tokenLimit_;
    State state_;
    State textState_;  // the string or key state an escape returns to
    Comment comment_ = Comment::None;
    bool failed_ = false;
    bool keyUnquoted_ = false;
    std::size_t depth_ = 0;
    std::uint64_t scopeBits_ = 0;  // bit d set: the container at depth d is an array
    std::string token_;
    JsonValueKind valueKind_ = JsonValueKind::None;
    const char* keyword_ = nullptr;
    std::size_t keywordIndex_ = 0;
    int hexCount_ = 0;
    std::uint32_t hexValue_ = 0;
    std::uint32_t pendingHigh_ = 0;  // a high surrogate waiting for its low half
    std::int64_t offset_ = 0;
    std::int32_t line_ = 1;
    std::int32_t column_ = 0;
};

// Feeds every byte of [begin, end), stopping at the first refused one, then
// the terminating 0; containers left open are an error.
JsonParseResult parseJson(const char* begin, const char* end, JsonCharParser& parser);

// The same over UTF-16 text: characters below 128 are fed as they are, others
// as their UTF-8 bytes; columns count UTF-16 units.
JsonParseResult parseJsonText(std::u16string_view text, JsonCharParser& parser);

}  // namespace vorn
