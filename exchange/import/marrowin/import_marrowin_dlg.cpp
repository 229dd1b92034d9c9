/*
 * Imports the contacts and animals of a Marrowin 4 file set, and runs the dialog that edits the
 * options for it. OpenSource first reads the set into arrays indexed by record number, since
 * animals refer to contacts and to each other by number. The passes then read the files again,
 * contacts before animals, and ReadAnimal turns the numbers into names through those arrays.
 * RecordImported puts changed names back into them, so it has to run after a record is stored and
 * before the next one is read.
 */
#include "exchange/import/marrowin/import_marrowin_dlg.h"

#include "core/desktop/ddx_helpers.h"
#include "core/files/file_types.h"
#include "core/files/text_files.h"
#include "core/process/globals.h"
#include "core/text/person_names.h"
#include "database/document/database_doc.h"
#include "exchange/import/routines/import_routines.h"
#include "lookups/lookupdb/lookup_databases.h"
#include "lookups/lookupdb/lookup_records.h"
#include "lookups/lookupdb/title_record.h"
#include "platform/controls/combobox.h"
#include "platform/dialogs/ddx.h"
#include "shell/commands/document_commands.h"
#include "shell/main_database_doc.h"
#include "shell/main_doc_settings.h"
#include "shell/record_types.h"
#include "store/fields/field_table.h"
#include "store/kinds/date/date_field_value.h"
#include "store/kinds/flag/flag_field_value.h"
#include "store/kinds/text/text_field_value.h"
#include "store/registers/record_register.h"
#include "store/roles/field_id_combo.h"
#include "ui/messages/progress_wnd.h"
#include "values/locale/locale_settings.h"

#include <set>

IMPLEMENT_DYNAMIC(CImportMarrowinDlg, CImportDlg)

namespace {

// Fields of the two record types the reader fills.
constexpr int kName = 15, kSex = 17, kOwner = 24, kBreeder = 25, kFather = 27, kMother = 28;
constexpr int kBorn = 30, kDied = 31, kRegNo = 40, kFullTitle = 82, kShortTitle = 83, kVariety = 93;
// Both record types use this number for their notes: ReadContact and ReadAnimal each fill it in
// their own register.
constexpr int kNotes = 5;
constexpr int kTitle = 94, kForenames = 95, kSurname = 96, kPhone = 98, kFax = 99, kMobile = 100;
constexpr int kAddress = 102, kCountry = 103, kIsBreeder = 105;
constexpr int kAddressFormat = 371, kPhoneFormat = 372, kFaxFormat = 373, kMobileFormat = 374;

// A file of at least this many records is read behind a progress window with Cancel: a
// large set takes seconds to read, and the window would otherwise seem to hang.
constexpr LONG kPrescanProgressRecords = 20000;
// Records read between two looks at the progress window.
constexpr LONG kPrescanProgressStep = 4096;

// What a run cancelled while the files were read says: nothing was imported.
constexpr const char* kPrescanCancelledText =
    "The import was stopped before it was complete, so nothing has been imported: the database is as it was "
    "before the import.";

CMainDocSettings* SettingsOf(CDatabaseDoc* doc)
{
    auto* main = dynamic_cast<CMainDatabaseDoc*>(doc);
    return main ? main->GetMainSettings() : nullptr;
}

// The text fields of the table in table order, hidden ones and the excluded ones left out.
void TextFieldsExcept(const CFieldTable& table, FieldKind kind, std::initializer_list<int> excluded, CFieldIdList& ids)
{
    ids.RemoveAll();
    for (int i = 0; i < table.m_fieldIds.GetCount(); ++i) {
        const int id = table.m_fieldIds[i];
        if (table.GetFieldKind(id) != kind || (table.GetFieldFlags(id) & kFieldFlagHidden))
            continue;
        bool skip = false;
        for (int x : excluded)
            skip = skip || x == id;
        if (!skip)
            ids.Add(id);
    }
    ids.Add(kMarrowinIgnoreField);
}

} // namespace

// The excluded fields are those ReadContact fills itself. If one were offered for a contact user
// field, that field could be given two values for the same contact.
void GetMarrowinContactTargets(const CFieldTable& contacts, CFieldIdList& ids)
{
    TextFieldsExcept(contacts, FieldKindText,
                     {kSurname, kForenames, kTitle, kAddress, kCountry, kNotes, kPhone, kMobile, kFax, kAddressFormat,
                      kPhoneFormat, kMobileFormat, kFaxFormat},
                     ids);
}

// Leaves out the text fields ReadAnimal fills itself. The tag, the user letter, the user fields
// and the gene fields choose from this one list, which is why DoDataExchange checks them as one
// group.
void GetMarrowinAnimalTextTargets(const CFieldTable& animals, CFieldIdList& ids)
{
    TextFieldsExcept(animals, FieldKindText, {kName, kRegNo, kVariety, kFullTitle, kShortTitle, kNotes}, ids);
}

void GetMarrowinAnimalDateTargets(const CFieldTable& animals, CFieldIdList& ids)
{
    TextFieldsExcept(animals, FieldKindDate, {kBorn, kDied}, ids);
}

