// The texts of document forms: the form definition text, and the settings strings it is
// made of (page settings, box common properties, placement and size rules, frame styles).
// The first byte picks the reader; the rest is the text. A text that reads is written
// again: that text must read, and write the same text once more. The built-in form
// templates of the record types are seeds, with the box kinds they hold registered.
#include "fuzz/fuzz_support.h"

#include "breeding/certificates/litter_certificate_form_type.h"
#include "breeding/certificates/pedigree_certificate_layouts.h"
#include "breeding/forms/mating_form_templates.h"
#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "forms/types/custom_form_type.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_form_templates.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/details/wizard_element_boxes.h"
#include "pedigree_reports/options/subject_codes.h"

#include <string>

namespace {

// The kinds of box the program's built-in forms hold, so that their definitions read whole.
void RegisterBuiltInBoxKinds()
{
    static const bool registered = [] {
        RegisterTextBoxKind();
        RegisterMultipartTextBoxKind();
        RegisterLogoBoxKind();
        RegisterPictureBoxKind();
        RegisterDetailsBoxKind();
        RegisterAncestorsTableBoxKind();
        RegisterCircularPedigreeBoxKind();
        InstallWizardElementBoxes();
        return true;
    }();
    (void)registered;
}

void AddTemplateSeeds(std::vector<FuzzSeed>& seeds, const char* prefix, const CFormTemplateTable& table)
{
    for (int i = 0; i < table.GetCount(); ++i) {
        CString name;
        name.Format("%s-%02d", prefix, i);
        FuzzAddTextSeed(seeds, name, 0, table.GetDefinitions()[i]);
    }
}

void Read(BYTE reader, const std::string& text)
{
    RegisterBuiltInBoxKinds();
    switch (reader % 6) {
    case 0:
        FuzzSettingsRoundTrip<CDocumentForm>("a form definition text written again does not read back", text);
        break;
    case 1:
        FuzzSettingsRoundTrip<CFormPageSettings>("page settings written again do not read back", text);
        break;
    case 2:
        FuzzSettingsRoundTrip<CBoxCommonProperties>("box properties written again do not read back", text);
        break;
    case 3:
        FuzzSettingsRoundTrip<CFrameStyle>("a frame style written again does not read back", text);
        break;
    case 4:
        FuzzSettingsRoundTrip<CBoxPosition>("an amount rule written again does not read back", text);
        break;
    default:
        FuzzSettingsRoundTrip<CBoxEdgeRule>("a placement rule written again does not read back", text);
        break;
    }
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    CDocumentForm form;
    form.m_pageSettings.m_strPrinterConfig = "Plain Paper";
    form.m_pageSettings.m_border = *FindStandardFrameStyle("Frame - Double Line");
    FuzzAddTextSeed(seeds, "form", 0, form.GetSettingsString());
    FuzzAddTextSeed(seeds, "page-settings", 1, form.m_pageSettings.GetSettingsString());
    CBoxCommonProperties box;
    box.m_strName = "Text";
    box.m_nId = 2;
    box.m_horizontal.SetFromSettingsString("U1:ap1%");
    box.m_width = CBoxPosition(PercentOfBox, DecimalWholeNumber(50), 1);
    box.m_frame = GetStandardFrameStyle(39);
    FuzzAddTextSeed(seeds, "box", 2, box.GetSettingsString());
    FuzzAddTextSeed(seeds, "frame", 3, GetStandardFrameStyle(10).GetSettingsString());
    FuzzAddTextSeed(seeds, "frame-row-1", 3, GetStandardFrameStyle(1).GetSettingsString());
    FuzzAddTextSeed(seeds, "amount", 4, box.m_width.GetSettingsString());
    FuzzAddTextSeed(seeds, "edge", 5, box.m_horizontal.GetSettingsString());
    AddTemplateSeeds(seeds, "animal-template", GetAnimalFormTemplates());
    AddTemplateSeeds(seeds, "mating-template", GetMatingFormTemplates());
    AddTemplateSeeds(seeds, "trial-mating-template", GetTrialMatingFormTemplates());

    // The built-in pedigree layouts of litters and trial matings, and the litter certificate.
    RegisterBuiltInBoxKinds();
    for (const int code : {FORM_SUBJECT_LITTER_PEDIGREE, FORM_SUBJECT_TRIAL_MATING_PEDIGREE}) {
        int n = 0;
        ForEachCertificateLayout(code, [&](const CertificateLayout& layout) {
            const std::string name = "certificate-" + std::to_string(code) + "-" + std::to_string(n++);
            FuzzAddTextSeed(seeds, name.c_str(), 0, layout.definition);
        });
    }
    CDocumentForm certificate;
    BuildStandardLitterCertificate(certificate);
    FuzzAddTextSeed(seeds, "litter-certificate", 0, certificate.GetSettingsString());

    // Generated custom forms of every arrangement, with and without header rows: every
    // 250th of the 7,435 forms of the records that refer to one animal, and the last.
    CCustomDocumentFormType custom("Custom Form", 103);
    BuildAnimalLinkedWizardElements(&custom);
    custom.EnsureBuiltInForms();
    CStringArray names;
    custom.ListBuiltInFormNames(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        if (i % 250 != 0 && i + 1 != names.GetSize())
            continue;
        CString text;
        custom.GetBuiltInText(names[i], text);
        FuzzAddTextSeed(seeds, ("custom-form-" + std::to_string(i)).c_str(), 0, text);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzStartProgram();
    RegisterBuiltInBoxKinds();
    if (size == 0)
        return 0;
    Read(data[0], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
