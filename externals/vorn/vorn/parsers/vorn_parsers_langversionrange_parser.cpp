#include "vorn/parsers/vorn_parsers_langversionrange_parser.h"

#include <cstdlib>

#include "vorn/base/vorn_tr.h"
#include "vorn/parsers/vorn_parsers_symbolerror.h"

namespace vorn::parsers::lang_version_range {

namespace {

bool isBetween(Symbol symbol, Symbol low, Symbol high) {
    return symbol > low && symbol < high;
}

// strtoull over at most 63 characters, kept modulo 2^32.
std::uint32_t literalValue(std::string_view digits) {
    const std::string text(digits.substr(0, 63));
    return static_cast<std::uint32_t>(std::strtoull(text.c_str(), nullptr, 10));
}

}  // namespace

Node* NodePool::allocate() {
    if (used_ == capacity_) {
        chunks_.push_back(std::make_unique<Node[]>(chunkSize));
        capacity_ += chunkSize;
    }
    Node* node = &chunks_[used_ / chunkSize][used_ % chunkSize];
    ++used_;
    return node;
}

Parser::Parser(Scanner& scanner, Reporter* reporter, NodePool& pool) : lexer_(scanner, reporter), pool_(pool) {
    lexer_.nextToken();
}

void Parser::consume() {
    lexer_.nextToken();
}

Node* Parser::newNode(const Token& token) {
    Node* node = pool_.allocate();
    node->kind = node->op = static_cast<Symbol>(token.kind);
    node->view = token.view;
    node->text = std::string(token.source());
    return node;
}

Node* Parser::syntheticNode(Symbol kind) {
    Node* node = pool_.allocate();
    node->kind = node->op = kind;
    return node;
}

bool Parser::expect(Symbol expected) {
    if (symbol() == expected) {
        consume();
        return true;
    }
    if (!lexer_.ok()) {
        return false;  // the first error stands
    }
    const std::string_view text = lexer_.token().source();
    const std::string message = expectedSymbolMessage(symbolName(expected), symbolName(symbol()), text);
    const SourceLocation location = lexer_.token().view.begin() != nullptr ? lexer_.location() : lexer_.locateHere();
    lexer_.handleError(Error{ErrorUnexpectedSymbol, location, message});
    if (lexer_.throwing()) {
        throw ExpectedSymbolError<Symbol>(location, message, expected, symbol(), std::string(text));
    }
    return false;
}

Node* Parser::parse() {
    return parseExpression();
}

// operand (connector operand)*: a connector is an And or Or token, or
// nothing for juxtaposition (And). Built from the right, so both group to the
// right; loops instead of recursion keep long texts off the stack.
Node* Parser::parseExpression() {
    std::vector<Node*> operands;
    std::vector<Node*> connectors;  // null: juxtaposition
    Node* first = parseUnary();
    if (first == nullptr) {
        return nullptr;
    }
    operands.push_back(first);
    while (true) {
        if (isBetween(symbol(), Symbol::LOGICAL_BEGIN, Symbol::LOGICAL_END)) {
            Node* connector = newNode(lexer_.token());
            consume();
            Node* right = parseUnary();
            if (right == nullptr) {
                expect(Symbol::Expression);
                // The failure ends the expression back to the last
                // juxtaposition, whose left side stands alone.
                for (std::size_t i = connectors.size(); i-- > 0;) {
                    if (connectors[i] == nullptr) {
                        return joinFromRight(operands, connectors, i + 1);
                    }
                }
                return nullptr;
            }
            connectors.push_back(connector);
            operands.push_back(right);
            continue;
        }
        Node* right = parseUnary();
        if (right == nullptr) {
            break;
        }
        connectors.push_back(nullptr);
        operands.push_back(right);
    }
    return joinFromRight(operands, connectors, operands.size());
}

Node* Parser::joinFromRight(const std::vector<Node*>& operands, const std::vector<Node*>& connectors,
                            std::size_t count) {
    Node* result = operands[count - 1];
    for (std::size_t i = count - 1; i-- > 0;) {
        Node* node = connectors[i] != nullptr ? connectors[i] : syntheticNode(Symbol::And);
        node->first = operands[i];
        node->second = result;
        result = node;
    }
    return result;
}

Node* Parser::parseUnary() {
    if (depth_ == maxDepth) {
        lexer_.reportSyntaxError(toUtf8(tr("Expression nested too deeply")), lexer_.location());
        return nullptr;
    }
    ++depth_;
    Node* node = parseNested();
    --depth_;
    return node;
}

Node* Parser::parseNested() {
    if (symbol() == Symbol::Not) {
        Node* node = newNode(lexer_.token());
        consume();
        Node* operand = parseUnary();
        if (operand == nullptr) {
            expect(Symbol::Expression);
            return nullptr;
        }
        node->first = operand;
        return node;
    }
    if (symbol() == Symbol::LeftParen) {
        consume();
        Node* inner = parseExpression();
        if (inner == nullptr) {
            expect(Symbol::Expression);
            return nullptr;
        }
        expect(Symbol::RightParen);  // the inner expression stands without it
        return inner;
    }
    return parseComparison();
}

Node* Parser::parseComparison() {
    if (isBetween(symbol(), Symbol::COMPARISON_BEGIN, Symbol::COMPARISON_END)) {
        Node* node = newNode(lexer_.token());
        consume();
        Node* matcher = parseMatcher();
        if (matcher == nullptr) {
            expect(Symbol::VersionMatcher);
            return nullptr;
        }
        node->first = matcher;
        return node;
    }
    Node* matcher = parseMatcher();
    if (matcher == nullptr) {
        return nullptr;
    }
    Node* node = syntheticNode(Symbol::Eq);
    node->first = matcher;
    return node;
}

// Elements (a number, "?", text or a quoted text), which a "*" may end.
Node* Parser::parseMatcher() {
    Node* head = nullptr;
    Node** link = &head;
    while (Node* node = parseElement()) {
        *link = node;
        link = &node->first;
        consume();
        if (symbol() == Symbol::Wild) {
            *link = newNode(lexer_.token());
            consume();
            break;
        }
    }
    return head;
}

Node* Parser::parseElement() {
    Node* node = nullptr;
    switch (symbol()) {
        case Symbol::IntLiteral:
            node = newNode(lexer_.token());
            node->value = literalValue(node->text);
            break;
        case Symbol::Optional:
        case Symbol::Text:
            node = newNode(lexer_.token());
            break;
        case Symbol::StringLiteral:
            // A quoted string matches as text.
            node = newNode(lexer_.token());
            node->kind = node->op = Symbol::Text;
            break;
        default:
            break;
    }
    return node;
}

}  // namespace vorn::parsers::lang_version_range
