#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorn/parsers/vorn_parsers_langversionrange_lexer.h"

namespace vorn::parsers::lang_version_range {

// A node of the expression tree. first: the operand of a comparison or of
// Not, the left operand of And/Or, or the next element of a matcher chain;
// second: the right operand of And/Or.
struct Node {
    Symbol kind = Symbol::Undefined;
    Symbol op = Symbol::Undefined;
    SourceView view;
    std::string text;
    std::uint32_t value = 0;  // the number of an IntLiteral
    Node* first = nullptr;
    Node* second = nullptr;
};

// Hands out nodes from chunks of 32 that live until the pool goes.
class NodePool {
public:
    static constexpr std::size_t chunkSize = 32;

    Node* allocate();

private:
    std::vector<std::unique_ptr<Node[]>> chunks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};

// Builds the tree of a version range expression. And and Or have equal
// precedence and group to the right; juxtaposition is And; a comparison
// without an operator is Eq. Errors go to the lexer's reporter (code 1001)
// and stop the parse; the production that meets one gives null.
class Parser {
public:
    Parser(Scanner& scanner, Reporter* reporter, NodePool& pool);

    // The whole text: null when it holds no expression or did not parse.
    // Tokens after the expression are ignored.
    Node* parse();

    Node* parseExpression();
    Node* parseUnary();
    Node* parseComparison();
    Node* parseMatcher();
    Node* newNode(const Token& token);

    void setThrowing(bool throwing) { lexer_.setThrowing(throwing); }

    // Parentheses and negations nest at most this deep.
    static constexpr int maxDepth = 256;

private:
    Symbol symbol() const { return lexer_.symbol(); }
    Node* parseNested();
    Node* parseElement();
    Node* joinFromRight(const std::vector<Node*>& operands, const std::vector<Node*>& connectors, std::size_t count);
    void consume();
    bool expect(Symbol symbol);
    Node* syntheticNode(Symbol kind);

    Lexer lexer_;
    NodePool& pool_;
    int depth_ = 0;
};

}  // namespace vorn::parsers::lang_version_range
