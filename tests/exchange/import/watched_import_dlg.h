// The import of another database as its dialog runs it, keeping after every record read the
// most unpacked records any register of the source held, and how many records were read.
#pragma once

#include "exchange/import/database/import_database_dlg.h"
#include "shell/main_database_doc.h"
#include "store/registers/record_register.h"

#include <algorithm>

class CWatchedImportDlg : public CImportDatabaseDlg {
public:
    using CImportDatabaseDlg::CImportDatabaseDlg;
    BOOL ReadNextRecord(int* failed) override
    {
        const BOOL read = CImportDatabaseDlg::ReadNextRecord(failed);
        for (int i = 0; i < m_pSourceDoc->GetRegisterCount(); ++i)
            m_nMostUnpacked = std::max(m_nMostUnpacked, m_pSourceDoc->GetRegister(i)->m_nUnpacked);
        if (read)
            ++m_nDelivered;
        return read;
    }
    LONG m_nMostUnpacked = 0;
    int m_nDelivered = 0;
};