// ---------------------------------------------------------------- the reader

CImportMarrowinDlg::CImportMarrowinDlg(CDatabaseDoc* doc, CWnd* parent) : CImportDlg(doc, IDD_IMPORT_MARROWIN, parent)
{
    // Options saved with the main document replace the defaults, and StoreOptions writes them back
    // in the same text form. With a document of another class m_options stays as constructed.
    if (CMainDocSettings* settings = SettingsOf(doc))
        m_options.FromString(settings->m_strMarrowin4ImportOptions);
    m_pOptions = &m_options;
    m_fileTypes.Add(FILETYPE_OTHER_PEDIGREE);
    m_bOfferClipboard = 0;
    m_nRegister = kRegAnimal;
    m_bAutomatic = 1;
    m_bShowSummary = 0;
    if (doc)
        doc->ShowRegisterView(kRegAnimal);
}

CImportMarrowinDlg::~CImportMarrowinDlg()
{
    CloseFile();
}

// May be called again at any time: the pointer is nulled after closing, so a handle is not closed
// twice. ReadContact and ReadAnimal take a null m_file as the end of the file.
void CImportMarrowinDlg::CloseFile()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
}

void CImportMarrowinDlg::StoreOptions()
{
    if (CMainDocSettings* settings = SettingsOf(m_pDoc))
        settings->m_strMarrowin4ImportOptions = m_options.ToString();
}

CImportOptionsDlg* CImportMarrowinDlg::CreateOptionsDlg()
{
    return new CImportMarrowinOptionsDlg(this);
}

void CImportMarrowinDlg::CopyOptions(CImportOptions& destination, const CImportOptions& source)
{
    destination.Copy(source);
}

// Ends the window on each way out of OpenSource, after a failed or cancelled read too, but not if
// it was never opened.
CImportMarrowinDlg::PrescanProgress::~PrescanProgress()
{
    if (m_shown)
        m_window.End();
}

// One window serves the whole set: it opens at the first file with at least
// kPrescanProgressRecords records and starts again from zero for each later large file. If it
// cannot be opened, the files are read without it.
void CImportMarrowinDlg::PrescanProgress::BeginFile(CWnd* parent, const CString& path, LONG count)
{
    // Stored before the early return, because Continue uses it to tell a small file from a large
    // one even when an earlier file has opened the window.
    m_count = count;
    if (count < kPrescanProgressRecords)
        return;
    if (!m_shown)
        m_shown = m_window.Begin(parent, IDI_PROGRESS, nullptr, "Reading the Marrowin 4 files...",
                                 PWO_BAR | PWO_SMOOTH | PWO_ICON | PWO_CANCEL | PWO_SUBTEXT);
    if (!m_shown)
        return;
    m_window.SetSubTextFmt("%s", path.GetString());
    m_window.SetRange(0, int(count));
    m_window.SetPos(0);
}

// Returns FALSE once the user has cancelled. The window is looked at when n is a multiple of
// kPrescanProgressStep: for 20000 contacts, read from record 1, that is at 4096, 8192, 12288 and
// 16384. The flag is tested after the messages are pumped, so that a click just handled counts at
// once.
BOOL CImportMarrowinDlg::PrescanProgress::Continue(LONG n)
{
    if (!m_shown || m_count < kPrescanProgressRecords || n % kPrescanProgressStep != 0)
        return TRUE;
    m_window.SetPos(int(n));
    m_window.PumpMessages();
    return !m_window.m_bCancelled;
}

// Empties what Prescan gathers. The paths matter as much as the arrays: ReadNextRecord and
// ReadAnimal take an empty path to mean that there is nothing to read.
void CImportMarrowinDlg::ClearPrescan()
{
    m_contactTitles.RemoveAll();
    m_contactForenames.RemoveAll();
    m_contactSurnames.RemoveAll();
    m_contactsPath.Empty();
    m_animalNames.RemoveAll();
    m_dataPath.Empty();
    m_noteLines.clear();
}

// Returns an empty string on success, otherwise the text to show. What an earlier file set left
// behind is dropped first, or its record numbers could supply names for this one.
CString CImportMarrowinDlg::OpenSource(const char* fileName)
{
    CloseFile();
    ClearPrescan();
    m_titleTable.RemoveAll();
    // No pass has this number, so ReadNextRecord gives no record until BeginPass has been called.
    m_nPass = -1;
    m_nNextRecord = 0;
    m_nRenamesSeen = 0;

    PrescanProgress progress;
    m_pPrescanProgress = &progress;
    CString error = Prescan(fileName, progress);
    m_pPrescanProgress = nullptr;
    // Prescan returns an empty string when it is cancelled, just as on success, so the cancel has
    // to be asked of the progress object.
    if (progress.Cancelled()) {
        // Nothing of a cancelled read is kept for the passes.
        ClearPrescan();
        return kPrescanCancelledText;
    }
    return error;
}

