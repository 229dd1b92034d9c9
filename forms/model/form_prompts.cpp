// The questions a document form's boxes ask before a record is output: gathered from every
// box into one dialog, or into a sheet with one page per asking box (and a first page for
// the questions about other records), and the answers handed back to the boxes.
#include "forms/model/document_form.h"

#include "controls/prompts/prompt_dialogs.h"

#include <utility>
#include <vector>

namespace {

// Bits added to a base of 32 or 64; they tell AddPrompts and TakePromptAnswers which questions are
// meant, and the single dialog passes both.
constexpr int kOwnQuestions = 1;
constexpr int kOtherRecordQuestions = 2;

} // namespace

// With askOnly the questions may be shown but no answers are handed to the boxes: the result is
// FALSE when there is nothing to show, and closing the window returns TRUE whether by OK or by
// Cancel. Otherwise Cancel, or a box that refuses, gives FALSE.
BOOL CDocumentForm::GatherPromptedValues(CDC* dc, CRecordRegister* reg, DWORD record, CWnd* parent,
                                         const char* caption, BOOL askOnly)
{
    const int base = parent ? 64 : 32;
    const int n = GetBoxCount();
    int asking = 0, otherRecords = 0;
    // Without a parent and without askOnly the counts stay 0, so the branch for no pages runs and
    // no window opens.
    if (parent || askOnly)
        for (int i = 0; i < n; ++i) {
            if (GetBox(i)->HasPrompts())
                ++asking;
            if (GetBox(i)->UsesOtherRecords())
                ++otherRecords;
        }
    const int pages = asking + (otherRecords > 0 ? 1 : 0);

    if (pages == 0) {
        if (askOnly)
            return FALSE;
        const int flags = base + kOwnQuestions;
        // Every box adds its prompts before the first one takes answers; the null list stands for
        // the missing dialog.
        for (int i = 0; i < n; ++i)
            if (!GetBox(i)->AddPrompts(dc, reg, record, nullptr, flags, caption))
                return FALSE;
        for (int i = 0; i < n; ++i)
            if (!GetBox(i)->TakePromptAnswers(dc, reg, record, nullptr, flags, caption))
                return FALSE;
        return TRUE;
    }

    if (pages == 1) {
        // One page is either a single asking box or only questions about other records, so both
        // bits go to every box and a plain dialog will do.
        const int flags = base + kOwnQuestions + kOtherRecordQuestions;
        CPromptDlg dialog(parent);
        for (int i = 0; i < n; ++i)
            if (!GetBox(i)->AddPrompts(dc, reg, record, &dialog.m_prompts, flags, caption))
                return FALSE;
        dialog.SetDialogCaption(caption);
        if (dialog.DoModal() != IDOK)
            return askOnly;
        if (askOnly)
            return TRUE;
        for (int i = 0; i < n; ++i)
            if (!GetBox(i)->TakePromptAnswers(dc, reg, record, &dialog.m_prompts, flags, caption))
                return FALSE;
        return TRUE;
    }

    CPromptSheet sheet(caption, parent, otherRecords > 0 ? 1 : 0);
    CPromptPage* otherPage = nullptr;
    if (otherRecords > 0) {
        otherPage = sheet.AddPromptPage();
        if (!otherPage)
            return FALSE;
        otherPage->m_strTitle = "Other Records";
        for (int i = 0; i < n; ++i)
            if (!GetBox(i)->AddPrompts(dc, reg, record, &otherPage->m_prompts, base + kOtherRecordQuestions, caption))
                return FALSE;
    }
    // The page of each asking box, in box order.
    std::vector<std::pair<CFormBox*, CPromptPage*>> boxPages;
    for (int i = 0; i < n; ++i) {
        CFormBox* box = GetBox(i);
        if (!box->HasPrompts())
            continue;
        CPromptPage* page = sheet.AddPromptPage();
        if (!page)
            return FALSE;
        page->m_strTitle = box->m_props.m_strName;
        if (!box->AddPrompts(dc, reg, record, &page->m_prompts, base + kOwnQuestions, caption))
            return FALSE;
        // Remembers which page belongs to which box, because boxes without prompts get no page and
        // page numbers can therefore differ from box numbers.
        boxPages.emplace_back(box, page);
    }
    if (sheet.DoModal() != IDOK)
        return askOnly;
    if (askOnly)
        return TRUE;
    // Answers about other records are handed back before the boxes' own, in the order in which the
    // pages were filled.
    if (otherPage)
        for (int i = 0; i < n; ++i)
            if (!GetBox(i)->TakePromptAnswers(dc, reg, record, &otherPage->m_prompts, base + kOtherRecordQuestions,
                                              caption))
                return FALSE;
    for (const auto& [box, page] : boxPages)
        if (!box->TakePromptAnswers(dc, reg, record, &page->m_prompts, base + kOwnQuestions, caption))
            return FALSE;
    return TRUE;
}
