// An importing window over records a benchmark holds in memory: a small modeless window
// with a Cancel button, in automatic mode, with no summary, no Add All warning and no
// options of its own to show or store. A benchmark's reader derives from it and gives the
// records (ReadNextRecord), each as the import's values, as a file's reader would.
#pragma once

#include "exchange/import/import_dlg.h"
#include "exchange/import/import_options.h"
#include "platform/dialogs/dialog.h"
#include "store/kinds/text/text_field_value.h"

#include <string>

namespace benchsupport {

class CMemoryImportWindow : public CImportDlg {
public:
    CMemoryImportWindow(CDatabaseDoc* doc, int registerIndex) : CImportDlg(doc, 0, nullptr)
    {
        m_pOptions = &m_options;
        m_nRegister = registerIndex;
        m_bShowSummary = 0;
        m_bWarnAddAll = 0;
        m_bAutomatic = 1;
    }
    BOOL Open()
    {
        VlDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 100, t.cy = 40;
        VlDialogItem close;
        close.id = IDCANCEL;
        close.classOrdinal = 0x80;
        close.style = WS_CHILD | WS_VISIBLE;
        close.cx = 50, close.cy = 14;
        t.items = {close};
        m_bModeless = TRUE;
        return CreateIndirect(VlBuildDialogTemplate(t));
    }
    void StoreOptions() override {}
    CImportOptionsDlg* CreateOptionsDlg() override { return nullptr; }
    void CopyOptions(CImportOptions& d, const CImportOptions& s) override { d.Copy(s); }
    void CloseSource(const char*) override {}

protected:
    // A text value of the field, as the readers make them.
    static CTextFieldValue* Text(int field, const std::string& text)
    {
        auto* v = new CTextFieldValue(field);
        v->SetTextValue(text.c_str());
        return v;
    }

    CImportOptions m_options;
};

} // namespace benchsupport