// Reads the notes, contacts and data files found beside the chosen file. Notes and contacts are
// read if the options ask for them, and may be missing; a missing data file is an error.
// ReadFixedRecord returns an error text that is empty on success.
CString CImportMarrowinDlg::Prescan(const char* fileName, PrescanProgress& progress)
{
    CString path;
    ULONGLONG size = 0;
    // The notes: every record from the start, record 0 included so the index is the number.
    if (m_options.m_bImportNotes) {
        if (FILE* notes = OpenSiblingFile(fileName, kMarrowinNotesExtension, path, size)) {
            const LONG count = MarrowinNoteRecordCount(size);
            progress.BeginFile(this, path, count);
            BYTE record[kMarrowinNoteRecordSize];
            for (LONG n = 0; n < count; ++n) {
                if (!progress.Continue(n)) {
                    std::fclose(notes);
                    return CString();
                }
                // A notes file that cannot be read to its end does not stop the import: the lines
                // read so far are kept.
                if (!ReadFixedRecord(notes, path, n, record, kMarrowinNoteRecordSize).IsEmpty())
                    break;
                CMarrowinNoteLine line;
                ParseMarrowinNote(record, n, line);
                m_noteLines.push_back(std::move(line));
            }
            std::fclose(notes);
        }
    }

    CString error;
    if (m_options.m_bImportContacts) {
        if (FILE* contacts = OpenSiblingFile(fileName, kMarrowinContactsExtension, path, size)) {
            const LONG count = MarrowinContactRecordCount(size);
            progress.BeginFile(this, path, count);
            BYTE record[kMarrowinContactRecordSize];
            BOOL complete = TRUE;
            // Record 0 is not read but takes an empty place, so that index and record number
            // agree: a count of 4 gives one blank entry, then records 1, 2 and 3.
            if (count > 0) {
                m_contactTitles.Add(CString());
                m_contactForenames.Add(CString());
                m_contactSurnames.Add(CString());
            }
            for (LONG n = 1; n < count; ++n) {
                if (!progress.Continue(n)) {
                    std::fclose(contacts);
                    return CString();
                }
                error = ReadFixedRecord(contacts, path, n, record, kMarrowinContactRecordSize);
                if (!error.IsEmpty()) {
                    complete = FALSE;
                    break;
                }
                MarrowinContactRecord contact;
                ParseMarrowinContact(record, contact);
                CString surname, title, forenames;
                // A skipped record still adds three empty strings below. Without them each later
                // contact would move down by one, and animals would be linked to the wrong people.
                if (!contact.skipped)
                    SplitPersonName(contact.fullName, &surname, &title, &forenames);
                m_contactTitles.Add(title);
                m_contactForenames.Add(forenames);
                m_contactSurnames.Add(surname);
            }
            std::fclose(contacts);
            // The path is set when the whole file has been read, and ReadNextRecord reads no
            // contacts without it. After an error the arrays are emptied too, so no animal is
            // linked through half a list.
            if (complete) {
                m_contactsPath = path;
            } else {
                m_contactTitles.RemoveAll();
                m_contactForenames.RemoveAll();
                m_contactSurnames.RemoveAll();
            }
            if (!error.IsEmpty())
                return error;
        }
    }

    FILE* data = OpenSiblingFile(fileName, kMarrowinDataExtension, path, size);
    if (!data)
        return FileReadErrorText(fileName, 0);
    const LONG count = MarrowinDataRecordCount(size);
    progress.BeginFile(this, path, count);
    BYTE record[kMarrowinDataRecordSize];
    BOOL complete = TRUE;
    if (count > 0)
        m_animalNames.Add(CString());
    for (LONG n = 1; n < count; ++n) {
        if (!progress.Continue(n)) {
            std::fclose(data);
            return CString();
        }
        // The header takes the first kMarrowinDataHeaderBlocks places, so animal n lies that many
        // places further on. ReadAnimal uses the same sum; if the two differed, parents would be
        // given the names of other animals.
        error = ReadFixedRecord(data, path, n + kMarrowinDataHeaderBlocks, record, kMarrowinDataRecordSize);
        if (!error.IsEmpty()) {
            complete = FALSE;
            break;
        }
        MarrowinAnimalRecord animal;
        ParseMarrowinAnimal(record, animal);
        m_animalNames.Add(animal.skipped ? CString() : animal.name);
    }
    std::fclose(data);
    if (complete)
        m_dataPath = path;
    else
        m_animalNames.RemoveAll();
    return error;
}

void CImportMarrowinDlg::CloseSource(const char*)
{
    CloseFile();
}

// With contacts imported, pass 0 reads contacts and pass 1 animals; without them pass 0 reads the
// animals and there is no pass 1. Setting m_nNextRecord to 0 makes the read methods open their
// file afresh.
BOOL CImportMarrowinDlg::BeginPass(int pass)
{
    m_nNextRecord = 0;
    m_nPass = pass;
    return pass == 0 || (pass == 1 && m_options.m_bImportContacts);
}

// If contacts are wanted but there is no contacts file, pass 0 gives no record and the animals
// still follow in pass 1.
BOOL CImportMarrowinDlg::ReadNextRecord(int* failed)
{
    *failed = 0;
    if (m_nPass == 0 && m_options.m_bImportContacts && !m_contactsPath.IsEmpty())
        return ReadContact(failed);
    if (m_nPass == 1 || (m_nPass == 0 && !m_options.m_bImportContacts))
        return ReadAnimal(failed);
    CloseFile();
    return FALSE;
}

