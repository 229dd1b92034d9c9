// Printing a mating's certificates in the tests: the mating database with the PDF printer
// as the default one, the standard printer/paper configurations and the box kinds the
// certificates hold; and the dialog that prints a form for one mating to a PDF file.
#pragma once

#include "core/desktop/printer_helpers.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/printing/print_form_dlg.h"
#include "forms/printing/printer_device.h"
#include "forms/printing/printer_paper_config.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/details/details_box.h"
#include "platform/files/profile.h"
#include "platform/testing/testing_dialogs.h"
#include "tests/breeding/mating_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

inline void RegisterRealBoxKinds()
{
    RegisterTextBoxKind();
    RegisterMultipartTextBoxKind();
    RegisterLogoBoxKind();
    RegisterPictureBoxKind();
    RegisterDetailsBoxKind();
    RegisterAncestorsTableBoxKind();
}

class CertificatePrintTest : public matings::MatingTest {
protected:
    void SetUp() override
    {
        matings::MatingTest::SetUp();
        WriteProfileString("windows", "device", "PDF,PDF,FILE:");
        PurgePrinterDeviceCache();
        RegisterRealBoxKinds();
        // "Default-Portrait" and its fellows, on the default printer (the PDF printer here).
        AddStandardPrinterPaperConfigs(m_doc->GetPrinterPaperConfigs(), m_doc.get());
    }
    void TearDown() override
    {
        PurgePrinterDeviceCache();
        WriteProfileString("windows", "device", nullptr);
        matings::MatingTest::TearDown();
    }

    // Prints the form for the mating through the print dialog to a PDF file of that name in
    // the tests' folder; the file's path, or empty (with the failure reported) when it did
    // not print one page without a question.
    std::string PrintToPdf(const CDocumentForm& form, DWORD mating, const char* name)
    {
        const std::string pdf = std::string(std::getenv("VELLORY_TEST_TMP")) + "/" + name;
        std::filesystem::remove(pdf);
        CPrintFormDlg dlg(IDD_PRINT_NAMED_FORM, &Matings(), nullptr, name, form.GetSettingsString(), nullptr,
                          LONG(mating), CRecordScope::kCurrent);
        VlDialogScript script;
        if (!dlg.CheckPrinter() || !dlg.m_pPrinter) {
            ADD_FAILURE() << "no printer";
            return "";
        }
        dlg.m_pPrinter->m_strOutputPath = pdf.c_str();
        const BOOL printed = dlg.PrintForm();
        EXPECT_TRUE(script.Errors().empty()) << script.Errors().front();
        EXPECT_TRUE(script.Seen().empty()) << script.Seen().front();
        if (!printed || dlg.m_nPagesOutput != 1) {
            ADD_FAILURE() << "printed " << dlg.m_nPagesOutput << " pages";
            return "";
        }
        return pdf;
    }
};

