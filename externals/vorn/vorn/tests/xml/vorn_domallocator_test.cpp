// The node memory across threads: documents made on threads that end and
// destroyed on others give every slab back (the leak check of the test
// build sees one that stays), and blocks never overlap.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "vorn/xml/vorn_dom.h"
#include "vorn/xml/vorn_domallocator.h"

namespace {

std::unique_ptr<vorn::Dom> buildDocument(int elements) {
    auto dom = std::make_unique<vorn::Dom>();
    vorn::DomElement* root = dom->contentRoot()->appendElement("root");
    for (int i = 0; i < elements; ++i) {
        vorn::DomElement* item = root->appendElement("item");
        item->setAttribute("n", vorn::String::number(i));
        item->appendChild(new vorn::DomText("a text longer than the inline room"));
    }
    return dom;
}

TEST(DomAllocator, DocumentsOutliveTheThreadsThatMadeThem) {
    std::vector<std::unique_ptr<vorn::Dom>> documents(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        threads.emplace_back([&documents, i] { documents[i] = buildDocument(2000 + static_cast<int>(i)); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const vorn::DomElement* root = documents[i]->contentRoot()->findElement("root");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->childCount(), 2000 + i);
        EXPECT_EQ(root->children().back()->asElement()->attribute("n"), vorn::String::number(1999 + i));
    }
    // Half are destroyed here, half on other threads.
    threads.clear();
    for (std::size_t i = 0; i < documents.size(); i += 2) {
        threads.emplace_back([&documents, i] { documents[i].reset(); });
    }
    for (std::size_t i = 1; i < documents.size(); i += 2) {
        documents[i].reset();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST(DomAllocator, BlocksAreAlignedAndApart) {
    vorn::DomAllocator<std::uint8_t> allocator;
    std::vector<std::pair<std::uint8_t*, std::size_t>> blocks;
    for (std::size_t size : {1u, 7u, 16u, 24u, 100u, 1024u, 1025u, 5000u, 3u}) {
        for (int copy = 0; copy < 50; ++copy) {
            std::uint8_t* block = allocator.allocate(size);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u) << size;
            std::memset(block, static_cast<int>(blocks.size() & 0xFF), size);
            blocks.emplace_back(block, size);
        }
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, size] = blocks[i];
        for (std::size_t at = 0; at < size; ++at) {
            ASSERT_EQ(block[at], static_cast<std::uint8_t>(i & 0xFF)) << i;
        }
        allocator.deallocate(block, size);
    }
}

}  // namespace