void CImportMarrowinDlg::RecordImported(RecordOutcome outcome, CRecordRegister* reg, LONG record)
{
    // A contact or animal given a name of its own (another of the files has its name) is
    // linked to by that name from the records read after it, not by the name it shares.
    // Only a record the engine has just renamed is read back.
    if (m_renamedRecords.count == m_nRenamesSeen)
        return;
    // Noted before the test below, so that a rename whose record cannot be read back is not taken
    // for one of the next record.
    m_nRenamesSeen = m_renamedRecords.count;
    // The read methods have already stepped past the record: after record 7 m_nNextRecord is 8, so
    // n is 7 again, its index in the prescan arrays.
    const LONG n = m_nNextRecord - 1;
    CRecord* written = reg && outcome == RecordAdded && n > 0 ? reg->GetRecord(record) : nullptr;
    if (!written)
        return;
    if (reg == (m_pDoc ? m_pDoc->GetRegister(kRegContact) : nullptr) && n < LONG(m_contactSurnames.GetSize())) {
        // All three parts are read back, since AddContactValues links by title, forenames and
        // surname together.
        m_contactTitles[INT_PTR(n)] = written->GetTextOr(kTitle, "");
        m_contactForenames[INT_PTR(n)] = written->GetTextOr(kForenames, "");
        m_contactSurnames[INT_PTR(n)] = written->GetTextOr(kSurname, "");
    } else if (reg == (m_pDoc ? m_pDoc->GetRegister(kRegAnimal) : nullptr) && n < LONG(m_animalNames.GetSize())) {
        m_animalNames[INT_PTR(n)] = written->GetTextOr(kName, "");
    }
}

// TRUE for a number that AddContactValues may use as an index. Refused are 0, a number past the
// end, and a contact whose surname is empty. When contacts are not imported the array is empty, so
// no number passes and animals get no breeder or owner.
BOOL CImportMarrowinDlg::IsContactNumber(DWORD n) const
{
    return n > 0 && n < DWORD(m_contactSurnames.GetSize()) && !m_contactSurnames[INT_PTR(n)].IsEmpty();
}

// The same test for parents: in a file of 5 records, numbered 0 to 4, a father number of 5 gives
// no link.
BOOL CImportMarrowinDlg::IsAnimalNumber(DWORD n) const
{
    return n > 0 && n < DWORD(m_animalNames.GetSize()) && !m_animalNames[INT_PTR(n)].IsEmpty();
}

// Adds one text value to the record being read. link is 0 for a field of the record itself,
// otherwise the animal's field that leads to the linked record the value belongs to. Empty text is
// dropped unless evenWhenEmpty is set; then a value without text is added.
void CImportMarrowinDlg::AddText(CRecordRegister* reg, int fieldId, const CString& text, int link, BOOL evenWhenEmpty)
{
    if (!reg || !reg->m_pFieldTable || (text.IsEmpty() && !evenWhenEmpty))
        return;
    CFieldValue* value = reg->m_pFieldTable->CreateFieldValue(fieldId);
    // The field number may come from the options, so its kind is tested: a value that is not a
    // text value is deleted and nothing is added.
    auto* textValue = dynamic_cast<CTextFieldValue*>(value);
    if (!textValue) {
        delete value;
        return;
    }
    if (!text.IsEmpty())
        textValue->SetTextValue(text);
    AddImportValue(reg, textValue, link);
}

