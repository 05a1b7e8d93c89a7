/*
 * The binary contract between the simulator host and a display-firmware
 * plug-in, shared by separately built libraries.
 *
 * Both interfaces are tables of function pointers in a fixed slot order;
 * every operation takes the table it was reached through as its first
 * argument. Pointers are native (64-bit on x86-64), integers are fixed-width
 * and little-endian. A slot may be added only at the end.
 *
 * Host operations report failures as C++ exceptions thrown through the
 * plug-in's call (for example a memory overrun), so plug-ins are built as
 * C++ or with unwind tables (-fexceptions).
 */
#ifndef SIMPLUGIN_H
#define SIMPLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define SIM_STATIC_ASSERT(condition, text) static_assert(condition, text)
extern "C" {
#else
#include <stdbool.h>
#define SIM_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

#define SIM_PLUGIN_EXPORT __attribute__((visibility("default")))

/* The interface version the host answers in slot 0. */
#define QUORREL_INTERFACE_VERSION 3

typedef struct Quorrel Quorrel;
typedef struct SimPlugin SimPlugin;

/* kind of a ParameterRequest */
enum ParameterKind { ParameterDescribe = 1, ParameterSet = 2, ParameterGet = 3 };

/* One parameter request; the plug-in answers a Get in place. A text passed
 * or answered in value is the full address of a NUL-terminated string. */
typedef struct ParameterRequest {
    int32_t kind;
    int32_t id;
    int64_t value;
    int64_t extra;
} ParameterRequest;

SIM_STATIC_ASSERT(sizeof(ParameterRequest) == 24, "ParameterRequest is 24 bytes");
SIM_STATIC_ASSERT(offsetof(ParameterRequest, value) == 8, "value at 8");
SIM_STATIC_ASSERT(offsetof(ParameterRequest, extra) == 16, "extra at 16");

/* The record that canRxPopFrame fills; the plug-in owns it. */
typedef struct CanRxRecord {
    uint32_t id;
    uint16_t bus;
    uint8_t length;
    uint8_t reserved;
    uint8_t data[8];
} CanRxRecord;

SIM_STATIC_ASSERT(sizeof(CanRxRecord) == 16, "CanRxRecord is 16 bytes");
SIM_STATIC_ASSERT(offsetof(CanRxRecord, data) == 8, "data at 8");

/* The argument of canSetBitRate. */
typedef struct CanBitRate {
    uint32_t size; /* 8 */
    uint32_t rateCode;
} CanBitRate;

/* The host interface handed to the plug-in by SIM_simulator_init. */
struct Quorrel {
    /*  0 */ int32_t (*interfaceVersion)(Quorrel* self);
    /*  1 */ int32_t (*spareQuery1)(Quorrel* self, uint32_t word);
    /*  2 */ bool (*spareFlag2)(Quorrel* self, uint32_t word);
    /*  3 */ void (*requestReboot)(Quorrel* self);
    /*  4 */ int32_t (*spareQuery4)(Quorrel* self, uint32_t word);
    /*  5 */ bool (*spareFlag5)(Quorrel* self, uint32_t word);
    /*  6 */ void (*spareCommand6)(Quorrel* self, uint32_t first, uint32_t second);
    /*  7 */ uint16_t (*serialRxCount)(Quorrel* self, int32_t port);
    /*  8 */ void (*serialRead)(Quorrel* self, int32_t port, uint8_t* destination, uint16_t maximum);
    /*  9 */ void (*serialWrite)(Quorrel* self, uint32_t port, const uint8_t* data, uint16_t length);
    /* 10 */ void (*canSetBitRate)(Quorrel* self, uint32_t bus, const CanBitRate* rate);
    /* 11 */ void (*canTransmit)(Quorrel* self, uint32_t bus, uint32_t id, const uint8_t* data, uint32_t length);
    /* 12 */ void (*canReceive)(Quorrel* self, uint16_t bus, uint8_t* data8, uint8_t* length);
    /* 13 */ bool (*canTxReady)(Quorrel* self, uint32_t bus);
    /* 14 */ uint8_t (*canRxPending)(Quorrel* self, uint16_t bus);
    /* 15 */ void (*setOutputValue)(Quorrel* self, uint32_t index, double level);
    /* 16 */ void (*setLedBrightness)(Quorrel* self, int32_t brightness);
    /* 17 */ void (*ledsOn)(Quorrel* self);  /* also called ledRangeHigh */
    /* 18 */ void (*ledsOff)(Quorrel* self); /* also called ledRangeLow */
    /* 19 */ void (*setOutputValueInt)(Quorrel* self, uint32_t index, int32_t colour);
    /* 20 */ uint32_t* (*beginFrame)(Quorrel* self, uint32_t* rowPixels);
    /* 21: reserved is ignored; plug-ins pass null */
    /* 21 */ void (*endFrame)(Quorrel* self, const void* reserved);
    /* 22 */ void (*setBacklight)(Quorrel* self, double level);
    /* 23 */ void (*displayInitEnd)(Quorrel* self);   /* also called displayReady */
    /* 24 */ void (*displayInitBegin)(Quorrel* self); /* also called displayPowerUp */
    /* 25 */ void (*memoryControl)(Quorrel* self, uint32_t region, uint32_t size);
    /* 26 */ void (*memoryWrite)(Quorrel* self, uint32_t region, uint32_t offset, const void* source, uint32_t length);
    /* 27 */ void (*memoryRead)(Quorrel* self, uint32_t region, uint32_t offset, void* destination, uint32_t length);
    /* 28 */ void (*memorySet)(Quorrel* self, uint32_t region, uint32_t offset, uint8_t value, uint32_t length);
    /* 29 */ uint8_t* (*memoryPointer)(Quorrel* self, uint32_t region);
    /* 30 */ void (*nandIdentify)(Quorrel* self, uint8_t* maker, uint8_t* device, uint8_t* third, uint8_t* fourth);
    /* 31 */ bool (*canRxPopFrame)(Quorrel* self, CanRxRecord* record);
    /* 32 */ void (*canReceiveFd)(Quorrel* self, uint16_t bus, uint8_t* destination, uint8_t* length, uint8_t maximum);
    /* 33 */ void (*canTransmitEx)(Quorrel* self, uint32_t bus, uint32_t id, const uint8_t* data, uint32_t length,
                                   uint32_t flags);
};

SIM_STATIC_ASSERT(sizeof(struct Quorrel) == 34 * sizeof(void (*)(void)), "Quorrel has 34 slots");

/* The plug-in interface returned by SIM_simulator_init. */
struct SimPlugin {
    /*  0 */ int32_t (*interfaceVersion)(SimPlugin* self);
    /*  1 */ int32_t (*flags)(SimPlugin* self, int32_t which);
    /*  2 */ const char* (*modelName)(SimPlugin* self);
    /*  3 */ const char* (*firmwareVersion)(SimPlugin* self);
    /*  4: the host appends its own library extension; null = no shell */
    /*  4 */ const char* (*shellLibraryName)(SimPlugin* self);
    /*  5 */ void (*lapBeacon)(SimPlugin* self);
    /*  6 */ void (*canInterrupt)(SimPlugin* self, int32_t bus, int32_t frameId); /* also called keyInput */
    /*  7 */ void (*notify)(SimPlugin* self, uint16_t port);
    /*  8 */ void (*tick)(SimPlugin* self);
    /*  9 */ void (*boot)(SimPlugin* self);
    /* 10 */ void (*runLoop)(SimPlugin* self);
    /* 11 */ int32_t (*shutdown)(SimPlugin* self);
    /* 12: a list ended by 0 */
    /* 12 */ const int32_t* (*parameterIds)(SimPlugin* self);
    /* 13 */ bool (*parameterRequest)(SimPlugin* self, ParameterRequest* request);
    /* 14: the host never calls it */
    /* 14 */ void (*destroy)(SimPlugin* self);
};

SIM_STATIC_ASSERT(sizeof(struct SimPlugin) == 15 * sizeof(void (*)(void)), "SimPlugin has 15 slots");

/* The plug-in's two exports. init returns null when a host is already
 * attached; close shuts the firmware down and returns 0. */
typedef SimPlugin* (*SIM_simulator_init_t)(Quorrel* host);
typedef int32_t (*SIM_simulator_close_t)(void);

SIM_PLUGIN_EXPORT SimPlugin* SIM_simulator_init(Quorrel* host);
SIM_PLUGIN_EXPORT int32_t SIM_simulator_close(void);

/* A display shell library, found beside the plug-in as the name that
 * shellLibraryName gives plus ".so", exports its raw-data resources by name
 * ("IDR_LAYOUT", "IDR_BACKGROUND", "IDR_LAYER_01" .. "IDR_LAYER_99"): the
 * bytes with their count in size, or null when it has no such resource. */
typedef const uint8_t* (*SIM_shell_resource_t)(const char* name, uint32_t* size);

#ifdef __cplusplus
}
#endif

#endif /* SIMPLUGIN_H */
