#pragma once

#include <wx/colour.h>

#include "vorn/gui/wx/colour/vorn_gui_wx_coloursource.h"

namespace vorn::gui::wx {

// A colour value that may follow a colour source and is itself a source:
// widgets hold SmartColours and observe them, so a change of the desktop's
// colours, of a preference or of a followed colour reaches them through the
// chain. Besides the source it follows it remembers a default binding to
// return to. GUI thread only.
class SmartColour : public SmartColourBase, public IColourObserver {
public:
    // Follows the invalid source: opaque black.
    SmartColour();
    // Follows the system colour of that wxSystemColour number (0-30).
    explicit SmartColour(int systemIndex);
    // Follows source (the invalid source when null), also as its default.
    explicit SmartColour(IColourSource* source);
    explicit SmartColour(IColourSource& source);
    // Fixed colours, without a source.
    SmartColour(const Colour& colour);    // NOLINT: a colour value is a SmartColour
    SmartColour(const wxColour& colour);  // NOLINT
    // A literal colour (#RRGGBB, #AARRGGBB, "r, g, b[, a]") becomes the fixed
    // colour and its default; any other text is read as a colour reference.
    explicit SmartColour(const String& text);
    explicit SmartColour(const char* text);
    // Takes the binding, the default binding and both colours.
    SmartColour(const SmartColour& other);
    // Whatever followed this colour follows its source from now on.
    ~SmartColour() override;

    // assign: the binding and the colour, not the default binding.
    SmartColour& operator=(const SmartColour& other);
    SmartColour& operator=(const Colour& colour);
    SmartColour& operator=(IColourSource* source);

    const Colour& colour() const noexcept { return colour_; }
    wxColour toWxColour() const;
    IColourSource* defaultSource() const noexcept { return defaultSource_; }
    const Colour& defaultColour() const noexcept { return defaultColour_; }

    // Throws CircularReferenceError, changing nothing, when source follows
    // this colour.
    void setSource(IColourSource* source);
    void setDefaultSource(IColourSource* source);
    // Follows the default source again (or takes the default colour) and
    // tells the observers even when the value stayed. Throws
    // CircularReferenceError, changing nothing, when the default source has
    // come to follow this colour meanwhile.
    void resetToDefault();
    void makeCurrentDefault();
    void setSourceAsDefault(IColourSource* source);
    // A fixed colour: leaves the source, keeps the default binding.
    void setColour(const Colour& colour);
    void assign(const SmartColour& other);
    // A literal colour, or a reference Group/Name or Name (groups and names
    // compare without regard to case). False leaves the colour following the
    // invalid source, opaque black, its default binding unchanged.
    bool fromString(const String& text);

    // The same source, or both fixed with equal colours; default bindings
    // play no part.
    friend bool operator==(const SmartColour& a, const SmartColour& b);

    void getColour(Colour& colour) const override;
    // The source's names; a fixed colour names its hexadecimal literal.
    String name() const override;
    String qualifiedName() const override;
    bool dependsOn(const IColourSource* other) const override;
    IColourSource* source() const override { return source_; }

    void colourChanged(IColourSource* source) override;
    void colourSourceDestroyed(IColourSource* source, IColourSource* replacement) override;

private:
    void rebind(IColourSource* source, IColourSource* defaultSource);
    // Stores the value and tells the observers when any byte differs.
    void setValue(const Colour& colour);
    void refuseFollowing(const IColourSource* source) const;

    Colour colour_ = opaqueBlack;
    IColourSource* source_ = nullptr;
    Colour defaultColour_ = opaqueBlack;
    IColourSource* defaultSource_ = nullptr;
};

// The toolkit's colour as bytes.
Colour colourFromWx(const wxColour& colour);

// The shared source that stands for no colour.
IColourSource* invalidColourSource();

// How most widgets read the theme: the colour of that system colour number
// (5 window, 8 window text, 13 highlight, 15 button face, 18 button text).
wxColour getThemeColour(int systemIndex);
// From theme colour 15 towards the theme colour of the index.
wxColour blendThemeColour(int systemIndex, double fraction);
// A colour following a new tint between from and to; the tint lives as
// long as colours follow it.
SmartColour makeTintColour(SmartColour& from, SmartColour& to, double fraction);
// From the window colour towards the highlight.
SmartColour highlightTint(double fraction);
// Alpha 0 switches the override off. Observers are not told: they see it at
// the next change of the desktop's colours.
void setSystemColourOverride(int systemIndex, const Colour& colour);
// The first named colour of that value, or the invalid source.
IColourSource* namedColourSourceFor(const Colour& colour);

// A literal colour text read whole: "#RRGGBB", "#AARRGGBB", or three or four
// comma-separated decimal channels. False leaves colour unchanged.
bool readColourLiteral(const String& text, Colour& colour);

}  // namespace vorn::gui::wx
