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

    // The user's choice. When the selector holds the father or mother of a known animal
    // (m_nChild), an animal that is that animal or descends from it is refused with a
    // message and changes nothing: no animal may become its own ancestor.
    void SetRecord(DWORD record) override;
    // Keeps the animal itself and everything that descends from it, through either
    // parent, out of the list, and refuses them when chosen.
    void SetChildAnimal(DWORD animal);

    BOOL m_bLayoutSet = FALSE;
    CRect m_rectLayout;
    BOOL m_bButtonsBelow = FALSE;
    // The animal whose parent the selector holds; 0x100000 when none is known.
    DWORD m_nChild = 0x100000;
};

// Tells the user that the chosen animal cannot take the role ("Father of Bella"): it
// would make an animal its own ancestor.
void RefuseCircularParent(CRecordRegister* reg, DWORD chosen, const CString& role);
