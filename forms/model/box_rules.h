// The rules that place and size a box on a document form. A box has no stored
// coordinates: its width and height are amounts (a length, or a percentage of the
// printable page or of another box), and its left and top edges are each measured from a
// margin of the printable page or from another box, with an amount as the spacing.
//
// Text forms, inside the box's common properties:
//   amount:  "aa" + length ("aa0 in"), "ap" + percent ("ap100%"), "ab" + id "," + percent
//   edge:    code letter + reference id + ":" + amount ("p0:aa0 in", "U1:ap1%")
#pragma once

#include "platform/base/cstring.h"
#include "values/numbers/decimal_value.h"

// Modes of an amount.
enum BoxSizeMode { FixedAmount = 0, PercentOfPage = 1, PercentOfBox = 2 };

// Codes of an edge rule; the letters are "p", "P", "l", "L", "u", "U".
enum BoxEdgeCode {
    FromStartMargin = 0,
    FromEndMargin = 1,
    BeforeBox = 2,
    AlignStarts = 3,
    AlignEnds = 4,
    AfterBox = 5,
};

// The mode lists of the General page: the list position is the mode or code.
extern const char kBoxWidthModeList[];
extern const char kBoxHeightModeList[];
extern const char kBoxHorizontalCodeList[];
extern const char kBoxVerticalCodeList[];

class CFormBox;
struct CFormLayoutContext;

class CBoxPosition {
public:
    CBoxPosition() { Clear(); }
    CBoxPosition(int mode, const DecimalValue& amount, int boxId = 0);
    // Mode 1, both amounts 0, no box.
    void Clear();
    BOOL IsEqual(const CBoxPosition& other) const;
    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);

    // Device units; a non-zero amount never resolves below one unit.
    int ResolveHorizontal(const CFormLayoutContext& form) const;
    int ResolveVertical(const CFormLayoutContext& form) const;
    BOOL CanResolveHorizontal(const CFormLayoutContext& form) const;
    BOOL CanResolveVertical(const CFormLayoutContext& form) const;
    // The box a mode-2 amount refers to, 0 for the other modes.
    int ReferencedBox() const { return m_nMode == PercentOfBox ? m_nBoxId : 0; }

    int m_nMode;
    DecimalValue m_percentage{5};
    DecimalValue m_length{8};
    int m_nBoxId;
};

class CBoxEdgeRule {
public:
    CBoxEdgeRule() { Clear(); }
    CBoxEdgeRule(int code, const CBoxPosition& spacing, int referenceBox = 0);
    void Clear();
    void Set(int code, const CBoxPosition& spacing, int referenceBox);
    BOOL IsEqual(const CBoxEdgeRule& other) const;
    CString GetSettingsString() const;
    BOOL SetFromSettingsString(const char* text);
    // Whether the edge is measured from another box (codes 2 to 5).
    BOOL RefersToBox() const { return m_nCode >= BeforeBox && m_nCode <= AfterBox; }

    int m_nCode;
    CBoxPosition m_spacing;
    int m_nReferenceBox;
};

// The ready-made amounts that starting layouts are built from: entries 0 to 100 are that
// percentage of the printable page; 101 to 111 fixed lengths of 0, 0.02, 0.1, 0.25, 0.5,
// 1, 2, 3, 4, 5 and 6 inches.
constexpr int kStandardBoxPositionCount = 112;
const CBoxPosition& StandardBoxPosition(int index);
