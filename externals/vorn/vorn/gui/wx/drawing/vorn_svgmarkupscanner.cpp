#include "vorn/gui/wx/drawing/vorn_svgmarkupscanner.h"

#include <cstddef>
#include <string>

namespace vorn {

namespace {

bool isWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Bytes of 128 and above never count as name characters.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isValueForbidden(char c) {
    return c == '"' || c == '&' || c == '\'' || c == '<' || c == '>';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

bool onlyWhitespace(std::string_view text) {
    for (char c : text) {
        if (!isWhitespace(c)) {
            return false;
        }
    }
    return true;
}

constexpr std::string_view cdataKeyword = "CDATA[";
constexpr std::string_view cdataTerminator = "]]>";

enum class State {
    Prolog,
    AfterQuestionMark,
    DeclarationTarget,
    DeclarationEnd,
    AfterLessThan,
    AfterExclamationMark,
    Declaration,
    ElementName,
    InStartTag,
    AttributeName,
    AfterAttributeName,
    AfterEquals,
    ValueStart,
    Value,
    DeclarationBody,
    PseudoAttributeName,
    AfterPseudoAttributeName,
    AfterPseudoEquals,
    PseudoValueStart,
    PseudoValue,
    AfterSlashInStartTag,
    AfterLessThanSlash,
    EndTagName,
    AfterEndTagName,
    Text,
    Content,
    CdataKeyword,
    CdataStart,
    CdataContent,
    AfterCommentHyphen,
    CommentStart,
    Comment,
    CommentOneHyphen,
    CommentTwoHyphens,
};

class SvgMarkupScanner {
public:
    SvgMarkupScanner(SvgMarkupReader& reader, std::string_view text) : reader_(reader), text_(text) {}

    void run() {
        for (std::size_t at = 0; at < text_.size(); ++at) {
            if (!step(at)) {
                return;
            }
        }
    }

private:
    std::string_view from(std::size_t mark, std::size_t at) const { return text_.substr(mark, at - mark); }

    // One transition; false refuses the byte and ends the scan.
    bool step(std::size_t at) {
        const char c = text_[at];
        switch (state_) {
            case State::Prolog:
                if (c == '<') {
                    returnState_ = State::Prolog;
                    return to(State::AfterLessThan);
                }
                return isWhitespace(c);
            case State::AfterQuestionMark:
                return isNameStart(c) && to(State::DeclarationTarget);
            case State::DeclarationTarget:
                if (isNameChar(c)) {
                    return true;
                }
                return (isWhitespace(c) || c == '?') && to(State::DeclarationBody);
            case State::DeclarationEnd:
                return c != '>' || to(State::Prolog);
            case State::AfterLessThan:
                return afterLessThan(c, at);
            case State::AfterExclamationMark:
                return afterExclamationMark(c, at);
            case State::Declaration:
                return c != '>' || to(returnState_);
            case State::ElementName:
                return elementName(c, at);
            case State::InStartTag:
                return inStartTag(c, at);
            case State::AttributeName:
                return attributeName(c, at);
            case State::AfterAttributeName:
                if (isWhitespace(c)) {
                    return true;
                }
                if (c == '=') {
                    return to(State::AfterEquals);
                }
                // The byte itself is not read as a new name.
                reader_.attributeValue(text_.substr(at, 0));
                return to(State::InStartTag);
            case State::AfterEquals:
                return afterEquals(c, at);
            case State::ValueStart:
                return valueStart(c, at);
            case State::Value:
                return value(c, at);
            case State::DeclarationBody:
                return declarationBody(c, at);
            case State::PseudoAttributeName:
                if (isNameChar(c)) {
                    return true;
                }
                if (c == '=') {
                    return to(State::AfterPseudoEquals);
                }
                return isWhitespace(c) && to(State::AfterPseudoAttributeName);
            case State::AfterPseudoAttributeName:
                if (isWhitespace(c)) {
                    return true;
                }
                return c == '=' && to(State::AfterPseudoEquals);
            case State::AfterPseudoEquals:
                if (isWhitespace(c)) {
                    return true;
                }
                if (!isQuote(c)) {
                    return false;
                }
                quote_ = c;
                return to(State::PseudoValueStart);
            case State::PseudoValueStart:
            case State::PseudoValue:
                if (c == quote_) {
                    return to(State::DeclarationBody);
                }
                return c != '<' && to(State::PseudoValue);
            case State::AfterSlashInStartTag:
                if (c != '>') {
                    return false;
                }
                reader_.endElement(text_.substr(at, 0));
                return to(State::Content);
            case State::AfterLessThanSlash:
                return isNameStart(c) && mark(at) && to(State::EndTagName);
            case State::EndTagName:
                return endTagName(c, at);
            case State::AfterEndTagName:
                if (isWhitespace(c)) {
                    return true;
                }
                return c == '>' && to(State::Content);
            case State::Text:
                if (c == '<') {
                    const std::string_view content = from(mark_, at);
                    if (!onlyWhitespace(content)) {
                        reader_.text(content);
                    }
                    return to(State::AfterLessThan);
                }
                return true;
            case State::Content:
                if (c == '<') {
                    returnState_ = State::Content;
                    return to(State::AfterLessThan);
                }
                return mark(at) && to(State::Text);
            case State::CdataKeyword:
                keyword_ += c;
                if (keyword_ == cdataKeyword) {
                    keyword_.clear();
                    return to(State::CdataStart);
                }
                return keyword_.size() < cdataKeyword.size();
            case State::CdataStart:
                mark_ = at;
                cdataEnd_ = at;
                if (c == ']') {
                    keyword_ = c;
                }
                return to(State::CdataContent);
            case State::CdataContent:
                return cdataContent(c, at);
            case State::AfterCommentHyphen:
                return c == '-' && to(State::CommentStart);
            case State::CommentStart:
            case State::Comment:
                return to(c == '-' ? State::CommentOneHyphen : State::Comment);
            case State::CommentOneHyphen:
                return to(c == '-' ? State::CommentTwoHyphens : State::Comment);
            case State::CommentTwoHyphens:
                if (c != '>') {
                    return false;
                }
                reader_.flush();
                return to(returnState_);
        }
        return false;
    }

    bool afterLessThan(char c, std::size_t at) {
        if (c == '/') {
            return to(State::AfterLessThanSlash);
        }
        if (c == '?') {
            return to(State::AfterQuestionMark);
        }
        if (c == '!') {
            return to(State::AfterExclamationMark);
        }
        return isNameStart(c) && mark(at) && to(State::ElementName);
    }

    bool afterExclamationMark(char c, std::size_t at) {
        if (c == '-') {
            return to(State::AfterCommentHyphen);
        }
        if (c == '[') {
            keyword_.clear();
            return to(State::CdataKeyword);
        }
        return isNameStart(c) && mark(at) && to(State::Declaration);
    }

    bool elementName(char c, std::size_t at) {
        if (isNameChar(c)) {
            return true;
        }
        const bool space = isWhitespace(c);
        if (!space && c != '/' && c != '>') {
            return false;
        }
        reader_.beginElement(from(mark_, at));
        return to(space ? State::InStartTag : c == '/' ? State::AfterSlashInStartTag : State::Content);
    }

    bool inStartTag(char c, std::size_t at) {
        if (isNameChar(c)) {
            return mark(at) && to(State::AttributeName);
        }
        if (isWhitespace(c)) {
            return true;
        }
        if (c == '/') {
            return to(State::AfterSlashInStartTag);
        }
        return c == '>' && to(State::Content);
    }

    bool attributeName(char c, std::size_t at) {
        if (isNameChar(c)) {
            return true;
        }
        if (!isWhitespace(c) && c != '=') {
            return false;
        }
        reader_.attributeName(from(mark_, at));
        return to(c == '=' ? State::AfterEquals : State::AfterAttributeName);
    }

    bool afterEquals(char c, std::size_t at) {
        if (isWhitespace(c)) {
            return true;
        }
        if (isQuote(c)) {
            quote_ = c;
            quoted_ = true;
            return to(State::ValueStart);
        }
        // An unquoted value starts with this byte and ends at a blank.
        if (isValueForbidden(c)) {
            return false;
        }
        quoted_ = false;
        return mark(at) && to(State::Value);
    }

    bool valueStart(char c, std::size_t at) {
        if (c == quote_) {
            reader_.attributeValue(text_.substr(at, 0));
            return to(State::InStartTag);
        }
        return mark(at) && to(State::Value);
    }

    bool value(char c, std::size_t at) {
        if (quoted_ ? c == quote_ : isWhitespace(c)) {
            reader_.attributeValue(from(mark_, at));
            return to(State::InStartTag);
        }
        return quoted_ || !isValueForbidden(c);
    }

    bool declarationBody(char c, std::size_t at) {
        if (isNameChar(c)) {
            return mark(at) && to(State::PseudoAttributeName);
        }
        if (isWhitespace(c)) {
            return true;
        }
        return c == '?' && to(State::DeclarationEnd);
    }

    bool endTagName(char c, std::size_t at) {
        if (isNameChar(c)) {
            return true;
        }
        const bool space = isWhitespace(c);
        if (!space && c != '>') {
            return false;
        }
        reader_.endElement(from(mark_, at));
        return to(space ? State::AfterEndTagName : State::Content);
    }

    // keyword_ holds the last of up to three brackets and greater-thans, and
    // cdataEnd_ where they began: the content ends there when they are "]]>".
    bool cdataContent(char c, std::size_t at) {
        if (c != ']' && c != '>') {
            keyword_.clear();
            return true;
        }
        if (keyword_.empty()) {
            cdataEnd_ = at;
        }
        keyword_ += c;
        if (keyword_.size() > cdataTerminator.size()) {
            keyword_.erase(0, 1);
            ++cdataEnd_;
        }
        if (keyword_ != cdataTerminator) {
            return true;
        }
        reader_.cdata(from(mark_, cdataEnd_));
        keyword_.clear();
        return to(returnState_);
    }

    bool mark(std::size_t at) {
        mark_ = at;
        return true;
    }

    bool to(State next) {
        state_ = next;
        return true;
    }

    SvgMarkupReader& reader_;
    std::string_view text_;
    State state_ = State::Prolog;
    State returnState_ = State::Prolog;
    std::size_t mark_ = 0;
    std::size_t cdataEnd_ = 0;
    std::string keyword_;
    char quote_ = 0;
    bool quoted_ = false;
};

}  // namespace

void scanSvgMarkup(SvgMarkupReader& reader, std::string_view text) {
    SvgMarkupScanner(reader, text).run();
}

}  // namespace vorn