// Gives the next contact that has a surname, or FALSE when no more can be read. The first call of
// a pass opens the file and starts at record 1. After the end m_file is null, so a further call
// ends in the same way.
BOOL CImportMarrowinDlg::ReadContact(int*)
{
    CRecordRegister* contacts = m_pDoc ? m_pDoc->GetRegister(kRegContact) : nullptr;
    if (m_nNextRecord == 0) {
        CloseFile();
        m_file = OpenPathFile(m_contactsPath, "rb");
        if (!m_file)
            return FALSE;
        m_nNextRecord = 1;
    }
    BYTE record[kMarrowinContactRecordSize];
    for (;;) {
        const LONG n = m_nNextRecord++;
        if (!m_file || !ReadFixedRecord(m_file, m_contactsPath, n, record, kMarrowinContactRecordSize).IsEmpty()) {
            CloseFile();
            return FALSE;
        }
        MarrowinContactRecord contact;
        ParseMarrowinContact(record, contact);
        CString surname, title, forenames;
        // A contact without a surname is passed over. Its entry in the prescan array is empty too,
        // so IsContactNumber refuses its number and no animal links to a contact that was not
        // imported.
        if (contact.skipped || !SplitPersonName(contact.fullName, &surname, &title, &forenames) || surname.IsEmpty())
            continue;
        if (!contacts)
            return TRUE;
        // Prescan splits the same full name with the same call, so the name stored here and the
        // name an animal links by are equal.
        AddText(contacts, kSurname, surname, 0, TRUE);
        AddText(contacts, kForenames, forenames, 0, TRUE);
        AddText(contacts, kTitle, title, 0, TRUE);
        ImportedAddressParts parts;
        parts.street1 = contact.street1;
        parts.street2 = contact.street2;
        parts.city = contact.town;
        parts.state = contact.county;
        parts.zip = contact.postcode;
        parts.country = NormaliseCountryName(contact.country);
        parts.international = m_options.m_bCountryInAddress;
        parts.homeCountry = m_options.m_strDefaultCountry;
        CString address, country, format;
        BuildImportedAddress(parts, address, country, format);
        AddText(contacts, kAddress, address, 0, TRUE);
        AddText(contacts, kCountry, country, 0, TRUE);
        AddText(contacts, kAddressFormat, format, 0, TRUE);
        AddText(contacts, kPhone, contact.phone, 0, TRUE);
        AddText(contacts, kMobile, contact.mobile, 0, TRUE);
        AddText(contacts, kFax, contact.fax, 0, TRUE);
        // The two arrays run in step: the format found for numbers[i] goes into formats[i].
        const CString* numbers[3] = {&contact.phone, &contact.mobile, &contact.fax};
        const int formats[3] = {kPhoneFormat, kMobileFormat, kFaxFormat};
        for (int i = 0; i < 3; ++i) {
            CString name;
            if (m_pDoc)
                DetectPhoneFormat(*m_pDoc, *numbers[i], name);
            AddText(contacts, formats[i], name, 0, TRUE);
        }
        for (int i = 0; i < 5; ++i)
            if (m_options.m_contactUserFields[i] != kMarrowinIgnoreField)
                AddText(contacts, m_options.m_contactUserFields[i], contact.userFields[i], 0, TRUE);
        // The line break goes in when both parts have text, so a contact with just one of them
        // gets no blank line.
        CString notes = contact.notes1;
        if (!contact.notes2.IsEmpty()) {
            if (!notes.IsEmpty())
                notes += "\r\n";
            notes += contact.notes2;
        }
        AddText(contacts, kNotes, notes, 0, TRUE);
        return TRUE;
    }
}

// n must have passed IsContactNumber, as it is used as an index without a check. The values are
// fields of the contact register, and link is the animal's breeder or owner field.
void CImportMarrowinDlg::AddContactValues(CRecordRegister* animals, DWORD n, int link)
{
    CRecordRegister* contacts = m_pDoc ? m_pDoc->GetRegister(kRegContact) : nullptr;
    (void)animals;
    AddText(contacts, kTitle, m_contactTitles[INT_PTR(n)], link, TRUE);
    AddText(contacts, kForenames, m_contactForenames[INT_PTR(n)], link, TRUE);
    AddText(contacts, kSurname, m_contactSurnames[INT_PTR(n)], link, TRUE);
}

// Both results stay empty if the letter has no entry in the title table. Otherwise the entry is
// looked for among the full titles, then among the short ones, and the record found supplies the
// other form.
void CImportMarrowinDlg::ResolveTitle(BYTE letter, CString& full, CString& shortTitle) const
{
    full.Empty();
    shortTitle.Empty();
    const int index = MarrowinTitleIndex(letter);
    CString title = index >= 0 && index < m_titleTable.GetSize() ? m_titleTable[index] : CString();
    title.Trim();
    if (title.IsEmpty())
        return;
    LookupFieldRequest request;
    CString name = title;
    if (g_titleDatabase) {
        InitLookupFieldRequest(request, kTitleShort, nullptr);
        if (LookupRecordFields(*g_titleDatabase, kTitleFull, name, 1, &request)) {
            full = name;
            shortTitle = request.ownText;
        } else {
            // Set back to the file's text, so that the second search does not depend on what the
            // first left in name.
            name = title;
            InitLookupFieldRequest(request, kTitleFull, nullptr);
            if (LookupRecordFields(*g_titleDatabase, kTitleShort, name, 1, &request)) {
                shortTitle = name;
                full = request.ownText;
            }
        }
    }
    // A title found neither way, or with no title database open, is kept if new titles may be
    // added; otherwise the animal gets none.
    if (full.IsEmpty() && shortTitle.IsEmpty() && m_options.m_bAddNewTitles)
        shortTitle = title;
    // One form stands in for the other: an unknown title Xyz kept as the short form becomes the
    // full one as well.
    if (full.IsEmpty())
        full = shortTitle;
    else if (shortTitle.IsEmpty())
        shortTitle = full;
}

