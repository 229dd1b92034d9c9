#include "values/text/selection_expression.h"

#include <memory>
#include <string>
#include <vector>

ExpressionNode::~ExpressionNode()
{
    delete left;
    delete right;
}

CString ExpressionNode::ParseLeaf(const char*, void*) { return CString(); }

CString ExpressionNode::LeafText(void*) { return CString(); }

BOOL ExpressionNode::TestLeaf(void*, void*) { return FALSE; }

BOOL ExpressionNode::Evaluate(void* context, void* object)
{
    switch (kind) {
    case kLeaf: return TestLeaf(context, object);
    case kNot: return left ? !left->Evaluate(context, object) : FALSE;
    case kOr: return (left && left->Evaluate(context, object)) || (right && right->Evaluate(context, object));
    case kAnd: return left && left->Evaluate(context, object) && right && right->Evaluate(context, object);
    default: return FALSE;
    }
}

namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

bool IsKeyword(const CString& token, const char* keyword) { return token.CompareNoCase(keyword) == 0; }

CString Unexpected(const CString& token)
{
    CString message;
    message.Format("unexpected '%s' seen", token.GetString());
    return message;
}

struct Parser {
    void* context;
    ExpressionLeafFactory factory;
    char open;
    char close;

    CString Parse(const std::vector<CString>& tokens, std::size_t first, std::size_t last,
                  std::unique_ptr<ExpressionNode>& root)
    {
        std::unique_ptr<ExpressionNode> tree;
        bool operandExpected = true;
        bool notPending = false;
        int joiner = ExpressionNode::kOr;
        for (std::size_t i = first; i < last; ++i) {
            const CString& token = tokens[i];
            bool isClose = token.GetLength() == 1 && token[0] == close;
            bool isOpen = token.GetLength() == 1 && token[0] == open;
            if (isClose)
                return Unexpected(token);
            if (!operandExpected) {
                operandExpected = true;
                if (!isOpen && IsKeyword(token, "and")) {
                    joiner = ExpressionNode::kAnd;
                    continue;
                }
                if (!isOpen && IsKeyword(token, "or")) {
                    joiner = ExpressionNode::kOr;
                    continue;
                }
                joiner = !isOpen && IsKeyword(token, "not") ? ExpressionNode::kAnd : ExpressionNode::kOr;
            }
            if (!isOpen && (IsKeyword(token, "and") || IsKeyword(token, "or") || (notPending && IsKeyword(token, "not"))))
                return Unexpected(token);
            if (!isOpen && IsKeyword(token, "not")) {
                notPending = true;
                continue;
            }
            std::unique_ptr<ExpressionNode> operand;
            if (isOpen) {
                int depth = 1;
                std::size_t j = i + 1;
                for (; j < last; ++j) {
                    const CString& inner = tokens[j];
                    if (inner.GetLength() == 1 && inner[0] == open)
                        ++depth;
                    else if (inner.GetLength() == 1 && inner[0] == close && --depth == 0)
                        break;
                }
                if (j >= last || j == i + 1)
                    return Unexpected(token);
                CString error = Parse(tokens, i + 1, j, operand);
                if (!error.IsEmpty())
                    return error;
                operand->grouped = 1;
                i = j;
            } else {
                operand.reset(factory());
                if (!operand)
                    return Unexpected(token);
                operand->kind = ExpressionNode::kLeaf;
                CString error = operand->ParseLeaf(token, context);
                if (!error.IsEmpty())
                    return error;
            }
            if (notPending) {
                auto wrapper = std::make_unique<ExpressionNode>();
                wrapper->kind = ExpressionNode::kNot;
                wrapper->left = operand.release();
                operand = std::move(wrapper);
                notPending = false;
            }
            if (!tree) {
                tree = std::move(operand);
            } else {
                auto joined = std::make_unique<ExpressionNode>();
                joined->kind = joiner;
                joined->left = tree.release();
                joined->right = operand.release();
                tree = std::move(joined);
            }
            operandExpected = false;
        }
        if (operandExpected)
            return "operand expected";
        root = std::move(tree);
        return CString();
    }
};

} // namespace

CString ParseExpression(const char* text, ExpressionNode*& root, void* context, ExpressionLeafFactory factory,
                        char open, char close)
{
    root = nullptr;
    std::vector<CString> tokens;
    std::string current;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (IsSpace(*p) || *p == open || *p == close) {
            if (!current.empty())
                tokens.emplace_back(current.c_str());
            current.clear();
            if (*p == open || *p == close)
                tokens.emplace_back(CString(*p));
        } else {
            current += *p;
        }
    }
    if (!current.empty())
        tokens.emplace_back(current.c_str());
    if (tokens.empty())
        return CString();
    Parser parser{context, factory, open, close};
    std::unique_ptr<ExpressionNode> tree;
    CString error = parser.Parse(tokens, 0, tokens.size(), tree);
    if (error.IsEmpty())
        root = tree.release();
    return error;
}
