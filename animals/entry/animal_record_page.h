// The base of every page of the animal entry sheet. The pages bind their controls to the
// animal's fields through the record field exchange they inherit; the operations they
// share (breeder and owner from the name, the registering body from a typed number, the
// comparison with the breed database) are members of this base.
#pragma once

#include "records/entry/record_sheet.h"

#include <functional>

class CAnimalRecord;
class CDataExchange;
class CItemChooser;
class CNamedItemList;
class CRecordSelectorField;
class CStringArray;

// Entry flags the animal pages and the compact dialog read.
constexpr DWORD ENTRY_SEX_PRESET = 0x2;
constexpr DWORD ENTRY_OWNER_PRESET = 0x10;
constexpr DWORD ENTRY_BREEDER_PRESET = 0x20;
constexpr DWORD ENTRY_BIRTH_DATE_PRESET = 0x40;
constexpr DWORD ENTRY_NO_AUTO_BREEDER = 0x80;
constexpr DWORD ENTRY_NO_AUTO_OWNER = 0x100;

class CAnimalRecordPage : public CRecordPage {
    DECLARE_DYNAMIC(CAnimalRecordPage)
public:
    // A caption id of 0 takes the tab text from the template.
    CAnimalRecordPage(CRecord* record, UINT templateId, UINT captionId);
    CAnimalRecordPage(CRecord* record, UINT templateId, const CString& caption);
    ~CAnimalRecordPage() override;

    BOOL OnInitDialog() override;

    // Sets the breeder from a cattery name the Name edit's text begins with, and the owner
    // from one it ends with (or, failing that and by the preference, from the breeder's);
    // forced replaces choices the user made and ignores the entry flags that forbid it.
    void SetBreederOwnerFromName(BOOL forced, CWnd* nameEdit, CRecordSelectorField& breeder,
                                 CRecordSelectorField& owner);
    // Selects in the chooser the first registering body, in name order, whose name occurs
    // in the text of the control (without regard to case).
    void DetectRegisteringBody(int controlId, CItemChooser& chooser);
    // The record's breed fields against the breed database (breed_comparison.cpp): offers to
    // copy the breed record's values, to update or add the breed record, and to add unknown
    // values to the standard lists. 1 to go on, 0 to keep the user on the page.
    int CompareWithBreedDatabase(BOOL updateLists, BOOL compareRecord);
};

// --- The shared rules, also used by the compact entry dialog.

// The hints of the breeder and owner selectors: how the name sets them.
extern const char kBreederNote[];
extern const char kOwnerNote[];

// The contact a name begins with: the first word (cut at an apostrophe), then up to
// maxBlanks more words, never the last word. 0x100000 for none, and for a name of one word.
DWORD FindNamePrefixContact(const char* name, int maxBlanks, const std::function<DWORD(const char*)>& lookup);
// The contact a name ends with: the last word, then up to maxBlanks more words before it,
// never the first word. 0x100000 for none, and for a name of one word.
DWORD FindNameAffixContact(const char* name, int maxBlanks, const std::function<DWORD(const char*)>& lookup);
// The whole rule on the two selectors (their register is the contacts').
void ApplyBreederOwnerFromName(const char* name, BOOL forced, DWORD entryFlags, CRecordSelectorField& breeder,
                               CRecordSelectorField& owner);
// The registering body of a registration number: the first of the sorted names that
// occurs in the trimmed text; empty for none.
CString FindRegisteringBodyInText(const char* text, const CStringArray& bodies);
// The names of the database's registering bodies, sorted; the database is the one the
// register belongs to.
void GetRegisteringBodyNames(CRecordRegister* reg, CStringArray& names);

// The next automatic name: from the last character back, digits, lower-case and
// upper-case letters count up (9, z and Z wrap to 0, a and A and carry); other
// characters are passed over. TRUE when the carry ran past the first character (the text
// wrapped: Z99 gives A00).
BOOL AdvanceAutoName(CString& name);
// The automatic name for an animal: the preference's next name, passed over while it
// names another animal (the record's unique-field check says so), the preference then
// advanced past it and marked changed. FALSE when every name of the sequence is taken
// (the preference is left as it was).
BOOL TakeAutoName(CRecord* animal, CString& name);

// When an entry is confirmed with the sex not set: the question whether that was meant.
// FALSE when the user said No. A question the user said Yes to is kept in confirmed (when
// given) and not asked again: the sheet exchanges a page more than once on its way to OK.
BOOL ConfirmUnknownSex(CRecord* animal, CStringArray* confirmed = nullptr);
// When an entry is confirmed: each generation-gap problem asked about through the prompt
// the user can switch off. FALSE when a question that was shown got No.
BOOL ConfirmGenerationGaps(CRecord* animal, CStringArray* confirmed = nullptr);
// The breeder's first cattery name and a blank, for an empty Name edit; empty when the
// contact has none.
CString BreederNameStart(CRecordSelectorField& breeder, DWORD contact);
// A breeder chosen (fromBreeder: the message came from the breeder selector) while the
// Name edit is empty starts the name with the breeder's first cattery name and a blank,
// the focus in the edit and the caret after it.
void StartNameFromBreeder(CWnd* window, int nameId, CRecordSelectorField& breeder, BOOL fromBreeder, DWORD contact);

// The database's list of registering bodies and of title highlight styles, for the
// register's document; null when it keeps none.
CNamedItemList* GetRegisteringBodyList(CRecordRegister* reg);
CNamedItemList* GetTitleHighlightStyleList(CRecordRegister* reg);
// A text field shown in the chooser of a document's list (the button beside the box is
// buttonId, 0 for none). A field that is not set shows the default text, and the default
// text chosen leaves the field not set. A chooser without a list only shows the text.
void ExchangeItemListField(CRecordFieldExchange& exchange, CDataExchange* pDX, int controlId, int buttonId, int fieldId,
                           CItemChooser& chooser, CNamedItemList* list, const char* defaultText);