// Gives the next named animal with its links, or FALSE when no more can be read. Parents are
// linked by name through m_animalNames, which Prescan has filled in advance, so a father stored
// later in the file than his child is found as well.
BOOL CImportMarrowinDlg::ReadAnimal(int*)
{
    CRecordRegister* animals = m_pDoc ? m_pDoc->GetRegister(kRegAnimal) : nullptr;
    CRecordRegister* contacts = m_pDoc ? m_pDoc->GetRegister(kRegContact) : nullptr;
    if (m_nNextRecord == 0) {
        CloseFile();
        if (m_dataPath.IsEmpty())
            return FALSE;
        m_file = OpenPathFile(m_dataPath, "rb");
        if (!m_file)
            return FALSE;
        // The title table comes from the header and must be there before the first record, whose
        // title letter picks an entry from it. If the header cannot be read the table stays empty
        // and the animals are imported without titles.
        m_titleTable.RemoveAll();
        BYTE header[kMarrowinDataHeaderSize];
        if (ReadFixedRecord(m_file, m_dataPath, 0, header, kMarrowinDataHeaderSize).IsEmpty())
            ReadMarrowinTitleTable(header, m_titleTable);
        m_nNextRecord = 1;
    }
    BYTE record[kMarrowinDataRecordSize];
    for (;;) {
        const LONG n = m_nNextRecord++;
        if (!m_file ||
            !ReadFixedRecord(m_file, m_dataPath, n + kMarrowinDataHeaderBlocks, record, kMarrowinDataRecordSize)
                 .IsEmpty()) {
            CloseFile();
            return FALSE;
        }
        MarrowinAnimalRecord animal;
        ParseMarrowinAnimal(record, animal);
        // The entry of such an animal in m_animalNames is empty too, so it is not linked to as a
        // parent.
        if (animal.skipped || animal.name.IsEmpty())
            continue;
        if (!animals || !animals->m_pFieldTable)
            return TRUE;
        const CFieldTable& table = *animals->m_pFieldTable;
        AddText(animals, kName, animal.name, 0, TRUE);
        AddText(animals, kRegNo, animal.regNo, 0, TRUE);
        AddText(animals, kVariety, animal.variety, 0, TRUE);
        const int sex = MarrowinSexOfCode(animal.sexCode);
        // A negative result gives no sex to store, and the field is left out.
        if (sex >= 0) {
            auto* flag = dynamic_cast<CFlagFieldValue*>(table.CreateFieldValue(kSex));
            if (flag) {
                flag->SetFlag(DWORD(sex));
                AddImportValue(animals, flag, 0);
            }
        }
        // A user date that is to be ignored becomes field 0, which the loop skips, as it does a
        // packed date of 0.
        const std::pair<int, DWORD> dates[3] = {
            {kBorn, animal.born},
            {kDied, animal.died},
            {m_options.m_nUserDateField == kMarrowinIgnoreField ? 0 : m_options.m_nUserDateField, animal.userDate}};
        for (const auto& [field, packed] : dates) {
            if (field == 0 || packed == 0)
                continue;
            const DateValue date = DecodePackedDate(packed);
            if (!date.IsGiven()) {
                // A date the file holds that is no date the program takes is left out, and
                // the run's report says which animal (by its name and its record in the data
                // file, where the other program shows it), which field and which numbers.
                CString where, text;
                where.Format("%s (record %ld of the data file), %s", ShortenedForReport(animal.name).GetString(),
                             long(n), animals->GetFieldName(field).GetString());
                // The day is in the low byte, the month in the next and the year above them:
                // 0x07CF021E is written as day 30, month 2, year 1999.
                text.Format("day %u, month %u, year %u", unsigned(packed & 0xFF), unsigned((packed >> 8) & 0xFF),
                            unsigned(packed >> 16));
                NoteUnreadValue(where, text);
                continue;
            }
            CFieldValue* value = table.CreateFieldValue(field);
            if (auto* dateValue = dynamic_cast<CDateFieldValue*>(value)) {
                dateValue->SetDate(date);
                AddImportValue(animals, dateValue, 0);
            } else {
                delete value;
            }
        }
        CString full, shortTitle;
        ResolveTitle(animal.titleLetter, full, shortTitle);
        AddText(animals, kFullTitle, full, 0, TRUE);
        AddText(animals, kShortTitle, shortTitle, 0, TRUE);
        // The flag that marks a breeder belongs to the linked contact, so it goes to the contact
        // register under the same link as the name. An owner gets no such flag.
        if (IsContactNumber(animal.breeder)) {
            AddContactValues(animals, animal.breeder, kBreeder);
            if (contacts && contacts->m_pFieldTable)
                if (auto* flag =
                        dynamic_cast<CFlagFieldValue*>(contacts->m_pFieldTable->CreateFieldValue(kIsBreeder))) {
                    flag->SetFlag(1);
                    AddImportValue(contacts, flag, kBreeder);
                }
        }
        if (IsContactNumber(animal.owner))
            AddContactValues(animals, animal.owner, kOwner);
        if (IsAnimalNumber(animal.father))
            AddText(animals, kName, m_animalNames[INT_PTR(animal.father)], kFather, TRUE);
        if (IsAnimalNumber(animal.mother))
            AddText(animals, kName, m_animalNames[INT_PTR(animal.mother)], kMother, TRUE);
        // Empty notes add no value, unlike the other texts of the animal, which pass TRUE.
        if (m_options.m_bImportNotes)
            AddText(animals, kNotes, JoinMarrowinNotes(m_noteLines, DWORD(n), animal.firstNote, animal.lastNote), 0,
                    FALSE);
        for (int i = 0; i < 3; ++i)
            if (m_options.m_userFields[i] != kMarrowinIgnoreField)
                AddText(animals, m_options.m_userFields[i], animal.userFields[i], 0, TRUE);
        if (m_options.m_nTagField != kMarrowinIgnoreField && IsMarrowinCharacterPresent(animal.tagCharacter))
            AddText(animals, m_options.m_nTagField, SingleCharacterText(char(animal.tagCharacter)), 0, TRUE);
        if (m_options.m_nUserLetterField != kMarrowinIgnoreField && IsMarrowinCharacterPresent(animal.userLetter))
            AddText(animals, m_options.m_nUserLetterField, SingleCharacterText(char(animal.userLetter)), 0, TRUE);
        // Merged, the characters present are joined in record order: A, none, b, none gives Ab,
        // which no longer shows which gene was missing. An animal with no gene characters still
        // gets an empty merged value, where the separate fields would get none.
        if (m_options.m_bMergeGeneFields) {
            if (m_options.m_nMergedGeneField != kMarrowinIgnoreField) {
                CString genes;
                for (BYTE gene : animal.genes)
                    if (IsMarrowinCharacterPresent(gene))
                        genes += char(gene);
                AddText(animals, m_options.m_nMergedGeneField, genes, 0, TRUE);
            }
        } else {
            for (int k = 0; k < 4; ++k)
                if (m_options.m_geneFields[k] != kMarrowinIgnoreField && IsMarrowinCharacterPresent(animal.genes[k]))
                    AddText(animals, m_options.m_geneFields[k], SingleCharacterText(char(animal.genes[k])), 0, TRUE);
        }
        return TRUE;
    }
}

