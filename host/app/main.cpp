#include "host/quorrelmain.h"

int main(int argc, char** argv) {
    return quorrel::quorrelEntry(argc, argv);
}
