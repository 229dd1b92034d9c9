// Selection expressions: leaf tests joined with "not", "and", "or" and brackets. The caller
// supplies the leaf class through a factory; the leaf reads its own token and does its
// own test.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/object.h"

class ExpressionNode : public CObject {
public:
    enum Kind { kLeaf = 0, kNot = 1, kOr = 2, kAnd = 3 };

    ExpressionNode() = default;
    ~ExpressionNode() override;
    ExpressionNode(const ExpressionNode&) = delete;
    ExpressionNode& operator=(const ExpressionNode&) = delete;

    // Leaf classes override these three; the base has no leaf behaviour.
    virtual CString ParseLeaf(const char* token, void* context);
    virtual CString LeafText(void* context);
    virtual BOOL TestLeaf(void* context, void* object);

    BOOL Evaluate(void* context, void* object);

    int kind = 0;
    ExpressionNode* left = nullptr;  // owned
    ExpressionNode* right = nullptr; // owned
    int grouped = 0;
};

typedef ExpressionNode* (*ExpressionLeafFactory)();

// The error text, empty on success; root receives the tree (null for an empty text or an
// error). The caller owns the tree.
CString ParseExpression(const char* text, ExpressionNode*& root, void* context, ExpressionLeafFactory factory,
                        char open = '(', char close = ')');
