#include "store/kinds/flag/flag_editor_controls.h"

#include "platform/collections/containers.h"
#include "platform/dialogs/ddx.h"
#include "platform/windows/wnd.h"
#include "store/kinds/flag/flag_field_rules.h"

namespace {

CString RawWord(const CStringArray* words, int i)
{
    return (words && i < words->GetSize()) ? words->GetAt(i) : CString();
}

// The radio at id and the one after it take word 0 and word 1.
void LabelPair(CWnd* dialog, int id, const CStringArray* words)
{
    CWnd* first = dialog->GetDlgItem(id);
    if (!first)
        return;
    first->SetWindowText(RawWord(words, 0));
    if (CWnd* second = first->GetWindow(GW_HWNDNEXT))
        second->SetWindowText(RawWord(words, 1));
}

void EnablePair(CWnd* dialog, int id, BOOL enable)
{
    CWnd* first = dialog->GetDlgItem(id);
    if (!first)
        return;
    first->EnableWindow(enable);
    if (CWnd* second = first->GetWindow(GW_HWNDNEXT))
        second->EnableWindow(enable);
}

// A value outside 0 and 1 shows neither button checked and is read back as 0.
void ExchangePair(CDataExchange* pDX, int id, int& value)
{
    DDX_Radio(pDX, id, value);
    if (pDX->m_bSaveAndValidate && value != 1)
        value = 0;
}

} // namespace

void InitFlagMatchControls(CWnd* dialog, const CStringArray* words)
{
    LabelPair(dialog, IDC_FLAG_MATCH_VALUE, words);
}

void ExchangeFlagMatchControls(CDataExchange* pDX, int& value)
{
    ExchangePair(pDX, IDC_FLAG_MATCH_VALUE, value);
}

void InitFlagReplaceControls(CWnd* dialog, const CStringArray* words)
{
    LabelPair(dialog, IDC_FLAG_REPLACE_CONDITION, words);
    LabelPair(dialog, IDC_FLAG_REPLACE_REPLACEMENT, words);
    if (CWnd* any = dialog->GetDlgItem(IDC_REPLACE_CONDITION_ANY)) {
        // The template's text is "is set to %s or %s"; the words are data, so they are put
        // in place by plain substitution, never through a format.
        CString text;
        any->GetWindowText(text);
        const CString words2[2] = {FlagWordAt(words, 1), FlagWordAt(words, 0)};
        for (const CString& word : words2) {
            const int at = text.Find("%s");
            if (at >= 0)
                text = text.Left(at) + word + text.Mid(at + 2);
        }
        any->SetWindowText(text);
    }
}

void EnableFlagReplaceControls(CWnd* dialog, BOOL condition, BOOL replacement)
{
    EnablePair(dialog, IDC_FLAG_REPLACE_CONDITION, condition);
    EnablePair(dialog, IDC_FLAG_REPLACE_REPLACEMENT, replacement);
}

void ExchangeFlagReplaceControls(CDataExchange* pDX, int& condition, int& replacement)
{
    ExchangePair(pDX, IDC_FLAG_REPLACE_CONDITION, condition);
    ExchangePair(pDX, IDC_FLAG_REPLACE_REPLACEMENT, replacement);
}
