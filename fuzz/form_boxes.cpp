// The settings strings of the box kinds: a box's text, the nine text areas, their outer
// settings, the text box, the multipart text box, a form definition holding boxes, the
// picture box's source and the picture box, the Ancestors table's style and its box, the
// details box's text settings, the details box (seeded also with the pedigree wizard's and
// the cover sheets' forms), the circular pedigree's style and its box, and the merge page box
// with its merge fields (first byte "z"). The first byte picks the reader; the rest is the text. A text that reads is written again: that text must read,
// and write the same text once more.
#include "fuzz/fuzz_support.h"

#include "forms/boxes/logo_box.h"
#include "forms/boxes/multipart_text_box.h"
#include "forms/boxes/picture_box.h"
#include "forms/boxes/text_box.h"
#include "forms/model/document_form.h"
#include "merge/merge_form_type.h"
#include "merge/merge_page_box.h"
#include "merge/sources/field_sources.h"
#include "pedigree_reports/ancestors_table/ancestors_table_box.h"
#include "pedigree_reports/animal_forms/animal_pedigree_form_type.h"
#include "pedigree_reports/details/cover_sheet_form_type.h"
#include "pedigree_reports/circular/circular_pedigree_box.h"
#include "pedigree_reports/details/details_box.h"
#include "pedigree_reports/options/subject_codes.h"
#include "store/fields/field_table.h"

#include <string>

namespace {

// One byte is turned into a settings class, and the text goes to FuzzSettingsRoundTrip for that
// class. The numbers given to FuzzAddTextSeed in VlFuzzSeeds are the same reader bytes, so a seed
// reaches its class only while the two agree. The seeds come from real boxes: most are written
// alone and then again inside one form that gains a box at a time, followed by forms built by the
// merge, pedigree and cover sheet form types. LLVMFuzzerTestOneInput registers the box kinds
// before it calls Read.
void Read(BYTE reader, const std::string& text)
{
    // This must come before the remainder is taken: 'z' is 122, and 122 % 14 is 10, which would
    // read details text settings instead. It is the only byte that reaches the merge page box on
    // its own.
    if (reader == 'z') {
        FuzzSettingsRoundTrip<CMergePageBox>("a merge page box written again does not read back", text);
        return;
    }
    // Every other byte falls on one of fourteen readers, so 17 reads a text box just as 3 does. A
    // larger divisor would send stored inputs whose first byte is 14 or more to other readers,
    // while the numbered seeds, all below 14, would keep theirs.
    switch (reader % 14) {
    case 0:
        FuzzSettingsRoundTrip<CBoxText>("a box text written again does not read back", text);
        break;
    case 1:
        FuzzSettingsRoundTrip<CBoxTextAreas>("text areas written again do not read back", text);
        break;
    case 2:
        FuzzSettingsRoundTrip<CBoxTextSettings>("text area settings written again do not read back", text);
        break;
    case 3:
        FuzzSettingsRoundTrip<CTextBox>("a text box written again does not read back", text);
        break;
    case 5:
        FuzzSettingsRoundTrip<CMultipartTextBox>("a multipart text box written again does not read back", text);
        break;
    case 6:
        FuzzSettingsRoundTrip<CPictureBoxSource>("a picture source written again does not read back", text);
        break;
    case 7:
        FuzzSettingsRoundTrip<CPictureBox>("a picture box written again does not read back", text);
        break;
    case 8:
        FuzzSettingsRoundTrip<CAncestorsTableStyle>("an Ancestors table style written again does not read back", text);
        break;
    case 9:
        FuzzSettingsRoundTrip<CAncestorsTableBox>("an Ancestors table box written again does not read back", text);
        break;
    case 10:
        FuzzSettingsRoundTrip<CCoverSheetTextSettings>("details text settings written again do not read back", text);
        break;
    case 11:
        FuzzSettingsRoundTrip<CDetailsBox>("a details box written again does not read back", text);
        break;
    case 12:
        FuzzSettingsRoundTrip<CCircularPedigreeStyle>("a circular pedigree style written again does not read back",
                                                      text);
        break;
    case 13:
        FuzzSettingsRoundTrip<CCircularPedigreeBox>("a circular pedigree box written again does not read back", text);
        break;
    // Only remainder 4 arrives here, since 0 to 3 and 5 to 13 have cases of their own. It reads a
    // whole form, whose text can hold boxes of the other kinds.
    default:
        FuzzSettingsRoundTrip<CDocumentForm>("a form with text boxes written again does not read back", text);
        break;
    }
}

} // namespace

