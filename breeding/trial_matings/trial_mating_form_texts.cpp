// The texts a trial mating gives its forms: the Record Details sections, the sample letter,
// and the templates of the ancestry, breedings and genetics forms, each titled with the
// pair. Field references and term placeholders in them are filled when the form is loaded
// and printed.
#include "animals/animal_report_fields.h"
#include "animals/genetics_form_texts.h"
#include "breeding/predictions/mating_predictions.h"
#include "breeding/trial_matings/trial_mating_forms.h"
#include "breeding/trial_matings/trial_mating_record.h"
#include "pedigree/breedings.h"
#include "pedigree_reports/ancestry_reports/ancestor_report.h"
#include "pedigree_reports/ancestry_reports/descendants_report.h"
#include "records/common/record_details_builder.h"
#include "values/terms_service.h"

// The adjacent literals join into one string, so the space before a closing quote keeps words
// apart across source lines, and the letter breaks a line only where \r\n is written. The date at
// the top is a live field reference, while the three example codes carry a backslash before the
// angle bracket so that the reader sees the code itself. The extern declaration in
// trial_mating_forms.h gives this const array external linkage; without that include it would be
// private to this file.
const char kTrialMatingSampleLetter[] =
    "\r\n<$Date>\r\n\r\nThis is an example of the type of form you might use for a letter or other document that is "
    "associated with trial mating records. You can create any number of such forms. You can ~customise~ the text "
    "of the form's contents. Normally this would include special items called 'Field Codes' that are replaced "
    "with actual data drawn from the selected record. A field consists of a special word enclosed in angle "
    "brackets, e.g.:\r\n\r\n"
    "  {b+}\\<FatherBreederFullName>{b-} is the full name of the breeder of the ~father~.\r\nor\r\n"
    "  {b+}\\<FatherOwnerAddress>{b-} is the postal address of the owner of the ~father~.\r\nor\r\n"
    "  {b+}\\<FatherFullTitledName>{b-} is the ~fulltitledname~ of the ~father~ concerned.\r\n\r\n"
    "Full details of the available fields are given in the Reference Manual.\r\n\r\n"
    "To create a new form, select {b+}New Form{b-} from the {b+}Form{b-} menu.\r\n"
    "OR to ~customise~ this form, please select {b+}Design Mode{b-} from the {b+}Form{b-} menu and then "
    "double-click this text.\r\n"
    "OR you might instead want to create a copy of this form, and then change the copy. To do this, select "
    "{b+}~Organise~ Forms...{b-} from the {b+}Form{b-} menu, click on the name of this form, and then click the "
    "{b+}Duplicate Form...{b-} button. Then edit it using Design Mode as above.\r\n\r\n"
    "TIP: It may be useful for you to take a look at how other letter or agreement-style forms are set up with "
    "other record types, as its all done in the same sort of way. To do this:\r\n"
    "a. Switch to ~animal~ records: click on the {b+}Go to{b-} menu (near the top of the screen), then select "
    "{b+}~Animals~{b-}\r\n"
    "b. If you haven't yet added ~aanimal~ record, add one now by clicking the {b+}Add Record{b-} button near the "
    "top of the screen.\r\n"
    "c. Switch to the standard sale agreement form: click the {b+}Display{b-} button, select "
    "{b+}Agreements{b-}, then {b+}Sale Agreement{b-}.\r\n"
    "d. Right-click over the text of the agreement and select {b+}Design Mode{b-}.\r\n"
    "e. Double-click over the text of the displayed form. This will open the {b+}Text Box Details{b-} window. "
    "Here you can view the formatting instructions that were used to create this form. You use the same "
    "techniques when creating a letter or similar for any type of record.";

namespace {

// The genetics forms are about a prospective offspring of the pair.
const char kGeneticsSubject[] = "~TrialMating~";

// One parent's section of "All Details".
void AddParentSection(CRecordDetailsBuilder& builder, const char* prefix)
{
    // The pieces join into a single term placeholder: the prefix Father gives labels that start
    // with ~OfTheFather~ and a blank, Mother gives ~OfTheMother~. A prefix therefore needs a term
    // of that form.
    const CString of = CString("~Of") + "The" + prefix + "~ ";
    // The same prefix is the stem of the field names, so Father leads to FatherDateOfBirth,
    // FatherType, FatherRegNo and FatherOwner. Label and value cannot drift to different parents,
    // because both come from this one argument.
    const CString p(prefix);
    builder.StartSection();
    builder.AddField(of + "~DateOfBirth~", p + "DateOfBirth");
    builder.AddField(of + "~FullBreed~", p + "Type");
    builder.AddField(of + "~ShortRegistrationNo~", p + "RegNo");
    builder.AddContactBlock(of + "~Owner~", p + "Owner");
}

} // namespace

