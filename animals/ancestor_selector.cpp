/*
 * Lets the user pick an animal as the parent of another and keeps an animal from becoming its own
 * ancestor. Init settles which index the list runs through, and AfterInit applies whatever
 * rectangle SetLayout stored, so SetLayout has to come first. SetChildAnimal records the child and
 * fills the exclusion list; SetRecord tests each later choice against that same child and passes
 * accepted ones to the base class.
 */
#include "animals/ancestor_selector.h"

#include "animals/animal_record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

IMPLEMENT_DYNCREATE(CAncestorSelector, CRecordSelectorField)

const char* CAncestorSelector::ChooseIndexKey(DWORD selectorFlags, const char* indexKey)
{
    // A null and an empty key both count as none given. The male flag is tested before the female
    // one.
    if (indexKey && *indexKey)
        return indexKey;
    if (selectorFlags & kSelectorMaleAnimal)
        return "d-a-male-byname";
    if (selectorFlags & kSelectorFemaleAnimal)
        return "d-a-female-byname";
    return "d-uniq";
}

void CAncestorSelector::Init(CWnd* dialog, int controlId, CRecordRegister* reg, DWORD selectorFlags,
                             DWORD newRecordValue, DWORD entryFlags, const char* noneText, const char* indexKey,
                             const char* secondIndexKey)
{
    CRecordSelectorField::Init(dialog, controlId, reg, selectorFlags, newRecordValue, entryFlags, noneText,
                               ChooseIndexKey(selectorFlags, indexKey), secondIndexKey);
}

void CAncestorSelector::SetLayout(int left, int top, int right, int bottom, BOOL buttonsBelow)
{
    m_rectLayout = CRect(left, top, right, bottom);
    m_bButtonsBelow = buttonsBelow;
    m_bLayoutSet = TRUE;
}

void CAncestorSelector::AfterInit(CWnd* dialog, int controlId)
{
    // Without a layout or a dialog the controls stay where they are, but the base class step below
    // still runs.
    if (m_bLayoutSet && dialog) {
        CWnd* buttons[] = {&m_newButton, &m_detailsButton, &m_clearButton};
        // Every button takes the size of the first one that exists.
        int width = 10, height = 10;
        for (CWnd* button : buttons)
            if (button->GetSafeHwnd()) {
                // The rectangle is in screen coordinates, which does no harm because just its
                // width and height are used.
                CRect r;
                button->GetWindowRect(&r);
                width = r.Width();
                height = r.Height();
                break;
            }
        // Buttons are placed from the right edge leftwards, and a missing one leaves no gap. With
        // right 200, width 20 and three buttons, the left edges are 180, 160 and 140.
        int x = m_rectLayout.right - width;
        const int y = m_rectLayout.bottom - height;
        for (CWnd* button : buttons)
            if (button->GetSafeHwnd()) {
                button->MoveWindow(x, y, width, height, TRUE);
                x -= width;
            }
        // After the loop x lies one width left of the last button placed, so x + width is that
        // button's left edge: 120 + 20 = 140 in the example. With no buttons it is the full right
        // edge.
        if (m_display.GetSafeHwnd()) {
            CRect display(m_rectLayout.left, m_rectLayout.top, x + width, m_rectLayout.bottom);
            if (m_bButtonsBelow) {
                display.right = m_rectLayout.right;
                display.bottom = m_rectLayout.bottom - height;
            }
            m_display.MoveWindow(display.left, display.top, display.Width(), display.Height(), TRUE);
        }
    }
    CRecordSelectorField::AfterInit(dialog, controlId);
}

void RefuseCircularParent(CRecordRegister* reg, DWORD chosen, const CString& role)
{
    CString name;
    // The range is tested before the cast to LONG. For a number out of range or not allocated the
    // name stays empty and the message is still shown.
    if (reg && chosen <= kMaxRecordNumber && reg->IsAllocated(LONG(chosen)))
        reg->GetRecordName(name, LONG(chosen));
    const CString text =
        ExpandedTerms("'" + name + "' cannot be the " + role + ": that would make ~aanimal~ its own ancestor.");
    // The text goes in as an argument, not as the format, so a percent sign in an animal's name is
    // printed as it is.
    ErrorBox(nullptr, 0, "%s", text.GetString());
}

void CAncestorSelector::SetChildAnimal(DWORD animal)
{
    // Emptying the list first drops the exclusions of an earlier child. The value 0x100000 leaves
    // it empty and also turns off the check in SetRecord.
    m_nChild = animal;
    m_excludedRecords.RemoveAll();
    if (animal <= kMaxRecordNumber)
        ExcludeRecordAndDescendants(animal, {kAnimalFieldFather, kAnimalFieldMother});
}

void CAncestorSelector::SetRecord(DWORD record)
{
    // What the entry loads from the record is shown as it stands; only a choice is checked.
    if (!m_bExchanging && m_nChild <= kMaxRecordNumber && record <= kMaxRecordNumber && m_pRegister &&
        m_pRegister->LeadsThroughOwnLinks(record, m_nChild)) {
        CString child;
        m_pRegister->GetRecordName(child, LONG(m_nChild));
        CString role = ExpandedTerms((m_nSelectorFlags & kSelectorFemaleAnimal) ? "~Mother~" : "~Father~");
        if (!child.IsEmpty())
            role += " of " + child;
        RefuseCircularParent(m_pRegister, record, role);
        // Returning before the base class call is what leaves the previous selection in place.
        return;
    }
    CRecordSelectorField::SetRecord(record);
}
