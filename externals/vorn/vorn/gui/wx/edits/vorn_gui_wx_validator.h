#pragma once

#include <wx/regex.h>

#include <cstdint>
#include <limits>

#include "vorn/base/vorn_string.h"
#include "vorn/signal/vorn_rcobject.h"

namespace vorn::gui::wx {

// Judges the text of an edit: Invalid texts are refused while typing,
// Intermediate ones may stand until the commit, which wants Acceptable.
// Held by RCPtr; GUI thread only.
class Validator : public RCObject {
public:
    enum State { Invalid = 0, Intermediate = 1, Acceptable = 2 };

    // caret: the insertion point, which a validator may move.
    virtual State validate(const String& text, int& caret) const = 0;
    // Repairs text in place where it can; the default leaves it alone.
    virtual void fixup(String& text) const;
};

// A complete pattern that Acceptable texts match and a partial one that
// every text which may still become acceptable matches.
class RegexValidator : public Validator {
protected:
    RegexValidator(const wxString& complete, const wxString& partial);
    void setPatterns(const wxString& complete, const wxString& partial);
    bool matchesComplete(const String& text) const;
    bool matchesPartial(const String& text) const;
    // The checks every validator starts with: spaces are Invalid, the empty
    // text is Acceptable or Intermediate. Returns false when text decides.
    bool judgeBlank(const String& text, bool emptyAllowed, State& state) const;
    // Invalid off the partial pattern, Intermediate off the complete one;
    // returns false when the text matches both.
    bool judgeShape(const String& text, State& state) const;

private:
    wxRegEx complete_;
    wxRegEx partial_;
};

// Decimal numbers with an optional exponent, optionally within a range.
class DoubleValidator : public RegexValidator {
public:
    DoubleValidator();

    State validate(const String& text, int& caret) const override;

    bool rangeCheck = false;
    double minimum = 0.0;
    double maximum = 0.0;
    bool emptyAllowed = false;

private:
    State judgeRange(double value, bool complete) const;
};

// Signed 32-bit integers in base 10 or 16 within a range.
class IntValidator : public RegexValidator {
public:
    explicit IntValidator(int base);

    State validate(const String& text, int& caret) const override;

    bool emptyAllowed = false;
    std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
    std::int32_t maximum = std::numeric_limits<std::int32_t>::max();

private:
    int base_;
};

// Unsigned 64-bit integers in base 10 or 16 within a range, optionally with
// a minimum number of digits that fixup pads with leading zeros.
class UIntValidator : public RegexValidator {
public:
    explicit UIntValidator(int base);
    UIntValidator(std::uint64_t maximum, int base, int minDigits);

    State validate(const String& text, int& caret) const override;
    void fixup(String& text) const override;

    void setBase(int base);
    void setMinDigits(int count) { minDigits_ = count; }
    int base() const { return base_; }
    int minDigits() const { return minDigits_; }

    std::uint64_t minimum = 0;
    std::uint64_t maximum = std::numeric_limits<std::uint64_t>::max();
    bool emptyAllowed = false;

private:
    int base_;
    int minDigits_ = 0;
};

}  // namespace vorn::gui::wx
