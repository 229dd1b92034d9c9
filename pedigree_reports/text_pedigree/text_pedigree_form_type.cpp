/*
 * Writes a pedigree as a text form's template and registers the form types and built-in layouts
 * that lead to it. A layout is stored as a short option string such as "c4"; when a form is made,
 * WriteTextPedigree applies that string to a copy of the wizard's style, builds the template and
 * expands its terms. Names between tildes are terms and are replaced at that point, while field
 * references in angle brackets stay in the form's text. RegisterLayouts writes the option strings
 * and ApplyTextPedigreeOptions reads them, so the two must change together.
 */
#include "pedigree_reports/text_pedigree/text_pedigree_form_type.h"

#include "core/text/value_text.h"
#include "database/formats/field_format_list.h"
#include "forms/types/animal_form_types.h"
#include "pedigree_reports/options/ancestor_markup.h"
#include "pedigree_reports/options/subject_codes.h"
#include "pedigree_reports/templates/pedigree_template.h"
#include "pedigree_reports/text_pedigree/text_pedigree_tree.h"
#include "pedigree_reports/text_pedigree/text_pedigree_wizard.h"
#include "values/terms_service.h"

#include <cctype>
#include <iterator>

IMPLEMENT_DYNAMIC(CTextPedigreeFormType, CTextFormType)

namespace {

// The middle line's plus sign stands at column 1, counted from 0, and the bar below it at column
// 3, where the plus signs of the first generation stand. The lettered tree of the decoding format
// has an equal pair of its own; a new indent here must be made there too, or the two trees no
// longer line up.
constexpr const char* kMiddleIndent = " ";
constexpr const char* kMiddleConnector = "   |";

// A negative choice means that no variant was chosen, and the default variant takes its place.
int UsableVariant(int variant)
{
    return variant >= 0 ? variant : GetDefaultDetailVariant();
}

// The heading's name of the subject, or of one parent of a mating.
CString HeadingName(const CTextPedigreeStyle& style, int code, const char* prefix)
{
    return BuildSubjectNameMarkup(style.m_headingDetails, code, 0, prefix, "^");
}

} // namespace

// A code outside the three cases leaves the wizard title as the base class set it. The "%s" in
// each title is not filled in here.
CTextPedigreeFormType::CTextPedigreeFormType(int formTypeCode, const char* fixedFormText, int formSubjectCode)
    : CTextFormType(formTypeCode, fixedFormText), m_nFormSubjectCode(formSubjectCode)
{
    m_nConfigureDialogId = kWizardDialogId;
    switch (formSubjectCode) {
    case FORM_SUBJECT_ANIMAL_PEDIGREE: m_strWizardTitle = "Text Pedigree %sWizard"; break;
    case FORM_SUBJECT_LITTER_PEDIGREE: m_strWizardTitle = "Text Litter Pedigree %sWizard"; break;
    case FORM_SUBJECT_TRIAL_MATING_PEDIGREE: m_strWizardTitle = "Text Trial Mating Pedigree %sWizard"; break;
    default: break;
    }
}

// LoadFormFromConfigureDlg accepts this dialog class alone, so returning another class here would
// leave new forms without a tree.
CFormConfigureDialog* CTextPedigreeFormType::CreateConfigureDialog(CRecordRegister* reg, const char* formName,
                                                                   int formSet, CWnd* parent, BOOL forForm)
{
    return new CTextPedigreeWizardDlg(reg, this, formName, formSet, kWizardDialogId, parent, forForm);
}

void CTextPedigreeFormType::LoadFormFromConfigureDlg(int flags, CRecordRegister* owner, CFormBase* form,
                                                     CFormConfigureDialog* dialog, const char* data)
{
    // The cast also gives null for a null dialog, which therefore ends here as well.
    auto* wizard = dynamic_cast<CTextPedigreeWizardDlg*>(dialog);
    if (!wizard)
        return;
    WriteTextPedigree(flags, owner, form, wizard->m_chooser, wizard->m_style, data);
}

