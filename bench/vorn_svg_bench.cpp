// Drawing icons from SVG at the sizes the toolkit shows them (16, 32 and 64
// pixels), with librsvg and cairo as the peer: once for documents already
// read, once reading each time.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draw/pixelbuffer.h"
#include "vorn/gui/wx/drawing/vorn_svgdocument.h"

namespace {

// Icons of the kinds the program carries: filled outlines, strokes, arcs,
// gradients and transforms.
constexpr std::array<std::string_view, 5> icons{
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#3070c0" d="M3 6 a2 2 0 0 1 2 -2 h5 l2 2 h7 a2 2 0 0 1 2 2 v10 a2 2 0 0 1 -2 2 H5 a2 2 0 0 1 -2 -2 Z"/><path fill="#ffffff" fill-opacity="0.3" d="M3 9 H21 V10 H3 Z"/></svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="10" fill="#2a9d4a"/><polyline points="7,12 10.5,15.5 17,9" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/></svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="2" x2="0" y2="22"><stop offset="0" stop-color="#ffd860"/><stop offset="1" stop-color="#e08000"/></linearGradient></defs><path fill="url(#g)" stroke="#804000" stroke-width="1" d="M12 2 L22 21 H2 Z"/><rect x="11" y="8" width="2" height="7" fill="#402000"/><circle cx="12" cy="18" r="1.2" fill="#402000"/></svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><radialGradient id="r" gradientUnits="userSpaceOnUse" cx="10" cy="9" r="11"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#4080ff"/></radialGradient><circle cx="12" cy="12" r="10" fill="url(#r)"/><path d="M12 4 A8 8 0 0 1 20 12" fill="none" stroke="#002060" stroke-width="2"/><g transform="rotate(45 12 12)"><rect x="11" y="6" width="2" height="12" rx="1" fill="#002060"/></g></svg>)svg",
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="#606060" d="M10 2 h4 l0.5 3 a7 7 0 0 1 2 1.2 l2.8 -1.1 2 3.4 -2.3 1.9 a7 7 0 0 1 0 2.3 l2.3 1.9 -2 3.4 -2.8 -1.1 a7 7 0 0 1 -2 1.2 L14 22 h-4 l-0.5 -3 a7 7 0 0 1 -2 -1.2 l-2.8 1.1 -2 -3.4 2.3 -1.9 a7 7 0 0 1 0 -2.3 L2.7 9.5 l2 -3.4 2.8 1.1 a7 7 0 0 1 2 -1.2 Z M12 8.5 a3.5 3.5 0 1 0 0.01 0 Z" fill-rule="evenodd"/></svg>)svg",
};

void renderOurs(vorn::SvgDocument& document, int size) {
    draw::PixelBuffer target(size, size);
    document.render(target.view());
    benchmark::DoNotOptimize(target.bytes().data());
}

void renderPeer(RsvgHandle* handle, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, double(size), double(size)};
    rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

RsvgHandle* readPeer(std::string_view text) {
    return rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr);
}

void BM_RenderIcons_Vorn(benchmark::State& state) {
    std::vector<std::unique_ptr<vorn::SvgDocument>> documents;
    for (std::string_view icon : icons) {
        documents.push_back(std::make_unique<vorn::SvgDocument>(std::string(icon)));
    }
    for (auto _ : state) {
        for (const auto& document : documents) {
            renderOurs(*document, int(state.range(0)));
        }
    }
    state.SetItemsProcessed(state.iterations() * icons.size());
}

void BM_RenderIcons_Librsvg(benchmark::State& state) {
    std::array<RsvgHandle*, icons.size()> handles{};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        handles[i] = readPeer(icons[i]);
    }
    for (auto _ : state) {
        for (RsvgHandle* handle : handles) {
            renderPeer(handle, int(state.range(0)));
        }
    }
    for (RsvgHandle* handle : handles) {
        g_object_unref(handle);
    }
    state.SetItemsProcessed(state.iterations() * icons.size());
}

void BM_ReadAndRenderIcons_Vorn(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view icon : icons) {
            vorn::SvgDocument document{std::string(icon)};
            renderOurs(document, int(state.range(0)));
        }
    }
    state.SetItemsProcessed(state.iterations() * icons.size());
}

void BM_ReadAndRenderIcons_Librsvg(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view icon : icons) {
            RsvgHandle* handle = readPeer(icon);
            renderPeer(handle, int(state.range(0)));
            g_object_unref(handle);
        }
    }
    state.SetItemsProcessed(state.iterations() * icons.size());
}

}  // namespace

BENCHMARK(BM_RenderIcons_Vorn)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_RenderIcons_Librsvg)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_ReadAndRenderIcons_Vorn)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_ReadAndRenderIcons_Librsvg)->Arg(16)->Arg(32)->Arg(64);
