#pragma once

#include <cstdint>
#include <string>

namespace vorn {

// The state machine under both XML readers: one transition per character,
// no look-ahead, names, texts and values reported as position ranges.
// Events supplies the character type, the name classes and what is done
// with each construct:
//   startElement(begin, end); endElement(begin, end) -> bool (false refuses;
//   an empty range comes from "/>"); startAttribute(begin, end);
//   attributeValue(begin, end, escaped, singleQuoted); valueless();
//   text(begin, end, escaped); cdata(begin, end); comment(begin, end);
//   keepsSpaceText() -> bool.
// "escaped" tells that the text holds "&", a white-space run or leading
// white space, and must be unescaped and normalised when read.
template <class Events>
class XmlScanner {
public:
    using Char = typename Events::Char;

    // Deeper nesting is refused, so that no walk over a tree runs out of stack.
    static constexpr std::int32_t maxDepth = 1024;

    explicit XmlScanner(Events& events) : events_(events) {}

    std::int32_t depth() const { return depth_; }
    // Whether the text may end in the current state: not inside a tag,
    // comment, CDATA section or declaration.
    bool atCleanEnd() const { return state_ == 0 || state_ == 25 || state_ == 26; }

    // 0 to go on, 1 for a syntax error at the character c at position.
    // Inlined into run, whose loop it is the body of.
    [[gnu::always_inline]] int step(std::uint32_t pos, Char c) {
    // A character can end one construct and start the next.
    stepAgain:
        switch (state_) {
            case 0:
                if (c == '<') {
                    state_ = 4;
                    returnState_ = 0;
                } else if (!isSpace(c)) {
                    return 1;
                }
                return 0;
            case 1:
                if (!Events::isNameStart(c)) {
                    return 1;
                }
                state_ = 2;
                return 0;
            case 2:
                if (isSpace(c) || c == '?') {
                    state_ = 15;
                } else if (!Events::isNameChar(c)) {
                    return 1;
                }
                return 0;
            case 3:
                if (c == '>') {
                    state_ = returnState_;
                }
                return 0;
            case 4:
                if (c == '/') {
                    state_ = 22;
                } else if (Events::isNameStart(c)) {
                    mark_ = pos;
                    state_ = 7;
                } else if (c == '?') {
                    state_ = 1;
                } else if (c == '!') {
                    state_ = 5;
                } else {
                    return 1;
                }
                return 0;
            case 5:
                if (c == '-') {
                    state_ = 30;
                } else if (c == '[') {
                    tail_.clear();
                    state_ = 27;
                } else if (Events::isNameStart(c)) {
                    mark_ = pos;
                    state_ = 6;
                } else {
                    return 1;
                }
                return 0;
            case 6:
                if (c == '>') {
                    state_ = returnState_;
                }
                return 0;
            case 7:
                if (Events::isNameChar(c)) {
                    return 0;
                }
                if (isSpace(c)) {
                    events_.startElement(mark_, pos);
                    state_ = 8;
                } else if (c == '/') {
                    events_.startElement(mark_, pos);
                    state_ = 21;
                } else if (c == '>') {
                    if (++depth_ > maxDepth) {
                        return 1;
                    }
                    events_.startElement(mark_, pos);
                    state_ = 26;
                } else {
                    return 1;
                }
                return 0;
            case 8:
                if (Events::isNameChar(c)) {
                    mark_ = pos;
                    state_ = 9;
                } else if (c == '/') {
                    state_ = 21;
                } else if (c == '>') {
                    if (++depth_ > maxDepth) {
                        return 1;
                    }
                    state_ = 26;
                } else if (!isSpace(c)) {
                    return 1;
                }
                return 0;
            case 9:
                if (Events::isNameChar(c)) {
                    return 0;
                }
                if (isSpace(c) || c == '=') {
                    events_.startAttribute(mark_, pos);
                    state_ = c == '=' ? 11 : 10;
                    ampersand_ = whiteSpaceRun_ = false;
                    return 0;
                }
                return 1;
            case 10:
                if (c == '=') {
                    state_ = 11;
                } else if (!isSpace(c)) {
                    // A name without a value; the byte that ended it is looked at
                    // again as part of the tag.
                    events_.valueless();
                    state_ = 8;
                    goto stepAgain;
                }
                return 0;
            case 11:
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    quoted_ = true;
                    ampersand_ = false;
                    state_ = 13;
                } else if (c == '<' || c == '>') {
                    return 1;
                } else if (!isSpace(c)) {
                    // An unquoted value starts with this byte.
                    quoted_ = false;
                    ampersand_ = false;
                    state_ = 13;
                    goto stepAgain;
                }
                return 0;
            case 13:
                if (quoted_) {
                    if (c == quote_) {
                        events_.attributeValue(pos, pos, false, quote_ == '\'');
                        state_ = 8;
                        return 0;
                    }
                    mark_ = pos;
                    state_ = 14;
                    ampersand_ = c == '&';
                    whiteSpaceRun_ = previousWhiteSpace_ = isSpace(c);
                    return 0;
                }
                if (c == '"' || c == '&' || c == '\'' || c == '<' || c == '>') {
                    return 1;
                }
                mark_ = pos;
                state_ = 14;
                previousWhiteSpace_ = false;
                return 0;
            case 14:
                if (quoted_) {
                    if (c == quote_) {
                        events_.attributeValue(mark_, pos, ampersand_ || whiteSpaceRun_, quote_ == '\'');
                        state_ = 8;
                    } else if (c == '&') {
                        ampersand_ = true;
                        previousWhiteSpace_ = false;
                    } else if (isSpace(c)) {
                        whiteSpaceRun_ = whiteSpaceRun_ || previousWhiteSpace_;
                        previousWhiteSpace_ = true;
                    } else {
                        previousWhiteSpace_ = false;
                    }
                    return 0;
                }
                if (c == '"' || c == '&' || c == '\'' || c == '<' || c == '>') {
                    return 1;
                }
                if (isSpace(c)) {
                    events_.attributeValue(mark_, pos, false, false);
                    state_ = 8;
                }
                return 0;
            case 15:
                if (Events::isNameChar(c)) {
                    state_ = 16;
                } else if (c == '?') {
                    state_ = 3;
                } else if (!isSpace(c)) {
                    return 1;
                }
                return 0;
            case 16:
                if (isSpace(c)) {
                    state_ = 17;
                } else if (c == '=') {
                    state_ = 18;
                } else if (!Events::isNameChar(c)) {
                    return 1;
                }
                return 0;
            case 17:
                if (c == '=') {
                    state_ = 18;
                } else if (!isSpace(c)) {
                    return 1;
                }
                return 0;
            case 18:
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    state_ = 19;
                } else if (!isSpace(c)) {
                    return 1;
                }
                return 0;
            case 19:
            case 20:
                if (c == quote_) {
                    state_ = 15;
                } else if (c == '<') {
                    return 1;
                } else {
                    state_ = 20;
                }
                return 0;
            case 21:
                if (c != '>') {
                    return 1;
                }
                if (!events_.endElement(pos, pos)) {
                    return 1;
                }
                state_ = 26;
                return 0;
            case 22:
                if (!Events::isNameStart(c)) {
                    return 1;
                }
                mark_ = pos;
                state_ = 23;
                return 0;
            case 23:
                if (Events::isNameChar(c)) {
                    return 0;
                }
                if (c == '>' || isSpace(c)) {
                    if (!events_.endElement(mark_, pos)) {
                        return 1;
                    }
                    --depth_;
                    state_ = c == '>' ? 26 : 24;
                    return 0;
                }
                return 1;
            case 24:
                if (c == '>') {
                    state_ = 26;
                } else if (!isSpace(c)) {
                    return 1;
                }
                return 0;
            case 25:
                if (c == '<') {
                    endText(pos);
                    returnState_ = 26;
                    state_ = 4;
                } else if (c == '&') {
                    ampersand_ = true;
                    previousWhiteSpace_ = false;
                    nonSpace_ = true;
                } else if (isSpace(c)) {
                    whiteSpaceRun_ = whiteSpaceRun_ || previousWhiteSpace_;
                    previousWhiteSpace_ = true;
                } else {
                    previousWhiteSpace_ = false;
                    nonSpace_ = true;
                }
                return 0;
            case 26:
                if (c == '<') {
                    returnState_ = 26;
                    state_ = 4;
                } else {
                    mark_ = pos;
                    state_ = 25;
                    ampersand_ = c == '&';
                    whiteSpaceRun_ = previousWhiteSpace_ = isSpace(c);
                    nonSpace_ = !isSpace(c);
                }
                return 0;
            case 27: {
                static constexpr Char keyword[] = {'C', 'D', 'A', 'T', 'A', '['};
                if (c != keyword[tail_.size()]) {
                    return 1;
                }
                tail_ += c;
                if (tail_.size() == 6) {
                    tail_.clear();
                    state_ = 28;
                }
                return 0;
            }
            case 28:
                mark_ = endMark_ = pos;
                state_ = 29;
                if (c == ']') {
                    tail_ += ']';
                }
                return 0;
            case 29:
                if (c != ']' && c != '>') {
                    tail_.clear();
                    return 0;
                }
                if (tail_.empty()) {
                    endMark_ = pos;
                }
                tail_ += c;
                if (tail_.size() > 3) {
                    tail_.erase(0, 1);
                    ++endMark_;
                }
                if (tail_.size() == 3 && tail_[0] == ']' && tail_[1] == ']' && tail_[2] == '>') {
                    events_.cdata(mark_, endMark_);
                    tail_.clear();
                    state_ = returnState_;
                } else if (c == '>') {
                    tail_.clear();
                }
                return 0;
            case 30:
                if (c != '-') {
                    return 1;
                }
                state_ = 31;
                return 0;
            case 31:
                mark_ = pos;
                if (c == '-') {
                    endMark_ = pos;
                    state_ = 33;
                } else {
                    state_ = 32;
                }
                return 0;
            case 32:
                if (c == '-') {
                    endMark_ = pos;
                    state_ = 33;
                }
                return 0;
            case 33:
                state_ = c == '-' ? 34 : 32;
                return 0;
            case 34:
                if (c != '>') {
                    return 1;
                }
                events_.comment(mark_, endMark_);
                state_ = returnState_;
                return 0;
            default:
                return 1;
        }
    }

    // Steps through the characters of [start, end), which begin at bytes;
    // returns the position of the character refused, or end. Runs of text,
    // values, names and comments are taken in tight loops.
    std::uint32_t run(const Char* bytes, std::uint32_t start, std::uint32_t end) {
        // Positions count from the start of the store; bytes from this block's start.
        const Char* block = bytes;
        auto data = [block, start](std::uint32_t at) { return block[at - start]; };
        std::uint32_t pos = start;
        while (pos < end) {
            // Tight loops over the bytes that only stay in their state.
            switch (state_) {
                case 25:
                    pos = scanRun(block, start, pos, end, '<');
                    break;
                case 14:
                    if (quoted_) {
                        pos = scanRun(block, start, pos, end, quote_);
                    }
                    break;
                case 7:
                case 9:
                case 23:
                    while (pos < end && Events::isNameChar(data(pos))) {
                        ++pos;
                    }
                    break;
                case 32:
                    while (pos < end && data(pos) != '-') {
                        ++pos;
                    }
                    break;
                default:
                    break;
            }
            if (pos == end) {
                break;
            }
            if (step(pos, data(pos)) != 0) {
                return pos;
            }
            ++pos;
        }
        return end;
    }

