/*
 * Compares an animal's breed fields with the breed database and carries out what the user decides
 * about the differences. One vector of requests goes through all the steps: collecting chooses the
 * fields and puts in the animal's texts, the breed lookup adds the breed's texts, and the
 * describing and writing steps read both. The member function at the end runs the record step
 * first and the standard list step second, and the second is passed over when the first has
 * written something. Its result is 0 when the user cancels or a breed record cannot be added, and
 * 1 otherwise.
 */
#include "animals/entry/breed_comparison.h"

#include "animals/animal_record.h"
#include "animals/entry/animal_record_page.h"
#include "controls/option_select_dlg.h"
#include "lookups/lookupdb/breed_record.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "store/fields/field_identifiers.h"
#include "store/fields/field_value.h"
#include "store/records/record.h"
#include "store/registers/record_register.h"
#include "ui/messages/message_functions.h"
#include "values/terms_service.h"

namespace {

// The compared set never holds more than the breed table's rows; the bound keeps a damaged
// table from growing it.
constexpr std::size_t kMaxComparedFields = 20;
constexpr UINT kUpdateBreedDatabaseDialog = 886;

// The first two values are matched against the selected index of the option dialog, so they must
// keep the order of its options. A selection that is neither of them writes nothing.
enum BreedChoice : int { kCopyToAnimal = 0, kUpdateBreedRecord = 1, kNeither = 2 };

// An animal whose sex is missing or not set counts as not male, so its gestation field is still
// compared.
bool IsMale(const CRecord& animal)
{
    const CFieldValue* sex = animal.PeekField(kAnimalFieldSex);
    return sex && sex->IsSet() && sex->GetValueWord() == kSexMale;
}

// The register's own name for the field is preferred; an animal without a register, or a field
// with an empty name there, falls back to the field identifier, so the messages still have
// something to show.
CString FieldMediumName(const CRecord& animal, int fieldId)
{
    if (animal.m_pRegister) {
        const CString name = animal.m_pRegister->GetFieldName(fieldId);
        if (!name.IsEmpty())
            return name;
    }
    return GetFieldIdentifier(fieldId);
}

// The word empty stands without quotes, which keeps a field with no value apart from one whose
// text really is 'empty'.
CString QuotedOrEmpty(const CString& text)
{
    return text.IsEmpty() ? CString("empty") : "'" + text + "'";
}

} // namespace

void CollectComparedBreedFields(CBreedDatabaseDoc& doc, const CRecord& animal,
                                std::vector<BreedFieldCopyRequest>& requests)
{
    // The list of fields to leave out must be complete before the collecting call below, since
    // that call is what applies it.
    CFieldIdList leftOut;
    const CFieldIdList& genotypes = doc.GetGenotypeFieldIds();
    for (int i = 0; i < genotypes.GetCount(); ++i)
        leftOut.Add(genotypes[i]);
    leftOut.Add(kBreedFullName);
    leftOut.Add(kBreedShortName);
    if (IsMale(animal))
        leftOut.Add(kBreedGestation);
    CollectMissingLookupFields(doc, requests, leftOut);
    // Cutting comes before the animal's texts are read, so a set of 25 requests would keep its
    // first 20 and only those get a text.
    if (requests.size() > kMaxComparedFields)
        requests.resize(kMaxComparedFields);
    // A field that is not set gives an empty text, which later compares equal to an empty breed
    // value and is passed by in the list step.
    for (BreedFieldCopyRequest& request : requests)
        request.secondText = animal.GetTextOr(request.fieldId, "");
}

CString DescribeBreedDifferences(const CRecord& animal, const std::vector<BreedFieldCopyRequest>& requests)
{
    CStringArray lines;
    int differing = 0;
    for (const BreedFieldCopyRequest& request : requests) {
        // A request that points at a text is read through that pointer; only without one does its
        // own text count as the breed's value.
        const CString breedValue = request.text ? *request.text : request.ownText;
        // This comparison is exact, unlike the one against the standard lists: "Merino" and
        // "merino" are reported as a difference here but count as the same list value.
        if (breedValue == request.secondText)
            continue;
        // Counting goes on after the third line so that the end can tell whether more differ. With
        // five differing fields the count reaches 5, three lines are kept and "etc." follows; with
        // exactly three there is no "etc.".
        if (++differing > 3)
            continue;
        CString line;
        // The terms between tildes stay unexpanded here; the caller expands them once the whole
        // prompt is put together.
        line.Format("- %s field: %s in ~breed~ database; in this ~animal~ it is %s",
                    FieldMediumName(animal, request.fieldId).GetString(), QuotedOrEmpty(breedValue).GetString(),
                    QuotedOrEmpty(request.secondText).GetString());
        lines.Add(line);
    }
    if (differing > 3)
        lines.Add("etc.");
    CString text;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (i)
            text += "\n";
        text += lines[i];
    }
    return text;
}

CString FindValuesMissingFromLists(CBreedDatabaseDoc& doc, const CRecord& animal,
                                   const std::vector<BreedFieldCopyRequest>& requests,
                                   std::vector<BreedFieldCopyRequest>& missing)
{
    missing.clear();
    CString text;
    for (const BreedFieldCopyRequest& request : requests) {
        if (request.secondText.IsEmpty() || !doc.m_valueListFields.Contains(request.fieldId))
            continue;
        CStringArray values;
        doc.GetUsedValues(request.fieldId, values, TRUE);
        bool found = false;
        for (int i = 0; i < values.GetSize() && !found; ++i)
            found = values[i].CompareNoCase(request.secondText) == 0;
        if (found)
            continue;
        // The new request carries the animal's value as its own text, because that is the value to
        // be added to the list; the request it comes from stays unchanged.
        BreedFieldCopyRequest noted;
        InitLookupFieldRequest(noted, request.fieldId, request.entry);
        noted.ownText = request.secondText;
        missing.push_back(noted);
        CString item;
        item.Format("%s field = '%s'", FieldMediumName(animal, request.fieldId).GetString(),
                    request.secondText.GetString());
        if (!text.IsEmpty())
            text += ", ";
        text += item;
    }
    // The requests point at their own texts: re-point them now that the vector is final.
    for (BreedFieldCopyRequest& noted : missing)
        noted.text = &noted.ownText;
    return text;
}

