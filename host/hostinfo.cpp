#include "host/hostinfo.h"

#include "vorn/json/vorn_jsonvalue.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluewriter.h"

namespace quorrel {

namespace {

// Replaces the value of an existing member where it stands, else appends it.
void setMember(vorn::JsonObject& object, const std::string& name, vorn::JsonValue value) {
    if (vorn::JsonValue* existing = object.find(name)) {
        *existing = std::move(value);
    } else {
        object.append(name, std::move(value));
    }
}

}  // namespace

std::string hostInfoText(const HostInfoFacts& facts) {
    vorn::JsonObject info;
    if (!facts.layoutText.empty()) {
        vorn::parseJsonObject(facts.layoutText, info);
    }
    setMember(info, "name", vorn::JsonValue(facts.name));
    setMember(info, "version", vorn::JsonValue(facts.version));
    setMember(info, "logging_version", vorn::JsonValue(std::uint64_t{facts.loggingVersion}));
    setMember(info, "page_size", vorn::JsonValue(std::uint64_t{facts.pageSize}));
    setMember(info, "ecc_size", vorn::JsonValue(std::uint64_t{facts.eccSize}));
    if (!facts.setupPath.empty()) {
        setMember(info, "setup_path", vorn::JsonValue(facts.setupPath));
    }
    if (facts.extraText) {
        vorn::JsonObject extra;
        if (vorn::parseJsonObject(*facts.extraText, extra)) {
            for (auto& member : extra) {
                setMember(info, member.key, std::move(member.value));
            }
        }
    }
    std::string text;
    vorn::JsonValueWriter().write(text, vorn::JsonValue(std::move(info)));
    return text;
}

}  // namespace quorrel
