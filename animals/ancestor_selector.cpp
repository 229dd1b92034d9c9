#include "animals/ancestor_selector.h"

IMPLEMENT_DYNCREATE(CAncestorSelector, CRecordSelectorField)

const char* CAncestorSelector::ChooseIndexKey(DWORD selectorFlags, const char* indexKey)
{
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
    if (m_bLayoutSet && dialog) {
        CWnd* buttons[] = {&m_newButton, &m_detailsButton, &m_clearButton};
        // Every button takes the size of the first one that exists.
        int width = 10, height = 10;
        for (CWnd* button : buttons)
            if (button->GetSafeHwnd()) {
                CRect r;
                button->GetWindowRect(&r);
                width = r.Width();
                height = r.Height();
                break;
            }
        int x = m_rectLayout.right - width;
        const int y = m_rectLayout.bottom - height;
        for (CWnd* button : buttons)
            if (button->GetSafeHwnd()) {
                button->MoveWindow(x, y, width, height, TRUE);
                x -= width;
            }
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
