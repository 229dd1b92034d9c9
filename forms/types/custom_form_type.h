// The "Custom Form" document form type of a record type. Its built-in forms are not stored:
// they are generated, the first time they are needed, from a short list of wizard elements
// the record type supplies (a logo, a text, a multipart text, details, a picture, an
// ancestors table, circular ancestors of the record's animal or of its parents). Every
// combination of an optional header row of one to four elements over a body of one to four
// elements in one of six arrangements becomes a form whose name spells the combination out,
// "Header-Logo+Text - Body-2 Boxes Horizontally - Vivezud's Details+Vivezud's Picture". The
// type's Configure Form dialog offers these names; a new custom form starts as a copy of
// the chosen one and is refined in design mode.
//
// An element is a definition text: fields separated by ";" (id, caption, "t"/"f" framed,
// width weight, height weight, kind code, then the kind's own fields), with terms already
// expanded. The forms engine makes logo, text, multipart text and picture boxes itself;
// the details, ancestors table and circular ancestors boxes belong to the pedigree reports,
// which install their makers once at start-up (SetWizardElementBoxMaker).
#pragma once

#include "forms/types/document_form_type.h"
#include "platform/base/cstring.h"
#include "platform/collections/containers.h"

#include <memory>
#include <vector>

class CBoxSettingsPattern;
class CFormBox;
class CRecordTypeForms;

// The element kind codes.
constexpr char kWizardLogoElement[] = "L";
constexpr char kWizardTextElement[] = "ST";
constexpr char kWizardMultipartTextElement[] = "T";
constexpr char kWizardDetailsElement[] = "D";
constexpr char kWizardPictureElement[] = "P";
constexpr char kWizardAncestorsElement[] = "RA";
constexpr char kWizardCircularAncestorsElement[] = "CA";

// The layout codes of the body: 0 "1 Box" ... 5 "4 Boxes".
constexpr int kWizardLayoutCount = 6;
const char* WizardLayoutName(int layoutCode);
// The printer/paper configuration a generated form of that layout gets when none is given.
const char* WizardLayoutPrinterConfig(int layoutCode);

// Element definition builders: each returns the finished definition (terms expanded).
CString BuildLogoElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight);
CString BuildTextElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                            const char* style, int position, const char* text);
CString BuildMultipartTextElementDef(const char* id, const char* caption, BOOL framed, int widthWeight,
                                     int heightWeight, const char* style);
CString BuildDetailsElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                               int detailsKind, const char* prefix);
CString BuildPictureElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                               const char* prefix, int pictureNumber);
CString BuildAncestorsElementDef(const char* id, const char* caption, BOOL framed, int widthWeight, int heightWeight,
                                 int generations, const char* prefix1, const char* prefix2, const char* prefix3,
                                 const char* prefix4);
CString BuildCircularAncestorsElementDef(const char* id, const char* caption, BOOL framed, int widthWeight,
                                         int heightWeight, int generations, const char* prefix1, const char* prefix2,
                                         const char* prefix3, const char* prefix4);

// A maker of the box of an element kind that lives above the forms engine: given the
// element's kind fields (those after the kind code), a new box the caller owns, or null
// when the fields do not describe one.
typedef CFormBox* (*WizardElementBoxMaker)(const CStringArray& kindFields);
// Each kind's owner installs its maker once at start-up; FALSE for a code the forms engine
// makes itself or an empty one. A later call replaces the maker.
BOOL SetWizardElementBoxMaker(const char* kindCode, WizardElementBoxMaker maker);

// The box of an element: a new box (owned by the caller until added to a form), named by
// the element's id, its width and height rules fixed amounts equal to the weights, framed
// with a plain frame of the given line width when the element asks for it; the caption
// (the id when the caption is empty) goes to *caption. Null, with *problem telling why,
// for an unknown kind code or kind fields that do not describe a box.
CFormBox* CreateWizardElementBox(const char* definition, const DecimalValue& frameLineWidth, CString* caption,
                                 CString* problem = nullptr);

typedef int (*WizardCombinationTest)(DWORD mask);

