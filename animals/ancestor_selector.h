// The record selector of every field that links to an animal. It lists male animals for
// a field that needs a father and female ones for a mother, and it can lay its display
// and buttons out in a rectangle the dialog gives (one selector per ancestor in a grid).
#pragma once

#include "records/entry/record_selector_field.h"

// Selector flags of a field that needs a male or a female animal.
constexpr DWORD kSelectorMaleAnimal = 0x4;
constexpr DWORD kSelectorFemaleAnimal = 0x8;

class CAncestorSelector : public CRecordSelectorField {
    DECLARE_DYNCREATE(CAncestorSelector)
public:
    CAncestorSelector() = default;

    // The first index key, when none is given, follows the sex the field needs: the male
    // selector "d-a-male-byname", the female one "d-a-female-byname", otherwise "d-uniq".
    void Init(CWnd* dialog, int controlId, CRecordRegister* reg, DWORD selectorFlags, DWORD newRecordValue,
              DWORD entryFlags, const char* noneText, const char* indexKey, const char* secondIndexKey) override;
    // Places the display and buttons in the layout rectangle, when one was set, before the
    // frame around them is worked out.
    void AfterInit(CWnd* dialog, int controlId) override;

    // The rectangle (parent client coordinates) for the display and its buttons; the
    // buttons go in a row under the display when buttonsBelow, else at its right. Takes
    // effect at the next AfterInit.
    void SetLayout(int left, int top, int right, int bottom, BOOL buttonsBelow);

    // The index key a selector with these flags lists when the caller names none.
    static const char* ChooseIndexKey(DWORD selectorFlags, const char* indexKey);

    BOOL m_bLayoutSet = FALSE;
    CRect m_rectLayout;
    BOOL m_bButtonsBelow = FALSE;
};
