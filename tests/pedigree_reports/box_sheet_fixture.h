// Opening a box's property sheet in the tests, as the designer does, and finding one of
// its pages; the dialog script given answers the sheet, and what it did not expect fails
// the test.
#pragma once

#include "forms/model/document_form.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/forms/dialog_probes.h"

#include <gtest/gtest.h>

namespace box_sheets {

inline BOOL ShowBoxProperties(CDocumentForm& form, CFormBox* box, VlDialogScript& script)
{
    CStringArray names;
    CArray<int, int> ids;
    for (int i = 0; i < form.GetBoxCount(); ++i) {
        names.Add(form.GetBox(i)->m_props.m_strName);
        ids.Add(form.GetBox(i)->m_props.m_nId);
    }
    const BOOL changed =
        box->ShowProperties(&form, nullptr, nullptr, nullptr, "", form.GetSettingsString(), names, ids);
    for (const std::string& e : script.Errors())
        ADD_FAILURE() << e;
    return changed;
}

// The sheet's page of that class, made the active one; null when the sheet has none.
template <class Page> Page* ActivatePage(CDialog* d)
{
    CPropertySheet* sheet = form_dialog_probes::SheetOf(d);
    for (int i = 0; i < sheet->GetPageCount(); ++i)
        if (dynamic_cast<Page*>(sheet->GetPage(i))) {
            sheet->SetActivePage(i);
            return dynamic_cast<Page*>(sheet->GetActivePage());
        }
    return nullptr;
}

} // namespace box_sheets
