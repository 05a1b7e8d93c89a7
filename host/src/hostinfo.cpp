#include "hostinfo.h"

// TEMPORARY until the framework JSON writer is merged.
std::string hostInfoText(const HostInfoFacts& facts) {
    return "{\"name\":\"" + facts.name + "\",\"version\":\"" + facts.version + "\"}";
}
