#include "vorn/gui/wx/drawing/vorn_svgmarkupscanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each event as "kind:text" so a scan compares as one list.
class Recorder : public vorn::SvgMarkupReader {
public:
    std::vector<std::string> events;

    void beginElement(std::string_view name) override { add("begin", name); }
    void attributeName(std::string_view name) override { add("name", name); }
    void attributeValue(std::string_view value) override { add("value", value); }
    void endElement(std::string_view name) override { add("end", name); }
    void text(std::string_view content) override { add("text", content); }
    void cdata(std::string_view content) override { add("cdata", content); }
    void flush() override { events.push_back("flush"); }

private:
    void add(const char* kind, std::string_view text) { events.push_back(std::string(kind) + ":" + std::string(text)); }
};

std::vector<std::string> scan(std::string_view text) {
    Recorder recorder;
    vorn::scanSvgMarkup(recorder, text);
    return recorder.events;
}

using Events = std::vector<std::string>;

}  // namespace

TEST(SvgMarkupScanner, ReportsElementsAttributesAndContent) {
    const struct {
        const char* text;
        Events events;
    } cases[] = {
        {"", {}},
        {" \n<?xml version=\"1.0\" encoding='UTF-8'?>\n<svg/>", {"begin:svg", "end:"}},
        {"<a x=\"1\" y='two' z=\"\">", {"begin:a", "name:x", "value:1", "name:y", "value:two", "name:z", "value:"}},
        {"<a><b>t &amp; u</b>\n  </a>", {"begin:a", "begin:b", "text:t &amp; u", "end:b", "end:a"}},
        {"<a x = 'v'/>", {"begin:a", "name:x", "value:v", "end:"}},
        {"<!DOCTYPE svg><!-- a - b --><a></a >", {"flush", "begin:a", "end:a"}},
        {"<a><![CDATA[x<y]]]></a>", {"begin:a", "cdata:x<y]", "end:a"}},
        {"<a><![CDATA[]]></a>", {"begin:a", "cdata:", "end:a"}},
        {"<a x=v y >", {"begin:a", "name:x", "value:v", "name:y", "value:"}},
        {"<a x=\"1\"y=\"2\"/>", {"begin:a", "name:x", "value:1", "name:y", "value:2", "end:"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scan(c.text), c.events) << c.text;
    }
}

TEST(SvgMarkupScanner, StopsAtTheFirstRefusedByteKeepingWhatCameBefore) {
    const struct {
        const char* text;
        Events events;
    } cases[] = {
        {"text<a/>", {}},
        {"<a>< b/></a>", {"begin:a"}},
        {"<a><!-- x -- y --><b/></a>", {"begin:a"}},
        {"<a><![CDATX[1]]></a>", {"begin:a"}},
        {"<a x y=\"2\"/>", {"begin:a", "name:x", "value:"}},
        {"<a x>", {"begin:a"}},
        {"<a x=<b/>", {"begin:a", "name:x"}},
        {"<a>\xC3\xA9</a><\xC3\xA9/>", {"begin:a", "text:\xC3\xA9", "end:a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scan(c.text), c.events) << c.text;
    }
}
