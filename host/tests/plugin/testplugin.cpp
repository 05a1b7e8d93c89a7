// A test firmware: draws a fixed pattern every 32 ticks, echoes CAN frames
// (id + 1) and serial bytes, stores and answers parameters, and records calls.
// With TESTPLUGIN_MEASURE set it reports on standard output at close how
// many ticks it had from its boot to its last loop pass and in how much wall
// time, for measuring the host's tick rate; set to "draw" it is a display of
// 800 x 480 drawn at 60 frames a second of firmware time, else it draws nothing.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "host/interface/simplugin.h"
#include "testplugin.h"

namespace {

Quorrel* host = nullptr;
TestPluginState state{};
std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> stored;
std::int64_t ticksAtLastFrame = 0;
bool measuring = false;
bool drawing = true;
std::uint32_t displayWidth = testDisplayWidth;
std::uint32_t displayHeight = testDisplayHeight;
std::chrono::steady_clock::time_point bootTime;
std::int64_t ticksAtBoot = 0;
std::chrono::steady_clock::time_point lastLoopTime;
std::int64_t ticksAtLastLoop = 0;
const char extraInfo[] = "{\"test_extra\":\"yes\",\"page_size\":4096}";
const char setupName[] = "setup/current.bin";
const std::int32_t ids[] = {1, 9000, 0};

std::int64_t address(const void* text) {
    return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(text));
}

void drawFrame() {
    std::uint32_t rowPixels = 0;
    std::uint32_t* pixels = host->beginFrame(host, &rowPixels);
    for (std::uint32_t y = 0; y < displayHeight; ++y) {
        for (std::uint32_t x = 0; x < displayWidth; ++x) {
            pixels[y * rowPixels + x] = testPatternPixel(x, y);
        }
    }
    for (std::uint32_t k = 0; k < testSetupPixels; ++k) {
        pixels[k] = testSetupPixel(state.bootSetupHead, k);
    }
    host->endFrame(host, nullptr);
    ++state.frames;
}

bool frameDue() {
    if (!drawing) {
        return false;
    }
    if (measuring) {
        return state.ticks * 60 / 1000 != ticksAtLastFrame * 60 / 1000;
    }
    return state.ticks - ticksAtLastFrame >= 32;
}

void reportTickRate() {
    const std::chrono::duration<double, std::milli> wall = lastLoopTime - bootTime;
    std::printf("testplugin: %lld ticks in %.3f ms\n", static_cast<long long>(ticksAtLastLoop - ticksAtBoot),
                wall.count());
    std::fflush(stdout);
}

bool answer(ParameterRequest* request) {
    switch (request->id) {
        case 8000:
            request->value = 2048;
            return request->kind == ParameterGet;
        case 8001:
            request->value = 64;
            return request->kind == ParameterGet;
        case 8002:
            request->value = 3;
            return request->kind == ParameterGet;
        case 8003:
            request->value = address(extraInfo);
            return true;
        case 8004:
            std::strncpy(state.fsroot, reinterpret_cast<const char*>(static_cast<std::intptr_t>(request->value)),
                         sizeof state.fsroot - 1);
            return true;
        case 8005:
            if (state.fsroot[0] == 0) {
                return false;
            }
            request->value = address(state.setupName[0] != 0 ? state.setupName : setupName);
            return true;
        case 10000:
            request->value = 0;
            request->extra = testSetupMemorySize;
            return true;
        case 10003:
            request->value = testSetupAreaOffset;
            return true;
        case 20002:
            request->value = displayWidth | (displayHeight << 16);
            return true;
        default:
            break;
    }
    if (request->kind == ParameterSet) {
        stored[request->id] = {request->value, request->extra};
        return true;
    }
    const auto found = stored.find(request->id);
    if (request->kind == ParameterGet && found != stored.end()) {
        request->value = found->second.first;
        request->extra = found->second.second;
        return true;
    }
    return false;
}

SimPlugin plugin = {
    [](SimPlugin*) -> std::int32_t { return 1; },
    [](SimPlugin*, std::int32_t) -> std::int32_t { return 0; },
    [](SimPlugin*) -> const char* { return "TEST-1"; },
    [](SimPlugin*) -> const char* { return "0r1"; },
    [](SimPlugin*) -> const char* { return state.shellName[0] != 0 ? state.shellName : "TestPanel.shell"; },
    [](SimPlugin*) {},
    [](SimPlugin*, std::int32_t bus, std::int32_t frameId) {
        ++state.canInterrupts;
        state.lastCanId = static_cast<std::uint32_t>(frameId);
        host->canReceive(host, static_cast<std::uint16_t>(bus), state.lastCanData, &state.lastCanLength);
        host->canTransmit(host, static_cast<std::uint32_t>(bus), state.lastCanId + 1, state.lastCanData,
                          state.lastCanLength);
    },
    [](SimPlugin*, std::uint16_t port) {
        ++state.notifies;
        std::uint8_t bytes[1024];
        const std::uint16_t count = host->serialRxCount(host, port);
        host->serialRead(host, port, bytes, sizeof bytes);
        host->serialWrite(host, port, bytes, count);
    },
    [](SimPlugin*) { ++state.ticks; },
    [](SimPlugin*) {
        ++state.boots;
        host->memoryControl(host, 0, 0x100000);
        host->memoryControl(host, 1, testSetupMemorySize);
        host->memoryControl(host, 2, 0x8000);
        host->memoryRead(host, 1, testSetupAreaOffset, state.bootSetupHead, sizeof state.bootSetupHead);
        // Tells the designer what the setup area held at boot.
        host->serialWrite(host, testReportPort, state.bootSetupHead, sizeof state.bootSetupHead);
        ticksAtLastFrame = state.ticks - 32;
        bootTime = std::chrono::steady_clock::now();
        ticksAtBoot = state.ticks;
    },
    [](SimPlugin*) {
        ++state.loops;
        lastLoopTime = std::chrono::steady_clock::now();
        ticksAtLastLoop = state.ticks;
        if (state.boots > 0 && frameDue()) {
            ticksAtLastFrame = state.ticks;
            drawFrame();
        }
    },
    [](SimPlugin*) -> std::int32_t { return 0; },
    [](SimPlugin*) -> const std::int32_t* { return ids; },
    [](SimPlugin*, ParameterRequest* request) -> bool {
        ++state.parameterRequests;
        state.lastKind = request->kind;
        state.lastId = request->id;
        state.lastValue = request->value;
        state.lastExtra = request->extra;
        return answer(request);
    },
    [](SimPlugin*) {},
};

}  // namespace

extern "C" SIM_PLUGIN_EXPORT SimPlugin* SIM_simulator_init(Quorrel* quorrel) {
    // Lets the tests see how the host reports a plug-in that crashes.
    if (std::getenv("TESTPLUGIN_CRASH") != nullptr) {
        std::raise(SIGSEGV);
    }
    if (host != nullptr) {
        return nullptr;
    }
    host = quorrel;
    ++state.inits;
    if (const char* mode = std::getenv("TESTPLUGIN_MEASURE")) {
        measuring = true;
        drawing = std::strcmp(mode, "draw") == 0;
        if (drawing) {
            displayWidth = 800;
            displayHeight = 480;
        }
    }
    return &plugin;
}

extern "C" SIM_PLUGIN_EXPORT std::int32_t SIM_simulator_close() {
    plugin.shutdown(&plugin);
    if (measuring && state.boots > 0) {
        reportTickRate();
    }
    host = nullptr;
    ++state.closes;
    return 0;
}

extern "C" SIM_PLUGIN_EXPORT TestPluginState* testplugin_state() {
    return &state;
}