// ---------------------------------------------------------------- the options dialog

CImportMarrowinOptionsDlg::CImportMarrowinOptionsDlg(CImportMarrowinDlg* owner)
    : CImportOptionsDlg(IDD_IMPORT_MARROWIN_OPTIONS, owner)
{
    // The dialog edits a copy, so the reader's own options stay as they are while it is open.
    if (owner)
        m_options.Copy(owner->m_options);
    m_pOptions = &m_options;
    CDatabaseDoc* doc = owner ? owner->m_pDoc : nullptr;
    if (CRecordRegister* contacts = doc ? doc->GetRegister(kRegContact) : nullptr; contacts && contacts->m_pFieldTable)
        GetMarrowinContactTargets(*contacts->m_pFieldTable, m_contactFieldIds);
    if (CRecordRegister* animals = doc ? doc->GetRegister(kRegAnimal) : nullptr; animals && animals->m_pFieldTable) {
        GetMarrowinAnimalTextTargets(*animals->m_pFieldTable, m_animalTextFieldIds);
        GetMarrowinAnimalDateTargets(*animals->m_pFieldTable, m_animalDateFieldIds);
    }
}

BOOL CImportMarrowinOptionsDlg::OnInitDialog()
{
    // While this is FALSE the two methods that enable the lists return at once, since the buttons
    // do not show the options yet. They are called below when the controls have been loaded.
    m_bInitialised = FALSE;
    // The countries offered are the program's shared list.
    if (CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_MARROWIN_DEFAULT_COUNTRY)); box && box->GetCount() == 0)
        for (INT_PTR i = 0; i < g_saCountries.GetSize(); ++i)
            box->AddString(g_saCountries[i]);
    const BOOL result = CImportOptionsDlg::OnInitDialog();
    m_bInitialised = TRUE;
    OnImportContactsFile();
    OnGeneFieldsChoice();
    return result;
}

BOOL CImportMarrowinOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_MARROWIN_IMPORT_CONTACTS)
            OnImportContactsFile();
        else if (id == IDC_MARROWIN_MERGE_GENES || id == IDC_MARROWIN_SEPARATE_GENES)
            OnGeneFieldsChoice();
    }
    return CImportOptionsDlg::OnCommand(wParam, lParam);
}

// The contact user fields matter while contacts are imported, and are disabled otherwise. The five
// control ids must follow one another, as each is reached by adding i to the first.
void CImportMarrowinOptionsDlg::OnImportContactsFile()
{
    if (!m_bInitialised)
        return;
    const BOOL on = IsDlgButtonChecked(IDC_MARROWIN_IMPORT_CONTACTS) == BST_CHECKED;
    for (int i = 0; i < 5; ++i)
        if (CWnd* list = GetDlgItem(IDC_MARROWIN_CONTACT_USER_FIELD_1 + i))
            list->EnableWindow(on);
}

// Enables either the merged list or the four separate ones, never both. DoDataExchange checks the
// same side for repeated fields.
void CImportMarrowinOptionsDlg::OnGeneFieldsChoice()
{
    if (!m_bInitialised)
        return;
    const BOOL merged = IsDlgButtonChecked(IDC_MARROWIN_MERGE_GENES) == BST_CHECKED;
    if (CWnd* list = GetDlgItem(IDC_MARROWIN_MERGED_GENE_FIELD))
        list->EnableWindow(merged);
    for (int i = 0; i < 4; ++i)
        if (CWnd* list = GetDlgItem(IDC_MARROWIN_GENE_FIELD_1 + i))
            list->EnableWindow(!merged);
}

