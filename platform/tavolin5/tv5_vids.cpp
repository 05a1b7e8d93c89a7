#include "platform/tavolin5/tv5_vids.h"

#include "platform/tavolin5/tavolin5.h"

#include <array>

namespace tv5 {
namespace {

struct Range {
    uint16_t first;
    uint16_t last;
    VidInfo info;
};

constexpr VidInfo byte1{TV5_TYPE_UINT8, 1, SizeKind::Fixed};
constexpr VidInfo word2{TV5_TYPE_UINT16, 2, SizeKind::Fixed};
constexpr VidInfo dword4{TV5_TYPE_UINT32, 4, SizeKind::Fixed};
constexpr VidInfo qword8{TV5_TYPE_DOUBLE_OR_UINT64, 8, SizeKind::Fixed};
constexpr VidInfo text{TV5_TYPE_TEXT, 0, SizeKind::Variable};
constexpr VidInfo longText{TV5_TYPE_LONG_TEXT, 0, SizeKind::LongVariable};
constexpr VidInfo binary{TV5_TYPE_BINARY, 0, SizeKind::Data};

// The sizes the display file writer relies on: single ids first, then the
// ranges; the first row that holds an id wins; every other id is 2 bytes.
constexpr std::array ranges{
    Range{1063, 1063, binary},  // the data block
    Range{2006, 2006, binary},  // raw digests
    Range{2009, 2009, binary},
    Range{1003, 1003, VidInfo{TV5_TYPE_BINARY, 5, SizeKind::Fixed}},
    Range{1028, 1028, VidInfo{TV5_TYPE_BINARY, 3, SizeKind::Fixed}},
    Range{1000, 1001, VidInfo{TV5_TYPE_NONE, 0, SizeKind::Fixed}},
    Range{1066, 1066, dword4},
    Range{1002, 1002, text},
    Range{1004, 1004, text},
    Range{1007, 1007, text},
    Range{1016, 1016, text},
    Range{1027, 1027, text},
    Range{1037, 1037, text},
    Range{1039, 1039, text},
    Range{1064, 1064, text},
    Range{1151, 1155, text},
    Range{1165, 1165, text},
    Range{2000, 3999, text},
    Range{1135, 1135, longText},
    Range{4000, 4001, dword4},
    Range{4002, 5999, longText},
    Range{1005, 1006, qword8},
    Range{1011, 1012, qword8},
    Range{1026, 1026, qword8},
    Range{1031, 1031, qword8},
    Range{1035, 1035, qword8},
    Range{1045, 1047, qword8},
    Range{1056, 1056, qword8},
    Range{1078, 1081, qword8},
    Range{1087, 1088, qword8},
    Range{1100, 1103, qword8},
    Range{1140, 1140, qword8},
    Range{1146, 1146, qword8},
    Range{1148, 1150, qword8},
    Range{1158, 1161, qword8},
    Range{1008, 1010, byte1},
    Range{1014, 1014, byte1},
    Range{1017, 1017, byte1},
    Range{1050, 1050, byte1},
    Range{1057, 1058, byte1},
    Range{1062, 1062, byte1},
    Range{1068, 1072, byte1},
    Range{1074, 1074, byte1},
    Range{1082, 1083, byte1},
    Range{1085, 1086, byte1},
    Range{1090, 1092, byte1},
    Range{1095, 1097, byte1},
    Range{1104, 1107, byte1},
    Range{1117, 1117, byte1},
    Range{1125, 1125, byte1},
    Range{1136, 1136, byte1},
    Range{1138, 1139, byte1},
    Range{1141, 1142, byte1},
    Range{1164, 1164, byte1},
    Range{1018, 1018, dword4},
    Range{1065, 1065, dword4},
    Range{1075, 1075, dword4},
    Range{1143, 1145, dword4},
    Range{1147, 1147, dword4},
    Range{1162, 1162, dword4},
    Range{100, 999, word2},
    Range{1500, 1999, word2},
    Range{8000, 9999, word2},
    Range{6000, 7999, byte1},
    Range{10000, 11999, dword4},
    Range{12000, 13998, qword8},
};

}  // namespace

VidInfo vidInfo(uint16_t vid) {
    for (const Range& range : ranges) {
        if (vid >= range.first && vid <= range.last)
            return range.info;
    }
    return word2;
}

uint64_t vidCapacity(uint16_t vid) {
    switch (vidInfo(vid).kind) {
        case SizeKind::Variable:
            return 255;
        case SizeKind::LongVariable:
            return 65535;
        default:
            return UINT32_MAX;
    }
}

}  // namespace tv5