int CAnimalRecordPage::CompareWithBreedDatabase(BOOL updateLists, BOOL compareRecord)
{
    // With no record, no breed database or neither step asked for, the answer is 1 without any
    // question.
    if (!m_pRecord || !g_breedDatabase || (!updateLists && !compareRecord))
        return 1;
    CRecord& animal = *m_pRecord;
    std::vector<BreedFieldCopyRequest> requests;
    CollectComparedBreedFields(*g_breedDatabase, animal, requests);
    // The count goes with the vector's data into the database calls below, so the vector must not
    // change size after this point.
    const int count = int(requests.size());

    bool handled = false; // the record step copied, updated or added
    CString fullBreed = animal.GetTextOr(kBreedFullName, "");
    if (compareRecord && !fullBreed.IsEmpty()) {
        // A successful lookup leaves the breed's values in the requests, ready to be described;
        // failure leads to the offer to add a record.
        if (LookupRecordFields(*g_breedDatabase, kBreedFullName, fullBreed, count, requests.data())) {
            const CString differences = DescribeBreedDifferences(animal, requests);
            if (!differences.IsEmpty()) {
                COptionSelectDlg ask(kUpdateBreedDatabaseDialog, this);
                CString prompt;
                prompt.Format("The ~breed~ database entry for '%s' differs from this ~animal~ in the following "
                              "field(s):\n%s",
                              fullBreed.GetString(), differences.GetString());
                ask.m_strPrompt = ExpandedTerms(prompt);
                // Cancelling ends everything here, before the animal or the database has been
                // changed and before the list step.
                if (ask.DoModal() != IDOK)
                    return 0;
                if (ask.m_nSelected == kCopyToAnimal) {
                    // An empty breed value leaves the field not set.
                    for (const BreedFieldCopyRequest& request : requests)
                        animal.SetText(request.fieldId, request.ownText);
                    handled = true;
                } else if (ask.m_nSelected == kUpdateBreedRecord) {
                    // The direction turns round: the animal's values replace the breed's in the
                    // requests, so that the update call is handed the values to store. Empty
                    // animal values are taken over too.
                    for (BreedFieldCopyRequest& request : requests)
                        request.ownText = request.secondText;
                    UpdateBreedRecordFields(fullBreed, count, requests.data());
                    handled = true;
                }
            }
        } else {
            const int answer = AskYesNoCancel(
                nullptr, 0,
                "There is no record in the ~breed~ database with ~fullbreed~ '%s'.\n\nWould you like to add one, "
                "based on the data given here for this ~animal~?\n\nNOTE: If you don't ever want to be asked this "
                "question, you can disable it by selecting Preferences from the Configure menu, clicking on the "
                "Misc tab and then deselecting the 'Update ~breed~ records during ~animal~ entry' option.",
                fullBreed.GetString());
            if (answer == IDCANCEL)
                return 0;
            if (answer == IDYES) {
                const CString shortBreed = animal.GetTextOr(kBreedShortName, "");
                // Both checks on the short name come before the requests are altered or a record
                // is added, so a refusal leaves everything as it was.
                if (shortBreed.IsEmpty()) {
                    ErrorBox(nullptr, 0, "%s",
                             "You need to enter something in the ~shortbreed~ field before a record can be added "
                             "to the ~breed~ database");
                    return 0;
                }
                if (FindLookupRecord(*g_breedDatabase, kBreedShortName, shortBreed) != CLookupDataDoc::kNoRecord) {
                    ErrorBox(nullptr, 0,
                             "There is an existing record in the ~breed~ database which has the ~shortbreed~ "
                             "field set to '%s'.\n\nThe ~breed~ database requires that the ~shortbreed~ field is "
                             "unique - no other ~breed~ record may have the same value.",
                             shortBreed.GetString());
                    return 0;
                }
                for (BreedFieldCopyRequest& request : requests)
                    request.ownText = request.secondText;
                AddBreedRecord(fullBreed, shortBreed, count, requests.data());
                handled = true;
            }
        }
    }

    // A copy to the animal changes its fields but not the animal texts held in the requests, so
    // the list step would look at old values if it ran after one. Choosing neither option, or
    // answering No to adding a record, leaves the flag false and the lists are still checked.
    if (updateLists && !handled && g_breedDatabase) {
        std::vector<BreedFieldCopyRequest> missing;
        const CString listed = FindValuesMissingFromLists(*g_breedDatabase, animal, requests, missing);
        if (!missing.empty()) {
            const int answer = AskYesNoCancel(
                nullptr, 0,
                "The following field value(s) are not in the standard list(s):\n\n%s\n\nDo you want to add these "
                "to the standard field list(s)?\n\nNOTE: If you don't ever want to be asked this question, you can "
                "disable it by selecting Preferences from the Configure menu, clicking on the Misc tab and then "
                "deselecting the 'Update ~breed~ field lists during ~animal~ entry' option.",
                listed.GetString());
            // The record step has written nothing when this question appears, so cancelling here
            // also leaves the animal and the database unchanged.
            if (answer == IDCANCEL)
                return 0;
            if (answer == IDYES)
                AddToBreedValueLists(int(missing.size()), missing.data());
        }
    }
    return 1;
}
