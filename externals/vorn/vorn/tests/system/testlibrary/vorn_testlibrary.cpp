// A library the run-time library handle's tests load: it counts its own
// unloads into a counter the test hands it.
namespace {

int* unloadCounter = nullptr;

__attribute__((destructor)) void countUnload() {
    if (unloadCounter != nullptr) {
        ++*unloadCounter;
    }
}

}  // namespace

extern "C" void vornTestLibraryCountUnloadsIn(int* counter) {
    unloadCounter = counter;
}