void VlFuzzSeeds(std::vector<FuzzSeed>& seeds)
{
    // Here each kind is registered shortly before its first box is made, whereas the entry point
    // registers them all before reading.
    RegisterTextBoxKind();
    RegisterMultipartTextBoxKind();
    CBoxText text;
    text.m_strText = "{T35}[e,{b+}[mName]:{t}{b-}%,[m<Name>]]\r\n<$Date>";
    text.m_nTidyBlankLines = 1;
    // The number is the reader byte that Read will see, so it must be the case for the class that
    // wrote the text: 0 for CBoxText.
    FuzzAddTextSeed(seeds, "box-text", 0, text.GetSettingsString());
    CBoxTextSettings settings;
    // Two of the nine areas get a text and the others stay as they were made, so the seed holds
    // both filled and untouched areas.
    settings.m_areas.m_strTexts[0] = "Centre <Name>";
    settings.m_areas.m_strTexts[7] = "South-East";
    settings.m_areas.m_nJustifications[7] = 2;
    settings.m_areas.m_nLineBreakSpacing = 6;
    // The same areas are written twice, alone for reader 1 and within their outer settings for
    // reader 2, so changes to them belong above both lines.
    FuzzAddTextSeed(seeds, "areas", 1, settings.m_areas.GetSettingsString());
    FuzzAddTextSeed(seeds, "area-settings", 2, settings.GetSettingsString());
    // This form is never emptied: its first seed holds two boxes, the picture makes three, and the
    // merge page makes seven. Moving a block therefore changes the later form seeds as well. The
    // boxes are made with new, handed over by AddBox and not deleted here.
    CDocumentForm form;
    auto* box = new CTextBox("Text");
    box->m_props.SetFullPage();
    box->m_text.CopyFrom(text);
    form.AddBox(box);
    FuzzAddTextSeed(seeds, "text-box", 3, box->GetSettingsString());
    auto* multipart = new CMultipartTextBox;
    multipart->m_props.m_strName = "Areas";
    // The areas filled above are copied in, so the box's text holds the same two area texts as the
    // seeds for readers 1 and 2.
    multipart->m_settings.m_areas.Copy(settings.m_areas);
    form.AddBox(multipart);
    FuzzAddTextSeed(seeds, "multipart-text-box", 5, multipart->GetSettingsString());
    FuzzAddTextSeed(seeds, "form", 4, form.GetSettingsString());
    RegisterPictureBoxKind();
    auto* picture = new CPictureBox;
    picture->m_props.m_strName = "Sire Picture";
    picture->m_source.m_nPictureNumber = 2;
    picture->m_source.m_strLabel = "<ShortTitledName>";
    picture->m_strFieldPrefix = "Father";
    FuzzAddTextSeed(seeds, "picture-source", 6, picture->m_source.GetSettingsString());
    FuzzAddTextSeed(seeds, "picture-box", 7, picture->GetSettingsString());
    form.AddBox(picture);
    FuzzAddTextSeed(seeds, "form-with-picture", 4, form.GetSettingsString());

    RegisterAncestorsTableBoxKind();
    auto* ancestors = new CAncestorsTableBox;
    ancestors->m_props.SetFullPage();
    // The count goes in first so that SetDefaultWidths runs on a style that already has five
    // generations.
    ancestors->m_style.m_nGenerationCount = 5;
    ancestors->m_style.SetDefaultWidths();
    ancestors->m_style.m_gridKind = kGridBracketed;
    ancestors->m_style.m_nSidewaysColumns = 1;
    // 0x5 has bits 0 and 2 set, the same numbers as the two entries of m_customText filled below.
    // Mask and entries are set separately, so they have to be kept in step by hand.
    ancestors->m_customTextMask = 0x5;
    ancestors->m_customText[0].m_strTexts[0] = "<ShortTitledName>";
    ancestors->m_customText[2].m_strTexts[3] = "<DateOfBirth>";
    ancestors->m_fatherPathPrefix = "Father";
    FuzzAddTextSeed(seeds, "ancestors-table-style", 8, ancestors->m_style.GetSettingsString());
    FuzzAddTextSeed(seeds, "ancestors-table-box", 9, ancestors->GetSettingsString());
    form.AddBox(ancestors);
    FuzzAddTextSeed(seeds, "form-with-ancestors-table", 4, form.GetSettingsString());

    RegisterDetailsBoxKind();
    auto* details = new CDetailsBox(5);
    details->m_textSettings.m_details.SetOption(3);
    // The value is 2, so the seed carries something other than 0 or 1 in a member whose prefix
    // suggests a plain flag.
    details->m_textSettings.m_bUseCustomText = 2;
    details->m_textSettings.m_customText.m_strTexts[0] = "<FullTitledName>";
    details->m_strFieldPrefix = "Mother";
    FuzzAddTextSeed(seeds, "details-text-settings", 10, details->m_textSettings.GetSettingsString());
    FuzzAddTextSeed(seeds, "details-box", 11, details->GetSettingsString());
    form.AddBox(details);
    FuzzAddTextSeed(seeds, "form-with-details", 4, form.GetSettingsString());

    RegisterCircularPedigreeBoxKind();
    auto* circle = new CCircularPedigreeBox;
    circle->m_props.SetFullPage();
    // As with the Ancestors table, the generation count is set before the defaults are asked for.
    circle->m_style.m_nGenerationCount = 6;
    circle->m_style.SetDefaultSizes();
    circle->m_style.ApplyDefaultDetails(DETAIL_VARIETY | DETAIL_REGISTRATION);
    circle->m_style.m_bGenderCoded = 1;
    // RGB keeps red in the lowest byte, so this colour is the number 0x1E140A, with three
    // different parts.
    circle->m_style.m_lineColour = RGB(10, 20, 30);
    // The mask comes to 0x105, bits 0, 2 and 8. Entries 0 and 2 get a text and a style name below,
    // while entry 8 has its bit set and keeps the text it was made with.
    circle->m_customTextMask = 0x5 | 0x100;
    circle->m_customTexts[0] = "<FullTitledName>";
    circle->m_customTextStyles[0] = "Circular - Middle";
    circle->m_customTexts[2] = "{b+}<ShortTitledName>";
    circle->m_customTextStyles[2] = "Circular - 6G G-Parents";
    circle->m_motherPathPrefix = "Mother";
    FuzzAddTextSeed(seeds, "circular-style", 12, circle->m_style.GetSettingsString());
    FuzzAddTextSeed(seeds, "circular-box", 13, circle->GetSettingsString());
    form.AddBox(circle);
    FuzzAddTextSeed(seeds, "form-with-circular", 4, form.GetSettingsString());

    // A merge page as the designer leaves it: a date question and the name one letter to a
    // cell, the name current and the date selected.
    RegisterMergePageBoxKind();
    auto* merge = new CMergePageBox;
    merge->m_props.SetFullPage();
    auto* name = new CMergeField;
    name->m_strId = "Name";
    name->m_nKind = kMergeFieldText;
    name->m_nRendition = kMergeText;
    name->m_nFieldReference = MakeMergeReference(1, 0);
    name->m_x = MergeLength(0.5);
    name->m_y = MergeLength(1);
    name->m_width = MergeLength(4);
    name->m_height = MergeLength(0.4);
    // The cell flag and the cell size go together. A width of 4 has room for 13 cells of 0.3, with
    // 0.1 left over.
    name->m_textRendition.m_nFlags = kTextRenditionCells;
    name->m_textRendition.m_CellSize = MergeLength(0.3);
    merge->m_fields.Add(name);
    auto* mated = new CMergeField;
    mated->m_strId = "Mated";
    mated->m_nKind = kMergeAskDate;
    mated->m_nRendition = kMergeText;
    mated->m_y = MergeLength(2);
    mated->m_width = MergeLength(2);
    mated->m_height = MergeLength(0.3);
    // The source is picked by a compile-time index, and it is the one for a date question shown as
    // text, in line with the kind and rendition set above.
    std::get<kSourceTextFromAskDate>(mated->m_sources).m_strPrompt = "Date of mating";
    merge->m_fields.Add(mated);
    // The current field and the selected one are named by their m_strId, so an id changed above
    // must be changed here too.
    merge->m_fields.m_strCurrentId = "Name";
    merge->m_fields.AddSelectedId("Mated");
    // The byte is the letter and not a number below 14, because Read tests for it ahead of the
    // remainder.
    FuzzAddTextSeed(seeds, "merge-page-box", 'z', merge->GetSettingsString());
    form.AddBox(merge);
    FuzzAddTextSeed(seeds, "form-with-merge-page", 4, form.GetSettingsString());
    // A new merge form as its form type makes it: nine page boxes, each below the one before.
    FuzzAddTextSeed(seeds, "merge-form-fixed", 4, CMergeFormType::BuildFixedFormText());

    // A pedigree as the pedigree wizard makes it: a built-in layout with a Bracketed table
    // of six generations and the heading of registration numbers.
    RegisterLogoBoxKind();
    // A table of its own receives the form type, so the lookup below depends only on what is
    // registered here.
    CFieldTable table;
    RegisterAnimalPedigreeFormType(table);
    // The cast gives null both when no such type is found and when it is of another class; the
    // wizard's seeds are then left out without a fault.
    if (auto* type = dynamic_cast<CPedigreeFormType*>(table.FindFormType(0, "Pedigree"))) {
        // This is a copy, so the layout options applied next do not alter the form type's own
        // style.
        CPedigreeWizardStyle style = type->m_style;
        style.ApplyLayoutOptions(DETAIL_VARIETY | DETAIL_REGISTRATION, FORM_SUBJECT_ANIMAL_PEDIGREE);
        CFormPageSettings paper;
        paper.Reset();
        // The wizard fills a separate form, so its seed holds none of the boxes gathered in the
        // earlier one.
        CDocumentForm wizard;
        wizard.ResetForm();
        // The boxes looked up by name below are put into the form by this call, so it must come
        // before both searches.
        type->ApplyWizardChoices(0, nullptr, wizard, CFormChoice("Logo+Details+Signature", 0x22), paper, style, "k6");
        FuzzAddTextSeed(seeds, "wizard-pedigree-form", 4, wizard.GetSettingsString());
        // A layout without a box of this name adds no seed. The pointer is only read, and the
        // reader number 9 takes it that a box named "Ancestors" is an Ancestors table.
        if (CFormBox* box = wizard.FindBoxByName("Ancestors"))
            FuzzAddTextSeed(seeds, "wizard-ancestors-table-box", 9, box->GetSettingsString());
        if (CFormBox* box = wizard.FindBoxByName("Details"))
            FuzzAddTextSeed(seeds, "wizard-details-box", 11, box->GetSettingsString());
    }

    // The cover sheets: a folded one with logo, picture and the framed reverse, and a
    // litter's with both parents' pictures.
    const std::pair<int, const char*> covers[] = {
        {FORM_SUBJECT_ANIMAL_COVER, "Folded+Logo+Picture+Reverse"},
        {FORM_SUBJECT_LITTER_COVER, "Unfolded+Logo+Sire Picture+Dam Picture"},
    };
    // The subject code both makes the form type and ends the seed's name, so two covers with one
    // code would share a name.
    for (const auto& [code, name] : covers) {
        CCoverSheetFormType cover("Pedigree Cover Sheet", code);
        // This string hides the CBoxText of the same name declared at the top of the function.
        CString text;
        // A name the form type does not accept adds no seed. The joined seed name is a temporary
        // string, valid until the call that receives its c_str() returns.
        if (cover.GetBuiltInText(name, text))
            FuzzAddTextSeed(seeds, (std::string("cover-sheet-") + std::to_string(code)).c_str(), 4, text);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // The start-up and the registrations run for every input, so a registration added here must
    // bear being repeated.
    FuzzStartProgram();
    RegisterTextBoxKind();
    RegisterMultipartTextBoxKind();
    RegisterPictureBoxKind();
    RegisterAncestorsTableBoxKind();
    RegisterDetailsBoxKind();
    RegisterCircularPedigreeBoxKind();
    RegisterLogoBoxKind();
    RegisterMergePageBoxKind();
    // Both the reader byte and size - 1 need at least one byte; with none, the length would wrap
    // round.
    if (size == 0)
        return 0;
    // The text is taken by length, so zero bytes stay in the string, and a lone reader byte gives
    // an empty text. The bytes 17, 'a' make a text box read "a".
    Read(data[0], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