class CCustomDocumentFormType : public CDocumentFormType {
    DECLARE_DYNAMIC(CCustomDocumentFormType)
public:
    static constexpr LONG kCategory = 103;
    static constexpr UINT kCustomConfigureDialogId = 576;
    static constexpr int kMaxElements = 32;
    static constexpr int kHeaderHeightPercent = 15;

    // The type name and category: every record type passes "Custom Form" and 103.
    CCustomDocumentFormType(const char* name, LONG category);
    ~CCustomDocumentFormType() override;

    // Generates every combination of the elements as a built-in form (once, when the
    // type holds none: CFormType::EnsureBuiltInForms).
    void PopulateBuiltInForms() override;

    // Up to four definitions from each array (missing ones absent), no printer/paper
    // name and the standard header height.
    void BuildLayoutFromLists(const CStringArray& header, int layoutCode, const CStringArray& body);
    // Builds one form from the header and body definitions that are present and not
    // empty and registers it; its name, or "" when no body box could be made.
    CString BuildWizardLayouts(const char* printerPaperName, int headerHeightPercent, const CString header[4],
                               int layoutCode, const CString body[4]);

    // The element list, filled by the record type right after construction.
    CStringArray m_elementDefs;
    std::vector<int> m_elementPartners;
    int m_nLastElementIndex = -1;
    DWORD m_headerOnceMask = 0;
    DWORD m_bodyOnceMask = 0;
    DWORD m_exclusiveMask = 0;
    DWORD m_noBodyMask = 0;
    DWORD m_noHeaderMask = 0;
    DWORD m_headerSlotMasks[4] = {0, 0, 0, 0};
    WizardCombinationTest m_pfnRejectCombination = nullptr;

    // Sets the element list: definitions, each element its own partner, the last index.
    void SetElements(const CStringArray& definitions);
    void SetPartners(int element, int partner);

    // What the last generation did: how many headers it combined with the bodies, how
    // many forms it built, and each element it had to leave out, with the reason.
    int m_nHeaderCount = 0;
    int m_nFormsBuilt = 0;
    CStringArray m_skipped;

private:
    // While the built-in forms are generated, each element's box is made once; the forms
    // get copies, written through the element's settings pattern, and hand them back
    // when written, for the next form to place again.
    struct ElementBoxes;
    struct Element;
    CFormBox* MakeElementBox(const CString& definition, const DecimalValue& frameLineWidth, CString* caption,
                             CString* problem, Element** element);

    BOOL Rejects(DWORD mask) const;
    void NoteSkipped(const CString& definition, const CString& problem);

    std::unique_ptr<ElementBoxes> m_elementBoxes;
};

// The element list of the record types that refer to one animal (accounting, appointment,
// vaccination, vet visit and show records): logo, text, multipart text, the animal's
// details, picture, ancestors and circular ancestors. Returns the type.
CCustomDocumentFormType* BuildAnimalLinkedWizardElements(CCustomDocumentFormType* type);
// Rejects a combination holding both of the animal's pedigree elements (bits 5 and 6).
int RejectAnimalLinkedCombination(DWORD mask);

// Adds a record type's "Custom Form" type: menu caption "Custom Forms", nouns "Custom
// Form"/"Custom Forms", its form set 0 "FixedStyle", the elements the filler gives it.
// Null, nothing added, when the forms hold a document type of that name already.
typedef void (*CustomFormElementFiller)(CCustomDocumentFormType& type);
CCustomDocumentFormType* RegisterCustomDocumentFormType(CRecordTypeForms& forms, CustomFormElementFiller filler);
// The same with the animal-linked elements: what the accounting, appointment and health
// record types call.
CCustomDocumentFormType* RegisterAnimalLinkedCustomFormType(CRecordTypeForms& forms);

// The animal's own element list: its details, picture and pedigrees, and those of its
// father and mother, which swap as a pair.
void FillAnimalWizardElements(CCustomDocumentFormType& type);
int RejectAnimalCombination(DWORD mask);
// The animal kind's row of its form types.
void RegisterAnimalCustomDocumentFormType(CRecordTypeForms& animalForms);