void CTextPedigreeFormType::WriteTextPedigree(int flags, CRecordRegister* owner, CFormBase* form,
                                              const CTextFormChooser& chooser, const CTextPedigreeStyle& style,
                                              const char* options)
{
    if (!form)
        return;
    // The built-in form is loaded first because the line length and text set below replace what it
    // put there; loading it later would lose the tree.
    LoadBuiltInTextForm(flags, owner, form, chooser, nullptr);
    if (flags & 1)
        return;
    auto* text = dynamic_cast<CTextForm*>(form);
    if (!text)
        return;
    // A tree is only readable with its lines as written.
    text->m_settings.m_nMaxLineLength = 0;

    // The options may change the generation count, the compact setting and the details. The copy
    // keeps these changes out of the caller's style, which for the wizard is the one its dialog
    // holds.
    CTextPedigreeStyle working(style);
    ApplyTextPedigreeOptions(working, options, UsableVariant(chooser.GetStyleChoice()), m_nFormSubjectCode);
    CString expanded;
    ExpandTerms(BuildTextPedigreeText(working, m_nFormSubjectCode), expanded, nullptr, nullptr, '~', '~',
                static_cast<const char*>(nullptr));
    text->m_strText = expanded;
}

// The tree is written top to bottom: the father's half, the middle line, then the mother's half. A
// code that is none of the three gets no title and is treated as an animal at the middle line.
CString BuildTextPedigreeText(const CTextPedigreeStyle& style, int code)
{
    CString out;
    switch (code) {
    case FORM_SUBJECT_ANIMAL_PEDIGREE:
        out += "~Pedigree~ ~Of~ ";
        out += HeadingName(style, code, "");
        break;
    case FORM_SUBJECT_LITTER_PEDIGREE:
    case FORM_SUBJECT_TRIAL_MATING_PEDIGREE:
        out += code == FORM_SUBJECT_LITTER_PEDIGREE ? "~LitterPedigree~ ~Of~: " : "~TrialMatingPedigree~ ~Of~: ";
        out += HeadingName(style, code, "Father");
        out += " x ";
        out += HeadingName(style, code, "Mother");
        break;
    default: break;
    }
    out += "\r\n\r\n";
    out += BuildPedigreeTemplate(0, code, style.m_headingDetails, TEMPLATE_PLAIN_TEXT, FALSE, 0);
    out += "\r\n\r\n";

    DWORD flags = 0;
    // Importable alone is enough for compact lines, even when the compact setting is 0, since the
    // decoding format is drawn with compact lines only.
    if (style.m_bCompact || style.m_bImportable)
        flags |= TREE_LINE_COMPACT;
    if (code == FORM_SUBJECT_TRIAL_MATING_PEDIGREE)
        flags |= TREE_LINE_TRIAL_MATING;
    if (code == FORM_SUBJECT_LITTER_PEDIGREE)
        flags |= TREE_LINE_LITTER;

    // The path argument starts each half: 1 has bit 0 set for the father, 0 has it clear for the
    // mother. The father's half has to come first because its topmost line is the one written
    // without a line break before it.
    DrawTextPedigreeTree(style, code, flags, 1, 0, out);
    // A mating's middle line is a bare term with no details, so it skips AppendAncestorLine.
    if (code == FORM_SUBJECT_TRIAL_MATING_PEDIGREE) {
        AppendTreeLine(flags, kMiddleIndent, kMiddleConnector, "~TrialMating~", out);
    } else if (code == FORM_SUBJECT_LITTER_PEDIGREE) {
        AppendTreeLine(flags, kMiddleIndent, kMiddleConnector, "~Mating~", out);
    } else {
        const CString name = style.m_bImportable
                                 ? CString("<ShortTitledName>")
                                 : BuildSubjectNameMarkup(style.m_headingDetails, code, NAME_MISSING_TEST, "", "^");
        // The empty field path leaves the references pointing at the subject itself. Generation -1
        // marks the subject; its details come from the first generation's entry.
        AppendAncestorLine(style, flags, kMiddleIndent, kMiddleConnector, "", name, -1, out);
    }
    DrawTextPedigreeTree(style, code, flags, 0, 0, out);
    return out;
}

// "ci4" sets compact, then importable, then four generations with the variant's default details.
// "c" alone changes only the compact setting, and so does "c17", because 17 is above the maximum.
void ApplyTextPedigreeOptions(CTextPedigreeStyle& style, const char* options, int variant, int formSubjectCode)
{
    if (!options)
        return;
    const char* p = options;
    // The cast is needed because isalpha is undefined for negative char values. The loop stops at
    // the first character that is not a letter, which leaves p at the number.
    for (; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        switch (*p) {
        case 'c': style.m_bCompact = 1; break;
        case 's': style.m_bCompact = 0; break;
        case 'i':
            style.m_bCompact = 1;
            style.m_bImportable = 1;
            break;
        default: break;
        }
    }
    int count = 0;
    if (TextToInt(p, &count) && count >= CTextPedigreeStyle::kMinGenerations &&
        count <= CTextPedigreeStyle::kMaxGenerations) {
        // The count is set before the defaults are applied, because the default details are laid
        // out for the generations in use.
        style.m_nGenerationCount = count;
        style.ApplyDefaultDetails(variant, formSubjectCode);
    }
}

// Each variant gets one form set, whose entries pair a name with an option string: "Spaced - 3 G"
// with "s3", or for the importable variant "3 G" with "ci3". The variants, their names and their
// standard flags are parallel arrays matched by index.
void CTextPedigreeFormType::RegisterLayouts(CRecordTypeForms& forms, const int* generationCounts, int defaultCount,
                                            const CUIntArray& variants, const CStringArray& variantNames,
                                            const CUIntArray& standardIncluded, const ExtraLayout* extras,
                                            int extraCount)
{
    forms.AddFormSetToCategory(this);
    struct LayoutStyle {
        const char* name;
        const char* letter;
    };
    static const LayoutStyle kStyles[] = {{"Spaced", "s"}, {"Compact", "c"}};
    for (int v = 0; v < variants.GetSize(); ++v) {
        const int variant = static_cast<int>(variants[v]);
        const bool importable = variant == DETAIL_IMPORTABLE;
        // A variant beyond the end of the flags array counts as not standard.
        const bool standard = v < standardIncluded.GetSize() && standardIncluded[v] != 0;
        CStringArray entries;
        for (const LayoutStyle& layoutStyle : kStyles) {
            // Importable pedigrees are always compact, so the spaced pass would only add a second
            // entry of the same name.
            if (importable && CString(layoutStyle.letter) == "s")
                continue;
            // The list of counts ends at its first 0; a null list gives form sets without layouts.
            for (const int* n = generationCounts; n && *n; ++n) {
                CString name;
                if (importable)
                    name.Format("%d G", *n);
                else
                    name.Format("%s - %d G", layoutStyle.name, *n);
                // The name is compared as text with the extras tables, which spell theirs in the
                // two patterns above. A change to either pattern must be made in those tables too.
                if (!IsPedigreeLayoutIncluded(name, variant, standard, *n, defaultCount, extras, extraCount))
                    continue;
                CString options = layoutStyle.letter;
                if (importable)
                    options += "i";
                options += IntToText(*n);
                entries.Add(CRecordTypeForms::JoinFieldSpec("", " - " + name, "", 0, options, ""));
            }
        }
        forms.AddFormSet(this, variant, variantNames[v], CRecordTypeForms::JoinWithSemicolons(entries));
    }
    CaptionExtraLayouts(forms, *this, extras, extraCount);
}

BOOL StoreTextPedigreeDecodingFormat(CFieldFormatList& formats, const char* name, const CTextPedigreeStyle& style)
{
    CString existing;
    // An existing format is left as it is, so a name keeps the first style stored under it.
    if (formats.Lookup(name, existing))
        return FALSE;
    CFieldFormat format;
    format.Reset();
    format.SetText(BuildDecodingFormat(style));
    format.m_nFlag = 1;
    // ToString comes last so that the stored string includes the text and the flag set above.
    formats.SetAt(name, format.ToString(), format.m_nNumber);
    return TRUE;
}

