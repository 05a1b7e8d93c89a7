// Reading and writing a generated 20 MB document, with Expat parsing the
// same bytes as the reference; walking long runs of same-named children.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "vorn/system/vorn_stream.h"
#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_xmldoc.h"
#include "vorn/xml/vorn_xmldocumentcursor.h"
#include "vorn/xml/vorn_xmldocwriter.h"

namespace {

// Counts what the writer hands over: the 20 MiB document is larger than the
// framework's memory streams take, and the figure is the writer's own.
class CountingStream : public vorn::TStream {
public:
    bool seek(std::int64_t, int) override { return false; }
    void read(void*, std::uint64_t) override {}
    void write(const void*, std::uint64_t count) override {
        size_ += static_cast<std::int64_t>(count);
        ++writes_;
    }
    std::int64_t size() override { return size_; }
    std::int64_t position() override { return size_; }
    std::int64_t writes() const { return writes_; }

private:
    std::int64_t size_ = 0;
    std::int64_t writes_ = 0;
};

// Records of the shape the settings and setup files have: attributes, short
// texts with an occasional reference, nested values and a CDATA section.
const std::string& document() {
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n<setup version=\"3\">\n";
        for (std::uint32_t i = 0; out.size() < 20u * 1024 * 1024; ++i) {
            const std::string n = std::to_string(i);
            out += "\t<channel id=\"" + n + "\" name=\"Channel " + n + "\" unit=\"km/h\" enabled=\"1\">\n";
            out += "\t\t<description>Wheel speed &amp; slip, front axle " + n + "</description>\n";
            out += "\t\t<scale>" + std::to_string(i % 977) + ".125</scale>\n";
            out += "\t\t<points length=\"2\"><item x=\"0\" y=\"1\"/><item x=\"" + n + "\" y=\"2\"/></points>\n";
            if (i % 8 == 0) {
                out += "\t\t<formula><![CDATA[if (a > b && c < d) x = a * 2;]]></formula>\n";
            }
            out += "\t</channel>\n";
        }
        out += "</setup>\n";
        return out;
    }();
    return text;
}

void BM_XmlDocRead(benchmark::State& state) {
    const std::string& bytes = document();
    vorn::XmlDoc doc;
    for (auto _ : state) {
        const vorn::XmlDocResult result = doc.parse(bytes);
        benchmark::DoNotOptimize(result.ok);
    }
    state.counters["nodes"] = doc.nodeCount();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_XmlDocRead)->Unit(benchmark::kMillisecond);

// Loading from a stream reads straight into the document's store.
void BM_XmlDocLoadStream(benchmark::State& state) {
    const std::string& bytes = document();
    vorn::XmlDoc doc;
    for (auto _ : state) {
        vorn::TConstMemRefStream stream(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        const vorn::XmlDocResult result = doc.loadStream(stream);
        benchmark::DoNotOptimize(result.ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_XmlDocLoadStream)->Unit(benchmark::kMillisecond);

struct ExpatCounts {
    std::uint64_t elements = 0;
    std::uint64_t attributes = 0;
    std::uint64_t textBytes = 0;
};

void BM_ExpatRead(benchmark::State& state) {
    const std::string& bytes = document();
    ExpatCounts counts;
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        XML_SetUserData(parser, &counts);
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char*, const XML_Char** attributes) {
                auto* c = static_cast<ExpatCounts*>(data);
                ++c->elements;
                for (int i = 0; attributes[i]; i += 2) {
                    ++c->attributes;
                }
            },
            [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int length) {
            static_cast<ExpatCounts*>(data)->textBytes += static_cast<std::uint64_t>(length);
        });
        const bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
        benchmark::DoNotOptimize(ok);
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ExpatRead)->Unit(benchmark::kMillisecond);

void BM_XmlDocWrite(benchmark::State& state) {
    vorn::XmlDoc doc;
    doc.parse(document());
    std::int64_t written = 0;
    std::int64_t writes = 0;
    for (auto _ : state) {
        CountingStream stream;
        vorn::XmlDocWriter writer(doc, stream, true, false, '\t', 0, 32768);
        writer.writeDocument();
        written = stream.size();
        writes = stream.writes();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * written);
    // The sink sees one write per filled buffer.
    state.counters["sinkWrites"] = static_cast<double>(writes);
}
BENCHMARK(BM_XmlDocWrite)->Unit(benchmark::kMillisecond);

void BM_DomRead(benchmark::State& state) {
    const vorn::String text = vorn::String::fromUtf8(document());
    vorn::Dom dom;
    for (auto _ : state) {
        const vorn::DomParseResult result = dom.parse(text);
        benchmark::DoNotOptimize(result.ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_DomRead)->Unit(benchmark::kMillisecond);

// A list of n same-named children, another name between them now and then.
vorn::XmlDoc& listDocument(std::int64_t n) {
    static vorn::XmlDoc doc;
    static std::int64_t made = -1;
    if (made != n) {
        std::string text = "<list>";
        for (std::int64_t i = 0; i < n; ++i) {
            text += i % 16 == 0 ? "<other/><item>1</item>" : "<item>1</item>";
        }
        text += "</list>";
        doc.parse(text);
        made = n;
    }
    return doc;
}

// Reading the children one by one through the archive's cursor: one sibling
// step each, so the time grows with n, not n squared.
void BM_XmlCursorSameNamedChildren(benchmark::State& state) {
    const vorn::XmlDoc& doc = listDocument(state.range(0));
    std::int64_t found = 0;
    for (auto _ : state) {
        vorn::XmlDocumentCursor cursor(&doc);
        cursor.findChild("list");
        found = 0;
        while (cursor.findChild("item")) {
            cursor.leave();
            ++found;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlCursorSameNamedChildren)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

// The reference: a bare walk along the sibling chain comparing names.
void BM_XmlSiblingWalkSameNamedChildren(benchmark::State& state) {
    const vorn::XmlDoc& doc = listDocument(state.range(0));
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (std::uint32_t child = doc.firstChild(doc.firstChild(0)); child != 0; child = doc.nextSibling(child)) {
            found += doc.nameEquals(child, "item") ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlSiblingWalkSameNamedChildren)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace
