/* Compiles the plug-in interface as C11. */
#include "host/interface/simplugin.h"

int32_t simplugin_c_check(Quorrel* host);

int32_t simplugin_c_check(Quorrel* host) {
    ParameterRequest request = {ParameterGet, 20002, 0, 0};
    (void)request;
    return host->interfaceVersion(host);
}