namespace {

using Extra = CTextPedigreeFormType::ExtraLayout;

// The variant and layout name of a row must match what RegisterLayouts builds, and importable
// names therefore carry no "Compact - ". The count must also be one of kCounts: a "7 G" row would
// match nothing, as 7 is not in that list.
const Extra kAnimalExtras[] = {
    {DETAIL_IMPORTABLE, "2 G", "Importable 2 G", false},
    {DETAIL_IMPORTABLE, "3 G", "Importable 3 G", false},
    {DETAIL_IMPORTABLE, "4 G", "Importable 4 G", false},
    {DETAIL_IMPORTABLE, "5 G", "Importable 5 G", false},
    {DETAIL_IMPORTABLE, "6 G", "Importable 6 G", false},
    {0x42, "Compact - 4 G", "4 G Compact, Inbreeding", true},
    {DETAIL_VARIETY, "Spaced - 3 G", "3 G Spaced", false},
    {0x42, "Compact - 10 G", "10 G Compact, Inbreeding", false},
    {0x22, "Compact - 5 G", "5 G Compact, Reg. No.s", false},
    {0x42, "Compact - 6 G", "6 G Compact, Inbreeding", false},
    {0x42, "Compact - 8 G", "8 G Compact, Inbreeding", false},
};
// The matings have no importable rows because that variant is requested for animals only.
const Extra kLitterExtras[] = {
    {0x42, "Compact - 5 G", "5 G Compact, Inbreeding", false},
    {DETAIL_VARIETY, "Compact - 3 G", "3 G Compact", false},
    {DETAIL_VARIETY, "Compact - 4 G", "4 G Compact", true},
    {0x42, "Compact - 6 G", "6 G Compact, Inbreeding", false},
    {0x42, "Compact - 8 G", "8 G Compact, Inbreeding", false},
};
const Extra kTrialMatingExtras[] = {
    {0x42, "Compact - 5 G", "5 G Compact, Inbreeding", false},
    {DETAIL_VARIETY, "Compact - 3 G", "3 G Compact", true},
    {DETAIL_VARIETY, "Compact - 4 G", "4 G Compact", true},
    {0x42, "Compact - 6 G", "6 G Compact, Inbreeding", false},
    {0x42, "Compact - 8 G", "8 G Compact, Inbreeding", false},
};

} // namespace

// The type is created only after the code and the name have been checked, so a refused call
// allocates nothing. The forms own the returned pointer; the caller must not delete it.
CTextPedigreeFormType* RegisterTextPedigreeFormType(CRecordTypeForms& forms, int formSubjectCode)
{
    struct Registration {
        int code;
        int typeCode;
        const char* fixedText;
        const char* name;
        const Extra* extras;
        int extraCount;
    };
    // The name in each row is also the key by which an earlier registration is found.
    static const Registration kRegistrations[] = {
        {FORM_SUBJECT_ANIMAL_PEDIGREE, 105, "<FullTitledName>", "Text Pedigree", kAnimalExtras,
         int(std::size(kAnimalExtras))},
        {FORM_SUBJECT_LITTER_PEDIGREE, 41,
         "<StartDate>, <FatherShortTitledName> x <MotherShortTitledName>[:e:, ~DOB~ :<DateOfBirth>]",
         "Text Litter Pedigree", kLitterExtras, int(std::size(kLitterExtras))},
        {FORM_SUBJECT_TRIAL_MATING_PEDIGREE, 48, "<FatherShortTitledName> x <MotherShortTitledName>",
         "Text Trial Mating Pedigree", kTrialMatingExtras, int(std::size(kTrialMatingExtras))},
    };
    const Registration* found = nullptr;
    for (const Registration& r : kRegistrations)
        if (r.code == formSubjectCode)
            found = &r;
    if (!found || forms.FindFormType(1, found->name))
        return nullptr;
    auto* type = new CTextPedigreeFormType(found->typeCode, ExpandedTerms(found->fixedText), formSubjectCode);
    NamePedigreeFormType(*type, found->name, "Pedigree - Text Pedigree");

    CUIntArray variants, flags;
    CStringArray names;
    // Only an animal's pedigree can be read back.
    ListPedigreeDetailVariants(variants, names, flags,
                               formSubjectCode == FORM_SUBJECT_ANIMAL_PEDIGREE ? LIST_VARIANTS_IMPORTABLE : 0);
    // The closing 0 ends the list for RegisterLayouts. Each count must lie within 1 to 16, or
    // ApplyTextPedigreeOptions would ignore it when the layout is used.
    static const int kCounts[] = {2, 3, 4, 5, 6, 8, 10, 12, 0};
    type->RegisterLayouts(forms, kCounts, 3, variants, names, flags, found->extras, found->extraCount);
    return type;
}

void RegisterAnimalTextPedigreeFormType(CRecordTypeForms& animalForms)
{
    RegisterTextPedigreeFormType(animalForms, FORM_SUBJECT_ANIMAL_PEDIGREE);
}

// This only stores the function; the form type is created when that function is called with the
// animal forms.
void InstallAnimalTextPedigreeFormType()
{
    SetAnimalFormTypeRegistration(kAnimalTextPedigreeRow, RegisterAnimalTextPedigreeFormType);
}
