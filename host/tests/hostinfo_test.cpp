#include "host/hostinfo.h"

#include <gtest/gtest.h>

namespace quorrel {

TEST(HostInfo, LayoutMembersFirstThenTheNamedOnesThenTheExtraOnes) {
    HostInfoFacts facts;
    facts.layoutText =
        "{layout:{buttons:[],leds:[],panel_corner_size:0,panel_border:0,panel_rect:{x:0,y:0,w:800,h:480}}}";
    facts.name = "ZUF-75";
    facts.version = "15r26";
    facts.loggingVersion = 0;
    facts.pageSize = 2048;
    facts.eccSize = 4294967295u;
    facts.setupPath = "/root/setup/s.bin";
    facts.extraText = "{\"version\":\"x\",extra:[1,2]}";
    EXPECT_EQ(hostInfoText(facts),
              "{\"layout\":{\"buttons\":[],\"leds\":[],\"panel_corner_size\":0,\"panel_border\":0,"
              "\"panel_rect\":{\"x\":0,\"y\":0,\"w\":800,\"h\":480}},\"name\":\"ZUF-75\",\"version\":\"x\","
              "\"logging_version\":0,\"page_size\":2048,\"ecc_size\":4294967295,"
              "\"setup_path\":\"/root/setup/s.bin\",\"extra\":[1,2]}");
}

TEST(HostInfo, LayoutMemberOfANamedMemberKeepsItsPlace) {
    HostInfoFacts facts;
    facts.layoutText = "{name:1,other:true}";
    facts.name = std::string(1, 'M');
    EXPECT_EQ(hostInfoText(facts),
              "{\"name\":\"M\",\"other\":true,\"version\":\"\",\"logging_version\":0,\"page_size\":0,\"ecc_size\":0}");
}

TEST(HostInfo, UnreadableLayoutOrExtraTextAddsNothing) {
    HostInfoFacts facts;
    facts.layoutText = "{broken";
    facts.extraText = "[1]";
    EXPECT_EQ(hostInfoText(facts),
              "{\"name\":\"\",\"version\":\"\",\"logging_version\":0,\"page_size\":0,\"ecc_size\":0}");
}

}  // namespace quorrel