private:
    static bool isSpace(Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // Runs over text or a quoted value up to stop, noting references, runs
    // of white space and other characters; the flags stay in registers.
    std::uint32_t scanRun(const Char* block, std::uint32_t start, std::uint32_t pos, std::uint32_t end, Char stop) {
        bool ampersand = ampersand_;
        bool whiteSpaceRun = whiteSpaceRun_;
        bool previousWhiteSpace = previousWhiteSpace_;
        bool nonSpace = nonSpace_;
        for (; pos < end; ++pos) {
            const Char c = block[pos - start];
            if (c == stop) {
                break;
            }
            if (isSpace(c)) {
                whiteSpaceRun = whiteSpaceRun || previousWhiteSpace;
                previousWhiteSpace = true;
            } else {
                ampersand = ampersand || c == '&';
                previousWhiteSpace = false;
                nonSpace = true;
            }
        }
        ampersand_ = ampersand;
        whiteSpaceRun_ = whiteSpaceRun;
        previousWhiteSpace_ = previousWhiteSpace;
        nonSpace_ = nonSpace;
        return pos;
    }

    void endText(std::uint32_t position) {
        if (nonSpace_ || events_.keepsSpaceText()) {
            events_.text(mark_, position, ampersand_ || whiteSpaceRun_);
        }
    }

    Events& events_;
    int state_ = 0;
    int returnState_ = 0;
    std::uint32_t mark_ = 0;
    std::uint32_t endMark_ = 0;
    std::basic_string<Char> tail_;
    std::int32_t depth_ = 0;
    Char quote_ = '"';
    bool ampersand_ = false;
    bool whiteSpaceRun_ = false;
    bool previousWhiteSpace_ = false;
    bool quoted_ = false;
    bool nonSpace_ = false;
};

}  // namespace vorn