// Loads the controls from m_options or, on saving, reads them back and then checks the targets.
// The checks come last because they compare the new values of several lists.
void CImportMarrowinOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CImportOptionsDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MARROWIN_IMPORT_CONTACTS, m_options.m_bImportContacts);
    DDX_Check(pDX, IDC_MARROWIN_COUNTRY_IN_ADDRESS, m_options.m_bCountryInAddress);
    DDX_Check(pDX, IDC_MARROWIN_IMPORT_NOTES, m_options.m_bImportNotes);
    DDX_Text(pDX, IDC_MARROWIN_DEFAULT_COUNTRY, m_options.m_strDefaultCountry);
    // An emptied country combo stands for the country of the locale.
    if (pDX->m_bSaveAndValidate) {
        // Trimmed first, so that a country of blanks counts as empty.
        m_options.m_strDefaultCountry.Trim();
        if (m_options.m_strDefaultCountry.IsEmpty())
            m_options.m_strDefaultCountry = GetCountryTermFromLocale();
    }
    CImportMarrowinDlg* owner = dynamic_cast<CImportMarrowinDlg*>(m_pOwner);
    CDatabaseDoc* doc = owner ? owner->m_pDoc : nullptr;
    CRecordRegister* contacts = doc ? doc->GetRegister(kRegContact) : nullptr;
    CRecordRegister* animals = doc ? doc->GetRegister(kRegAnimal) : nullptr;
    CString ignore;
    for (int i = 0; i < 5; ++i) {
        ignore.Format("Undefined - Contact User #%d ignored", i + 1);
        DDX_FieldIdCombo(pDX, IDC_MARROWIN_CONTACT_USER_FIELD_1 + i, m_options.m_contactUserFields[i],
                         m_contactFieldIds, contacts, ignore);
    }
    DDX_FieldIdCombo(pDX, IDC_MARROWIN_TAG_FIELD, m_options.m_nTagField, m_animalTextFieldIds, animals,
                     "Undefined - Tag ignored");
    DDX_FieldIdCombo(pDX, IDC_MARROWIN_USER_LETTER_FIELD, m_options.m_nUserLetterField, m_animalTextFieldIds, animals,
                     "Undefined - User letter ignored");
    DDX_FieldIdCombo(pDX, IDC_MARROWIN_USER_DATE_FIELD, m_options.m_nUserDateField, m_animalDateFieldIds, animals,
                     "Undefined - User date ignored");
    for (int i = 0; i < 3; ++i) {
        ignore.Format("Undefined - User #%d ignored", i + 1);
        DDX_FieldIdCombo(pDX, IDC_MARROWIN_USER_FIELD_1 + i, m_options.m_userFields[i], m_animalTextFieldIds, animals,
                         ignore);
    }
    DDX_BoolRadioPair(pDX, IDC_MARROWIN_MERGE_GENES, m_options.m_bMergeGeneFields);
    DDX_FieldIdCombo(pDX, IDC_MARROWIN_MERGED_GENE_FIELD, m_options.m_nMergedGeneField, m_animalTextFieldIds, animals,
                     "Undefined - Gene fields ignored");
    for (int i = 0; i < 4; ++i) {
        ignore.Format("Undefined - Gene #%d ignored", i + 1);
        DDX_FieldIdCombo(pDX, IDC_MARROWIN_GENE_FIELD_1 + i, m_options.m_geneFields[i], m_animalTextFieldIds, animals,
                         ignore);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // A field may take one source field only, within its group: the contacts' fields, the
    // user date, and the animals' text fields.
    std::set<int> contactGroup, dateGroup, animalGroup;
    // With contacts off these lists are disabled and ReadContact is not called, so a repeat among
    // them need not be checked.
    if (m_options.m_bImportContacts)
        for (int i = 0; i < 5; ++i)
            CheckTargetNotRepeated(pDX, contactGroup, m_options.m_contactUserFields[i],
                                   IDC_MARROWIN_CONTACT_USER_FIELD_1 + i);
    CheckTargetNotRepeated(pDX, animalGroup, m_options.m_nTagField, IDC_MARROWIN_TAG_FIELD);
    CheckTargetNotRepeated(pDX, animalGroup, m_options.m_nUserLetterField, IDC_MARROWIN_USER_LETTER_FIELD);
    CheckTargetNotRepeated(pDX, dateGroup, m_options.m_nUserDateField, IDC_MARROWIN_USER_DATE_FIELD);
    for (int i = 0; i < 3; ++i)
        CheckTargetNotRepeated(pDX, animalGroup, m_options.m_userFields[i], IDC_MARROWIN_USER_FIELD_1 + i);
    if (m_options.m_bMergeGeneFields)
        CheckTargetNotRepeated(pDX, animalGroup, m_options.m_nMergedGeneField, IDC_MARROWIN_MERGED_GENE_FIELD);
    else
        for (int i = 0; i < 4; ++i)
            CheckTargetNotRepeated(pDX, animalGroup, m_options.m_geneFields[i], IDC_MARROWIN_GENE_FIELD_1 + i);
}

// The dialog is modal and lives on the handler's stack, so its destructor closes a file still open
// soon after DoModal returns.
void InstallImportMarrowinCommand()
{
    SetDocumentCommandHandler(ID_IMPORT_OLD_FORMAT, [](CDatabaseDoc& doc) {
        CImportMarrowinDlg dialog(&doc, AfxGetMainWnd());
        dialog.DoModal();
    });
}