// The sections are gathered in the same way for document and text forms; kind matters only in the
// last step, when GetText turns them into the text.
CString GetTrialMatingDetailsText(int kind, int variant)
{
    // This test has to come before the switch, whose default branch writes the admin fields:
    // without it a variant of 4 would give an admin section instead of an empty text. It relies on
    // Admin being the lowest value and UserFields the highest, so a new section numbered 4 needs
    // this bound moved as well as a case of its own.
    if (variant < kTrialMatingDetailsAdmin || variant > kTrialMatingDetailsUserFields)
        return CString();
    // Every section starts from the pair.
    CRecordDetailsBuilder common;
    common.AddTitleField("~Father~", "Father");
    common.AddTitleField("~Mother~", "Mother");
    CRecordDetailsBuilder builder;
    builder.Copy(common);
    switch (variant) {
    case kTrialMatingDetailsAll:
        AddParentSection(builder, "Father");
        AddParentSection(builder, "Mother");
        builder.AddUserFields();
        builder.AddNotes();
        builder.AddAdminFields();
        break;
    case kTrialMatingDetailsNotes:
        builder.AddNotes();
        break;
    case kTrialMatingDetailsUserFields:
        builder.AddUserFields();
        break;
    // Only kTrialMatingDetailsAdmin gets here, as the range test has turned away the values that
    // have no section.
    default:
        builder.AddAdminFields();
        break;
    }
    return builder.GetText(kind);
}

CString CTrialMatingRecord::GetDetailsFormText(int kind, int formSet, int) const
{
    // The form set number serves directly as the section, so the sets registered for Record
    // Details must carry the enum's values.
    return GetTrialMatingDetailsText(kind, formSet);
}

CString CTrialMatingRecord::GetDocumentSample(int, int formSet, const char*) const
{
    // Only set 1 has a body; the blank letter, set 0, and any other number give an empty text.
    return formSet == kTrialMatingLetterSample ? CString(kTrialMatingSampleLetter) : CString();
}

CString CTrialMatingRecord::GetAncestorsFormText(int formKind, int layoutCode, int generations,
                                                 int formGenerations) const
{
    return BuildAncestorsFormText(ExpandedTerms(kTrialMatingTextFormTitle), formKind, layoutCode, generations,
                                  FormGenerationText(formGenerations));
}

CString CTrialMatingRecord::GetDescendantsFormText(int formKind, int layoutCode, int generations,
                                                   int formGenerations) const
{
    // Unlike a mating's, the title names no date of birth: the litter is only planned.
    return BuildDescendantsFormText(ExpandedTerms(kTrialMatingTextFormTitle), formKind, layoutCode, generations,
                                    FormGenerationText(formGenerations));
}

CString CTrialMatingRecord::GetBreedingsFormText(int, int formSet, int) const
{
    // The title goes in as a raw template. It holds two field references and no ~term~, so there
    // is nothing to expand; a term added to it would reach this builder unexpanded.
    return FormatBreedingsFormText(kTrialMatingTextFormTitle, formSet);
}

CString CTrialMatingRecord::GetPredictionsFormText(int, int variant, int) const
{
    // The variant alone selects the text: the form kind and the last argument have no effect here,
    // and no title is passed.
    return WriteMatingPredictionsText(variant);
}

CString CTrialMatingRecord::GetGeneProbabilitiesFormText(int formKind, int index, int generations) const
{
    // The subject is the term for a trial mating, not the names of the pair, so the heading does
    // not depend on which parents are set.
    return BuildGeneProbabilitiesFormText(ExpandedTerms(kGeneticsSubject), formKind, index, generations);
}

CString CTrialMatingRecord::GetPolygenicFormText(int formKind, int index, int) const
{
    return BuildPolygenicFamilialFormText(ExpandedTerms(kGeneticsSubject), formKind, index);
}
