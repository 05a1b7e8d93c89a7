#include "vorn/crypto/vorn_filehash.h"

#include <setjmp.h>
#include <signal.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <mutex>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"
#include "vorn/crypto/vorn_md5.h"
#include "vorn/crypto/vorn_sha1.h"
#include "vorn/crypto/vorn_sha256.h"
#include "vorn/system/vorn_memorymappedfile.h"
#include "vorn/system/vorn_stream.h"
#include "vorn/system/vorn_winapiexception.h"

namespace vorn {
namespace {

// A read error of a mapped file (the file shrank, the device failed) arrives
// as SIGBUS on the reading thread. While a window is being digested the
// handler jumps back out of it; any other SIGBUS goes to the earlier handler.
struct WindowGuard {
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    sigjmp_buf jump;
};

thread_local WindowGuard* activeGuard = nullptr;
struct sigaction previousBusAction {};

void onBusError(int signal, siginfo_t* info, void* context) {
    WindowGuard* guard = activeGuard;
    const auto* address = static_cast<const std::uint8_t*>(info->si_addr);
    if (guard != nullptr && address >= guard->begin && address < guard->end) {
        siglongjmp(guard->jump, 1);
    }
    if ((previousBusAction.sa_flags & SA_SIGINFO) != 0 && previousBusAction.sa_sigaction != nullptr) {
        previousBusAction.sa_sigaction(signal, info, context);
    } else if (previousBusAction.sa_handler != SIG_IGN && previousBusAction.sa_handler != SIG_DFL) {
        previousBusAction.sa_handler(signal);
    } else {
        ::signal(SIGBUS, SIG_DFL);
        ::raise(SIGBUS);
    }
}

void installBusHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = &onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousBusAction);
    });
}

// Feeds bytes to the digest; false when reading the mapped window failed.
// Nothing with a destructor may live in this frame: the guard jumps out of it.
bool feedGuarded(const std::function<void(const std::uint8_t*, std::uint64_t)>& feed, const std::uint8_t* view,
                 std::uint64_t length) {
    WindowGuard guard;
    guard.begin = view;
    guard.end = view + length;
    if (sigsetjmp(guard.jump, 1) != 0) {
        activeGuard = nullptr;
        return false;
    }
    activeGuard = &guard;
    feed(view, length);
    activeGuard = nullptr;
    return true;
}

void digestFile(const String& path, const std::function<void(const std::uint8_t*, std::uint64_t)>& feed) {
    installBusHandler();
    MemoryMappedFile file(path);
    auto remaining = static_cast<std::uint64_t>(file.size());
    std::uint64_t offset = 0;
    std::uint64_t window = FileHash::windowSize;
    while (remaining != 0) {
        window = std::min(window, remaining);
        const std::uint8_t* view = file.map(offset, window);
        if (view == nullptr) {
            const std::int32_t code = WinApiException::lastError();  // before the message touches errno
            throw EReadError(WinApiException::describe(tr("FileHash: failed to map memory from file"), code), code);
        }
        if (!feedGuarded(feed, view, window)) {
            file.unmap(view);
            // A failed page read of the mapped file: the device's read fault.
            throw EReadError(WinApiException::describe(tr("Mapped memory access violation."), winerror::ReadFault),
                             winerror::ReadFault);
        }
        file.unmap(view);
        if (remaining == window) {
            break;
        }
        remaining -= window;
        offset += window;
    }
}

// The digest of a file through one of the digest contexts; finish writes
// the digest of the context into the array.
template <std::size_t N, class Context, class Finish>
std::array<std::uint8_t, N> digestOf(const String& path, Finish finish) {
    Context context;
    digestFile(path, [&](const std::uint8_t* data, std::uint64_t length) { context.update(data, length); });
    std::array<std::uint8_t, N> result;
    finish(context, result.data());
    return result;
}

template <class Context, std::size_t N>
void finishInto(Context& context, std::uint8_t* out) {
    std::uint8_t digest[N];
    context.final(digest);
    std::copy(std::begin(digest), std::end(digest), out);
}

}  // namespace

std::array<std::uint8_t, 20> FileHash::fromFile(const String& path) {
    return digestOf<20, Sha1>(path, &finishInto<Sha1, Sha1::digestSize>);
}

std::array<std::uint8_t, 32> FileHash::sha256FromFile(const String& path) {
    return digestOf<32, Sha256>(path, &finishInto<Sha256, Sha256::digestSize>);
}

std::array<std::uint8_t, 16> FileHash::md5FromFile(const String& path) {
    return digestOf<16, Md5>(path, [](Md5& context, std::uint8_t* out) {
        const std::uint8_t* digest = context.final();
        std::copy(digest, digest + Md5::digestSize, out);
    });
}

}  // namespace vorn
