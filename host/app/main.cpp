#include "host/quorrelmain.h"

int main(int argc, char** argv) {
    return quorrelEntry(argc, argv);
}
